#pragma once
// The words of the create and rename dialogs, kept apart from the windows so
// that they can be tested anywhere.
#include <string>

namespace app {

// The create dialog's line under the name: what the name's slug gives.
struct CreatePreview {
    std::string text;
    bool can_create = false;
};
CreatePreview create_preview(const std::string& slug, bool folder_exists);

// The rename dialog's line under its check box.
struct RenamePreview {
    std::string text;
    bool can_move_folder = false;  // the check box may be ticked
    bool can_save = false;
};
RenamePreview rename_preview(const std::string& slug, const std::string& mod_id, bool installed, bool folder_exists);

// The summary as the multi-line edit shows it: CR LF line ends (an existing
// CR LF is kept as it is), empty for the template's placeholder.
std::string summary_for_edit(const std::string& summary);
// A text typed into an edit with its carriage returns removed.
std::string without_carriage_returns(const std::string& text);

}  // namespace app
