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

// A settings file's node has this value plus the file's index; a content
// node a value below it.
constexpr intptr_t kFileNodeBase = 0x100000;

// What the tree's content nodes show, parallel to the entries they were
// made from: node i shows shown[i] as texts[i] with the value values[i]. A
// node keeps its value while it stays, so a save that moves one entry
// touches that entry's node only, not every node whose index moved.
struct EntryTreeNodes {
    std::vector<HTREEITEM> roots;  // one per kind, in kind order
    std::vector<ContentEntry> shown;
    std::vector<std::string> texts;
    std::vector<HTREEITEM> nodes;
    std::vector<intptr_t> values;
    intptr_t next_value = 1;
};

// "<kinds> (<count>)", the text of a kind's root node.
std::string kind_root_text(ContentKind kind, size_t count);
// The value for the next node made (from 1 on, as fill_editor_tree makes them).
intptr_t new_entry_node_value(EntryTreeNodes& tree_nodes);
void remember_entry_node(EntryTreeNodes& tree_nodes, const ContentEntry& entry, const std::string& text,
                         HTREEITEM node, intptr_t value);
// The index in `shown` of the node with that value; -1 when none has it.
int32_t entry_index_of_node(const EntryTreeNodes& tree_nodes, intptr_t value);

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
