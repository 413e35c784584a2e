#pragma once
// What an install put into the game: manifests, backups and file hashes in
// <game>\mods_instalados.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/bytes_hash.h"
#include "foundation/file_places.h"
#include "foundation/name_rules.h"
#include "foundation/platform.h"
#include "operations/kit_environment.h"
#include "operations/kit_places.h"
#include "operations/mod_workspace.h"

struct InstallManifest {
    std::string id;
    std::string name;
    std::wstring mod_folder;
    std::vector<std::wstring> new_files;       // relative to the game's mods folder
    std::vector<std::wstring> replaced_files;  // relative to the game's mods folder
    std::vector<std::wstring> created_folders; // relative to the game's mods folder
    std::string date;
    std::map<std::wstring, std::string> file_hashes;  // by path_key
};

enum class InstallStatus : int32_t { NotInstalled = 0, Installed = 1, Changed = 2 };

// The file's bytes_hash (foundation/bytes_hash.h); empty when unreadable.
std::string file_hash(const std::wstring& path);
// The same, with the reason when there is no hash: a file larger than
// 64 MiB is TooLarge, one held by another program InUse.
FileResult hash_file(const std::wstring& path, std::string& hash);
bool files_equal(const std::wstring& a, const std::wstring& b);
// A manifest's paths are taken only when is_safe_relative_path holds
// (foundation/name_rules.h): a device name such as CON is as unsafe as "..".
std::string install_manifest_text(const InstallManifest& manifest);
void parse_install_manifest(const std::string& text, const std::string& id, InstallManifest& manifest);
bool read_install_manifest(const KitEnvironment& environment, const std::string& id, InstallManifest& manifest);
// Written whole to "<id>.txt.tmp", which then replaces the manifest, so that a
// manifest on disk is never half written; `flush` also puts it on the disk
// before it replaces the old one.
FileResult write_install_manifest(const KitEnvironment& environment, const InstallManifest& manifest,
                                  bool flush = false);
bool installed_file_unchanged(const InstallManifest& manifest, const KitEnvironment& environment,
                              const std::wstring& relative_path);
// Whether an installed mod other than this one lists one of the mod's files.
bool another_install_holds(const KitEnvironment& environment, const ModRecord& mod);
// The records that read, by id. `held`, when given, gets the ids of the
// records another program holds open: they are there, but unread.
std::vector<InstallManifest> list_installed_mods(const KitEnvironment& environment,
                                                 std::vector<std::string>* held = nullptr);
// How a record names the mod's folder, so that it survives the kit moving or
// being reached another way: a folder in the kit's mis_mods relative to the
// kit ("mis_mods\Axes", its name as the disk spells it), any other folder by
// its whole path where it really is. Never as typed.
std::wstring recorded_folder_text(const KitEnvironment& environment, const std::wstring& folder);
// A folder named as recorded_folder_text names one, made whole: a relative
// one lies in the kit folder (whole_path_in, foundation/folder_identity.h).
// Empty for an empty text.
std::wstring whole_path_in_kit(const KitEnvironment& environment, const std::wstring& text);
// The folder a record names, made whole: a relative one, written so or typed
// so by an earlier kit, lies in the kit folder. Empty when it names none.
std::wstring recorded_folder(const KitEnvironment& environment, const InstallManifest& manifest);
// The folder whose install record it is: the folder it names; or, for a
// record of an earlier kit that named a folder of that kit's mis_mods by its
// whole path, gone since the kit moved, the kit's mis_mods\<name> now.
// Empty when it names none.
std::wstring install_record_folder(const KitEnvironment& environment, const InstallManifest& manifest);
// The one answer to whether an install record is the mod's own: it is made
// from the mod's folder. A record that names no folder is the record of the
// mod whose id it bears. A record whose folder is gone is nobody's but that
// folder's, whatever folder gives its id.
bool is_own_install_record(const KitEnvironment& environment, const InstallManifest& manifest, const ModRecord& mod);
// The record under the mod's id when it is the mod's own: whether the mod is
// installed. False, with the manifest untouched, otherwise.
bool read_own_install_record(const KitEnvironment& environment, const ModRecord& mod, InstallManifest& manifest);
// The folder of a record made from a folder outside mis_mods that is still
// there; empty when it is gone or lies in mis_mods.
std::wstring install_folder_outside_my_mods(const KitEnvironment& environment, const InstallManifest& manifest);
// The id of each install record that names a folder, by the key of the
// folder it is made from (install_record_folder).
InstalledIds installed_ids(const KitEnvironment& environment);
// list_mods, where a folder that an install record is made from keeps the
// record's id, and no folder takes an id a record of another folder holds;
// a single mod's folder gets the id read_mod_as_installed gives it.
std::vector<ModRecord> list_mods_as_installed(const KitEnvironment& environment, const std::wstring& folder,
                                              ModFiles files = ModFiles::Listed);
