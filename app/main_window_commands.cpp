/*
 * Gives the main window's commands their bodies, of which two act: cmd_edit_mod forwards to the
 * editor side, and handle_dropped_files frees the drop handle it received.
 */
#include "app/main_window_commands.h"

#include <shellapi.h>

#include "app/main_window_editor.h"

void cmd_create_mod() {}
void add_mod_menu() {}
void cmd_play() {}
void cmd_remove_from_game() {}
void open_mod_folder(const ModRecord&) {}
void cmd_edit_mod() { edit_selected_mod_in_editor(); }
void game_menu() {}
void pick_game_folder() {}
void cmd_rename_mod() {}
void cmd_share_mod() {}
void handle_dropped_files(HDROP drop) { DragFinish(drop); }
void import_mod_folder(const std::wstring&) {}
bool start_mod_job(ModJobMode, const ModRecord&) { return false; }
