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
#include "foundation/pause_for_tests.h"
#include "operations/install_lock.h"
#include "operations/kit_places.h"
#include "operations/work_folders.h"

namespace {

// Held while a command finishes the kit's stopped self-checks.
constexpr const wchar_t* kFinishLockName = L"terminando.lock";
// A finish takes moments; one that holds it longer is stuck.
constexpr uint32_t kFinishLockWaitMs = 120000;

// The warning for notes that are no whole notes of the kit's making: they
// are kept, not acted on.
void tell_damaged_notes(Report& report, const std::wstring& path, const std::wstring& work) {
    // The warning gives the path of the notes themselves, while the advice after it names the
    // whole work folder. finish_stopped_run returns false once this is told, so the notes stay,
    // and a later finish that still finds them damaged tells the same again.
    report.push_back({ReportKind::Warning,
                      lang_text("Las notas de una prueba que se paró a medias están dañadas y el kit no las usa: ",
                                "The notes of a self-check that stopped part-way are damaged, and the kit won't use "
                                "them: ") +
                          wide_to_utf8(path)});
    // Looking at the mod comes before deleting: nothing is put back from damaged notes, so the mod
    // may still be just as the stopped run left it.
    report.push_back({ReportKind::Advice,
                      lang_text("Mira si tu mod está como lo quieres y luego borra la carpeta ",
                                "Check that your mod is as you want it, then delete the folder ") +
                          wide_to_utf8(work) +
                          lang_text(" para que el kit deje de avisarte.", " so that the kit stops telling you this.")});
}

// Gives the start of the sentences in tell_outcome and tell_gone. It has to come without a closing
// mark, since they go straight on with text such as ", which is gone" or ": what it left to undo
// is now done."
std::string run_named(const SelfCheckNotes& notes, const std::wstring& folder) {
    return self_check_on_mod_text(notes.command, notes.ended, shown_folder(folder));
}

// "what your files 'a', 'b' held before the self-check changed them"
std::string players_bytes_text(const SelfCheckNotes& notes) {
    // A phrase without a full stop, because its users close it in different ways: tell_gone ends
    // its sentence after it, and tell_outcome puts a comma there and goes on.
    return lang_text("lo que había en tus archivos ", "what your files ") + listed(players_files_in_notes(notes)) +
           lang_text(" antes de que la prueba los cambiara", " held before the self-check changed them");
}

// Starts with a space and ends with the full stop, so it has to be the last piece of an advice.
std::string stops_telling_text() {
    return lang_text(" para que el kit deje de avisarte.", " so that the kit stops telling you this.");
}

// Tells of a run whose mod folder wasn't found, for ModGone and NotFound alike. ModGone gets a
// single note, as nothing is left to undo; NotFound gets a warning that says where the files'
// earlier bytes are, then an advice on how to let the kit finish. In both, at.replaced adds that
// another folder now stands at the old place and isn't touched.
void tell_gone(Report& report, const SelfCheckNotes& notes, const std::string& stopped, const std::string& holder,
               const RunFolder& at, Outcome outcome, const std::wstring& work) {
    // Opens with a colon and closes with a full stop, so it goes right after "which is gone" and
    // whatever follows it has to be a new sentence with its own leading space.
    const std::string other = lang_text(": la carpeta que hay ahora en su sitio no es la de la prueba, y queda como "
                                        "está.",
                                        ": the folder now at its place isn't the one the self-check worked on, and is "
                                        "left as it is.");
    // Has to return before the texts below, which speak of bytes kept in the work folder and ask
    // for the mod's folder back; neither fits a run with nothing to undo.
    if (outcome == Outcome::ModGone) {
        report.push_back({ReportKind::Note,
                          stopped + lang_text(", que ya no está", ", which is gone") +
                              (at.replaced ? other + lang_text(" No hay nada que deshacer.", " There's nothing to undo.")
                                           : lang_text(": no hay nada que deshacer.", ": there's nothing to undo."))});
        return;
    }
    const std::string kept = players_bytes_text(notes);
    const std::string files = listed(players_files_in_notes(notes));
    const std::string where = wide_to_utf8(work);
    // The two languages order this sentence differently: English names the files first and the
    // folder last, Spanish the folder first. Pairs of lang_text pieces joined in one order can't
    // give both, so each language builds its sentence whole.
    if (at.replaced)
        report.push_back({ReportKind::Warning,
                          stopped + lang_text(", que ya no está", ", which is gone") + other +
                              (english_interface()
                                   ? " What your files " + files +
                                         " held before the self-check changed them stays in the folder " + where + "."
                                   : " En la carpeta " + where + " queda lo que había en tus archivos " + files +
                                         " antes de que la prueba los cambiara.")});
    else
        report.push_back({ReportKind::Warning,
                          stopped + lang_text(", y esa carpeta ya no está en ", ", and that folder isn't in ") + holder +
                              lang_text(": lo que dejó por deshacer queda en la carpeta ",
                                        " any more: what it left to undo stays in the folder ") +
                              wide_to_utf8(work) + lang_text(", con ", ", with ") + kept + "."});
    // With at.replaced the old name is in use by another folder, so the advice asks for the mod's
    // folder to come back under another name; otherwise any name will do. It also gives the other
    // way out, deleting the work folder, with the condition that the files kept there are no
    // longer needed.
    report.push_back({ReportKind::Advice,
                      (at.replaced ? lang_text("Si moviste la carpeta del mod, vuelve a ponerla en ",
                                               "If you moved the mod's folder, put it back in ")
                                   : lang_text("Vuelve a poner la carpeta del mod en ", "Put the mod's folder back in ")) +
                          holder +
                          (at.replaced ? lang_text(" (con otro nombre)", " (under another name)")
                                       : lang_text(" (con el nombre que quieras)", " (under any name)")) +
                          lang_text(" y el kit lo terminará la próxima vez que lo uses; o, cuando ya no necesites esos "
                                    "archivos, borra la carpeta ",
                                    " and the kit will finish it the next time you use it; or, once you don't need "
                                    "those files, delete the folder ") +
                          wide_to_utf8(work) + stops_telling_text()});
}

// Writes the message for the outcome first, then what holds whatever the outcome: a name that was
// taken, and files left alone because they changed later. It has to run after put_back, since it
// reports from the same undo that put_back worked on.
void tell_outcome(Report& report, const SelfCheckNotes& notes, const Undo& undo, const RunFolder& at,
                  Outcome outcome, const std::wstring& work) {
    // The folder shown is undo's, not the path written in the notes, so the messages name the
    // folder this finish settled on.
    const std::string stopped = run_named(notes, undo.folder);
    const std::string again = tried_again_text();
    const std::string holder = shown_folder(parent_folder(undo.folder));
    switch (outcome) {
        case Outcome::Done:
            report.push_back({ReportKind::Note, stopped + lang_text(": ya está terminado lo que dejó por deshacer.",
                                                                    ": what it left to undo is now done.")});
            break;
        case Outcome::ModGone:
        case Outcome::NotFound:
            tell_gone(report, notes, stopped, holder, at, outcome, work);
            break;
        // The folder may come back, for instance with its drive, so nothing is called gone here.
        // The advice offers both ways: put the folder back, or delete the work folder if the mod
        // no longer exists.
        case Outcome::Unreachable:
            report.push_back({ReportKind::Warning,
                              stopped + lang_text(", y ahora no se llega a su carpeta: ",
                                                  ", and its folder can't be reached now: ") + again});
            // What deleting the work folder would cost depends on the notes. When they hold bytes
            // of the user's files, the text says that it is the only copy and lists the files;
            // when they don't, it says that nothing of the user's is in there.
            report.push_back(
                {ReportKind::Advice,
                 lang_text("Si la carpeta ", "If the folder ") + holder +
                     lang_text(" se movió, cambió de nombre o está en una unidad que ahora no está, vuelve a ponerla "
                               "y el kit lo terminará; si el mod ya no existe, borra la carpeta ",
                               " was moved or renamed, or is on a drive that isn't there now, put it back and the kit "
                               "will finish it; if the mod is gone for good, delete the folder ") +
                     wide_to_utf8(work) +
                     (holds_players_bytes(notes)
                          ? lang_text(", que guarda lo único que queda de ", ", which holds the only copy of ") +
                                players_bytes_text(notes) + ","
                          : lang_text(" (no guarda nada tuyo)", " (it holds nothing of yours)")) +
                     stops_telling_text()});
            break;
        // The warning has to come before tell_not_back, whose lines give the detail of what it
        // announces.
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
    // The wording follows notes.ended: a run that reached its end and still had things to undo is
    // told as "after the self-check ended", one cut short as "after the stop".
    tell_left(report, undo,
              notes.ended ? lang_text("Queda como lo tienes, porque cambió después de terminar la prueba: ",
                                      "Left as you have it, since it changed after the self-check ended: ")
                          : lang_text("Queda como lo tienes, porque cambió después de pararse: ",
                                      "Left as you have it, since it changed after the stop: "));
}

// Finishes the notes in one stopped run's work folder; true when they may go.
bool finish_stopped_run(const KitEnvironment& environment, const std::wstring& work, Report& report) {
    // The steps build on each other: the notes are read, the run's folder is found, the changes
    // are undone in that folder, and the result is told. Notes that can't be read or used leave at
    // once with false, before anything in the mod is put back.
    const StoppedNotes read = read_stopped_notes(work);
    switch (read.state) {
        // No notes means nothing to undo, so the work folder may go without a word in the report.
        case StoppedNotes::State::None: return true;
        case StoppedNotes::State::Unread:
            // Unread isn't Damaged: the notes may be whole and readable another time, so there is
            // no advice to delete them, and false keeps them for the next finish.
            report.push_back({ReportKind::Warning,
                              lang_text("No se pueden leer las notas de una prueba que se paró a medias: ",
                                        "Can't read the notes of a self-check that stopped part-way: ") +
                                  wide_to_utf8(read.path)});
            return false;
        case StoppedNotes::State::Damaged: tell_damaged_notes(report, read.path, work); return false;
        case StoppedNotes::State::Read: break;
    }
    // Has to come before Undo is made, because Undo is given at.folder, the place where the files
    // will be put back.
    const RunFolder at = bring_back_run_folder(environment, read.notes);
    // Notes can be well formed and still be refused once they are held against the folders; they
    // are then told and kept just like damaged ones.
    if (at.outcome == Outcome::Refused) {
        tell_damaged_notes(report, read.path, work);
        return false;
    }
    Undo undo(environment, read.notes, read.changes, at.folder);
    const Outcome outcome = put_back(undo, at);
    tell_outcome(report, read.notes, undo, at, outcome, work);
    // The outcome alone decides whether the notes may go, whatever was told above.
    return may_go(outcome);
}

}  // namespace

// Finishes the stopped runs under the kit's work parent one after another and gives back all that
// was told in one report. The report stays empty when the work folders hold no notes.
Report finish_stopped_self_checks(const KitEnvironment& environment) {
    Report report;
    // One finish at a time in a kit: a command that starts while another
    // finishes waits for it before it reads mis_mods, where that one may be
    // giving a folder its name back.
    const std::wstring parent = self_check_work_parent(environment);
    // Declared at the function's level so that the lock is still held while finish_stopped_work
    // goes through the folders.
    HeldFile lock;
    // Waits up to 120000 ms, two minutes, for another finish. On Busy the function leaves without
    // reading a single work folder, so two finishes don't put back the same files at once; the
    // stopped runs are left for a later command.
    if (take_lock_file(parent, join_path(parent, kFinishLockName), lock, kFinishLockWaitMs) == LockOutcome::Busy) {
        report.push_back({ReportKind::Warning,
                          lang_text("Otra orden del kit lleva mucho rato terminando una prueba que se paró a medias: "
                                    "esta sigue sin esperarla. Si un mod parece a medio cambiar, vuelve a usar el kit "
                                    "cuando la otra acabe.",
                                    "Another command of the kit has been finishing a self-check that stopped part-way "
                                    "for a long while: this one goes on without it. If a mod looks half-changed, use "
                                    "the kit again once the other one ends.")});
        return report;
    }
    // Stands after the lock is taken and before any work folder is read, so a pause here stops a
    // finish that already keeps others waiting.
    pause_when_asked(L"terminar");
    // The callback's answer says whether that run's notes may go. It adds to the one report by
    // reference, so messages come in the order in which the folders are visited.
    finish_stopped_work(self_check_work_parent(environment), kSelfCheckWorkPrefix,
                        [&](const std::wstring& work) { return finish_stopped_run(environment, work, report); });
    return report;
}
