#pragma once
// The words of the create and rename dialogs, kept apart from the windows so
// that they can be tested anywhere.
#include <string>

namespace app {

// The create dialog's line under the name: what the name's slug gives, the
// folder the new mod will have and the id its content's ids begin with
// (another than the slug when an installed mod still holds that folder, or
// another folder gives that id).
struct CreatePreview {
    std::string text;
    bool can_create = false;
};
CreatePreview create_preview(const std::string& slug, bool folder_exists, const std::string& folder_name,
                             const std::string& id);

// A folder's name as the rename dialog's line says it: whole up to 24
// characters, a longer one cut in the middle with "…" so that the line keeps
// to its two rows (the mod's details show the name whole).
std::string preview_folder_name(const std::string& folder_name);

// The rename dialog's line under its check box. The folder's own name is
// what the line says stays; the id is what a slug of the same name keeps.
struct RenamePreview {
    std::string text;
    bool can_move_folder = false;  // the check box may be ticked
    bool can_save = false;
};
// folder_of_installed: mis_mods\<slug> is gone but still the folder of a
// mod installed in the game, which a folder of that name would take.
RenamePreview rename_preview(const std::string& slug, const std::string& mod_id, const std::string& folder_name,
                             bool installed, bool folder_exists, bool folder_of_installed);

// The summary as the multi-line edit shows it: CR LF line ends (an existing
// CR LF is kept as it is), empty for the template's placeholder.
std::string summary_for_edit(const std::string& summary);
// A text typed into an edit with its carriage returns removed.
std::string without_carriage_returns(const std::string& text);

// How much of a summary the rename dialog's edit holds. A summary is never
// cut: the edit holds all of it, or all but the U+0000 characters that no
// edit can hold, or (too long to lay out in good time) nothing, and then a
// save that leaves the edit as it was keeps the summary as it is.
enum class SummaryFit { Whole, WithoutNul, TooLong };
struct SummaryInEdit {
    std::string shown;  // what the edit starts with: summary_for_edit, less what it can't hold
    SummaryFit fit = SummaryFit::Whole;
};
// max_characters counts the edit's characters: UTF-16 units, a line end two.
SummaryInEdit summary_in_edit(const std::string& summary, size_t max_characters);
// The most the rename dialog's edit holds and takes typed. Windows' edit
// takes 32,767 characters unless told otherwise, Wine's 30,000; under Wine a
// wrapping edit lays out one paragraph in a time that grows with its square,
// and one of 30,000 characters shows in about a second (README).
constexpr size_t kSummaryEditCharacters = 30000;
// What a save writes for the summary: the summary itself, byte for byte,
// when the edit still holds what it was given; else the edit's text without
// carriage returns, and nothing else.
std::string summary_to_save(const std::string& summary, bool edited, const std::string& edit_text);
// The line under a summary that the edit doesn't hold whole; empty for one it does.
std::string summary_fit_note(SummaryFit fit);

}  // namespace app
