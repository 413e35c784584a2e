/*
 * Answers the settings table's and the editing commands' calls for now: filling only empties the
 * active editor's table, sizing columns does nothing, and the others share one status line notice.
 * The arguments are ignored.
 */
#include "editor/editor_merge_points.h"

#include "editor/editor_state.h"
#include "foundation/lang.h"

namespace {
void not_there_yet() {
    set_editor_status(lang_text("Esto todavía no está en el editor.", "This is not in the editor yet."), kStatusInfo);
}
}  // namespace

void fill_settings_table_call(int, int) { SendMessageW(active_editor().table, LVM_DELETEALLITEMS, 0, 0); }
void show_add_menu_call() { not_there_yet(); }
void ask_and_delete_entry_call() { not_there_yet(); }
void change_settings_value_call(int) { not_there_yet(); }
void ask_revert_settings_file_call() { not_there_yet(); }
void settings_row_menu_call(int, POINT) { not_there_yet(); }
void size_settings_columns_call() {}
