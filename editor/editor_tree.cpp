#include "editor/editor_tree.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <optional>

#include "content/content_entries.h"
#include "content/content_files.h"
#include "editor/editor_window.h"
#include "editor/entry_form.h"
#include "editor/entry_tree_update.h"
#include "editor/form_pane.h"
#include "editor/settings_table.h"
#include "editor/tree_node_texts.h"
#include "foundation/file_places.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/platform.h"
#include "foundation/read_failure_text.h"
#include "operations/mod_workspace.h"
#include "ui/gdi_holders.h"
#include "ui/modal_loop.h"

namespace editor {
namespace {

std::optional<FileStamp> stamp_of(const std::wstring& path) {
    FileStamp stamp;
    if (!read_file_stamp(path, stamp)) return std::nullopt;
    return stamp;
}

std::wstring entry_file(const EditorState& state, const ContentEntry& entry) {
    return mod_content_path(state.mod, entry.path);
}
std::wstring english_file(const EditorState& state, const ContentEntry& entry) {
    return mod_content_path(state.mod, english_copy_path(entry.path));
}

void remember_stamps(EditorState& state, const ContentEntry& entry) {
    state.entry_stamp = stamp_of(entry_file(state, entry));
    state.english_stamp = stamp_of(english_file(state, entry));
}

bool changed_on_disk(const EditorState& state, const ContentEntry& entry) {
    return state.entry_stamp != stamp_of(entry_file(state, entry)) ||
           state.english_stamp != stamp_of(english_file(state, entry));
}

HTREEITEM add_node(HWND tree, HTREEITEM parent, const std::string& text, bool bold, intptr_t value) {
    std::wstring wide = utf8_to_wide(text);
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
    insert.item.pszText = wide.data();
    insert.item.lParam = value;
    insert.item.stateMask = TVIS_BOLD;
    insert.item.state = bold ? TVIS_BOLD : 0;
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, LPARAM(&insert)));
}

// How wide the text of a node under `parent` may be before the tree's right
// edge, as the tree lays it out without scrolling sideways and with its
// vertical scroll bar, whether or not that shows yet; -1 when the tree can't
// tell. `measure` gives a text's width in the node's font.
int32_t text_room(HWND tree, HTREEITEM parent, const std::function<int32_t(const std::wstring&)>& measure) {
    int32_t depth = 1;
    HTREEITEM root = parent;
    for (HTREEITEM up; (up = TreeView_GetParent(tree, root)) != nullptr; root = up) ++depth;
    RECT root_text{};
    if (!root || !TreeView_GetItemRect(tree, root, &root_text, TRUE)) return -1;
    // The text's bounds hold a margin beside it: the root's shows how wide.
    const int32_t margin =
        std::max<int32_t>(0, (root_text.right - root_text.left) - measure(tree_node_look(tree, root).text));
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_POS;
    const int32_t scrolled = GetScrollInfo(tree, SB_HORZ, &scroll) ? scroll.nPos : 0;
    RECT client{};
    GetClientRect(tree, &client);
    int32_t right = client.right;
    if (!(GetWindowLongW(tree, GWL_STYLE) & WS_VSCROLL)) right -= GetSystemMetrics(SM_CXVSCROLL);
    const int32_t left = root_text.left + scrolled + depth * int32_t(TreeView_GetIndent(tree));
    return right - left - margin;
}

// A changed file's node reads its title and the mark after it, the title
// shortened where both don't fit: the mark is never past the tree's edge.
std::string file_node_text(const EditorState& state, const SettingsFileEntry& file, HTREEITEM parent) {
    if (!file.in_mod) return file.title;
    const std::wstring title = utf8_to_wide(file.title);
    const std::wstring mark = lang_text_wide("  (cambiado)", "  (changed)");
    const auto measure = [&](const std::wstring& text) { return tree_text_width(state.tree, text, true); };
    const int32_t room = state.tree ? text_room(state.tree, parent, measure) : -1;
    return wide_to_utf8(room < 0 ? title + mark : title_with_mark(title, mark, room, measure));
}

void expand(HWND tree, HTREEITEM node) {
    if (node) SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, LPARAM(node));
}

