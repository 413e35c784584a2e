#pragma once
// The result of checking one mod, as finished texts in the interface language.
#include <string>
#include <vector>

struct CheckFindings {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<std::string> notes;
    // Another installed mod already put one of this mod's files into the game;
    // the install refuses even when forced.
    bool clash = false;
};
