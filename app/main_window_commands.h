#pragma once
// The main window's commands on mods and on the game. Those not built yet
// (create, add, edit, play, remove, rename, share, open a mod's folder, the
// game menu and the picker, drops, the background check and install) do
// nothing: the README's list of what the kit does not do yet names them.
#include <windows.h>
#include <shellapi.h>

#include "operations/mod_workspace.h"

void cmd_create_mod();
void add_mod_menu();
void cmd_play();
void cmd_remove_from_game();
void open_mod_folder(const ModRecord& mod);
void cmd_edit_mod();
void game_menu();
void pick_game_folder();
void cmd_rename_mod();
void cmd_share_mod();
void handle_dropped_files(HDROP drop);
void import_mod_folder(const std::wstring& folder);

enum class ModJobMode { Check, Install };
// Starts a check or an install in the background; false when none started.
bool start_mod_job(ModJobMode mode, const ModRecord& mod);