void add_settings_root(EditorState& state, bool catalogue, HTREEITEM& to_select) {
    bool any = false;
    for (const SettingsFileEntry& file : state.files) any = any || file.in_catalogue == catalogue;
    if (!any) return;
    HTREEITEM root = add_node(state.tree, TVI_ROOT,
                              catalogue ? lang_text("Ajustes del juego", "Game settings")
                                        : lang_text("Todo el juego (avanzado)", "Everything in the game (advanced)"),
                              true, 0);
    bool expand_root = catalogue;
    HTREEITEM group = nullptr;
    std::string group_text;
    bool expand_group = false;
    for (size_t i = 0; i < state.files.size(); ++i) {
        const SettingsFileEntry& file = state.files[i];
        if (file.in_catalogue != catalogue) continue;
        if (!group || file.group != group_text) {
            if (expand_group) expand(state.tree, group);
            group = add_node(state.tree, root, file.group, false, 0);
            group_text = file.group;
            expand_group = false;
        }
        state.file_items[i] = add_node(state.tree, group, file_node_text(state, file, group), file.in_mod,
                                       kFileNodeBase + intptr_t(i));
        if (int32_t(i) == state.selected_file) {
            to_select = state.file_items[i];
            expand_group = expand_root = true;
        }
        if (file.in_mod) expand_group = expand_root = true;
    }
    if (expand_group) expand(state.tree, group);
    if (expand_root) expand(state.tree, root);
}

void show_save_failure(EditorState& state, const char* spanish, const char* english, const std::string& message) {
    set_editor_status(state, lang_text(spanish, english) + message, kStatusFailure);
    editor_message_box(state, utf8_to_wide(message), MB_ICONWARNING | MB_OK);
}
}  // namespace

namespace {

// The index of the entry listed for the object at `like`'s place in its
// file, with that id; -1 when there is none. Objects that share an id are
// told apart by their places, which a save keeps.
int32_t find_at_place(const std::vector<ContentEntry>& entries, const ContentEntry& like, const std::string& id) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const ContentEntry& entry = entries[i];
        if (entry.kind == like.kind && entry.path == like.path && entry.place == like.place && entry.id == id)
            return int32_t(i);
    }
    return -1;
}

}  // namespace

int32_t find_entry_again(const std::vector<ContentEntry>& old_entries, int32_t old_index,
                         const std::vector<ContentEntry>& entries, const std::string& new_id) {
    if (old_index < 0 || size_t(old_index) >= old_entries.size()) return -1;
    return find_at_place(entries, old_entries[size_t(old_index)], new_id);
}

TreeNodeLook tree_node_look(HWND tree, HTREEITEM node) {
    wchar_t buffer[512] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT | TVIF_STATE;
    item.stateMask = TVIS_BOLD;
    item.hItem = node;
    item.pszText = buffer;
    item.cchTextMax = 512;
    TreeNodeLook look;
    look.read = node && SendMessageW(tree, TVM_GETITEMW, 0, LPARAM(&item)) != FALSE;
    look.text = buffer;
    look.bold = look.read && (item.state & TVIS_BOLD) != 0;
    return look;
}

int32_t tree_text_width(HWND tree, const std::wstring& text, bool bold) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(tree, WM_GETFONT, 0, 0));
    // The tree draws a bold node in its own font made bold.
    LOGFONTW form{};
    GetObjectW(font, sizeof form, &form);
    form.lfWeight = FW_BOLD;
    const ui::ScopedFont bold_font(bold ? CreateFontIndirectW(&form) : nullptr);
    const ui::ScopedWindowDc dc(tree, GetDC(tree));
    const ui::ScopedSelect chosen(dc.get(), bold ? bold_font.get() : font);
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), int(text.size()), &size);
    return size.cx;
}

