#pragma once
// Reading the words of the command line into what a run needs.
#include <string>
#include <string_view>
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

// The whole command line as GetCommandLineW gives it, read as the system
// splits it, except that a quoted path ending in a backslash keeps it and
// ends there. The system's rules read \" as a quote inside the word, so
// "D:\Mods\Dos\" "D:\Mods\Cinco" (what "%~dp0" or a drive root gives) comes
// as the one word D:\Mods\Dos" D:\Mods\Cinco; such a line is read again with
// each of those backslashes doubled.
CommandLine read_whole_command_line(const wchar_t* line);

// The line with one more backslash in every odd run of them that stands
// before a quote closing a quoted part (a blank or the line's end follows),
// but for the text after --nombre or --autor, which may end so.
std::wstring with_path_ends_kept(std::wstring_view line);
