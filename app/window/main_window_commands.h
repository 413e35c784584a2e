#pragma once
// The main window's commands on mods and on the game: each asks what it
// needs, calls the mod operations and brings the window up to date. Long
// work goes to the background job (app/mod_job.h).
#include <string>
#include <vector>

#include <windows.h>
#include <shellapi.h>

#include "operations/mod_workspace.h"

namespace app {

struct MainWindowState;

void cmd_create_mod(MainWindowState& state);
void add_mod_menu(MainWindowState& state);
void cmd_play(MainWindowState& state);
void launch_game(MainWindowState& state);
void cmd_remove_from_game(MainWindowState& state);
void open_mod_folder(MainWindowState& state, const ModRecord& mod);
void cmd_edit_mod(MainWindowState& state);
void game_menu(MainWindowState& state);
void pick_game_folder(MainWindowState& state);
void cmd_rename_mod(MainWindowState& state);
void cmd_share_mod(MainWindowState& state);
void handle_dropped_files(MainWindowState& state, HDROP drop);
void import_mod_folder(MainWindowState& state, const std::wstring& folder);
void import_mod_zip(MainWindowState& state, const std::wstring& zip_path);
// Dropped paths or start arguments, in order: a .zip is imported, a game
// folder (or a file in one, such as the game's executable) becomes the game,
// anything else is imported as a mod folder. The pane shows every import's
// lines, then the check of each new mod in turn.
void open_given_paths(MainWindowState& state, const std::vector<std::wstring>& paths);
// The check of the next mod an import added, when one waits (a job's end
// calls it); false when none waits or it couldn't start.
bool check_next_import(MainWindowState& state);
// Every road to a new game ends here: the stored reports, made against the
// old game, are dropped, and the footer, the list, the details, the report
// pane and the header follow the new game.
void refresh_after_new_game(MainWindowState& state);

// The system's pickers; false when the user cancelled or none could be shown.
bool pick_folder(MainWindowState& state, const std::wstring& title, std::wstring& path);
bool pick_zip_file(MainWindowState& state, std::wstring& path);

}  // namespace app
