#pragma once
// Bringing mods into the workspace and taking one out as a .zip.
#include <string>
#include <vector>

#include "operations/install_lock.h"
#include "operations/install_store.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"
#include "operations/report.h"

// Where a new mod of that name goes in mis_mods. Its name's slug names the
// folder, unless an install record still names that folder (the mod
// installed from it was deleted and is still in the game): then the next
// free name after it, so that the new mod never takes another's install.
struct NewModPlace {
    std::string slug;            // empty when the name has no letter or digit
    bool slug_taken = false;     // mis_mods\<slug> is a folder already: no new mod of that name
    std::string folder_name;     // the new mod's folder in mis_mods
    std::string id;              // the id the list gives that folder; its content's ids begin with it
    std::string installed_name;  // the mod whose record names mis_mods\<slug>, when it isn't the folder
    // A record that can't be read now and may name mis_mods\<folder name>:
    // no mod is made there while it can't be told.
    std::optional<UnreadRecord> unread_record;
};
NewModPlace new_mod_place(const KitEnvironment& environment, const std::string& name);
// That mis_mods\<folder name> is still the folder of the installed mod the
// record is of, though the folder is gone.
std::string folder_of_installed_text(const std::string& folder_name, const std::string& installed_name);
// That the kit can't tell whether mis_mods\<folder name> is still the folder
// of an installed mod, since the record can't be read now ("the kit must
// read...", ending in a full stop).
std::string unread_record_of_folder_text(const std::string& folder_name, const UnreadRecord& record);
// The name an install record goes by: the mod's name, or its id.
std::string installed_name_of(const InstallManifest& manifest);

bool create_mod_from_template(const KitEnvironment& environment, const std::string& name, std::string& author,
                              std::wstring& new_folder, Report& report);
bool add_mod_folder(const KitEnvironment& environment, const std::wstring& folder, std::wstring& new_folder,
                    Report& report);
// The mods of a folder the player gives: the folder itself when it is a mod,
// else the mods a download brings (mods_in_download), so that a folder a zip
// tool unpacked a .zip into is taken as the .zip is. Each is added by
// add_mod_folder; its new folder in mis_mods is appended to `added_folders`
// (a mod already in mis_mods comes back as it is) and, to `made_folders`
// when given, only those the import made. A path where nothing is, a
// download that hasn't finished, an archive other than a .zip and a folder
// whose mod lies too far in are refused by what they are. True when at least
// one mod was added; `every_one`, when given, says whether all of them were.
bool add_mods_from_folder(const KitEnvironment& environment, const std::wstring& folder,
                          std::vector<std::wstring>& added_folders, Report& report,
                          std::vector<std::wstring>* made_folders = nullptr, bool* every_one = nullptr);
// What an import says of a download (a folder, or a .zip to unpack first)
// whose mod lies farther down than mods_in_download looks: where it is.
std::string mod_too_far_in_text(const std::string& holder, const std::string& place, bool unpack_first);
// What an import says of a path where there is nothing.
std::string nothing_there_text(const std::wstring& path);
// Whether any mod of the .zip came in; `every_one`, when given, says
// whether all of them did (false when none was found).
bool add_mods_from_zip(const KitEnvironment& environment, const std::wstring& zip_path,
                       std::vector<std::wstring>& added_folders, Report& report, bool* every_one = nullptr);
LockedWork share_mod_zip(const KitEnvironment& environment, const ModRecord& mod, std::wstring& zip_path,
                         Report& report);
