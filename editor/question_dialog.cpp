/*
 * Asks for a name, and where the caller has choices to offer also for one of them, in a modal
 * dialog. The answers gather in one record on the stack of ask_name_dialog: the window procedure
 * reaches it through the window, and on_create fills it in when the name is accepted. Accepting,
 * cancelling and closing all end the window the same way, so only `confirmed` tells them apart
 * once the dialog has run.
 */
#include "editor/question_dialog.h"

#include <commctrl.h>

#include "editor/choice_combo.h"
#include "editor/value_dialog.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "operations/mod_workspace.h"
#include "ui/dialog_window.h"
#include "ui/look.h"
#include "ui/modal_loop.h"
#include "ui/window_record.h"

namespace editor {
namespace {

// The dialog's own record, reached from its window.
struct NameDialogState {
    EditorState* editor = nullptr;
    HBRUSH background = nullptr;  // the editor's
    HWND name_edit = nullptr;
    // Null when the caller gave no choices; on_create then leaves `based_on` empty.
    HWND choice_combo = nullptr;
    bool confirmed = false;
    std::string name;
    std::string based_on;
    // One id for each combo row, in the order the rows are added: on_create uses the selected row
    // as an index here, so the two must stay in step.
    std::vector<std::string> choice_ids;
};

// "Create": taken only with a name from which an id can be made.
void on_create(NameDialogState& dialog, HWND window) {
    const std::string typed = wide_to_utf8(get_window_text(dialog.name_edit));
    // The slug is only a test: the name handed back is the text as typed. When the slug is empty
    // the dialog beeps and stays open.
    if (name_to_slug(typed).empty()) {
        MessageBeep(MB_ICONWARNING);
        return;
    }
    dialog.name = typed;
    if (dialog.choice_combo) {
        // CB_GETCURSEL gives -1 when no row is selected, so the sign is tested before the cast to
        // size_t.
        const LRESULT row = SendMessageW(dialog.choice_combo, CB_GETCURSEL, 0, 0);
        if (row >= 0 && size_t(row) < dialog.choice_ids.size()) dialog.based_on = dialog.choice_ids[size_t(row)];
    }
    dialog.confirmed = true;
    ui::end_modal_window(window);
}

LRESULT CALLBACK ask_name_dialog_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    NameDialogState* dialog = ui::record_of<NameDialogState>(window, message, lparam);
    // Messages can arrive before the window has its record, and those take the default handling.
    if (!dialog) return DefWindowProcW(window, message, wparam, lparam);
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wparam) == CBN_DROPDOWN) {
                fit_choice_list_width(reinterpret_cast<HWND>(lparam));
                return 0;
            }
            // A button click carries 0 here, while an edit's notices, such as EN_CHANGE, carry
            // other codes and must not be taken for a button.
            if (HIWORD(wparam) != 0) break;
            if (LOWORD(wparam) == IDOK) {
                on_create(*dialog, window);
                return 0;
            }
            if (LOWORD(wparam) == IDCANCEL) {
                ui::end_modal_window(window);
                return 0;
            }
            break;
        case WM_CLOSE: ui::end_modal_window(window); return 0;
        case WM_ERASEBKGND: return ui::fill_dialog_background(window, reinterpret_cast<HDC>(wparam), dialog->background);
        case WM_CTLCOLORSTATIC:
            return ui::dialog_static_colours(reinterpret_cast<HDC>(wparam), dialog->background, ui::palette::dark_text);
        case WM_MEASUREITEM:
            // An owner-drawn combo asks for its item size while it is being created, before
            // `choice_combo` is set, so this relies on `editor` alone.
            if (dialog->editor && measure_choice_item(*dialog->editor, window, *reinterpret_cast<MEASUREITEMSTRUCT*>(lparam)))
                return TRUE;
            break;
        case WM_DRAWITEM:
            if (draw_choice_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam))) return TRUE;
            break;
        default: break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

// The last "boar" or "human" wins, else the first row: wolf, boar, human gives 2, wolf, bear gives
// 0, and an empty list gives -1, which CB_SETCURSEL takes as no selection.
int initial_choice_row(const std::vector<ReferenceChoice>& choices) {
    int row = choices.empty() ? -1 : 0;
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].id == "boar" || choices[i].id == "human") row = static_cast<int>(i);
    return row;
}

bool ask_name_dialog(EditorState& state, const std::wstring& title, const std::wstring& question,
                     const std::wstring& example, const std::vector<ReferenceChoice>* choices,
                     const std::wstring& choices_label, std::string& name, std::string& based_on) {
    // No dialog opens while a capture path is set; `name` and `based_on` then keep what the caller
    // had in them.
    if (!state.capture_path.empty()) return false;
    NameDialogState dialog;
    dialog.editor = &state;
    dialog.background = state.window_brush.get();
    HWND window = make_editor_dialog(state, kQuestionDialogClass, ask_name_dialog_proc, title,
                                     {470, choices ? 250 : 190}, &dialog);
    // A dialog that can't be made would leave the editor disabled for good.
    if (!window) return false;
    using ui::ControlKind;
    using ui::FontRole;
    // The name edit ends at 66, so the buttons can sit at 82; with choices, their label at 76 and
    // the combo at 100 take that room.
    const int32_t buttons_y = choices ? 146 : 82;
    std::vector<ui::ControlRow> rows;
    rows.push_back({-1, ControlKind::TextLabel, question, {20, 16, 420, 20}, FontRole::Semibold});
    rows.push_back({kNameEditId, ControlKind::Edit, L"", {20, 40, 420, 26}});
    if (choices) rows.push_back({-1, ControlKind::TextLabel, choices_label, {20, 76, 420, 20}, FontRole::Semibold});
    rows.push_back({IDOK, ControlKind::DefaultButton, lang_text_wide("Crear", "Create"), {230, buttons_y, 100, 30}});
    rows.push_back({IDCANCEL, ControlKind::Button, lang_text_wide("Cancelar", "Cancel"), {340, buttons_y, 100, 30}});
    ui::make_controls(window, rows, editor_dialog_look(state));
    dialog.name_edit = GetDlgItem(window, kNameEditId);
    SendMessageW(dialog.name_edit, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(example.c_str()));
    if (choices) {
        // Drawn by the editor, as the form's lists are: a long choice is cut with "…".
        dialog.choice_combo = CreateWindowExW(
            0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | kChoiceComboStyle, scale_for_dpi(state, 20),
            scale_for_dpi(state, 100), scale_for_dpi(state, 420), scale_for_dpi(state, 320), window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kChoiceComboId)), state.instance, nullptr);
        SendMessageW(dialog.choice_combo, WM_SETFONT, WPARAM(state.fonts.body.get()), TRUE);
        // In the tab order after the name, before the buttons.
        SetWindowPos(dialog.choice_combo, dialog.name_edit, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        for (const ReferenceChoice& choice : *choices) {
            SendMessageW(dialog.choice_combo, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(utf8_to_wide(choice.label).c_str()));
            dialog.choice_ids.push_back(choice.id);
        }
        SendMessageW(dialog.choice_combo, CB_SETCURSEL, static_cast<WPARAM>(initial_choice_row(*choices)), 0);
    }

    run_editor_dialog(window, state.frame, dialog.name_edit, false);
    // After cancelling, both are overwritten with empty strings, so the result must be checked
    // before they are used.
    name = dialog.name;
    based_on = dialog.based_on;
    return dialog.confirmed;
}

}  // namespace editor
