#pragma once
#include <cstddef>
#include <string>

// One-character insertions, deletions and substitutions that turn a into b;
// UTF-16 code units compared exactly (pass path_key forms to ignore case).
size_t edit_distance(const std::wstring& a, const std::wstring& b);
