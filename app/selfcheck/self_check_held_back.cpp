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
        // Notes not written yet: that run looks for these once it has, and stops.
        const std::wstring notes_path = self_check_notes_path(work);
        if (!is_file(notes_path)) continue;
        ModHeldBack back;
        back.work = work;
        std::string text;
        SelfCheckNotes notes;
        if (!read_whole_file(notes_path, text, kNotesCap)) {
            if (!is_file(notes_path)) continue;  // gone with their run's end
            back.why = ModHeldBack::Why::NotesUnread;  // they may be this mod's
            return back;
        }
        // Damaged notes say for sure of no mod, and are never acted on.
        if (!read_notes_text(text, notes) || !notes_of_mod(environment, notes, held)) continue;
        back.command = notes.command;
        back.ended = notes.ended;
        // A run at work holds its lock; a stopped one's is free.
        HeldFile lock;
        if (!hold_file(work_lock_path(work), lock)) {
            back.why = ModHeldBack::Why::RunAtWork;
            return back;
        }
        const std::wstring changes_path = self_check_changes_path(work);
        RunChanges changes;
        const bool changes_read = !is_file(changes_path) || (read_whole_file(changes_path, text, kNotesCap) &&
                                                             read_changes_text(text, changes));
        if (changes_read) back.files = listed(files_held_now(notes, held.mod_folder));
        back.why = back.files.empty() ? ModHeldBack::Why::NotesUnusable : ModHeldBack::Why::FilesHeld;
        return back;
    }
    return {};
}
