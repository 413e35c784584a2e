#include "app/window/main_window_editor.h"

#include "app/window/main_window_state.h"
#include "editor/editor_window.h"

namespace app {

bool open_editor_for_mod(MainWindowState& state, const std::wstring& folder) {
    editor::EditorUiContext context;
    context.instance = state.instance;
    context.icon = state.icon;
    context.dpi = state.dpi;
    context.capture_path = state.capture.path;
    context.capture = state.capture.request;
    return editor::run_editor_window(context, state.main_window, state.environment, folder);
}

}  // namespace app
