/*
 * Builds the editor's context from the main window's state, runs the editor on one mod folder and
 * hands back its result.
 */
#include "app/main_window_editor.h"

#include "app/main_window_state.h"
#include "app/window_capture.h"
#include "editor/editor_window.h"

bool open_editor_for_mod(const std::wstring& folder) {
    const MainWindowState& state = main_state();
    // The fonts and the icon are lent as handles: MainWindowState keeps them until the process
    // ends.
    editor::EditorUiContext context;
    context.instance = state.instance;
    context.icon = state.icon;
    context.dpi = state.dpi;
    context.font_body = state.font_body;
    context.font_semibold = state.font_semibold;
    context.font_title = state.font_title;
    context.font_small = state.font_small;
    context.capture_path = state.capture_path;
    context.capture_action = state.capture_action;
    context.capture_saver = save_window_capture;
    context.capture_on_screen = running_under_wine();
    return editor::run_editor_window(context, state.main_window, state.environment, folder);
}
