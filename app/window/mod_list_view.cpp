// The mod list, the detail lines, the buttons' states and the report pane.
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include "app/window/main_window_commands.h"
#include "app/window/main_window_state.h"
#include "app/window/main_window_texts.h"
#include "app/window/mod_list_selection.h"
#include "foundation/folder_identity.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "operations/install_store.h"
#include "operations/mod_summary.h"
#include "ui/look.h"

namespace app {
namespace {

void set_text(HWND control, const std::string& utf8) { SetWindowTextW(control, utf8_to_wide(utf8).c_str()); }

// The message takes the row in wParam, so only the column and the text are filled in. The cast is
// there because the struct's pointer isn't const; the control copies the text when setting it.
void set_list_cell(HWND list, int row, int column, const std::wstring& text) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

// The name is the item itself, in column 0. The status is a subitem of that item, so it can be set
// only once the row exists.
void insert_list_row(HWND list, int row, const std::wstring& name, int32_t data, const std::wstring& status) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<wchar_t*>(name.c_str());
    item.lParam = data;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    set_list_cell(list, row, 1, status);
}

// `unread_records`: the store's records that can't be read now, when they
// were listed once for the whole list.
InstallStatus status_of(MainWindowState& state, const ModRecord& mod,
                        const std::vector<UnreadRecord>* unread_records = nullptr) {
    return state.game_found ? install_status(state.environment, mod, &state.status_memo, unread_records)
                            : InstallStatus::NotInstalled;
}

// fit_detail_lines is given the state but not the texts, so the controls must already hold the new
// ones when it is called.
void show_detail_texts(MainWindowState& state, const DetailTexts& texts) {
    set_text(state.detail_title, texts.title);
    set_text(state.detail_line1, texts.line1);
    set_text(state.detail_line2, texts.line2);
    set_text(state.status_line, texts.status);
    InvalidateRect(state.status_line, nullptr, TRUE);
    fit_detail_lines(state);
}

// A command link doesn't repaint itself for a new note: it is repainted
// here, and only when the note changes, so that a selection doesn't flicker.
void set_button_note(HWND button, const std::wstring& note) {
    // The reported length leaves out the terminating null, hence the extra character.
    std::wstring shown(static_cast<size_t>(SendMessageW(button, BCM_GETNOTELENGTH, 0, 0)) + 1, L'\0');
    DWORD size = static_cast<DWORD>(shown.size());
    // The comparison below counts every character of the string, so the buffer is cut at its
    // terminator first; a trailing null would make equal notes look different.
    if (SendMessageW(button, BCM_GETNOTE, reinterpret_cast<WPARAM>(&size), reinterpret_cast<LPARAM>(shown.data())))
        shown.resize(wcslen(shown.c_str()));
    if (shown == note) return;
    SendMessageW(button, BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(note.c_str()));
    InvalidateRect(button, nullptr, TRUE);
}

void apply(HWND control, const ButtonState& button) {
    EnableWindow(control, button.enabled);
    ShowWindow(control, button.shown ? SW_SHOW : SW_HIDE);
}
}  // namespace

// Rebuilds the rows from the disk: the mods first, then the orphans, the same order
// choose_list_selection counts in. The old selection survives through its keys, not through its
// row number, which may have moved.
void fill_mod_list(MainWindowState& state) {
    // The list shows names and states: a mod's files are walked when it is
    // selected, or when it is installed and its state needs them.
    state.mods = list_mods_as_installed(state.environment, state.environment.my_mods_folder, ModFiles::Later);
    forget_reports_of_gone_folders(state.reports);
    SendMessageW(state.mod_list, LVM_DELETEALLITEMS, 0, 0);
    const std::vector<std::string> names = mod_display_names(state.mods);
    // Listed once here and lent to status_of for each row, instead of being looked up again per
    // mod.
    const std::vector<UnreadRecord> unread =
        state.game_found ? list_install_records(state.environment).unread : std::vector<UnreadRecord>();
    for (size_t i = 0; i < state.mods.size(); ++i) {
        const InstallStatus status = status_of(state, state.mods[i], &unread);
        // The row carries its status as item data; an orphan row carries kOrphanRowData there
        // instead.
        insert_list_row(state.mod_list, static_cast<int>(i), utf8_to_wide(names[i]), static_cast<int32_t>(status),
                        utf8_to_wide(status_word(status)));
    }
    // Comes after state.mods is refilled, because the orphans are worked out against that list.
    // Without a game there are none.
    state.orphans = state.game_found ? list_orphan_installs(state.environment, state.mods) : std::vector<InstallManifest>();
    for (size_t j = 0; j < state.orphans.size(); ++j) {
        insert_list_row(state.mod_list, static_cast<int>(state.mods.size() + j),
                        utf8_to_wide(orphan_display_name(state.orphans[j])), kOrphanRowData,
                        utf8_to_wide(orphan_status_word(
                            install_folder_outside_my_mods(state.environment, state.orphans[j]))));
    }
    select_list_row(state);
}

