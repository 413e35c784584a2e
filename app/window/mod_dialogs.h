#pragma once
// The create and rename dialogs of the main window: each collects and checks
// texts and changes nothing on disk. Both are modal over the main window; in
// capture mode each saves its own picture and gives no answers.
#include <optional>
#include <string>

#include "operations/mod_workspace.h"

namespace app {

struct MainWindowState;

struct NewModAnswers {
    std::string name;
    std::string author;
};
// The answers when the user pressed "Create".
std::optional<NewModAnswers> create_mod_dialog(MainWindowState& state);

struct ModDetailsAnswers {
    std::string name, author, version, summary;
    bool rename_folder = false;
};
// The answers when the user pressed "Save".
std::optional<ModDetailsAnswers> rename_mod_dialog(MainWindowState& state, const ModRecord& mod);

// The name of a mod's folder as the disk spells it now (as the path gives it
// when nothing answers there): what the rename dialog and Rename's report
// call the folder, which the mod's id need not match.
std::string folder_name_on_disk(const std::wstring& folder);

}  // namespace app
