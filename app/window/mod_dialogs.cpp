/*
 * Runs the create and rename dialogs from start to finish: each function keeps a record on its own
 * stack, makes the window and its controls from a design table, finds the controls by id,
 * validates once and then waits in a modal loop. Both share one window procedure template, which
 * picks validate, accept and ok_button by the record's type. Each change of the name runs validate
 * again, and the OK button copies the edits into `answers` before the window ends. Any other way
 * out leaves `answers` empty, which is how the caller learns of a cancel.
 */
#include "app/window/mod_dialogs.h"

#include <windows.h>
#include <commctrl.h>

#include "app/window/main_window_state.h"
#include "app/window/mod_dialog_layout.h"
#include "app/window/mod_dialog_texts.h"
#include "foundation/folder_identity.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/install_store.h"
#include "operations/new_mod.h"
#include "ui/dialog_window.h"
#include "ui/modal_loop.h"
#include "ui/window_capture.h"
#include "ui/window_record.h"

namespace app {
namespace {
// The layout uses its own numbers and the code below the system's; were they to differ,
// GetDlgItem(w, IDOK) would find no button.
static_assert(kDialogOkId == IDOK && kDialogCancelId == IDCANCEL);

// Each dialog's record, reached from its window.
struct CreateDialog {
    HWND window = nullptr;
    HWND name_edit = nullptr;
    HWND author_edit = nullptr;
    HWND preview_label = nullptr;
    HWND create_button = nullptr;
    // Borrowed from the caller; make_dialog sets it before the window exists, since the window's
    // first paint messages may already need its brush.
    const MainWindowState* main = nullptr;
    std::optional<NewModAnswers> answers;
};

struct RenameDialog {
    HWND window = nullptr;
    HWND name_edit = nullptr;
    HWND author_edit = nullptr;
    HWND version_edit = nullptr;
    HWND summary_edit = nullptr;
    HWND folder_checkbox = nullptr;
    HWND preview_label = nullptr;
    HWND save_button = nullptr;
    bool installed = false;
    // The slug of the typed name is measured against this id, while folder_name only serves the
    // text.
    std::string mod_id;
    std::string folder_name;
    // The summary as read, and what of it the edit was given.
    std::string summary;
    SummaryInEdit summary_given;
    const MainWindowState* main = nullptr;
    std::optional<ModDetailsAnswers> answers;
};

// The create dialog reads at most 254 characters of each edit.
std::string short_edit_text(HWND edit) {
    wchar_t buffer[256] = {};
    GetWindowTextW(edit, buffer, 255);
    return wide_to_utf8(buffer);
}

std::string edit_text(HWND edit) { return without_carriage_returns(wide_to_utf8(ui::window_text(edit))); }

bool folder_in_my_mods(const MainWindowState& main, const std::string& slug) {
    return !slug.empty() && is_folder(join_path(main.environment.my_mods_folder, utf8_to_wide(slug)));
}

void validate(CreateDialog& dialog) {
    const NewModPlace place = new_mod_place(dialog.main->environment, short_edit_text(dialog.name_edit));
    const CreatePreview preview = create_preview(place.slug, place.slug_taken, place.folder_name, place.id);
    SetWindowTextW(dialog.preview_label, utf8_to_wide(preview.text).c_str());
    EnableWindow(dialog.create_button, preview.can_create);
}

void validate(RenameDialog& dialog) {
    const std::string slug = name_to_slug(wide_to_utf8(ui::window_text(dialog.name_edit)));
    const bool other = !slug.empty() && slug != dialog.mod_id;
    const bool exists = other && folder_in_my_mods(*dialog.main, slug);
    InstallManifest record;
    // A record that can't be read now leaves the box as it is: the save says why it can't move the folder.
    std::optional<UnreadRecord> unread;
    // The terms run left to right, so the install record is only looked up for a new name with no
    // folder of its own in mis_mods, and for a mod that isn't installed. As this runs at each
    // change of the name, the cheap tests come first.
    const bool folder_of_installed =
        other && !exists && !dialog.installed &&
        install_record_of_new_folder(dialog.main->environment,
                                     join_path(dialog.main->environment.my_mods_folder, utf8_to_wide(slug)), record,
                                     unread);
    const RenamePreview preview =
        rename_preview(slug, dialog.mod_id, dialog.folder_name, dialog.installed, exists, folder_of_installed);
    SetWindowTextW(dialog.preview_label, utf8_to_wide(preview.text).c_str());
    EnableWindow(dialog.folder_checkbox, preview.can_move_folder);
    // A disabled check box keeps its tick, and accept reads the tick alone, so a name typed after
    // ticking could otherwise ask for a move that the line rules out.
    if (!preview.can_move_folder) SendMessageW(dialog.folder_checkbox, BM_SETCHECK, BST_UNCHECKED, 0);
    EnableWindow(dialog.save_button, preview.can_save);
}

void accept(CreateDialog& dialog) {
    dialog.answers = NewModAnswers{short_edit_text(dialog.name_edit), short_edit_text(dialog.author_edit)};
}

void accept(RenameDialog& dialog) {
    ModDetailsAnswers answers;
    answers.name = edit_text(dialog.name_edit);
    answers.author = edit_text(dialog.author_edit);
    answers.version = edit_text(dialog.version_edit);
    const std::wstring summary_now = ui::window_text(dialog.summary_edit);
    // The given text goes through the same conversion as the one the edit was filled with, so an
    // untouched edit compares equal and the stored summary is kept. A summary too long to show was
    // given as empty: left empty it is kept, with anything typed it is replaced.
    answers.summary = summary_to_save(dialog.summary, summary_now != utf8_to_wide(dialog.summary_given.shown),
                                      wide_to_utf8(summary_now));
    answers.rename_folder = SendMessageW(dialog.folder_checkbox, BM_GETCHECK, 0, 0) == BST_CHECKED;
    dialog.answers = answers;
}

HWND ok_button(const CreateDialog& dialog) { return dialog.create_button; }
HWND ok_button(const RenameDialog& dialog) { return dialog.save_button; }

// One procedure for both dialogs: each message goes to the dialog's record.
template <typename Dialog>
LRESULT CALLBACK dialog_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Dialog* dialog = ui::record_of<Dialog>(window, message, lparam);
    switch (message) {
        case WM_COMMAND: {
            // The record can be missing for messages that come before it is tied to the window;
            // those take the default path.
            if (!dialog) break;
            const int id = LOWORD(wparam);
            const int code = HIWORD(wparam);
            if (id == kNameEditId && code == EN_CHANGE) validate(*dialog);
            // The button's state is asked again because this command can also be sent without a
            // click, and validate's verdict must hold for it too. accept runs before the window
            // ends, while the edits can still be read.
            if (id == IDOK && code == BN_CLICKED && IsWindowEnabled(ok_button(*dialog))) {
                accept(*dialog);
                ui::end_modal_window(window);
            }
            if (id == IDCANCEL && code == 0) ui::end_modal_window(window);
            return 0;
        }
        // Returning 0 keeps DefWindowProcW from destroying the window itself while the modal loop
        // still runs on it.
        case WM_CLOSE: ui::end_modal_window(window); return 0;
        case WM_ERASEBKGND:
            if (!dialog) break;
            return ui::fill_dialog_background(window, reinterpret_cast<HDC>(wparam), dialog->main->body_brush.get());
        case WM_CTLCOLORSTATIC:
            if (!dialog) break;
            return ui::dialog_static_colours(reinterpret_cast<HDC>(wparam), dialog->main->body_brush.get(),
                                             reinterpret_cast<HWND>(lparam) == dialog->preview_label
                                                 ? ui::palette::grey_text
                                                 : ui::palette::dark_text);
        default: break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// The dialog's window with its controls, or null when it can't be made.
template <typename Dialog>
HWND make_dialog(MainWindowState& main, const wchar_t* class_name, const DialogDesign& design, Dialog& dialog) {
    dialog.main = &main;
    ui::register_window_class_once(main.instance, class_name, dialog_proc<Dialog>, main.icon);
    HWND window =
        ui::create_dialog_window(class_name, design.title, main.main_window, design.size, dialog_look(main), &dialog);
    if (window) ui::make_controls(window, design.rows, dialog_look(main));
    return window;
}

void write_failure_beside_capture(const MainWindowState& main, DWORD error) {
    write_whole_file(main.capture.path + L".txt", "CreateWindowExW " + std::to_string(error));
}

// Capture mode: the dialog where the screen can be copied, filled in as a
// player would, drawn and saved.
template <typename Dialog, typename FillIn>
void capture_dialog(Dialog& dialog, FillIn fill_in) {
    // No modal loop runs here: the window is placed, filled and saved, then destroyed by hand, and
    // the caller returns no answers.
    ui::place_for_capture(dialog.window);
    fill_in();
    ui::save_capture_when_settled(dialog.window, dialog.main->capture.path);
    DestroyWindow(dialog.window);
}
}  // namespace

std::optional<NewModAnswers> create_mod_dialog(MainWindowState& state) {
    const bool capture = state.capture.on();
    CreateDialog dialog;
    dialog.window = make_dialog(state, L"TalleronCrear", create_dialog_design(), dialog);
    if (!dialog.window) {
        if (capture) write_failure_beside_capture(state, GetLastError());
        return std::nullopt;
    }
    HWND w = dialog.window;
    dialog.name_edit = GetDlgItem(w, kNameEditId);
    dialog.author_edit = GetDlgItem(w, kAuthorEditId);
    dialog.preview_label = GetDlgItem(w, kPreviewLabelId);
    dialog.create_button = GetDlgItem(w, IDOK);
    const std::wstring cue = lang_text_wide("Por ejemplo: Bestias del Norte", "For example: Northern Beasts");
    // TRUE keeps the example visible even while the edit has the focus, until something is typed.
    SendMessageW(dialog.name_edit, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(cue.c_str()));
    // Sets the line and the button before the user types, as no change of the name has been told
    // yet.
    validate(dialog);
    if (capture) {
        capture_dialog(dialog, [&dialog] {
            SetWindowTextW(dialog.name_edit, lang_text_wide("Bestias del Norte", "Northern Beasts").c_str());
            SetWindowTextW(dialog.author_edit, L"Anselmo");
            validate(dialog);
        });
        return std::nullopt;
    }
    ui::run_modal_window({w, state.main_window, dialog.name_edit, nullptr});
    return dialog.answers;
}

std::string folder_name_on_disk(const std::wstring& folder) {
    const std::wstring name = name_on_disk(folder);
    return wide_to_utf8(name.empty() ? file_name_of(folder) : name);
}

std::optional<ModDetailsAnswers> rename_mod_dialog(MainWindowState& state, const ModRecord& mod) {
    const bool capture = state.capture.on();
    RenameDialog dialog;
    dialog.mod_id = mod.id;
    dialog.folder_name = folder_name_on_disk(mod.folder);
    dialog.summary = mod.summary;
    // The same value fills the edit and is the one accept compares against; were they made apart
    // with different limits, an untouched summary could seem edited.
    dialog.summary_given = summary_in_edit(mod.summary, kSummaryEditCharacters);
    // An install that can't be told now leaves the box as it is: the save says why it can't move the folder.
    const InstallStatus status = state.game_found ? install_status(state.environment, mod) : InstallStatus::NotInstalled;
    // Changed blocks the folder's move just as Installed does. Without a found game nothing is
    // looked up, so the mod counts as not installed and only the name decides.
    dialog.installed = status == InstallStatus::Installed || status == InstallStatus::Changed;
    dialog.window = make_dialog(state, L"TalleronRenombrar", rename_dialog_design(mod, dialog.summary_given), dialog);
    if (!dialog.window) return std::nullopt;
    HWND w = dialog.window;
    dialog.name_edit = GetDlgItem(w, kNameEditId);
    dialog.author_edit = GetDlgItem(w, kAuthorEditId);
    dialog.version_edit = GetDlgItem(w, kVersionEditId);
    dialog.summary_edit = GetDlgItem(w, kSummaryEditId);
    // The same limit as summary_in_edit measured with, so what can be typed stays within 30,000
    // too.
    SendMessageW(dialog.summary_edit, EM_SETLIMITTEXT, kSummaryEditCharacters, 0);
    dialog.folder_checkbox = GetDlgItem(w, kFolderCheckboxId);
    dialog.preview_label = GetDlgItem(w, kPreviewLabelId);
    dialog.save_button = GetDlgItem(w, IDOK);
    validate(dialog);
    if (capture) {
        capture_dialog(dialog, [&dialog] {
            // Setting the text sends EN_CHANGE to the dialog, which runs validate; that is why the
            // check box's state can be asked right after.
            SetWindowTextW(dialog.name_edit, lang_text_wide("Bestias del Sur", "Southern Beasts").c_str());
            if (IsWindowEnabled(dialog.folder_checkbox))
                SendMessageW(dialog.folder_checkbox, BM_SETCHECK, BST_CHECKED, 0);
        });
        return std::nullopt;
    }
    // Selects the whole name, so typing replaces it.
    SendMessageW(dialog.name_edit, EM_SETSEL, 0, -1);
    ui::run_modal_window({w, state.main_window, dialog.name_edit, nullptr});
    return dialog.answers;
}

}  // namespace app
