#pragma once
// What the main window shows, as plain data: the colours and texts of the
// list, the detail lines, the footer and header, the report pane's runs, the
// buttons' states and the start-up checks. No window calls, so every rule is
// tested without a window.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/name_rules.h"  // shown_mod_text, the one rule for a mod's texts
#include "operations/install_store.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"
#include "operations/report.h"
#include "ui/palette.h"

namespace app {

using ui::Rgb;

// Item data of an orphan's row in the mod list (mods carry their InstallStatus).
constexpr int32_t kOrphanRowData = 99;

// True when a component of the kit's folder is a zip tool's temporary
// extraction folder: the kit runs from inside its .zip and would lose work.
bool kit_path_shows_zip_extraction(const std::wstring& kit_folder);

// TALLERON_DPI: a positive decimal number of at most 960; 0 (ignored) for
// anything else, so the screen's DPI stays.
int32_t parse_dpi_override(const std::wstring& text);

// Row texts of the mod list: a name that several mods carry gets its folder
// in parentheses.
std::vector<std::string> mod_display_names(const std::vector<ModRecord>& mods);
std::string orphan_display_name(const InstallManifest& orphan);
std::string status_word(InstallStatus status);
// `outside_folder`: where the orphan's folder stands outside mis_mods (an
// install made from there), empty when it is gone. The report names it whole;
// the one-line texts only say that it is elsewhere.
std::string orphan_status_word(const std::wstring& outside_folder);
Rgb list_status_colour(int32_t row_data);

struct DetailTexts {
    std::string title;
    std::string line1;
    std::string line2;
    std::string status;
};
// `summary` is what the mod holds (mod_content_summary).
DetailTexts mod_detail_texts(const ModRecord& mod, const std::string& summary, InstallStatus status);
DetailTexts orphan_detail_texts(const InstallManifest& orphan, const std::wstring& outside_folder);
DetailTexts nothing_selected_texts(bool has_mods);
// 1 green, 2 and 3 orange, anything else grey.
Rgb status_line_colour(int32_t selected_status);

// The report pane's contents when no report is stored.
Report orphan_report(const InstallManifest& orphan, const std::wstring& outside_folder);
Report mod_hint_report(const ModRecord& mod);
Report welcome_guide_report(bool game_found, bool has_mods);

// One styled run of the report pane.
struct ReportRun {
    std::string text;
    Rgb colour;
    bool bold = false;
    int32_t points = 10;
};
std::vector<ReportRun> report_runs(const ReportLine& line);

// The name a path given to the window goes by in the lines below: its last
// part, trailing separators aside (the whole path when it has none).
std::wstring given_path_name(const std::wstring& path);
// The footer's and the pane's line while an import runs.
std::string import_status_text(const std::string& name);
// The pane's line for a path given while the window is at work, which waits
// its turn.
std::string waiting_path_text(const std::string& name);

// Footer: the game line and the game button's caption.
std::string game_line_text(bool game_found, const KitEnvironment& environment);
std::string game_button_caption(bool game_found);
// A game in the game button's menu: its version with its edition, or why
// none is shown.
std::string installation_menu_text(const GameInstallation& installation);
// Header: the title and the subtitle under it.
std::string header_title_text();
std::string header_subtitle_text(const KitEnvironment& environment);

// What a box says when the shell couldn't open a file or folder: which one,
// and why, from ShellExecuteW's result (a value of 32 or less).
std::string shell_open_failure_text(const std::wstring& path, intptr_t shell_result);

struct ButtonState {
    bool enabled = false;
    bool shown = true;
    bool operator==(const ButtonState&) const = default;
};
struct ButtonStates {
    ButtonState edit, check, install, play, remove, open_folder, rename, share;
    // Create, add, game button and the list.
    ButtonState workspace;
    std::string install_note;
};
struct SelectionFacts {
    bool game_found = false;
    bool busy = false;
    bool mod_selected = false;
    bool orphan_selected = false;
    int32_t selected_status = 0;
};
ButtonStates button_states(const SelectionFacts& facts);

}  // namespace app
