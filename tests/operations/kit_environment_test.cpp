#include "operations/kit_environment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "foundation/folder_tree.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "operations/versions.h"
#include "tests/support/held_by_another.h"
#include "tests/support/interface_language.h"
#include "tests/support/temp_folder.h"

namespace {

void make_game(const std::wstring& folder, const std::string& exe_bytes = "MZ...Alfa 0.8.1. etc") {
    put_file(folder + L"\\Vastrelle.exe", exe_bytes);
    ASSERT_TRUE(make_folders(folder + L"\\mods", nullptr));
}

TEST(GameVersion, ReadFromTheExecutableBytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"xxAlfa 0.8.1. yy", "Alfa 0.8.1"},
        {"Alfa 0.x", "Alfa 0"},
        {"no version here", ""},
        {"Alfa 0.5.2.1\0Alfa 0.8", "Alfa 0.5.2.1"},
        {"Alfa 0.", "Alfa 0"},
        {"Alfa", ""},
        {"Alfa 0.7...", "Alfa 0.7"},
    };
    for (const auto& [bytes, version] : cases) EXPECT_EQ(game_version_in_bytes(bytes), version) << bytes;
}

// The same text however the executable's bytes come in pieces: split in two
// at every place, and a byte at a time.
TEST(GameVersion, FoundHoweverThePiecesSplitIt) {
    const std::pair<std::string, std::string> cases[] = {
        {"xxAlfa 0.8.1. yy", "Alfa 0.8.1"},
        {"AAlfa 0.5.2.1", "Alfa 0.5.2.1"},
        {"AlfAlfa 0.7.2x", "Alfa 0.7.2"},
        {"Alfa Alfa 0.2.3.1", "Alfa 0.2.3.1"},
        {"Alfa 0.x", "Alfa 0"},
        {"Alfa 0.6.2..", "Alfa 0.6.2"},
        {"Alfa 0.8.1", "Alfa 0.8.1"},
        {"Alfa 0.8.1 Alfa 0.9", "Alfa 0.8.1"},
        {"Alfa 0", ""},
        {"no version here", ""},
    };
    for (const auto& [bytes, version] : cases) {
        const std::string_view all(bytes);
        for (size_t split = 0; split <= all.size(); ++split) {
            GameVersionSearch search;
            if (search_game_version(search, all.substr(0, split))) search_game_version(search, all.substr(split));
            EXPECT_EQ(game_version_found(search), version) << bytes << " split at " << split;
        }
        GameVersionSearch by_byte;
        size_t taken = 0;
        while (taken < all.size() && search_game_version(by_byte, all.substr(taken, 1))) ++taken;
        EXPECT_EQ(game_version_found(by_byte), version) << bytes;
    }
    // Once the text has ended no more bytes are asked for.
    GameVersionSearch search;
    EXPECT_TRUE(search_game_version(search, "MZ Alfa 0.8"));
    EXPECT_FALSE(search_game_version(search, ".1 and the rest"));
    EXPECT_FALSE(search_game_version(search, "Alfa 0.9"));
    EXPECT_EQ(game_version_found(search), "Alfa 0.8.1");
}

