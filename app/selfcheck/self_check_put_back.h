#pragma once
// The put back of one run's notes in the mod's folder as it stands now: only
// what is still as the run left it goes back; what changed since is named and
// left, and what can't be put back yet is named with why. Shared by the
// finish of a stopped run, the run's own end and its steps that put a part
// back before the end.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/selfcheck/self_check_notes.h"
#include "content/content_entries.h"
#include "foundation/platform.h"
#include "operations/kit_environment.h"
#include "operations/mod_change_watch.h"
#include "operations/mod_workspace.h"

// Notes as large as a mod's settings copies may make them.
constexpr uint64_t kNotesCap = 1ull << 30;

// A file as it is now: there or not, what it holds, or why it can't be read.
struct FileNow {
    bool present = false;
    FileLook look;
    FileFailure failure = FileFailure::None;
};
FileNow look_now(const std::wstring& path);
// The one rule for a file that is as the notes have it: there or not, and
// holding the noted bytes (told by their look). A file that couldn't be read
// when noted is as noted while it stands: the run never writes it.
bool holds_as_noted(const FileNow& now, const NotedFile& noted);
// The file made as noted, whatever it holds now (its noted bytes known).
FileResult write_noted_file(const std::wstring& path, const NotedFile& noted);
// Why a file isn't back yet.
std::string why_not_back(FileFailure failure, bool writing);
// The names joined with ", ".
std::string listed(const std::vector<std::string>& names);
// Files that hold JSON as no run of the kit leaves it: there, read, and not
// parsing (or over the cap). The run writes whole JSON files only, so such a
// file is the player's: broken before the run, or changed since.
bool is_players_broken_json(const std::wstring& path);
// The mod's files of items and recipes, with their English files, that are
// such JSON, relative to its content folder.
std::vector<std::wstring> broken_item_files_of(const ModRecord& mod);
// What the kit reads of a content thing: its object and its English texts.
std::string thing_look(const ModRecord& mod, const ContentEntry& entry);
// The mod's items and recipes of the id.
std::vector<ContentEntry> made_entries(const ModRecord& mod, const std::string& id);

struct Undo {
    const KitEnvironment& environment;
    const SelfCheckNotes& notes;
    std::wstring folder;
    // The run's changes by the path_key of the whole path.
    struct FileChanges {
        std::vector<FileLook> written;
        bool deleted = false;
    };
    std::map<std::wstring, FileChanges> files;
    std::map<std::pair<std::string, int32_t>, std::vector<std::string>> things;  // id and kind -> looks
    std::vector<std::string> left;                             // shown names
    std::vector<std::pair<std::string, std::string>> not_yet;  // shown name, why
    bool held_by_other = false;  // one of not_yet is held by another program

    Undo(const KitEnvironment& environment, const SelfCheckNotes& notes, const RunChanges& changes,
         std::wstring mod_folder);

    const FileChanges* changes_of(const std::wstring& path) const;
    // The path as the report names it: relative to the mod's folder.
    std::string shown(const std::wstring& path) const;
    // Whether the file is as one of the run's changes left it. A temporary
    // twin that wasn't there before, of a file the run wrote, is the run's
    // own save stopped before it replaced the file.
    bool left_by_run(const std::wstring& path, const FileNow& now, bool absent_before) const;
    // Named once, however many things of the run it holds back.
    void leave(const std::string& name);
    // Not back yet, with why.
    void not_back(const std::string& name, FileFailure failure, bool writing);
    // How a file or a folder of the notes is now: back as noted, as the run
    // left it, changed by the player (or a file the run never writes), or
    // held by another program (`now` then says why).
    enum class Piece { Back, AsLeft, Changed, Held };
    Piece judge_file(const std::wstring& path, const NotedFile& noted, FileNow& now) const;
    Piece judge_made_folder(const std::wstring& relative, FileNow& held) const;
    // A file put back as noted where it is as the run left it; `kept`: a
    // piece of what the run made as one thing, which stays whole (named).
    void file(const std::wstring& path, const NotedFile& noted, bool kept);
    // An item or recipe the run made, as it left it: as it looked once made,
    // or (stopped before that was written down) in a file as the run wrote it.
    bool thing_as_left(const ModRecord& mod, const ContentEntry& entry) const;
    // The mod's broken files of items and recipes (broken_item_files_of)
    // but those broken as they were before the run: one of them may hold a
    // thing of the run or its recipe, which can't be told as the run left
    // it. Whole paths.
    std::vector<std::wstring> broken_item_files(const ModRecord& mod) const;
    // Every item with a made id, and its recipe (an item's recipe goes with
    // it), deleted, unless one of them changed since, or a file that may
    // hold them no longer reads: then both stay, and so does that file.
    void made_items();
    // A folder the run made goes whole while every file in it is one the
    // run wrote as it left it.
    void made_folder(const std::wstring& relative, bool kept);
    // Whether the path is a piece of what the run made as one thing, and
    // whether the player changed (or another program holds) any piece.
    bool is_piece(const std::wstring& relative) const;
    bool pieces_kept() const;
    void copies();
    void everything();
};
