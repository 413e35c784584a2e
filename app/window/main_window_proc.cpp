// The main window's procedure: each message handed to one named function,
// and the timed actions of capture mode.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "app/window/main_window_commands.h"
#include "app/window/main_window_state.h"
#include "app/window/mod_dialogs.h"
#include "app/window/mod_job.h"
#include "foundation/lang.h"
#include "operations/kit_places.h"
#include "ui/gdi_holders.h"
#include "ui/window_capture.h"

namespace app {
namespace {
using ui::CaptureAction;

void on_close(HWND window) {
    MainWindowState& state = main_state();
    if (state.busy) {
        state.close_pending = true;
        return;
    }
    DestroyWindow(window);
}

// Mods added, removed or changed while the program was in the background.
void on_activate_app(bool activated) {
    MainWindowState& state = main_state();
    if (!activated || state.busy || !state.mod_list) return;
    const std::string before = state.selected_mod_id;
    const bool orphan_before = !state.selected_orphan_id.empty();
    fill_mod_list();
    // The refill falls back to the first mod when the selected one is gone;
    // the details then follow the row that is highlighted.
    show_mod_details();
    if (state.selected_mod_id != before || orphan_before != !state.selected_orphan_id.empty())
        if (const std::optional<ModRecord> mod = selected_mod()) show_mod_hint(*mod);
}

void on_list_item_changed(const NMLISTVIEW& change) {
    MainWindowState& state = main_state();
    if (!(change.uNewState & LVIS_SELECTED) || (change.uOldState & LVIS_SELECTED) || change.iItem < 0) return;
    const size_t index = static_cast<size_t>(change.iItem);
    if (index < state.mods.size()) {
        const ModRecord& mod = state.mods[index];
        if (mod.id == state.selected_mod_id && state.selected_orphan_id.empty()) return;
        state.selected_orphan_id.clear();
        state.selected_mod_id = mod.id;
        show_mod_details();
        if (const std::optional<ModRecord> selected = selected_mod()) show_mod_hint(*selected);
        return;
    }
    const size_t orphan = index - state.mods.size();
    if (orphan < state.orphans.size() && state.orphans[orphan].id != state.selected_orphan_id) {
        state.selected_orphan_id = state.orphans[orphan].id;
        show_mod_details();
    }
}

LRESULT on_notify(LPARAM lparam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lparam);
    if (header->idFrom != kModListId) return 0;
    switch (header->code) {
        case NM_CUSTOMDRAW: return mod_list_custom_draw(lparam);
        case LVN_ITEMCHANGED: on_list_item_changed(*reinterpret_cast<const NMLISTVIEW*>(lparam)); return 0;
        case NM_DBLCLK:
            if (const std::optional<ModRecord> mod = selected_mod()) open_mod_folder(*mod);
            return 0;
        default: return 0;
    }
}

void open_in_shell(const std::wstring& path) {
    ShellExecuteW(main_state().main_window, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void start_job_on_selection(ModJobMode mode) {
    if (const std::optional<ModRecord> mod = selected_mod()) start_mod_job(mode, *mod);
}

void on_command(int id) {
    const MainWindowState& state = main_state();
    switch (id) {
        case kCreateButtonId: cmd_create_mod(); break;
        case kAddButtonId: add_mod_menu(); break;
        case kOpenMyModsButtonId: open_in_shell(state.environment.my_mods_folder); break;
        case kCheckButtonId: start_job_on_selection(ModJobMode::Check); break;
        case kInstallButtonId: start_job_on_selection(ModJobMode::Install); break;
        case kPlayButtonId: cmd_play(); break;
        case kRemoveButtonId: cmd_remove_from_game(); break;
        case kOpenFolderButtonId:
            if (const std::optional<ModRecord> mod = selected_mod()) open_mod_folder(*mod);
            break;
        case kEditButtonId: cmd_edit_mod(); break;
        case kGameButtonId:
            if (state.game_found)
                game_menu();
            else
                pick_game_folder();
            break;
        case kFieldGuideButtonId:
            open_in_shell(kit_document(state.environment, english_interface() ? L"FIELD_GUIDE.txt" : L"GUIA_DE_CAMPOS.txt"));
            break;
        case kHelpButtonId:
            open_in_shell(kit_document(state.environment, english_interface() ? L"README.txt" : L"LEEME.txt"));
            break;
        case kRenameButtonId: cmd_rename_mod(); break;
        case kShareButtonId: cmd_share_mod(); break;
        default: break;
    }
}

void run_capture_action(HWND window) {
    const MainWindowState& state = main_state();
    const std::optional<ModRecord> mod = selected_mod();
    const CaptureAction action = state.capture.request.action;
    // A job's capture follows its result; without a job to wait for, the
    // window is captured as shown.
    // Like the buttons, a check or an install needs a game.
    const bool job_ready = mod && state.game_found;
    if (action == CaptureAction::Check && job_ready && start_mod_job(ModJobMode::Check, *mod)) return;
    if (action == CaptureAction::Install && job_ready && start_mod_job(ModJobMode::Install, *mod)) return;
    if (ui::opens_editor(action)) {
        // The editor takes its own capture; the main window closes without one.
        cmd_edit_mod();
        DestroyWindow(window);
        return;
    }
    // The dialogs save their own images.
    if (action == CaptureAction::CreateDialog) {
        create_mod_dialog();
    } else if (action == CaptureAction::RenameDialog && mod) {
        rename_mod_dialog(*mod);
    }
    SetTimer(window, kCaptureTakeTimer, 100, nullptr);
}

void take_capture(HWND window) {
    const MainWindowState& state = main_state();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (!ui::dialog_takes_picture(state.capture.request.action)) ui::save_window_capture(window, state.capture.path);
    DestroyWindow(window);
}

void on_job_done(HWND window, std::unique_ptr<ModJobResult> result) {
    MainWindowState& state = main_state();
    // While closing, the result is dropped unseen.
    if (state.close_pending) {
        DestroyWindow(window);
        return;
    }
    finish_mod_job(std::move(result));
    if (state.capture.on()) SetTimer(window, kCaptureTakeTimer, 300, nullptr);
}

void on_timer(HWND window, UINT_PTR timer) {
    KillTimer(window, timer);
    if (timer == kCaptureActionTimer) run_capture_action(window);
    if (timer == kCaptureTakeTimer) take_capture(window);
}
}  // namespace

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_DESTROY: PostQuitMessage(0); return 0;
        case WM_SIZE: layout_main_window(); return 0;
        case WM_PAINT: {
            const ui::ScopedPaint paint(window);
            paint_header(paint.dc());
            return 0;
        }
        case WM_CLOSE: on_close(window); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_ACTIVATEAPP: on_activate_app(wparam != 0); return 0;
        case WM_SETCURSOR:
            if (main_state().busy && LOWORD(lparam) == HTCLIENT) {
                SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
                return TRUE;
            }
            return DefWindowProcW(window, message, wparam, lparam);
        case WM_GETMINMAXINFO: apply_minimum_size(*reinterpret_cast<MINMAXINFO*>(lparam)); return 0;
        case WM_NOTIFY: return on_notify(lparam);
        case WM_COMMAND: on_command(LOWORD(wparam)); return 0;
        case WM_TIMER: on_timer(window, wparam); return 0;
        case WM_CTLCOLORSTATIC: return static_control_colours(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
        case WM_DROPFILES:
            if (main_state().busy)
                DragFinish(reinterpret_cast<HDROP>(wparam));
            else
                handle_dropped_files(reinterpret_cast<HDROP>(wparam));
            return 0;
        case WM_JOB_DONE:
            on_job_done(window, std::unique_ptr<ModJobResult>(reinterpret_cast<ModJobResult*>(lparam)));
            return 0;
        case WM_PRINTCLIENT: paint_header(reinterpret_cast<HDC>(wparam)); return 0;
        default: return DefWindowProcW(window, message, wparam, lparam);
    }
}

}  // namespace app
