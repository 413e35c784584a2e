/*
 * Builds the form of the selected entry out of child windows on the form pane, and reads back what
 * they hold. build_entry_form clears the previous form and walks field_defs downwards with a y in
 * 96-dpi units; each input becomes a FormControl whose `shown` keeps its first reading, to compare
 * later readings with. A drop-down list keeps its values in `options`, at the same indexes as its
 * rows, and refill_game_choices fills it again once the game's lists have come. The children stand
 * at positions that already have scroll_y taken off, so update_form_scroll_range runs after the
 * content height is known and moves them if the offset has to change.
 */
#include "editor/entry_form.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <numeric>

#include "editor/choice_combo.h"
#include "editor/value_texts.h"
#include "foundation/json_writer.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "ui/gdi_holders.h"
#include "ui/scale.h"

namespace editor {
namespace {
// While the list is closed the message goes to the parent, which is the form pane; an open list
// keeps the default handling and scrolls its own rows.
LRESULT CALLBACK combo_wheel_subclass_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                           DWORD_PTR) {
    // The wheel over a closed list scrolls the form, not the choice.
    if (message == WM_MOUSEWHEEL && SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0) == 0)
        return SendMessageW(GetParent(window), message, wparam, lparam);
    return DefSubclassProc(window, message, wparam, lparam);
}

// scroll_y is in pixels, so it is taken off after the scaling: at 144 DPI with scroll_y 100, a y
// of 72 becomes 108 - 100 = 8.
int scaled_y(const EditorState& state, int y) { return scale_for_dpi(state, y) - state.scroll_y; }

// Starts 5 units lower than the input beside it, so that its text stands level with the text
// inside the box. SS_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
void add_field_label(EditorState& state, const std::string& text, int y, int width) {
    create_form_control(state, L"STATIC", utf8_to_wide(text), SS_NOPREFIX | SS_ENDELLIPSIS, 16, y + 5, width, 22, -1,
                        state.fonts.body.get(), 0);
}

void add_field_hint(EditorState& state, const std::string& text, int x, int y) {
    if (text.empty()) return;
    // Kept inside the pane, so that a long hint ends with an ellipsis.
    const int width = std::min(420, state.form_width + 8 - x);
    create_form_control(state, L"STATIC", utf8_to_wide(text), SS_NOPREFIX | SS_ENDELLIPSIS, x, y + 6, width, 20, -1,
                        state.fonts.small_text.get(), 0);
}

// What a table element that is no row shows in place of its cells.
std::string kept_element_text(const JsonValue& element) {
    std::string text;
    // Writing stops at the limit and reports whether the element fitted, so a huge element isn't
    // written out in full for a short label.
    const bool whole = write_json_compact(element, text, 80);
    text = one_line_label(text, 80);
    // one_line_label may have ended the text with an ellipsis already; the test keeps a second one
    // from following it.
    if (!whole && !text.ends_with("…")) text += "…";
    return text + lang_text("  (no es una fila: se conserva tal cual)", "  (not a row: kept as it is)");
}

// The input goes into the form with what it holds now as what it showed.
void keep_input(EditorState& state, FormControl&& control) {
    // The reading is taken from the window and not from the JSON, because a control may show a
    // value differently from how it is stored; an untouched input then compares as equal. The
    // window, field_index, row, column and options must be set before this call, as
    // read_form_input goes by them.
    control.shown = read_form_input(state, control);
    state.form_controls.push_back(std::move(control));
}

// The value is null when the entry lacks the key. ES_WANTRETURN makes Enter start a new line in a
// multi-line box, where it would otherwise go to the default button.
HWND add_edit_box(EditorState& state, const JsonValue* value, FieldKind kind, int x, int y, int width, int height, bool multi_line) {
    const std::string text = number_field_text(value, kind);
    const DWORD style = WS_TABSTOP | (multi_line ? WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN
                                                 : ES_AUTOHSCROLL);
    const std::wstring shown = multi_line ? to_multiline_edit_text(text) : utf8_to_wide(text);
    return create_form_control(state, L"EDIT", shown, style, x, y, width, height, state.next_input_id++,
                               state.fonts.body.get(), WS_EX_CLIENTEDGE);
}

