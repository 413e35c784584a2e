#pragma once
// The editor window: the modal window in which a player edits one mod's
// content and settings files.
#include <windows.h>

#include <memory>
#include <string>

#include "editor/editor_state.h"
#include "editor/editor_ui_context.h"
#include "operations/kit_environment.h"

namespace editor {

// The window classes of the editor and its form pane.
constexpr const wchar_t* kEditorWindowClass = L"TalleronEditor";
constexpr const wchar_t* kFormPaneClass = L"TalleronForm";

// Posted to the editor window to rebuild the tree once a selection change
// has finished.
constexpr UINT kRefillTreeMessage = WM_APP + 40;
// The list of settings files made while the window opened has come.
constexpr UINT kSettingsFilesMessage = WM_APP + 41;
// The engine's catalogue for the pick lists, or the block list, has come.
constexpr UINT kChoiceListsMessage = WM_APP + 42;

// Makes the editor window on the mod in that folder, not yet shown: its
// controls, its tree filled and nothing picked. Null, with no window, when
// the folder is no mod or the window can't be made. The record owns the
// window: the window goes with it.
std::unique_ptr<EditorState> make_editor_window(const EditorUiContext& context, HWND owner,
                                                const KitEnvironment& environment, const std::wstring& mod_folder);
// Runs the editor on the mod in that folder until it is closed; true when
// anything was saved. False at once, with no window, when the folder is no mod.
bool run_editor_window(const EditorUiContext& context, HWND owner, const KitEnvironment& environment,
                       const std::wstring& mod_folder);
// The owner is asked to close: its editor, when one is open, closes as its
// Close does (saving the shown entry). False while the editor stays open: the
// save failed and the player kept it, or a box of the editor's is open.
bool close_editor_of(HWND owner);
// Moves every control to its place for the window's present size.
void layout_editor_window(EditorState& state);

}  // namespace editor
