#include "app/selfcheck/self_check_run_folder.h"

#include <algorithm>

#include "app/selfcheck/self_check_tellers.h"
#include "foundation/folder_identity.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/install_store.h"
#include "operations/kit_places.h"
#include "operations/mod_workspace.h"

bool is_kit_or_game_folder(const KitEnvironment& environment, const std::wstring& folder) {
    if (is_within(environment.kit_folder, folder) || same_folder(folder, environment.my_mods_folder) ||
        is_within(folder, self_check_work_parent(environment)) || is_within(folder, share_folder(environment)))
        return true;
    // The kit may stand inside the game's folder: its mis_mods holds mods
    // wherever it stands.
    if (is_within(folder, environment.my_mods_folder)) return false;
    const std::wstring& game = environment.game_folder;
    if (!game.empty() && (is_within(game, folder) || is_within(folder, environment.game_mods_folder) ||
                          is_within(folder, environment.installed_folder)))
        return true;
    return is_inside_game(folder);  // another game's content
}

bool may_go(Outcome outcome) { return outcome == Outcome::Done || outcome == Outcome::ModGone; }

std::vector<std::string> players_files_in_notes(const SelfCheckNotes& notes) {
    std::vector<std::string> names;
    for (const NotedFile& detail : notes.details)
        if (detail.state == NotedFile::State::Bytes) names.push_back(quoted_name(wide_to_utf8(detail.relative)));
    for (const NotedFile& copy : notes.copies)
        if (copy.state == NotedFile::State::Bytes)
            names.push_back(quoted_name(wide_to_utf8(join_path(L"mods", copy.relative))));
    return names;
}

bool holds_players_bytes(const SelfCheckNotes& notes) { return !players_files_in_notes(notes).empty(); }

StoppedNotes read_stopped_notes(const std::wstring& work) {
    StoppedNotes read;
    read.path = self_check_notes_path(work);
    // Stopped before its notes were whole: it changed nothing yet.
    if (!is_file(read.path)) {
        read.state = StoppedNotes::State::None;
        return read;
    }
    std::string text;
    if (!read_whole_file(read.path, text, kNotesCap)) {
        read.state = is_file(read.path) ? StoppedNotes::State::Unread : StoppedNotes::State::None;
        return read;
    }
    if (!read_notes_text(text, read.notes)) {
        read.state = StoppedNotes::State::Damaged;
        return read;
    }
    // No changes written down: stopped before its first change.
    const std::wstring changes_path = self_check_changes_path(work);
    if (is_file(changes_path) &&
        (!read_whole_file(changes_path, text, kNotesCap) || !read_changes_text(text, read.changes))) {
        read.state = StoppedNotes::State::Damaged;
        read.path = changes_path;
        read.changes_damaged = true;
        return read;
    }
    read.state = StoppedNotes::State::Read;
    return read;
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
        // Gone from where it stood; a folder at the noted place is another
        // (the mod deleted and made again, or another put there), and is
        // never the run's.
        at.outcome = Outcome::NotFound;
        at.replaced = named(file_name_of(at.folder)) != folders.end();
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
    // Installed from the folder under the run's name meanwhile: its install
    // record names that folder, which keeps the name.
    ModRecord mod;
    InstallManifest manifest;
    if (read_mod_as_installed(environment, at.folder, mod, ModFiles::Later) &&
        read_own_install_record(environment, mod, manifest)) {
        at.installed_under_name = true;
        return at;
    }
    if (const FileResult back = rename_path(at.folder, at.back_to); !back) {
        at.outcome = Outcome::NotAll;
        at.why_not_back = why_not_back(back.failure, true);
        at.held = back.failure == FileFailure::InUse;
        return at;
    }
    at.folder = at.back_to;
    return at;
}

Outcome put_back(Undo& undo, const RunFolder& at) {
    if (at.outcome == Outcome::NotAll) {
        undo.not_yet.push_back({shown_folder(at.folder), at.why_not_back});
        undo.held_by_other = undo.held_by_other || at.held;
        return Outcome::NotAll;
    }
    if (at.outcome != Outcome::Done) return at.outcome;
    undo.everything();
    return undo.not_yet.empty() ? Outcome::Done : Outcome::NotAll;
}
