/*
 * Drives the settings editor by script and writes the outcome as lines of text.
 * run_settings_selftest picks the steps from the capture action; they open a file through
 * select_settings_file_by_path, change rows found by key path, then read back the document, the
 * row's changed flag and the presence of the mod's file. All steps share one EditorState and work
 * on the mod's own files, so their order matters: each starts from what the one before left.
 */
#include "editor/settings_selftest.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "editor/editor_state.h"
#include "editor/settings_editing.h"
#include "editor/settings_table.h"
#include "editor/editor_tree.h"
#include "content/content_files.h"
#include "foundation/name_rules.h"
#include "foundation/platform.h"

namespace editor {
namespace {

// A missing list and a value that is not an array give 0 too, so the report shows them like an
// empty list.
size_t array_length(const JsonValue& document, const PathSegments& segments) {
    const JsonValue* list = json_at_segments(document, segments);
    return list && list->kind == JsonKind::Array ? list->items.size() : 0;
}

const char* copy_word(bool copy) { return copy ? "copia" : "sin-copia"; }

// Accepts the -1 that find_settings_row gives for a row not found, and answers false.
bool row_changed(const EditorState& state, int32_t row) {
    return row >= 0 && size_t(row) < state.rows.size() && state.rows[size_t(row)].changed;
}

// Each file's steps form a chain: the deletion acts on the place after the duplicated entry, and
// the revert comes after the edits it has to undo. A file that does not open adds a "MAL" line and
// the run goes on with the next.
void table_steps(EditorState& state, std::string& report) {
    if (select_settings_file_by_path(state, L"world\\danger.json")) {
        const size_t before = array_length(state.document.mod, {"bands"});
        edit_settings_list(state, find_settings_row(state, {"bands", "1"}), kDuplicateEntryCommand);
        // Counted again from the document, so the line shows the edit's real effect: a list of 4
        // that gained an entry reads "duplicar 4->5".
        const size_t after = array_length(state.document.mod, {"bands"});
        report += "duplicar " + std::to_string(before) + "->" + std::to_string(after) + " " +
                  copy_word(mod_file_exists(state, L"world\\danger.json")) + "\n";
        // Entry 2 is the one right after the duplicated entry 1. Its English name is looked up
        // through the mod's list, and "?" stands for none found.
        const JsonValue* english = state.document.mod_en.kind == JsonKind::Null
                                       ? nullptr
                                       : counterpart_by_id(state.document.mod, state.document.mod_en, {"bands", "2", "name"});
        report += "ingles-duplicado " +
                  (english && english->kind == JsonKind::String ? english->text : std::string("?")) + "\n";
        // The row is searched for again by path, since row indices shift when a list gains or
        // loses entries.
        edit_settings_list(state, find_settings_row(state, {"bands", "2"}), kDeleteEntryCommand);
        const size_t left = array_length(state.document.mod, {"bands"});
        report += "borrar " + std::to_string(left) + " " + copy_word(mod_file_exists(state, L"world\\danger.json")) +
                  (mod_file_exists(state, L"lang\\en\\world\\danger.json") ? " copia-en" : " sin-copia-en") + "\n";
    } else {
        report += "MAL no abre danger.json\n";
    }
    if (select_settings_file_by_path(state, L"world\\time.json")) {
        const int32_t storm = find_settings_row(state, {"sleepInStorm"});
        change_settings_value(state, storm);
        report += std::string("sino ") + copy_word(mod_file_exists(state, L"world\\time.json")) +
                  " cambiado=" + (row_changed(state, storm) ? "si" : "no") + "\n";
        // Changes the same row a second time, to show whether the mod's file is still there
        // afterwards. The index is reused, which relies on the first change leaving the rows in
        // place.
        change_settings_value(state, storm);
        report += std::string("sino-otra-vez ") + copy_word(mod_file_exists(state, L"world\\time.json")) + "\n";
        const int32_t minutes = find_settings_row(state, {"dayMinutes"});
        // The number is written straight into the document, without going through
        // change_settings_value, so the save and the refresh have to be called here. The cast is
        // allowed because the document itself is not const; only the lookup returns a const
        // pointer.
        if (JsonValue* value = const_cast<JsonValue*>(json_at_segments(state.document.mod, {"dayMinutes"})))
            *value = json_value_number(45);
        save_current_settings_file(state);
        refresh_settings_table(state);
        report += std::string("minutos ") + copy_word(mod_file_exists(state, L"world\\time.json")) +
                  " cambiado=" + (row_changed(state, minutes) ? "si" : "no") + "\n";
        ask_revert_settings_file(state);
        report += std::string("como-en-el-juego ") + copy_word(mod_file_exists(state, L"world\\time.json")) + "\n";
    } else {
        report += "MAL no abre time.json\n";
    }
    // Taken last, so the count reflects the file list after all the edits and the revert.
    report += "archivos " + std::to_string(state.files.size()) + "\n";
}

void shape_steps(EditorState& state, std::string& report) {
    if (!select_settings_file_by_path(state, L"world\\generation.json")) {
        report += "MAL no sale world\\generation.json\n";
        return;
    }
    // The whole path is compared, so a "shape" inside some group is not taken for the one at the
    // root. It stays -1 when there is none.
    int32_t shape = -1;
    for (size_t i = 0; i < state.rows.size(); ++i)
        if (state.rows[i].key_path == PathSegments{"shape"}) shape = static_cast<int32_t>(i);
    // The scripted answer is set just for this one change and cleared right after, so it does not
    // carry over to a later choice.
    state.scripted_choice = "island";
    change_settings_value(state, shape);
    state.scripted_choice.clear();
    const JsonValue* value = json_at_segments(state.document.mod, {"shape"});
    report += "forma " + (value && value->kind == JsonKind::String ? value->text : std::string("?")) + " " +
              copy_word(mod_file_exists(state, L"world\\generation.json")) + "\n";
    ask_revert_settings_file(state);
    report += std::string("como-en-el-juego ") + copy_word(mod_file_exists(state, L"world\\generation.json")) + "\n";
}

// The tree's settings files as the picture shows them, one a line: whether
// the mod changes the file ("cambiado" or "igual"), its path, the node's
// text, and as much of it as the tree shows without scrolling sideways.
// Files under a closed group are left out.
std::string settings_tree_texts(const EditorState& state) {
    HWND tree = state.tree;
    RECT client{};
    GetClientRect(tree, &client);
    std::string texts;
    // files and file_items run in parallel: file i has its node at file_items[i]. Both lengths are
    // checked, and a file without a node is skipped below.
    for (size_t i = 0; i < state.files.size() && i < state.file_items.size(); ++i) {
        // The node goes in where the rectangle comes back.
        RECT bounds{};
        // TVM_GETITEMRECT reads the item handle from the start of the RECT it later fills. TRUE
        // asks for the bounds of the text alone, and the message fails for a node that is not
        // visible.
        std::memcpy(&bounds, &state.file_items[i], sizeof(HTREEITEM));
        if (!state.file_items[i] || !SendMessageW(tree, TVM_GETITEMRECT, TRUE, LPARAM(&bounds))) continue;
        const TreeNodeLook look = tree_node_look(tree, state.file_items[i]);
        const std::wstring& text = look.text;
        const bool bold = look.bold;
        // The text stands in the middle of its bounds; what shows ends at the
        // tree's right edge.
        const int32_t left = bounds.left + std::max<int32_t>(0, (bounds.right - bounds.left - tree_text_width(tree, text, bold)) / 2);
        // Drops one character at a time from the end until the rest fits. With a start of 110 and
        // a right edge of 150, the longest beginning at most 40 wide is kept; it may be empty.
        size_t shown = text.size();
        while (shown > 0 && left + tree_text_width(tree, text.substr(0, shown), bold) > client.right) --shown;
        texts += std::string(state.files[i].in_mod ? "cambiado" : "igual") + "\t" + wide_to_utf8(state.files[i].path) +
                 "\t" + wide_to_utf8(text) + "\t" +
                 wide_to_utf8(text.substr(0, shown)) + "\n";
    }
    return texts;
}

}  // namespace

// The file list is settled first, because the index found below is a position in it.
bool select_settings_file_by_path(EditorState& state, const std::wstring& path) {
    settle_settings_files(state);
    int32_t index = -1;
    for (size_t i = 0; i < state.files.size() && index < 0; ++i)
        if (path_key(state.files[i].path) == path_key(path)) index = static_cast<int32_t>(i);
    if (index < 0) return false;
    // Stored before the tree is filled, so the new file is already the selected one while the
    // nodes are made.
    state.selected_file = index;
    fill_editor_tree_selecting(state, std::string(), ContentKind::Item);
    select_settings_file(state, index);
    // Checks where the selection ended up instead of assuming that the call above took the file.
    return state.selected_file == index;
}

// Needs an exact match of all segments, array positions included as digits, and searches the rows
// of the file now shown.
int32_t find_settings_row(const EditorState& state, const PathSegments& segments) {
    for (size_t i = 0; i < state.rows.size(); ++i)
        if (state.rows[i].key_path == segments) return static_cast<int32_t>(i);
    return -1;
}

// Looks on disk, not in state.files, so it tells what was really saved or removed.
bool mod_file_exists(const EditorState& state, const std::wstring& path) {
    return is_file(mod_content_path(state.mod, path));
}

SettingsSelftest run_settings_selftest(EditorState& state, std::string& report) {
    switch (state.capture.action) {
        case ui::CaptureAction::EditorTable: table_steps(state, report); return SettingsSelftest::Report;
        case ui::CaptureAction::EditorShape: shape_steps(state, report); return SettingsSelftest::Report;
        case ui::CaptureAction::EditorValueDialog:
            if (select_settings_file_by_path(state, L"world\\danger.json"))
                change_settings_value(state, find_settings_row(state, {"bands", "0", "name"}));
            return SettingsSelftest::Done;
        case ui::CaptureAction::EditorSettingsFile:
            // The tree's texts replace whatever the report held, whereas the table and shape steps
            // append to it.
            select_settings_file_by_path(state, utf8_to_wide(state.capture.settings_file));
            report = settings_tree_texts(state);
            return SettingsSelftest::CaptureEditor;
        default: return SettingsSelftest::NotMine;
    }
}

}  // namespace editor
