// What the three self-check scripts share: the check line and the working copy.
#include "app/console/console_output.h"
#include "app/selfcheck/self_check_run_folder.h"
#include "app/selfcheck/selfcheck.h"
#include "foundation/folder_identity.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"

// The detail shows only on a failed line and only when it isn't empty, so a caller may pass one
// whatever the result.
void print_check_line(int& failures, bool ok, const std::string& text, const std::string& detail) {
    std::string line = (ok ? "ok    " : "MAL   ") + text;
    if (!ok && !detail.empty()) line += "  (" + detail + ")";
    console_write(line + "\n");
    if (!ok) ++failures;
    // Static, so the count goes on across every line the process prints, ok and MAL alike,
    // whichever SelfCheck it belongs to. The line is written and the failure counted before the
    // stop is tried: with TALLERON_PARAR_TRAS_PASO at 3, the third line is handed to the console
    // and then the process ends. Adding or removing a check line shifts the numbers of those after
    // it.
    static int lines = 0;
    stop_when_asked(++lines);
}

namespace {

// A step that failed once the run's folder was swapped for another says so.
std::string step_detail(const SelfCheck& check, bool ok, const std::string& detail) {
    // The swapped folder takes the place of the step's own detail, since a refused change is then
    // the likelier cause than an older error text. held is null until the script sets it, so early
    // steps keep their detail.
    return !ok && check.held && check.held->folder_lost ? folder_lost_text(*check.held) : detail;
}

}  // namespace

// The empty detail still lets a failure show text once the run's folder is lost.
void check_step(SelfCheck& check, bool ok, const std::string& text) {
    print_check_line(check.failures, ok, text, step_detail(check, ok, ""));
}

// check.message keeps the last error set, so this suits steps whose operation writes it on
// failure; after another kind of failure it would show an earlier step's error.
void check_step_with_message(SelfCheck& check, bool ok, const std::string& text) {
    print_check_line(check.failures, ok, text, step_detail(check, ok, check.message));
}

bool mod_has_game_file_copy(const ModRecord& mod, const std::wstring& relative) {
    return is_file(mod_file(mod, relative));
}

// The true asks for missing parts of the path to be made. When no place comes back, the value is
// dropped and the caller isn't told.
void set_at_path(JsonValue& document, const char* path, JsonValue value) {
    if (JsonValue* place = json_at_path(document, path, true)) *place = std::move(value);
}

int self_check_result(const SelfCheck& check) { return check.failures == 0 ? 0 : 1; }

int end_self_check(const ConsoleRun& run, const SelfCheck& check, HeldNotes& held, bool put_back) {
    Report report;
    // Called whatever the number of failures, since a failed script has changes to put back too.
    // It also fills the report, so it must come before the printing. With everything back, 0
    // failures give 0 and 2 failures give 1; with something still not back the code is 1 even when
    // no step failed.
    const bool back = end_notes(run.environment, held, put_back, report);
    print_report(report);
    return back ? self_check_result(check) : 1;
}

std::string notes_unwritten_text() {
    // In lower case and without a full stop, because print_check_line sets a detail in
    // parentheses.
    return lang_text("no se pueden guardar las notas de la prueba en la carpeta kit del kit",
                     "can't save the self-check's notes in the kit's kit folder");
}

