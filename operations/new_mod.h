#pragma once
// Bringing mods into the workspace and taking one out as a .zip.
#include <string>
#include <vector>

#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"
#include "operations/report.h"

bool create_mod_from_template(const KitEnvironment& environment, const std::string& name, std::string& author,
                              std::wstring& new_folder, Report& report);
bool add_mod_folder(const KitEnvironment& environment, const std::wstring& folder, std::wstring& new_folder,
                    Report& report);
bool add_mods_from_zip(const KitEnvironment& environment, const std::wstring& zip_path,
                       std::vector<std::wstring>& added_folders, Report& report);
bool share_mod_zip(const KitEnvironment& environment, const ModRecord& mod, std::wstring& zip_path, Report& report);
