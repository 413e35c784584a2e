// What the main window shows, without a window: the start-up checks, the
// list's names, the footer, the buttons and the report pane's runs.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include "app/window/main_window_texts.h"
#include "app/window/mod_list_selection.h"
#include "foundation/environment_variable.h"
#include "foundation/platform.h"
#include "tests/support/kit_beside_game.h"

namespace {
using namespace app;
namespace palette = ui::palette;

// A kit started from inside an archive runs from a temporary folder that the zip tool made. The
// check knows such a folder by its name anywhere in the path, not by the path lying under Temp.
TEST(UnzippedKitGuard, ZipToolFolders) {
    struct Case {
        const wchar_t* path;
        bool fires;
    };
    // "Temp1_kit.zip" fires, but "Temp1" lacks the .zip ending and "tempo.zip" lacks the number
    // after "Temp". "temp9x.zip" shows that no underscore is needed, and "Temp2_Talleron 1.5.ZIP"
    // that letter case doesn't matter. "7zO" counts only at the start of a folder's name, so
    // "my7zo" stays silent.
    const Case cases[] = {
        {L"C:\\Users\\ana\\AppData\\Local\\Temp\\Temp1_kit.zip\\Talleron", true},
        {L"C:\\Users\\ana\\AppData\\Local\\Temp", false},
        {L"C:\\Temp1\\Talleron", false},
        {L"C:\\juegos\\tempo.zip\\Talleron", false},
        {L"C:\\Users\\ana\\AppData\\Local\\Temp\\7zO4B1C2\\Talleron", true},
        {L"C:\\Temp\\Rar$EXa1234.5678\\Talleron", true},
        {L"C:\\temp9x.zip", true},
        {L"Temp2_Talleron 1.5.ZIP", true},
        {L"C:\\kits\\my7zo\\Talleron", false},
        {L"C:\\kits\\Talleron", false},
        {L"", false},
    };
    // The path is turned into UTF-8 because the failure message is narrow text.
    for (const Case& c : cases) EXPECT_EQ(kit_path_shows_zip_extraction(c.path), c.fires) << wide_to_utf8(c.path);
}

// The whole text must be a plain number within bounds: a sign, a leading blank or a trailing
// letter makes it ignored, and so do 0 and the too large 961.
TEST(CaptureSettings, DpiOverride) {
    struct Case {
        const wchar_t* text;
        int32_t dpi;
    };
    // 0 means ignored: the screen's DPI stays.
    const Case cases[] = {{L"144", 144}, {L"96", 96}, {L"0", 0},     {L"-96", 0}, {L"abc", 0},
                          {L"96x", 0},   {L"", 0},    {L"99999", 0}, {L"961", 0}, {L" 96", 0}};
    for (const Case& c : cases) EXPECT_EQ(parse_dpi_override(c.text), c.dpi) << wide_to_utf8(c.text);
}

TEST(CaptureSettings, LongEnvironmentValuesAreReadWhole) {
    const std::wstring name = L"TALLERON_PRUEBA_LARGA";
    // The lengths lie on both sides of MAX_PATH, which is 260: a fixed buffer of that size holds
    // 259 characters and the closing null, so a value of 260 would be the first to be cut or
    // refused.
    for (size_t length : {size_t(5), size_t(259), size_t(260), size_t(1000)}) {
        // "C:\" takes three characters, so the value is exactly `length` long. A length below 3
        // would wrap round in the subtraction.
        const std::wstring value = L"C:\\" + std::wstring(length - 3, L'x');
        ASSERT_TRUE(SetEnvironmentVariableW(name.c_str(), value.c_str()));
        std::wstring read;
        EXPECT_TRUE(read_environment_variable(name.c_str(), read));
        EXPECT_EQ(read, value) << length;
    }
    // A null value removes the variable, which cleans up after the loop and sets the stage for the
    // last check: a missing variable gives false even when the string passed in already holds
    // text.
    SetEnvironmentVariableW(name.c_str(), nullptr);
    std::wstring read = L"left";
    EXPECT_FALSE(read_environment_variable(name.c_str(), read));
}

// A record with only what the lists and titles need; the tests set author, version or summary
// themselves where they matter. The folder may be a full path or a bare name.
ModRecord mod(const char* id, const char* name, const wchar_t* folder) {
    ModRecord record;
    record.id = id;
    record.name = name;
    record.folder = folder;
    return record;
}

TEST(ModList, DuplicateNamesShowTheirFolder) {
    const std::vector<ModRecord> mods = {mod("swords", "Swords", L"C:\\kit\\mis_mods\\swords"),
                                         mod("swords_2", "Swords", L"C:\\kit\\mis_mods\\swords_2"),
                                         mod("swords_3", "swords", L"C:\\kit\\mis_mods\\swords_3"),
                                         mod("hachas", "Hachas", L"hachas")};
    // Both mods named "Swords" get their folder's name, not just the second, so neither is
    // ambiguous. Names are compared with their letter case here: "swords" differs from "Swords"
    // and stays plain.
    const std::vector<std::string> expected = {"Swords  (swords)", "Swords  (swords_2)", "swords", "Hachas"};
    EXPECT_EQ(mod_display_names(mods), expected);
    // An install record without a name is shown by its id, so its row is never blank.
    InstallManifest orphan;
    orphan.id = "viejo";
    EXPECT_EQ(orphan_display_name(orphan), "viejo");
    orphan.name = "Viejo mod";
    EXPECT_EQ(orphan_display_name(orphan), "Viejo mod");
}

// The list shows the mods first and the orphans after them, and rows are counted across both: with
// three mods, the first orphan is row 3. After each refill the kept keys are looked up again,
// since rows may have moved.
TEST(ModList, SelectionAfterFill) {
    const std::vector<std::string> mods = {"a", "b", "c"};
    const std::vector<std::string> orphans = {"x"};
    struct Case {
        const char* label;
        std::vector<std::string> mods, orphans;
        const char* mod_key;
        const char* orphan_key;
        // The row, then the mod's key and the orphan's key to keep from now on. The orphan's key
        // is empty whenever a mod's row is chosen, and row -1 means that the list is empty.
        ListSelection expected;
    };
    // An orphan's key counts only while it names an orphan in the list; otherwise the mod's key
    // decides, and after that the first row. Without mods the first row is an orphan, so {} with
    // {"x"} gives row 0 and keeps "x" as the orphan's key.
    const Case cases[] = {
        {"the selected mod", mods, orphans, "b", "", {1, "b", ""}},
        {"an orphan by its key", mods, orphans, "x", "x", {3, "x", "x"}},
        {"orphan key naming no orphan", mods, orphans, "b", "b", {1, "b", ""}},
        {"key of nothing: first mod", mods, orphans, "zz", "zz", {0, "a", ""}},
        // A refresh after the selected mod's folder went: the first row is
        // selected and the key names it, so the details follow the row.
        {"selected mod gone", {"a", "c"}, orphans, "b", "", {0, "a", ""}},
        {"orphan gone", mods, {}, "a", "x", {0, "a", ""}},
        {"no mods, orphan selected", {}, orphans, "x", "x", {0, "", "x"}},
        {"nothing at all", {}, {}, "a", "", {-1, "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(choose_list_selection(c.mods, c.orphans, c.mod_key, c.orphan_key), c.expected) << c.label;
}

TEST(ModList, StatusWordsAndColours) {
    InterfaceLanguage english(true);
    EXPECT_EQ(status_word(InstallStatus::Installed), "Installed");
    EXPECT_EQ(status_word(InstallStatus::Changed), "Changed");
    EXPECT_EQ(status_word(InstallStatus::NotInstalled), "Not installed");
    EXPECT_EQ(status_word(InstallStatus::Unknown), "Unknown");
    // The argument is the folder the orphan was installed from when that still stands elsewhere,
    // and empty when there is none.
    EXPECT_EQ(orphan_status_word(L""), "No folder");
    EXPECT_EQ(orphan_status_word(L"D:\\Descargas\\Axes"), "Other folder");
    {
        InterfaceLanguage spanish(false);
        EXPECT_EQ(status_word(InstallStatus::Changed), "Con cambios");
        EXPECT_EQ(status_word(InstallStatus::Unknown), "Desconocido");
        EXPECT_EQ(orphan_status_word(L""), "Sin carpeta");
        EXPECT_EQ(orphan_status_word(L"D:\\Descargas\\Axes"), "Otra carpeta");
    }
    // The colours go by the status as a number. Only 1 is green and only 0 is grey; a number that
    // names no status, such as 99, is orange, so it can't pass for an installed mod.
    EXPECT_EQ(list_status_colour(1), palette::green);
    EXPECT_EQ(list_status_colour(2), palette::orange);
    EXPECT_EQ(list_status_colour(3), palette::orange);
    EXPECT_EQ(list_status_colour(99), palette::orange);
    EXPECT_EQ(list_status_colour(0), palette::grey_text);
    EXPECT_EQ(status_line_colour(1), palette::green);
    EXPECT_EQ(status_line_colour(2), palette::orange);
    EXPECT_EQ(status_line_colour(3), palette::orange);
    EXPECT_EQ(status_line_colour(0), palette::grey_text);
}

TEST(ModDetails, LinesPerStatus) {
    InterfaceLanguage english(true);
    ModRecord record = mod("hielo", "Ice swords", L"C:\\kit\\mis_mods\\espadas_de_hielo");
    record.version = "1.2";
    DetailTexts texts = mod_detail_texts(record, "2 items", InstallStatus::Installed);
    EXPECT_EQ(texts.title, "Ice swords");
    // An empty author is replaced by words, while an empty version disappears together with its
    // separator, as the next record shows. Only the last part of the folder's path is used, after
    // mis_mods.
    EXPECT_EQ(texts.line1, "by unnamed author · version 1.2  ·  mis_mods\\espadas_de_hielo");
    EXPECT_EQ(texts.line2, "Contains: 2 items");
    EXPECT_EQ(texts.status, "Installed in the game");
    record.author = "Ana";
    record.version.clear();
    // A bare folder name gives the same form as a full path.
    record.folder = L"suelto";
    texts = mod_detail_texts(record, "", InstallStatus::Changed);
    EXPECT_EQ(texts.line1, "by Ana  ·  mis_mods\\suelto");
    EXPECT_EQ(texts.status, "Installed, but you changed files: install it again to see them in the game");
    EXPECT_EQ(mod_detail_texts(record, "", InstallStatus::Unknown).status,
              "Can't tell whether it's installed: its record can't be read now");
    // From here on the texts are Spanish: a further InterfaceLanguage changes the language for the
    // lines after it.
    InterfaceLanguage spanish(false);
    texts = mod_detail_texts(record, "2 cosas", InstallStatus::NotInstalled);
    EXPECT_EQ(texts.line1, "por Ana  ·  mis_mods\\suelto");
    EXPECT_EQ(texts.line2, "Trae: 2 cosas");
    EXPECT_EQ(texts.status, "Sin instalar en el juego");
    InstallManifest orphan;
    orphan.id = "viejo";
    orphan.date = "2026-12-01 10:00";
    // An empty path says that the orphan's folder is gone; a path says that it still stands
    // outside mis_mods. Only the second line depends on it, since the mod can be taken out of the
    // game either way.
    texts = orphan_detail_texts(orphan, L"");
    EXPECT_EQ(texts.title, "viejo");
    EXPECT_EQ(texts.line1, "Instalado el 2026-12-01 10:00");
    EXPECT_EQ(texts.line2, "Su carpeta ya no está en mis_mods (la borraste o le cambiaste el nombre).");
    EXPECT_EQ(texts.status, "Sigue instalado en el juego: puedes quitarlo con «Quitar del juego»");
    // Installed from a folder that still stands outside mis_mods: the report says where.
    texts = orphan_detail_texts(orphan, L"D:\\Descargas\\Axes");
    EXPECT_EQ(texts.line2, "Su carpeta está fuera de mis_mods: lo instalaste desde allí.");
    EXPECT_EQ(texts.status, "Sigue instalado en el juego: puedes quitarlo con «Quitar del juego»");
    const Report outside = orphan_report(orphan, L"D:\\Descargas\\Axes");
    // Fatal, because the next line reads the third entry, the one that holds the folder's path.
    ASSERT_EQ(outside.size(), 4u);
    EXPECT_EQ(outside[2].text, "D:\\Descargas\\Axes");
    EXPECT_EQ(orphan_report(orphan, L"")[1].text,
              "Este mod sigue instalado en el juego, pero su carpeta ya no está en mis_mods.");
    // The argument tells whether there are mods to choose from: without any, the title says so
    // instead of asking for a choice.
    EXPECT_EQ(nothing_selected_texts(false).title, "Todavía no tienes mods");
    EXPECT_EQ(nothing_selected_texts(true).title, "Elige un mod");
}

// A downloaded mod's texts: control characters visible, a right-to-left
// override gone, and a huge summary cut, wherever the window shows them.
TEST(ModDetails, HostileTextsShownSafelyAndBounded) {
    InterfaceLanguage english(true);
    // The literal is split after \xAE because a hex escape takes in every hex digit that follows,
    // and d, c, b and a are all hex digits. The bytes before the split are U+202E, the
    // right-to-left override.
    ModRecord record = mod("raro", "\x1B[2JRaro\r\nMod\xE2\x80\xAE" "dcba", L"C:\\kit\\mis_mods\\raro");
    record.author = "Ana\x07";
    // Sixty megabytes, far past anything a pane could show, so that code which cleans or lays out
    // the whole text before cutting it is felt.
    record.summary = std::string(60 * 1024 * 1024, 's');
    // Each control character becomes its visible picture: escape U+241B, carriage return U+240D,
    // line feed U+240A. The override leaves no mark at all, so "dcba" reads in its stored order.
    const std::string shown_name = "\xE2\x90\x9B[2JRaro\xE2\x90\x8D\xE2\x90\x8AModdcba";
    const DetailTexts texts = mod_detail_texts(record, "", InstallStatus::NotInstalled);
    EXPECT_EQ(texts.title, shown_name);
    EXPECT_EQ(texts.line1, "by Ana\xE2\x90\x87  \xC2\xB7  mis_mods\\raro");
    EXPECT_EQ(mod_display_names({record}), std::vector<std::string>{shown_name});
    InstallManifest orphan;
    orphan.id = "raro";
    // An orphan's name comes from the install record rather than from the mod's folder, and must
    // be cleaned in the same way.
    orphan.name = record.name;
    EXPECT_EQ(orphan_display_name(orphan), shown_name);
    // Every line of the pane, the hint's summary among them.
    const Report hint = mod_hint_report(record);
    ASSERT_EQ(hint.size(), 3u);
    EXPECT_EQ(report_runs(hint[0]).front().text, shown_name + "\n");
    // kShownTextCap letters stay and an ellipsis follows, so the text shown is slightly longer
    // than the cap itself. The newline is added after the cut and is never lost to it.
    EXPECT_EQ(report_runs(hint[1]).front().text, std::string(kShownTextCap, 's') + "\xE2\x80\xA6\n");
    // One letter over the cap is the shortest name that gets cut, which pins the boundary from
    // above.
    record.name = std::string(kShownTextCap + 1, 'n');
    EXPECT_EQ(mod_detail_texts(record, "", InstallStatus::NotInstalled).title,
              std::string(kShownTextCap, 'n') + "\xE2\x80\xA6");
}

TEST(ReportPane, HintsAndGuide) {
    InterfaceLanguage english(true);
    ModRecord record = mod("a", "Axes", L"a");
    // This placeholder sentence counts as no summary, even with the interface in English, so the
    // hint has two lines, as it does for an empty summary. A real summary adds a line between
    // them.
    record.summary = "Escribe aquí de qué trata tu mod";
    EXPECT_EQ(mod_hint_report(record).size(), 2u);
    record.summary = "Sharp axes";
    const Report hint = mod_hint_report(record);
    ASSERT_EQ(hint.size(), 3u);
    EXPECT_EQ(hint[1].text, "Sharp axes");
    record.summary.clear();
    EXPECT_EQ(mod_hint_report(record).size(), 2u);

    // The first argument tells whether the game was found. When it wasn't, the report is about
    // finding it, whatever the second argument says; with both true the guide shrinks to a single
    // line.
    const Report guide = welcome_guide_report(true, false);
    ASSERT_EQ(guide.size(), 10u);
    EXPECT_EQ(guide[0].kind, ReportKind::Heading);
    EXPECT_EQ(guide[2].text, "      Your mod already comes with a working creature, weapon, food and dungeon.");
    // An empty line sets the closing note apart from the steps.
    EXPECT_EQ(guide[8].text, "");
    EXPECT_EQ(guide[9].kind, ReportKind::Note);
    EXPECT_EQ(welcome_guide_report(true, true).size(), 1u);
    EXPECT_EQ(welcome_guide_report(false, true)[0].text, "Can't find Vastrelle");
    InterfaceLanguage spanish(false);
    EXPECT_EQ(welcome_guide_report(false, false)[2].text, "También puedes arrastrar esa carpeta a esta ventana.");
}

TEST(ReportPane, RunsPerKind) {
    // One stretch of a line that keeps a single look. A line whose kind has a label is split in
    // two, so that the label can be bold and coloured while the text stays plain.
    struct Run {
        const char* text;
        Rgb colour;
        bool bold;
        int32_t points;
    };
    struct Case {
        ReportKind kind;
        std::vector<Run> english, spanish;
    };
    // The newline belongs to the last run of a line. Success and Failure end in two, which leaves
    // a blank line after a result, and they are set at 11 points, between the heading's 12 and the
    // 10 of the rest. A kind outside the enum looks like Plain.
    const Case cases[] = {
        {ReportKind::Heading, {{"t\n", palette::dark_text, true, 12}}, {{"t\n", palette::dark_text, true, 12}}},
        {ReportKind::Plain, {{"t\n", palette::dark_text, false, 10}}, {{"t\n", palette::dark_text, false, 10}}},
        {ReportKind::Note,
         {{"Note:  ", palette::grey_text, true, 10}, {"t\n", palette::grey_text, false, 10}},
         {{"Nota:  ", palette::grey_text, true, 10}, {"t\n", palette::grey_text, false, 10}}},
        {ReportKind::Warning,
         {{"Warning:  ", palette::orange, true, 10}, {"t\n", palette::dark_text, false, 10}},
         {{"Aviso:  ", palette::orange, true, 10}, {"t\n", palette::dark_text, false, 10}}},
        {ReportKind::Error,
         {{"Error:  ", palette::red, true, 10}, {"t\n", palette::dark_text, false, 10}},
         {{"Error:  ", palette::red, true, 10}, {"t\n", palette::dark_text, false, 10}}},
        {ReportKind::Advice,
         {{"        \xE2\x86\x92  t\n", palette::grey_text, false, 10}},
         {{"        \xE2\x86\x92  t\n", palette::grey_text, false, 10}}},
        {ReportKind::Success, {{"t\n\n", palette::green, true, 11}}, {{"t\n\n", palette::green, true, 11}}},
        {ReportKind::Failure, {{"t\n\n", palette::red, true, 11}}, {{"t\n\n", palette::red, true, 11}}},
        {static_cast<ReportKind>(42), {{"t\n", palette::dark_text, false, 10}}, {{"t\n", palette::dark_text, false, 10}}},
    };
    for (const Case& c : cases) {
        for (bool english : {true, false}) {
            InterfaceLanguage language(english);
            const std::vector<ReportRun> runs = report_runs({c.kind, "t"});
            const std::vector<Run>& expected = english ? c.english : c.spanish;
            // Fatal, because the loop below uses one index for both lists.
            ASSERT_EQ(runs.size(), expected.size()) << static_cast<int>(c.kind);
            for (size_t i = 0; i < runs.size(); ++i) {
                EXPECT_EQ(runs[i].text, expected[i].text) << static_cast<int>(c.kind);
                EXPECT_EQ(runs[i].colour, expected[i].colour) << static_cast<int>(c.kind);
                EXPECT_EQ(runs[i].bold, expected[i].bold) << static_cast<int>(c.kind);
                EXPECT_EQ(runs[i].points, expected[i].points) << static_cast<int>(c.kind);
            }
        }
    }
}

// The engine is given by the caller instead of being worked out from the version, so a test can
// pair a game with whichever engine it needs. The two available engines are what the header lists
// when the game's version isn't known.
KitEnvironment game_at(const std::string& version, const std::string& engine) {
    KitEnvironment environment;
    environment.game_folder = L"C:\\Juegos\\Vastrelle";
    environment.game_version = version;
    environment.engine_version = engine;
    environment.available_engines = {"0.8", "0.2.3.1"};
    return environment;
}

TEST(ReportPane, GivenPathLines) {
    // A path goes by its last part, as a shortcut or "%~dp0" gives it too.
    const std::pair<const wchar_t*, const wchar_t*> names[] = {
        {L"Z:\\Descargas\\hachas.zip", L"hachas.zip"},
        {L"C:\\mods\\Hachas de hielo\\", L"Hachas de hielo"},
        {L"C:\\mods/hachas//", L"hachas"},
        {L"C:\\", L"C:"},
        {L"hachas", L"hachas"},
    };
    for (const auto& [path, name] : names) EXPECT_EQ(given_path_name(path), name) << wide_to_utf8(path);
    InterfaceLanguage english(true);
    EXPECT_EQ(import_status_text("hachas.zip"), "Adding 'hachas.zip' to your mods…");
    EXPECT_EQ(waiting_path_text("escudos"), "'escudos' is next, once this is done.");
    InterfaceLanguage spanish(false);
    EXPECT_EQ(import_status_text("hachas.zip"), "Añadiendo «hachas.zip» a tus mods…");
    EXPECT_EQ(waiting_path_text("escudos"), "«escudos» va después, cuando esto termine.");
}

TEST(Footer, GameLine) {
    InterfaceLanguage english(true);
    struct Case {
        const char* version;
        const char* engine;
        const char* text;
    };
    const Case cases[] = {
        {"Alfa 0.8.1", "0.8", "Game: C:\\Juegos\\Vastrelle   (Alfa 0.8.1, paid)"},
        {"Alfa 0.9", "0.8", "Game: C:\\Juegos\\Vastrelle   (Alfa 0.9, paid)  ·  the kit checks with the rules of 0.8"},
        // "0.8" stands inside "0.10.8" as text, but these are other rules.
        {"Alfa 0.10.8", "0.8",
         "Game: C:\\Juegos\\Vastrelle   (Alfa 0.10.8, paid)  ·  the kit checks with the rules of 0.8"},
        {"Alfa 0.2.5.2", "0.2.5.2", "Game: C:\\Juegos\\Vastrelle   (Alfa 0.2.5.2, free)"},
        {"Alfa 0.2.5", "0.2.5.2", "Game: C:\\Juegos\\Vastrelle   (Alfa 0.2.5, free)  ·  the kit checks with the rules of 0.2.5.2"},
        {"Alfa 0.8", "", "Game: C:\\Juegos\\Vastrelle   (Alfa 0.8, paid)"},
        {"", "0.2.3.1", "Game: C:\\Juegos\\Vastrelle"},
    };
    for (const Case& c : cases) EXPECT_EQ(game_line_text(true, game_at(c.version, c.engine)), c.text) << c.version;
    EXPECT_EQ(game_line_text(false, KitEnvironment{}), "Game: not found");
    EXPECT_EQ(game_button_caption(true), "Change game…");
    // An executable that can't be read: no version, and why.
    KitEnvironment unreadable = game_at("", "0.2.3.1");
    // With this flag the reason takes the version's place, and the engine's remark stays away
    // although an engine is set.
    unreadable.game_exe_unreadable = true;
    EXPECT_EQ(game_line_text(true, unreadable), "Game: C:\\Juegos\\Vastrelle   (can't read Vastrelle.exe)");
    InterfaceLanguage spanish(false);
    EXPECT_EQ(game_line_text(true, game_at("Alfa 0.9", "0.8")),
              "Juego: C:\\Juegos\\Vastrelle   (Alfa 0.9, de pago)  ·  el kit revisa con las reglas de la 0.8");
    EXPECT_EQ(game_line_text(true, unreadable), "Juego: C:\\Juegos\\Vastrelle   (no se puede leer Vastrelle.exe)");
    EXPECT_EQ(game_line_text(false, KitEnvironment{}), "Juego: no encontrado");
    EXPECT_EQ(game_button_caption(false), "Buscar el juego…");
}

TEST(Footer, GameMenuItems) {
    InterfaceLanguage english(true);
    const struct {
        // The folder, the version, and whether the game's executable couldn't be read. An empty
        // version alone is merely unknown; with the flag set the entry gives the reason instead.
        GameInstallation installation;
        const char* text;
    } cases[] = {
        {{L"C:\\a", "Alfa 0.8.1", false}, "Alfa 0.8.1 (paid)"},
        {{L"C:\\a", "Alfa 0.2.3.1", false}, "Alfa 0.2.3.1 (free)"},
        {{L"C:\\a", "", false}, "Unknown version"},
        {{L"C:\\a", "", true}, "Can't read Vastrelle.exe"},
    };
    for (const auto& c : cases) EXPECT_EQ(installation_menu_text(c.installation), c.text) << c.text;
}

TEST(Header, Subtitle) {
    InterfaceLanguage english(true);
    EXPECT_EQ(header_title_text(), "Vastrelle Mod Kit");
    // 0.8.1 is newer than 0.8, the newest engine available here, so the subtitle advises a newer
    // kit. The footer is content with the same pair, because it asks only whether the engine's
    // numbers lead the game's.
    EXPECT_EQ(header_subtitle_text(game_at("Alfa 0.8.1", "0.8")),
              "Make your mod, check it and try it in the game · for Alfa 0.8.1 (paid) · kit 1.5 · this kit is older than "
              "your game: download the new one");
    // Without a game version the subtitle lists what the kit supports, oldest first and with no
    // edition. "Alpha" is the interface's own word here, whereas "Alfa" above comes from the
    // game's version text and isn't translated.
    EXPECT_EQ(header_subtitle_text(game_at("", "0.2.3.1")),
              "Make your mod, check it and try it in the game · for Alpha 0.2.3.1 and 0.8 · kit 1.5");
    InterfaceLanguage spanish(false);
    EXPECT_EQ(header_title_text(), "Kit de mods de Vastrelle");
    EXPECT_EQ(header_subtitle_text(game_at("Alfa 0.5.2.1", "0.5.2.1")),
              "Crea tu mod, revísalo y pruébalo en el juego · para la Alfa 0.5.2.1 (de pago) · kit 1.5");
}

TEST(Buttons, StatesBySelection) {
    InterfaceLanguage english(true);
    // The first value is whether the button can be pressed, the second whether it is shown at all.
    const ButtonState on{true, true}, off{false, true}, hidden{false, false};
    struct Case {
        const char* label;
        // In order: the game was found, an operation is running, a mod is selected, an orphan is
        // selected, and the install status as a number, where 0 is not installed, 1 installed and
        // 2 changed.
        SelectionFacts facts;
        ButtonState edit, play, remove, open_folder, rename, workspace;
        const char* note;
    };
    // Removing needs something that is in the game, so it is off at status 0 but on for an orphan,
    // whose folder isn't needed for it. A running operation turns off everything except opening
    // the folder. Without the game, only the buttons that work on the mod's files and the
    // workspace stay on. Playing needs no selection.
    const Case cases[] = {
        {"mod not installed", {true, false, true, false, 0}, on, on, off, on, on, on, "Copies your mod into the game"},
        {"mod installed", {true, false, true, false, 1}, on, on, on, on, on, on, "Copies your mod into the game"},
        {"mod changed", {true, false, true, false, 2}, on, on, on, on, on, on, "There are changes: install it again"},
        {"orphan", {true, false, false, true, 1}, off, on, on, off, hidden, on, "Copies your mod into the game"},
        {"busy with a mod", {true, true, true, false, 2}, off, off, off, on, off, off, "There are changes: install it again"},
        {"no game", {false, false, true, false, 0}, off, off, off, on, on, on, "Copies your mod into the game"},
        {"nothing selected", {true, false, false, false, 0}, off, on, off, off, hidden, on,
         "Copies your mod into the game"},
    };
    for (const Case& c : cases) {
        const ButtonStates states = button_states(c.facts);
        EXPECT_EQ(states.edit, c.edit) << c.label;
        // Checking and installing follow editing in every row, and sharing follows renaming, so
        // the table keeps one column for each group.
        EXPECT_EQ(states.check, c.edit) << c.label;
        EXPECT_EQ(states.install, c.edit) << c.label;
        EXPECT_EQ(states.play, c.play) << c.label;
        EXPECT_EQ(states.remove, c.remove) << c.label;
        EXPECT_EQ(states.open_folder, c.open_folder) << c.label;
        EXPECT_EQ(states.rename, c.rename) << c.label;
        EXPECT_EQ(states.share, c.rename) << c.label;
        EXPECT_EQ(states.workspace, c.workspace) << c.label;
        // The note follows the status alone: at status 2 it still speaks of changes while the
        // button itself is off.
        EXPECT_EQ(states.install_note, c.note) << c.label;
    }
}

// The box for a document or folder the shell couldn't open names it and says
// why, by ShellExecuteW's result.
TEST(ShellOpen, FailureSaysWhichAndWhy) {
    // Kept in a variable for the whole test because the rows hold its c_str() pointer, not a copy.
    const std::wstring guide = L"C:\\Kit\\FIELD_GUIDE.txt";
    struct Case {
        const wchar_t* path;
        // ShellExecuteW reports success with a value above 32, so every result in the table is a
        // failure code.
        intptr_t result;
        const char* english;
        const char* spanish;
    };
    // When no program is registered, the text names the extension and offers Notepad; LEEME has no
    // extension, so it gets the short form. A missing file and a missing folder share one wording,
    // and a result of 0 means that memory or resources ran out. SE_ERR_DDEFAIL has no wording of
    // its own and stands for the fallback, which gives the bare number, 29.
    const Case cases[] = {
        {guide.c_str(), SE_ERR_NOASSOC,
         "Couldn't open 'C:\\Kit\\FIELD_GUIDE.txt': Windows has no program for .txt files. Open it with Notepad, or "
         "pick a program for .txt files in Windows' settings.",
         "No se pudo abrir «C:\\Kit\\FIELD_GUIDE.txt»: Windows no tiene ningún programa para los archivos .txt. "
         "Ábrelo con el Bloc de notas, o elige un programa para los .txt en la configuración de Windows."},
        {L"C:\\Kit\\LEEME", SE_ERR_ASSOCINCOMPLETE, "Couldn't open 'C:\\Kit\\LEEME': Windows has no program to open it.",
         "No se pudo abrir «C:\\Kit\\LEEME»: Windows no tiene ningún programa para abrirlo."},
        {guide.c_str(), ERROR_FILE_NOT_FOUND, "Couldn't open 'C:\\Kit\\FIELD_GUIDE.txt': it isn't there.",
         "No se pudo abrir «C:\\Kit\\FIELD_GUIDE.txt»: no está ahí."},
        {L"C:\\Kit\\mis_mods", ERROR_PATH_NOT_FOUND, "Couldn't open 'C:\\Kit\\mis_mods': it isn't there.",
         "No se pudo abrir «C:\\Kit\\mis_mods»: no está ahí."},
        {guide.c_str(), SE_ERR_ACCESSDENIED, "Couldn't open 'C:\\Kit\\FIELD_GUIDE.txt': Windows won't let it be opened.",
         "No se pudo abrir «C:\\Kit\\FIELD_GUIDE.txt»: Windows no deja abrirlo."},
        {guide.c_str(), SE_ERR_SHARE, "Couldn't open 'C:\\Kit\\FIELD_GUIDE.txt': another program has it open.",
         "No se pudo abrir «C:\\Kit\\FIELD_GUIDE.txt»: otro programa lo tiene abierto."},
        {guide.c_str(), 0, "Couldn't open 'C:\\Kit\\FIELD_GUIDE.txt': there isn't enough memory left.",
         "No se pudo abrir «C:\\Kit\\FIELD_GUIDE.txt»: no queda memoria bastante."},
        {guide.c_str(), SE_ERR_DDEFAIL, "Couldn't open 'C:\\Kit\\FIELD_GUIDE.txt': Windows gave the error 29.",
         "No se pudo abrir «C:\\Kit\\FIELD_GUIDE.txt»: Windows dio el error 29."},
    };
    InterfaceLanguage language(true);
    for (const Case& c : cases) {
        // Each row is checked in both languages through one object, so the text must follow the
        // language at the moment of the call.
        language.use(true);
        EXPECT_EQ(shell_open_failure_text(c.path, c.result), c.english);
        language.use(false);
        EXPECT_EQ(shell_open_failure_text(c.path, c.result), c.spanish);
    }
}

}  // namespace
