#include <algorithm>

#include "app/console/console_output.h"
#include "app/console/console_run.h"
#include "operations/install_store.h"

namespace {
const char* status_word(InstallStatus status) {
    switch (status) {
        case InstallStatus::Installed: return "instalado";
        case InstallStatus::Changed: return "cambios";
        case InstallStatus::Unknown: return "desconocido";
        case InstallStatus::NotInstalled: break;
    }
    return "sin_instalar";
}

// Whether a record that no mod of the selection owns is still its mod's:
// the mod in the folder it was made from, or one of mis_mods (a record that
// names no folder goes by its id there). Only an install whose mod is gone
// is an orphan, whichever folder estado was given.
bool mod_still_there(const KitEnvironment& environment, const InstallManifest& record,
                     const std::vector<ModRecord>& my_mods) {
    ModRecord mod;
    const std::wstring folder = install_record_folder(environment, record);
    if (!folder.empty() && read_mod_as_installed(environment, folder, mod, ModFiles::Later) &&
        is_own_install_record(environment, record, mod))
        return true;
    return std::any_of(my_mods.begin(), my_mods.end(),
                       [&](const ModRecord& listed) { return is_own_install_record(environment, record, listed); });
}
}  // namespace

int run_status(ConsoleRun& run) {
    // Listed once for all the mods, not once for each.
    const std::vector<UnreadRecord> unread = list_install_records(run.environment).unread;
    for (const ModRecord& mod : run.selection)
        console_write(mod.id + "\t" + status_word(install_status(run.environment, mod, nullptr, &unread)) + "\n");
    // Installs that no listed mod owns: only those whose mod is gone (an
    // orphan), or whose record can't be read now and may be of no mod the
    // kit has, are told; another mod's install says nothing of what was asked.
    const std::vector<InstallManifest> unlisted = list_orphan_installs(run.environment, run.selection);
    if (unlisted.empty() && unread.empty()) return 0;
    std::vector<ModRecord> known = list_mods_as_installed(run.environment, run.environment.my_mods_folder, ModFiles::Later);
    for (const InstallManifest& record : unlisted)
        if (!mod_still_there(run.environment, record, known)) console_write(record.id + "\thuerfano\n");
    known.insert(known.end(), run.selection.begin(), run.selection.end());
    for (const UnreadRecord& record : list_unread_installs(run.environment, known))
        console_write(record.id + "\tdesconocido\n");
    return 0;
}