// Returns the number of rows the list has room for, from which add_fields works out where the next
// field starts: with 10 rows the list is 21 * 10 + 6 = 216 units high and y moves on by 226.
int add_biome_list(EditorState& state, const FieldDef& field, size_t field_index, int y) {
    // Creatures are offered the first kCreatureBiomeCount rows of BiomeTable, so the order of that
    // table matters: a biome creatures can't live in has to come after those.
    const size_t offered = field.dungeon_biomes ? kBiomeCount : kCreatureBiomeCount;
    const int visible = field.dungeon_biomes ? 10 : int(kCreatureBiomeCount);
    HWND list = create_form_control(state, WC_LISTVIEWW, L"",
                                    WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER, 230, y, 380,
                                    21 * visible + 6, state.next_input_id++, state.fonts.body.get(), WS_EX_CLIENTEDGE);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    SetWindowTheme(list, L"Explorer", nullptr);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = scale_for_dpi(state, 350);
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, LPARAM(&column));
    FormControl control;
    control.field_index = field_index;
    control.window = list;
    // The values go in before the ticks are worked out and before keep_input, which reads one tick
    // for each option. Option i and list row i must be the same biome.
    for (size_t i = 0; i < offered; ++i) control.options.push_back(BiomeTable[i].value);
    const JsonValue* stored = json_find_path(field_document(state, field), field.key);
    const std::vector<bool> ticks = stored_biome_ticks(stored, control.options);
    for (size_t i = 0; i < offered; ++i) {
        const ChoiceEntry& biome = BiomeTable[i];
        std::wstring text = utf8_to_wide(lang_text(biome.label_es.c_str(), biome.label_en.c_str()));
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = int(i);
        item.pszText = text.data();
        SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&item));
        // The tick is set in a second step because a list with check boxes gives a newly inserted
        // row the unticked image. Image 1 is the empty box and image 2 the ticked one.
        LVITEMW state_item{};
        state_item.stateMask = LVIS_STATEIMAGEMASK;
        state_item.state = INDEXTOSTATEIMAGEMASK(ticks[i] ? 2 : 1);
        SendMessageW(list, LVM_SETITEMSTATE, i, LPARAM(&state_item));
    }
    keep_input(state, std::move(control));
    return visible;
}

