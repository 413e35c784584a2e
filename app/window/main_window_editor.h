#pragma once
// The main window's side of "1.  Edit my mod": it lends the editor its
// instance, icon, DPI, fonts and capture settings.
#include <string>

namespace app {

struct MainWindowState;

// Runs the editor on the mod in that folder; true when it wrote changes into
// the mod.
bool open_editor_for_mod(MainWindowState& state, const std::wstring& folder);

}  // namespace app
