#include "app/window/mod_dialog_texts.h"

#include "foundation/lang.h"
#include "operations/mod_details.h"

namespace app {

CreatePreview create_preview(const std::string& slug, bool folder_exists) {
    if (slug.empty()) return {lang_text("Escribe un nombre para tu mod.", "Type a name for your mod."), false};
    if (folder_exists)
        return {lang_text("Ya tienes un mod con ese nombre: elige otro.",
                          "You already have a mod with that name: pick another."),
                false};
    return {lang_text("Se guardará en mis_mods\\", "It will be saved in mis_mods\\") + slug +
                lang_text("  ·  sus ids empezarán por ", "  ·  its ids will start with ") + slug + "_",
            true};
}

RenamePreview rename_preview(const std::string& slug, const std::string& mod_id, bool installed, bool folder_exists) {
    const std::string stays = lang_text("Su carpeta sigue siendo mis_mods\\", "Its folder stays mis_mods\\") + mod_id;
    if (slug.empty()) return {lang_text("Escribe un nombre.", "Type a name."), false, false};
    if (slug == mod_id) return {stays, false, true};
    if (installed)
        return {stays + lang_text(" (está instalado: quítalo del juego para cambiarla)",
                                  " (it's installed: remove it from the game to change it)"),
                false, true};
    if (folder_exists)
        return {lang_text("Ya hay otra carpeta mis_mods\\", "There's already a folder mis_mods\\") + slug +
                    lang_text(": la suya no cambia", ": its own stays"),
                false, true};
    return {lang_text("Marcado: su carpeta pasa a ser mis_mods\\", "Ticked: its folder becomes mis_mods\\") + slug, true,
            true};
}

std::string summary_for_edit(const std::string& summary) {
    if (is_placeholder_summary(summary)) return {};
    std::string shown;
    for (size_t i = 0; i < summary.size(); ++i) {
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

SummaryInEdit summary_in_edit(const std::string& summary, size_t max_characters) {
    if (is_placeholder_summary(summary)) return {};
    // The cut falls before a character's first byte, and never inside a CR LF.
    size_t characters = 0;
    size_t cut = 0;
    for (; cut < summary.size(); ++cut) {
        if ((static_cast<unsigned char>(summary[cut]) & 0xC0) == 0x80) continue;
        if (characters == max_characters) break;
        ++characters;
    }
    if (cut < summary.size() && cut > 0 && summary[cut - 1] == '\r' && summary[cut] == '\n') --cut;
    return {summary_for_edit(summary.substr(0, cut)), summary.substr(cut)};
}

std::string summary_to_save(const std::string& summary, const SummaryInEdit& given, bool edited,
                            const std::string& edit_text) {
    if (!edited) return summary;
    return without_carriage_returns(edit_text) + given.rest;
}

std::string long_summary_note() {
    return lang_text("Resumen largo: aquí solo se ve el principio; el resto se guarda tal cual.",
                     "Long summary: only its beginning is shown here; the rest is kept as it is.");
}

}  // namespace app
