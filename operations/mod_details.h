#pragma once
// Changing a mod's details in its mod.json and, when asked, its folder's name.
#include <string>

#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"

// Writes name, author, version and summary into mod.json and renames the
// mod's folder when new_folder_name is not empty. new_folder receives the
// mod's folder after the call; on false error says why (interface language).
bool edit_mod_details(const KitEnvironment& environment, const ModRecord& mod, const std::string& name,
                      const std::string& author, const std::string& version, const std::string& summary,
                      const std::string& new_folder_name, std::wstring& new_folder, std::string& error);
// A bare folder name that stays where it is put: no separator or colon, not
// "." or "..", no device name, no trailing dot or space, no character that a
// Windows file name can't hold.
bool is_plain_folder_name(const std::wstring& name);