// Also repairs the keys: one that no longer names a row is replaced or cleared, so selected_mod
// and selected_orphan agree with the list.
void select_list_row(MainWindowState& state) {
    std::vector<std::string> mod_ids, orphan_ids;
    for (const ModRecord& mod : state.mods) mod_ids.push_back(mod.id);
    for (const InstallManifest& orphan : state.orphans) orphan_ids.push_back(orphan.id);
    // The keys are set before the row is selected, so the list's own
    // selection notification finds them matching and does nothing.
    const ListSelection selection =
        choose_list_selection(mod_ids, orphan_ids, state.selected_mod_id, state.selected_orphan_id);
    state.selected_mod_id = selection.mod_id;
    state.selected_orphan_id = selection.orphan_id;
    // Row -1 can occur while orphans are listed: no mods and no orphan chosen. It must not be sent
    // on, since the list view takes index -1 as all items.
    if (selection.row >= 0) {
        LVITEMW item{};
        // stateMask names the bits to change and state gives their values, so both need the same
        // flags. Focus goes along with the selection so that the arrow keys start from this row.
        item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(state.mod_list, LVM_SETITEMSTATE, selection.row, reinterpret_cast<LPARAM>(&item));
        SendMessageW(state.mod_list, LVM_ENSUREVISIBLE, selection.row, FALSE);
    }
}

// An orphan key takes precedence, so at most one of selected_mod and selected_orphan has a value.
// The result is a copy: changes to it don't reach state.mods.
std::optional<ModRecord> selected_mod(MainWindowState& state) {
    if (!state.selected_orphan_id.empty()) return std::nullopt;
    for (ModRecord& mod : state.mods)
        if (mod.id == state.selected_mod_id) {
            list_record_files(mod);  // its details, the check, the install and the share need them
            return mod;
        }
    return std::nullopt;
}

// Copies the files an import already walked into the matching list records, which saves walking
// them again on the window thread. Folders are matched rather than ids, and a walked mod that
// isn't in the list is skipped.
void give_walked_files(MainWindowState& state, const std::vector<ModRecord>& walked) {
    for (const ModRecord& from : walked) {
        const std::wstring key = file_system_key(from.folder);
        for (ModRecord& mod : state.mods) {
            // A record that has its files keeps them; testing that first also spares working out
            // its key.
            if (mod.files_listed || file_system_key(mod.folder) != key) continue;
            mod.files = from.files;
            mod.unlisted_folder = from.unlisted_folder;
            mod.files_listed = true;
        }
    }
}

// Returns a copy of the record as it stands, without listing its files as selected_mod does.
std::optional<ModRecord> listed_mod_of_folder(MainWindowState& state, const std::wstring& folder) {
    // Listed and new folders are both mis_mods\<name>: their keys tell them
    // apart without asking the disk; a name given another way (an 8.3 short
    // name) is asked the disk for.
    const std::wstring key = file_system_key(folder);
    // The whole list is tried by key before the slower comparison starts, so a disk lookup happens
    // only when no key matches.
    for (const ModRecord& mod : state.mods)
        if (file_system_key(mod.folder) == key) return mod;
    for (const ModRecord& mod : state.mods)
        if (same_folder(mod.folder, folder)) return mod;
    return std::nullopt;
}

// Gives nothing for an empty key, which means that no orphan is selected.
std::optional<InstallManifest> selected_orphan(MainWindowState& state) {
    if (state.selected_orphan_id.empty()) return std::nullopt;
    for (const InstallManifest& orphan : state.orphans)
        if (orphan.id == state.selected_orphan_id) return orphan;
    return std::nullopt;
}

void show_game_line(MainWindowState& state) {
    set_text(state.footer_line, game_line_text(state.game_found, state.environment));
    set_text(state.game_button, game_button_caption(state.game_found));
}

