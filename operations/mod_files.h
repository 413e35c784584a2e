#pragma once
// Which files of a folder count as a mod's (or the game's, or the
// template's) files: everything but system clutter and temporary files.
#include <string>
#include <vector>

// Thumbs.db, desktop.ini, .DS_Store, hidden dot files, Office lock files
// (~$...) and *.tmp, in any letter case.
bool is_clutter_file(const std::wstring& name);
// Appends the relative paths of the files under root\prefix, clutter and
// links left out, and sorts the whole list by UTF-16 code units. False when a
// folder under it can't be listed: the list is short, and `unlisted` gets
// that folder relative to the root (see list_files_under).
bool list_mod_files(const std::wstring& root, const std::wstring& prefix, std::vector<std::wstring>& files,
                    std::wstring* unlisted = nullptr);
// The refusal when a walk over a mod's folder came up short: the folder
// (relative to the mod's folder) and why nothing goes ahead without it.
std::string unlisted_folder_text(const std::wstring& folder);
