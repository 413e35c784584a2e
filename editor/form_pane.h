#pragma once
// The form pane's window: edit marks, scrolling, re-layout on resizing, the
// table fields' Add and Remove, and reading the inputs back into the entry.
#include <windows.h>

#include <string>

#include "editor/editor_state.h"

namespace editor {

// The pane's window procedure; the pane is made with its editor's record as
// its creation parameter.
LRESULT CALLBACK form_pane_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Writes every input into entry_json and entry_english; false, with the
// message set, at the first input that can't be taken.
bool read_entry_form(EditorState& state, std::string& message);
// After a save, what every input holds is what the file holds: typing the
// earlier value back is then a change like any other.
void take_form_as_shown(EditorState& state);
// The table commands; a field index that names no table field does nothing.
void add_table_row(EditorState& state, uint64_t field_index);
void remove_table_row(EditorState& state, uint64_t field_index, int32_t row);

}  // namespace editor
