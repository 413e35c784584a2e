// The main window's procedure: each message handed to one named function,
// and the timed actions of capture mode.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "app/window/main_window_commands.h"
#include "app/window/main_window_editor.h"
#include "app/window/main_window_state.h"
#include "app/window/main_window_texts.h"
#include "app/window/mod_dialogs.h"
#include "app/window/mod_job.h"
#include "foundation/folder_identity.h"
#include "foundation/lang.h"
#include "operations/kit_places.h"
#include "ui/gdi_holders.h"
#include "ui/window_capture.h"
#include "ui/window_record.h"

namespace app {
namespace {
using ui::CaptureAction;

void on_close(MainWindowState& state, HWND window) {
    if (close_editor_before_window(state)) return;
    if (state.busy) {
        state.close_pending = true;
        return;
    }
    DestroyWindow(window);
}

// Mods added, removed or changed while the program was in the background.
void on_activate_app(MainWindowState& state, bool activated) {
    if (!activated || state.busy || !state.mod_list) return;
    const std::optional<ModRecord> before = selected_mod(state);
    fill_mod_list(state);
    // The refill falls back to the first mod when the selected one is gone,
    // and a folder that came or went can give the selected id to another
    // mod's folder: the details, and the report, then follow the row that is
    // highlighted.
    show_mod_details(state);
    const std::optional<ModRecord> after = selected_mod(state);
    if (after && (!before || !same_folder(before->folder, after->folder))) show_mod_hint(state, *after);
}

void on_list_item_changed(MainWindowState& state, const NMLISTVIEW& change) {
    if (!(change.uNewState & LVIS_SELECTED) || (change.uOldState & LVIS_SELECTED) || change.iItem < 0) return;
    const size_t index = static_cast<size_t>(change.iItem);
    if (index < state.mods.size()) {
        const ModRecord& mod = state.mods[index];
        if (mod.id == state.selected_mod_id && state.selected_orphan_id.empty()) return;
        state.selected_orphan_id.clear();
        state.selected_mod_id = mod.id;
        show_mod_details(state);
        if (const std::optional<ModRecord> selected = selected_mod(state)) show_mod_hint(state, *selected);
        return;
    }
    const size_t orphan = index - state.mods.size();
    if (orphan < state.orphans.size() && state.orphans[orphan].id != state.selected_orphan_id) {
        state.selected_orphan_id = state.orphans[orphan].id;
        show_mod_details(state);
    }
}

LRESULT on_notify(MainWindowState& state, LPARAM lparam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lparam);
    if (header->idFrom != kModListId) return 0;
    switch (header->code) {
        case NM_CUSTOMDRAW: return mod_list_custom_draw(lparam);
        case LVN_ITEMCHANGED: on_list_item_changed(state, *reinterpret_cast<const NMLISTVIEW*>(lparam)); return 0;
        case NM_DBLCLK:
            if (const std::optional<ModRecord> mod = selected_mod(state)) open_mod_folder(state, *mod);
            return 0;
        default: return 0;
    }
}

// A document or folder opened with the program Windows has for it; when
// there is none, or it isn't there, the player is told which and why.
void open_in_shell(MainWindowState& state, const std::wstring& path) {
    const auto result = reinterpret_cast<intptr_t>(
        ShellExecuteW(state.main_window, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32) return;
    main_window_box(state, utf8_to_wide(shell_open_failure_text(path, result)), L"Vastrelle",
                    MB_ICONWARNING | MB_OK);
}

void start_job_on_selection(MainWindowState& state, ModJobMode mode) {
    if (const std::optional<ModRecord> mod = selected_mod(state)) start_mod_job(state, mode, *mod);
}

void on_command(MainWindowState& state, int id) {
    switch (id) {
        case kCreateButtonId: cmd_create_mod(state); break;
        case kAddButtonId: add_mod_menu(state); break;
        case kOpenMyModsButtonId: open_in_shell(state, state.environment.my_mods_folder); break;
        case kCheckButtonId: start_job_on_selection(state, ModJobMode::Check); break;
        case kInstallButtonId: start_job_on_selection(state, ModJobMode::Install); break;
        case kPlayButtonId: cmd_play(state); break;
        case kRemoveButtonId: cmd_remove_from_game(state); break;
        case kOpenFolderButtonId:
            if (const std::optional<ModRecord> mod = selected_mod(state)) open_mod_folder(state, *mod);
            break;
        case kEditButtonId: cmd_edit_mod(state); break;
        case kGameButtonId:
            if (state.game_found)
                game_menu(state);
            else
                pick_game_folder(state);
            break;
        case kFieldGuideButtonId:
            open_in_shell(state, kit_document(state.environment,
                                              english_interface() ? L"FIELD_GUIDE.txt" : L"GUIA_DE_CAMPOS.txt"));
            break;
        case kHelpButtonId:
            open_in_shell(state, kit_document(state.environment, english_interface() ? L"README.txt" : L"LEEME.txt"));
            break;
        case kRenameButtonId: cmd_rename_mod(state); break;
        case kShareButtonId: cmd_share_mod(state); break;
        default: break;
    }
}

void run_capture_action(MainWindowState& state, HWND window) {
    // The check of a path given at start comes first.
    if (state.busy) {
        SetTimer(window, kCaptureActionTimer, 100, nullptr);
        return;
    }
    state.capture_action_started = true;
    const std::optional<ModRecord> mod = selected_mod(state);
    const CaptureAction action = state.capture.request.action;
    // A job's capture follows its result; without a job to wait for, the
    // window is captured as shown.
    // Like the buttons, a check or an install needs a game.
    const bool job_ready = mod && state.game_found;
    if (action == CaptureAction::Check && job_ready && start_mod_job(state, ModJobMode::Check, *mod)) return;
    if (action == CaptureAction::Install && job_ready && start_mod_job(state, ModJobMode::Install, *mod)) return;
    if (ui::opens_editor(action)) {
        // The editor takes its own capture; the main window closes without one.
        cmd_edit_mod(state);
        DestroyWindow(window);
        return;
    }
    // The dialogs save their own images.
    if (action == CaptureAction::CreateDialog) {
        create_mod_dialog(state);
    } else if (action == CaptureAction::RenameDialog && mod) {
        rename_mod_dialog(state, *mod);
    }
    SetTimer(window, kCaptureTakeTimer, 100, nullptr);
}

void take_capture(MainWindowState& state, HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (!ui::dialog_takes_picture(state.capture.request.action)) ui::save_window_capture(window, state.capture.path);
    DestroyWindow(window);
}

void on_job_done(MainWindowState& state, HWND window, std::unique_ptr<ModJobResult> result) {
    // While closing, the result is dropped unseen.
    if (state.close_pending) {
        DestroyWindow(window);
        return;
    }
    finish_mod_job(state, std::move(result));
    // The picture waits for the capture's action and for a next import's check.
    if (state.capture.on() && state.capture_action_started && !state.busy)
        SetTimer(window, kCaptureTakeTimer, 300, nullptr);
}

void on_timer(MainWindowState& state, HWND window, UINT_PTR timer) {
    KillTimer(window, timer);
    if (timer == kCaptureActionTimer) run_capture_action(state, window);
    if (timer == kCaptureTakeTimer) take_capture(state, window);
}
}  // namespace

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    MainWindowState* record = ui::record_of<MainWindowState>(window, message, lparam);
    // Messages before WM_NCCREATE (WM_GETMINMAXINFO) come before the record.
    if (!record) return DefWindowProcW(window, message, wparam, lparam);
    MainWindowState& state = *record;
    // Controls made while the window is being made already need their parent.
    if (message == WM_NCCREATE) state.main_window = window;
    switch (message) {
        case WM_DESTROY: PostQuitMessage(0); return 0;
        case WM_SIZE: layout_main_window(state); return 0;
        case WM_PAINT: {
            const ui::ScopedPaint paint(window);
            paint_header(state, paint.dc());
            return 0;
        }
        case WM_CLOSE: on_close(state, window); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_ACTIVATEAPP: on_activate_app(state, wparam != 0); return 0;
        case WM_SETCURSOR:
            if (state.busy && LOWORD(lparam) == HTCLIENT) {
                SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
                return TRUE;
            }
            return DefWindowProcW(window, message, wparam, lparam);
        case WM_GETMINMAXINFO: apply_minimum_size(state, *reinterpret_cast<MINMAXINFO*>(lparam)); return 0;
        case WM_NOTIFY: return on_notify(state, lparam);
        case WM_COMMAND: on_command(state, LOWORD(wparam)); return 0;
        case WM_TIMER: on_timer(state, window, wparam); return 0;
        case WM_CTLCOLORSTATIC:
            return static_control_colours(state, reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
        // A drop while the window is at work waits its turn.
        case WM_DROPFILES: handle_dropped_files(state, reinterpret_cast<HDROP>(wparam)); return 0;
        case WM_JOB_DONE:
            on_job_done(state, window, std::unique_ptr<ModJobResult>(reinterpret_cast<ModJobResult*>(lparam)));
            return 0;
        case WM_PRINTCLIENT: paint_header(state, reinterpret_cast<HDC>(wparam)); return 0;
        default: return DefWindowProcW(window, message, wparam, lparam);
    }
}

}  // namespace app
