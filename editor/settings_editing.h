#pragma once
// Changes to the rows of the settings table: toggles, fixed choices, typed
// values with their English texts, list entries, putting a file back as in
// the game. Every change is saved into the mod at once.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "editor/editor_state.h"
#include "editor/settings_changes.h"
#include "editor/field_catalogue.h"

namespace editor {

enum SettingsRowCommand : int {
    kChangeValueCommand = 40,
    kUseGameValueCommand = 41,
    kDuplicateEntryCommand = 42,
    kDeleteEntryCommand = 43,
    kAddEntryCommand = 44,
};

void change_settings_value(EditorState& state, int32_t row_index);
void settings_row_menu(EditorState& state, int32_t row_index, POINT screen_point);
void edit_settings_list(EditorState& state, int32_t row_index, int command);
JsonValue list_entry_template(const EditorState& state, const SettingsRow& row);
void set_english_copy_value(EditorState& state, const SettingsRow& row, const JsonValue& value);
bool save_current_settings_file(EditorState& state);
void ask_revert_settings_file(EditorState& state);
// The fixed list a text row chooses from (the world's shape, a creature's
// temper); null for a row typed freely.
const std::vector<ChoiceEntry>* fixed_choices_for_row(const EditorState& state, const PathSegments& key_path);

// Whether the row menu's "Use the game's value" works for the row: the game
// has a value there and the row differs from it.
bool can_use_game_value(const EditorState& state, const SettingsRow& row);

// The settings table's messages from the editor window: its notifications
// (double click, Enter, F2, Space, right click, Applications key, custom draw)
// and the dialog-style Enter that reaches the window as IDOK. Each returns
// true with its answer when it took the message.
bool handle_settings_table_notify(EditorState& state, const NMHDR* header, LRESULT& result);
bool handle_settings_table_command(EditorState& state, WPARAM wparam);

}  // namespace editor
