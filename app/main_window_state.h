#pragma once
// The main window's one record: its controls, fonts, brushes, the kit's
// environment, the listed mods and the selection. One per process, touched
// only by the window thread.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "operations/install_store.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"
#include "operations/report.h"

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
    // Fonts, brushes and the icon live until the process ends; the dialogs
    // and the editor window share them.
    HFONT font_body = nullptr;
    HFONT font_semibold = nullptr;
    HFONT font_header = nullptr;
    HFONT font_title = nullptr;
    HFONT font_small = nullptr;
    HBRUSH window_brush = nullptr;
    HBRUSH footer_brush = nullptr;
    HICON icon = nullptr;
    int32_t dpi = 96;
    KitEnvironment environment;
    bool game_found = false;
    std::vector<ModRecord> mods;
    std::vector<InstallManifest> orphans;
    std::string selected_orphan_id;
    bool close_pending = false;
    std::string selected_mod_id;
    std::map<std::string, Report> reports;
    bool busy = false;
    int32_t selected_status = 0;
    std::wstring capture_path;
    std::string capture_action;
};

MainWindowState& main_state();

// n design units at the window's DPI.
int scaled(int units);

// Mod list, details and report pane.
void fill_mod_list();
std::optional<ModRecord> selected_mod();
std::optional<InstallManifest> selected_orphan();
void show_game_line();
void show_mod_details();
void show_mod_hint(const ModRecord& mod);
void show_welcome_guide();
void update_button_states();
void clear_report_pane();
void append_report_text(const std::wstring& text, COLORREF colour, bool bold, int points);
void render_report(const Report& lines);

// Layout and painting.
void layout_main_window();
void paint_header(HDC dc);
void apply_minimum_size(MINMAXINFO& info);
LRESULT static_control_colours(HDC dc, HWND control);
LRESULT mod_list_custom_draw(LPARAM lparam);

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
