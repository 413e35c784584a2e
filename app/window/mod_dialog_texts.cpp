/*
 * Turns facts that the caller has already gathered into the dialogs' lines and into the flags that
 * enable their controls; nothing here reads the disk or touches a window. The previews test their
 * cases in order, and the first that holds decides the line. The summary makes a round trip:
 * summary_in_edit prepares what the edit shows, and summary_to_save takes the user's text back or
 * keeps the stored one.
 */
#include "app/window/mod_dialog_texts.h"

#include <vector>

#include "foundation/lang.h"
#include "operations/mod_details.h"

namespace app {

CreatePreview create_preview(const std::string& slug, bool folder_exists, const std::string& folder_name,
                             const std::string& id) {
    if (slug.empty()) return {lang_text("Escribe un nombre para tu mod.", "Type a name for your mod."), false};
    if (folder_exists)
        return {lang_text("Ya tienes un mod con ese nombre: elige otro.",
                          "You already have a mod with that name: pick another."),
                false};
    // The folder and the id are told apart because they can differ: with folder_name "bestias" and
    // id "bestias2" the line ends in "bestias2_".
    return {lang_text("Se guardará en mis_mods\\", "It will be saved in mis_mods\\") + folder_name +
                lang_text("  ·  sus ids empezarán por ", "  ·  its ids will start with ") + id + "_",
            true};
}

std::string preview_folder_name(const std::string& folder_name) {
    // 12 characters of head, the ellipsis and 11 of tail make 24, so a name of 24 comes back whole
    // and one of 25 loses its 13th and 14th characters.
    constexpr size_t kHead = 12, kTail = 11;
    // Where each character begins (a byte that begins none counts as one).
    std::vector<size_t> starts;
    for (size_t at = 0; at < folder_name.size(); ++at)
        if ((static_cast<unsigned char>(folder_name[at]) & 0xC0) != 0x80) starts.push_back(at);
    if (starts.size() <= kHead + 1 + kTail) return folder_name;
    // Offsets come from `starts` and not from character counts, so a cut never falls inside a
    // UTF-8 character; starts[12] is where the 13th begins, the first one left out.
    return folder_name.substr(0, starts[kHead]) + "…" + folder_name.substr(starts[starts.size() - kTail]);
}

// can_save is false only for an empty slug: a folder that can't move doesn't stop the other
// details from being saved.
RenamePreview rename_preview(const std::string& slug, const std::string& mod_id, const std::string& folder_name,
                             bool installed, bool folder_exists, bool folder_of_installed) {
    const std::string stays =
        lang_text("Su carpeta sigue siendo mis_mods\\", "Its folder stays mis_mods\\") + preview_folder_name(folder_name);
    if (slug.empty()) return {lang_text("Escribe un nombre.", "Type a name."), false, false};
    // Compared with the id, not with the folder's name, so a new spelling that gives the same slug
    // offers no move.
    if (slug == mod_id) return {stays, false, true};
    if (installed)
        return {stays + lang_text(" (está instalado: quítalo del juego para cambiarla)",
                                  " (it's installed: remove it from the game to change it)"),
                false, true};
    if (folder_exists)
        return {lang_text("Ya hay otra carpeta mis_mods\\", "There's already a folder mis_mods\\") + slug +
                    lang_text(": la suya no cambia", ": its own stays"),
                false, true};
    if (folder_of_installed)
        return {"mis_mods\\" + slug +
                    lang_text(" sigue siendo la carpeta de un mod instalado en el juego: la suya no cambia",
                              " is still the folder of a mod installed in the game: its own stays"),
                false, true};
    return {lang_text("Marcado: su carpeta pasa a ser mis_mods\\", "Ticked: its folder becomes mis_mods\\") + slug, true,
            true};
}

std::string summary_for_edit(const std::string& summary) {
    if (is_placeholder_summary(summary)) return {};
    std::string shown;
    for (size_t i = 0; i < summary.size(); ++i) {
        // "a\nb" becomes "a\r\nb", while a line feed already after a carriage return gets no
        // second one.
        if (summary[i] == '\n' && (i == 0 || summary[i - 1] != '\r')) shown += '\r';
        shown += summary[i];
    }
    return shown;
}

std::string without_carriage_returns(const std::string& text) {
    std::string kept;
    for (const char c : text)
        if (c != '\r') kept += c;
    return kept;
}

namespace {

// UTF-16 units of a UTF-8 text: two for a character of four bytes, one for
// any other character (a byte that begins none stands for one, as the
// conversion gives U+FFFD for it).
size_t utf16_units(const std::string& text) {
    size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) ++units;
        // The lead byte of a four-byte character counts a second time, for its surrogate pair: "ñ"
        // (two bytes) gives 1, an emoji of four bytes gives 2.
        if (byte >= 0xF0) ++units;
    }
    return units;
}

}  // namespace

SummaryInEdit summary_in_edit(const std::string& summary, size_t max_characters) {
    std::string shown = summary_for_edit(summary);
    // Measured after the line ends have grown and before the nulls go, so "a\nb" counts as 4 and
    // each null still takes one.
    if (utf16_units(shown) > max_characters) return {{}, SummaryFit::TooLong};
    if (shown.find('\0') == std::string::npos) return {shown, SummaryFit::Whole};
    std::erase(shown, '\0');
    return {shown, SummaryFit::WithoutNul};
}

std::string summary_to_save(const std::string& summary, bool edited, const std::string& edit_text) {
    // Returning the stored text and not the edit's keeps the carriage returns and nulls that the
    // edit's copy lost or changed.
    if (!edited) return summary;
    return without_carriage_returns(edit_text);
}

std::string summary_fit_note(SummaryFit fit) {
    switch (fit) {
        case SummaryFit::Whole: break;
        case SummaryFit::WithoutNul:
            return lang_text("El resumen tiene caracteres nulos que aquí no se ven: se guarda tal cual si no lo cambias.",
                             "The summary holds null characters that don't show here: it's kept as it is unless "
                             "you change it.");
        case SummaryFit::TooLong:
            return lang_text("El resumen es demasiado largo para mostrarlo aquí: se guarda tal cual si no escribes "
                             "otro.",
                             "The summary is too long to show here: it's kept as it is unless you write a new one.");
    }
    return {};
}

}  // namespace app
