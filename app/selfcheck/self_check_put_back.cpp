/*
 * Puts a mod's folder back as a run's notes have it, piece by piece, undoing just what still
 * matches a change the run wrote down. The constructor indexes those changes, and each noted file,
 * made folder and made item is then read from disk and judged against them. What matches is
 * restored or deleted, what is already back is passed over, and the rest gathers in `left` or
 * `not_yet` for the report. One piece that fails doesn't stop the others. Items are deleted before
 * the copies are judged, so whatever those deletes rewrite is seen as it then stands.
 */
#include "app/selfcheck/self_check_put_back.h"

#include <algorithm>

#include "content/content_files.h"
#include "content/mod_file_writes.h"
#include "foundation/bytes_hash.h"
#include "foundation/folder_tree.h"
#include "foundation/json_file.h"
#include "foundation/json_writer.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "operations/install_store.h"
#include "operations/kit_places.h"

namespace {

// An item made once goes with one delete and its recipe with it; a few more
// cover copies of it that a stopped delete left, and no more are tried.
constexpr int kMostDeletes = 8;

}  // namespace

bool is_players_broken_json(const std::wstring& path) {
    JsonValue value;
    FileFailure failure = FileFailure::None;
    if (!is_file(path) || load_json_file(path, value, nullptr, &failure)) return false;
    // A failed load with no file failure means the bytes were read but didn't parse. A failure
    // such as InUse gives false, so a file that is merely locked isn't taken for a broken one.
    return failure == FileFailure::None || failure == FileFailure::TooLarge;
}

std::vector<std::wstring> broken_item_files_of(const ModRecord& mod) {
    std::vector<std::wstring> broken;
    for (const std::wstring& relative : mod.files)
        for (const wchar_t* kind : {L"items", L"recipes", L"lang\\en\\items", L"lang\\en\\recipes"})
            if (is_in_kind_folder(relative, kind) && is_players_broken_json(mod_content_path(mod, relative)))
                broken.push_back(relative);
    return broken;
}

// Hashes the JSON printed again rather than the file's bytes, so a difference in spacing alone
// doesn't count as a change. A thing that can't be loaded gives an empty text.
std::string thing_look(const ModRecord& mod, const ContentEntry& entry) {
    JsonValue object, english;
    std::string message;
    if (!load_content_entry(mod, entry, object, english, message)) return {};
    return bytes_hash(to_pretty_json(object) + "\n" + to_pretty_json(english));
}

// Can give several entries for one id, such as an item, its recipe and further copies; an empty
// result is how made_items knows that the id is finished.
std::vector<ContentEntry> made_entries(const ModRecord& mod, const std::string& id) {
    std::vector<ContentEntry> made;
    for (ContentEntry& entry : list_mod_content(mod))
        if ((entry.kind == ContentKind::Item || entry.kind == ContentKind::Recipe) && entry.id == id)
            made.push_back(std::move(entry));
    return made;
}

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::string why_not_back(FileFailure failure, bool writing) {
    if (failure == FileFailure::InUse) return lang_text("lo tiene abierto otro programa", "another program has it open");
    return writing ? lang_text("no se puede escribir", "it can't be written")
                   : lang_text("no se puede leer", "it can't be read");
}

// Must not be given an Unread note: it has no bytes, and an empty file would be saved over the
// real one. judge_file never answers AsLeft for such a note, which keeps `file` from getting here
// with it.
FileResult write_noted_file(const std::wstring& path, const NotedFile& noted) {
    if (noted.state == NotedFile::State::Absent) return delete_file_in_mod(path);
    make_folders(parent_folder(path));
    // A read-only attribute on the existing file could make the save fail.
    if (is_file(path)) clear_file_attributes(path);
    return save_whole_file(path, noted.bytes);
}

FileNow look_now(const std::wstring& path) {
    FileNow now;
    if (!is_file(path)) return now;
    const FileResult read = look_at_file(path, now.look);
    // The file may vanish between the is_file test and this read; Missing then counts as not
    // there, not as a failure to read.
    now.present = read.failure != FileFailure::Missing;
    if (now.present) now.failure = read.failure;
    return now;
}

bool holds_as_noted(const FileNow& now, const NotedFile& noted) {
    switch (noted.state) {
        case NotedFile::State::Absent: return !now.present;
        case NotedFile::State::Unread: return now.present;
        case NotedFile::State::Bytes:
            return now.present && now.failure == FileFailure::None && now.look == look_of_bytes(noted.bytes);
    }
    return false;
}

// Keeps references to the environment and the notes, so both must outlive this object; the changes
// are copied into the maps and needn't.
Undo::Undo(const KitEnvironment& environment, const SelfCheckNotes& notes, const RunChanges& changes,
           std::wstring mod_folder)
    : environment(environment), notes(notes), folder(std::move(mod_folder)) {
    // One file may be changed several times, and each look is kept. A change is noted before it is
    // made, so a run stopped in between leaves the file with an earlier look, which must still
    // count as the run's.
    for (const RunChanges::File& file : changes.files) {
        FileChanges& known = files[path_key(join_path(folder, file.relative))];
        if (file.deleted) known.deleted = true;
        else known.written.push_back(file.look);
    }
    // The kind is part of the key, so an item and a recipe that share an id keep separate looks.
    for (const RunChanges::Thing& thing : changes.things) things[{thing.id, thing.kind}].push_back(thing.hash);
}

