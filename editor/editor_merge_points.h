#pragma once
// The editor window's calls into the settings table, settings editing and
// add/delete, which are built beside it. Until they are joined in, each call
// only tells the user in the status line that this is not there yet.
#include <windows.h>

void fill_settings_table_call(int selected_row, int top_row);
void show_add_menu_call();
void ask_and_delete_entry_call();
void change_settings_value_call(int row);
void ask_revert_settings_file_call();
void settings_row_menu_call(int row, POINT screen_point);
void size_settings_columns_call();
