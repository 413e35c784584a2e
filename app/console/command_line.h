#pragma once
// Reading the words of the command line into what a run needs.
#include <string>
#include <vector>

struct CommandLine {
    std::wstring command;
    std::wstring positional;  // the first of positionals: what a command works on
    // Every word that is neither a flag nor the command word, in order: the
    // window opens each (several files opened with the program at once).
    std::vector<std::wstring> positionals;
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

// A positional word as a path. A quoted path that ends in a backslash
// ("C:\a b\") reaches the program as C:\a b" (the system's argument rules
// read \" as a quote); no path holds a quote, so a last one is dropped.
std::wstring given_path(std::wstring word);
