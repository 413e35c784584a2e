/*
 * Joins fixed folder and file names onto a root taken from the environment, a mod record or a
 * folder the caller gives. Longer paths are built from shorter ones: backup_file goes through
 * backup_folder and install_store_folder, so a change to an inner function moves what lies below
 * it. Ids and engine versions come as UTF-8 and are widened before joining.
 */
#include "operations/kit_places.h"

#include "foundation/paths.h"
#include "foundation/platform.h"

std::wstring game_exe_in(const std::wstring& game_folder) { return join_path(game_folder, kGameExeName); }

std::wstring game_exe_path(const KitEnvironment& environment) { return game_exe_in(environment.game_folder); }

// Starts at the game's mods folder, not at the game folder as game_exe_path does. A game must be
// set first: a new environment has none.
std::wstring game_file(const KitEnvironment& environment, const std::wstring& relative) {
    return join_path(environment.game_mods_folder, relative);
}

std::wstring mod_mods_folder(const std::wstring& mod_folder) { return join_path(mod_folder, L"mods"); }

std::wstring mod_file(const ModRecord& mod, const std::wstring& relative) {
    return join_path(mod_mods_folder(mod.folder), relative);
}

std::wstring mod_details_file(const std::wstring& mod_folder) { return join_path(mod_folder, L"mod.json"); }

// The result has no root: hand it to mod_file for the full path. Mod hachas and race orco give
// models\hachas\orco.
std::wstring race_models_folder(const ModRecord& mod, const std::string& race_id) {
    return join_path(join_path(L"models", utf8_to_wide(mod.id)), utf8_to_wide(race_id));
}

std::wstring manifest_path(const KitEnvironment& environment, const std::string& id) {
    return join_path(environment.installed_folder, utf8_to_wide(id) + L".txt");
}

std::wstring manifest_temp_path(const KitEnvironment& environment, const std::string& id) {
    return temporary_path_of(manifest_path(environment, id));
}

// The record lies beside this folder, not in it: hachas.txt next to hachas, so clearing the folder
// leaves the record.
std::wstring install_store_folder(const KitEnvironment& environment, const std::string& id) {
    return join_path(environment.installed_folder, utf8_to_wide(id));
}

std::wstring backup_folder(const KitEnvironment& environment, const std::string& id) {
    return join_path(install_store_folder(environment, id), L"respaldo");
}

std::wstring backup_file(const KitEnvironment& environment, const std::string& id, const std::wstring& relative) {
    return join_path(backup_folder(environment, id), relative);
}

std::wstring install_lock_path(const KitEnvironment& environment) {
    return join_path(environment.installed_folder, L"en_uso.lock");
}

std::wstring reference_game_file(const KitEnvironment& environment, const std::wstring& relative) {
    return join_path(join_path(environment.kit_folder, L"kit\\juego"), relative);
}

// Needs only the kit folder, so it works before an environment is filled in.
std::wstring engine_library_path(const std::wstring& kit_folder, const std::string& engine_version) {
    return join_path(kit_folder, L"kit\\motores\\motor_" + utf8_to_wide(engine_version) + L".dll");
}

std::wstring share_folder(const KitEnvironment& environment) {
    return join_path(environment.kit_folder, L"para_compartir");
}

// The lock lies inside the share folder, so that folder must be made before the lock is taken, as
// share_mod_zip does.
std::wstring share_lock_path(const KitEnvironment& environment) {
    return join_path(share_folder(environment), L"compartiendo.lock");
}

// The install lock's file name, but one in each work folder, so runs in different folders don't
// hold each other up.
std::wstring work_lock_path(const std::wstring& work_folder) { return join_path(work_folder, L"en_uso.lock"); }

std::wstring work_marker_path(const std::wstring& work_folder) {
    return join_path(work_folder, L"carpeta_de_trabajo_del_kit.txt");
}

std::wstring self_check_work_parent(const KitEnvironment& environment) {
    return join_path(environment.kit_folder, L"kit");
}

std::wstring self_check_notes_path(const std::wstring& work_folder) { return join_path(work_folder, L"notas.txt"); }

std::wstring self_check_changes_path(const std::wstring& work_folder) {
    return join_path(work_folder, L"cambios.txt");
}

std::wstring kit_document(const KitEnvironment& environment, const std::wstring& name) {
    return join_path(environment.kit_folder, name);
}
