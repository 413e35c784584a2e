/*
 * Shows two modal windows, built by hand from plain Win32 controls, that gather the texts for a
 * new mod or for renaming one. Each opening function points g_create or g_rename at its state,
 * builds the window and its controls, runs a first validation and then sits in run_modal_loop. The
 * window procedure validates again when the name changes, copies the texts into the state when
 * they are accepted, and sets done on WM_DESTROY, which ends the loop. In capture mode the loop is
 * skipped: the dialog is filled with sample text, saved as an image and destroyed.
 */
#include "app/mod_dialogs.h"

#include <commctrl.h>

#include "app/main_window_state.h"
#include "app/mod_dialog_texts.h"
#include "app/window_capture.h"
#include "editor/modal_window.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/install_store.h"

namespace {
constexpr int kNameEditId = 121;
constexpr int kAuthorEditId = 122;
constexpr int kVersionEditId = 124;
constexpr int kSummaryEditId = 125;
constexpr int kFolderCheckboxId = 126;
constexpr COLORREF kDialogText = RGB(30, 34, 42);
constexpr COLORREF kPreviewText = RGB(96, 104, 118);

// The open dialogs, reached by their window procedures.
CreateModDialogState* g_create = nullptr;
// Both pointers are set before the window is created and cleared on each way out, since the state
// may not outlive the call.
RenameModDialogState* g_rename = nullptr;

// One control to build, in unscaled design units; add_control applies the DPI, so callers must not
// scale first.
struct ControlSpec {
    // Comes back in the low word of WM_COMMAND's wparam; labels use -1 because nothing looks them
    // up by id.
    int id;
    const wchar_t* window_class;
    std::wstring text;
    DWORD style;
    int x, y, width, height;
    HFONT font;
};

// Creates a visible child of the dialog, with a sunken border for edits only. The class name is
// compared exactly, so it must be written EDIT in capitals to get that border.
HWND add_control(HWND dialog, const ControlSpec& spec) {
    const MainWindowState& main = main_state();
    const bool edit = lstrcmpW(spec.window_class, L"EDIT") == 0;
    HWND control = CreateWindowExW(edit ? WS_EX_CLIENTEDGE : 0, spec.window_class, spec.text.c_str(),
                                   WS_CHILD | WS_VISIBLE | spec.style, scaled(spec.x), scaled(spec.y),
                                   scaled(spec.width), scaled(spec.height), dialog,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), main.instance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(spec.font), TRUE);
    return control;
}

// Registers a window class once per process. A failed registration leaves the flag false, so the
// next opening tries again. The class has no background brush, which is why both procedures answer
// WM_ERASEBKGND themselves.
void register_dialog_class(const wchar_t* name, WNDPROC procedure, bool& registered) {
    if (registered) return;
    const MainWindowState& main = main_state();
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = main.instance;
    window_class.hIcon = main.icon;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = name;
    registered = RegisterClassW(&window_class) != 0;
}

// Creates the dialog hidden and centred over the main window. With an owner from 100 to 1000 and a
// scaled width of 470, x is 100 + (900 - 470) / 2 = 315. Leaving out WS_VISIBLE lets the controls
// be added before anything is seen.
HWND create_dialog_window(const wchar_t* class_name, const std::wstring& title, int width, int height) {
    const MainWindowState& main = main_state();
    RECT owner{};
    GetWindowRect(main.main_window, &owner);
    const int w = scaled(width), h = scaled(height);
    const int x = owner.left + (owner.right - owner.left - w) / 2;
    const int y = owner.top + (owner.bottom - owner.top - h) / 2;
    return CreateWindowExW(WS_EX_DLGMODALFRAME, class_name, title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, x, y, w,
                           h, main.main_window, nullptr, main.instance, nullptr);
}

