#include "app/window/main_window_editor.h"

#include "app/window/main_window_state.h"
#include "editor/editor_window.h"

namespace app {

bool open_editor_for_mod(MainWindowState& state, const std::wstring& folder) {
    // A second queued "Edit my mod" would open a second editor on the mod.
    if (state.editor_open) return false;
    editor::EditorUiContext context;
    context.instance = state.instance;
    context.icon = state.icon;
    context.dpi = state.dpi;
    context.capture_path = state.capture.path;
    context.capture = state.capture.request;
    state.editor_open = true;
    const bool saved = editor::run_editor_window(context, state.main_window, state.environment, folder);
    state.editor_open = false;
    if (state.close_after_editor) {
        // The window was asked to close while the editor ran: it closes now
        // that the editor has saved and gone.
        DestroyWindow(state.main_window);
        return false;
    }
    return saved;
}

bool close_editor_before_window(MainWindowState& state) {
    if (!state.editor_open) return false;
    if (editor::close_editor_of(state.main_window)) state.close_after_editor = true;
    return true;
}

}  // namespace app
