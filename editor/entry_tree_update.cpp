#include "editor/entry_tree_update.h"

#include "content/choice_list_updates.h"
#include "content/content_reread.h"
#include "editor/editor_state.h"
#include "editor/editor_tree.h"
#include "editor/entry_form.h"
#include "editor/field_catalogue.h"
#include "foundation/platform.h"

namespace editor {
namespace {

bool same_entry(const ContentEntry& a, const ContentEntry& b) {
    return a.kind == b.kind && a.path == b.path && a.id == b.id && a.name == b.name;
}

// The same thing, perhaps renamed: its node is kept and given the new name,
// as a tree view deletes and makes nodes far more slowly than it renames one.
bool same_thing(const ContentEntry& a, const ContentEntry& b) {
    return a.kind == b.kind && a.path == b.path && !a.id.empty() && a.id == b.id;
}

void set_node_text(HWND tree, HTREEITEM node, const std::string& text) {
    std::wstring wide = utf8_to_wide(text);
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = node;
    item.pszText = wide.data();
    SendMessageW(tree, TVM_SETITEMW, 0, LPARAM(&item));
}

HTREEITEM insert_node(HWND tree, HTREEITEM root, HTREEITEM after, const std::string& text, intptr_t value) {
    std::wstring wide = utf8_to_wide(text);
    TVINSERTSTRUCTW insert{};
    insert.hParent = root;
    insert.hInsertAfter = after ? after : TVI_FIRST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = wide.data();
    insert.item.lParam = value;
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, LPARAM(&insert)));
}

// The end of the run of entries of the kind that begins at `start`.
size_t end_of_kind(const std::vector<ContentEntry>& entries, size_t start, int kind) {
    while (start < entries.size() && int(entries[start].kind) == kind) ++start;
    return start;
}

// Where one kind's nodes go: from the old entries' run to the new one's.
struct KindRuns {
    ContentKind kind;
    size_t at;         // where both runs begin
    size_t old_count;  // nodes of the kind in the record
    size_t new_count;  // entries of the kind now
    HTREEITEM root;
};

// One kind's nodes brought to its entries now: nodes whose entry stays, or
// whose thing stays in place under a new name, keep their place and value
// (their text set again only when it changed), the others are deleted, and a
// node is made for each entry new to the kind.
// Both runs are in the entries' order, so walking them side by side keeps
// every node that stays, whatever moved; any order gives the right tree.
void update_kind(EditorState& state, const KindRuns& runs) {
    EntryTreeNodes& tree = state.entry_nodes;
    const std::vector<ContentEntry>& entries = state.entries;
    EntryTreeNodes kind;  // the kind's part of the record, made anew
    size_t old_index = runs.at;
    const size_t old_end = runs.at + runs.old_count;
    const auto drop_old = [&] { SendMessageW(state.tree, TVM_DELETEITEM, 0, LPARAM(tree.nodes[old_index++])); };
    for (size_t index = runs.at; index < runs.at + runs.new_count; ++index) {
        const ContentEntry& entry = entries[index];
        // Old nodes that come before this entry, or stand where it does
        // without being it, are gone.
        const auto stays = [&] { return old_index < old_end && same_thing(tree.shown[old_index], entry); };
        while (old_index < old_end && !stays() && !same_entry(tree.shown[old_index], entry) &&
               !content_entry_less(entry, tree.shown[old_index]))
            drop_old();
        std::string text = content_entry_display_name(state, entry);
        if (stays() || (old_index < old_end && same_entry(tree.shown[old_index], entry))) {
            if (text != tree.texts[old_index]) set_node_text(state.tree, tree.nodes[old_index], text);
            remember_entry_node(kind, entry, text, tree.nodes[old_index], tree.values[old_index]);
            ++old_index;
            continue;
        }
        const HTREEITEM after = kind.nodes.empty() ? nullptr : kind.nodes.back();
        const intptr_t value = new_entry_node_value(tree);
        remember_entry_node(kind, entry, text, insert_node(state.tree, runs.root, after, text, value), value);
    }
    while (old_index < old_end) drop_old();
    const auto splice = [&](auto& list, auto& made) {
        const auto first = list.begin() + ptrdiff_t(runs.at);
        list.erase(first, first + ptrdiff_t(runs.old_count));
        list.insert(list.begin() + ptrdiff_t(runs.at), std::make_move_iterator(made.begin()),
                    std::make_move_iterator(made.end()));
    };
    splice(tree.shown, kind.shown), splice(tree.texts, kind.texts), splice(tree.nodes, kind.nodes),
        splice(tree.values, kind.values);
    if (runs.old_count != runs.new_count) set_node_text(state.tree, runs.root, kind_root_text(runs.kind, runs.new_count));
}

}  // namespace

