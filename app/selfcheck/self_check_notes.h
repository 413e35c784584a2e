#pragma once
// What a self-check writes down before its first change to a mod, so that a
// run stopped part-way (killed, the machine switched off) can be finished by
// the next one: each file it may touch as it was, the folders it may make
// and the things it makes and deletes again; and, before each change it
// makes, what the change puts there, so that the finish tells what the run
// left from what was changed since. Kept as text in files of the kit; this
// part only turns the records into text and back, and takes back only text
// whose every path stays inside the mod.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/folder_identity.h"
#include "operations/mod_change_watch.h"

// A file as it was before the run: its bytes, no file at all, or a file that
// couldn't be read (left as it is, since it can't be put back).
struct NotedFile {
    enum class State { Absent, Bytes, Unread };
    std::wstring relative;
    State state = State::Absent;
    std::string bytes;
};

struct SelfCheckNotes {
    std::string command;  // the self-check that wrote them, as typed
    // The mod's folder when the run began, where it really is, as an install
    // record names it (recorded_folder_text, operations/install_store.h): one
    // in the kit's mis_mods relative to the kit, so that the notes follow the kit.
    std::wstring mod_folder;
    // What tells the run's folder from any other that may stand at that
    // place later, and the same of the folder that held it.
    FolderId folder_id;
    FolderId holder_id;
    // The name the run gives the mod's folder for a while, in the folder that
    // holds it: noted just before the rename, empty while it has given none.
    std::wstring renamed_name;
    // Files beside the content folder (mod.json), relative to the mod's folder.
    std::vector<NotedFile> details;
    // Files relative to the content folder (<mod folder>\mods).
    std::vector<NotedFile> copies;
    // Folders of the content folder that the run makes with all they hold.
    std::vector<std::wstring> made_folders;
    // Files and folders of the content folder, among the copies and the made
    // folders, that the run makes as one thing (a race with its models and
    // skill tree): they go together, or stay together.
    std::vector<std::wstring> made_together;
    // Folders of the content folder that weren't there; they go when empty.
    std::vector<std::wstring> new_folders;
    // Ids of items the run makes and deletes again, with their recipes.
    std::vector<std::string> made_item_ids;
    // The run went through all its steps, and its own put back left
    // something for the next run.
    bool ended = false;
};

// The changes a run made, each written down before it was made.
struct RunChanges {
    // A file given new bytes (their look) or deleted, relative to the mod's folder.
    struct File {
        std::wstring relative;
        bool deleted = false;
        FileLook look;
    };
    // How a content thing the run made looked once made: its id, its kind
    // (ContentKind) and the hash of what the kit reads of it.
    struct Thing {
        std::string id;
        int32_t kind = 0;
        std::string hash;
    };
    std::vector<File> files;
    std::vector<Thing> things;
};

std::string notes_text(const SelfCheckNotes& notes);
// False when the text is not whole notes, names a path that could lead out
// of the mod, or doesn't say which folder the run was on (notes of an earlier
// kit); then `notes` means nothing.
bool read_notes_text(const std::string& text, SelfCheckNotes& notes);
std::string changes_text(const RunChanges& changes);
// The same for the changes.
bool read_changes_text(const std::string& text, RunChanges& changes);