// The executable is read a piece at a time: a version past the first piece
// is found, one that can't be read is said to be unreadable, and the game is
// set all the same (with the engine of a game without a version).
TEST(GameVersion, ReadFromTheExecutableInPieces) {
    TempFolder temp;
    const std::wstring game = temp / L"juego";
    std::string bytes(65536 - 3, 'A');
    bytes += "Alfa 0.6.2.";
    bytes += std::string(70000, 'A');
    make_game(game, bytes);
    GameVersionReading reading = read_game_version_in(game);
    EXPECT_TRUE(reading.readable);
    EXPECT_EQ(reading.version, "Alfa 0.6.2");

    make_game(temp / L"sin", "MZ nothing here");
    reading = read_game_version_in(temp / L"sin");
    EXPECT_TRUE(reading.readable);
    EXPECT_EQ(reading.version, "");

    KitEnvironment environment = make_kit_environment(temp / L"kit");
    ASSERT_TRUE(set_game_folder(environment, game));
    EXPECT_FALSE(environment.game_exe_unreadable);
    HeldByAnother holder(game + L"\\Vastrelle.exe", HeldByAnother::Sharing::None);
    reading = read_game_version_in(game);
    EXPECT_FALSE(reading.readable);
    EXPECT_EQ(reading.version, "");
    ASSERT_TRUE(set_game_folder(environment, game));
    EXPECT_TRUE(environment.game_exe_unreadable);
    EXPECT_EQ(environment.game_version, "");
    EXPECT_EQ(environment.engine_version, fallback_free_engine(environment.available_engines));
    for (const GameInstallation& listed : list_game_installations(environment))
        EXPECT_EQ(listed.exe_unreadable, listed.folder == game) << wide_to_utf8(listed.folder);
}

TEST(KitEnvironment, KitPartAndMisMods) {
    TempFolder temp;
    const KitEnvironment environment = make_kit_environment(temp.path());
    EXPECT_EQ(environment.my_mods_folder, temp / L"mis_mods");
    EXPECT_EQ(environment.template_folder, temp / L"kit\\plantilla");
    EXPECT_EQ(environment.game_choice_file, temp / L"kit\\juego.txt");
    EXPECT_TRUE(environment.game_folder.empty());
    EXPECT_TRUE(is_folder(environment.my_mods_folder));
}

// The engine comes from the libraries of the kit the environment names, not
// from the folder of the program that runs.
TEST(KitEnvironment, EngineChosenFromTheKitsOwnLibraries) {
    TempFolder temp;
    put_file(temp / L"kit\\kit\\motores\\motor_0.2.5.2.dll", "");
    put_file(temp / L"kit\\kit\\motores\\motor_0.7.2.dll", "");
    make_game(temp / L"game");
    KitEnvironment environment = make_kit_environment(temp / L"kit");
    EXPECT_EQ(environment.available_engines, (std::vector<std::string>{"0.7.2", "0.2.5.2"}));
    ASSERT_TRUE(set_game_folder(environment, temp / L"game"));
    EXPECT_EQ(environment.game_version, "Alfa 0.8.1");
    EXPECT_EQ(environment.engine_version, "0.7.2");
}

TEST(KitEnvironment, CleanGamePath) {
    TempFolder temp;
    const std::wstring game = temp / L"Vastrelle Juego";
    make_game(game);
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"& '" + game + L"\\'", game},
        {L"\"" + game + L"\\mods\\\"", game},
        {game + L"\\Vastrelle.exe", game},
        {game + L"/MODS/", game},
        {L" \"' '\" ", L""},
        {L"", L""},
        {L"C:\\x&", L"C:\\x&"},
    };
    for (const auto& [typed, cleaned] : cases) EXPECT_EQ(clean_game_path(typed), cleaned) << wide_to_utf8(typed);
}

TEST(KitEnvironment, SetGameFolderFillsTheGamePartAndRemembersIt) {
    TempFolder temp;
    const std::wstring game = temp / L"juego ñ";
    make_game(game);
    KitEnvironment environment = make_kit_environment(temp / L"kit");
    ASSERT_TRUE(set_game_folder(environment, L"'" + game + L"\\mods\\'"));
    EXPECT_EQ(environment.game_folder, game);
    EXPECT_EQ(environment.game_mods_folder, game + L"\\mods");
    EXPECT_EQ(environment.installed_folder, game + L"\\mods_instalados");
    EXPECT_EQ(environment.game_version, "Alfa 0.8.1");
    EXPECT_FALSE(environment.engine_version.empty());
    EXPECT_EQ(file_text(environment.game_choice_file), wide_to_utf8(game) + "\r\n");

    // A folder with the executable but no mods folder is no game, and nothing changes.
    const std::wstring half = temp / L"half";
    put_file(half + L"\\Vastrelle.exe", "Alfa 0.2.3.1");
    const KitEnvironment before = environment;
    EXPECT_FALSE(set_game_folder(environment, half));
    EXPECT_EQ(environment.game_folder, before.game_folder);
    EXPECT_EQ(file_text(environment.game_choice_file), wide_to_utf8(game) + "\r\n");
}

