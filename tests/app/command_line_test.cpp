/*
 * Checks how the program's arguments become a CommandLine, by tables of inputs and the fields each
 * must give. One test hands over words that are already split; another hands over a whole raw
 * line, so that quotes and backslashes are covered as well; the last checks which words count as
 * commands. Each table row has a label, which is printed when one of its checks fails.
 */
#include "app/console/command_line.h"

#include <gtest/gtest.h>

#include "app/console/console_commands.h"

namespace {

using Language = CommandLine::Language;

// The last three fields have defaults, so a row that leaves them out still checks that no flag was
// set and the language stayed Unset.
struct Case {
    const char* label;
    std::vector<std::wstring> words;
    std::wstring command, positional, game_folder;
    std::string name, author;
    bool yes = false, keep = false;
    Language language = Language::Unset;
};

TEST(CommandLine, ReadsWordsLeftToRight) {
    // The first exact command word is the command; a later one is an ordinary argument, as
    // "instalar" is after "revisar". A value flag takes the next word whatever it is: in
    // {"--juego", "--en"} the folder is "--en" and the language stays Unset. With no word after
    // it, the flag itself becomes the positional.
    const Case cases[] = {
        {"nothing", {}, L"", L"", L"", "", ""},
        {"last language flag wins (es)", {L"--en", L"estado", L"--es"}, L"estado", L"", L"", "", "", false, false,
         Language::Spanish},
        {"last language flag wins (en)", {L"--es", L"--en"}, L"", L"", L"", "", "", false, false, Language::English},
        {"second command word is the positional", {L"revisar", L"instalar"}, L"revisar", L"instalar", L"", "", ""},
        {"case matters", {L"REVISAR"}, L"", L"REVISAR", L"", "", ""},
        {"value flag at the end has no value", {L"nuevo", L"--nombre"}, L"nuevo", L"--nombre", L"", "", ""},
        {"game folder, then the first path", {L"--juego", L"C:\\Juegos\\V", L"revisar", L"C:\\a", L"C:\\b"},
         L"revisar", L"C:\\a", L"C:\\Juegos\\V", "", ""},
        {"yes in both spellings", {L"instalar", L"--yes"}, L"instalar", L"", L"", "", "", true},
        {"si and keep", {L"--si", L"raza-prueba", L"--dejar"}, L"raza-prueba", L"", L"", "", "", true, true},
        {"names are converted to UTF-8", {L"nuevo", L"--nombre", L"Espadas ñ", L"--autor", L"Ana \"A\""}, L"nuevo",
         L"", L"", "Espadas \xC3\xB1", "Ana \"A\""},
        {"a value flag given twice keeps the later value", {L"--juego", L"a", L"--juego", L"b", L"motor"}, L"motor",
         L"", L"b", "", ""},
        {"flag words are exact", {L"--EN", L"--si=1", L"estado"}, L"estado", L"--EN", L"", "", ""},
        {"flags take words that look like flags", {L"--juego", L"--en"}, L"", L"", L"--en", "", ""},
        {"every command word", {L"ajustes-prueba"}, L"ajustes-prueba", L"", L"", "", ""},
    };
    for (const Case& c : cases) {
        // Every field is compared in every row, so a word that sets one field and wrongly touches
        // another fails too.
        const CommandLine line = read_command_line(c.words);
        EXPECT_EQ(line.command, c.command) << c.label;
        EXPECT_EQ(line.positional, c.positional) << c.label;
        EXPECT_EQ(line.game_folder, c.game_folder) << c.label;
        EXPECT_EQ(line.new_mod_name, c.name) << c.label;
        EXPECT_EQ(line.new_mod_author, c.author) << c.label;
        EXPECT_EQ(line.yes, c.yes) << c.label;
        EXPECT_EQ(line.keep, c.keep) << c.label;
        EXPECT_EQ(line.language, c.language) << c.label;
    }
}

// A command line read as the program reads it: every path, in order,
// without a stray quote, and a quoted path ending in a backslash never
// swallows the paths after it.
TEST(CommandLine, TakesEveryPathGivenInOrder) {
    // Hides the outer Case inside this test. Its line is the raw text, before any splitting into
    // words.
    struct Case {
        const char* label;
        const wchar_t* line;
        std::vector<std::wstring> paths;
        std::wstring game_folder = L"";
        std::string name = "";
    };
    // By the usual Windows splitting rules a backslash before a quote makes the quote literal, so
    // "D:\Mods\Dos\" would run on into the next path. These rows want that quote to close the path
    // and the backslash to stay, while the escaped quotes inside a mod's name remain part of the
    // name.
    const Case cases[] = {
        {"none", L"Talleron.exe --en", {}},
        {"a folder and a .zip, as Open with gives them", L"Talleron.exe \"C:\\Mis cosas\\mod uno\" C:\\b\\x.zip",
         {L"C:\\Mis cosas\\mod uno", L"C:\\b\\x.zip"}},
        {"flags between paths", L"Talleron.exe C:\\a --es --juego D:\\V C:\\b", {L"C:\\a", L"C:\\b"}, L"D:\\V"},
        {"a quoted folder ending in a backslash", L"Talleron.exe \"C:\\x\\con espacio\\\"",
         {L"C:\\x\\con espacio\\"}},
        {"the same, unquoted", L"Talleron.exe C:\\x\\sin_espacio\\", {L"C:\\x\\sin_espacio\\"}},
        {"a quoted folder ending in a backslash, then another",
         L"\"C:\\Kit\\Talleron.exe\" \"D:\\Mods\\Dos\\\" \"D:\\Mods\\Cinco\"",
         {L"D:\\Mods\\Dos\\", L"D:\\Mods\\Cinco"}},
        {"drive roots and folders with blanks, three of them",
         L"Talleron.exe \"D:\\\" \"E:\\Mis mods\\\" \"F:\\Otro mod\"",
         {L"D:\\", L"E:\\Mis mods\\", L"F:\\Otro mod"}},
        {"a game folder ending in a backslash, then a path",
         L"Talleron.exe --juego \"C:\\Juegos\\Vastrelle\\\" \"D:\\Mi mod\"", {L"D:\\Mi mod"},
         L"C:\\Juegos\\Vastrelle\\"},
        {"two backslashes before the quote are one", L"Talleron.exe \"D:\\Mods\\\\\" \"E:\\x\"",
         {L"D:\\Mods\\", L"E:\\x"}},
        {"a quote in a name stays, and so does the name's",
         L"Talleron.exe nuevo --nombre \"Di \\\"hola\\\" ya\" \"D:\\Mods\\\" E:\\x",
         {L"D:\\Mods\\", L"E:\\x"}, L"", "Di \"hola\" ya"},
    };
    for (const Case& c : cases) {
        const CommandLine line = read_whole_command_line(c.line);
        EXPECT_EQ(line.positionals, c.paths) << c.label;
        // The single positional must agree with the list: its first path, or empty when there is
        // none.
        EXPECT_EQ(line.positional, c.paths.empty() ? L"" : c.paths.front()) << c.label;
        EXPECT_EQ(line.game_folder, c.game_folder) << c.label;
        EXPECT_EQ(line.new_mod_name, c.name) << c.label;
    }
}

TEST(CommandLine, KnowsTheTwelveCommandWords) {
    int count = 0;
    // Each recognised word adds one, so the sum reaches twelve only when all of the words listed
    // here are known.
    for (const wchar_t* word : {L"revisar", L"instalar", L"quitar", L"nuevo", L"jugar", L"estado", L"importar",
                                L"editor-prueba", L"ajustes-prueba", L"compartir", L"motor", L"raza-prueba"})
        count += is_command_word(word);
    EXPECT_EQ(count, 12);
    // The match is exact: a capital, an empty word or a trailing blank is enough to refuse it.
    EXPECT_FALSE(is_command_word(L"Revisar"));
    EXPECT_FALSE(is_command_word(L""));
    EXPECT_FALSE(is_command_word(L"revisar "));
}

}  // namespace
