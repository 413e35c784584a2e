#pragma once
// What a self-check writes down before its first change to a mod, so that a
// run stopped part-way (killed, the machine switched off) can be finished by
// the next one: each file it may touch as it was, the folders it may make
// and the things it makes and deletes again. Kept as text in a file of the
// kit; this part only turns the record into text and back.
#include <string>
#include <vector>

// A file as it was before the run: its bytes, no file at all, or a file that
// couldn't be read (left as it is, since it can't be put back).
struct NotedFile {
    enum class State { Absent, Bytes, Unread };
    std::wstring relative;
    State state = State::Absent;
    std::string bytes;
};

struct SelfCheckNotes {
    std::string command;          // the self-check that wrote them, as typed
    std::wstring mod_folder;      // the mod's folder when the run began
    std::wstring renamed_folder;  // where the run may rename that folder; empty when it renames none
    // Files beside the content folder (mod.json), relative to the mod's folder.
    std::vector<NotedFile> details;
    // Files relative to the content folder (<mod folder>\mods).
    std::vector<NotedFile> copies;
    // Folders of the content folder that the run makes with all they hold;
    // they go whole.
    std::vector<std::wstring> made_folders;
    // Folders of the content folder that weren't there; they go when empty.
    std::vector<std::wstring> new_folders;
    // Ids of items the run makes and deletes again, with their recipes.
    std::vector<std::string> made_item_ids;
};

std::string notes_text(const SelfCheckNotes& notes);
// False when the text is not whole notes (then `notes` means nothing).
bool read_notes_text(const std::string& text, SelfCheckNotes& notes);
