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
}  // namespace

int run_status(ConsoleRun& run) {
    // Listed once for all the mods, not once for each.
    const std::vector<UnreadRecord> unread = list_install_records(run.environment).unread;
    for (const ModRecord& mod : run.selection)
        console_write(mod.id + "\t" + status_word(install_status(run.environment, mod, nullptr, &unread)) + "\n");
    for (const InstallManifest& orphan : list_orphan_installs(run.environment, run.selection))
        console_write(orphan.id + "\thuerfano\n");
    // Installs whose records can't be read now, of no listed mod that can be told.
    for (const UnreadRecord& unknown : list_unread_installs(run.environment, run.selection))
        console_write(unknown.id + "\tdesconocido\n");
    return 0;
}
