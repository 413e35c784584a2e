#pragma once
// The main window's side of "1.  Edit my mod": it lends the editor its
// instance, icon, DPI, fonts and capture settings.
#include <string>

namespace app {

struct MainWindowState;

// Runs the editor on the mod in that folder; true when it wrote changes into
// the mod. False at once while an editor is open.
bool open_editor_for_mod(MainWindowState& state, const std::wstring& folder);
// The main window is asked to close while an editor is open: the editor
// closes first, saving as its Close does, and the window follows once it has
// gone; while the editor stays (its save failed), so does the window. False
// when no editor is open.
bool close_editor_before_window(MainWindowState& state);

}  // namespace app
