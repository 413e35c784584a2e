#pragma once
// Path and text helpers that need no system calls.
#include <string>

// path_key and replace_all live with the other rules for names.
#include "foundation/name_rules.h"

// folder\relative; either side may be empty. The one way the kit joins a
// folder and what lies in it.
std::wstring join_path(const std::wstring& folder, const std::wstring& relative);
// The part before the last '\' or '/'; empty for a bare name.
std::wstring parent_folder(const std::wstring& path);
// The part after the last '\' or '/'; the whole path when there is none.
std::wstring file_name_of(const std::wstring& path);
