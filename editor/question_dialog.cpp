#include "editor/question_dialog.h"

#include <commctrl.h>

#include "editor/editor_state.h"
#include "editor/value_dialog.h"
#include "editor/modal_window.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "operations/mod_workspace.h"

namespace {

constexpr int kNameEditId = 101;
constexpr int kChoiceComboId = 102;

struct NameDialogState {
    HWND window = nullptr;
    HWND name_edit = nullptr;
    HWND choice_combo = nullptr;
    HWND create_button = nullptr;
    bool done = false;
    bool confirmed = false;
    std::string name;
    std::string based_on;
    std::vector<std::string> choice_ids;
};

NameDialogState* g_name_dialog = nullptr;  // set while the dialog exists


}  // namespace

int initial_choice_row(const std::vector<ReferenceChoice>& choices) {
    int row = choices.empty() ? -1 : 0;
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].id == "boar" || choices[i].id == "human") row = static_cast<int>(i);
    return row;
}

HWND open_name_dialog_window() { return g_name_dialog ? g_name_dialog->window : nullptr; }

bool ask_name_dialog(const std::wstring& title, const std::wstring& question, const std::wstring& example,
                     const std::vector<ReferenceChoice>* choices, const std::wstring& choices_label,
                     std::string& name, std::string& based_on) {
    EditorState& editor = active_editor();
    if (!editor.capture_path.empty()) return false;
    register_editor_dialog_class(L"TalleronPregunta", ask_name_dialog_proc);
    NameDialogState dialog;
    const int width = scale_for_dpi(470);
    const int height = scale_for_dpi(choices ? 250 : 190);
    RECT owner{0, 0, width, height};
    if (editor.frame) GetWindowRect(editor.frame, &owner);
    const int left = owner.left + ((owner.right - owner.left) - width) / 2;
    const int top = owner.top + ((owner.bottom - owner.top) - height) / 2;
    g_name_dialog = &dialog;
    dialog.window = CreateWindowExW(WS_EX_DLGMODALFRAME, L"TalleronPregunta", title.c_str(),
                                    WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_CAPTION | WS_SYSMENU, left, top, width,
                                    height, editor.frame, nullptr,
                                    editor.instance ? editor.instance : GetModuleHandleW(nullptr), nullptr);
    // A dialog that can't be made would leave the editor disabled for good.
    if (!dialog.window) {
        g_name_dialog = nullptr;
        return false;
    }
    HWND window = dialog.window;
    create_editor_dialog_control(window, L"STATIC", question, SS_NOPREFIX, 20, 16, 420, 20, -1, editor.font_semibold);
    dialog.name_edit = create_editor_dialog_control(window, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, 20, 40, 420, 26,
                                                    kNameEditId, editor.font_body, WS_EX_CLIENTEDGE);
    SendMessageW(dialog.name_edit, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(example.c_str()));
    if (choices) {
        create_editor_dialog_control(window, L"STATIC", choices_label, SS_NOPREFIX, 20, 76, 420, 20, -1,
                                     editor.font_semibold);
        dialog.choice_combo = create_editor_dialog_control(window, L"COMBOBOX", L"",
                                                           WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 20, 100, 420,
                                                           320, kChoiceComboId, editor.font_body);
        for (const ReferenceChoice& choice : *choices) {
            SendMessageW(dialog.choice_combo, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(utf8_to_wide(choice.label).c_str()));
            dialog.choice_ids.push_back(choice.id);
        }
        SendMessageW(dialog.choice_combo, CB_SETCURSEL, static_cast<WPARAM>(initial_choice_row(*choices)), 0);
    }
    const int buttons_y = choices ? 146 : 82;
    dialog.create_button = create_editor_dialog_control(window, L"BUTTON", lang_text_wide("Crear", "Create"),
                                                        WS_TABSTOP | BS_DEFPUSHBUTTON, 230, buttons_y, 100, 30, IDOK,
                                                        editor.font_body);
    create_editor_dialog_control(window, L"BUTTON", lang_text_wide("Cancelar", "Cancel"), WS_TABSTOP | BS_PUSHBUTTON,
                                 340, buttons_y, 100, 30, IDCANCEL, editor.font_body);

    HWND owner_window = editor.frame;
    if (owner_window) EnableWindow(owner_window, FALSE);
    ShowWindow(window, SW_SHOW);
    SetFocus(dialog.name_edit);
    run_editor_dialog_loop(window, owner_window, dialog.done, false);
    if (owner_window && IsWindow(owner_window)) {
        EnableWindow(owner_window, TRUE);
        SetForegroundWindow(owner_window);
    }
    g_name_dialog = nullptr;
    name = dialog.name;
    based_on = dialog.based_on;
    return dialog.confirmed;
}

LRESULT CALLBACK ask_name_dialog_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    NameDialogState* dialog = g_name_dialog && g_name_dialog->window == window ? g_name_dialog : nullptr;
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wparam) != 0 || !dialog) break;
            if (LOWORD(wparam) == IDOK) {
                const std::string typed = wide_to_utf8(get_window_text(dialog->name_edit));
                if (name_to_slug(typed).empty()) {
                    MessageBeep(MB_ICONWARNING);
                    return 0;
                }
                dialog->name = typed;
                if (dialog->choice_combo) {
                    const LRESULT row = SendMessageW(dialog->choice_combo, CB_GETCURSEL, 0, 0);
                    if (row >= 0 && size_t(row) < dialog->choice_ids.size())
                        dialog->based_on = dialog->choice_ids[size_t(row)];
                }
                dialog->confirmed = true;
                end_modal_window(window);
                return 0;
            }
            if (LOWORD(wparam) == IDCANCEL) {
                end_modal_window(window);
                return 0;
            }
            break;
        case WM_CLOSE:
            end_modal_window(window);
            return 0;
        case WM_DESTROY:
            if (dialog) dialog->done = true;
            return 0;
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(window, &client);
            HBRUSH brush = active_editor().window_brush;
            if (brush)
                FillRect(reinterpret_cast<HDC>(wparam), &client, brush);
            else {
                HBRUSH fallback = CreateSolidBrush(RGB(246, 247, 250));
                FillRect(reinterpret_cast<HDC>(wparam), &client, fallback);
                DeleteObject(fallback);
            }
            return 1;
        }
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wparam);
            SetBkColor(dc, RGB(246, 247, 250));
            SetTextColor(dc, RGB(30, 34, 42));
            HBRUSH brush = active_editor().window_brush;
            return reinterpret_cast<LRESULT>(brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
        }
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}
