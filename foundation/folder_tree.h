#pragma once
// Folder trees and local time, on top of the platform layer.
#include <string>
#include <vector>

// Creates the folder and its missing parents; `created` receives the folders
// really made, outermost first. True when the folder stands at the end.
bool make_folders(const std::wstring& path, std::vector<std::wstring>* created);
// Best effort: a failure shows only when a later write into the folder fails.
void make_folders(const std::wstring& path);

// Deepest folder level that a walk descends to; Wine does not always show a
// Unix link as a link, and a link loop must still end.
constexpr int kMaxWalkDepth = 64;

// A file name that a walk leaves out.
using SkipFileName = bool (*)(const std::wstring& name);
// Appends the relative paths of all files under root\prefix and sorts the
// whole list. Links are never followed: neither those the system shows as
// links nor files and folders whose real place lies outside the root.
// False when a folder of the tree can't be listed, the root among them when
// it isn't there (root\prefix missing below a root that is there holds
// nothing and is no failure): the list is then short, and `unlisted`
// receives the first such folder relative to the root (empty for the root).
bool list_files_under(const std::wstring& root, const std::wstring& prefix, std::vector<std::wstring>& files,
                      SkipFileName skip = nullptr, std::wstring* unlisted = nullptr);

// The entries under root\prefix that a walk as list_files_under's doesn't
// follow (links, and files and folders whose real place lies elsewhere),
// relative to the root and sorted; just root\prefix when it is one itself.
std::vector<std::wstring> entries_not_followed_under(const std::wstring& root, const std::wstring& prefix);

// Deletes every file under the folder, then the folders, deepest first, and
// the folder itself, walking it as list_files_under does: nothing is
// deleted through a link, the folder itself included. A link that the
// system shows as one goes as a link; any other entry that leads elsewhere
// stays, and so does what can't be deleted, with the folders above it. True
// when no folder stands at the path afterwards. A path whose last name is
// empty (a trailing separator, a drive's root) is refused: nothing goes.
bool remove_tree(const std::wstring& folder);

// Local time formatted with %Y %m %d %H %M; other characters are copied.
std::string local_time_text(const std::string& pattern);
