#pragma once
// The user's mods: folders recognised by a `mods` folder inside them.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/name_rules.h"  // is_safe_mod_id

struct ModRecord {
    std::wstring folder;
    std::string id;
    std::string name;
    std::string author;
    std::string version;
    std::string summary;
    std::string game;
    std::vector<std::wstring> files;  // relative to <folder>\mods
    // The first folder under <folder>\mods (relative to <folder>) that couldn't
    // be listed, so that `files` is short; empty when every one was.
    std::wstring unlisted_folder;
    // False while the files are left for later (ModFiles::Later): `files` and
    // `unlisted_folder` are then empty until list_record_files reads them.
    bool files_listed = true;
};

// Whether reading a mod's folder also walks its files, or leaves them for
// when they are needed (a list that shows names and states needs them only
// for the mods that are installed).
enum class ModFiles { Listed, Later };

// False, with the record untouched, when the folder is no mod. A game folder
// and any folder inside a game's own `mods` folder are never taken as a mod:
// installing them would copy the game onto itself.
bool read_mod_folder(const std::wstring& folder, ModRecord& record, ModFiles files = ModFiles::Listed);
// The id a folder's own name gives: its slug, or "mod" when that is empty.
std::string own_id_of_folder(const std::wstring& folder);
// Reads the mod's folder again for its details and files as they are now;
// its id stays the one it was given (the kit's list may give it another than
// its folder's name alone gives). False, with the record untouched, when the
// folder is no longer a mod.
bool read_mod_again(ModRecord& record);
// Walks the record's files when they were left for later; else does nothing.
void list_record_files(ModRecord& record);
// True when the folder is a game folder, or lies inside a game's `mods` folder.
bool is_inside_game(const std::wstring& folder);
// What the install records say of ids: the id of each record by the
// folder_identity_key (foundation/folder_identity.h) of the folder it is
// made from, and every id a record of some folder holds.
struct InstalledIds {
    std::map<std::wstring, std::string> by_folder;
    std::set<std::string> held;
};
// The mods in the folder's subfolders, each with the id its own name gives,
// in the order the system lists them.
std::vector<ModRecord> read_mod_folders(const std::wstring& folder, ModFiles files = ModFiles::Listed);
// The name a taken id or folder name takes next: "_2", "_3"... after it;
// the first is the name itself.
std::string numbered_name(const std::string& name, int number);
// The ids of mods listed together, the records sorted by their folders'
// paths: as list_mods gives them (below).
void give_listing_ids(std::vector<ModRecord>& mods, const InstalledIds& installed);
// Folders that give one id get "_2", "_3"... in the order of their paths; a
// folder an install record is made from keeps that record's id first,
// whatever other folder gives the same id, and an id that a record of
// another folder holds is never given to a folder of the list.
std::vector<ModRecord> list_mods(const std::wstring& folder, ModFiles files = ModFiles::Listed,
                                 const InstalledIds& installed = {});
// The mods a download brings, wherever a .zip or the folder a zip tool
// unpacked it into has them ("Extract All" puts the .zip's own folder inside
// one named after the .zip): list_mods of the folder (the folder itself when
// it is a mod, else the mods among its subfolders); when that finds none,
// list_mods of each of its subfolders that isn't a link, in the system's
// order, joined. Mods deeper than that are not taken.
std::vector<ModRecord> mods_in_download(const std::wstring& folder, ModFiles files = ModFiles::Listed);
// When mods_in_download finds none: the nearest folder farther down that is
// a mod (a few levels at most, links and the folder `passed_over` not looked
// in), relative to the folder with '\' between names; empty when there is
// none.
std::wstring mod_farther_down(const std::wstring& folder, const std::wstring& passed_over = {});
// The folder a user named, as a mod's folder: trailing separators cut, and a
// `mods` folder that holds no `mods` folder of its own taken as its mod.
std::wstring named_mod_folder(const std::wstring& path);
std::string name_to_slug(const std::string& text);