// The one answer to which id the mod in a folder has. A folder in mis_mods
// has the id the listing of mis_mods gives it (list_mods_as_installed), so
// that two folders that give one id are told apart alike everywhere; any
// other folder its own, or the id of the install record made from it.
// False, with the record untouched, when the folder is no mod.
bool read_mod_as_installed(const KitEnvironment& environment, const std::wstring& folder, ModRecord& mod,
                           ModFiles files = ModFiles::Listed);
// The id the listing of mis_mods will give a folder of that name once it is
// made there (a new mod's content ids are made from it).
std::string listing_id_of_new_folder(const KitEnvironment& environment, const std::wstring& name);
// The install record a mod made in this folder would take as its own
// (is_own_install_record), with the id the list would give it: a record
// still names the folder of an installed mod that was deleted, and a record
// that names no folder is any folder's of its id. False, with the manifest
// untouched, when no record would be its own: a folder the kit makes for a
// new mod, an import or a rename is only ever such a folder.
bool install_record_of_new_folder(const KitEnvironment& environment, const std::wstring& folder, InstallManifest& manifest);
// What is said of a record of another folder under the mod's id, naming both folders.
std::string installed_from_other_folder_text(const KitEnvironment& environment, const InstallManifest& manifest,
                                             const ModRecord& mod);
// The records that are no listed mod's own.
std::vector<InstallManifest> list_orphan_installs(const KitEnvironment& environment,
                                                  const std::vector<ModRecord>& mods);
// Comparisons of a mod's files with their installed copies, kept with the
// two files' stamps (size and last write), so that asking again reads only
// the files written since. The main window keeps one for its refreshes.
struct InstallStatusMemo {
    struct Comparison {
        FileStamp mod;
        FileStamp game;
        bool equal = false;
    };
    std::unordered_map<std::wstring, Comparison> comparisons;  // by both paths' keys
};
// Without a memo every file of the mod and its installed copy is read. A
// record that left its files for later has them walked only when the mod is
// installed.
InstallStatus install_status(const KitEnvironment& environment, const ModRecord& mod,
                             InstallStatusMemo* memo = nullptr);
// The file that holds the game's own version of mods\<relative path> as the
// game is without the mod; empty when there is none. Reads the mod's own record.
std::wstring game_base_file(const KitEnvironment& environment, const ModRecord& mod,
                            const std::wstring& relative_path);

// An install record's files by path key, so that asking for many files reads
// the record once and finds each path without a scan.
struct ManifestPaths {
    std::string id;
    std::unordered_set<std::wstring> new_files;                     // path keys
    std::unordered_map<std::wstring, std::wstring> replaced_files;  // path key -> the first entry as spelt
};
ManifestPaths manifest_paths(const InstallManifest& manifest);
// game_base_file with the record already read; null when the mod is not installed.
std::wstring game_base_file(const KitEnvironment& environment, const ManifestPaths* installed,
                            const std::wstring& relative_path);
void remove_empty_folders(const std::wstring& root);
