#pragma once
// The settings table: the rows of the shown settings file, their changed
// marks, the table's cells, title and information box, and how rows are drawn.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/settings_rows.h"

namespace editor {

// False when the file has too many rows to show: the table is left empty.
bool fill_settings_table(EditorState& state, int32_t selected_row, int32_t top_row);
// What the window says of such a file.
std::string too_many_rows_text();
bool is_translatable_row(const EditorState& state, const SettingsRow& row);
void size_settings_columns(const EditorState& state);

// Answers the table's custom-draw notification with the row's colours and font.
LRESULT settings_table_custom_draw(const EditorState& state, NMLVCUSTOMDRAW* draw);

// The information box's text for the shown file, with the notes collected.
std::wstring settings_info_text(const SettingsFileEntry& file, bool only_in_mod, const std::string& notes);

}  // namespace editor
