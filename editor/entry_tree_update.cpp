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

void set_node(HWND tree, HTREEITEM node, const std::string* text, intptr_t value) {
    std::wstring wide = text ? utf8_to_wide(*text) : std::wstring();
    TVITEMW item{};
    item.mask = TVIF_PARAM | (text ? TVIF_TEXT : 0u);
    item.hItem = node;
    item.pszText = wide.data();
    item.lParam = value;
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

}  // namespace

std::string kind_root_text(ContentKind kind, size_t count) {
    return content_kind_name(kind, true) + " (" + std::to_string(count) + ")";
}

void remember_entry_node(EntryTreeNodes& tree_nodes, const ContentEntry& entry, const std::string& text,
                         HTREEITEM node) {
    tree_nodes.shown.push_back(entry);
    tree_nodes.texts.push_back(text);
    tree_nodes.nodes.push_back(node);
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
        set_node(state.tree, tree.nodes[i], &tree.texts[i], intptr_t(i) + 1);
    }
}

void update_entry_tree(EditorState& state, int32_t select_entry) {
    EntryTreeNodes& tree = state.entry_nodes;
    const std::vector<ContentEntry>& entries = state.entries;
    if (tree.roots.size() != 6 || tree.nodes.size() != tree.shown.size() || tree.texts.size() != tree.shown.size()) {
        fill_editor_tree(state, select_entry);
        return;
    }
    // Kind by kind, the record is made to show the entries as they are now:
    // before `at` it already does. A node's value is its entry's index + 1,
    // so one that keeps its entry changes only when that index moves.
    size_t at = 0, old_base = 0;
    const auto set_text_and_value = [&](size_t index, intptr_t old_value) {
        const std::string* text = nullptr;
        std::string recipe_text;
        const ContentEntry& entry = entries[index];
        if (entry.kind == ContentKind::Recipe) {
            // A recipe shows its result item's name, which a save may change.
            recipe_text = content_entry_display_name(state, entry);
            if (recipe_text != tree.texts[index]) text = &(tree.texts[index] = recipe_text);
        } else if (entry.name != tree.texts[index]) {
            text = &(tree.texts[index] = entry.name);
        }
        if (text || old_value != intptr_t(index) + 1) set_node(state.tree, tree.nodes[index], text, intptr_t(index) + 1);
    };
    for (int kind = 0; kind < 6; ++kind) {
        const size_t old_count = end_of_kind(tree.shown, at, kind) - at;
        const size_t new_count = end_of_kind(entries, at, kind) - at;
        size_t prefix = 0, suffix = 0;
        while (prefix < std::min(old_count, new_count) && same_entry(tree.shown[at + prefix], entries[at + prefix]))
            ++prefix;
        while (suffix < std::min(old_count, new_count) - prefix &&
               same_entry(tree.shown[at + old_count - 1 - suffix], entries[at + new_count - 1 - suffix]))
            ++suffix;
        for (size_t i = 0; i < prefix; ++i) set_text_and_value(at + i, intptr_t(old_base + i) + 1);
        // The middle: as many nodes as both have are given the new entries,
        // the rest deleted or made after them.
        const size_t old_middle = old_count - prefix - suffix, new_middle = new_count - prefix - suffix;
        const size_t middle = at + prefix, kept = std::min(old_middle, new_middle);
        for (size_t i = 0; i < kept; ++i) {
            tree.shown[middle + i] = entries[middle + i];
            tree.texts[middle + i] = content_entry_display_name(state, entries[middle + i]);
            set_node(state.tree, tree.nodes[middle + i], &tree.texts[middle + i], intptr_t(middle + i) + 1);
        }
        for (size_t i = kept; i < old_middle; ++i)
            SendMessageW(state.tree, TVM_DELETEITEM, 0, LPARAM(tree.nodes[middle + i]));
        const auto gone = [&](auto& list) {
            list.erase(list.begin() + ptrdiff_t(middle + kept), list.begin() + ptrdiff_t(middle + old_middle));
        };
        gone(tree.shown), gone(tree.texts), gone(tree.nodes);
        for (size_t i = kept; i < new_middle; ++i) {
            const size_t index = middle + i;
            const std::string text = content_entry_display_name(state, entries[index]);
            HTREEITEM after = index > at ? tree.nodes[index - 1] : nullptr;
            tree.nodes.insert(tree.nodes.begin() + ptrdiff_t(index),
                              insert_node(state.tree, tree.roots[size_t(kind)], after, text, intptr_t(index) + 1));
            tree.shown.insert(tree.shown.begin() + ptrdiff_t(index), entries[index]);
            tree.texts.insert(tree.texts.begin() + ptrdiff_t(index), text);
        }
        for (size_t i = 0; i < suffix; ++i)
            set_text_and_value(at + new_count - suffix + i, intptr_t(old_base + old_count - suffix + i) + 1);
        if (old_count != new_count) {
            std::wstring wide = utf8_to_wide(kind_root_text(ContentKind(kind), new_count));
            TVITEMW item{};
            item.mask = TVIF_TEXT;
            item.hItem = tree.roots[size_t(kind)];
            item.pszText = wide.data();
            SendMessageW(state.tree, TVM_SETITEMW, 0, LPARAM(&item));
        }
        at += new_count;
        old_base += old_count;
    }
    if (state.selected_file >= 0) return;
    HTREEITEM wanted = select_entry >= 0 && size_t(select_entry) < tree.nodes.size() ? tree.nodes[size_t(select_entry)]
                                                                                       : nullptr;
    if (reinterpret_cast<HTREEITEM>(SendMessageW(state.tree, TVM_GETNEXTITEM, TVGN_CARET, 0)) != wanted)
        SendMessageW(state.tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(wanted));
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
