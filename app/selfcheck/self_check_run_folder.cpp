#include "app/selfcheck/self_check_run_folder.h"

#include <algorithm>

#include "app/selfcheck/self_check_tellers.h"
#include "foundation/folder_identity.h"
#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/install_store.h"
#include "operations/kit_places.h"
#include "operations/mod_workspace.h"

bool is_kit_or_game_folder(const KitEnvironment& environment, const std::wstring& folder) {
    const std::wstring& game = environment.game_folder;
    if (is_inside_game(folder) || (!game.empty() && (is_within(folder, game) || is_within(game, folder))))
        return true;
    return is_within(environment.kit_folder, folder) || same_folder(folder, environment.my_mods_folder) ||
           is_within(folder, self_check_work_parent(environment)) || is_within(folder, share_folder(environment));
}

bool may_go(Outcome outcome) { return outcome == Outcome::Done || outcome == Outcome::ModGone; }

bool holds_players_bytes(const SelfCheckNotes& notes) {
    const auto bytes = [](const NotedFile& file) { return file.state == NotedFile::State::Bytes; };
    return std::any_of(notes.details.begin(), notes.details.end(), bytes) ||
           std::any_of(notes.copies.begin(), notes.copies.end(), bytes);
}

RunFolder locate_run_folder(const KitEnvironment& environment, const SelfCheckNotes& notes) {
    RunFolder at;
    const std::wstring& written = notes.mod_folder;
    if (!is_safe_relative_path(written) && (written.empty() || whole_path(written) != written)) {
        at.outcome = Outcome::Refused;  // written in a way no run writes it
        return at;
    }
    at.folder = whole_path_in_kit(environment, written);
    const std::wstring holder = parent_folder(at.folder);
    if (holder.empty() || is_kit_or_game_folder(environment, at.folder)) {
        at.outcome = Outcome::Refused;
        return at;
    }
    std::vector<FolderWithId> folders;
    if (!list_folders_with_ids(holder, folders)) {
        at.outcome = Outcome::Unreachable;
        return at;
    }
    const auto named = [&](const std::wstring& name) {
        return std::find_if(folders.begin(), folders.end(), [&](const FolderWithId& folder) {
            return file_system_key(folder.name) == file_system_key(name);
        });
    };
    auto found = std::find_if(folders.begin(), folders.end(),
                              [&](const FolderWithId& folder) { return folder.id == notes.folder_id; });
    // Only the kit's own mis_mods comes along when the kit is copied or
    // moved with its notes; anywhere else a folder is the run's by its
    // identity alone.
    const bool in_my_mods = is_safe_relative_path(written) && same_folder(holder, environment.my_mods_folder);
    FolderId holder_id;
    if (found == folders.end() && in_my_mods && read_folder_id(holder, holder_id) &&
        !(holder_id == notes.holder_id)) {
        found = named(file_name_of(at.folder));
        if (found == folders.end() && !notes.renamed_name.empty()) found = named(notes.renamed_name);
    }
    if (found == folders.end()) {
        // A folder at the noted place that isn't the run's, with the run's
        // nowhere beside it: notes no run of this kit wrote so.
        at.outcome = named(file_name_of(at.folder)) != folders.end() ? Outcome::Refused : Outcome::NotFound;
        return at;
    }
    const std::wstring place = at.folder;
    at.folder = join_path(holder, found->name);
    if (is_kit_or_game_folder(environment, at.folder)) at.outcome = Outcome::Refused;
    const std::wstring name_key = file_system_key(found->name);
    if (!notes.renamed_name.empty() && name_key == file_system_key(notes.renamed_name) &&
        name_key != file_system_key(file_name_of(place)))
        at.back_to = place;
    return at;
}

// The run's folder found, and given its name back when the run left it under
// the one it gave it and nothing took that name since; a folder renamed by
// the player keeps the player's name.
RunFolder bring_back_run_folder(const KitEnvironment& environment, const SelfCheckNotes& notes) {
    RunFolder at = locate_run_folder(environment, notes);
    if (at.outcome == Outcome::NotFound && !holds_players_bytes(notes)) at.outcome = Outcome::ModGone;
    if (at.outcome != Outcome::Done || at.back_to.empty()) return at;
    if (is_folder(at.back_to) || is_file(at.back_to)) {
        at.name_taken = true;
        return at;
    }
    if (const FileResult back = rename_path(at.folder, at.back_to); !back) {
        at.outcome = Outcome::NotAll;
        at.why_not_back = why_not_back(back.failure, true);
        return at;
    }
    at.folder = at.back_to;
    return at;
}

Outcome put_back(Undo& undo, const RunFolder& at) {
    if (at.outcome == Outcome::NotAll) {
        undo.not_yet.push_back({shown_folder(at.folder), at.why_not_back});
        return Outcome::NotAll;
    }
    if (at.outcome != Outcome::Done) return at.outcome;
    undo.everything();
    return undo.not_yet.empty() ? Outcome::Done : Outcome::NotAll;
}
