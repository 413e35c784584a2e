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
bool is_translatable_row(const SettingsRow& row);
void size_settings_columns();

// Answers the table's custom-draw notification with the row's colours and font.
LRESULT settings_table_custom_draw(NMLVCUSTOMDRAW* draw);

// The information box's text for the shown file, with the notes collected.
std::wstring settings_info_text(const SettingsFileEntry& file, bool only_in_mod, const std::string& notes);
