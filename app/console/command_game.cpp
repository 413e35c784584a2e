// jugar and quitar: starting the game, and taking a mod out of it.
#include "app/console/console_output.h"
#include "app/console/console_run.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "operations/install_store.h"
#include "operations/installer.h"

int run_play(ConsoleRun& run) {
    const bool started = start_game(run.environment, run.report);
    print_report(run.report);
    return started ? 0 : 2;
}

int run_remove(ConsoleRun& run) {
    std::string id = wide_to_utf8(run.positional);
    // A folder named on the line means the mod in it.
    if (!run.positional.empty() && !run.selection.empty()) id = run.selection.front().id;
    if (id.empty()) {
        for (const InstallManifest& manifest : list_installed_mods(run.environment))
            run.report.push_back({ReportKind::Plain, "  " + manifest.id + "  (" + manifest.name + ")"});
        run.report.push_back({ReportKind::Note, lang_text("Para quitar uno: Talleron quitar <id>",
                                                          "To remove one: Talleron quitar <id>")});
        print_report(run.report);
        return 0;
    }
    const bool removed = uninstall_mod(run.environment, id, run.report);
    print_report(run.report);
    return removed ? 0 : 1;
}
