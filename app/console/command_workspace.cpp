// nuevo (its creation step), importar and compartir.
#include "app/console/console_output.h"
#include "app/console/console_run.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/install_store.h"
#include "operations/new_mod.h"

// On success the report is left unprinted in run.report, so that the check that follows can print
// its lines together with its own.
bool create_new_mod(ConsoleRun& run) {
    std::wstring folder;
    if (!create_mod_from_template(run.environment, run.new_mod_name, run.new_mod_author, folder, run.report)) {
        print_report(run.report);
        return false;
    }
    // Replaces the selection made during the preparation: the check that follows must look at the
    // new mod, not at whatever was listed before it existed.
    run.selection = list_mods_as_installed(run.environment, folder);
    return true;
}

// Works from run.positional, not from the selection: a zip goes to one reader and anything else is
// taken as a folder.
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

namespace {

// Why a share has no mod to work on; empty where the preparation has said
// it already (a folder of the game).
std::string nothing_to_share_text(const ConsoleRun& run) {
    if (run.positional.empty())
        return lang_text("No hay mods en mis_mods que compartir.", "There are no mods in mis_mods to share.");
    const std::wstring folder = named_mod_folder(run.positional);
    if (is_inside_game(folder)) return {};
    const std::string named = quoted_name(wide_to_utf8(run.positional));
    // A missing folder and a folder without mods both leave the selection empty; this test tells
    // them apart for the message.
    if (!is_folder(folder))
        return lang_text("No hay ninguna carpeta ", "There is no folder ") + named +
               lang_text(": indica la carpeta del mod que quieres compartir.", ": name the folder of the mod to share.");
    return named + lang_text(" no es un mod ni una carpeta con mods: un mod es una carpeta con otra carpeta «mods» "
                             "dentro.",
                             " isn't a mod or a folder of mods: a mod is a folder with a 'mods' folder inside.");
}

}  // namespace

// Shares one mod, the first of the selection, even when the folder named holds several. The empty
// case has to return first, since front() needs an element.
int run_share(ConsoleRun& run) {
    if (run.selection.empty()) {
        if (const std::string why = nothing_to_share_text(run); !why.empty())
            run.report.push_back({ReportKind::Failure, why});
        print_report(run.report);
        return 2;
    }
    std::wstring zip_path;
    const LockedWork share = share_mod_zip(run.environment, run.selection.front(), zip_path, run.report);
    print_report(run.report);
    // A busy lock gives 2, so the caller can try again; any other failure gives 1.
    if (!share.done) return share.busy ? 2 : 1;
    // On success the zip's path comes last, on a line of its own and without a report prefix.
    console_write(wide_to_utf8(zip_path) + "\n");
    return 0;
}