const Undo::FileChanges* Undo::changes_of(const std::wstring& path) const {
    const auto found = files.find(path_key(path));
    return found == files.end() ? nullptr : &found->second;
}

std::string Undo::shown(const std::wstring& path) const {
    const std::wstring relative = path_below(path, folder);
    return quoted_name(wide_to_utf8(relative.empty() ? path : relative));
}

bool Undo::left_by_run(const std::wstring& path, const FileNow& now, bool absent_before) const {
    const FileChanges* changes = changes_of(path);
    // A missing file is the run's doing only if it noted a delete; otherwise somebody else removed
    // it, and it isn't brought back.
    if (!now.present) return changes && changes->deleted;
    if (changes && std::find(changes->written.begin(), changes->written.end(), now.look) != changes->written.end())
        return true;
    // The twin's bytes aren't compared, since a save cut short may match no noted look. Its name
    // without the suffix is looked up instead: the twin of mod.json counts when the run wrote
    // mod.json.
    const std::wstring suffix = path_key(kTemporarySuffix);
    if (!absent_before || !path_key(path).ends_with(suffix)) return false;
    const FileChanges* saved = changes_of(path.substr(0, path.size() - suffix.size()));
    return saved && !saved->written.empty();
}

void Undo::leave(const std::string& name) {
    if (std::find(left.begin(), left.end(), name) == left.end()) left.push_back(name);
}

void Undo::not_back(const std::string& name, FileFailure failure, bool writing) {
    not_yet.push_back({name, why_not_back(failure, writing)});
    held_by_other = held_by_other || failure == FileFailure::InUse;
}

// For a file noted with bytes A that the run gave bytes B: A now is Back, B is AsLeft, and a third
// content C is Changed. Read failures are dealt with first, because without a look nothing can be
// compared.
Undo::Piece Undo::judge_file(const std::wstring& path, const NotedFile& noted, FileNow& now) const {
    now = look_now(path);
    if (now.failure == FileFailure::TooLarge) return Piece::Changed;  // nothing the run writes
    if (now.failure != FileFailure::None) return Piece::Held;
    if (holds_as_noted(now, noted)) return Piece::Back;
    // What changed since the run, and what can't be put back for want of
    // its bytes, stays as it is.
    if (noted.state == NotedFile::State::Unread ||
        !left_by_run(path, now, noted.state == NotedFile::State::Absent))
        return Piece::Changed;
    return Piece::AsLeft;
}

void Undo::file(const std::wstring& path, const NotedFile& noted, bool kept) {
    FileNow now;
    switch (judge_file(path, noted, now)) {
        case Piece::Back: return;
        case Piece::Changed: return leave(shown(path));
        case Piece::Held: return not_back(shown(path), now.failure, false);
        case Piece::AsLeft: break;
    }
    // Tested after the judging, so a piece that is already back isn't named as left.
    if (kept) return leave(shown(path));
    if (const FileResult done = write_noted_file(path, noted); !done)
        not_back(shown(path), done.failure, true);
}

bool Undo::thing_as_left(const ModRecord& mod, const ContentEntry& entry) const {
    const auto looks = things.find({entry.id, static_cast<int32_t>(entry.kind)});
    // Once looks are noted for the thing they alone decide: if none matches, it has changed, even
    // where its file still has bytes the run wrote.
    if (looks != things.end()) {
        const std::string look = thing_look(mod, entry);
        return std::find(looks->second.begin(), looks->second.end(), look) != looks->second.end();
    }
    const std::wstring path = mod_content_path(mod, entry.path);
    return left_by_run(path, look_now(path), false);
}

std::vector<std::wstring> Undo::broken_item_files(const ModRecord& mod) const {
    std::vector<std::wstring> broken;
    for (const std::wstring& relative : broken_item_files_of(mod)) {
        // Broken before the run, and so still: the run never wrote it.
        const std::wstring path = mod_content_path(mod, relative);
        const auto noted = std::find_if(notes.copies.begin(), notes.copies.end(),
                                        [&](const NotedFile& copy) { return same_path(copy.relative, relative); });
        // A broken file missing from the copies is counted too, as nothing shows that it was
        // broken before the run.
        if (noted == notes.copies.end() || !holds_as_noted(look_now(path), *noted)) broken.push_back(path);
    }
    return broken;
}

