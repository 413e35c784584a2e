/*
 * Fills the settings table from the open document and draws it. fill_settings_table rebuilds
 * state.rows, works out each row's value, English text, game value and changed flag, then sends
 * them to the list view and restores selection and scroll position. Each list item carries its
 * row's index, which settings_table_custom_draw uses to find the row and choose its colours and
 * font. Column widths depend on has_english_column, so the fill sets that flag before it calls
 * size_settings_columns.
 */
#include "editor/settings_table.h"

#include "editor/key_labels.h"
#include "editor/value_texts.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "ui/look.h"

namespace editor {
namespace {

// More rows than a list view takes in and lets go of quickly (a file of a
// million elements would stop the window for minutes), and more than anyone
// reads as a table.
constexpr size_t kMostTableRows = 20000;

// An empty array passes. Unlike settings_row_kind, this does not look at text length.
bool is_scalar_array(const JsonValue& value) {
    if (value.kind != JsonKind::Array) return false;
    for (const JsonValue& item : value.items)
        if (item.kind == JsonKind::Array || item.kind == JsonKind::Object) return false;
    return true;
}

// Every LF that has no CR before it gets one.
std::string with_crlf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A line break that is already CR LF stays as it is: "a\nb\r\nc" becomes "a\r\nb\r\nc".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

void set_cell(HWND table, int item, int column, const std::string& text) {
    // Kept in a local because the item struct holds a bare pointer to it, which must stay valid
    // until SendMessageW returns.
    std::wstring wide = utf8_to_wide(text);
    LVITEMW cell{};
    cell.iSubItem = column;
    cell.pszText = wide.data();
    SendMessageW(table, LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell));
}

}  // namespace

// A row qualifies in one of two ways: it already has an English text in the mod's English file, or
// its key is one that usually holds prose. The second way lets a text be translated before any
// English exists. Numbers, booleans and lists with anything but texts are turned down first.
bool is_translatable_row(const EditorState& state, const SettingsRow& row) {
    const SettingsDocument& document = state.document;
    const JsonValue* value = json_at_segments(document.mod, row.key_path);
    if (!value) return false;
    const bool text_value = value->kind == JsonKind::String ||
                            (row.kind == RowKind::List && value->kind == JsonKind::Array && is_string_array(*value));
    if (!text_value) return false;
    // An "id" is never matched through the English file, even if the same member stands there.
    if (document.mod_en.kind != JsonKind::Null && !row.key_path.empty() && row.key_path.back() != "id") {
        const JsonValue* english = counterpart_by_id(document.mod, document.mod_en, row.key_path);
        if (english && (english->kind == JsonKind::String ||
                        (english->kind == JsonKind::Array && is_string_array(*english))))
            return true;
    }
    // List entries take the key of their list, so tips/2 is judged by "tips" and accepted.
    const std::string key = settings_row_key(row.key_path);
    for (const char* english_key : {"name", "description", "desc", "title", "text", "hint", "tips", "lines"})
        if (key == english_key) return true;
    return false;
}

// Puts the parts in a fixed order: description, how to edit, whether the file is only the mod's,
// and the file's notes last. Only the notes go through with_crlf, as their text comes from the
// document and may hold bare line feeds.
std::wstring settings_info_text(const SettingsFileEntry& file, bool only_in_mod, const std::string& notes) {
    std::string text;
    if (!file.description.empty()) text += file.description + "\r\n";
    text += lang_text(
        "Doble clic (o Intro) en un valor para cambiarlo; clic derecho para más opciones. Lo que cambias sale en "
        "azul y se guarda solo en tu mod.",
        "Double-click (or Enter) a value to change it; right-click for more options. What you change shows in blue "
        "and saves itself in your mod.");
    if (only_in_mod) text += lang_text("\r\nEste archivo es sólo de tu mod.", "\r\nThis file is only in your mod.");
    if (!notes.empty())
        text += lang_text("\r\n\r\nNotas del archivo (del juego, en español):\r\n",
                          "\r\n\r\nFile notes (from the game, in Spanish):\r\n") +
                with_crlf(notes);
    return utf8_to_wide(text);
}

