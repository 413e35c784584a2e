/*
 * Finds, lists and reads the JSON test data, recording a test failure and returning an empty or
 * partial result when something goes wrong. Callers must therefore check what they get before
 * relying on it.
 */
#include "tests/foundation/json_test_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <gtest/gtest.h>

#ifdef _WIN32
#include "tests/support/temp_folder.h"
#endif

namespace {

std::filesystem::path native_path(const std::string& folder) {
#ifdef _WIN32
    // The folders arrive as Unix paths, so a Windows build converts them before opening anything.
    return std::filesystem::path(unix_to_windows_path(folder));
#else
    return std::filesystem::path(folder);
#endif
}

}  // namespace

std::string json_test_folder(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value) {
        ADD_FAILURE() << variable << " is not set (the tests are meant to run through ctest)";
        return {};
    }
    return value;
}

std::string json_test_file(const std::string& folder, const std::string& name) {
    // Binary mode keeps line endings as they are in the file, so the parser sees the exact bytes.
    std::ifstream file(native_path(folder) / name, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << "can't read " << folder << "/" << name;
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> json_test_file_names(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // Errors from opening and advancing land in the error code, which stops the loop and is
    // checked after it.
    for (std::filesystem::directory_iterator it(native_path(folder), error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file()) names.push_back(it->path().filename().string());
    EXPECT_FALSE(error) << "can't list " << folder;
    // Directory order is unspecified; sorting makes runs repeatable.
    std::sort(names.begin(), names.end());
    return names;
}
