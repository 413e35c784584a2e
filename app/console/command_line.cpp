#include "app/console/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include "app/console/console_commands.h"
#include "foundation/name_rules.h"
#include "foundation/platform.h"

namespace {

// The words after the program's own name, as the system splits the line.
std::vector<std::wstring> system_words(const wchar_t* line) {
    std::vector<std::wstring> words;
    int count = 0;
    if (LPWSTR* argv = CommandLineToArgvW(line, &count)) {
        for (int i = 1; i < count; ++i) words.emplace_back(argv[i]);
        LocalFree(argv);
    }
    return words;
}

bool is_blank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Whether a word read as a path holds a quote, which no path does.
bool path_holds_quote(const std::vector<std::wstring>& words) {
    for (size_t i = 0; i < words.size(); ++i) {
        const std::wstring& word = words[i];
        // A name or an author may hold quotes: they aren't paths.
        if ((word == L"--nombre" || word == L"--autor") && i + 1 < words.size()) {
            ++i;
            continue;
        }
        if (word.find(L'"') != std::wstring::npos) return true;
    }
    return false;
}

}  // namespace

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
            line.positionals.push_back(without_quotes(word));
        }
    }
    if (!line.positionals.empty()) line.positional = line.positionals.front();
    return line;
}

CommandLine read_whole_command_line(const wchar_t* line) {
    std::vector<std::wstring> words = system_words(line);
    if (path_holds_quote(words)) words = system_words(with_path_ends_kept(line).c_str());
    return read_command_line(words);
}

std::wstring with_path_ends_kept(std::wstring_view line) {
    std::wstring kept;
    size_t at = 0;
    // The program's own name: up to the next quote when it starts with one,
    // else up to a blank; backslashes mean nothing there.
    if (!line.empty() && line[0] == L'"') {
        const size_t end = line.find(L'"', 1);
        at = end == std::wstring_view::npos ? line.size() : end + 1;
    } else {
        while (at < line.size() && !is_blank(line[at])) ++at;
    }
    kept.append(line.substr(0, at));
    bool quoted = false;
    // A name or an author may end in a backslash and a quote of its own.
    std::wstring word, previous;
    auto is_text_value = [&] { return previous == L"--nombre" || previous == L"--autor"; };
    while (at < line.size()) {
        if (line[at] != L'\\') {
            if (line[at] == L'"') quoted = !quoted;
            if (!quoted && is_blank(line[at])) {
                if (!word.empty()) previous = std::move(word);
                word.clear();
            } else {
                word += line[at];
            }
            kept += line[at++];
            continue;
        }
        size_t run = 0;
        while (at < line.size() && line[at] == L'\\') ++run, ++at;
        kept.append(run, L'\\');
        word.append(run, L'\\');
        if (at >= line.size() || line[at] != L'"') continue;
        if (run % 2 == 0) {
            quoted = !quoted;
        } else if (quoted && (at + 1 == line.size() || is_blank(line[at + 1])) && !is_text_value()) {
            kept += L'\\';  // one backslash kept, and the quote closes
            quoted = false;
        }
        word += line[at];
        kept += line[at++];
    }
    return kept;
}
