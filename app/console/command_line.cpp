#include "app/console/command_line.h"

#include "app/console/console_commands.h"
#include "foundation/platform.h"

CommandLine read_command_line(const std::vector<std::wstring>& words) {
    CommandLine line;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::wstring& word = words[i];
        const bool has_next = i + 1 < words.size();
        if (word == L"--si" || word == L"--yes") {
            line.yes = true;
        } else if (word == L"--dejar") {
            line.keep = true;
        } else if (word == L"--en") {
            line.language = CommandLine::Language::English;
        } else if (word == L"--es") {
            line.language = CommandLine::Language::Spanish;
        } else if (word == L"--juego" && has_next) {
            line.game_folder = words[++i];
        } else if (word == L"--nombre" && has_next) {
            line.new_mod_name = wide_to_utf8(words[++i]);
        } else if (word == L"--autor" && has_next) {
            line.new_mod_author = wide_to_utf8(words[++i]);
        } else if (line.command.empty() && is_command_word(word)) {
            line.command = word;
        } else {
            line.positionals.push_back(given_path(word));
        }
    }
    if (!line.positionals.empty()) line.positional = line.positionals.front();
    return line;
}

std::wstring given_path(std::wstring word) {
    if (!word.empty() && word.back() == L'"') word.pop_back();
    return word;
}
