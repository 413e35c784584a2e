#pragma once
// What a capture-mode run does (TALLERON_ACCION), read once from its word
// into a value that the windows switch on. No window calls.
#include <cstdint>
#include <string>
#include <string_view>

#include "content/content_kind.h"

namespace ui {

enum class CaptureAction : int32_t {
    ShowWindow,          // no word, or one the program doesn't know: the main window as it opens
    Check,               // "revisar": the selected mod's check, captured with its result
    Install,             // "instalar": the same with an install
    CreateDialog,        // "dialogo": the create dialog's own picture
    RenameDialog,        // "renombrar": the rename dialog's own picture
    EditorForm,          // "editor", "editor:<kind>": the first entry of a kind in the editor
    EditorFormBelow,     // "editor:abajo": a creature's form scrolled down
    EditorRoundTrip,     // "editor-idavuelta": every entry opened, read and written back
    EditorChanges,       // "editor-cambios": a creature changed through its form
    EditorTable,         // "editor-tabla": the settings table's editing steps
    EditorShape,         // "editor-forma": a fixed-list setting changed and put back
    EditorValueDialog,   // "editor:valor": the value dialog's picture
    EditorSettingsFile,  // "editor:ajuste:<file>": a settings file's table
};

struct CaptureRequest {
    CaptureAction action = CaptureAction::ShowWindow;
    ContentKind form_kind = ContentKind::Item;  // EditorForm: the kind whose first entry is shown
    std::string settings_file;                  // EditorSettingsFile: the file as the game's mods folder names it
    bool operator==(const CaptureRequest&) const = default;
};

// Words are compared exactly, in UTF-8. Every word that starts with "editor"
// opens the editor; after "editor" and one separator, "receta", "criatura",
// "horda" and "mazmorra" name a kind, and any other word an item.
CaptureRequest parse_capture_action(std::string_view word);

// The action runs in the editor window (the main window closes without a picture).
bool opens_editor(CaptureAction action);
// The action's picture is a dialog's, saved by the dialog itself.
bool dialog_takes_picture(CaptureAction action);

}  // namespace ui