std::string too_many_rows_text() {
    return lang_text("Este archivo tiene demasiadas filas para verlo como tabla: para cambiarlo, usa «Abrir su archivo».",
                     "This file has too many rows to show as a table: to change it, use 'Open its file'.");
}

// Works without a window as well: with no table, state.rows and the changed flags are still
// rebuilt. Returns false when the document is absent or has too many rows; the table is then left
// empty and the info text says so.
bool fill_settings_table(EditorState& state, int32_t selected_row, int32_t top_row) {
    HWND table = state.table;
    // Held until the end, because emptying, filling and selecting make the list view send
    // notifications of its own.
    state.busy = true;
    if (table) {
        // Drawing is off while the rows go in, so the control does not repaint for each one. It
        // has to be turned on again below, followed by a full invalidate.
        SendMessageW(table, WM_SETREDRAW, FALSE, 0);
        SendMessageW(table, LVM_DELETEALLITEMS, 0, 0);
    }
    state.rows.clear();
    std::string notes;
    PathSegments key_path;
    // An opened document always has the mod's version: one without it was
    // too large to read.
    const bool fits = state.document.mod.kind != JsonKind::Null && settings_rows_at_most(state.document.mod, kMostTableRows);
    if (fits) flatten_settings_document(state.document.mod, key_path, 0, state.rows, notes);
    const SettingsDocument& document = state.document;
    bool english_seen = false;
    for (size_t i = 0; i < state.rows.size(); ++i) {
        SettingsRow& row = state.rows[i];
        row.changed = settings_row_changed(document, row);
        const JsonValue* value = json_at_segments(document.mod, row.key_path);
        std::string value_text;
        // Records show their number of entries, as in "(3)"; a group's cell stays empty, since its
        // members follow as rows.
        if (row.kind == RowKind::Records)
            value_text = "(" + std::to_string(value ? value->items.size() : 0) + ")";
        else if (row.kind != RowKind::Group)
            value_text = settings_value_text(value);
        std::string english_text;
        bool english = false;
        std::string game_text;
        // Heading rows get neither an English text nor a game value, as their contents are
        // compared row by row.
        bool editable = row.kind == RowKind::Value || row.kind == RowKind::List;
        if (editable && document.mod_en.kind != JsonKind::Null && !row.key_path.empty() &&
            row.key_path.back() != "id") {
            const JsonValue* found = counterpart_by_id(document.mod, document.mod_en, row.key_path);
            if (found && (found->kind == JsonKind::String || is_scalar_array(*found))) {
                english_text = settings_value_text(found);
                // One English text anywhere is enough to give the whole table its English column.
                english = english_seen = true;
            }
        }
        // A file the game lacks leaves the cell empty. Otherwise the cell is filled even where the
        // game has no value at this place, with what settings_value_text gives for null.
        if (editable && document.game.kind != JsonKind::Null)
            game_text = settings_value_text(game_value_at(document, row.key_path));
        // Everything above this line is needed without a window too; from here on it is list view
        // work.
        if (!table) continue;
        std::wstring label = utf8_to_wide(row.label);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_INDENT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = label.data();
        item.iIndent = row.depth;
        // The row's index in state.rows, read back by the custom draw. It holds until the next
        // fill, which replaces rows and items together.
        item.lParam = static_cast<LPARAM>(i);
        SendMessageW(table, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        set_cell(table, static_cast<int>(i), 1, value_text);
        if (english) set_cell(table, static_cast<int>(i), 2, english_text);
        if (editable && document.game.kind != JsonKind::Null) set_cell(table, static_cast<int>(i), 3, game_text);
    }
    state.has_english_column = english_seen;
    size_settings_columns(state);
    if (state.table_info) {
        const bool shown = state.selected_file >= 0 && size_t(state.selected_file) < state.files.size();
        // With no file selected an empty entry is used, so the info text still gives the editing
        // hints without a description.
        const SettingsFileEntry file = shown ? state.files[size_t(state.selected_file)] : SettingsFileEntry{};
        set_text_when_changed(state.table_info, fits ? settings_info_text(file, document.game.kind == JsonKind::Null, notes)
                                                     : utf8_to_wide(too_many_rows_text()));
    }
    if (state.table_title && state.selected_file >= 0 && size_t(state.selected_file) < state.files.size()) {
        const SettingsFileEntry& file = state.files[size_t(state.selected_file)];
        set_text_when_changed(state.table_title,
                              utf8_to_wide(file.title + "   \xC2\xB7   mods\\" + wide_to_utf8(file.path)));
    }
    if (table) {
        // An index outside the new rows, such as -1 or one past a shortened list, selects nothing.
        if (selected_row >= 0 && size_t(selected_row) < state.rows.size()) {
            LVITEMW select{};
            select.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            select.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageW(table, LVM_SETITEMSTATE, static_cast<WPARAM>(selected_row), reinterpret_cast<LPARAM>(&select));
        }
        if (top_row > 0 && !state.rows.empty()) {
            RECT bounds{};
            // LVM_GETITEMRECT takes the wanted part of the item in `left` and then overwrites the
            // whole rectangle.
            bounds.left = LVIR_BOUNDS;
            SendMessageW(table, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&bounds));
            // In a report view the scroll distance is in pixels, so the row count is multiplied by
            // the height of the first row: row 12 at 20 pixels each means 240.
            SendMessageW(table, LVM_SCROLL, 0, static_cast<LPARAM>(top_row * (bounds.bottom - bounds.top)));
        }
        SendMessageW(table, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(table, nullptr, TRUE);
    }
    state.busy = false;
    return fits;
}

void size_settings_columns(const EditorState& state) {
    if (!state.table) return;
    RECT client{};
    GetClientRect(state.table, &client);
    // Room for a vertical scroll bar is set aside whether or not one shows, so its appearance does
    // not push the columns past the edge.
    const int width = (client.right - client.left) - GetSystemMetrics(SM_CXVSCROLL);
    const bool english = state.has_english_column;
    const int setting = (english ? 30 : 38) * width / 100;
    const int in_english = english ? 24 * width / 100 : 0;
    const int in_game = (english ? 18 : 24) * width / 100;
    // The value column takes what is left, including what the divisions round off. A width of 1000
    // gives 300, 280, 240 and 180 with English, and 380, 380, 0 and 240 without it, from left to
    // right.
    const int value = width - setting - in_english - in_game;
    const auto set_width = [&](int column, int pixels) {
        SendMessageW(state.table, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column),
                     MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(pixels)), 0));
    };
    set_width(0, setting);
    set_width(2, in_english);
    set_width(3, in_game);
    set_width(1, value);
}

