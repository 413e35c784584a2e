#pragma once
// The editor window: the modal window in which a player edits one mod's
// content and settings files.
#include <windows.h>

#include <string>

#include "editor/editor_self_check.h"
#include "editor/editor_ui_context.h"
#include "operations/kit_environment.h"

// Posted to the editor window to rebuild the tree once a selection change
// has finished.
constexpr UINT kRefillTreeMessage = WM_APP + 40;

// Runs the editor on the mod in that folder until it is closed; true when
// anything was saved. False at once, with no window, when the folder is no mod.
bool run_editor_window(const EditorUiContext& context, HWND owner, const KitEnvironment& environment,
                       const std::wstring& mod_folder);
LRESULT CALLBACK editor_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void layout_editor_window();

// Saves a window's picture in capture mode; the program hands in its own,
// and says whether the window must be on the visible screen to be copied
// (so under Wine, where off-screen windows copy as black).
void set_editor_capture_saver(WindowCaptureSaver saver, bool capture_on_screen);
// The saver handed in (null when none) and whether captured windows stay on
// the visible screen; for the editor's dialogs too.
WindowCaptureSaver editor_capture_saver();
bool editor_captures_on_screen();
