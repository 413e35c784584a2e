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
// The new folder name must be a plain name (is_plain_name, foundation/name_rules.h).

// Whether a summary is still the template's placeholder (it holds "Escribe
// aquí"), which says nothing about the mod: it is neither shown nor offered
// for editing.
bool is_placeholder_summary(const std::string& summary);
