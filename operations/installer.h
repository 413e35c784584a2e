#pragma once
// Putting a mod into the game and taking it out again, through the install store.
#include <string>

#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"
#include "operations/report.h"

struct CheckFindings;

enum class InstallResult : int32_t { Installed = 0, HasErrors = 1, Failed = 2 };

// Without findings the mod is checked first and the check's report comes first.
InstallResult install_mod(const KitEnvironment& environment, const ModRecord& mod, bool force, Report& report,
                          const CheckFindings* findings);
bool uninstall_mod(const KitEnvironment& environment, const std::string& id, Report& report);
