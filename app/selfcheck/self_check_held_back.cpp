// What keeps a self-check off its mod: another run's notes on the same mod,
// at work or stopped, and what of the mod another program holds.
#include "app/selfcheck/self_check_undo.h"

#include "app/selfcheck/self_check_put_back.h"
#include "app/selfcheck/self_check_run_folder.h"
#include "foundation/folder_tree.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"

namespace {

// A file of the mod that another program holds now (shown as the finish
// names it), among those the stopped run's notes would put back.
std::vector<std::string> files_held_now(const SelfCheckNotes& notes, const std::wstring& folder) {
    std::vector<std::wstring> paths;
    for (const NotedFile& detail : notes.details) paths.push_back(join_path(folder, detail.relative));
    const std::wstring content = mod_mods_folder(folder);
    for (const NotedFile& copy : notes.copies) paths.push_back(join_path(content, copy.relative));
    for (const std::wstring& made : notes.made_folders) {
        std::vector<std::wstring> inside;
        list_files_under(content, made, inside);
        for (const std::wstring& file : inside) paths.push_back(join_path(content, file));
    }
    std::vector<std::string> held;
    for (const std::wstring& path : paths)
        if (look_now(path).failure == FileFailure::InUse)
            held.push_back(quoted_name(wide_to_utf8(path_below(path, folder))));
    return held;
}

// Whether the notes are of the held run's mod: the folder they were written
// for, or the one they would be finished on.
bool notes_of_mod(const KitEnvironment& environment, const SelfCheckNotes& notes, const HeldNotes& held) {
    if (notes.folder_id == held.notes.folder_id) return true;
    const RunFolder at = locate_run_folder(environment, notes);
    return at.outcome == Outcome::Done && same_folder(at.folder, held.mod_folder);
}

}  // namespace

ModHeldBack mod_held_back(const KitEnvironment& environment, const HeldNotes& held) {
    const std::wstring parent = self_check_work_parent(environment);
    for (const FolderEntry& entry : list_folder(parent)) {
        const std::wstring work = join_path(parent, entry.name);
        if (!entry.is_folder || entry.is_link || !is_work_folder_name(entry.name, kSelfCheckWorkPrefix) ||
            same_path(work, held.work.path))
            continue;
        // Notes not written yet: that run looks for these once it has, and
        // stops; gone: with their run's end.
        const StoppedNotes read = read_stopped_notes(work);
        if (read.state == StoppedNotes::State::None) continue;
        ModHeldBack back;
        back.work = work;
        if (read.state == StoppedNotes::State::Unread) {
            back.why = ModHeldBack::Why::NotesUnread;  // they may be this mod's
            return back;
        }
        // Damaged notes say for sure of no mod, and are never acted on.
        const bool notes_read = read.state == StoppedNotes::State::Read || read.changes_damaged;
        if (!notes_read || !notes_of_mod(environment, read.notes, held)) continue;
        back.command = read.notes.command;
        back.ended = read.notes.ended;
        back.players_files = listed(players_files_in_notes(read.notes));
        // A run at work holds its lock; a stopped one's is free.
        HeldFile lock;
        if (!hold_file(work_lock_path(work), lock)) {
            back.why = ModHeldBack::Why::RunAtWork;
            return back;
        }
        back.why = ModHeldBack::Why::NotesUnusable;
        if (read.changes_damaged) return back;
        // What the finish waits for, as this start's own finish met it.
        back.files = listed(files_held_now(read.notes, held.mod_folder));
        const RunFolder at = locate_run_folder(environment, read.notes);
        back.holder = parent_folder(at.folder);
        if (!back.files.empty()) back.why = ModHeldBack::Why::FilesHeld;
        else if (at.outcome == Outcome::Refused) back.why = ModHeldBack::Why::NotesUnusable;
        else if (at.outcome == Outcome::NotFound || at.outcome == Outcome::Unreachable)
            back.why = ModHeldBack::Why::FolderAway;
        else if (!at.back_to.empty() && !at.name_taken) back.why = ModHeldBack::Why::FolderHeld;
        else back.why = ModHeldBack::Why::Waiting;
        return back;
    }
    return {};
}
