#pragma once
// The kit's own folders and the game installation that the operations read and change.
#include <string>
#include <vector>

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
bool set_game_folder(KitEnvironment& environment, const std::wstring& path);
bool detect_game(KitEnvironment& environment);
std::vector<std::wstring> game_folder_candidates(const KitEnvironment& environment);
std::wstring clean_game_path(const std::wstring& path);
bool is_game_folder(const std::wstring& path);
std::vector<GameInstallation> list_game_installations(const KitEnvironment& environment);
std::string read_game_version(const KitEnvironment& environment);
// The version text in an executable's bytes: the first "Alfa 0." with its digits and dots.
std::string game_version_in_bytes(const std::string& bytes);
bool game_running();
bool start_game(const KitEnvironment& environment, Report& report);
std::string game_newer_warning(const KitEnvironment& environment);