void fill_editor_tree(EditorState& state, int32_t select_entry) {
    SendMessageW(state.tree, TVM_DELETEITEM, 0, LPARAM(TVI_ROOT));
    HTREEITEM to_select = nullptr;
    state.entry_nodes = EntryTreeNodes{};
    for (int kind = 0; kind < 6; ++kind) {
        size_t count = 0;
        for (const ContentEntry& entry : state.entries) count += int(entry.kind) == kind ? 1 : 0;
        HTREEITEM root = add_node(state.tree, TVI_ROOT, kind_root_text(ContentKind(kind), count), true, 0);
        state.entry_nodes.roots.push_back(root);
        for (size_t i = 0; i < state.entries.size(); ++i) {
            if (int(state.entries[i].kind) != kind) continue;
            // A recipe shows its result's name from the pick lists: while
            // they are on their way, a name the mod itself gives, set again
            // when they come (show_recipe_names).
            const std::string text = choice_lists_on_their_way(state)
                                         ? entry_display_name_for_now(state, state.entries[i])
                                         : content_entry_display_name(state, state.entries[i]);
            const intptr_t value = new_entry_node_value(state.entry_nodes);
            HTREEITEM node = add_node(state.tree, root, text, false, value);
            remember_entry_node(state.entry_nodes, state.entries[i], text, node, value);
            if (state.selected_file < 0 && int32_t(i) == select_entry) to_select = node;
        }
        expand(state.tree, root);
    }
    // Until the list of the game's settings files has come (the first fill),
    // the settings part waits for settle_settings_files.
    if (state.files_on_their_way.valid() &&
        state.files_on_their_way.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        state.files = state.files_on_their_way.get();
    state.file_items.assign(state.files.size(), nullptr);
    add_settings_root(state, true, to_select);
    add_settings_root(state, false, to_select);
    if (to_select) SendMessageW(state.tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(to_select));
    show_tree_selection(state);
}

void show_tree_selection(const EditorState& state) {
    const auto next = [&](UINT relation, HTREEITEM from) {
        return reinterpret_cast<HTREEITEM>(SendMessageW(state.tree, TVM_GETNEXTITEM, relation, LPARAM(from)));
    };
    HTREEITEM selected = next(TVGN_CARET, nullptr);
    if (!selected) return;
    SCROLLINFO across{sizeof(SCROLLINFO), SIF_POS};
    if (!GetScrollInfo(state.tree, SB_HORZ, &across)) across.nPos = 0;
    // The parent first, then the row itself: the row wins when both don't fit.
    if (HTREEITEM parent = next(TVGN_PARENT, selected)) SendMessageW(state.tree, TVM_ENSUREVISIBLE, 0, LPARAM(parent));
    SendMessageW(state.tree, TVM_ENSUREVISIBLE, 0, LPARAM(selected));
    // Only up or down: a long row scrolled into view sideways would cut the
    // start of every row.
    SCROLLINFO now{sizeof(SCROLLINFO), SIF_POS};
    if (GetScrollInfo(state.tree, SB_HORZ, &now) && now.nPos != across.nPos)
        SendMessageW(state.tree, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, across.nPos), 0);
}

void settle_settings_files(EditorState& state) {
    start_game_reads(state);
    if (!state.files_on_their_way.valid()) return;
    state.files = state.files_on_their_way.get();
    state.file_items.assign(state.files.size(), nullptr);
    if (!state.tree) return;
    // No file is shown yet: nothing to select.
    const bool was_busy = state.busy;
    state.busy = true;
    HTREEITEM to_select = nullptr;
    add_settings_root(state, true, to_select);
    add_settings_root(state, false, to_select);
    // Opening the groups of changed files scrolls the tree down to them.
    show_tree_selection(state);
    state.busy = was_busy;
}

void fill_editor_tree_selecting(EditorState& state, const std::string& id, ContentKind kind) {
    int32_t index = -1;
    for (size_t i = 0; i < state.entries.size() && !id.empty(); ++i)
        if (state.entries[i].kind == kind && state.entries[i].id == id) index = int32_t(i);
    state.busy = true;
    fill_editor_tree(state, index);
    state.busy = false;
}

void select_content_entry(EditorState& state, int32_t index) {
    state.selected_file = -1;
    show_settings_view(state, false);
    state.selected_entry = index;
    state.unreadable_entry = -1;
    state.scroll_y = 0;
    state.field_defs.clear();
    if (index >= 0 && size_t(index) < state.entries.size()) {
        const ContentEntry& entry = state.entries[size_t(index)];
        std::string failure;
        const FileFailure unread =
            entry.id.empty() ? content_file_read_failure(state.mod, entry.path) : FileFailure::None;
        if (unread == FileFailure::TooLarge) {
            failure = lang_text("Ese archivo es demasiado grande (más de 64 MiB): el editor no lo abre.",
                                "That file is too large (over 64 MiB): the editor doesn't open it.");
        } else if (unread != FileFailure::None) {
            // Held by another program or gone: nothing in it to fix.
            failure = wide_to_utf8(entry.path) + ": " + read_failure_text(unread);
        } else if (entry.id.empty()) {
            failure = lang_text("Ese archivo está mal escrito: arréglalo con «Abrir su archivo» o mira la revisión en "
                                "la ventana del kit.",
                                "That file is broken: fix it with 'Open its file' or check the kit window's report.");
        } else {
            remember_stamps(state, entry);
            load_content_entry(state.mod, entry, state.entry_json, state.entry_english, failure);
        }
        if (!failure.empty()) {
            state.selected_entry = -1;
            state.unreadable_entry = index;  // still deleted by "Delete"
            build_entry_form(state);
            set_editor_status(state, failure, kStatusFailure);
            update_editor_buttons(state);
            return;
        }
        state.field_defs = build_field_catalogue(entry.kind, state.entry_json);
    } else {
        state.selected_entry = -1;
    }
    build_entry_form(state);
    state.dirty = false;
    set_editor_status(state,
                      state.selected_entry >= 0
                          ? lang_text("Cambia lo que quieras: se guarda solo al elegir otra cosa o al cerrar.",
                                      "Change whatever you like: it saves itself when you pick something else or "
                                      "close.")
                          : std::string(),
                      kStatusInfo);
    update_editor_buttons(state);
}