// Lays out a row of headings, one row for each array element and the Add button, and returns the y
// for the next field. A cell's control remembers field, row and column, which is how
// read_form_input finds the kind to read it as.
int add_table_field(EditorState& state, const FieldDef& field, size_t field_index, int y, int form_width) {
    std::vector<int> widths;
    // Starts at 70 for the Remove button; each column then adds its width and a gap of 8.
    int total = 70;
    for (const ColumnDef& column : field.columns) {
        widths.push_back(column.width);
        total += column.width + 8;
    }
    // Only the first column gives way, and not below 150. Columns of 200, 80 and 80 make a total
    // of 454, so the row ends at 684; in a form 640 wide the first column shrinks by 44 to 156.
    if (!widths.empty() && 230 + total > form_width)
        widths[0] = std::max(150, widths[0] - (230 + total - form_width));
    int x = 230;
    for (size_t c = 0; c < field.columns.size(); ++c) {
        const ColumnDef& column = field.columns[c];
        create_form_control(state, L"STATIC", lang_text_wide(column.label_es, column.label_en), SS_NOPREFIX | SS_ENDELLIPSIS,
                            x, y + 4, widths[c], 20, -1, state.fonts.small_text.get(), 0);
        x += widths[c] + 8;
    }
    y += 26;
    const JsonValue* array = json_find_path(state.entry_json, field.key);
    // An absent key, or a value that is no array, gives no rows: the headings and the Add button
    // are still shown.
    const size_t rows = array && array->kind == JsonKind::Array ? array->items.size() : 0;
    for (size_t r = 0; r < rows; ++r) {
        const JsonValue& element = array->items[r];
        x = 230;
        if (!is_table_row(element)) {
            // No cells: nothing the player can't see is written over.
            const int columns = std::accumulate(widths.begin(), widths.end(), 0) + 8 * (int(widths.size()) - 1);
            // As wide as the cells would be together, so that the Remove button lines up with the
            // others: 200, 80 and 80 give 360 + 16 = 376. With no columns the sum is -8, which the
            // maximum turns into 0.
            const int width = std::max(0, columns);
            create_form_control(state, L"STATIC", utf8_to_wide(kept_element_text(element)), SS_NOPREFIX | SS_ENDELLIPSIS,
                                x, y + 4, width, 22, -3, state.fonts.body.get(), 0);
            x += width + 8;
        }
        for (size_t c = 0; c < field.columns.size() && is_table_row(element); ++c) {
            const ColumnDef& column = field.columns[c];
            const JsonValue* cell = json_find(element, column.key);
            FormControl control;
            control.field_index = field_index;
            // The row is the index in the array, counting elements that are no rows, so a cell and
            // its Remove button point at the same element.
            control.row = int32_t(r);
            control.column = c;
            if (column.kind == FieldKind::Choice)
                create_choice_combo(state, field, column.list, false, x, y, widths[c], stored_choice(cell), control);
            else
                control.window = add_edit_box(state, cell, column.kind, x, y, widths[c], 26, false);
            keep_input(state, std::move(control));
            x += widths[c] + 8;
        }
        // Ids of the usual scheme while they can't reach another field's,
        // spare ones beyond; clicks are always looked up, never decoded.
        const int id = field_index < 40 && r < 100 ? 5000 + 100 * int(field_index) + int(r) : state.next_spare_id++;
        create_form_control(state, L"BUTTON", lang_text_wide("Quitar", "Remove"), WS_TABSTOP | BS_PUSHBUTTON, x, y, 70, 26,
                            id, state.fonts.body.get(), 0);
        // Recorded for elements shown as plain text too: they can't be changed here, but they can
        // be removed.
        state.form_buttons.push_back({id, field_index, int32_t(r)});
        y += 32;
    }
    const int add_id = field_index < 100 ? 9000 + int(field_index) : state.next_spare_id++;
    create_form_control(state, L"BUTTON", L"+ " + lang_text_wide(field.add_label_es, field.add_label_en),
                        WS_TABSTOP | BS_PUSHBUTTON, 230, y + 2, 220, 28, add_id, state.fonts.body.get(), 0);
    // Row -1 tells an Add button from a Remove button, whose row is 0 or more.
    state.form_buttons.push_back({add_id, field_index, -1});
    return y + 44;
}

