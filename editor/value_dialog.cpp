/*
 * Builds the modal window for changing one settings value, runs it and hands back what was typed.
 * The row's kind and its current JSON value choose one-line or multi-line edits, a layout is
 * computed from that, and the controls are created from a list of rows placed by it. The window
 * procedure and the calling function share one record on the caller's stack: commands fill it
 * while the modal loop runs, and the caller reads it after the loop returns. Window creation, look
 * and loop are separate functions, so another dialog can use them with its own procedure and
 * record.
 */
#include "editor/value_dialog.h"

#include "editor/key_labels.h"
#include "editor/value_texts.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "ui/dialog_window.h"
#include "ui/look.h"
#include "ui/modal_loop.h"
#include "ui/window_capture.h"
#include "ui/window_record.h"

namespace editor {
namespace {

// Shared by the hint and the game's line, so that the colour handler can grey both; the other
// labels use -1 and stay dark.
constexpr int kDimStaticId = -3;

// The dialog's own record, reached from its window.
struct ValueDialogState {
    HBRUSH background = nullptr;  // the editor's
    HWND value_edit = nullptr;
    // Stays null when the row has no English text, and the command handler tests it for that.
    HWND english_edit = nullptr;
    bool accepted = false;
    // Set along with accepted, never alone: it tells which of the two accepting buttons was
    // pressed.
    bool use_game = false;
    std::wstring value_text;
    std::wstring english_text;
};

// OK and the game button both copy the edits' texts into the record before ending the modal
// window, while the edits still exist. Cancel ends it with the record untouched, so accepted stays
// false.
LRESULT on_value_dialog_command(ValueDialogState& dialog, HWND window, int id) {
    switch (id) {
        case IDOK:
        case kUseGameId:
            dialog.value_text = get_window_text(dialog.value_edit);
            if (dialog.english_edit) dialog.english_text = get_window_text(dialog.english_edit);
            dialog.accepted = true;
            dialog.use_game = id == kUseGameId;
            ui::end_modal_window(window);
            return 0;
        case IDCANCEL: ui::end_modal_window(window); return 0;
        default: return 0;
    }
}

LRESULT CALLBACK value_dialog_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    ValueDialogState* dialog = ui::record_of<ValueDialogState>(window, message, lparam);
    // Windows sends some messages before a record can be attached to the window, so those get the
    // default handling.
    if (!dialog) return DefWindowProcW(window, message, wparam, lparam);
    switch (message) {
        case WM_CLOSE: ui::end_modal_window(window); return 0;
        case WM_ERASEBKGND: return ui::fill_dialog_background(window, reinterpret_cast<HDC>(wparam), dialog->background);
        case WM_COMMAND:
            // A button click has notification code 0, and so does the command sent for Enter.
            // Edits report changes and focus with other codes, which must not be taken for
            // commands.
            if (HIWORD(wparam) != 0) break;
            return on_value_dialog_command(*dialog, window, LOWORD(wparam));
        case WM_CTLCOLORSTATIC: {
            const bool dim = GetDlgCtrlID(reinterpret_cast<HWND>(lparam)) == kDimStaticId;
            return ui::dialog_static_colours(reinterpret_cast<HDC>(wparam), dialog->background,
                                             dim ? ui::palette::grey_text : ui::palette::dark_text);
        }
        default: break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

ui::DialogLook editor_dialog_look(const EditorState& state) {
    // The look holds a pointer to the state's fonts, so it must not outlive the state.
    return {state.instance ? state.instance : GetModuleHandleW(nullptr), state.dpi, &state.fonts};
}

HWND make_editor_dialog(const EditorState& state, const wchar_t* class_name, WNDPROC procedure,
                        const std::wstring& title, ui::PixelSize design, void* record) {
    const ui::DialogLook look = editor_dialog_look(state);
    ui::register_window_class_once(look.instance, class_name, procedure, state.icon);
    return ui::create_dialog_window(class_name, title, state.frame, design, look, record);
}

// Stacks the controls from top to bottom. A translatable one-line value has its edit at 86, the
// English label at 86 + 26 + 8 = 120, the English edit 22 lower at 142, the game's line at 176 and
// a height of 220 + 52 = 272. Without English the game's line takes the label's place: 64 + 26 + 8
// = 98, height 216.
ValueDialogLayout value_dialog_layout(bool multi_line, bool translatable) {
    ValueDialogLayout layout;
    layout.multi_line = multi_line;
    layout.english = translatable;
    layout.edit_height = multi_line ? 96 : 26;
    layout.value_y = translatable ? 86 : 64;
    layout.english_label_y = layout.value_y + layout.edit_height + 8;
    layout.game_line_y =
        translatable ? layout.english_label_y + 22 + layout.edit_height + 8 : layout.english_label_y;
    layout.height = translatable ? 220 + 2 * layout.edit_height : 190 + layout.edit_height;
    return layout;
}

// Walks the document along the path to choose each label: a list index is labelled from its
// element, a key by its own label. Once a step isn't found, node is null and the remaining
// segments are labelled as keys, so a path absent from the document still gives a full breadcrumb.
std::string value_dialog_breadcrumb(const JsonValue& document, const PathSegments& key_path) {
    const JsonValue* node = &document;
    std::string crumbs;
    for (const std::string& segment : key_path) {
        std::string step;
        if (node && node->kind == JsonKind::Array) {
            uint64_t index = 0;
            // At most 18 digits, which always fit in 64 bits, so stoull can't throw for overflow.
            bool number = is_all_digits(segment) && segment.size() < 19;
            if (number) index = std::stoull(segment);
            if (number && index < node->items.size()) {
                step = list_entry_label(node->items[index], index);
                node = &node->items[index];
            } else {
                step = segment;
                node = nullptr;
            }
        } else {
            step = label_for_key(segment);
            node = node && node->kind == JsonKind::Object ? json_find(*node, segment) : nullptr;
        }
        if (!crumbs.empty()) crumbs += "  \xE2\x80\xBA  ";
        crumbs += step;
    }
    // The limit counts UTF-8 bytes, not letters, so accented labels are cut a little sooner.
    return one_line_label(crumbs, 90);
}

void run_editor_dialog(HWND dialog, HWND owner, HWND first_focus, bool enter_is_ok) {
    ui::ModalWindow modal;
    modal.window = dialog;
    modal.owner = owner;
    modal.first_focus = first_focus;
    if (enter_is_ok)
        modal.take_message = [dialog](const MSG& message) {
            // Takes Enter only when it is pressed in one of the two edits directly inside this
            // dialog; on a button it keeps its usual meaning.
            if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN || GetParent(message.hwnd) != dialog)
                return false;
            const int id = GetDlgCtrlID(message.hwnd);
            if (id != kValueEditId && id != kEnglishEditId) return false;
            // Goes through the same command path as a click on OK, so the texts are copied before
            // this returns.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
            return true;
        };
    ui::run_modal_window(modal);
}

bool edit_value_dialog(EditorState& state, const SettingsRow& row, bool translatable, const GameValue& game,
                       std::wstring& value_text, std::wstring& english_text, bool& use_game) {
    use_game = false;
    const JsonValue* value = json_at_segments(state.document.mod, row.key_path);
    // A string may hold line breaks, so it gets the tall edit even when it is short now. A row
    // with no value in the mod's document gets one line, unless it is a list.
    const bool multi_line = row.kind == RowKind::List || (value && value->kind == JsonKind::String);
    const ValueDialogLayout layout = value_dialog_layout(multi_line, translatable);

    std::string hint;
    if (row.kind == RowKind::List)
        hint = lang_text("Una lista: escribe uno por línea.", "A list: write one per line.");
    else if (value && value->kind == JsonKind::Number)
        hint = lang_text("Un número (12, 0.5 o 0,5).", "A number (12 or 0.5).");
    else
        hint = lang_text("Un texto.", "A text.");
    const std::string game_line = lang_text("En el juego: ", "In the game: ") + one_line_label(game.text, 70);

    // The window keeps a pointer to this local, so it must stay alive until the window has gone.
    ValueDialogState dialog;
    dialog.background = state.window_brush.get();
    HWND window = make_editor_dialog(state, kValueDialogClass, value_dialog_proc,
                                     lang_text_wide("Cambiar un valor", "Change a value"),
                                     {layout.width, layout.height}, &dialog);
    if (!window) return false;
    using ui::ControlKind;
    using ui::FontRole;
    const ControlKind edit = multi_line ? ControlKind::MultiLineEdit : ControlKind::Edit;
    const int32_t buttons_y = layout.game_line_y + 30;
    std::vector<ui::ControlRow> rows;
    rows.push_back({-1, ControlKind::EllipsisLabel,
                    utf8_to_wide(value_dialog_breadcrumb(state.document.mod, row.key_path)), {18, 14, 510, 22},
                    FontRole::Semibold});
    rows.push_back({kDimStaticId, ControlKind::TextLabel, utf8_to_wide(hint), {18, 40, 510, 20}, FontRole::Small});
    if (translatable)
        rows.push_back({-1, ControlKind::TextLabel,
                        lang_text_wide("En español (el texto del archivo):", "In Spanish (the file's text):"),
                        {18, 64, 510, 20}});
    // The texts passed in are the edits' first contents; the same parameters carry the result
    // back.
    rows.push_back({kValueEditId, edit, value_text, {18, layout.value_y, 510, layout.edit_height}});
    if (translatable) {
        rows.push_back({-1, ControlKind::TextLabel,
                        lang_text_wide("En inglés (lo que ve quien juega en inglés):",
                                       "In English (what English players see):"),
                        {18, layout.english_label_y, 510, 20}});
        rows.push_back({kEnglishEditId, edit, english_text, {18, layout.english_label_y + 22, 510, layout.edit_height}});
    }
    rows.push_back({kDimStaticId, ControlKind::EllipsisLabel, utf8_to_wide(game_line), {18, layout.game_line_y, 510, 20},
                    FontRole::Small});
    rows.push_back({kUseGameId, ControlKind::Button, lang_text_wide("Poner el del juego", "Use the game's"),
                    {18, buttons_y, 170, 30}});
    rows.push_back({IDOK, ControlKind::DefaultButton, lang_text_wide("Aceptar", "OK"), {318, buttons_y, 100, 30}});
    rows.push_back({IDCANCEL, ControlKind::Button, lang_text_wide("Cancelar", "Cancel"), {428, buttons_y, 100, 30}});
    ui::make_controls(window, rows, editor_dialog_look(state));
    // The handles can be looked up only once the controls exist; the command handler reads the
    // texts through them.
    dialog.value_edit = GetDlgItem(window, kValueEditId);
    dialog.english_edit = translatable ? GetDlgItem(window, kEnglishEditId) : nullptr;
    // Without a value in the game there is nothing to put back.
    if (!game.exists) EnableWindow(GetDlgItem(window, kUseGameId), FALSE);

    if (!state.capture_path.empty()) {
        ui::place_for_capture(window);
        // No message loop runs in this branch, so painting is forced at once, children included,
        // before the image is saved.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ui::save_window_capture(window, state.capture_path);
        DestroyWindow(window);
        return false;
    }

    // Selects the whole value, so that typing replaces it.
    SendMessageW(dialog.value_edit, EM_SETSEL, 0, -1);
    // Enter counts as OK for one-line edits; in multi-line ones it has to start a new line.
    run_editor_dialog(window, state.frame, dialog.value_edit, !multi_line);
    // After a cancel the caller's texts stay as they were. When accepted without an English edit,
    // english_text comes back empty.
    if (dialog.accepted) {
        value_text = dialog.value_text;
        english_text = dialog.english_text;
    }
    use_game = dialog.use_game;
    return dialog.accepted;
}

}  // namespace editor
