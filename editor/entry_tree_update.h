#pragma once
// The content part of the editor's tree kept up to date in place: after a
// save only the nodes whose entry, text or place changed are touched, so the
// tree of a mod with thousands of things is not built again for each save.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/content_files.h"

namespace editor {

struct EditorState;

// What the tree's content nodes show, parallel to the entries they were
// made from: node i shows shown[i] as texts[i] with the value i + 1.
struct EntryTreeNodes {
    std::vector<HTREEITEM> roots;  // one per kind, in kind order
    std::vector<ContentEntry> shown;
    std::vector<std::string> texts;
    std::vector<HTREEITEM> nodes;
};

// "<kinds> (<count>)", the text of a kind's root node.
std::string kind_root_text(ContentKind kind, size_t count);
void remember_entry_node(EntryTreeNodes& tree_nodes, const ContentEntry& entry, const std::string& text,
                         HTREEITEM node);

// The running editor's tree brought to its entries as they are now, then
// the entry at that index selected (none with -1) unless a settings file is
// shown: what fill_editor_tree gives, minus the work on unchanged nodes.
// Settings nodes stay as they are. Call with the editor busy.
void update_entry_tree(EditorState& state, int32_t select_entry);
// The recipes' nodes given their results' names from the pick lists (waiting
// for them while they are on their way).
void show_recipe_names(EditorState& state);
// After a save of `saved`, listed before at `saved_index` of the entries:
// the mod's lists read again for the files the save wrote and the pick
// lists brought up to date; the index of the saved entry now (-1: gone).
int32_t reread_after_save(EditorState& state, const ContentEntry& saved, int32_t saved_index);

}  // namespace editor