// The height, in 96-dpi units, of a text wrapped at a width in 96-dpi units.
int wrapped_text_height(const EditorState& state, const std::wstring& text, HFONT font, int width) {
    // DT_CALCRECT draws nothing and stretches the rectangle downwards until the wrapped text fits.
    // The font has to be selected first, as the DC arrives with another one and the lines would
    // break elsewhere.
    RECT bounds{0, 0, scale_for_dpi(state, width), 0};
    {
        ui::ScopedWindowDc dc(state.form_pane, GetDC(state.form_pane));
        ui::ScopedSelect selected(dc.get(), font);
        DrawTextW(dc.get(), text.c_str(), int(text.size()), &bounds, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    }
    // Rounded up: the text must fit in the height given back.
    const int dpi = state.dpi;
    // At 120 DPI, 31 pixels are 24.8 units: (31 * 96 + 119) / 120 gives 25. Cut down to 24 it
    // would scale back to 30 pixels and clip the last line.
    return (int(bounds.bottom - bounds.top) * 96 + dpi - 1) / dpi;
}

// Names the top-level members of the entry that no field shows, so the player knows they exist. y
// moves on only when there is such a member. The id counts as shown because the heading has it.
void add_kept_members_note(EditorState& state, int& y) {
    std::vector<std::string> shown{"id"};
    for (const FieldDef& field : state.field_defs) {
        const std::string key = field.key;
        // Headings and notes have no key, and an English field's key belongs to the other
        // document, so neither says anything about the members of this one.
        if (key.empty() || field.english) continue;
        // A dotted key counts for its first part: "a.b" marks "a" as shown, with whatever else "a"
        // holds. Without a dot, find gives npos and the whole key is taken.
        shown.push_back(key.substr(0, key.find('.')));
    }
    std::string list;
    if (state.entry_json.kind == JsonKind::Object)
        for (const JsonMember& member : state.entry_json.members) {
            if (std::find(shown.begin(), shown.end(), member.key) != shown.end()) continue;
            if (!list.empty()) list += ", ";
            list += member.key;
        }
    if (list.empty()) return;
    y += 6;
    const std::wstring note =
        utf8_to_wide(lang_text("Además tiene (se conserva tal cual; para cambiarlo, «Abrir su archivo»): ",
                               "It also has (kept as it is; to change it, 'Open its file'): ") +
                     list);
    // Every kept member is named: the note wraps, and is as tall as it needs.
    const int height = std::max(44, wrapped_text_height(state, note, state.fonts.small_text.get(), 640));
    create_form_control(state, L"STATIC", note, SS_NOPREFIX, 16, y, 640, height, -3, state.fonts.small_text.get(), 0);
    y += height + 6;
}

// Lays the fields out one below the other and returns the y after the last. Labels start at 16 and
// inputs at 230, and each kind moves y on by its own height plus a gap.
int add_fields(EditorState& state, int y, int form_width) {
    // The three widths are the same in a narrow form and part in a wide one: 560 leaves 330 for
    // all of them, while 900 gives 380, 440 and 580.
    const int text_width = std::min(form_width - 230, 380);
    const int list_width = std::min(form_width - 230, 440);
    const int multi_width = std::min(form_width - 230, 580);
    for (size_t i = 0; i < state.field_defs.size(); ++i) {
        const FieldDef& field = state.field_defs[i];
        const std::string label = lang_text(field.label_es, field.label_en);
        const std::string hint = lang_text(field.hint_es, field.hint_en);
        const JsonValue* value = json_find_path(field_document(state, field), field.key);
        FormControl control;
        // Headings and notes add no FormControl and a table adds many, so a control's place in
        // form_controls isn't its field's index. It is stored here, before keep_input needs it.
        control.field_index = i;
        switch (field.kind) {
            case FieldKind::SectionHeading:
                create_form_control(state, L"STATIC", utf8_to_wide(label), SS_NOPREFIX, 16, y + 10, 400, 26, -2,
                                    state.fonts.title.get(), 0);
                y += 44;
                break;
            case FieldKind::NoteText:
                create_form_control(state, L"STATIC", utf8_to_wide(label), SS_NOPREFIX, 16, y, 620, 44, -3,
                                    state.fonts.small_text.get(), 0);
                y += 50;
                break;
            case FieldKind::Text:
                add_field_label(state, label, y, 210);
                control.window = add_edit_box(state, value, field.kind, 230, y, text_width, 26, false);
                keep_input(state, std::move(control));
                // The hint is left out when little room remains beside the box: a form 900 wide
                // leaves 290 units and shows it at x 620, one 700 wide leaves 90 and doesn't.
                if (form_width - text_width - 230 > 120) add_field_hint(state, hint, text_width + 240, y);
                y += 36;
                break;
            case FieldKind::Integer:
            case FieldKind::Decimal:
            case FieldKind::Percent:
                add_field_label(state, label, y, 210);
                control.window = add_edit_box(state, value, field.kind, 230, y, 110, 26, false);
                keep_input(state, std::move(control));
                add_field_hint(state, hint, 350, y);
                y += 36;
                break;
            case FieldKind::MultiLineText:
                add_field_label(state, label, y, 210);
                control.window = add_edit_box(state, value, field.kind, 230, y, multi_width, 58, true);
                keep_input(state, std::move(control));
                y += 66;
                break;
            case FieldKind::Choice: {
                add_field_label(state, label, y, 210);
                const std::string current = stored_choice(json_find_path(field_document(state, field), field.key));
                // Fills in the control's window, list and options, so it has to come before
                // keep_input.
                create_choice_combo(state, field, field.list, field.may_be_none, 230, y, list_width, current, control);
                keep_input(state, std::move(control));
                if (form_width - list_width - 230 > 120) add_field_hint(state, hint, list_width + 240, y);
                y += 36;
                break;
            }
            case FieldKind::BiomeList: {
                add_field_label(state, label, y, 210);
                const int visible = add_biome_list(state, field, i, y);
                // The list ends at 610, so the hint at 620 is added only when the form is wide
                // enough to give it some room.
                if (form_width > 760)
                    add_field_hint(state, field.dungeon_biomes ? lang_text("marca dónde puede salir", "tick where it can appear")
                                                        : lang_text("marca dónde vive", "tick where it lives"),
                                   620, y);
                y += 21 * visible + 16;
                break;
            }
            case FieldKind::Table:
                add_field_label(state, label, y, 210);
                // The table gives back its own y, as its height depends on how many rows the entry
                // has.
                y = add_table_field(state, field, i, y, form_width);
                break;
        }
    }
    return y;
}
}  // namespace

