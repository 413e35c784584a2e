#include "ui/capture_action.h"

namespace ui {
namespace {
constexpr std::string_view kEditor = "editor";
constexpr std::string_view kSettingsFilePrefix = "editor:ajuste:";

ContentKind form_kind_of(std::string_view word) {
    if (word == "receta") return ContentKind::Recipe;
    if (word == "criatura") return ContentKind::Creature;
    if (word == "horda") return ContentKind::Horde;
    if (word == "mazmorra") return ContentKind::Dungeon;
    return ContentKind::Item;
}

CaptureRequest editor_request(std::string_view word) {
    if (word == "editor-idavuelta") return {CaptureAction::EditorRoundTrip};
    if (word == "editor-cambios") return {CaptureAction::EditorChanges};
    if (word == "editor-tabla") return {CaptureAction::EditorTable};
    if (word == "editor-forma") return {CaptureAction::EditorShape};
    if (word == "editor:valor") return {CaptureAction::EditorValueDialog};
    if (word.substr(0, kSettingsFilePrefix.size()) == kSettingsFilePrefix)
        return {CaptureAction::EditorSettingsFile, ContentKind::Item,
                std::string(word.substr(kSettingsFilePrefix.size()))};
    // "editor", one separator (":" or "-" by custom), then the kind's word.
    const std::string_view kind_word = word.size() > kEditor.size() + 1 ? word.substr(kEditor.size() + 1) : "";
    if (kind_word == "abajo") return {CaptureAction::EditorFormBelow};
    return {CaptureAction::EditorForm, form_kind_of(kind_word)};
}
}  // namespace

CaptureRequest parse_capture_action(std::string_view word) {
    if (word == "revisar") return {CaptureAction::Check};
    if (word == "instalar") return {CaptureAction::Install};
    if (word == "dialogo") return {CaptureAction::CreateDialog};
    if (word == "renombrar") return {CaptureAction::RenameDialog};
    if (word.substr(0, kEditor.size()) == kEditor) return editor_request(word);
    return {};
}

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