// Called once for the whole table and then for each item. The first answer has to ask for the item
// calls, or the rows would be drawn in the default colours.
LRESULT settings_table_custom_draw(const EditorState& state, NMLVCUSTOMDRAW* draw) {
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    const size_t index = static_cast<size_t>(draw->nmcd.lItemlParam);
    // The index can be past the end while state.rows is being rebuilt; such an item gets the
    // default look.
    if (index >= state.rows.size()) return CDRF_DODEFAULT;
    const SettingsRow& row = state.rows[index];
    HFONT font = nullptr;
    // Tested before `changed`, so a group or record list keeps its heading look even when
    // something inside it differs from the game.
    if (row.kind == RowKind::Group || row.kind == RowKind::Records) {
        draw->clrText = ui::colour_ref(ui::palette::heading_text);
        draw->clrTextBk = ui::colour_ref(ui::palette::table_heading);
        font = state.fonts.semibold.get();
    } else if (row.changed) {
        draw->clrText = ui::colour_ref(ui::palette::link_text);
        font = state.fonts.semibold.get();
    } else {
        draw->clrText = ui::colour_ref(ui::palette::dark_text);
    }
    if (font) {
        // The control draws with the font selected here only if CDRF_NEWFONT is returned;
        // unchanged rows keep the table's own font.
        SelectObject(draw->nmcd.hdc, font);
        return CDRF_NEWFONT;
    }
    return CDRF_DODEFAULT;
}

}  // namespace editor
