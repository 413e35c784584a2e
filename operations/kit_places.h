#pragma once
// Every place on disk that the kit names: the game's files, a mod's files,
// install records and backups, the kit's reference copies, engine libraries
// and shared folders. Places come from the environment and the mod records;
// paths are joined here and nowhere else.
#include <string>

#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"

// The game's program, the file that tells a game folder.
constexpr const wchar_t* kGameExeName = L"Vastrelle.exe";
std::wstring game_exe_path(const KitEnvironment& environment);
std::wstring game_exe_in(const std::wstring& game_folder);
// <game>\mods\<relative>
std::wstring game_file(const KitEnvironment& environment, const std::wstring& relative);

// <mod folder>\mods and a file under it.
std::wstring mod_mods_folder(const std::wstring& mod_folder);
std::wstring mod_file(const ModRecord& mod, const std::wstring& relative);
// <mod folder>\mod.json
std::wstring mod_details_file(const std::wstring& mod_folder);
// models\<mod id>\<race id>, under the mod's mods folder: where a race of the
// mod keeps its models.
std::wstring race_models_folder(const ModRecord& mod, const std::string& race_id);

// <game>\mods_instalados\<id>.txt, its temporary twin, the backups folder
// <game>\mods_instalados\<id>\respaldo and a backup inside it. Only ids for
// which is_safe_mod_id holds are given.
std::wstring manifest_path(const KitEnvironment& environment, const std::string& id);
std::wstring manifest_temp_path(const KitEnvironment& environment, const std::string& id);
std::wstring install_store_folder(const KitEnvironment& environment, const std::string& id);
std::wstring backup_folder(const KitEnvironment& environment, const std::string& id);
std::wstring backup_file(const KitEnvironment& environment, const std::string& id, const std::wstring& relative);
// <game>\mods_instalados\en_uso.lock: held by the install or removal at work.
std::wstring install_lock_path(const KitEnvironment& environment);

// <kit>\kit\juego\<relative>: the kit's reference copy of a game file.
std::wstring reference_game_file(const KitEnvironment& environment, const std::wstring& relative);
// <kit>\kit\motores\motor_<version>.dll
std::wstring engine_library_path(const std::wstring& kit_folder, const std::string& engine_version);
// <kit>\para_compartir
std::wstring share_folder(const KitEnvironment& environment);
// <kit>\para_compartir\compartiendo.lock: held by the share at work, the one
// that may clear the .zip.tmp files a stopped share left.
std::wstring share_lock_path(const KitEnvironment& environment);

// The folders an import works in before a mod is put in place, each named
// by its prefix and a number: mis_mods\.talleron_importando_<n> (hidden) and
// <temp>\Talleron_zip_<n>. Each holds the lock file below while its run
// works, so that a later run clears only the folders of runs that stopped,
// and the marker file below from its start, so that a folder of that name
// the kit didn't make is never cleared.
constexpr const wchar_t* kImportWorkPrefix = L".talleron_importando_";
constexpr const wchar_t* kExtractionWorkPrefix = L"Talleron_zip_";
std::wstring work_lock_path(const std::wstring& work_folder);
std::wstring work_marker_path(const std::wstring& work_folder);
// The folders in which a self-check keeps its notes of what to put back
// while it runs: kit\prueba_a_medias_<n>, made and cleared as the import's
// are, and the notes file inside one.
constexpr const wchar_t* kSelfCheckWorkPrefix = L"prueba_a_medias_";
std::wstring self_check_work_parent(const KitEnvironment& environment);
std::wstring self_check_notes_path(const std::wstring& work_folder);
// The file beside the notes where the run writes down each change to the
// mod before it makes it.
std::wstring self_check_changes_path(const std::wstring& work_folder);
// One of the documents beside the program, such as "LEEME.txt".
std::wstring kit_document(const KitEnvironment& environment, const std::wstring& name);
