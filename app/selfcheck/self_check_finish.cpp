// The finish of self-checks stopped part-way: each stopped run's notes read
// and judged, its folder found, what is still as the run left it put back,
// and what happened told.
#include "app/selfcheck/self_check_undo.h"

#include "app/selfcheck/self_check_put_back.h"
#include "app/selfcheck/self_check_run_folder.h"
#include "app/selfcheck/self_check_tellers.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"
#include "operations/work_folders.h"

namespace {

// The warning for notes that are no whole notes of the kit's making: they
// are kept, not acted on.
void tell_damaged_notes(Report& report, const std::wstring& path, const std::wstring& work) {
    report.push_back({ReportKind::Warning,
                      lang_text("Las notas de una prueba que se paró a medias están dañadas y el kit no las usa: ",
                                "The notes of a self-check that stopped part-way are damaged, and the kit won't use "
                                "them: ") +
                          wide_to_utf8(path)});
    report.push_back({ReportKind::Advice,
                      lang_text("Mira si tu mod está como lo quieres y luego borra la carpeta ",
                                "Check that your mod is as you want it, then delete the folder ") +
                          wide_to_utf8(work) +
                          lang_text(" para que el kit deje de avisarte.", " so that the kit stops telling you this.")});
}

std::string run_named(const SelfCheckNotes& notes, const std::wstring& folder) {
    return self_check_on_mod_text(notes.command, notes.ended, shown_folder(folder));
}

void tell_outcome(Report& report, const SelfCheckNotes& notes, const Undo& undo, const RunFolder& at,
                  Outcome outcome, const std::wstring& work) {
    const std::string stopped = run_named(notes, undo.folder);
    const std::string again = tried_again_text();
    const std::string holder = shown_folder(parent_folder(undo.folder));
    switch (outcome) {
        case Outcome::Done:
            report.push_back({ReportKind::Note, stopped + lang_text(": ya está terminado lo que dejó por deshacer.",
                                                                    ": what it left to undo is now done.")});
            break;
        case Outcome::ModGone:
            report.push_back({ReportKind::Note, stopped + lang_text(", que ya no está: no hay nada que deshacer.",
                                                                    ", which is gone: there's nothing to undo.")});
            break;
        case Outcome::Unreachable:
            report.push_back({ReportKind::Warning,
                              stopped + lang_text(", y ahora no se llega a su carpeta: ",
                                                  ", and its folder can't be reached now: ") + again});
            break;
        case Outcome::NotFound:
            report.push_back({ReportKind::Warning,
                              stopped + lang_text(", y esa carpeta ya no está en ", ", and that folder isn't in ") +
                                  holder +
                                  lang_text(": lo que dejó por deshacer, con lo que había en tus archivos antes de "
                                            "que los cambiara, queda en la carpeta ",
                                            " any more: what it left to undo, with what your files held before it "
                                            "changed them, stays in the folder ") +
                                  wide_to_utf8(work) + "."});
            report.push_back({ReportKind::Advice,
                              lang_text("Vuelve a poner la carpeta del mod en ", "Put the mod's folder back in ") +
                                  holder +
                                  lang_text(" (con el nombre que quieras) y el kit lo terminará la próxima vez que lo "
                                            "uses; o, cuando tu mod esté como lo quieres, borra la carpeta ",
                                            " (under any name) and the kit will finish it the next time you use it; "
                                            "or, once your mod is as you want it, delete the folder ") +
                                  wide_to_utf8(work) +
                                  lang_text(" para que el kit deje de avisarte.",
                                            " so that the kit stops telling you this.")});
            break;
        case Outcome::NotAll:
            report.push_back({ReportKind::Warning,
                              stopped + lang_text(" y no todo ha vuelto a como estaba: ",
                                                  " and not everything is back as it was: ") + again});
            tell_not_back(report, undo);
            break;
        case Outcome::Refused:
            break;  // told as damaged notes
    }
    tell_name_taken(report, at);
    tell_left(report, undo,
              notes.ended ? lang_text("Queda como lo tienes, porque cambió después de terminar la prueba: ",
                                      "Left as you have it, since it changed after the self-check ended: ")
                          : lang_text("Queda como lo tienes, porque cambió después de pararse: ",
                                      "Left as you have it, since it changed after the stop: "));
}

// Finishes the notes in one stopped run's work folder; true when they may go.
bool finish_stopped_run(const KitEnvironment& environment, const std::wstring& work, Report& report) {
    const std::wstring path = self_check_notes_path(work);
    // Stopped before its notes were whole: it changed nothing yet.
    if (!is_file(path)) return true;
    std::string text;
    if (!read_whole_file(path, text, kNotesCap)) {
        report.push_back({ReportKind::Warning,
                          lang_text("No se pueden leer las notas de una prueba que se paró a medias: ",
                                    "Can't read the notes of a self-check that stopped part-way: ") +
                              wide_to_utf8(path)});
        return false;
    }
    SelfCheckNotes notes;
    if (!read_notes_text(text, notes)) {
        tell_damaged_notes(report, path, work);
        return false;
    }
    // No changes written down: stopped before its first change.
    RunChanges changes;
    const std::wstring changes_path = self_check_changes_path(work);
    if (is_file(changes_path) &&
        (!read_whole_file(changes_path, text, kNotesCap) || !read_changes_text(text, changes))) {
        tell_damaged_notes(report, changes_path, work);
        return false;
    }
    const RunFolder at = bring_back_run_folder(environment, notes);
    if (at.outcome == Outcome::Refused) {
        tell_damaged_notes(report, path, work);
        return false;
    }
    Undo undo(environment, notes, changes, at.folder);
    const Outcome outcome = put_back(undo, at);
    tell_outcome(report, notes, undo, at, outcome, work);
    return may_go(outcome);
}

}  // namespace

Report finish_stopped_self_checks(const KitEnvironment& environment) {
    Report report;
    finish_stopped_work(self_check_work_parent(environment), kSelfCheckWorkPrefix,
                        [&](const std::wstring& work) { return finish_stopped_run(environment, work, report); });
    return report;
}