void Undo::made_items() {
    for (const std::string& id : notes.made_item_ids) {
        // Each delete rewrites files: the mod is read again before the next.
        for (int round = 0;; ++round) {
            ModRecord mod;
            if (!read_mod_as_installed(environment, folder, mod)) return;  // no mod, no items in it
            const std::vector<ContentEntry> made = made_entries(mod, id);
            const std::vector<std::wstring> broken = broken_item_files(mod);
            // Done before the test for an empty list, so a broken file is named even when no entry
            // of the id can be found; it may be hiding one.
            for (const std::wstring& file : broken) leave(shown(file));
            if (made.empty()) break;
            // All or nothing: if the item is untouched but its recipe was edited, neither is
            // deleted.
            const bool as_left =
                broken.empty() && std::all_of(made.begin(), made.end(), [&](const ContentEntry& entry) {
                    return thing_as_left(mod, entry);
                });
            if (!as_left) {
                leave(quoted_name(id));
                break;
            }
            std::string message;
            // Rounds 0 to 7 may each delete one entry. If some still remain in round 8, no delete
            // is tried, `message` stays empty and the general reason is given.
            if (round == kMostDeletes || !delete_content_entry(mod, made.front(), message)) {
                not_yet.push_back({quoted_name(id), message.empty() ? why_not_back(FileFailure::Other, true)
                                                                    : message});
                break;
            }
        }
    }
}

Undo::Piece Undo::judge_made_folder(const std::wstring& relative, FileNow& held) const {
    const std::wstring content = mod_mods_folder(folder);
    if (!is_folder(join_path(content, relative))) return Piece::Back;
    // The run makes no link: one at the folder or inside it is the
    // player's, and nothing is deleted through it.
    if (!entries_not_followed_under(content, relative).empty()) return Piece::Changed;
    std::vector<std::wstring> inside;
    // A listing that fails makes the folder Changed, since files not seen can't be vouched for.
    // The loop still runs, because a file in use among those listed gives Held instead.
    bool as_left = list_files_under(content, relative, inside);
    for (const std::wstring& file : inside) {
        const std::wstring full = join_path(content, file);
        const FileNow now = look_now(full);
        if (now.failure == FileFailure::InUse) {
            held = now;
            return Piece::Held;
        }
        // Passes true because the folder wasn't there before the run, so a temporary twin in it
        // can be the run's own.
        as_left = as_left && now.failure == FileFailure::None && left_by_run(full, now, true);
    }
    return as_left ? Piece::AsLeft : Piece::Changed;
}

void Undo::made_folder(const std::wstring& relative, bool kept) {
    const std::wstring path = join_path(mod_mods_folder(folder), relative);
    FileNow held;
    switch (judge_made_folder(relative, held)) {
        case Piece::Back: return;
        case Piece::Changed: return leave(shown(path));
        case Piece::Held: return not_back(shown(path), held.failure, false);
        case Piece::AsLeft: break;
    }
    if (kept) return leave(shown(path));
    // remove_tree gives no cause here, so the general "can't be written" reason is reported.
    if (!remove_tree(path)) not_back(shown(path), FileFailure::Other, true);
}

bool Undo::is_piece(const std::wstring& relative) const {
    return std::any_of(notes.made_together.begin(), notes.made_together.end(),
                       [&](const std::wstring& piece) { return same_path(piece, relative); });
}

// A piece held by another program counts like a changed one, so the pieces aren't split by
// deleting some while another can't go yet. Must be asked before any piece is put back, as it
// judges them by what is on disk.
bool Undo::pieces_kept() const {
    const std::wstring content = mod_mods_folder(folder);
    const auto stays = [](Piece piece) { return piece != Piece::AsLeft && piece != Piece::Back; };
    for (const NotedFile& copy : notes.copies) {
        FileNow now;
        if (is_piece(copy.relative) && stays(judge_file(join_path(content, copy.relative), copy, now))) return true;
    }
    for (const std::wstring& made : notes.made_folders) {
        FileNow held;
        if (is_piece(made) && stays(judge_made_folder(made, held))) return true;
    }
    return false;
}

void Undo::copies() {
    const std::wstring content = mod_mods_folder(folder);
    // What the run made as one thing (a race with its models and skill
    // tree) goes whole, or stays whole once the player changed a piece of it.
    const bool kept = pieces_kept();
    for (const NotedFile& copy : notes.copies)
        file(join_path(content, copy.relative), copy, kept && is_piece(copy.relative));
    for (const std::wstring& made : notes.made_folders) made_folder(made, kept && is_piece(made));
    // Deeper folders first: a folder's path is longer than its parent's.
    std::vector<std::wstring> folders = notes.new_folders;
    // For example "a\b\c" (5 characters) is removed before "a\b" (3), which can be empty only once
    // its child has gone.
    std::sort(folders.begin(), folders.end(),
              [](const std::wstring& a, const std::wstring& b) { return a.size() > b.size(); });
    for (const std::wstring& made : folders) remove_folder(join_path(content, made));  // only when empty
}

void Undo::everything() {
    for (const NotedFile& detail : notes.details) file(join_path(folder, detail.relative), detail, false);
    made_items();
    copies();
}
