/*
 * Builds the messages, in Spanish or English through lang_text, that tell the player how a
 * self-check's undo turned out. The tell_ functions turn the outcome held in RunFolder and Undo
 * into Report entries and add nothing when there is nothing to say; the other functions return
 * pieces of text for callers to join. Nothing here changes a file or a note, so the undo has to
 * have run first.
 */
#include "app/selfcheck/self_check_tellers.h"

#include "app/selfcheck/self_check_undo.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/platform.h"

std::string shown_folder(const std::wstring& folder) { return quoted_name(wide_to_utf8(folder)); }

// A sentence tail: it starts in lower case and brings its own full stop, so the caller's words go
// before it.
std::string tried_again_text() {
    return lang_text("se intentará otra vez la próxima vez que uses el kit.",
                     "the kit will try again the next time you use it.");
}

// The two conditions are tested apart and name different folders: back_to is the name now taken by
// another folder, while folder is where the mod stands under the run's name.
void tell_name_taken(Report& report, const RunFolder& at) {
    if (at.name_taken)
        report.push_back(
            {ReportKind::Note,
             lang_text("Su carpeta sigue con el nombre que le dio la prueba, porque ahora hay otra en ",
                       "Its folder keeps the name the self-check gave it, since another one stands at ") +
                 shown_folder(at.back_to) +
                 lang_text(": cámbiale el nombre tú cuando quieras.", " now: rename it yourself when you want.")});
    if (at.installed_under_name)
        report.push_back(
            {ReportKind::Note,
             lang_text("Su carpeta sigue llamándose ", "Its folder keeps the name ") + shown_folder(at.folder) +
                 lang_text(", el que le dio la prueba, porque el juego tiene el mod instalado desde esa carpeta. Para "
                           "devolverle su nombre, quita el mod del juego, cámbiale el nombre y vuelve a instalarlo.",
                           " the self-check gave it, since the game has the mod installed from that folder. To give "
                           "it its name back, remove the mod from the game, rename it and install it again.")});
}

void tell_not_back(Report& report, const Undo& undo) {
    // Each reason is set in mid-sentence and gets its full stop here, so the texts in not_yet
    // should come without one.
    for (const auto& [name, why] : undo.not_yet)
        report.push_back(
            {ReportKind::Advice, name + lang_text(" aún no ha vuelto: ", " isn't back yet: ") + why + "."});
    // Said once after the whole list, however many entries are held.
    if (undo.held_by_other)
        report.push_back({ReportKind::Advice,
                          lang_text("Cierra el programa que lo tiene abierto y el kit lo terminará la próxima vez "
                                    "que lo uses.",
                                    "Close the program that has it open, and the kit will finish it the next time "
                                    "you use it.")});
}

void tell_left(Report& report, const Undo& undo, const std::string& lead) {
    // The list follows the lead directly, so the lead must end with its own space or punctuation.
    if (!undo.left.empty()) report.push_back({ReportKind::Note, lead + listed(undo.left) + "."});
}

// Left without a full stop because held_back_text carries on the sentence; shown_mod is expected
// already quoted.
std::string self_check_on_mod_text(const std::string& command, bool ended, const std::string& shown_mod) {
    return command +
           (ended ? lang_text(" terminó con el mod ", " ended on the mod ")
                  : lang_text(" se paró a medias con el mod ", " stopped part-way on the mod ")) +
           shown_mod;
}
