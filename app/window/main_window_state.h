#pragma once
// The main window's record: its controls, fonts, brushes, the kit's
// environment, the listed mods and the selection. Made by run_main_window,
// reached from the window (GWLP_USERDATA) and passed to what the window
// does; touched only by the window thread.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "app/window/kept_reports.h"
#include "app/window/window_geometry.h"
#include "operations/install_store.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"
#include "operations/report.h"
#include "ui/capture_mode.h"
#include "ui/gdi_holders.h"
#include "ui/dialog_window.h"
#include "ui/look.h"

namespace app {

// Control ids of the main window.
enum MainControlId : int {
    kModListId = 100,
    kCreateButtonId = 101,
    kAddButtonId = 102,
    kOpenMyModsButtonId = 103,
    kCheckButtonId = 104,
    kInstallButtonId = 105,
    kPlayButtonId = 106,
    kRemoveButtonId = 107,
    kOpenFolderButtonId = 108,
    kEditButtonId = 109,
    kGameButtonId = 110,
    kFieldGuideButtonId = 111,
    kHelpButtonId = 112,
    kReportPaneId = 113,
    kDetailTitleId = 114,
    kDetailLine1Id = 115,
    kDetailLine2Id = 116,
    kStatusLineId = 117,
    kFooterLineId = 118,
    kProgressBarId = 119,
    kMyModsLabelId = 120,
    kRenameButtonId = 123,
    kShareButtonId = 127,
};

// Timers of capture mode: the action once the window is shown, the picture
// once the action is done.
enum MainTimerId : UINT_PTR {
    kCaptureActionTimer = 1,
    kCaptureTakeTimer = 2,
};

// A path the player gave the window: dropped or given at start (a .zip by
// its name, a game folder, else a mod folder), or picked as a .zip or as a
// folder.
enum class GivenAs { Dropped, Zip, Folder };
struct GivenPath {
    std::wstring path;
    GivenAs as = GivenAs::Dropped;
};

// The paths of one drop, one start or one pick, taken in order, each
// import on the background job; the new mods' checks follow the last one.
struct PathBatch {
    bool open = false;
    std::vector<GivenPath> left;
    // One of them was an import: its lines are shown, the checks follow.
    bool imported = false;
    // Each mod the imports added, in order: its folder and its files.
    std::vector<ModRecord> added_mods;
};

struct MainWindowState {
    HINSTANCE instance = nullptr;
    HWND main_window = nullptr;
    HWND mod_list = nullptr;
    HWND report_pane = nullptr;
    HWND progress_bar = nullptr;
    HWND detail_title = nullptr;
    HWND detail_line1 = nullptr;
    HWND detail_line2 = nullptr;
    HWND status_line = nullptr;
    HWND footer_line = nullptr;
    HWND my_mods_label = nullptr;
    HWND create_button = nullptr;
    HWND add_button = nullptr;
    HWND open_my_mods_button = nullptr;
    HWND edit_button = nullptr;
    HWND check_button = nullptr;
    HWND install_button = nullptr;
    HWND play_button = nullptr;
    HWND remove_button = nullptr;
    HWND open_folder_button = nullptr;
    HWND rename_button = nullptr;
    HWND share_button = nullptr;
    HWND game_button = nullptr;
    HWND field_guide_button = nullptr;
    HWND help_button = nullptr;
    // Fonts, brushes and the icon live while the window runs; the dialogs
    // and the editor window borrow them.
    ui::FontSet fonts;
    ui::ScopedBrush body_brush;
    ui::ScopedBrush footer_brush;
    ui::ScopedBrush header_brush;
    HICON icon = nullptr;
    int32_t dpi = 96;
    ui::CaptureMode capture;
    bool capture_action_started = false;
    KitEnvironment environment;
    bool game_found = false;
    std::vector<ModRecord> mods;
    std::vector<InstallManifest> orphans;
    std::string selected_orphan_id;
    bool close_pending = false;
    // The editor runs (its loop is on the stack): "Edit my mod" is ignored,
    // and a close of the window closes the editor first.
    bool editor_open = false;
    bool close_after_editor = false;
    std::string selected_mod_id;
    KeptReports reports;
    // The lines of the latest imports, shown above the checks that follow
    // them, and the folders of the new mods whose check is still to come, in
    // order.
    Report import_report;
    std::vector<std::wstring> import_checks;
    PathBatch batch;
    // Paths given while the window was at work (a drop during a check), one
    // batch each, taken in turn once the work before them ends.
    std::deque<std::vector<GivenPath>> waiting_paths;
    // Every refresh (each re-activation among them) asks every mod's status:
    // the memo keeps it from reading again the files that weren't written since.
    InstallStatusMemo status_memo;
    bool busy = false;
    int32_t selected_status = 0;
    // The lines the detail pane gives the summary and the status now.
    DetailLines detail_lines;
};

// n design units at the window's DPI.
int scaled(MainWindowState& state, int units);
// What the dialogs' controls are made with: the window's instance, DPI and fonts.
ui::DialogLook dialog_look(MainWindowState& state);
// A message box over the main window (answered by itself in capture mode).
int main_window_box(MainWindowState& state, const std::wstring& text, const std::wstring& caption, UINT style);

// Mod list, details and report pane.
void fill_mod_list(MainWindowState& state);
// The rows of the list as last read whose folders are those of these mods,
// and whose files are left for later, take these mods' files (walked
// elsewhere, away from the window's thread).
void give_walked_files(MainWindowState& state, const std::vector<ModRecord>& walked);
// Selects the row of the selection keys (or the first mod) in the list as it
// was last read, and makes the keys match it; mis_mods is not read again.
void select_list_row(MainWindowState& state);
// The mod of the list as it was last read whose folder is this one; none
// when the list holds no such mod.
std::optional<ModRecord> listed_mod_of_folder(MainWindowState& state, const std::wstring& folder);
std::optional<ModRecord> selected_mod(MainWindowState& state);
std::optional<InstallManifest> selected_orphan(MainWindowState& state);
void show_game_line(MainWindowState& state);
void show_mod_details(MainWindowState& state);
void show_mod_hint(MainWindowState& state, const ModRecord& mod);
void show_welcome_guide(MainWindowState& state);
void update_button_states(MainWindowState& state);
void clear_report_pane(MainWindowState& state);
void append_report_text(MainWindowState& state, const std::wstring& text, ui::Rgb colour, bool bold, int points);
void render_report(MainWindowState& state, const Report& lines);

// Layout and painting.
void layout_main_window(MainWindowState& state);
// After the summary or the status changed: the window is laid out again when
// either now needs another number of lines.
void fit_detail_lines(MainWindowState& state);
void paint_header(MainWindowState& state, HDC dc);
void apply_minimum_size(MainWindowState& state, MINMAXINFO& info);
LRESULT static_control_colours(MainWindowState& state, HDC dc, HWND control);
LRESULT mod_list_custom_draw(LPARAM lparam);

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace app
