#pragma once
// What the editor's table tests share: the interface language for one test,
// and the fixture game's files, found through variables that CMake sets.
#include <string>
#include <vector>

#include "foundation/json_value.h"
#include "foundation/lang.h"
#include "tests/support/interface_language.h"


// One JSON file of the fixture game: its path relative to the game's mods
// folder (with '/') and its parsed value.
struct FixtureFile {
    std::string path;
    JsonValue value;
};

// Every .json file under the folder that the variable names, at any depth,
// sorted by path; fails the test when the folder is missing or a file does
// not parse.
std::vector<FixtureFile> fixture_json_files(const char* variable);

// The JSON text parsed; fails the test when it does not parse.
JsonValue parsed_json(const char* text);
