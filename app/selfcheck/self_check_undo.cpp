// What a self-check writes down while it works: its notes before its first
// change, each change before it is made, and the parts its own steps put back.
#include "app/selfcheck/self_check_undo.h"

#include <algorithm>
#include <map>

#include <windows.h>

#include "app/selfcheck/self_check_put_back.h"
#include "content/content_entries.h"
#include "content/content_files.h"
#include "content/mod_file_writes.h"
#include "foundation/bytes_hash.h"
#include "foundation/environment_variable.h"
#include "foundation/folder_identity.h"
#include "foundation/folder_tree.h"
#include "foundation/json_file.h"
#include "foundation/json_writer.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/pause_for_tests.h"
#include "foundation/platform.h"
#include "operations/install_store.h"
#include "operations/kit_places.h"
#include "operations/mod_workspace.h"

namespace {

NotedFile note_file(const std::wstring& path, const std::wstring& relative) {
    NotedFile noted;
    noted.relative = relative;
    if (!is_file(path)) return noted;
    noted.state = read_file_64m(path, noted.bytes) ? NotedFile::State::Bytes : NotedFile::State::Unread;
    if (noted.state == NotedFile::State::Unread) noted.bytes.clear();
    return noted;
}

bool write_changes(const HeldNotes& held) {
    return save_whole_file(self_check_changes_path(held.work.path), changes_text(held.changes));
}

// The folder of the mod the path lies in, as the run reaches it (or the one
// it is renamed to for a while), and the path relative to it; empty for a
// path outside both.
std::wstring relative_in_mod(const HeldNotes& held, const std::wstring& path, std::wstring* in = nullptr) {
    const std::wstring whole = whole_path(path);
    for (const std::wstring* folder : {&held.mod_folder, &held.renamed_folder}) {
        if (folder->empty()) continue;
        if (std::wstring relative = path_below(whole, *folder); !relative.empty()) {
            if (in) *in = *folder;
            return relative;
        }
    }
    return {};
}

// Whether the folder is the one the run began on, by its identity; once it
// isn't (the player renamed or moved the mod and another folder took its
// place), the run writes nothing more there.
bool still_runs_folder(HeldNotes& held, const std::wstring& folder) {
    FolderId id;
    if (read_folder_id(folder, id) && id == held.notes.folder_id) return true;
    held.folder_lost = true;
    return false;
}

// Written down before the change is made; a change that can't be written
// down, or that would land in a folder that isn't the run's, is not made.
bool note_change(HeldNotes& held, const ModChange& change) {
    std::wstring folder;
    const std::wstring relative = relative_in_mod(held, change.path, &folder);
    if (relative.empty()) return true;
    if (!still_runs_folder(held, folder)) return false;
    held.changes.files.push_back({relative, change.deleted, change.look});
    if (write_changes(held)) return true;
    held.changes.files.pop_back();
    return false;
}

}  // namespace

SelfCheckNotes start_notes(const KitEnvironment& environment, const std::string& command, const ModRecord& mod) {
    SelfCheckNotes notes;
    notes.command = command;
    // Where it really is: a mod's folder reached through a link is noted
    // where the link leads, beside the folders it stands among.
    std::wstring real = final_path(mod.folder);
    if (real.empty()) real = whole_path(mod.folder);
    notes.mod_folder = recorded_folder_text(environment, real);
    if (!read_folder_id(real, notes.folder_id) || !read_folder_id(parent_folder(real), notes.holder_id))
        notes.folder_id = notes.holder_id = FolderId{};
    return notes;
}

void note_new_folders(SelfCheckNotes& notes, const ModRecord& mod, const std::wstring& relative) {
    for (std::wstring folder = relative; !folder.empty(); folder = parent_folder(folder)) {
        if (is_folder(mod_content_path(mod, folder))) return;
        const bool known = std::any_of(notes.new_folders.begin(), notes.new_folders.end(),
                                       [&](const std::wstring& noted) { return same_path(noted, folder); });
        if (!known) notes.new_folders.push_back(folder);
    }
}

void note_copy(SelfCheckNotes& notes, const ModRecord& mod, const std::wstring& relative) {
    for (const std::wstring& file : {relative, temporary_path_of(relative)})
        notes.copies.push_back(note_file(mod_content_path(mod, file), file));
    note_new_folders(notes, mod, parent_folder(relative));
}

void note_made_folder(SelfCheckNotes& notes, const ModRecord& mod, const std::wstring& relative) {
    notes.made_folders.push_back(relative);
    note_new_folders(notes, mod, parent_folder(relative));
}

