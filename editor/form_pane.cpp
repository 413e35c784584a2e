/*
 * Runs the form pane: window messages become edit marks, scrolling, re-layouts and table commands
 * on one shared EditorState. What the user types stays in the controls until read_entry_form
 * writes it into the entry's JSON. Adding or removing a row, or a large enough change of width,
 * rebuilds the controls, so the inputs are read first and the rebuild is dropped if one can't be
 * taken. While state.busy is set, change notices don't count as edits.
 */
#include "editor/form_pane.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "editor/choice_combo.h"
#include "editor/editor_state.h"
#include "editor/entry_form.h"
#include "editor/value_texts.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "ui/look.h"
#include "ui/window_record.h"

namespace editor {
namespace {
void show_not_saved_yet(EditorState& state) { set_editor_status(state, lang_text("Sin guardar…", "Not saved yet…"), kStatusInfo); }

void mark_dirty(EditorState& state) {
    state.dirty = true;
    show_not_saved_yet(state);
}

// The bounds test comes first because command ids sent to the pane can carry a field index beyond
// the present form.
bool is_table_field(const EditorState& state, uint64_t field_index) {
    return field_index < state.field_defs.size() && state.field_defs[field_index].kind == FieldKind::Table;
}

// Reads the form before a table command; false after showing why not.
bool read_before_table_command(EditorState& state) {
    std::string message;
    if (read_entry_form(state, message)) return true;
    set_editor_status(state, message, kStatusFailure);
    return false;
}

// The build lays the form out at the present scroll position, brought
// within the new height; the children stand where scroll_y says.
void rebuild_keeping_scroll(EditorState& state) {
    build_entry_form(state);
    mark_dirty(state);
}

// Moves the form to the wanted offset, cut to what can be scrolled. With 900 pixels of content in
// a 600 pixel pane the limit is 300, so 340 becomes 300 and -20 becomes 0. Content shorter than
// the pane gives limit 0, which also keeps the clamp's bounds in order.
void scroll_form(EditorState& state, HWND pane, int32_t wanted) {
    RECT client{};
    GetClientRect(pane, &client);
    const int32_t limit = std::max<int32_t>(state.content_height - int32_t(client.bottom - client.top), 0);
    const int32_t offset = std::clamp(wanted, 0, limit);
    if (offset == state.scroll_y) return;
    // The distance is old minus new: going from 100 to 160 shifts the picture and the child
    // windows by -60, which is up. It needs the old scroll_y, so that is updated only afterwards.
    ScrollWindowEx(pane, 0, state.scroll_y - offset, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    state.scroll_y = offset;
    SetScrollPos(pane, SB_VERT, offset, TRUE);
}

// The result may lie outside the form; scroll_form brings it within range.
int32_t vertical_scroll_target(const EditorState& state, HWND pane, WPARAM wparam) {
    RECT client{};
    GetClientRect(pane, &client);
    const int32_t page = client.bottom - client.top;
    switch (LOWORD(wparam)) {
        case SB_LINEUP: return state.scroll_y - scale_for_dpi(state, 30);
        case SB_LINEDOWN: return state.scroll_y + scale_for_dpi(state, 30);
        case SB_PAGEUP: return state.scroll_y - page;
        case SB_PAGEDOWN: return state.scroll_y + page;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: {
            // The message itself carries only 16 bits of the thumb's position, so the full value
            // is asked from the scroll bar.
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(pane, SB_VERT, &info);
            return info.nTrackPos;
        }
        default: return state.scroll_y;
    }
}

// Lays the form out again only when its width differs by more than 8 pixels from form_width: from
// 600, 608 keeps the layout and 609 rebuilds it. An input that can't be read also keeps the old
// layout, so the typed text isn't lost.
void on_form_size(EditorState& state) {
    if (!state.busy && state.selected_entry >= 0 && std::abs(form_content_width(state) - state.form_width) > 8) {
        std::string ignored;
        if (read_entry_form(state, ignored)) {
            // A resize is no edit, so the mark is put back as it was before the build.
            const bool dirty = state.dirty;
            build_entry_form(state);
            state.dirty = dirty;
        }
    }
    // Needed even without a rebuild, since a new pane height alone changes how far the form can
    // scroll.
    update_form_scroll_range(state);
}

void on_form_command(EditorState& state, WPARAM wparam, LPARAM lparam) {
    const int id = LOWORD(wparam);
    const int code = HIWORD(wparam);
    // A list opens as wide as its widest choice, measured when it opens.
    if (code == CBN_DROPDOWN) return fit_choice_list_width(reinterpret_cast<HWND>(lparam));
    // Code 0 is a button click. The form's own buttons are looked up before the fixed id ranges; a
    // row below 0 marks an Add button.
    if (code == 0) {
        if (const FormButton* button = find_form_button(state, id)) {
            const FormButton copy = *button;  // the rebuild forgets the buttons
            if (copy.row < 0) add_table_row(state, copy.field_index);
            else remove_table_row(state, copy.field_index, copy.row);
            return;
        }
        // Commands sent by others for rows with no button of their own.
        if (id >= 9000 && id < 9100) return add_table_row(state, uint64_t(id - 9000));
        // The id packs field and row as 5000 + field * 100 + row: 5312 is row 12 of field 3. For
        // Add, 9007 is field 7.
        if (id >= 5000 && id < 9000) return remove_table_row(state, uint64_t((id - 5000) / 100), (id - 5000) % 100);
    }
    if (!state.busy && (code == EN_CHANGE || code == CBN_SELCHANGE)) mark_dirty(state);
}

// List views report selection and focus changes here too. A tick box is kept in the state image
// bits, so only a difference in those bits is an edit.
void on_form_notify(EditorState& state, const NMHDR& header) {
    if (state.busy || header.code != LVN_ITEMCHANGED) return;
    const NMLISTVIEW& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if ((change.uChanged & LVIF_STATE) &&
        ((change.uOldState ^ change.uNewState) & LVIS_STATEIMAGEMASK))
        mark_dirty(state);
}

// Control id -2 is drawn as a heading and -3 as grey text. Windows paints with the returned brush
// after this call, so the brush has to outlive it; the state owns it.
LRESULT static_colour(const EditorState& state, HDC dc, HWND control) {
    const int id = GetDlgCtrlID(control);
    SetBkColor(dc, ui::colour_ref(ui::palette::pane));
    SetTextColor(dc, ui::colour_ref(id == -2   ? ui::palette::heading_text
                                    : id == -3 ? ui::palette::grey_text
                                               : ui::palette::dark_text));
    return LRESULT(state.white_brush.get());
}
}  // namespace

// Goes through the controls in order and stops at the first refusal; inputs before it have already
// been written by then. With no entry selected there is nothing to write, which counts as success.
bool read_entry_form(EditorState& state, std::string& message) {
    if (state.selected_entry < 0) return true;
    for (const FormControl& control : state.form_controls) {
        if (control.field_index >= state.field_defs.size()) continue;
        const FieldDef& field = state.field_defs[control.field_index];
        const InputReading now = read_form_input(state, control);
        // A row below 0 means a plain field, whose target document field_document picks; table
        // cells go to entry_json.
        const bool taken =
            control.row < 0
                ? write_plain_input(field, control.options, control.shown, now, field_document(state, field), message)
                : write_table_cell(field, control.column, control.row, control.options, control.shown, now,
                                   state.entry_json, message);
        if (!taken) return false;
    }
    return true;
}

void take_form_as_shown(EditorState& state) {
    // This reading becomes the baseline that read_entry_form passes along with the current one.
    for (FormControl& control : state.form_controls) control.shown = read_form_input(state, control);
}

void add_table_row(EditorState& state, uint64_t field_index) {
    if (!is_table_field(state, field_index)) return;
    if (!read_before_table_command(state)) return;
    const FieldDef& field = state.field_defs[field_index];
    JsonValue* array = json_at_path(state.entry_json, field.key, true);
    if (!array) return;
    // A member of another kind is replaced by an empty list, so the new row has somewhere to go.
    if (array->kind != JsonKind::Array) *array = json_value_empty_array();
    JsonValue row = json_value_empty_object();
    for (const ColumnDef& column : field.columns) {
        if (column.kind == FieldKind::Choice) {
            const ChoiceLists& lists = editor_choice_lists(state);
            // Only a CreatureIds column starts with the first creature; other choice columns start
            // with the first item. An empty list gives an empty string.
            const auto& list = column.list == ChoiceListId::CreatureIds ? lists.creatures : lists.items;
            json_at_key(row, column.key) = json_value_string(list.empty() ? std::string() : list.front().id);
        } else {
            json_at_key(row, column.key) = json_value_number(column.default_value);
        }
    }
    array->items.push_back(std::move(row));
    rebuild_keeping_scroll(state);
}

// The inputs must be read before the erase: each cell is written by its row number, and erasing
// row 1 turns row 2 into row 1. A row outside the list removes nothing, but the form is still
// rebuilt and marked as changed.
void remove_table_row(EditorState& state, uint64_t field_index, int32_t row) {
    if (!is_table_field(state, field_index)) return;
    if (!read_before_table_command(state)) return;
    JsonValue* array = json_find_path(state.entry_json, state.field_defs[field_index].key);
    if (array && array->kind == JsonKind::Array && row >= 0 && size_t(row) < array->items.size())
        array->items.erase(array->items.begin() + row);
    rebuild_keeping_scroll(state);
}

LRESULT CALLBACK form_pane_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    EditorState* found = ui::record_of<EditorState>(window, message, lparam);
    if (!found) return DefWindowProcW(window, message, wparam, lparam);
    EditorState& state = *found;
    switch (message) {
        case WM_COMMAND: on_form_command(state, wparam, lparam); return 0;
        case WM_NOTIFY: on_form_notify(state, *reinterpret_cast<const NMHDR*>(lparam)); return 0;
        case WM_MOUSEWHEEL:
            // One wheel notch is 120 and moves 60 pixels at 96 dpi. Multiplying before dividing
            // keeps small steps from touchpads: a delta of 40 still gives 20 pixels.
            scroll_form(state, window, state.scroll_y -
                                    scale_for_dpi(state, 60) * GET_WHEEL_DELTA_WPARAM(wparam) / 120);
            return 0;
        case WM_VSCROLL: scroll_form(state, window, vertical_scroll_target(state, window, wparam)); return 0;
        case WM_SIZE: on_form_size(state); return 0;
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(window, &client);
            FillRect(reinterpret_cast<HDC>(wparam), &client, state.white_brush.get());
            return 1;
        }
        case WM_CTLCOLORSTATIC: return static_colour(state, reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
        case WM_MEASUREITEM:
            if (measure_choice_item(state, window, *reinterpret_cast<MEASUREITEMSTRUCT*>(lparam))) return TRUE;
            return DefWindowProcW(window, message, wparam, lparam);
        case WM_DRAWITEM:
            if (draw_choice_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam))) return TRUE;
            return DefWindowProcW(window, message, wparam, lparam);
        default: return DefWindowProcW(window, message, wparam, lparam);
    }
}

}  // namespace editor
