#pragma once
// The settings table: the rows of the shown settings file, their changed
// marks, the table's cells, title and information box, and how rows are drawn.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor_state.h"

// Makes the report-view table with its four columns (and, when given, the
// title line and the information box) as children of the parent, into the
// active editor state. The caller lays them out.
HWND create_settings_table(HWND parent, int table_id, int title_id, int info_id);

// Opens the file at this index of `files` into the document, shows the table
// and fills it from the top. False (with a red status) when it can't be read.
bool show_settings_file(int32_t index);

void fill_settings_table(int32_t selected_row, int32_t top_row);
// The table's first selected item and its top item, then a refill at them.
void refill_settings_table_in_place();
void flatten_settings_document(const JsonValue& node, PathSegments& key_path, int32_t depth,
                               std::vector<SettingsRow>& rows, std::string& notes);
RowKind settings_row_kind(const JsonValue& node);
std::string list_entry_label(const JsonValue& element, uint64_t index);
bool settings_row_changed(const SettingsDocument& document, const SettingsRow& row);
bool is_translatable_row(const SettingsRow& row);
// The row's key: its last path segment that is not all digits; empty when none.
std::string settings_row_key(const PathSegments& key_path);
void size_settings_columns();

// Answers the table's custom-draw notification with the row's colours and font.
LRESULT settings_table_custom_draw(NMLVCUSTOMDRAW* draw);

// The information box's text for the shown file, with the notes collected.
std::wstring settings_info_text(const SettingsFileEntry& file, bool only_in_mod, const std::string& notes);