// kit\juego.txt is written whole or not at all: one that another program
// holds keeps the folder it named, and the new game is set all the same,
// with a warning.
TEST(KitEnvironment, AGameFolderThatCantBeRememberedIsSaid) {
    TempFolder temp;
    make_game(temp / L"uno");
    make_game(temp / L"dos");
    KitEnvironment environment = make_kit_environment(temp / L"kit");
    Report report;
    ASSERT_TRUE(set_game_folder(environment, temp / L"uno", &report));
    EXPECT_TRUE(report.empty());
    const std::string remembered = file_text(environment.game_choice_file);
    {
        HeldByAnother holder(environment.game_choice_file, HeldByAnother::Sharing::ReadWrite);
        ASSERT_TRUE(set_game_folder(environment, temp / L"dos", &report));
        EXPECT_EQ(environment.game_folder, temp / L"dos");
        ASSERT_EQ(report.size(), 1u);
        EXPECT_EQ(report[0].kind, ReportKind::Warning);
        // The folder it already names needs no write.
        report.clear();
        ASSERT_TRUE(set_game_folder(environment, temp / L"uno", &report));
        EXPECT_TRUE(report.empty());
    }
    EXPECT_EQ(file_text(environment.game_choice_file), remembered);
}

TEST(KitEnvironment, DetectFindsTheGameNearTheKit) {
    struct Case {
        const wchar_t* label;
        std::wstring kit, game;
    };
    TempFolder temp;
    const Case cases[] = {
        {L"kit inside the game folder", temp / L"a\\Juego\\Kit", temp / L"a\\Juego"},
        {L"kit beside the game folder", temp / L"b\\Kit", temp / L"b\\Juego"},
        {L"game two levels up, beside", temp / L"c\\x\\y\\Kit", temp / L"c\\Juego"},
    };
    for (const Case& c : cases) {
        make_game(c.game);
        ASSERT_TRUE(make_folders(c.kit, nullptr));
        KitEnvironment environment = make_kit_environment(c.kit);
        EXPECT_TRUE(detect_game(environment)) << wide_to_utf8(c.label);
        EXPECT_EQ(environment.game_folder, c.game) << wide_to_utf8(c.label);
    }
    KitEnvironment lost = make_kit_environment(temp / L"d\\e\\f\\g\\Kit");
    EXPECT_FALSE(detect_game(lost));
    EXPECT_TRUE(lost.game_folder.empty());
}

TEST(KitEnvironment, RememberedGameComesFirstAndIsListedOnce) {
    TempFolder temp;
    const std::wstring near = temp / L"Juego", far = temp / L"otro\\sitio\\Juego Lejos";
    make_game(near, "Alfa 0.5.2.1");
    make_game(far, "Alfa 0.2.5.2");
    const std::wstring kit = temp / L"Kit";
    put_file(kit + L"\\kit\\juego.txt", wide_to_utf8(far) + "\r\n\r\n\n");
    KitEnvironment environment = make_kit_environment(kit);
    EXPECT_EQ(game_folder_candidates(environment).front(), far);
    ASSERT_TRUE(detect_game(environment));
    EXPECT_EQ(environment.game_folder, far);

    // The near game written in other letter case and slashes is the same installation.
    std::wstring near_other = near;
    for (wchar_t& c : near_other) c = c == L'\\' ? L'/' : c;
    put_file(kit + L"\\kit\\juego.txt", wide_to_utf8(near_other));
    const auto installations = list_game_installations(environment);
    ASSERT_EQ(installations.size(), 1u);
    EXPECT_EQ(installations[0].version, "Alfa 0.5.2.1");

    // A byte-order mark in front names no folder.
    put_file(kit + L"\\kit\\juego.txt", "\xEF\xBB\xBF" + wide_to_utf8(far) + "\r\n");
    KitEnvironment again = make_kit_environment(kit);
    ASSERT_TRUE(detect_game(again));
    EXPECT_EQ(again.game_folder, near);
}

