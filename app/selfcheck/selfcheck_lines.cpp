// What the three self-check scripts share: the check line and the working copy.
#include "app/console/console_output.h"
#include "app/selfcheck/self_check_run_folder.h"
#include "app/selfcheck/selfcheck.h"
#include "foundation/folder_identity.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"

void print_check_line(int& failures, bool ok, const std::string& text, const std::string& detail) {
    std::string line = (ok ? "ok    " : "MAL   ") + text;
    if (!ok && !detail.empty()) line += "  (" + detail + ")";
    console_write(line + "\n");
    if (!ok) ++failures;
    static int lines = 0;
    stop_when_asked(++lines);
}

void check_step(SelfCheck& check, bool ok, const std::string& text) {
    print_check_line(check.failures, ok, text, "");
}

void check_step_with_message(SelfCheck& check, bool ok, const std::string& text) {
    print_check_line(check.failures, ok, text, check.message);
}

bool mod_has_game_file_copy(const ModRecord& mod, const std::wstring& relative) {
    return is_file(mod_file(mod, relative));
}

void set_at_path(JsonValue& document, const char* path, JsonValue value) {
    if (JsonValue* place = json_at_path(document, path, true)) *place = std::move(value);
}

int self_check_result(const SelfCheck& check) { return check.failures == 0 ? 0 : 1; }

int end_self_check(const ConsoleRun& run, const SelfCheck& check, HeldNotes& held, bool put_back) {
    Report report;
    const bool back = end_notes(run.environment, held, put_back, report);
    print_report(report);
    return back ? self_check_result(check) : 1;
}

std::string notes_unwritten_text() {
    return lang_text("no se pueden guardar las notas de la prueba en la carpeta kit del kit",
                     "can't save the self-check's notes in the kit's kit folder");
}

namespace {

// Why the self-check leaves the mod alone, and what the player can do.
std::string held_back_text(const ModHeldBack& back, const std::string& mod) {
    const std::string work = wide_to_utf8(back.work);
    const std::string stopped = self_check_on_mod_text(back.command, back.ended, mod);
    const std::string alone = lang_text(": esta prueba no toca el mod. ", ": this self-check leaves the mod alone. ");
    switch (back.why) {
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
        case ModHeldBack::Why::NotesUnusable:
            return stopped +
                   lang_text(", y el kit no puede terminar lo que dejó", ", and the kit can't finish what it left") +
                   alone +
                   lang_text("Mira si tu mod está como lo quieres, luego borra la carpeta ",
                             "Check that your mod is as you want it, then delete the folder ") +
                   work + lang_text(" y vuelve a probar.\n", " and try again.\n");
        case ModHeldBack::Why::NotesUnread:
            return lang_text("No se pueden leer las notas de otra prueba del kit (en la carpeta ",
                             "Can't read the notes of another self-check of the kit (in the folder ") +
                   work + lang_text("), que pueden ser de este mod", "), which may be about this mod") + alone +
                   lang_text("Vuelve a probar dentro de un momento; si sigue pasando, mira si tus mods están como "
                             "los quieres y luego borra esa carpeta.\n",
                             "Try again in a moment; if it keeps happening, check that your mods are as you want "
                             "them, then delete that folder.\n");
        case ModHeldBack::Why::Free:
            break;
    }
    return {};
}

}  // namespace

bool begin_notes(const ConsoleRun& run, const ModRecord& mod, SelfCheckNotes notes, HeldNotes& held) {
    const std::string shown_mod = quoted_name(wide_to_utf8(whole_path(mod.folder)));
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
    if (back.why == ModHeldBack::Why::Free) return true;
    console_write(held_back_text(back, shown_mod));
    return false;
}
