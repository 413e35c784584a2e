#pragma once
// Reading the words of the command line into what a run needs.
#include <string>
#include <vector>

struct CommandLine {
    std::wstring command;
    std::wstring positional;
    std::wstring game_folder;
    std::string new_mod_name;    // UTF-8
    std::string new_mod_author;  // UTF-8
    bool yes = false;
    bool keep = false;  // --dejar: the race self-check leaves what it made in place
    // Set by the last --en / --es on the line; empty means "not given".
    enum class Language { Unset, English, Spanish } language = Language::Unset;
};

// The words after the program's own name, left to right.
CommandLine read_command_line(const std::vector<std::wstring>& words);