std::wstring edit_text(HWND edit) {
    const int length = GetWindowTextLengthW(edit);
    if (length <= 0) return {};
    // GetWindowTextW counts the terminating null in its limit but not in its result: for abc the
    // length is 3, the buffer 4, and the resize brings it back to 3.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(edit, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

// The create dialog reads at most 254 characters of each edit.
std::string short_edit_text(HWND edit) {
    wchar_t buffer[256] = {};
    GetWindowTextW(edit, buffer, 255);
    return wide_to_utf8(buffer);
}

bool folder_in_my_mods(const std::string& slug) {
    // An empty slug is answered first, so the my-mods folder itself isn't taken for a mod's
    // folder.
    return !slug.empty() && is_folder(join_path(main_state().environment.my_mods_folder, utf8_to_wide(slug)));
}

// Runs the dialog until it is destroyed. A WM_QUIT that arrives meanwhile
// closes the dialog and is posted again, so the program still ends.
void run_modal_loop(HWND dialog, HWND first_edit, const bool& done) {
    HWND owner = main_state().main_window;
    // Disabling the owner is what makes the dialog modal; it is enabled again after the loop, on
    // each way out.
    EnableWindow(owner, FALSE);
    ShowWindow(dialog, SW_SHOW);
    SetFocus(first_edit);
    MSG message;
    // done refers to the flag in the dialog's state, which the window procedure sets on WM_DESTROY
    // while this loop runs.
    while (!done) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            const int exit_code = static_cast<int>(message.wParam);
            end_modal_window(dialog);
            PostQuitMessage(exit_code);
            break;
        }
        // GetMessageW gives -1 on an error; without this test the loop would go on with a message
        // that was not filled in.
        if (got < 0) {
            end_modal_window(dialog);
            break;
        }
        // IsDialogMessageW gives these plain windows the keys of a dialog: Tab moves the focus,
        // Enter arrives as IDOK and Esc as IDCANCEL.
        if (!IsDialogMessageW(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    EnableWindow(owner, TRUE);
    SetForegroundWindow(owner);
}

// Capture mode: the dialog where the screen can be copied, drawn and saved.
void capture_dialog(HWND dialog) {
    const int corner = running_under_wine() ? 0 : -8000;
    SetWindowPos(dialog, nullptr, corner, corner, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(dialog, SW_SHOWNOACTIVATE);
}

// A window just shown gets its frame painted through queued messages.
void let_window_settle(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    MSG message;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
    // 32 milliseconds.
    while (GetTickCount() - start < milliseconds) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A quit message taken off the queue here would be lost to the outer loop, so it is
            // posted again.
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Sleeps until input arrives or 20 ms pass, which avoids spinning and still returns to the
        // time test.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// Ends the capture run: the window gets 300 ms to settle, is redrawn in full, saved and destroyed.
// RDW_UPDATENOW makes the painting finish before the image is taken.
void save_dialog_capture(HWND dialog) {
    let_window_settle(300);
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    save_window_capture(dialog, main_state().capture_path);
    DestroyWindow(dialog);
}

// Writes the reason to the capture path plus .txt; for error 8 the file holds CreateWindowExW 8.
// If the file can't be created, nothing is written.
void write_failure_beside_capture(DWORD error) {
    const std::string text = "CreateWindowExW " + std::to_string(error);
    HANDLE file = CreateFileW((main_state().capture_path + L".txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

// Answers WM_CTLCOLORSTATIC: the preview gets the greyer text, other controls the dark one. The
// returned brush paints the background and belongs to the main state, so it must not be deleted
// here.
LRESULT dialog_colours(HDC dc, HWND control, HWND preview) {
    SetBkColor(dc, RGB(246, 247, 250));
    SetTextColor(dc, control == preview ? kPreviewText : kDialogText);
    return reinterpret_cast<LRESULT>(main_state().window_brush);
}

LRESULT erase_dialog(HWND window, HDC dc) {
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, main_state().window_brush);
    return 1;
}
}  // namespace

// Derives the slug from the typed name, lets create_preview judge it, and mirrors the verdict in
// the label and the button. IDOK is accepted only while that button is enabled, so this is the
// gate for the name.
void validate_create_dialog(CreateModDialogState& state) {
    const std::string slug = name_to_slug(short_edit_text(state.name_edit));
    const CreatePreview preview = create_preview(slug, folder_in_my_mods(slug));
    SetWindowTextW(state.preview_label, utf8_to_wide(preview.text).c_str());
    EnableWindow(state.create_button, preview.can_create);
}

void validate_rename_dialog(RenameModDialogState& state) {
    const std::string slug = name_to_slug(wide_to_utf8(edit_text(state.name_edit)));
    // A name that still yields the mod's own id is no clash, although a folder of that name may
    // exist.
    const bool exists = slug != state.mod_id && folder_in_my_mods(slug);
    const RenamePreview preview = rename_preview(slug, state.mod_id, state.installed, exists);
    SetWindowTextW(state.preview_label, utf8_to_wide(preview.text).c_str());
    EnableWindow(state.folder_checkbox, preview.can_move_folder);
    // A disabled checkbox keeps its tick, and IDOK reads the tick, so it has to be cleared here.
    if (!preview.can_move_folder) SendMessageW(state.folder_checkbox, BM_SETCHECK, BST_UNCHECKED, 0);
    EnableWindow(state.save_button, preview.can_save);
}

LRESULT CALLBACK create_dialog_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND: {
            if (!g_create) break;
            CreateModDialogState& state = *g_create;
            const int id = LOWORD(wparam);
            const int code = HIWORD(wparam);
            if (id == kNameEditId && code == EN_CHANGE) validate_create_dialog(state);
            // Enter can send IDOK without a click on the button, so its enabled state is checked
            // here; otherwise a refused name could be accepted.
            if (id == IDOK && code == BN_CLICKED && IsWindowEnabled(state.create_button)) {
                // The texts are copied out before the window goes, because the edits are destroyed
                // with it.
                state.name = short_edit_text(state.name_edit);
                state.author = short_edit_text(state.author_edit);
                state.accepted = true;
                end_modal_window(window);
            }
            if (id == IDCANCEL && code == 0) end_modal_window(window);
            return 0;
        }
        case WM_CLOSE: end_modal_window(window); return 0;
        case WM_DESTROY:
            if (g_create) g_create->done = true;
            return 0;
        case WM_ERASEBKGND: return erase_dialog(window, reinterpret_cast<HDC>(wparam));
        case WM_CTLCOLORSTATIC:
            return dialog_colours(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam),
                                  g_create ? g_create->preview_label : nullptr);
        default: break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK rename_dialog_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND: {
            if (!g_rename) break;
            RenameModDialogState& state = *g_rename;
            const int id = LOWORD(wparam);
            const int code = HIWORD(wparam);
            if (id == kNameEditId && code == EN_CHANGE) validate_rename_dialog(state);
            if (id == IDOK && code == BN_CLICKED && IsWindowEnabled(state.save_button)) {
                state.name = without_carriage_returns(wide_to_utf8(edit_text(state.name_edit)));
                state.author = without_carriage_returns(wide_to_utf8(edit_text(state.author_edit)));
                state.version = without_carriage_returns(wide_to_utf8(edit_text(state.version_edit)));
                state.summary = without_carriage_returns(wide_to_utf8(edit_text(state.summary_edit)));
                state.rename_folder = SendMessageW(state.folder_checkbox, BM_GETCHECK, 0, 0) == BST_CHECKED;
                state.accepted = true;
                end_modal_window(window);
            }
            if (id == IDCANCEL && code == 0) end_modal_window(window);
            return 0;
        }
        case WM_CLOSE: end_modal_window(window); return 0;
        case WM_DESTROY:
            if (g_rename) g_rename->done = true;
            return 0;
        case WM_ERASEBKGND: return erase_dialog(window, reinterpret_cast<HDC>(wparam));
        case WM_CTLCOLORSTATIC:
            return dialog_colours(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam),
                                  g_rename ? g_rename->preview_label : nullptr);
        default: break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// On cancel, name and author come back empty; when the window can't be created, or in capture
// mode, the function returns earlier and leaves them untouched. The return value is what the
// caller must test.
bool create_mod_dialog(std::string& name, std::string& author) {
    static bool registered = false;
    register_dialog_class(L"TalleronCrear", create_dialog_proc, registered);
    const MainWindowState& main = main_state();
    const bool capture = !main.capture_path.empty();
    CreateModDialogState state;
    g_create = &state;
    state.window = create_dialog_window(L"TalleronCrear", lang_text_wide("Crear un mod nuevo", "Create a new mod"), 470, 292);
    if (!state.window) {
        if (capture) write_failure_beside_capture(GetLastError());
        g_create = nullptr;
        return false;
    }
    HWND w = state.window;
    add_control(w, {-1, L"STATIC", lang_text_wide("¿Cómo se va a llamar tu mod?", "What will your mod be called?"), 0,
                    20, 16, 420, 20, main.font_semibold});
    state.name_edit = add_control(w, {kNameEditId, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, 20, 40, 420, 26,
                                      main.font_body});
    // TRUE keeps the hint visible while the empty edit has the focus, which run_modal_loop gives
    // it at the start.
    SendMessageW(state.name_edit, EM_SETCUEBANNER, TRUE,
                 reinterpret_cast<LPARAM>(
                     lang_text_wide("Por ejemplo: Bestias del Norte", "For example: Northern Beasts").c_str()));
    // Two lines: a long name's slug appears twice in it.
    state.preview_label = add_control(w, {-1, L"STATIC", L"", SS_NOPREFIX, 20, 70, 430, 32, main.font_small});
    add_control(w, {-1, L"STATIC", lang_text_wide("Tu nombre de autor (opcional)", "Your author name (optional)"), 0,
                    20, 114, 420, 20, main.font_semibold});
    state.author_edit = add_control(w, {kAuthorEditId, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, 20, 138, 420, 26,
                                        main.font_body});
    add_control(w, {-1, L"STATIC",
                    lang_text_wide("Tu mod empezará con una criatura, un arma, una comida, una horda y una mazmorra "
                                   "que ya funcionan.",
                                   "Your mod will start with a creature, a weapon, a food, a horde and a dungeon that "
                                   "already work."),
                    0, 20, 174, 430, 40, main.font_small});
    state.create_button = add_control(w, {IDOK, L"BUTTON", lang_text_wide("Crear", "Create"),
                                          WS_TABSTOP | BS_DEFPUSHBUTTON, 230, 218, 100, 30, main.font_body});
    add_control(w, {IDCANCEL, L"BUTTON", lang_text_wide("Cancelar", "Cancel"), WS_TABSTOP, 340, 218, 100, 30,
                    main.font_body});
    // The edit starts empty and has sent no change notice yet, so the preview and the button need
    // this first pass.
    validate_create_dialog(state);
    if (capture) {
        capture_dialog(w);
        SetWindowTextW(state.name_edit, lang_text_wide("Bestias del Norte", "Northern Beasts").c_str());
        SetWindowTextW(state.author_edit, L"Anselmo");
        validate_create_dialog(state);
        save_dialog_capture(w);
        g_create = nullptr;
        return false;
    }
    run_modal_loop(w, state.name_edit, state.done);
    g_create = nullptr;
    name = state.accepted ? state.name : std::string();
    author = state.accepted ? state.author : std::string();
    return state.accepted;
}

// Fills the dialog from mod and leaves the edited texts in the caller's state. That state must be
// fresh: with done already true, run_modal_loop would return at once and leave the window open.
bool rename_mod_dialog(const ModRecord& mod, RenameModDialogState& state) {
    static bool registered = false;
    register_dialog_class(L"TalleronRenombrar", rename_dialog_proc, registered);
    const MainWindowState& main = main_state();
    const bool capture = !main.capture_path.empty();
    g_rename = &state;
    state.mod_id = mod.id;
    // The install status is asked only when the game was found; without it the mod counts as not
    // installed.
    state.installed = main.game_found && install_status(main.environment, mod) != InstallStatus::NotInstalled;
    state.window = create_dialog_window(L"TalleronRenombrar",
                                        lang_text_wide("Cambiar nombre y datos del mod",
                                                       "Rename the mod and change its details"),
                                        500, 430);
    if (!state.window) {
        g_rename = nullptr;
        return false;
    }
    HWND w = state.window;
    const DWORD edit_style = WS_TABSTOP | ES_AUTOHSCROLL;
    add_control(w, {-1, L"STATIC", lang_text_wide("Nombre del mod", "Mod name"), 0, 20, 14, 450, 20, main.font_semibold});
    state.name_edit = add_control(w, {kNameEditId, L"EDIT", utf8_to_wide(mod.name), edit_style, 20, 36, 450, 26,
                                      main.font_body});
    state.folder_checkbox = add_control(
        w, {kFolderCheckboxId, L"BUTTON",
            lang_text_wide("Cambiar también el nombre de su carpeta", "Also rename its folder"),
            WS_TABSTOP | BS_AUTOCHECKBOX, 20, 68, 450, 22, main.font_body});
    state.preview_label = add_control(w, {-1, L"STATIC", L"", SS_NOPREFIX, 40, 90, 440, 34, main.font_small});
    add_control(w, {-1, L"STATIC", lang_text_wide("Autor", "Author"), 0, 20, 130, 300, 20, main.font_semibold});
    state.author_edit = add_control(w, {kAuthorEditId, L"EDIT", utf8_to_wide(mod.author), edit_style, 20, 152, 320,
                                        26, main.font_body});
    add_control(w, {-1, L"STATIC", lang_text_wide("Versión", "Version"), 0, 356, 130, 114, 20, main.font_semibold});
    // The row adds up to the full width: the author ends at 20 + 320 = 340, a gap of 16 follows,
    // and 356 + 114 = 470 = 20 + 450.
    state.version_edit = add_control(w, {kVersionEditId, L"EDIT", utf8_to_wide(mod.version), edit_style, 356, 152,
                                         114, 26, main.font_body});
    add_control(w, {-1, L"STATIC", lang_text_wide("Qué trae, en una frase", "What it adds, in one sentence"), 0, 20,
                    190, 450, 20, main.font_semibold});
    // ES_WANTRETURN makes Enter start a new line here instead of pressing Save.
    state.summary_edit = add_control(
        w, {kSummaryEditId, L"EDIT", utf8_to_wide(summary_for_edit(mod.summary)),
            WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 20, 212, 450, 70, main.font_body});
    add_control(w, {-1, L"STATIC",
                    lang_text_wide("Los ids de lo que ya tiene tu mod (objetos, criaturas...) no cambian: así no se "
                                   "rompen las partidas guardadas.",
                                   "The ids of what your mod already has (items, creatures...) don't change: that way "
                                   "saved games don't break."),
                    0, 20, 292, 450, 40, main.font_small});
    state.save_button = add_control(w, {IDOK, L"BUTTON", lang_text_wide("Guardar", "Save"),
                                        WS_TABSTOP | BS_DEFPUSHBUTTON, 260, 346, 100, 30, main.font_body});
    add_control(w, {IDCANCEL, L"BUTTON", lang_text_wide("Cancelar", "Cancel"), WS_TABSTOP, 370, 346, 100, 30,
                    main.font_body});
    validate_rename_dialog(state);
    if (capture) {
        capture_dialog(w);
        // Setting a single-line edit's text sends EN_CHANGE before the call returns, so the
        // checkbox already reflects the new name when it is tested next.
        SetWindowTextW(state.name_edit, lang_text_wide("Bestias del Sur", "Southern Beasts").c_str());
        if (IsWindowEnabled(state.folder_checkbox)) SendMessageW(state.folder_checkbox, BM_SETCHECK, BST_CHECKED, 0);
        save_dialog_capture(w);
        g_rename = nullptr;
        return false;
    }
    SendMessageW(state.name_edit, EM_SETSEL, 0, -1);
    run_modal_loop(w, state.name_edit, state.done);
    g_rename = nullptr;
    return state.accepted;
}
