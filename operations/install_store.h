#pragma once
// What an install put into the game: manifests, backups and file hashes in
// <game>\mods_instalados.
#include <map>
#include <optional>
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

// Unknown: a record that may be the mod's own is there but can't be read now.
enum class InstallStatus : int32_t { NotInstalled = 0, Installed = 1, Changed = 2, Unknown = 3 };

// Why an install record that is there can't be read now.
enum class RecordTrouble : int32_t { HeldOpen, TooLarge, NotUtf8, NoPermission, Unreadable };
// An install record that is there but can't be read now (held open by
// another program, over the 64 MiB cap, not UTF-8 text, unreadable): whose
// install it is and what it put into the game are unknown, never "no record".
struct UnreadRecord {
    std::string id;
    RecordTrouble trouble = RecordTrouble::Unreadable;
};
// Every install record in the store, each list sorted by id.
struct InstallRecords {
    std::vector<InstallManifest> read;
    std::vector<UnreadRecord> unread;
};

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
// False when no record reads under the id: none, or one that can't be read.
bool read_install_manifest(const KitEnvironment& environment, const std::string& id, InstallManifest& manifest);
// The same, telling the two apart: false with `unread` set for a record that
// is there but can't be read now, false with it empty for none.
bool read_install_manifest(const KitEnvironment& environment, const std::string& id, InstallManifest& manifest,
                           std::optional<UnreadRecord>& unread);
// Written whole to "<id>.txt.tmp", which then replaces the manifest, so that a
// manifest on disk is never half written; `flush` also puts it on the disk
// before it replaces the old one.
FileResult write_install_manifest(const KitEnvironment& environment, const InstallManifest& manifest,
                                  bool flush = false);
bool installed_file_unchanged(const InstallManifest& manifest, const KitEnvironment& environment,
                              const std::wstring& relative_path);
// The one listing of the install store: the records that read and those
// that are there but can't be read now. Whatever decides on the records goes
// through it and says what it makes of those it can't read.
InstallRecords list_install_records(const KitEnvironment& environment);
// The records that read, by id (list_install_records(...).read), for those
// that only show what they can.
std::vector<InstallManifest> list_installed_mods(const KitEnvironment& environment);
// Whether a record that reads, of an installed mod other than this one,
// lists one of the mod's files; a record that can't be read is the caller's.
bool another_install_holds(const InstallRecords& records, const ModRecord& mod);
// Whether a record that can't be read may be the mod's own: it is under the
// mod's id, under the id its folder's name gives, or under that id numbered
// ("_2", "_3"...), as the listing numbers the ids two folders give.
bool unread_record_may_be_of(const UnreadRecord& record, const ModRecord& mod);
// The record that can't be read now under an id other than the mod's that may
// be the mod's own (unread_record_may_be_of); none when there is none.
// `unread_records`, when given, are the store's (list_install_records), for
// callers that ask of many mods at once: the store isn't listed for each.
std::optional<UnreadRecord> unread_record_of_other_id(const KitEnvironment& environment, const ModRecord& mod,
                                                      const std::vector<UnreadRecord>* unread_records = nullptr);
// "mods_instalados\<id>.txt", as messages name a record.
std::string install_record_name(const std::string& id);
// What a decision that can't be taken says of such a record, after its own
// lead: "the kit must read the install record mods_instalados\<id>.txt" and
// the purpose given (already in the interface language, "to tell
// whether..."), then why it can't and what the player can do.
std::string unread_record_text(const UnreadRecord& record, const std::string& purpose);
// Why the record can't be read now, and what the player can do, on its own:
// "another program has it open: close it and try again"...
std::string unread_record_reason(const UnreadRecord& record);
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
// The same, and when the mod has no record that reads, `unread` gets a record
// that can't be read now and may be its own (under its id first); empty when
// the mod is surely not installed. `unread_records` as for
// unread_record_of_other_id.
bool read_own_install_record(const KitEnvironment& environment, const ModRecord& mod, InstallManifest& manifest,
                             std::optional<UnreadRecord>& unread,
                             const std::vector<UnreadRecord>* unread_records = nullptr);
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
// new mod, an import or a rename is only ever such a folder; `unread` then
// gets a record that can't be read now and may be that folder's
// (unread_record_may_be_of): the folder can't be given while it is there.
bool install_record_of_new_folder(const KitEnvironment& environment, const std::wstring& folder,
                                  InstallManifest& manifest, std::optional<UnreadRecord>& unread);
// What is said of a record of another folder under the mod's id, naming both folders.
std::string installed_from_other_folder_text(const KitEnvironment& environment, const InstallManifest& manifest,
                                             const ModRecord& mod);
// The records that are no listed mod's own.
std::vector<InstallManifest> list_orphan_installs(const KitEnvironment& environment,
                                                  const std::vector<ModRecord>& mods);
// The records that can't be read now and may be no listed mod's own
// (unread_record_may_be_of): installs of unknown mods.
std::vector<UnreadRecord> list_unread_installs(const KitEnvironment& environment, const std::vector<ModRecord>& mods);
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
// installed. Unknown when a record that may be its own can't be read now;
// `unread_records` as for unread_record_of_other_id.
InstallStatus install_status(const KitEnvironment& environment, const ModRecord& mod,
                             InstallStatusMemo* memo = nullptr,
                             const std::vector<UnreadRecord>* unread_records = nullptr);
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
