#pragma once
// Path and text helpers that need no system calls.
#include <string>

// Comparison key of a path: '/' becomes '\' and only ASCII A-Z are lowered.
std::wstring path_key(const std::wstring& path);
// folder\relative; either side may be empty. The one way the kit joins a
// folder and what lies in it.
std::wstring join_path(const std::wstring& folder, const std::wstring& relative);
// The part before the last '\' or '/'; empty for a bare name.
std::wstring parent_folder(const std::wstring& path);
// The part after the last '\' or '/'; the whole path when there is none.
std::wstring file_name_of(const std::wstring& path);
// Replaces every occurrence, left to right, never rescanning inserted text.
void replace_all(std::string& text, const std::string& search, const std::string& replacement);
