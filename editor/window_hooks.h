#pragma once
// What the settings table, its editing and the add and delete commands ask of
// the editor window's tree and form. The window fills these in when it opens;
// an unset hook falls back to the plain work that needs no tree.
#include <cstdint>
#include <string>

#include "content/content_files.h"

struct EditorWindowHooks {
    // Refill the table keeping its selected row and its top row.
    void (*refresh_settings_table)() = nullptr;
    // The shown file's "in the mod" flag changed: redraw its tree mark.
    void (*refresh_changed_mark)() = nullptr;
    // Show the settings file at this index of the file list.
    void (*select_settings_file)(int32_t index) = nullptr;
    // Rebuild the tree, selecting the entry with this id and kind (an empty
    // id: the selected settings file, else nothing).
    void (*fill_editor_tree)(const std::string& id, ContentKind kind) = nullptr;
    // Show the entry at this index of the entries in the form (-1: none).
    void (*select_content_entry)(int32_t index) = nullptr;
    // Save the form's entry; false when it can't be saved.
    bool (*save_current_entry)(bool quiet) = nullptr;
    // Read the mod's entries again.
    void (*reload_content_list)() = nullptr;
};

void set_editor_window_hooks(const EditorWindowHooks& hooks);
const EditorWindowHooks& editor_window_hooks();