// Only the player's choice changes kit\\juego.txt: a game found near the kit
// is remembered when nothing is, but never in place of a remembered game
// that is away for one start, which is used again once it is back. The
// report says which game is away and which one this start uses.
TEST(KitEnvironment, ARememberedGameThatIsAwayStaysRemembered) {
    TempFolder temp;
    const std::wstring kit = temp / L"Kit", near = temp / L"Juego", far = temp / L"otra unidad\\Juego 08";
    make_game(near, "Alfa 0.5.2.1");
    make_game(far, "Alfa 0.8.1");
    KitEnvironment chosen = make_kit_environment(kit);
    ASSERT_TRUE(set_game_folder(chosen, far));
    const std::string remembered = file_text(chosen.game_choice_file);
    const auto start = [&](Report& report) {
        KitEnvironment environment = make_kit_environment(kit);
        EXPECT_TRUE(detect_game(environment, {}, &report));
        return environment.game_folder;
    };
    InterfaceLanguage language(true);
    ASSERT_TRUE(rename_path(far, far + L" fuera"));
    Report report;
    EXPECT_EQ(start(report), near);
    EXPECT_EQ(file_text(chosen.game_choice_file), remembered);
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].kind, ReportKind::Warning);
    EXPECT_EQ(report[0].text, "The game the kit remembers, '" + wide_to_utf8(far) +
                                  "', isn't there now (an unplugged drive, or a network drive that doesn't answer?): "
                                  "this time the kit uses the game in '" + wide_to_utf8(near) + "'.");
    EXPECT_EQ(report[1].kind, ReportKind::Advice);
    language.use(false);
    report.clear();
    EXPECT_EQ(start(report), near);
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].text, "El juego que recuerda el kit, «" + wide_to_utf8(far) +
                                  "», no está ahora (¿un disco desconectado, o una unidad de red que no contesta?): "
                                  "esta vez el kit usa el juego de «" + wide_to_utf8(near) + "».");
    EXPECT_EQ(report[1].text, "kit\\juego.txt lo sigue nombrando: el kit vuelve a él al abrirse cuando esté. Para "
                              "usar éste desde ahora, elígelo con «Cambiar el juego…» (o con --juego en la consola).");

    // Back: used again, with nothing to say.
    ASSERT_TRUE(rename_path(far + L" fuera", far));
    report.clear();
    EXPECT_EQ(start(report), far);
    EXPECT_TRUE(report.empty());

    // Away with no game near the kit either: said, and nothing is found.
    ASSERT_TRUE(rename_path(far, far + L" fuera"));
    const std::wstring near_away = temp / L"lejos\\Juego";
    ASSERT_TRUE(make_folders(temp / L"lejos", nullptr));
    ASSERT_TRUE(rename_path(near, near_away));
    KitEnvironment lost = make_kit_environment(kit);
    report.clear();
    EXPECT_FALSE(detect_game(lost, {}, &report));
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].kind, ReportKind::Warning);
    ASSERT_TRUE(rename_path(near_away, near));

    // A kit\\juego.txt that can't be read now is not written over either.
    {
        HeldByAnother holder(chosen.game_choice_file, HeldByAnother::Sharing::None);
        report.clear();
        EXPECT_EQ(start(report), near);
        EXPECT_TRUE(report.empty());
    }
    EXPECT_EQ(file_text(chosen.game_choice_file), remembered);

    // Nothing remembered (no file, or no folder in it): the first find is.
    for (const bool file : {false, true}) {
        ASSERT_TRUE(delete_file(chosen.game_choice_file));
        if (file) put_file(chosen.game_choice_file, "\r\n");
        report.clear();
        EXPECT_EQ(start(report), near) << file;
        EXPECT_TRUE(report.empty()) << file;
        EXPECT_EQ(file_text(chosen.game_choice_file), wide_to_utf8(near) + "\r\n") << file;
    }
}

