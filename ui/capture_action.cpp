/*
 * Turns one command word into a request: parse_capture_action matches the plain words and hands
 * whatever starts with "editor" to editor_request, which may add a content kind or a settings
 * file. Unknown words fall back to showing the window or to the Item form, so parsing never fails.
 * The two predicates then sort the actions.
 */
#include "ui/capture_action.h"

namespace ui {
namespace {
constexpr std::string_view kEditor = "editor";
constexpr std::string_view kSettingsFilePrefix = "editor:ajuste:";

CaptureRequest request(CaptureAction action, ContentKind kind = ContentKind::Item, std::string_view file = {}) {
    return {action, kind, std::string(file)};
}

ContentKind form_kind_of(std::string_view word) {
    if (word == "receta") return ContentKind::Recipe;
    if (word == "criatura") return ContentKind::Creature;
    if (word == "horda") return ContentKind::Horde;
    if (word == "mazmorra") return ContentKind::Dungeon;
    return ContentKind::Item;
}

// The full words are compared first; otherwise "editor-tabla" would be split into the unknown kind
// "tabla" and open the Item form.
CaptureRequest editor_request(std::string_view word) {
    if (word == "editor-idavuelta") return request(CaptureAction::EditorRoundTrip);
    if (word == "editor-cambios") return request(CaptureAction::EditorChanges);
    if (word == "editor-tabla") return request(CaptureAction::EditorTable);
    if (word == "editor-forma") return request(CaptureAction::EditorShape);
    if (word == "editor:valor") return request(CaptureAction::EditorValueDialog);
    // substr shortens itself on a short word, so no length check is needed. The rest is kept as it
    // stands, and the bare prefix gives an empty file name.
    if (word.substr(0, kSettingsFilePrefix.size()) == kSettingsFilePrefix)
        return request(CaptureAction::EditorSettingsFile, ContentKind::Item, word.substr(kSettingsFilePrefix.size()));
    // "editor", one separator (":" or "-" by custom), then the kind's word.
    const std::string_view kind_word = word.size() > kEditor.size() + 1 ? word.substr(kEditor.size() + 1) : "";
    // "editor" and "editor:" both leave an empty kind word, while "editor:abajo" leaves "abajo",
    // which is an action and not a kind.
    if (kind_word == "abajo") return request(CaptureAction::EditorFormBelow);
    return request(CaptureAction::EditorForm, form_kind_of(kind_word));
}
}  // namespace

CaptureRequest parse_capture_action(std::string_view word) {
    if (word == "revisar") return request(CaptureAction::Check);
    if (word == "instalar") return request(CaptureAction::Install);
    if (word == "dialogo") return request(CaptureAction::CreateDialog);
    if (word == "renombrar") return request(CaptureAction::RenameDialog);
    if (word.substr(0, kEditor.size()) == kEditor) return editor_request(word);
    return request(CaptureAction::ShowWindow);
}

// A new editor action must be listed here, or the default answers false for it.
bool opens_editor(CaptureAction action) {
    switch (action) {
        case CaptureAction::EditorForm:
        case CaptureAction::EditorFormBelow:
        case CaptureAction::EditorRoundTrip:
        case CaptureAction::EditorChanges:
        case CaptureAction::EditorTable:
        case CaptureAction::EditorShape:
        case CaptureAction::EditorValueDialog:
        case CaptureAction::EditorSettingsFile: return true;
        default: return false;
    }
}

bool dialog_takes_picture(CaptureAction action) {
    return action == CaptureAction::CreateDialog || action == CaptureAction::RenameDialog;
}

}  // namespace ui
