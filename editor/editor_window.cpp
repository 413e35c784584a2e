#include "editor/editor_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <uxtheme.h>

#include <algorithm>
#include <memory>

#include "content/choice_lists.h"
#include "content/content_entries.h"
#include "editor/add_delete.h"
#include "editor/settings_editing.h"
#include "editor/settings_table.h"
#include "editor/window_hooks.h"
#include "editor/editor_self_check.h"
#include "editor/editor_state.h"
#include "editor/editor_tree.h"
#include "editor/entry_form.h"
#include "editor/form_pane.h"
#include "editor/modal_window.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/platform.h"

namespace {
constexpr int kTreeId = 300;
constexpr int kTableId = 308;
constexpr int kTableInfoId = 310;
constexpr int kTableTitleId = 309;
constexpr int kStatusId = 307;
constexpr UINT_PTR kCaptureTimer = 1;
constexpr COLORREF kBackground = RGB(246, 247, 250);
constexpr COLORREF kHeaderBand = RGB(28, 64, 112);

bool g_classes_registered = false;

void register_editor_classes(HINSTANCE instance, HICON icon) {
    if (g_classes_registered) return;
    WNDCLASSEXW editor{};
    editor.cbSize = sizeof editor;
    editor.lpfnWndProc = editor_window_proc;
    editor.hInstance = instance;
    editor.hIcon = icon;
    editor.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    editor.lpszClassName = L"TalleronEditor";
    RegisterClassExW(&editor);
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = form_pane_proc;
    form.hInstance = instance;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.lpszClassName = L"TalleronForm";
    RegisterClassExW(&form);
    g_classes_registered = true;
}

RECT work_area() {
    RECT area{0, 0, 1280, 1024};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

HWND make_control(DWORD extended, const wchar_t* class_name, const std::wstring& text, DWORD style, int id,
                  HFONT font) {
    EditorState& state = active_editor();
    HWND control = CreateWindowExW(extended, class_name, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0,
                                   scale_for_dpi(10), scale_for_dpi(10), state.frame,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), state.instance, nullptr);
    if (control && font) SendMessageW(control, WM_SETFONT, WPARAM(font), TRUE);
    return control;
}

void create_editor_controls() {
    EditorState& state = active_editor();
    state.tree = make_control(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                              WS_TABSTOP | TVS_FULLROWSELECT | TVS_SHOWSELALWAYS | TVS_LINESATROOT | TVS_HASBUTTONS,
                              kTreeId, state.font_body);
    state.add_button = make_control(0, L"BUTTON", lang_text_wide("+ Añadir…", "+ Add…"), WS_TABSTOP, kAddButtonId,
                                    state.font_semibold);
    state.delete_button = make_control(0, L"BUTTON", lang_text_wide("Borrar", "Delete"), WS_TABSTOP, kDeleteButtonId,
                                       state.font_body);
    state.form_pane = make_control(WS_EX_CONTROLPARENT | WS_EX_CLIENTEDGE, L"TalleronForm", L"",
                                   WS_CLIPCHILDREN | WS_VSCROLL, 0, nullptr);
    state.status_line = make_control(0, L"STATIC", L"", SS_ENDELLIPSIS | SS_NOPREFIX, kStatusId, state.font_small);
    state.open_button = make_control(0, L"BUTTON", lang_text_wide("Abrir su archivo", "Open its file"), WS_TABSTOP,
                                     kOpenButtonId, state.font_body);
    state.undo_button = make_control(0, L"BUTTON", lang_text_wide("Deshacer cambios", "Undo changes"), WS_TABSTOP,
                                     kUndoButtonId, state.font_body);
    state.save_button = make_control(0, L"BUTTON", lang_text_wide("Guardar", "Save"), WS_TABSTOP | BS_DEFPUSHBUTTON,
                                     kSaveButtonId, state.font_semibold);
    state.close_button = make_control(0, L"BUTTON", lang_text_wide("Cerrar", "Close"), WS_TABSTOP, kCloseButtonId,
                                      state.font_body);
    state.table_title = make_control(0, L"STATIC", L"", SS_ENDELLIPSIS | SS_NOPREFIX, kTableTitleId, state.font_title);
    state.table_info = make_control(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                    WS_VSCROLL | ES_READONLY | ES_MULTILINE | ES_AUTOVSCROLL, kTableInfoId,
                                    state.font_small);
    // The table shares its image list so that the editor destroys it once.
    state.table = make_control(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                               WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER |
                                   LVS_SHAREIMAGELISTS,
                               kTableId, state.font_body);
}

void set_up_tree_and_table() {
    EditorState& state = active_editor();
    SetWindowTheme(state.tree, L"Explorer", nullptr);
    SetWindowTheme(state.table, L"Explorer", nullptr);
    SendMessageW(state.tree, TVM_SETITEMHEIGHT, WPARAM(scale_for_dpi(24)), 0);
    SendMessageW(state.table, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    state.row_image_list = ImageList_Create(scale_for_dpi(14), scale_for_dpi(20), ILC_COLOR32, 0, 1);
    SendMessageW(state.table, LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(state.row_image_list));
    const char* headings[4][2] = {
        {"Ajuste", "Setting"}, {"Valor", "Value"}, {"En inglés", "In English"}, {"En el juego", "In the game"}};
    for (int i = 0; i < 4; ++i) {
        std::wstring text = lang_text_wide(headings[i][0], headings[i][1]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = scale_for_dpi(150);
        column.pszText = text.data();
        SendMessageW(state.table, LVM_INSERTCOLUMNW, WPARAM(i), LPARAM(&column));
    }
}

void paint_editor(HWND window, HDC dc) {
    const EditorState& state = active_editor();
    RECT client{};
    GetClientRect(window, &client);
    RECT band = client;
    band.bottom = scale_for_dpi(60);
    RECT rest = client;
    rest.top = band.bottom;
    HBRUSH band_brush = CreateSolidBrush(kHeaderBand);
    FillRect(dc, &band, band_brush);
    DeleteObject(band_brush);
    FillRect(dc, &rest, state.window_brush);
    const int icon_size = scale_for_dpi(36);
    if (state.icon)
        DrawIconEx(dc, scale_for_dpi(12), (scale_for_dpi(60) - icon_size) / 2, state.icon, icon_size, icon_size, 0,
                   nullptr, DI_NORMAL);
    const int x = scale_for_dpi(12) + scale_for_dpi(12) + icon_size;
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old_font = SelectObject(dc, state.font_title);
    SetTextColor(dc, RGB(255, 255, 255));
    const std::string name = text_for_display(state.mod.name, 200);
    const std::wstring title = utf8_to_wide(lang_text(("Editar «" + name + "»").c_str(), ("Edit '" + name + "'").c_str()));
    TextOutW(dc, x, scale_for_dpi(8), title.c_str(), int(title.size()));
    SelectObject(dc, state.font_small);
    SetTextColor(dc, RGB(190, 214, 245));
    const std::wstring subtitle = lang_text_wide("Elige algo a la izquierda y cambia sus casillas. Se guarda solo.",
                                                 "Pick something on the left and change its fields. It saves itself.");
    TextOutW(dc, x, scale_for_dpi(36), subtitle.c_str(), int(subtitle.size()));
    SelectObject(dc, old_font);
}

void open_in_notepad(const std::wstring& relative) {
    const EditorState& state = active_editor();
    const std::wstring quoted = L"\"" + mod_content_path(state.mod, relative) + L"\"";
    ShellExecuteW(state.frame, L"open", L"notepad.exe", quoted.c_str(), nullptr, SW_SHOWNORMAL);
}

void open_its_file() {
    EditorState& state = active_editor();
    if (state.selected_file >= 0 && size_t(state.selected_file) < state.files.size()) {
        const std::wstring relative = state.files[size_t(state.selected_file)].path;
        std::string message;
        if (!copy_game_file_to_mod(state.environment, state.mod, relative, message)) {
            set_editor_status(message, kStatusFailure);
            return;
        }
        state.saved = true;
        refresh_changed_mark();
        open_in_notepad(relative);
        set_editor_status(lang_text("Abierta la copia de tu mod en el Bloc de notas: al guardar allí y volver, la tabla "
                                    "se pone al día.",
                                    "Your mod's copy is open in Notepad: when you save there and come back, the table "
                                    "updates."),
                          kStatusInfo);
        return;
    }
    if (state.selected_entry < 0 || !save_current_entry(false) || state.selected_entry < 0) return;
    open_in_notepad(state.entries[size_t(state.selected_entry)].path);
    set_editor_status(lang_text("Abierto en el Bloc de notas. Al volver, pulsa «Deshacer cambios» para ver lo que "
                                "cambiaste allí.",
                                "Opened in Notepad. When you come back, press 'Undo changes' to see what you changed "
                                "there."),
                      kStatusInfo);
}

void on_command(int id) {
    EditorState& state = active_editor();
    const bool file_shown = state.selected_file >= 0;
    switch (id) {
        case IDCANCEL:
        case kCloseButtonId: close_editor(); break;
        case kAddButtonId: show_add_menu(); break;
        case kDeleteButtonId: ask_and_delete_entry(); break;
        case kSaveButtonId:
            if (file_shown) {
                if (GetFocus() == state.table)
                    change_settings_value(
                        int(SendMessageW(state.table, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)));
            } else {
                if (state.selected_entry >= 0) state.dirty = true;
                save_current_entry(false);
            }
            break;
        case kUndoButtonId:
            if (file_shown) {
                ask_revert_settings_file();
            } else if (state.selected_entry >= 0) {
                select_content_entry(state.selected_entry);
                set_editor_status(lang_text("Cambios deshechos: está como en el archivo.",
                                            "Changes undone: it's as in the file."),
                                  kStatusInfo);
            }
            break;
        case kOpenButtonId: open_its_file(); break;
        default: break;
    }
}

LRESULT on_notify(const NMHDR& header) {
    EditorState& state = active_editor();
    if (header.idFrom == kTreeId) {
        if (state.busy) return 0;
        const NMTREEVIEWW& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        if (header.code == TVN_SELCHANGINGW) return tree_selection_changing(change.itemNew.lParam) ? TRUE : FALSE;
        if (header.code == TVN_SELCHANGEDW) tree_selection_changed(change.itemNew.lParam);
        return 0;
    }
    if (header.idFrom == kTableId && state.selected_file >= 0) {
        if (header.code == NM_CUSTOMDRAW) return CDRF_DODEFAULT;  // drawn by the settings table once joined in
        if (header.code == NM_DBLCLK)
            change_settings_value(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
    }
    return 0;
}

void reread_on_activation() {
    EditorState& state = active_editor();
    if (state.selected_file < 0 || state.busy || !state.capture_path.empty()) return;
    SettingsDocument fresh;
    std::string message;
    if (!open_settings_file(state.environment, state.mod, state.files[size_t(state.selected_file)].path, fresh,
                            message))
        return;
    if (json_equal(fresh.mod, state.document.mod) && json_equal(fresh.mod_en, state.document.mod_en)) return;
    state.document = std::move(fresh);
    refresh_changed_mark();
    refresh_settings_table();
    set_editor_status(lang_text("Leído otra vez del archivo.", "Read again from the file."), kStatusInfo);
}

LRESULT static_colour(HDC dc, HWND control) {
    const EditorState& state = active_editor();
    SetBkColor(dc, kBackground);
    if (control == state.table_info) {
        SetBkColor(dc, RGB(255, 255, 255));
        SetTextColor(dc, RGB(96, 104, 118));
        return LRESULT(state.white_brush);
    }
    SetTextColor(dc, control == state.status_line  ? state.status_colour
                     : control == state.table_title ? RGB(28, 64, 112)
                                                     : RGB(30, 34, 42));
    return LRESULT(state.window_brush);
}

// Runs the editor's modal loop; false when the thread's quit message ended it.
bool run_modal_loop(int& quit_code) {
    EditorState& state = active_editor();
    MSG message{};
    while (!state.closed) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            quit_code = int(message.wParam);
            return false;
        }
        if (IsDialogMessageW(state.frame, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

// What the settings table and the add and delete commands ask of the tree.
void fill_tree_selecting(const std::string& id, ContentKind kind) {
    const EditorState& state = active_editor();
    int32_t index = -1;
    for (size_t i = 0; i < state.entries.size() && !id.empty(); ++i)
        if (state.entries[i].kind == kind && state.entries[i].id == id) index = int32_t(i);
    fill_editor_tree(index);
}

EditorWindowHooks editor_window_hooks_for_tree() {
    EditorWindowHooks hooks;
    hooks.refresh_settings_table = refresh_settings_table;
    hooks.refresh_changed_mark = refresh_changed_mark;
    hooks.select_settings_file = select_settings_file;
    hooks.fill_editor_tree = fill_tree_selecting;
    hooks.select_content_entry = select_content_entry;
    hooks.save_current_entry = save_current_entry;
    hooks.reload_content_list = reload_content_list;
    return hooks;
}

WindowCaptureSaver g_capture_saver = nullptr;
bool g_capture_on_screen = false;

struct BrushDeleter {
    void operator()(HBRUSH__* brush) const { DeleteObject(brush); }
};
using ScopedBrush = std::unique_ptr<HBRUSH__, BrushDeleter>;

// Clears the process-wide reference however the run ends.
struct ActiveEditorScope {
    explicit ActiveEditorScope(EditorState* state) { set_active_editor(state); }
    ~ActiveEditorScope() { set_active_editor(nullptr); }
};
}  // namespace

void set_editor_capture_saver(WindowCaptureSaver saver, bool capture_on_screen) {
    g_capture_saver = saver;
    g_capture_on_screen = capture_on_screen;
}

WindowCaptureSaver editor_capture_saver() { return g_capture_saver; }
bool editor_captures_on_screen() { return g_capture_on_screen; }

void layout_editor_window() {
    EditorState& state = active_editor();
    RECT client{};
    GetClientRect(state.frame, &client);
    const int W = client.right, H = client.bottom;
    const int m = scale_for_dpi(12), f = scale_for_dpi(52), top = scale_for_dpi(60) + m, t = scale_for_dpi(270);
    const int a = 3 * (t - scale_for_dpi(8)) / 5;
    const int b = H - f + (f - scale_for_dpi(32)) / 2;
    const int s32 = scale_for_dpi(32), s110 = scale_for_dpi(110), s150 = scale_for_dpi(150);
    const int right_x = t + 2 * m, right_w = W - 3 * m - t;
    MoveWindow(state.tree, m, top, t, H - f - top - m - scale_for_dpi(44), TRUE);
    MoveWindow(state.add_button, m, H - f - scale_for_dpi(40), a, s32, TRUE);
    MoveWindow(state.delete_button, m + a + scale_for_dpi(8), H - f - scale_for_dpi(40), t - scale_for_dpi(8) - a, s32,
               TRUE);
    MoveWindow(state.form_pane, right_x, top, right_w, H - f - top - m, TRUE);
    MoveWindow(state.table_title, right_x, top, right_w, scale_for_dpi(26), TRUE);
    MoveWindow(state.table_info, right_x, top + scale_for_dpi(30), right_w, scale_for_dpi(104), TRUE);
    MoveWindow(state.table, right_x, top + scale_for_dpi(30) + scale_for_dpi(8) + scale_for_dpi(104), right_w,
               std::max(scale_for_dpi(80), H - top - scale_for_dpi(104) - f - m - scale_for_dpi(38)), TRUE);
    MoveWindow(state.close_button, W - s110 - m, b, s110, s32, TRUE);
    MoveWindow(state.save_button, W - 2 * s110 - m - scale_for_dpi(8), b, s110, s32, TRUE);
    MoveWindow(state.undo_button, W - 2 * s110 - s150 - m - scale_for_dpi(16), b, s150, s32, TRUE);
    MoveWindow(state.open_button, W - 2 * (s150 + s110) - m - scale_for_dpi(24), b, s150, s32, TRUE);
    MoveWindow(state.status_line, m, b + scale_for_dpi(6), W - 2 * (s150 + s110 + m) - scale_for_dpi(36),
               scale_for_dpi(22), TRUE);
    if (state.selected_file >= 0 && !state.busy) size_settings_columns();
    InvalidateRect(state.frame, nullptr, TRUE);
}

LRESULT CALLBACK editor_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (!has_active_editor()) return DefWindowProcW(window, message, wparam, lparam);
    EditorState& state = active_editor();
    switch (message) {
        case WM_DESTROY: state.closed = true; return 0;
        case WM_SIZE:
            if (state.tree) layout_editor_window();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wparam) != WA_INACTIVE) reread_on_activation();
            return DefWindowProcW(window, message, wparam, lparam);
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(window, &paint);
            paint_editor(window, dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_PRINTCLIENT: paint_editor(window, reinterpret_cast<HDC>(wparam)); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_CLOSE: close_editor(); return 0;
        case WM_TIMER:
            if (wparam == kCaptureTimer) {
                KillTimer(window, kCaptureTimer);
                run_editor_self_check(g_capture_saver);
            }
            return 0;
        case WM_GETMINMAXINFO: {
            const RECT area = work_area();
            auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
            info->ptMinTrackSize.x = std::min<LONG>(area.right - area.left, scale_for_dpi(860));
            info->ptMinTrackSize.y = std::min<LONG>(area.bottom - area.top, scale_for_dpi(560));
            return 0;
        }
        case WM_NOTIFY: {
            LRESULT result = 0;
            if (handle_settings_table_notify(reinterpret_cast<const NMHDR*>(lparam), result)) return result;
            return on_notify(*reinterpret_cast<const NMHDR*>(lparam));
        }
        case WM_COMMAND:
            if (handle_settings_table_command(wparam, lparam)) return 0;
            on_command(LOWORD(wparam));
            return 0;
        case WM_CTLCOLORSTATIC: return static_colour(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
        default:
            if (message == kRefillTreeMessage) {
                refill_tree_after_change();
                return 0;
            }
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

bool run_editor_window(const EditorUiContext& context, HWND owner, const KitEnvironment& environment,
                       const std::wstring& mod_folder) {
    auto state = std::make_unique<EditorState>();
    state->instance = context.instance;
    state->icon = context.icon;
    state->dpi = context.dpi;
    state->font_body = context.font_body;
    state->font_semibold = context.font_semibold;
    state->font_title = context.font_title;
    state->font_small = context.font_small;
    state->font_header = context.font_header;
    state->capture_path = context.capture_path;
    state->capture_action = context.capture_action;
    state->environment = environment;
    if (!read_mod_folder(mod_folder, state->mod)) return false;
    ActiveEditorScope scope(state.get());
    set_editor_window_hooks(editor_window_hooks_for_tree());
    const bool capture = !state->capture_path.empty();
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    state->entries = list_mod_content(state->mod);
    state->choice_lists = build_choice_lists(state->environment, state->mod, state->entries);
    ScopedBrush window_brush(CreateSolidBrush(kBackground));
    ScopedBrush white_brush(CreateSolidBrush(RGB(255, 255, 255)));
    state->window_brush = window_brush.get();
    state->white_brush = white_brush.get();
    register_editor_classes(state->instance, state->icon);

    const RECT area = work_area();
    int width = scale_for_dpi(1080), height = scale_for_dpi(760);
    int x = g_capture_on_screen ? 0 : -9000, y = g_capture_on_screen ? 0 : -9000;
    if (!capture) {
        width = std::min<int>(area.right - area.left, width);
        height = std::min<int>(area.bottom - area.top, height);
        x = area.left + (area.right - area.left - width) / 2;
        y = area.top + (area.bottom - area.top - height) / 2;
    }
    const std::wstring title =
        utf8_to_wide(lang_text("Editar el mod · ", "Edit the mod · ") + text_for_display(state->mod.name, 200));
    state->frame = CreateWindowExW(capture ? WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW : 0, L"TalleronEditor", title.c_str(),
                                   WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y, width, height, owner, nullptr,
                                   state->instance, nullptr);
    if (!state->frame) {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return false;
    }
    create_editor_controls();
    set_up_tree_and_table();
    show_settings_view(false);
    state->files = list_settings_files(state->environment, state->mod);
    state->busy = true;
    fill_editor_tree(-1);
    state->busy = false;
    layout_editor_window();
    select_content_entry(-1);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));

    if (capture) {
        ShowWindow(state->frame, SW_SHOWNOACTIVATE);
        UpdateWindow(state->frame);
        // The screen needs a moment to show the window before it is copied.
        SetTimer(state->frame, kCaptureTimer, 300, nullptr);
    } else {
        if (owner) EnableWindow(owner, FALSE);
        ShowWindow(state->frame, SW_SHOW);
        if (!state->entries.empty()) {
            for (HTREEITEM root = TreeView_GetRoot(state->tree); root; root = TreeView_GetNextSibling(state->tree, root))
                if (HTREEITEM child = TreeView_GetChild(state->tree, root)) {
                    TreeView_SelectItem(state->tree, child);
                    break;
                }
        }
    }
    int quit_code = 0;
    if (!run_modal_loop(quit_code)) {
        // The program is ending: the window goes with the state it reads, and
        // the quit message goes on to the loop that owns it.
        if (IsWindow(state->frame)) end_modal_window(state->frame);
        PostQuitMessage(quit_code);
    }
    if (!capture && owner) {
        EnableWindow(owner, TRUE);
        SetForegroundWindow(owner);
    }
    if (state->row_image_list) ImageList_Destroy(state->row_image_list);
    return state->saved;
}
