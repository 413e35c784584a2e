#pragma once
// A self-check's notes on disk: written whole before its first change to the
// mod, in a work folder of the kit that the run holds while it works, with
// each change the run then makes to the mod written down before it is made;
// removed, while the run still holds the folder, once everything they say is
// back. A run stopped part-way leaves them; the next command of the kit
// (console or window) finishes that work before it looks at any mod, and
// puts back only what is still as the run left it: what changed since is
// the player's, and stays as it is.
#include <optional>
#include <string>

#include "app/selfcheck/self_check_notes.h"
#include "operations/kit_environment.h"
#include "operations/mod_change_watch.h"
#include "operations/mod_workspace.h"
#include "operations/report.h"
#include "operations/work_folders.h"

// The notes of the run at work, the folder that holds them and the changes
// written down so far.
struct HeldNotes {
    WorkFolder work;
    SelfCheckNotes notes;         // as written
    std::wstring mod_folder;      // whole, as the run reaches it
    std::wstring renamed_folder;  // the same once renamed; empty while the run has renamed none
    RunChanges changes;
    // A change was refused since the folder at the run's place is no longer
    // the one it began on.
    bool folder_lost = false;
    std::optional<ModChangeWatch> watch;  // goes first, before the folder
};

// Notes of the command for the mod, with nothing noted yet. The folder's
// identity stays unknown (FolderId{}) when the system gives none.
SelfCheckNotes start_notes(const KitEnvironment& environment, const std::string& command, const ModRecord& mod);
// A file of the content folder that the run may write or delete, with its
// temporary twin and the folders above it that aren't there.
void note_copy(SelfCheckNotes& notes, const ModRecord& mod, const std::wstring& relative);
// A folder of the content folder that the run makes and fills (it isn't
// there), with the folders above it that aren't there.
void note_made_folder(SelfCheckNotes& notes, const ModRecord& mod, const std::wstring& relative);
// A folder of the content folder that the run may make.
void note_new_folders(SelfCheckNotes& notes, const ModRecord& mod, const std::wstring& relative);
// A file directly in the mod's folder (mod.json), by its full path, with its
// temporary twin.
void note_detail(SelfCheckNotes& notes, const std::wstring& path);
// The noted state of such a file; nullptr when it isn't noted.
const NotedFile* noted_detail(const SelfCheckNotes& notes, const std::wstring& path);

// Writes the notes whole into a new work folder of the kit, and from then on
// writes down each change to the mod (in `mod_folder`, as the run reaches
// it) before it is made. False when the notes can't be written: the run must
// then change nothing.
bool hold_notes(const KitEnvironment& environment, const std::wstring& mod_folder, SelfCheckNotes notes,
                HeldNotes& held);
// What keeps a self-check off its mod: another self-check at work on it; one
// stopped part-way on it that isn't finished yet (another program holds one
// of its files or its folder, which the finish can't give its name back; its
// folder isn't where the run left it; or something else the start's finish
// told), or that the kit can't finish at all (notes it won't use); or notes
// of another self-check that can't be read, which may be the mod's.
struct ModHeldBack {
    enum class Why { Free, RunAtWork, FilesHeld, FolderHeld, FolderAway, Waiting, NotesUnusable, NotesUnread };
    Why why = Why::Free;
    std::string command;             // the other self-check's, when its notes were read
    bool ended = false;              // and its run went through its steps
    std::wstring work;               // the folder of its notes
    std::string files;               // FilesHeld: the held files, quoted, relative to the mod's folder
    std::wstring holder;             // FolderAway: the folder the mod's folder stood in
    std::string players_files;       // the player's files whose bytes the notes hold, quoted
};
ModHeldBack mod_held_back(const KitEnvironment& environment, const HeldNotes& held);
// Writes the held notes again after they changed.
bool write_notes(const HeldNotes& held);
// Notes, just before the run renames the mod's folder, the name it gives it
// in the folder that holds it (empty: the folder has its own name again).
// False when that can't be written down: the run must then not rename it.
bool note_folder_rename(HeldNotes& held, const std::wstring& name);
// Notes the id that an item the run is about to make gets now in place of
// the one noted for it when the run began, which the mod has taken since
// (nothing of the run has it). False, with the notes as they were, when they
// can't be written or don't hold that one: the item must then not be made.
bool renote_made_item_id(HeldNotes& held, const std::string& noted, const std::string& id);
// Writes down how each item of the notes' made ids, and its recipe, look in
// the mod now, so that a later look knows them as the run left them. False
// when that can't be written down.
bool note_made_items(HeldNotes& held, const ModRecord& mod);
// The end of a run: with `put_back`, what the notes say is put back first.
// True when everything is back: the notes go. Else they stay for the next
// run, noted as the notes of a run that went through its steps, and `report`
// says what isn't back yet and why; it also names what changed while the
// run worked and stays as it is.
bool end_notes(const KitEnvironment& environment, HeldNotes& held, bool put_back, Report& report);

// A file as the notes have it (the one rule the finish uses too), and put
// back so whatever it holds now: for the run's own steps, which know that
// they changed it. Nothing is put back in a folder that is no longer the
// run's (false).
bool file_as_noted(const std::wstring& path, const NotedFile& noted);
bool put_back_file(HeldNotes& held, const std::wstring& path, const NotedFile& noted);
// The content folder as the notes have it, where it is as the run left it:
// each copy's bytes or its absence, the folders the run made gone, and the
// new ones gone when empty.
bool put_back_copies(const KitEnvironment& environment, HeldNotes& held);
// Why a step failed once the run's folder was swapped for another.
std::string folder_lost_text(const HeldNotes& held);

// "<command> stopped part-way on the mod <shown mod>", or "ended on" for
// the notes of a run that went through its steps and couldn't put
// everything back at its end.
std::string self_check_on_mod_text(const std::string& command, bool ended, const std::string& shown_mod);

// The "<command> stopped part-way" lines in both languages, with what was
// left as the player has it and what isn't back yet; the console prints
// them, the window shows them in its pane.
Report finish_stopped_self_checks(const KitEnvironment& environment);

// Ends the program after the given check line when the test variable
// TALLERON_PARAR_TRAS_PASO names its number, as a kill would end it there;
// holds it there when TALLERON_PAUSA_EN is "paso <number>"
// (foundation/pause_for_tests.h).
void stop_when_asked(int check_line);