void note_detail(SelfCheckNotes& notes, const std::wstring& path) {
    for (const std::wstring& file : {path, temporary_path_of(path)})
        notes.details.push_back(note_file(file, file_name_of(file)));
}

const NotedFile* noted_detail(const SelfCheckNotes& notes, const std::wstring& path) {
    for (const NotedFile& detail : notes.details)
        if (same_path(detail.relative, file_name_of(path))) return &detail;
    return nullptr;
}

bool hold_notes(const KitEnvironment& environment, const std::wstring& mod_folder, SelfCheckNotes notes,
                HeldNotes& held) {
    held.mod_folder = whole_path(mod_folder);
    held.renamed_folder.clear();
    held.notes = std::move(notes);
    if (!make_work_folder(self_check_work_parent(environment), kSelfCheckWorkPrefix, held.work) ||
        !write_notes(held))
        return false;
    held.watch.emplace([&held](const ModChange& change) { return note_change(held, change); });
    return true;
}

bool write_notes(const HeldNotes& held) {
    return save_whole_file(self_check_notes_path(held.work.path), notes_text(held.notes));
}

bool note_folder_rename(HeldNotes& held, const std::wstring& name) {
    // Noted before a rename and after the rename back: the run's folder
    // stands under one of the two names.
    FolderId id;
    const bool renamed_there = !held.renamed_folder.empty() && read_folder_id(held.renamed_folder, id) &&
                               id == held.notes.folder_id;
    if (!renamed_there && !still_runs_folder(held, held.mod_folder)) return false;
    std::wstring noted = name;
    noted.swap(held.notes.renamed_name);
    if (!write_notes(held)) {
        noted.swap(held.notes.renamed_name);
        return false;
    }
    held.renamed_folder = name.empty() ? std::wstring() : join_path(parent_folder(held.mod_folder), name);
    return true;
}

bool renote_made_item_id(HeldNotes& held, const std::string& noted, const std::string& id) {
    std::vector<std::string>& ids = held.notes.made_item_ids;
    const auto at = std::find(ids.begin(), ids.end(), noted);
    if (at == ids.end() || noted == id) return at != ids.end();
    *at = id;
    if (write_notes(held)) return true;
    *at = noted;
    return false;
}

bool note_made_items(HeldNotes& held, const ModRecord& mod) {
    bool added = false;
    for (const std::string& id : held.notes.made_item_ids)
        for (const ContentEntry& entry : made_entries(mod, id)) {
            RunChanges::Thing thing{id, static_cast<int32_t>(entry.kind), thing_look(mod, entry)};
            const bool known = std::any_of(held.changes.things.begin(), held.changes.things.end(), [&](const auto& t) {
                return t.id == thing.id && t.kind == thing.kind && t.hash == thing.hash;
            });
            if (thing.hash.empty() || known) continue;
            held.changes.things.push_back(std::move(thing));
            added = true;
        }
    return !added || write_changes(held);
}

bool file_as_noted(const std::wstring& path, const NotedFile& noted) { return holds_as_noted(look_now(path), noted); }

bool put_back_file(HeldNotes& held, const std::wstring& path, const NotedFile& noted) {
    std::wstring folder;
    if (relative_in_mod(held, path, &folder).empty() || !still_runs_folder(held, folder)) return false;
    if (file_as_noted(path, noted)) return true;
    if (noted.state == NotedFile::State::Unread) return false;  // its bytes aren't known
    return write_noted_file(path, noted) && file_as_noted(path, noted);
}

bool put_back_copies(const KitEnvironment& environment, HeldNotes& held) {
    if (!still_runs_folder(held, held.mod_folder)) return false;
    Undo undo(environment, held.notes, held.changes, held.mod_folder);
    undo.copies();
    return undo.not_yet.empty() && undo.left.empty();
}

std::string folder_lost_text(const HeldNotes& held) {
    return lang_text("la carpeta del mod en «", "the mod's folder at '") + wide_to_utf8(held.mod_folder) +
           lang_text("» ya no es aquella con la que empezó la prueba: la prueba no escribe nada en ella",
                     "' isn't the one the self-check began on any more: the self-check writes nothing in it");
}

void stop_when_asked(int check_line) {
    static const int stop_after = [] {
        std::wstring value;
        if (!read_environment_variable(L"TALLERON_PARAR_TRAS_PASO", value)) return 0;
        return _wtoi(value.c_str());
    }();
    if (stop_after > 0 && check_line == stop_after) ExitProcess(9);
    pause_when_asked(L"paso " + std::to_wstring(check_line));
}
