#pragma once
// Path and text helpers that need no system calls.
#include <string>

// path_key and replace_all live with the other rules for names.
#include "foundation/name_rules.h"

// A file written whole goes first to its path with this added, then
// replaces the target; a stopped write leaves only such a file behind.
inline constexpr wchar_t kTemporarySuffix[] = L".tmp";
std::wstring temporary_path_of(const std::wstring& target);

// folder\relative; either side may be empty. The one way the kit joins a
// folder and what lies in it.
std::wstring join_path(const std::wstring& folder, const std::wstring& relative);
// The part before the last '\' or '/'; empty for a bare name.
std::wstring parent_folder(const std::wstring& path);
// The part after the last '\' or '/'; the whole path when there is none.
std::wstring file_name_of(const std::wstring& path);

// From this length on a path goes to the system in its long form: Windows
// stops at 248 characters for a folder and 260 for a file unless the path
// bears the "\\?\" prefix (or the user has turned long paths on).
constexpr size_t kLongPathFrom = 248;

// The form of a path that Windows takes at any length: "\\?\" before a drive
// path (C:\...), "\\?\UNC\" in place of the "\\" of a network path
// (\\server\share\...). The prefix turns off the system's own clean-up, so
// it is done here: '/' becomes '\', repeated separators become one, "."
// segments go and ".." segments take the one before with them (never the
// drive or the share). Paths shorter than kLongPathFrom, relative paths,
// paths already in a device form (\\?\, \\.\, \??\) and paths with a segment
// ending in a dot or a space (the system would cut those) come back as given.
std::wstring long_path_form(const std::wstring& path);