// A game folder given as a relative path means the working folder of the run
// it was given to: it is made whole before it is used, shown or remembered.
// One an earlier kit remembered as it was given is read against the kit's folder.
TEST(KitEnvironment, ARelativeGameFolderIsMadeWhole) {
    TempFolder temp;
    const std::wstring kit = temp / L"Kit", beside = temp / L"Juego 08", elsewhere = temp / L"w\\Juego 08";
    make_game(beside, "Alfa 0.8.1");
    make_game(elsewhere, "Alfa 0.5.2.1");
    ASSERT_TRUE(make_folders(temp / L"w\\x", nullptr));
    KitEnvironment environment = make_kit_environment(kit);
    {
        const WorkingFolder here(kit);
        ASSERT_TRUE(set_game_folder(environment, L"..\\Juego 08\\"));
        EXPECT_EQ(environment.game_folder, beside);
        EXPECT_EQ(file_text(environment.game_choice_file), wide_to_utf8(beside) + "\r\n");
    }
    const WorkingFolder there(temp / L"w\\x");
    KitEnvironment again = make_kit_environment(kit);
    ASSERT_TRUE(detect_game(again));
    EXPECT_EQ(again.game_folder, beside);
    put_file(environment.game_choice_file, "..\\Juego 08\r\n");
    KitEnvironment earlier = make_kit_environment(kit);
    ASSERT_TRUE(detect_game(earlier));
    EXPECT_EQ(earlier.game_folder, beside);
    ASSERT_TRUE(set_game_folder(earlier, L"'..\\Juego 08\\Vastrelle.exe'"));
    EXPECT_EQ(earlier.game_folder, elsewhere);
}

// A kit inside a game's mods folder (or that folder itself) makes no
// mis_mods there and is told where to go; anywhere else it is at home.
TEST(KitEnvironment, AKitInsideTheGamesModsFolderMakesNothing) {
    TempFolder temp;
    const std::wstring game = temp / L"Vastrelle";
    make_game(game);
    const std::pair<std::wstring, std::wstring> cases[] = {
        {game + L"\\mods\\Talleron", game},
        {game + L"\\MODS\\Herramientas\\Talleron", game},
        {game + L"\\mods", game},
        {game + L"\\Talleron", L""},
        {temp / L"Talleron", L""},
    };
    for (const auto& [kit, holder] : cases) {
        ASSERT_TRUE(make_folders(kit, nullptr));
        const KitEnvironment environment = make_kit_environment(kit);
        EXPECT_EQ(game_holding_kit(environment), holder) << wide_to_utf8(kit);
        EXPECT_EQ(is_folder(environment.my_mods_folder), holder.empty()) << wide_to_utf8(kit);
    }
    const KitEnvironment inside = make_kit_environment(game + L"\\mods\\Talleron");
    InterfaceLanguage language(true);
    const Report english = kit_in_game_mods_report(inside, game);
    ASSERT_EQ(english.size(), 2u);
    EXPECT_EQ(english[0].kind, ReportKind::Warning);
    EXPECT_EQ(english[0].text, "The kit is in " + wide_to_utf8(inside.kit_folder) +
                                   ", inside the game's mods folder: everything in there is the game's own content, "
                                   "so the kit can't keep your mods there. It has made nothing.");
    EXPECT_EQ(english[1].kind, ReportKind::Advice);
    EXPECT_EQ(english[1].text, "Close the kit and move it out of the mods folder, into the game's folder (" +
                                   wide_to_utf8(game) + ") or beside it, then open Talleron.exe from there.");
    language.use(false);
    const Report spanish = kit_in_game_mods_report(inside, game);
    ASSERT_EQ(spanish.size(), 2u);
    EXPECT_EQ(spanish[1].text, "Cierra el kit y sácalo de la carpeta mods: a la carpeta del juego (" +
                                   wide_to_utf8(game) + ") o junto a ella; luego abre Talleron.exe desde allí.");
}

