// The end of a self-check's run: what its notes say put back, and what isn't
// back yet told.
#include "app/selfcheck/self_check_undo.h"

#include "app/selfcheck/self_check_put_back.h"
#include "app/selfcheck/self_check_run_folder.h"
#include "app/selfcheck/self_check_tellers.h"
#include "foundation/folder_identity.h"
#include "foundation/lang.h"

namespace {

// The run's own put back at its end, when it isn't whole: what isn't back
// yet and why, and what changed while the run worked and stays.
void tell_own_end(Report& report, const SelfCheckNotes& notes, const Undo& undo, const RunFolder& at,
                  Outcome outcome) {
    const std::string mod = shown_folder(undo.folder);
    const std::string again = tried_again_text();
    if (outcome == Outcome::NotAll) {
        report.push_back({ReportKind::Warning,
                          notes.command +
                              lang_text(" no ha podido dejar como estaba todo lo que cambió en el mod ",
                                        " couldn't put back everything it changed in the mod ") +
                              mod + ": " + again});
        tell_not_back(report, undo);
    } else if (!may_go(outcome)) {
        report.push_back({ReportKind::Warning, notes.command +
                                                   lang_text(" no llega a la carpeta del mod ",
                                                             " can't reach the folder of the mod ") +
                                                   mod +
                                                   lang_text(" para dejar como estaba lo que cambió: ",
                                                             " to put back what it changed: ") +
                                                   again});
    }
    tell_name_taken(report, at);
    tell_left(report, undo,
              lang_text("Queda como lo tienes, porque cambió mientras la prueba trabajaba: ",
                        "Left as you have it, since it changed while the self-check was working: "));
}

}  // namespace

bool end_notes(const KitEnvironment& environment, HeldNotes& held, bool put_back_first, Report& report) {
    held.watch.reset();
    if (!put_back_first) return true;
    const RunFolder at = bring_back_run_folder(environment, held.notes);
    Undo undo(environment, held.notes, held.changes, at.folder);
    const Outcome outcome = put_back(undo, at);
    // Swapped for another while the run worked: its own folder, found by its
    // identity, was put back; the one at its place was left alone.
    if (held.folder_lost && at.outcome == Outcome::Done && !same_folder(at.folder, held.mod_folder))
        report.push_back({ReportKind::Note,
                          held.notes.command +
                              lang_text(" deja como estaba su mod, ahora en la carpeta ",
                                        " puts back its mod, now in the folder ") +
                              shown_folder(at.folder) +
                              lang_text("; la carpeta que hay ahora en ", "; the folder now at ") +
                              shown_folder(held.mod_folder) +
                              lang_text(" no es la de la prueba, y queda como está.",
                                        " isn't the one it worked on, and is left as it is.")});
    tell_own_end(report, held.notes, undo, at, outcome);
    if (may_go(outcome)) return true;
    // The folder and its notes stay for the next run, which then knows that
    // this one went through its steps.
    held.notes.ended = true;
    write_notes(held);  // unwritten, the next run takes it for a stopped one: no worse
    held.work.path.clear();
    return false;
}
