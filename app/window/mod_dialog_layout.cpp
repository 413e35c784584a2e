/*
 * Builds the create and rename dialogs as lists of rows, each with an id, a kind, a text, a box
 * and a font role, and makes no window itself. Boxes read x, y, width, height in design units, so
 * moving one row means checking its neighbours by hand. Rows whose id is -1 are never looked up
 * again; the others carry the ids by which the dialog code finds its controls. The rename design
 * is built for a summary that fits, then adjusted when the edit can't hold it whole.
 */
#include "app/window/mod_dialog_layout.h"

#include "app/window/mod_dialog_texts.h"
#include "foundation/lang.h"
#include "foundation/platform.h"

namespace app {
using ui::ControlKind;
using ui::FontRole;

// The preview label starts empty because its text depends on the name typed; the dialog code fills
// it once the controls exist. Its box runs from 70 to 102, which leaves 12 units before the
// author's label at 114.
DialogDesign create_dialog_design() {
    auto t = [](const char* spanish, const char* english) { return lang_text_wide(spanish, english); };
    return {t("Crear un mod nuevo", "Create a new mod"),
            {470, 292},
            {
                {-1, ControlKind::Label, t("¿Cómo se va a llamar tu mod?", "What will your mod be called?"),
                 {20, 16, 420, 20}, FontRole::Semibold},
                {kNameEditId, ControlKind::Edit, L"", {20, 40, 420, 26}, FontRole::Body},
                // Two lines: a long name's slug appears twice in it.
                {kPreviewLabelId, ControlKind::TextLabel, L"", {20, 70, 430, 32}, FontRole::Small},
                {-1, ControlKind::Label, t("Tu nombre de autor (opcional)", "Your author name (optional)"),
                 {20, 114, 420, 20}, FontRole::Semibold},
                {kAuthorEditId, ControlKind::Edit, L"", {20, 138, 420, 26}, FontRole::Body},
                {-1, ControlKind::Label,
                 t("Tu mod empezará con una criatura, un arma, una comida, una horda y una mazmorra que ya funcionan.",
                   "Your mod will start with a creature, a weapon, a food, a horde and a dungeon that already work."),
                 {20, 174, 430, 40}, FontRole::Small},
                {kDialogOkId, ControlKind::DefaultButton, t("Crear", "Create"), {230, 218, 100, 30}, FontRole::Body},
                {kDialogCancelId, ControlKind::Button, t("Cancelar", "Cancel"), {340, 218, 100, 30}, FontRole::Body},
            }};
}

// The edits start from the mod's own texts, turned from UTF-8 to UTF-16, but the summary comes
// from `summary` and not from mod.summary, since the edit may have to start with less than the mod
// holds.
DialogDesign rename_dialog_design(const ModRecord& mod, const SummaryInEdit& summary) {
    auto t = [](const char* spanish, const char* english) { return lang_text_wide(spanish, english); };
    DialogDesign design{t("Cambiar nombre y datos del mod", "Rename the mod and change its details"),
            {500, 430},
            {
                {-1, ControlKind::Label, t("Nombre del mod", "Mod name"), {20, 14, 450, 20}, FontRole::Semibold},
                {kNameEditId, ControlKind::Edit, utf8_to_wide(mod.name), {20, 36, 450, 26}, FontRole::Body},
                {kFolderCheckboxId, ControlKind::CheckBox,
                 t("Cambiar también el nombre de su carpeta", "Also rename its folder"), {20, 68, 450, 22},
                 FontRole::Body},
                {kPreviewLabelId, ControlKind::TextLabel, L"", {40, 90, 440, 34}, FontRole::Small},
                {-1, ControlKind::Label, t("Autor", "Author"), {20, 130, 300, 20}, FontRole::Semibold},
                {kAuthorEditId, ControlKind::Edit, utf8_to_wide(mod.author), {20, 152, 320, 26}, FontRole::Body},
                {-1, ControlKind::Label, t("Versión", "Version"), {356, 130, 114, 20}, FontRole::Semibold},
                {kVersionEditId, ControlKind::Edit, utf8_to_wide(mod.version), {356, 152, 114, 26}, FontRole::Body},
                {-1, ControlKind::Label, t("Qué trae, en una frase", "What it adds, in one sentence"),
                 {20, 190, 450, 20}, FontRole::Semibold},
                {kSummaryEditId, ControlKind::MultiLineEdit, utf8_to_wide(summary.shown), {20, 212, 450, 70},
                 FontRole::Body},
                {-1, ControlKind::Label,
                 t("Los ids de lo que ya tiene tu mod (objetos, criaturas...) no cambian: así no se rompen las "
                   "partidas guardadas.",
                   "The ids of what your mod already has (items, creatures...) don't change: that way saved games "
                   "don't break."),
                 {20, 292, 450, 40}, FontRole::Small},
                {kDialogOkId, ControlKind::DefaultButton, t("Guardar", "Save"), {260, 346, 100, 30}, FontRole::Body},
                {kDialogCancelId, ControlKind::Button, t("Cancelar", "Cancel"), {370, 346, 100, 30}, FontRole::Body},
            }};
    if (summary.fit == SummaryFit::Whole) return design;
    // A shorter edit, with the lines that say how the summary is kept under it.
    for (ui::ControlRow& row : design.rows)
        if (row.id == kSummaryEditId) row.box.height = 40;
    // The edit now ends at 212 + 40 = 252, so a note from 256 to 288 fits above the label about
    // ids at 292. At its full height of 70 the edit would reach 282 and the two would overlap.
    design.rows.push_back({-1, ControlKind::TextLabel, utf8_to_wide(summary_fit_note(summary.fit)), {20, 256, 450, 32},
                           FontRole::Small});
    return design;
}

}  // namespace app
