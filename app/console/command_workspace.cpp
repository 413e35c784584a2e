// nuevo (its creation step), importar and compartir.
#include "app/console/console_output.h"
#include "app/console/console_run.h"
#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/install_store.h"
#include "operations/new_mod.h"

bool create_new_mod(ConsoleRun& run) {
    std::wstring folder;
    if (!create_mod_from_template(run.environment, run.new_mod_name, run.new_mod_author, folder, run.report)) {
        print_report(run.report);
        return false;
    }
    run.selection = list_mods_as_installed(run.environment, folder);
    return true;
}

int run_import(ConsoleRun& run) {
    // A mod of the download that wasn't added fails the command, as any would.
    bool done = false;
    std::vector<std::wstring> added;
    if (names_zip_archive(run.positional))
        add_mods_from_zip(run.environment, run.positional, added, run.report, &done);
    else
        add_mods_from_folder(run.environment, run.positional, added, run.report, nullptr, &done);
    print_report(run.report);
    return done ? 0 : 1;
}

int run_share(ConsoleRun& run) {
    if (run.selection.empty()) return 2;
    std::wstring zip_path;
    const bool done = share_mod_zip(run.environment, run.selection.front(), zip_path, run.report);
    print_report(run.report);
    if (!done) return 1;
    console_write(wide_to_utf8(zip_path) + "\n");
    return 0;
}
