#pragma once
// The create and rename dialogs of the main window: each collects and checks
// texts and changes nothing on disk.
#include <string>

#include <windows.h>

#include "operations/mod_workspace.h"

struct CreateModDialogState {
    HWND window = nullptr;
    HWND name_edit = nullptr;
    HWND author_edit = nullptr;
    HWND preview_label = nullptr;
    HWND create_button = nullptr;
    bool done = false;
    bool accepted = false;
    std::string name;
    std::string author;
};

struct RenameModDialogState {
    HWND window = nullptr;
    HWND name_edit = nullptr;
    HWND author_edit = nullptr;
    HWND version_edit = nullptr;
    HWND summary_edit = nullptr;
    HWND folder_checkbox = nullptr;
    HWND preview_label = nullptr;
    HWND save_button = nullptr;
    bool done = false;
    bool accepted = false;
    bool installed = false;
    bool rename_folder = false;
    std::string mod_id;
    std::string name, author, version, summary;
};

// True when the user pressed "Create"; name and author are then filled. In
// capture mode the dialog saves its own image and the result is false.
bool create_mod_dialog(std::string& name, std::string& author);
// True when the user pressed "Save"; the texts are then in the state.
bool rename_mod_dialog(const ModRecord& mod, RenameModDialogState& state);

void validate_create_dialog(CreateModDialogState& state);
void validate_rename_dialog(RenameModDialogState& state);
LRESULT CALLBACK create_dialog_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK rename_dialog_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
