/*
 * Finds one mod by listing mods without their files and picking the record whose folder key
 * matches, then lists the files of that record alone when the caller wants them.
 */
#include "operations/listed_mod.h"

#include <algorithm>
#include <vector>

#include "operations/install_store.h"

namespace {

bool take_listed(std::vector<ModRecord> listed, const std::wstring& key, ModRecord& record) {
    const auto found = std::find_if(listed.begin(), listed.end(),
                                    [&](const ModRecord& mod) { return mod_folder_key(mod.folder) == key; });
    if (found == listed.end()) return false;
    record = std::move(*found);
    return true;
}

}  // namespace

bool read_listed_mod(const KitEnvironment& environment, const std::wstring& folder, ModRecord& record,
                     ModFiles files) {
    const std::wstring key = mod_folder_key(folder);
    ModRecord listed;
    // The order matters: a folder in mis_mods must get the id that the listing of mis_mods gives
    // it, so the folder's own listing runs only when the first finds nothing.
    const bool found =
        (!environment.my_mods_folder.empty() &&
         take_listed(list_mods_as_installed(environment, environment.my_mods_folder, ModFiles::Later), key, listed)) ||
        take_listed(list_mods_as_installed(environment, folder, ModFiles::Later), key, listed);
    if (!found) return false;
    record = std::move(listed);
    if (files == ModFiles::Listed) list_record_files(record);
    return true;
}