// Shows one of three cases: an orphan, a mod or nothing selected. In each, selected_status is set
// before update_button_states, which reads it. The orphan and the empty case also fill the report
// pane; for a mod the pane is left as it is, and show_mod_hint is what fills it.
void show_mod_details(MainWindowState& state) {
    if (const std::optional<InstallManifest> orphan = selected_orphan(state)) {
        state.selected_status = 1;
        // Worked out once and used for both the detail lines and the report, so the two can't
        // disagree.
        const std::wstring outside = install_folder_outside_my_mods(state.environment, *orphan);
        show_detail_texts(state, orphan_detail_texts(*orphan, outside));
        clear_report_pane(state);
        render_report(state, orphan_report(*orphan, outside));
        update_button_states(state);
        return;
    }
    if (const std::optional<ModRecord> mod = selected_mod(state)) {
        const InstallStatus status = status_of(state, *mod);
        state.selected_status = static_cast<int32_t>(status);
        show_detail_texts(state, mod_detail_texts(*mod, mod_content_summary(*mod), status));
        update_button_states(state);
        return;
    }
    state.selected_status = 0;
    show_detail_texts(state, nothing_selected_texts(!state.mods.empty()));
    show_welcome_guide(state);
    update_button_states(state);
}

// Prefers the report kept for this mod's folder and falls back to the general hint. The folder is
// the key because a mod's id may change.
void show_mod_hint(MainWindowState& state, const ModRecord& mod) {
    clear_report_pane(state);
    const Report* kept = kept_report(state.reports, mod.folder);
    render_report(state, kept ? *kept : mod_hint_report(mod));
}

void show_welcome_guide(MainWindowState& state) {
    clear_report_pane(state);
    render_report(state, welcome_guide_report(state.game_found, !state.mods.empty()));
}

// Gathers the facts and leaves the decisions to button_states. selected_status is taken from the
// state as it is, so whoever changes the selection or the status must update it before calling
// this.
void update_button_states(MainWindowState& state) {
    SelectionFacts facts;
    facts.game_found = state.game_found;
    facts.busy = state.busy;
    // This call can walk the mod's files, through selected_mod, if they haven't been listed yet.
    facts.mod_selected = selected_mod(state).has_value();
    facts.orphan_selected = selected_orphan(state).has_value();
    facts.selected_status = state.selected_status;
    const ButtonStates states = button_states(facts);
    apply(state.edit_button, states.edit);
    apply(state.check_button, states.check);
    apply(state.install_button, states.install);
    apply(state.play_button, states.play);
    apply(state.remove_button, states.remove);
    apply(state.open_folder_button, states.open_folder);
    apply(state.rename_button, states.rename);
    apply(state.share_button, states.share);
    // The mod list is switched together with these buttons, so while they are disabled the user
    // can't pick another row either.
    for (HWND control : {state.create_button, state.add_button, state.game_button, state.mod_list})
        apply(control, states.workspace);
    set_button_note(state.install_button, utf8_to_wide(states.install_note));
}

void clear_report_pane(MainWindowState& state) { SetWindowTextW(state.report_pane, L""); }

// Appends one run in its own format. The order matters: an empty selection is put at the end, the
// format is set for that insertion point, and the text then inserted takes it on.
void append_report_text(MainWindowState& state, const std::wstring& text, ui::Rgb colour, bool bold, int points) {
    HWND pane = state.report_pane;
    const int end = GetWindowTextLengthW(pane);
    SendMessageW(pane, EM_SETSEL, end, end);
    CHARFORMATW format{};
    // Without its size the control ignores the whole format.
    format.cbSize = sizeof(format);
    // Only the properties named in the mask are applied. Bold is always named, so a run that isn't
    // bold switches it off instead of inheriting it from the run before.
    format.dwMask = CFM_BOLD | CFM_FACE | CFM_SIZE | CFM_COLOR;
    format.dwEffects = bold ? CFE_BOLD : 0;
    // The height is in twentieths of a point: 10 points give 200.
    format.yHeight = points * 20;
    format.crTextColor = ui::colour_ref(colour);
    lstrcpynW(format.szFaceName, L"Segoe UI", LF_FACESIZE);
    SendMessageW(pane, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    // FALSE keeps the insertion out of the control's undo list.
    SendMessageW(pane, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

// Adds to what the pane already holds, so a caller that wants a fresh report calls
// clear_report_pane first.
void render_report(MainWindowState& state, const Report& lines) {
    HWND pane = state.report_pane;
    for (const ReportLine& line : lines)
        for (const ReportRun& run : report_runs(line))
            append_report_text(state, utf8_to_wide(run.text), run.colour, run.bold, run.points);
    // Each append leaves the caret at the end; moving it and the scroll position back makes a long
    // report open at its first line.
    SendMessageW(pane, EM_SETSEL, 0, 0);
    SendMessageW(pane, WM_VSCROLL, SB_TOP, 0);
}

}  // namespace app
