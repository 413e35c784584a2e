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
};
NewModPlace new_mod_place(const KitEnvironment& environment, const std::string& name);
// That mis_mods\<folder name> is still the folder of the installed mod the
// record is of, though the folder is gone.
std::string folder_of_installed_text(const std::string& folder_name, const std::string& installed_name);
// The name an install record goes by: the mod's name, or its id.
std::string installed_name_of(const InstallManifest& manifest);

bool create_mod_from_template(const KitEnvironment& environment, const std::string& name, std::string& author,
                              std::wstring& new_folder, Report& report);
bool add_mod_folder(const KitEnvironment& environment, const std::wstring& folder, std::wstring& new_folder,
                    Report& report);
bool add_mods_from_zip(const KitEnvironment& environment, const std::wstring& zip_path,
                       std::vector<std::wstring>& added_folders, Report& report);
LockedWork share_mod_zip(const KitEnvironment& environment, const ModRecord& mod, std::wstring& zip_path,
                         Report& report);