// Takes position and size in 96-dpi units and allows for the present scroll offset. The window
// goes into form_windows, through which it is moved when the offset changes and destroyed at the
// next build; one that couldn't be made isn't listed, and null is returned.
HWND create_form_control(EditorState& state, const wchar_t* class_name, const std::wstring& text, DWORD style, int x, int y, int width,
                         int height, int id, HFONT font, DWORD extended_style) {
    HWND window = CreateWindowExW(extended_style, class_name, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                                  scale_for_dpi(state, x), scaled_y(state, y), scale_for_dpi(state, width), scale_for_dpi(state, height),
                                  state.form_pane, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), state.instance,
                                  nullptr);
    if (!window) return nullptr;
    SendMessageW(window, WM_SETFONT, WPARAM(font), TRUE);
    state.form_windows.push_back(window);
    return window;
}

// The row and its value are added together, so that one index serves for both. That holds only
// while the combo box adds its rows at the end and doesn't sort them.
void add_choice_option(HWND combo, FormControl& control, const std::string& text, const std::string& value) {
    SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(utf8_to_wide(text).c_str()));
    control.options.push_back(value);
}

namespace {
// These lists are read from the game and may come after the form is built. The others are built in
// and complete from the start, so refill_game_choices leaves them alone.
bool is_game_list(ChoiceListId list) {
    return list == ChoiceListId::ItemIds || list == ChoiceListId::CreatureIds || list == ChoiceListId::BossIds ||
           list == ChoiceListId::HordeIds || list == ChoiceListId::BlockIds;
}

// What follows a stored value that the list doesn't hold: the game's list may
// not have come yet, or have failed, rather than the value be unknown.
std::string missing_value_note(EditorState& state, ChoiceListId list) {
    // The block list is read apart from the others and has its own signs of progress and failure.
    // Being on the way is tested first, since a list still being read hasn't been answered either.
    const bool blocks = list == ChoiceListId::BlockIds;
    if (is_game_list(list) && (blocks ? block_ids_on_their_way(state) : choice_lists_on_their_way(state)))
        return lang_text("  (leyendo la lista del juego…)", "  (reading the game's list…)");
    if (is_game_list(list) && (blocks ? !state.block_list.answered : !state.choice_lists.error.empty()))
        return lang_text("  (no se pudo leer la lista del juego)", "  (the game's list couldn't be read)");
    return lang_text("  (no existe)", "  (doesn't exist)");
}

// Fills an empty drop-down list with its rows and selects `current`; the
// index selected, or -1.
int fill_choice_combo(EditorState& state, FormControl& control, const std::string& current) {
    HWND combo = control.window;
    if (control.may_be_none) add_choice_option(combo, control, lang_text("(ninguno)", "(none)"), "");
    const auto add_references = [&](const std::vector<ReferenceChoice>& choices) {
        for (const ReferenceChoice& choice : choices) add_choice_option(combo, control, choice.label, choice.id);
    };
    switch (control.list) {
        case ChoiceListId::ItemIds: add_references(editor_choice_lists(state).items); break;
        case ChoiceListId::CreatureIds: add_references(editor_choice_lists(state).creatures); break;
        case ChoiceListId::BossIds: add_references(editor_choice_lists(state).bosses); break;
        case ChoiceListId::HordeIds: add_references(editor_choice_lists(state).hordes); break;
        case ChoiceListId::BlockIds:
            for (const std::string& id : editor_block_ids(state).ids) add_choice_option(combo, control, id, id);
            break;
        default:
            for (const ChoiceEntry& entry : builtin_choice_list(control.list))
                add_choice_option(combo, control,
                                  lang_text(entry.label_es.c_str(), entry.label_en.c_str()) + "  (" + entry.value + ")",
                                  entry.value);
    }
    // A value the list lacks is added as one more row, so that the form shows it and can give it
    // back unchanged. With "(none)" and three items in the list, it becomes index 4.
    int selected = matching_option(control.options, current);
    if (selected < 0 && !current.empty()) {
        add_choice_option(combo, control, current + missing_value_note(state, control.list), current);
        selected = int(control.options.size()) - 1;
    } else if (selected < 0 && control.may_be_none) {
        // "(none)" was added first, so it is row 0. An empty value in a list without that row
        // selects nothing and -1 is returned.
        selected = 0;
    }
    if (selected >= 0) SendMessageW(combo, CB_SETCURSEL, WPARAM(selected), 0);
    return selected;
}

// An index of -1, which a combo box gives when nothing is selected, becomes an empty string.
std::string option_at(const FormControl& control, int32_t index) {
    return index >= 0 && size_t(index) < control.options.size() ? control.options[size_t(index)] : std::string();
}
}  // namespace

