#pragma once
// The category tree, what its selection shows, and the saving of the shown
// entry whenever the user moves on.
#include <cstdint>
#include <string>
#include <vector>

#include "content/content_files.h"
#include "editor/editor_state.h"

namespace editor {

// Rebuilds the tree from entries and files, selecting the entry at that
// index of entries (none with -1) unless a settings file is shown.
void fill_editor_tree(EditorState& state, int32_t select_entry);
// The same, selecting the entry with this id and kind; an empty id selects
// the shown settings file, else nothing.
void fill_editor_tree_selecting(EditorState& state, const std::string& id, ContentKind kind);
void select_content_entry(EditorState& state, int32_t index);
void select_settings_file(EditorState& state, int32_t index);
// Whether the settings file (the game's, the mod's or either's English file)
// is too large to be read for the table.
bool settings_file_too_large(const EditorState& state, const std::wstring& relative);
// Saves the form's entry; false when it can't be saved.
bool save_current_entry(EditorState& state, bool quiet);
// Reads the mod's record and entries again.
void reload_content_list(EditorState& state);
bool close_editor(EditorState& state);
// The shown file's "in the mod" flag from the files now on disk, and its
// tree mark with it.
void refresh_changed_mark(EditorState& state);
// How wide the text is in the tree's font, or that font made bold as the
// tree draws a bold node.
int32_t tree_text_width(HWND tree, const std::wstring& text, bool bold);
// What a tree node shows: its text and whether it is bold; `read` is false
// when the tree doesn't know the node.
struct TreeNodeLook {
    std::wstring text;
    bool bold = false;
    bool read = false;
};
TreeNodeLook tree_node_look(HWND tree, HTREEITEM node);
// Refills the table keeping its selected row and its top row.
void refresh_settings_table(EditorState& state);
// The settings files' part of the tree, once their list has come, waiting
// for it while it is still on its way; nothing when it is there already.
void settle_settings_files(EditorState& state);
// The tree scrolled so that its selected row, and the row it stands under
// when both fit, can be seen: filling and opening rows scroll the tree.
void show_tree_selection(const EditorState& state);
// Tree notifications, from the editor window.
bool tree_selection_changing(EditorState& state, intptr_t new_value);  // true refuses the change
void tree_selection_changed(EditorState& state, intptr_t new_value);
// A refill of the tree that was put off until a selection change finished.
void refill_tree_after_change(EditorState& state);
// The index in entries of the entry listed at `old_index` of `old_entries`,
// now with `new_id`: same kind, path and place in its file, so two entries
// without an id or sharing one are never taken for each other.
int32_t find_entry_again(const std::vector<ContentEntry>& old_entries, int32_t old_index,
                         const std::vector<ContentEntry>& entries, const std::string& new_id);

}  // namespace editor
