#pragma once
// The main window's side of "1.  Edit my mod": it lends the editor its
// instance, icon and fonts, and checks the mod again after a save.
void edit_selected_mod_in_editor();
