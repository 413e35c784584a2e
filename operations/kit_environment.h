#pragma once
// The kit's own folders and the game installation that the operations read and change.
#include <cstdint>
#include <string>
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
    // The engine versions whose library lies in the kit (all known ones when
    // none does), newest first.
    std::vector<std::string> available_engines;
};

struct GameInstallation {
    std::wstring folder;
    std::string version;
};

// The kit in the given folder (the program's own folder in a real run):
// its folders and the engine libraries it ships; no game yet.
KitEnvironment make_kit_environment(const std::wstring& kit_folder);
// False when mis_mods is missing (it could not be made) or takes no new
// files: a kit unzipped where the user can't write, such as Program Files.
bool my_mods_writable(const KitEnvironment& environment);
// What the user is told then: where the kit is, and where to move it.
Report my_mods_unwritable_report(const KitEnvironment& environment);
// Remembers the folder in kit\juego.txt; when that can't be written the game
// is still set, and a warning goes into the report.
bool set_game_folder(KitEnvironment& environment, const std::wstring& path, Report* report = nullptr);
bool is_game_folder(const std::wstring& path);

// How the game lookup looks at the remembered game folder. One on a network
// drive that has gone away can hold a look at it for half a minute: it is
// looked at on a thread of its own and passed over when it hasn't answered
// within the wait. Tests give their own look.
struct RememberedFolderLook {
    bool (*on_network_drive)(const std::wstring& path) = ::on_network_drive;
    bool (*is_game_folder)(const std::wstring& path) = ::is_game_folder;
    uint32_t network_wait_ms = 2000;
};
bool detect_game(KitEnvironment& environment, const RememberedFolderLook& look = {}, Report* report = nullptr);
std::vector<std::wstring> game_folder_candidates(const KitEnvironment& environment);
std::wstring clean_game_path(const std::wstring& path);
std::vector<GameInstallation> list_game_installations(const KitEnvironment& environment,
                                                     const RememberedFolderLook& look = {});
std::string read_game_version(const KitEnvironment& environment);
// The version text in an executable's bytes: the first "Alfa 0." with its digits and dots.
std::string game_version_in_bytes(const std::string& bytes);
bool game_running();
// What the kit says instead of starting the game a second time.
std::string game_already_open_text();
// A game whose manifest asks to run as administrator is started through
// the shell, which asks the user.
bool start_game(const KitEnvironment& environment, Report& report, const ProgramStarters& starters = {});
std::string game_newer_warning(const KitEnvironment& environment);
