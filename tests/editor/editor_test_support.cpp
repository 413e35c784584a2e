/*
 * Turns JSON text and the files of a fixture folder into parsed values. Problems are reported as
 * non-fatal test failures, so a caller still gets a value or a list back and has to cope with one
 * that is empty or incomplete.
 */
#include "tests/editor/editor_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <gtest/gtest.h>

#include "foundation/json_parser.h"

#ifdef _WIN32
#include "tests/support/temp_folder.h"
#endif

JsonValue parsed_json(const char* text) {
    JsonValue value;
    JsonError error;
    EXPECT_TRUE(parse_json_value(text, value, error)) << text;
    return value;
}

std::vector<FixtureFile> fixture_json_files(const char* variable) {
    std::vector<FixtureFile> files;
    const char* value = std::getenv(variable);
    // A variable set to an empty text counts as unset, so no walk starts from an empty path.
    if (!value || !*value) {
        ADD_FAILURE() << variable << " is not set (the tests are meant to run through ctest)";
        return files;
    }
#ifdef _WIN32
    const std::filesystem::path folder(unix_to_windows_path(value));
#else
    const std::filesystem::path folder(value);
#endif
    std::error_code error;
    // The error code is tested before the iterator because a failed start or step ends the walk
    // here without throwing; the check after the loop then reports it.
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::ifstream stream(it->path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        FixtureFile file;
        file.path = std::filesystem::relative(it->path(), folder).generic_string();  // the fixture names are ASCII
        JsonError parse_error;
        EXPECT_TRUE(parse_json_value(text, file.value, parse_error)) << file.path;
        // A file that did not parse is added too, so its failure doesn't also look like a missing
        // file.
        files.push_back(std::move(file));
    }
    EXPECT_FALSE(error) << "can't walk " << value;
    EXPECT_FALSE(files.empty()) << "no JSON files under " << value;
    // Directory order is unspecified, so sorting gives the tests the same order on every system.
    std::sort(files.begin(), files.end(), [](const FixtureFile& a, const FixtureFile& b) { return a.path < b.path; });
    return files;
}
