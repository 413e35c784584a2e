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
// A drop, taken as open_given_paths takes paths, also while the window is at work.
void handle_dropped_files(MainWindowState& state, HDROP drop);
void import_mod_folder(MainWindowState& state, const std::wstring& folder);
void import_mod_zip(MainWindowState& state, const std::wstring& zip_path);
// Dropped paths or start arguments, in order: a .zip is imported, a game
// folder (or a file in one, such as the game's executable) becomes the game,
// anything else is imported as a mod folder, each import on the background
// job. The pane shows every import's lines, then the check of each mod they
// added, in turn. Paths given while the window is at work (a check, an
// install, another import) wait their turn, and the pane says so.
void open_given_paths(MainWindowState& state, const std::vector<std::wstring>& paths);
// What comes after a job's end, or once paths are given to an idle window:
// the next path of the batch being taken, the check of the next mod its
// imports added, or the next paths waiting their turn.
void go_on_with_given_paths(MainWindowState& state);
// The pane's lines for the paths waiting their turn (under a job's status).
void show_waiting_paths(MainWindowState& state);
// Every road to a new game ends here: the stored reports, made against the
// old game, are dropped, and the footer, the list, the details, the report
// pane and the header follow the new game.
void refresh_after_new_game(MainWindowState& state);

// The system's pickers; false when the user cancelled or none could be shown.
bool pick_folder(MainWindowState& state, const std::wstring& title, std::wstring& path);
bool pick_zip_file(MainWindowState& state, std::wstring& path);

}  // namespace app