bool settings_file_too_large(const EditorState& state, const std::wstring& relative) {
    // Reading tens of megabytes of JSON stops the window for many seconds,
    // and a file that size has more rows than a table shows anyway.
    constexpr uint64_t kMostBytes = 4u << 20;
    const std::wstring english = english_copy_path(relative);
    for (const std::wstring& path : {game_base_file(state.environment, state.mod, relative),
                                     game_base_file(state.environment, state.mod, english),
                                     mod_content_path(state.mod, relative), mod_content_path(state.mod, english)})
        if (const std::optional<FileStamp> stamp = path.empty() ? std::nullopt : stamp_of(path);
            stamp && stamp->size > kMostBytes)
            return true;
    return false;
}

void select_settings_file(EditorState& state, int32_t index) {
    if (!save_current_entry(state, true)) return;
    state.selected_entry = -1;
    state.unreadable_entry = -1;
    state.selected_file = index;
    std::string message;
    const bool listed = index >= 0 && size_t(index) < state.files.size();
    // A file too large to show is not read: the table shows none of it.
    const bool too_large = listed && settings_file_too_large(state, state.files[size_t(index)].path);
    if (too_large) {
        state.document = SettingsDocument();
        state.document.path = state.files[size_t(index)].path;
    }
    if (listed && (too_large || open_settings_file(state.environment, state.mod, state.files[size_t(index)].path,
                                                   state.document, message))) {
        show_settings_view(state, true);
        if (fill_settings_table(state, -1, 0)) set_editor_status(state, "", kStatusInfo);
        else set_editor_status(state, too_many_rows_text(), kStatusFailure);
    } else {
        state.selected_file = -1;
        show_settings_view(state, false);
        build_entry_form(state);
        set_editor_status(state, message, kStatusFailure);
    }
    update_editor_buttons(state);
}

bool save_current_entry(EditorState& state, bool quiet) {
    if (state.selected_entry < 0 || size_t(state.selected_entry) >= state.entries.size() || !state.dirty) return true;
    std::string message;
    if (!read_entry_form(state, message)) {
        show_save_failure(state, "No se guarda: ", "Not saved: ", message);
        return false;
    }
    const ContentEntry entry = state.entries[size_t(state.selected_entry)];
    // A folder moved away changes every stamp too: that is no other
    // program's change to the file, and no undo brings the folder back.
    if (mod_lacks_folder(state.mod, message)) {
        show_save_failure(state, "No se pudo guardar: ", "Couldn't save: ", message);
        return false;
    }
    if (changed_on_disk(state, entry)) {
        show_save_failure(state, "No se pudo guardar: ", "Couldn't save: ",
                          lang_text("otro programa cambió el archivo mientras lo tenías abierto aquí; pulsa «Deshacer "
                                    "cambios» para verlo como está ahora",
                                    "another program changed the file while it was open here; press 'Undo changes' "
                                    "to see it as it is now"));
        return false;
    }
    if (!save_content_entry(state.mod, entry, state.entry_json, state.entry_english, message)) {
        // The save may have written the entry's file before its English
        // file failed: no other program changed them since the check above,
        // so what stands now is this save's own, and the next save of the
        // same form must not be refused as another program's change.
        remember_stamps(state, entry);
        show_save_failure(state, "No se pudo guardar: ", "Couldn't save: ", message);
        return false;
    }
    state.dirty = false;
    state.saved = true;
    take_form_as_shown(state);
    state.selected_entry = reread_after_save(state, entry, state.selected_entry);
    if (state.selected_entry >= 0) remember_stamps(state, state.entries[size_t(state.selected_entry)]);
    // The form keeps what was typed; its heading shows the name saved.
    show_form_heading(state);
    if (state.in_selection_change) {
        // The tree is in the middle of moving its selection: deleting its
        // nodes now would leave it selecting a node that is gone.
        PostMessageW(state.frame, kRefillTreeMessage, 0, 0);
    } else {
        state.busy = true;
        update_entry_tree(state, state.selected_entry);
        state.busy = false;
    }
    if (!quiet)
        set_editor_status(state,
                          lang_text("Guardado. Para verlo en el juego: «3. Instalar» en la ventana del kit.",
                                    "Saved. To see it in the game: '3. Install' in the kit window."),
                          kStatusSuccess);
    return true;
}

