// What the three self-check scripts share: the check line and the working copy.
#include "app/console/console_output.h"
#include "app/selfcheck/selfcheck.h"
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

bool begin_notes(const ConsoleRun& run, SelfCheckNotes notes, HeldNotes& held) {
    if (!hold_notes(run.environment, std::move(notes), held)) {
        console_write(lang_text("No se pueden guardar en la carpeta kit del kit las notas con las que deshacer la "
                                "prueba si se para a medias: la prueba no toca el mod.\n",
                                "Can't save in the kit's kit folder the notes with which to undo the self-check if "
                                "it stops part-way: the self-check leaves the mod alone.\n"));
        return false;
    }
    // Looked for once these notes are written: of two runs that start
    // together, at least the later one sees the other's.
    if (!mod_under_another_self_check(run.environment, held)) return true;
    console_write(lang_text("Hay otra prueba del kit con el mod ", "Another self-check of the kit on the mod ") +
                  quoted_name(wide_to_utf8(held.mod_folder)) +
                  lang_text(" que no ha terminado (está en marcha, o se paró a medias y aún le queda algo por "
                            "deshacer): esta prueba no toca el mod. Espera a que termine y vuelve a probar.\n",
                            " hasn't finished (it's running, or it stopped part-way with something still to "
                            "undo): this self-check leaves the mod alone. Wait for it to end and try again.\n"));
    return false;
}
