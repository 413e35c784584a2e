#pragma once
// The kit's own folders and the game installation that the operations read and change.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/file_places.h"
#include "foundation/program_start.h"
#include "operations/report.h"

struct KitEnvironment {
    std::wstring kit_folder;
    std::wstring my_mods_folder;
    std::wstring template_folder;
    std::wstring game_choice_file;
    std::wstring game_folder;
    std::wstring game_mods_folder;
    std::wstring installed_folder;
    std::string game_version;
    std::string engine_version;
    // The game's executable couldn't be read for its version: game_version is
    // empty for that reason, not for want of a version text in it.
    bool game_exe_unreadable = false;
    // The engine versions whose library lies in the kit (all known ones when
    // none does), newest first.
    std::vector<std::string> available_engines;
};

struct GameInstallation {
    std::wstring folder;
    std::string version;
    bool exe_unreadable = false;  // as KitEnvironment::game_exe_unreadable
};

// The kit in the given folder (the program's own folder in a real run):
// its folders and the engine libraries it ships; no game yet.
KitEnvironment make_kit_environment(const std::wstring& kit_folder);
// False when mis_mods is missing (it could not be made) or takes no new
// files: a kit unzipped where the user can't write, such as Program Files.
bool my_mods_writable(const KitEnvironment& environment);
// What the user is told then: where the kit is, and where to move it.
Report my_mods_unwritable_report(const KitEnvironment& environment);
// The kit at work inside a game's `mods` folder (its mis_mods there): to the
// kit everything in there is the game's own content, so it couldn't see the
// mods it made. The game whose `mods` folder holds mis_mods; empty for a kit
// anywhere else. make_kit_environment makes no mis_mods there.
std::wstring game_holding_kit(const KitEnvironment& environment);
// What the user is told then: where the kit is, and where to move it.
Report kit_in_game_mods_report(const KitEnvironment& environment, const std::wstring& game_folder);
// The player's choice of a game: the game part set, and the folder
// remembered in kit\juego.txt; when that can't be written the game is still
// set, and a warning goes into the report.
bool set_game_folder(KitEnvironment& environment, const std::wstring& path, Report* report = nullptr);
bool is_game_folder(const std::wstring& path);
// The game whose `mods` folder is the folder or holds it; empty when none does.
std::wstring game_whose_mods_hold(const std::wstring& folder);

// How the game lookup looks at the remembered game folder. One on a network
// drive that has gone away can hold a look at it for half a minute: it is
// looked at on a thread of its own and passed over when it hasn't answered
// within the wait. Tests give their own look.
struct RememberedFolderLook {
    bool (*on_network_drive)(const std::wstring& path) = ::on_network_drive;
    bool (*is_game_folder)(const std::wstring& path) = ::is_game_folder;
    uint32_t network_wait_ms = 2000;
};
// The game of kit\juego.txt when it is there, else the first one found
// near the kit. A game found so is remembered only when nothing is: a
// remembered game that is away (an unplugged drive, a network drive that
// doesn't answer) stays the remembered one, and the report says which game
// is used this time.
bool detect_game(KitEnvironment& environment, const RememberedFolderLook& look = {}, Report* report = nullptr);
std::vector<std::wstring> game_folder_candidates(const KitEnvironment& environment);
// A folder the user gave, typed, pasted or dropped, as the game's folder:
// quotes and separators around it cut, made whole (a relative one against
// the working folder), and a file in it or its `mods` folder taken for it.
std::wstring clean_game_path(const std::wstring& path);
std::vector<GameInstallation> list_game_installations(const KitEnvironment& environment,
                                                     const RememberedFolderLook& look = {});
std::string read_game_version(const KitEnvironment& environment);
// The version of the game in the folder, read from its executable a piece at
// a time, whatever the executable's size.
struct GameVersionReading {
    std::string version;  // empty when there is none, or the file can't be read
    bool readable = true;
};
GameVersionReading read_game_version_in(const std::wstring& game_folder);
// The version text in an executable's bytes: the first "Alfa 0." with its digits and dots.
std::string game_version_in_bytes(const std::string& bytes);
// The same search over the bytes handed over a piece at a time, however the
// pieces split the text.
struct GameVersionSearch {
    size_t matched = 0;  // bytes of "Alfa 0." that end the bytes seen so far
    bool found = false;
    bool done = false;  // the text has ended: no more bytes are needed
    std::string text;
};
// Takes the next piece; false once no more bytes are needed.
bool search_game_version(GameVersionSearch& search, std::string_view piece);
// The text found, without the dots at its end; empty when there was none.
std::string game_version_found(const GameVersionSearch& search);
bool game_running();
// What the kit says instead of starting the game a second time.
std::string game_already_open_text();
// A game whose manifest asks to run as administrator is started through
// the shell, which asks the user.
bool start_game(const KitEnvironment& environment, Report& report, const ProgramStarters& starters = {});
std::string game_newer_warning(const KitEnvironment& environment);
