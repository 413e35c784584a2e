// jugar and quitar: starting the game, and taking a mod out of it.
#include "app/console/console_output.h"
#include "app/console/console_run.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "operations/install_store.h"
#include "operations/installer.h"

int run_play(ConsoleRun& run) {
    // As the window's "4. Play": a second copy of the game is never started.
    if (game_running()) {
        run.report.push_back({ReportKind::Failure, game_already_open_text()});
        print_report(run.report);
        return 2;
    }
    const bool started = start_game(run.environment, run.report);
    print_report(run.report);
    return started ? 0 : 2;
}

namespace {

// 1 when the removal failed, 2 when another kit's lock kept it from starting.
int removal_exit_code(const LockedWork& removal) {
    if (removal.done) return 0;
    return removal.busy ? 2 : 1;
}

// The mod that `quitar <folder>` removes: the one mod in the folder, with
// the id the list gives it. False, after saying why, for a folder of several.
bool mod_of_folder(ConsoleRun& run, ModRecord& mod) {
    if (read_mod_as_installed(run.environment, run.positional, mod, ModFiles::Later)) return true;
    run.report.push_back({ReportKind::Failure,
                          quoted_name(wide_to_utf8(run.positional)) +
                              lang_text(" no es la carpeta de un mod sino una carpeta con mods: indica la carpeta "
                                        "del mod que quieres quitar, o su id.",
                                        " isn't a mod's folder but a folder of mods: name the folder of the mod "
                                        "to remove, or its id.")});
    return false;
}

}  // namespace

int run_remove(ConsoleRun& run) {
    // A folder named on the line means the mod in it, and only its own install.
    if (!run.positional.empty() && !run.selection.empty()) {
        ModRecord mod;
        if (!mod_of_folder(run, mod)) {
            print_report(run.report);
            return 1;
        }
        const LockedWork removal = uninstall_mod(run.environment, mod, run.report);
        print_report(run.report);
        return removal_exit_code(removal);
    }
    const std::string id = wide_to_utf8(run.positional);
    if (id.empty()) {
        const InstallRecords records = list_install_records(run.environment);
        for (const InstallManifest& manifest : records.read)
            run.report.push_back({ReportKind::Plain, "  " + manifest.id + "  (" + manifest.name + ")"});
        for (const UnreadRecord& record : records.unread)
            run.report.push_back({ReportKind::Plain, "  " + record.id + "  (" + install_record_name(record.id) + ": " +
                                                         unread_record_reason(record) + ")"});
        run.report.push_back({ReportKind::Note, lang_text("Para quitar uno: Talleron quitar <id>",
                                                          "To remove one: Talleron quitar <id>")});
        print_report(run.report);
        return 0;
    }
    const LockedWork removal = uninstall_mod(run.environment, id, run.report);
    print_report(run.report);
    return removal_exit_code(removal);
}
