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

// The summary as the rename dialog's edit takes it. An edit lays out its whole
// text at every change, in a time that grows faster than the text (a summary
// of 200,000 characters kept the dialog from opening): it gets at most
// max_characters of it, and the rest waits aside, untouched.
struct SummaryInEdit {
    std::string shown;  // summary_for_edit of the first part
    std::string rest;   // the bytes after that part, as they are
};
SummaryInEdit summary_in_edit(const std::string& summary, size_t max_characters);
// What the rename dialog's edit takes of a summary: a few sentences. Under
// Wine one word of 3,000 characters still takes the edit a fifth of a second
// to lay out, at each key pressed.
constexpr size_t kSummaryEditCharacters = 1000;
// What a save writes for the summary: the summary itself, byte for byte,
// when the edit still holds what it was given; else the edit's text without
// carriage returns, followed by the rest.
std::string summary_to_save(const std::string& summary, const SummaryInEdit& given, bool edited,
                            const std::string& edit_text);
// The line under a summary whose rest waits aside.
std::string long_summary_note();

}  // namespace app
