#pragma once
// The list of settings files that the editor offers for a mod: the files the
// kit knows by name, then every other JSON file of the game and the mod's
// own extra files, grouped by folder.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "operations/install_store.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"

struct SettingsFileEntry {
    std::wstring path;  // relative to a content folder, letters as found
    std::string group;
    std::string title;
    std::string description;  // empty outside the catalogue
    bool in_catalogue = false;
    bool in_game = false;
    bool in_mod = false;  // the mod holds the file or its English file
};

std::vector<SettingsFileEntry> list_settings_files(const KitEnvironment& environment, const ModRecord& mod);
// Appends the relative paths of the .json files under root\relative_folder at
// any depth (links not followed).
void list_json_files(const std::wstring& root, const std::wstring& relative_folder, std::vector<std::wstring>& out);
// The rank of a game folder (lower case, '\' separators); 1000 when unknown.
int32_t folder_kind_index(const std::wstring& folder);
// Whether the file's folder holds content things (skills does not).
bool is_content_folder(const std::wstring& path_key);

// What the rows outside the catalogue are built from.
struct SettingsListing {
    std::set<std::wstring> catalogue_keys;
    std::set<std::wstring> added_keys;
    const KitEnvironment* environment = nullptr;
    const ModRecord* mod = nullptr;
    std::set<std::wstring> mod_keys;
    std::vector<SettingsFileEntry> rows;
    // The mod's install record, read once for the whole listing.
    bool installed = false;
    ManifestPaths installed_paths;
};
// Adds the row of one file outside the catalogue, once per file; true when
// a row was added.
bool add_uncatalogued_entry(SettingsListing& listing, const std::wstring& relative, bool in_game);
