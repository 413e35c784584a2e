/*
 * Builds a throwaway kit with a small game next to it, all inside one temporary folder. The
 * constructor writes the executable and one item file and then sets that folder as the game's; the
 * other methods add files below the paths the environment holds.
 */
#include "tests/support/kit_beside_game.h"

#include <gtest/gtest.h>

#include "foundation/folder_tree.h"

KitBesideGame::KitBesideGame(const std::string& game_version, bool reads_world_shape) {
    environment = make_kit_environment(temp / L"kit");
    put_file(temp / L"game\\Vastrelle.exe",
             "MZ " + game_version + " " + (reads_world_shape ? "world/generation.json" : "") + " end");
    put_file(temp / L"game\\mods\\items\\base.json", "[{\"id\":\"stick\",\"name\":\"Stick\"}]");
    // The game's files are already on disk here, so the folder is complete when it is set.
    EXPECT_TRUE(set_game_folder(environment, temp / L"game"));
}

void KitBesideGame::game_file(const std::wstring& relative, const std::string& bytes) {
    put_file(environment.game_mods_folder + L"\\" + relative, bytes);
}

ModRecord KitBesideGame::mod(const std::wstring& folder, const FileList& files, const std::string& mod_json) {
    const std::wstring root = environment.my_mods_folder + L"\\" + folder;
    // Made even when files is empty, so a mod without files still has its mods folder.
    make_folders(root + L"\\mods", nullptr);
    for (const auto& [path, bytes] : files) put_file(root + L"\\mods\\" + path, bytes);
    if (!mod_json.empty()) put_file(root + L"\\mod.json", mod_json);
    ModRecord record;
    // Read back from disk last, so the record comes from the files just written.
    EXPECT_TRUE(read_mod_folder(root, record));
    return record;
}

void KitBesideGame::installed(const std::string& id, const std::string& name, const std::wstring& mod_folder,
                              const std::vector<std::wstring>& new_files,
                              const std::vector<std::wstring>& replaced_files) {
    InstallManifest manifest;
    manifest.id = id;
    manifest.name = name;
    manifest.mod_folder = mod_folder;
    manifest.new_files = new_files;
    manifest.replaced_files = replaced_files;
    ASSERT_TRUE(write_install_manifest(environment, manifest));
}
