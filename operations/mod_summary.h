#pragma once
#include <string>

#include "operations/mod_workspace.h"

// One line on what the mod holds, such as "12 items, 3 recipes and 2 models",
// in the interface language. Only item and recipe files are opened.
std::string mod_content_summary(const ModRecord& mod);