HWND create_choice_combo(EditorState& state, const FieldDef&, ChoiceListId list, bool may_be_none, int x, int y, int width,
                         const std::string& current, FormControl& control) {
    // For a combo box the height of 320 covers the list when it is dropped down; the closed box
    // takes its height from the font.
    HWND combo = create_form_control(state, L"COMBOBOX", L"", kChoiceComboStyle | WS_TABSTOP, x, y, width, 320,
                                     state.next_input_id++, state.fonts.body.get(), 0);
    // Set before the filling, which sends its messages to control.window.
    control.window = combo;
    if (!combo) return nullptr;
    SetWindowSubclass(combo, combo_wheel_subclass_proc, 1, 0);
    control.list = list;
    control.may_be_none = may_be_none;
    fill_choice_combo(state, control, current);
    return combo;
}

// Replaces the rows of each drop-down list that comes from the game, keeping apart two values: the
// one read from the file and the one selected now. Both are remembered as values, because their
// indexes mean nothing once the list is filled again.
void refill_game_choices(EditorState& state) {
    for (FormControl& control : state.form_controls) {
        if (!is_game_list(control.list) || !control.window) continue;
        // The value read from the file keeps counting as shown; what the
        // player picked since stays picked.
        const int32_t picked_index = int32_t(SendMessageW(control.window, CB_GETCURSEL, 0, 0));
        const bool moved = picked_index != control.shown.choice;
        const std::string picked = option_at(control, picked_index);
        const bool had_shown = control.shown.choice >= 0;
        const std::string shown = option_at(control, control.shown.choice);
        // The rows and the options are emptied together; old options left behind would shift each
        // value away from its row.
        SendMessageW(control.window, CB_RESETCONTENT, 0, 0);
        control.options.clear();
        const int shown_now = fill_choice_combo(state, control, shown);
        // Say the stored value stood alone at row 0 as still being looked up, and the full list
        // has it at row 57: `shown` becomes 57 with the selection, so the field doesn't pass for
        // changed. An input that showed nothing stays at -1.
        control.shown.choice = had_shown ? shown_now : -1;
        // Without a change by the player, the filling has already selected the right row.
        if (!moved) continue;
        // A picked value that the new list lacks gets a row of its own like a stored one, so the
        // player's choice isn't lost. If the player's selection was empty, -1 clears the one the
        // filling made.
        int32_t again = picked_index < 0 ? -1 : matching_option(control.options, picked);
        if (picked_index >= 0 && again < 0) {
            add_choice_option(control.window, control, picked + missing_value_note(state, control.list), picked);
            again = int32_t(control.options.size()) - 1;
        }
        SendMessageW(control.window, CB_SETCURSEL, WPARAM(again), 0);
    }
    // A recipe's title names what it makes.
    if (state.selected_entry >= 0 && size_t(state.selected_entry) < state.entries.size() &&
        state.entries[size_t(state.selected_entry)].kind == ContentKind::Recipe)
        show_form_heading(state);
}

// Rewrites the heading in place, so the inputs keep what was typed. The form with nothing selected
// has a single window, which the size test leaves alone.
void show_form_heading(EditorState& state) {
    if (state.selected_entry < 0 || size_t(state.selected_entry) >= state.entries.size() ||
        state.form_windows.size() < 2)
        return;
    const FormHeading heading = form_heading(state, state.entries[size_t(state.selected_entry)]);
    set_text_when_changed(state.form_windows[0], heading.title);
    set_text_when_changed(state.form_windows[1], heading.line);
}