// A remembered game folder on a network drive that has gone away: the look
// at it is given up after the wait and the game near the kit is found; one
// that answers in time is taken as before. Here a path counts as on the
// network when it begins with "\\\\"; the slow look stands for the drive.
bool starts_unc(const std::wstring& path) { return path.rfind(L"\\\\", 0) == 0; }
bool slow_network_look(const std::wstring& path) {
    if (path.rfind(L"\\\\lento", 0) == 0) std::this_thread::sleep_for(std::chrono::seconds(20));
    return path.rfind(L"\\\\", 0) == 0 || is_game_folder(path);
}
TEST(KitEnvironment, RememberedFolderOnANetworkDriveIsWaitedForBriefly) {
    TempFolder temp;
    const std::wstring kit = temp / L"Kit", near = temp / L"Juego";
    make_game(near);
    RememberedFolderLook look;
    look.on_network_drive = starts_unc;
    look.is_game_folder = slow_network_look;
    look.network_wait_ms = 300;
    const struct {
        const char* label;
        std::string remembered;
        bool taken;
    } cases[] = {
        {"gone away", "\\\\lento\\juegos\\Vastrelle", false},
        {"answers in time", "\\\\rapido\\juegos\\Vastrelle", true},
    };
    for (const auto& c : cases) {
        put_file(kit + L"\\kit\\juego.txt", c.remembered + "\r\n");
        KitEnvironment environment = make_kit_environment(kit);
        const auto start = std::chrono::steady_clock::now();
        const bool found = detect_game(environment, look);
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_LT(waited, std::chrono::seconds(5)) << c.label;
        if (c.taken) {
            // The stand-in network game is no real folder: set_game_folder refuses it.
            EXPECT_FALSE(found) << c.label;
            EXPECT_TRUE(environment.game_folder.empty()) << c.label;
        } else {
            EXPECT_TRUE(found) << c.label;
            EXPECT_EQ(environment.game_folder, near) << c.label;
        }
        const auto listed_start = std::chrono::steady_clock::now();
        const std::vector<GameInstallation> listed = list_game_installations(environment, look);
        EXPECT_LT(std::chrono::steady_clock::now() - listed_start, std::chrono::seconds(5)) << c.label;
        ASSERT_EQ(listed.size(), 1u) << c.label;
        EXPECT_EQ(listed[0].folder, near) << c.label;
    }
}

// mis_mods that can't be made (a file stands in its place) or takes no
// files is said with where the kit is; a usable one says nothing.
TEST(KitEnvironment, MyModsThatCantBeWrittenIsTold) {
    TempFolder temp;
    EXPECT_TRUE(my_mods_writable(make_kit_environment(temp / L"bien")));
    put_file(temp / L"mal\\mis_mods", "no soy una carpeta");
    const KitEnvironment blocked = make_kit_environment(temp / L"mal");
    EXPECT_FALSE(my_mods_writable(blocked));
    EXPECT_EQ(file_text(temp / L"mal\\mis_mods"), "no soy una carpeta");
    InterfaceLanguage language(true);
    const Report english = my_mods_unwritable_report(blocked);
    ASSERT_EQ(english.size(), 2u);
    EXPECT_EQ(english[0].kind, ReportKind::Warning);
    EXPECT_EQ(english[0].text, "The kit is in " + wide_to_utf8(temp / L"mal") +
                                   ", where Windows doesn't let it make or write its mis_mods folder: you won't be "
                                   "able to create, add or save mods.");
    EXPECT_EQ(english[1].kind, ReportKind::Advice);
    language.use(false);
    const Report spanish = my_mods_unwritable_report(blocked);
    ASSERT_EQ(spanish.size(), 2u);
    EXPECT_EQ(spanish[1].text,
              "Cierra el kit y mueve su carpeta entera a una carpeta tuya (por ejemplo Documentos o el Escritorio); "
              "luego abre Talleron.exe desde allí.");
}

