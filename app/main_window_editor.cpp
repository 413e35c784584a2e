#include "app/main_window_editor.h"

#include "app/main_window_commands.h"
#include "app/main_window_state.h"
#include "app/window_capture.h"
#include "editor/editor_window.h"

void edit_selected_mod_in_editor() {
    MainWindowState& state = main_state();
    const std::optional<ModRecord> mod = selected_mod();
    if (!mod || !state.game_found) return;
    EditorUiContext context;
    context.instance = state.instance;
    context.icon = state.icon;
    context.dpi = state.dpi;
    context.font_body = state.font_body;
    context.font_semibold = state.font_semibold;
    context.font_title = state.font_title;
    context.font_small = state.font_small;
    context.font_header = state.font_header;
    context.capture_path = state.capture_path;
    context.capture_action = state.capture_action;
    set_editor_capture_saver(save_window_capture, running_under_wine());
    const bool saved = run_editor_window(context, state.main_window, state.environment, mod->folder);
    if (!saved || !state.capture_path.empty()) return;
    // What was checked before the edit no longer holds.
    state.reports.erase(mod->id);
    fill_mod_list();
    start_mod_job(ModJobMode::Check, *mod);
}
