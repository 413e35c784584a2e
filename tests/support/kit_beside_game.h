#pragma once
// A kit beside a small game, as most tests of the operations want it.
#include <string>
#include <utility>
#include <vector>

#include "foundation/lang.h"
#include "operations/install_store.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"
#include "tests/support/interface_language.h"
#include "tests/support/temp_folder.h"


using FileList = std::vector<std::pair<std::wstring, std::string>>;

struct KitBesideGame {
    TempFolder temp;
    KitEnvironment environment;
    // The game's executable holds the version text and, unless told
    // otherwise, the name of the world-shape file.
    explicit KitBesideGame(const std::string& game_version = "Alfa 0.8.1", bool reads_world_shape = true);
    // Game data under the game's mods folder.
    void game_file(const std::wstring& relative, const std::string& bytes);
    // A mod in mis_mods\<folder> with these files under its mods folder.
    ModRecord mod(const std::wstring& folder, const FileList& files, const std::string& mod_json = "");
    // A manifest as an install would leave it (nothing is copied).
    void installed(const std::string& id, const std::string& name, const std::wstring& mod_folder,
                   const std::vector<std::wstring>& new_files, const std::vector<std::wstring>& replaced_files = {});
};
