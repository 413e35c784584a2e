#pragma once
// The category tree, what its selection shows, and the saving of the shown
// entry whenever the user moves on.
#include <cstdint>
#include <string>

#include <vector>

#include "content/content_files.h"

// Rebuilds the tree from entries and files, selecting the entry at that
// index of entries (none with -1) unless a settings file is shown.
void fill_editor_tree(int32_t select_entry);
void select_content_entry(int32_t index);
void select_settings_file(int32_t index);
bool save_current_entry(bool quiet);
void reload_content_list();
bool close_editor();
void refresh_changed_mark();
void refresh_settings_table();
// Tree notifications, from the editor window.
bool tree_selection_changing(intptr_t new_value);  // true refuses the change
void tree_selection_changed(intptr_t new_value);
// A refill of the tree that was put off until a selection change finished.
void refill_tree_after_change();
// The index in entries of the entry read as `entry` at `old_index` of
// `old_entries`: same kind, path and id, counted among its twins, so two
// entries without an id or sharing one are never taken for each other.
int32_t find_entry_again(const std::vector<ContentEntry>& old_entries, int32_t old_index,
                         const std::vector<ContentEntry>& entries, const std::string& new_id);
