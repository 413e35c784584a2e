#pragma once
// Files that the JSON tests read from the source tree and the shared test
// data, found through environment variables set by CMake (Unix paths; a
// Windows test under Wine reaches them through drive Z:).
#include <string>
#include <vector>

// The folder named by the variable; fails the test and gives "" when unset.
std::string json_test_folder(const char* variable);
// The file's bytes; fails the test when it can't be read.
std::string json_test_file(const std::string& folder, const std::string& name);
// The names of the files in the folder, sorted.
std::vector<std::string> json_test_file_names(const std::string& folder);