namespace {

// Why the self-check leaves the mod alone, and what the player can do.
std::string held_back_text(const ModHeldBack& back, const std::string& mod) {
    const std::string work = wide_to_utf8(back.work);
    const std::string stopped = self_check_on_mod_text(back.command, back.ended, mod);
    // Starts with a colon and ends with a space, so it closes the sentence that says what is wrong
    // and leads into the one that says what to do.
    const std::string alone = lang_text(": esta prueba no toca el mod. ", ": this self-check leaves the mod alone. ");
    switch (back.why) {
        // The other run is still working, so the text doesn't use the stopped wording: waiting is
        // enough and there is nothing for the player to mend.
        case ModHeldBack::Why::RunAtWork:
            return lang_text("Hay otra prueba del kit (", "Another self-check of the kit (") + back.command +
                   lang_text(") en marcha con el mod ", ") is at work on the mod ") + mod + alone +
                   lang_text("Espera a que termine y vuelve a probar.\n", "Wait for it to end and try again.\n");
        case ModHeldBack::Why::FilesHeld:
            return stopped +
                   lang_text(" y no se puede terminar mientras otro programa tenga abierto ",
                             " and can't be finished while another program has open ") +
                   back.files + alone +
                   lang_text("Cierra ese programa y vuelve a probar.\n", "Close that program and try again.\n");
        // The refusal is written out here instead of using alone, because the next sentence names
        // the folder to be freed.
        case ModHeldBack::Why::FolderHeld:
            return stopped +
                   lang_text(" y no se puede terminar mientras su carpeta no recupere su nombre: esta prueba no toca "
                             "el mod. Cierra el programa que tenga abierta la carpeta ",
                             " and can't be finished until its folder has its name back: this self-check leaves the "
                             "mod alone. Close the program that has the folder ") +
                   mod +
                   lang_text(" (o un archivo suyo) y vuelve a probar: el kit terminará lo que dejó.\n",
                             " (or a file in it) open, and try again: the kit will finish what it left.\n");
        // The holder is named twice, as the place the folder is missing from and as the place to
        // return it to. Any name will do there because the finish looks for the folder by its
        // identity among those in that holder.
        case ModHeldBack::Why::FolderAway:
            return stopped +
                   lang_text(", y su carpeta ya no está en ", ", and its folder isn't in ") +
                   quoted_name(wide_to_utf8(back.holder)) + alone +
                   lang_text("Vuelve a poner la carpeta del mod en ", "Put the mod's folder back in ") +
                   quoted_name(wide_to_utf8(back.holder)) +
                   lang_text(" (con el nombre que quieras): el kit terminará lo que dejó la próxima vez que lo uses, "
                             "y luego podrás probar.\n",
                             " (under any name): the kit will finish what it left the next time you use it, and then "
                             "you can try again.\n");
        // Gives no reason of its own and points to what was printed earlier, so it depends on the
        // finish at the start of the command having told its report before this text.
        case ModHeldBack::Why::Waiting:
            return stopped +
                   lang_text(", y lo que dejó aún no está terminado (el kit dice arriba por qué)",
                             ", and what it left isn't finished yet (the kit says why above)") +
                   alone +
                   lang_text("Cuando esté resuelto, el kit lo terminará la próxima vez que lo uses; luego vuelve a "
                             "probar.\n",
                             "Once that is mended, the kit will finish it the next time you use it; then try "
                             "again.\n");
        // The only case where the kit gives up for good, so the player is asked to delete the
        // notes by hand. Those notes may hold the sole copy of what some files held before the
        // run: when players_files isn't empty the text names them, so that they can be rescued
        // before the folder goes.
        case ModHeldBack::Why::NotesUnusable:
            return stopped +
                   lang_text(", y el kit no puede terminar lo que dejó", ", and the kit can't finish what it left") +
                   alone +
                   lang_text("Mira si tu mod está como lo quieres, luego borra la carpeta ",
                             "Check that your mod is as you want it, then delete the folder ") +
                   work +
                   (back.players_files.empty()
                        ? lang_text(" (no guarda nada tuyo)", " (it holds nothing of yours)")
                        : lang_text(", que guarda lo que había en tus archivos ", ", which holds what your files ") +
                              back.players_files +
                              lang_text(" antes de que la prueba los cambiara,",
                                        " held before the self-check changed them,")) +
                   lang_text(" y vuelve a probar.\n", " and try again.\n");
        // With the notes unread, neither the command nor the mod they belong to is known, so the
        // stopped wording can't be used and the text says only that they may be about this mod. A
        // passing read failure is possible, hence trying again comes before deleting.
        case ModHeldBack::Why::NotesUnread:
            return lang_text("No se pueden leer las notas de otra prueba del kit (en la carpeta ",
                             "Can't read the notes of another self-check of the kit (in the folder ") +
                   work + lang_text("), que pueden ser de este mod", "), which may be about this mod") + alone +
                   lang_text("Vuelve a probar dentro de un momento; si sigue pasando, mira si tus mods están como "
                             "los quieres y luego borra esa carpeta.\n",
                             "Try again in a moment; if it keeps happening, check that your mods are as you want "
                             "them, then delete that folder.\n");
        // Listed so that the switch names every value; begin_notes returns before asking for a
        // text in this case.
        case ModHeldBack::Why::Free:
            break;
    }
    return {};
}

}  // namespace

// The checks go from those that write nothing to the one that does: the folder's kind, its
// identity, the saving of the notes, then other self-checks. Each refusal prints its own reason,
// so the caller only has to stop on false.
bool begin_notes(const ConsoleRun& run, const ModRecord& mod, SelfCheckNotes notes, HeldNotes& held) {
    const std::string shown_mod = quoted_name(wide_to_utf8(whole_path(mod.folder)));
    // Refused before any notes exist, because the finish never acts on notes that name such a
    // folder: a run stopped there would stay undone.
    if (is_kit_or_game_folder(run.environment, mod.folder)) {
        console_write(shown_mod + lang_text(" es una carpeta del propio kit o del juego: la prueba no la toca. Las "
                                            "pruebas son para tus mods, en mis_mods.\n",
                                            " is one of the kit's or the game's own folders: the self-check leaves "
                                            "it alone. Self-checks are for your mods, in mis_mods.\n"));
        return false;
    }
    // Without it, a run stopped part-way couldn't be told from a folder that
    // later stands at the same place, and couldn't be undone.
    if (notes.folder_id == FolderId{}) {
        console_write(lang_text("El sistema no dice qué carpeta es la del mod, así que el kit no podría deshacer la "
                                "prueba si se parase a medias: la prueba no toca el mod.\n",
                                "The system doesn't tell which folder the mod's is, so the kit couldn't undo the "
                                "self-check if it stopped part-way: the self-check leaves the mod alone.\n"));
        return false;
    }
    // Moves the notes into held, so from here on they are read from held.notes and not from the
    // parameter. On success the watch is running too, and later changes to the mod are written
    // down before they are made.
    if (!hold_notes(run.environment, mod.folder, std::move(notes), held)) {
        console_write(lang_text("No se pueden guardar en la carpeta kit del kit las notas con las que deshacer la "
                                "prueba si se para a medias: la prueba no toca el mod.\n",
                                "Can't save in the kit's kit folder the notes with which to undo the self-check if "
                                "it stops part-way: the self-check leaves the mod alone.\n"));
        return false;
    }
    // Looked for once these notes are written: of two runs that start
    // together, at least the later one sees the other's.
    const ModHeldBack back = mod_held_back(run.environment, held);
    // The one way to true: the notes are on disk and no other self-check stands in the way, so the
    // script may make its first change.
    if (back.why == ModHeldBack::Why::Free) return true;
    console_write(held_back_text(back, shown_mod));
    return false;
}