// In 96-dpi units, with 16 kept free at the right: a pane 1200 pixels wide at 144 DPI gives 800 -
// 16 = 784. It doesn't go below 560, so a narrower pane cuts the form off at the right.
int32_t form_content_width(const EditorState& state) {
    RECT client{};
    GetClientRect(state.form_pane, &client);
    return std::max(560, ui::scale_from_dpi(client.right - client.left, state.dpi) - 16);
}

// Gives a reference into the state, so writing through it changes the entry being edited. It must
// be used for reading a field too, or an English field would be looked up in the wrong document.
JsonValue& field_document(EditorState& state, const FieldDef& field) {
    return field.english ? state.entry_english : state.entry_json;
}

void update_form_scroll_range(EditorState& state) {
    RECT client{};
    GetClientRect(state.form_pane, &client);
    const int page = client.bottom - client.top;
    // With a content of 1000 pixels and a page of 700 the offset can be at most 300, so 450
    // becomes 300 and the children move down by 150. Content shorter than the page leaves only 0.
    const int32_t clamped = std::clamp(state.scroll_y, 0, std::max(state.content_height - page, 0));
    if (clamped != state.scroll_y) {
        // The children were placed for the old offset: move them with it.
        // One by one: this also runs during a build, whose redrawing is off.
        for (HWND child : state.form_windows) {
            RECT place{};
            GetWindowRect(child, &place);
            // GetWindowRect answers in screen coordinates, but a child is placed in those of its
            // parent.
            MapWindowPoints(nullptr, state.form_pane, reinterpret_cast<POINT*>(&place), 2);
            SetWindowPos(child, nullptr, place.left, place.top + state.scroll_y - clamped, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        state.scroll_y = clamped;
        InvalidateRect(state.form_pane, nullptr, TRUE);
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // The bar stays (disabled) when nothing scrolls, so the client width the
    // form was laid out for does not change when the bar would come or go.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    // The range counts its last value in, hence the 1 taken off: a maximum of 999 with a page of
    // 700 lets the bar reach 999 - 700 + 1 = 300, the same limit as the clamp above.
    info.nMax = std::max(state.content_height - 1, 0);
    info.nPage = UINT(std::max(page, 0));
    info.nPos = state.scroll_y;
    SetScrollInfo(state.form_pane, SB_VERT, &info, TRUE);
}

namespace {
// A recipe is shown by the name of what it makes.
std::string recipe_text(const std::string& result_name) { return lang_text("Receta: ", "Recipe: ") + result_name; }
}  // namespace

std::string content_entry_display_name(EditorState& state, const ContentEntry& entry) {
    if (entry.kind != ContentKind::Recipe) return entry.name;
    // While the lists are still being read the name comes from the mod's own items, so a heading
    // or tree row has something to show at once.
    if (choice_lists_on_their_way(state)) return entry_display_name_for_now(state, entry);
    std::string result = entry.name;
    // A recipe's name field holds the id of the item it makes, which is looked up here for the
    // item's name. An id that isn't in the list is shown as it is.
    for (const ReferenceChoice& item : editor_choice_lists(state).items)
        if (item.id == entry.name) result = item.name;
    return recipe_text(result);
}

FormHeading form_heading(EditorState& state, const ContentEntry& entry) {
    return {utf8_to_wide(content_entry_display_name(state, entry)),
            utf8_to_wide(content_kind_name(entry.kind, false) + "  ·  id: " + entry.id + "  ·  mods\\" +
                         wide_to_utf8(entry.path))};
}

// Works from the mod's entries alone and needs nothing from the game. An item of the mod without a
// name is passed over, so the recipe shows the id instead of an empty title.
std::string entry_display_name_for_now(const EditorState& state, const ContentEntry& entry) {
    if (entry.kind != ContentKind::Recipe) return entry.name;
    std::string result = entry.name;
    for (const ContentEntry& own : state.entries)
        if (own.kind == ContentKind::Item && own.id == entry.name && !own.name.empty()) result = own.name;
    return recipe_text(result);
}

// Returns only the part that fits the kind: a row index, a list of ticks or a text. A control
// whose field index is out of range gives an empty reading.
InputReading read_form_input(const EditorState& state, const FormControl& control) {
    InputReading reading;
    if (control.field_index >= state.field_defs.size()) return reading;
    const FieldDef& field = state.field_defs[control.field_index];
    FieldKind kind = field.kind;
    // A row of 0 or more means a table cell, where the column's kind counts and not the field's,
    // which is Table.
    if (control.row >= 0) kind = control.column < field.columns.size() ? field.columns[control.column].kind : kind;
    switch (kind) {
        case FieldKind::Choice: reading.choice = int32_t(SendMessageW(control.window, CB_GETCURSEL, 0, 0)); break;
        case FieldKind::BiomeList:
            for (size_t i = 0; i < control.options.size(); ++i) {
                const UINT bits = UINT(SendMessageW(control.window, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK));
                reading.ticks.push_back((bits & LVIS_STATEIMAGEMASK) != INDEXTOSTATEIMAGEMASK(1));
            }
            break;
        default: reading.text = get_window_text(control.window); break;
    }
    return reading;
}

// Null for an id that belongs to no Add or Remove button, so this also serves to tell whether a
// command came from one.
const FormButton* find_form_button(const EditorState& state, int id) {
    for (const FormButton& button : state.form_buttons)
        if (button.id == id) return &button;
    return nullptr;
}

// Replaces the whole form with that of the selected entry, or with the invitation when none is
// selected. What was typed and not saved goes with the old windows, so a caller that wants to keep
// it has to save first.
void build_entry_form(EditorState& state) {
    state.busy = true;
    const int form_width = form_content_width(state);
    state.form_width = form_width;
    // Redrawing is off while windows go and come, so the player doesn't see the form being put
    // together. Turning it on again paints nothing by itself, which is why RedrawWindow follows at
    // the end.
    SendMessageW(state.form_pane, WM_SETREDRAW, FALSE, 0);
    // The windows are destroyed before their list is cleared, as their handles are kept there. The
    // controls and buttons describe the same windows and go with them.
    for (HWND window : state.form_windows) DestroyWindow(window);
    state.form_windows.clear();
    state.form_controls.clear();
    state.form_buttons.clear();
    // Inputs count from 1000 and spare button ids from 20000, on either side of the 5000 to 9099
    // that add_table_field works out from field and row.
    state.next_input_id = 1000;
    state.next_spare_id = 20000;
    if (state.selected_entry < 0 || size_t(state.selected_entry) >= state.entries.size()) {
        create_form_control(state, L"STATIC",
                            lang_text_wide("Elige algo de la lista de la izquierda para cambiarlo, o pulsa «Añadir…» "
                                           "para crear algo nuevo.",
                                           "Pick something from the list on the left to change it, or press 'Add…' "
                                           "to make something new."),
                            SS_NOPREFIX, 16, 14, 640, 44, -1, state.fonts.body.get(), 0);
        state.content_height = scale_for_dpi(state, 80);
    } else {
        // The heading is the form's first two windows (show_form_heading).
        const FormHeading heading = form_heading(state, state.entries[size_t(state.selected_entry)]);
        create_form_control(state, L"STATIC", heading.title, SS_NOPREFIX | SS_ENDELLIPSIS, 16, 14, 640, 30, -1,
                            state.fonts.title.get(), 0);
        create_form_control(state, L"STATIC", heading.line, SS_NOPREFIX | SS_ENDELLIPSIS, 16, 46, 640, 20, -1,
                            state.fonts.small_text.get(), 0);
        // The heading's second line ends at 66, so the fields begin just below it.
        int y = add_fields(state, 72, form_width);
        add_kept_members_note(state, y);
        // Turned into pixels here, like scroll_y and the page it is compared with; up to this
        // point y is in 96-dpi units.
        state.content_height = scale_for_dpi(state, y + 20);
    }
    // The new windows were placed with the old offset. If this form is shorter than the last, the
    // offset is cut back here and they move with it.
    update_form_scroll_range(state);
    SendMessageW(state.form_pane, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(state.form_pane, nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
    state.busy = false;
}

}  // namespace editor