std::string kind_root_text(ContentKind kind, size_t count) {
    return content_kind_name(kind, true) + " (" + std::to_string(count) + ")";
}

intptr_t new_entry_node_value(EntryTreeNodes& tree_nodes) { return tree_nodes.next_value++; }

void remember_entry_node(EntryTreeNodes& tree_nodes, const ContentEntry& entry, const std::string& text,
                         HTREEITEM node, intptr_t value) {
    tree_nodes.shown.push_back(entry);
    tree_nodes.texts.push_back(text);
    tree_nodes.nodes.push_back(node);
    tree_nodes.values.push_back(value);
}

int32_t entry_index_of_node(const EntryTreeNodes& tree_nodes, intptr_t value) {
    for (size_t i = 0; i < tree_nodes.values.size(); ++i)
        if (tree_nodes.values[i] == value) return int32_t(i);
    return -1;
}

void show_recipe_names(EditorState& state) {
    editor_choice_lists(state);
    EntryTreeNodes& tree = state.entry_nodes;
    if (tree.nodes.size() != tree.shown.size() || tree.texts.size() != tree.shown.size()) return;
    for (size_t i = 0; i < tree.shown.size(); ++i) {
        if (tree.shown[i].kind != ContentKind::Recipe) continue;
        std::string text = content_entry_display_name(state, tree.shown[i]);
        if (text == tree.texts[i]) continue;
        tree.texts[i] = std::move(text);
        set_node_text(state.tree, tree.nodes[i], tree.texts[i]);
    }
}

void update_entry_tree(EditorState& state, int32_t select_entry) {
    EntryTreeNodes& tree = state.entry_nodes;
    const std::vector<ContentEntry>& entries = state.entries;
    const size_t count = tree.shown.size();
    // Values run out only after about a million nodes made in place.
    if (tree.roots.size() != 6 || tree.nodes.size() != count || tree.texts.size() != count ||
        tree.values.size() != count || tree.next_value + intptr_t(entries.size()) >= kFileNodeBase) {
        fill_editor_tree(state, select_entry);
        return;
    }
    size_t at = 0;
    for (int kind = 0; kind < 6; ++kind) {
        const KindRuns runs{ContentKind(kind), at, end_of_kind(tree.shown, at, kind) - at, end_of_kind(entries, at, kind) - at,
                            tree.roots[size_t(kind)]};
        update_kind(state, runs);
        at += runs.new_count;
    }
    if (state.selected_file >= 0) return;
    HTREEITEM wanted = select_entry >= 0 && size_t(select_entry) < tree.nodes.size() ? tree.nodes[size_t(select_entry)]
                                                                                       : nullptr;
    if (reinterpret_cast<HTREEITEM>(SendMessageW(state.tree, TVM_GETNEXTITEM, TVGN_CARET, 0)) != wanted)
        SendMessageW(state.tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(wanted));
    show_tree_selection(state);
}

int32_t reread_after_save(EditorState& state, const ContentEntry& saved, int32_t saved_index) {
    // The saved entry is found again among the things of its own file.
    std::vector<ContentEntry> old_of_file;
    int32_t index_in_file = -1;
    for (size_t i = 0; i < state.entries.size(); ++i) {
        if (state.entries[i].path != saved.path) continue;
        if (int32_t(i) == saved_index) index_in_file = int32_t(old_of_file.size());
        old_of_file.push_back(state.entries[i]);
    }
    // The lists as they were before the save follow a new name in place;
    // anything more, or lists still on their way (made from the files before
    // the save), and the engine is asked again on its thread.
    ChoiceLists& lists = editor_choice_lists(state);
    reread_saved_files(state.mod, state.entries, saved);
    if (choice_lists_on_their_way(state) ||
        (lists.error.empty() && !rename_in_choice_lists(lists, state.entries, saved, state.entry_json)))
        ask_again_for_choice_lists(state);
    return find_entry_again(old_of_file, index_in_file, state.entries, json_string_or(state.entry_json, "id", ""));
}

}  // namespace editor