TEST(KitEnvironment, NewerGameWarning) {
    KitEnvironment environment;
    environment.game_version = "Alfa 0.8.1";
    environment.engine_version = "0.8";
    InterfaceLanguage language(true);
    EXPECT_EQ(game_newer_warning(environment),
              "Your game is Alfa 0.8.1 and this kit checks with the code of 0.8: it may report errors that aren't "
              "errors in your game. Download the new kit from the website.");
    language.use(false);
    EXPECT_EQ(game_newer_warning(environment),
              "Tu juego es la Alfa 0.8.1 y este kit revisa con el código de la 0.8: puede dar errores que en tu "
              "juego no lo son. Descarga el kit nuevo de la web.");
    environment.game_version = "Alfa 0.8";
    EXPECT_EQ(game_newer_warning(environment), "");
}

// A game whose manifest asks to run as administrator is refused by a direct
// start (error 740) and started through the shell, in the same working
// folder; other refusals are not retried.
uint32_t g_create_error = 0;
int g_shell_calls = 0;
bool g_shell_result = true;
std::wstring g_started_program, g_started_folder;
uint32_t fake_create(const std::wstring& program, const std::wstring& folder) {
    g_started_program = program;
    g_started_folder = folder;
    return g_create_error;
}
bool fake_shell_open(const std::wstring& program, const std::wstring& folder) {
    ++g_shell_calls;
    EXPECT_EQ(program, g_started_program);
    EXPECT_EQ(folder, g_started_folder);
    return g_shell_result;
}
TEST(KitEnvironment, GameAskingForAdministratorStartsThroughTheShell) {
    KitEnvironment environment;
    environment.game_folder = L"C:\\Program Files\\Vastrelle";
    const ProgramStarters starters{fake_create, fake_shell_open};
    InterfaceLanguage language(true);
    const struct {
        uint32_t create_error;
        bool shell_result;
        int shell_calls;
        ReportKind line;
    } cases[] = {
        {0, true, 0, ReportKind::Note},
        {kErrorElevationRequired, true, 1, ReportKind::Note},
        {kErrorElevationRequired, false, 1, ReportKind::Failure},  // the user said no
        {5, true, 0, ReportKind::Failure},                          // access denied: no second try
        {2, true, 0, ReportKind::Failure},
    };
    for (const auto& c : cases) {
        g_create_error = c.create_error;
        g_shell_result = c.shell_result;
        g_shell_calls = 0;
        Report report;
        EXPECT_EQ(start_game(environment, report, starters), c.line == ReportKind::Note) << c.create_error;
        EXPECT_EQ(g_shell_calls, c.shell_calls) << c.create_error;
        EXPECT_EQ(g_started_program, L"C:\\Program Files\\Vastrelle\\Vastrelle.exe");
        EXPECT_EQ(g_started_folder, environment.game_folder);
        ASSERT_EQ(report.size(), 1u);
        EXPECT_EQ(report[0].kind, c.line) << c.create_error;
    }
}

TEST(KitEnvironment, StartGameReportsOneLine) {
    TempFolder temp;
    KitEnvironment environment;
    environment.game_folder = temp / L"no game";
    Report report;
    InterfaceLanguage language(true);
    EXPECT_FALSE(start_game(environment, report));
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].kind, ReportKind::Failure);
    EXPECT_EQ(report[0].text, "Couldn't start the game.");
    language.use(false);
}

}  // namespace