void reload_content_list(EditorState& state) {
    read_mod_again(state.mod);
    state.entries = list_mod_content(state.mod);
}

bool close_editor(EditorState& state) {
    if (!save_current_entry(state, true) &&
        editor_message_box(state,
                           lang_text_wide("No se pudo guardar lo último que cambiaste. ¿Cerrar igualmente y perder ese "
                                          "cambio?",
                                          "What you last changed couldn't be saved. Close anyway and lose that "
                                          "change?"),
                           MB_ICONWARNING | MB_YESNO) != IDYES)
        return false;
    ui::end_modal_window(state.frame);
    return true;
}

void refresh_changed_mark(EditorState& state) {
    read_mod_again(state.mod);
    if (state.selected_file < 0 || size_t(state.selected_file) >= state.files.size())
        return update_editor_buttons(state);
    SettingsFileEntry& file = state.files[size_t(state.selected_file)];
    const std::wstring path = path_key(file.path);
    const std::wstring english = path_key(english_copy_path(file.path));
    file.in_mod = false;
    for (const std::wstring& held : state.mod.files) {
        const std::wstring key = path_key(held);
        file.in_mod = file.in_mod || key == path || key == english;
    }
    HTREEITEM node = size_t(state.selected_file) < state.file_items.size() ? state.file_items[size_t(state.selected_file)]
                                                                           : nullptr;
    if (node) {
        // The node shows what is on disk, whether or not the flag moved; it
        // is set only when it shows something else, as each set costs the
        // window a new layout of the tree.
        std::wstring text = utf8_to_wide(file_node_text(state, file, TreeView_GetParent(state.tree, node)));
        const TreeNodeLook shown = tree_node_look(state.tree, node);
        if (!shown.read || text != shown.text || shown.bold != file.in_mod) {
            TVITEMW item{};
            item.mask = TVIF_TEXT | TVIF_STATE;
            item.hItem = node;
            item.pszText = text.data();
            item.stateMask = TVIS_BOLD;
            item.state = file.in_mod ? TVIS_BOLD : 0;
            SendMessageW(state.tree, TVM_SETITEMW, 0, LPARAM(&item));
        }
    }
    update_editor_buttons(state);
}

void refresh_settings_table(EditorState& state) {
    const int selected = int(SendMessageW(state.table, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
    const int top = int(SendMessageW(state.table, LVM_GETTOPINDEX, 0, 0));
    fill_settings_table(state, selected, top);
}

bool tree_selection_changing(EditorState& state, intptr_t new_value) {
    // The entry the selection goes to, with its place in its file, to find
    // it again in the list the save may read anew.
    const std::vector<ContentEntry>& shown = state.entry_nodes.shown;
    const int32_t node_index = new_value < kFileNodeBase ? entry_index_of_node(state.entry_nodes, new_value) : -1;
    const bool to_entry = node_index >= 0;
    const ContentEntry target = to_entry ? shown[size_t(node_index)] : ContentEntry{};
    state.in_selection_change = true;
    const bool saved = save_current_entry(state, true);
    state.in_selection_change = false;
    state.target_pending = saved && to_entry;
    state.target_index = state.target_pending ? find_at_place(state.entries, target, target.id) : -1;
    return !saved;
}

void tree_selection_changed(EditorState& state, intptr_t value) {
    if (value >= kFileNodeBase) {
        if (value - kFileNodeBase != state.selected_file) select_settings_file(state, int32_t(value - kFileNodeBase));
        return;
    }
    // The node stands for an entry of the list as it was before the save;
    // the entry was found again in the list read after it.
    const int32_t index = state.target_pending ? state.target_index : entry_index_of_node(state.entry_nodes, value);
    state.target_pending = false;
    if (index != state.selected_entry || state.selected_file >= 0) select_content_entry(state, index);
}

void refill_tree_after_change(EditorState& state) {
    state.busy = true;
    update_entry_tree(state, state.selected_entry);
    state.busy = false;
}

}  // namespace editor
