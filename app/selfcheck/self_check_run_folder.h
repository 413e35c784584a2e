#pragma once
// Where a self-check's mod is now: the refusal of the kit's and the game's own
// folders, and the run's folder found by its identity (and given its name
// back) for the finish of a stopped run and for the run's own end.
#include <string>
#include <vector>

#include "app/selfcheck/self_check_notes.h"
#include "app/selfcheck/self_check_put_back.h"
#include "operations/kit_environment.h"

// The game's folders and the kit's own, which are never a self-check's mod:
// the game's folder or one holding it, its mods and mods_instalados folders
// and what lies below them (of any game), the kit's folder or one holding
// it, mis_mods itself, and the kit's kit and para_compartir folders. A
// folder below the kit's mis_mods is a mod wherever the kit stands (beside
// the game or inside its folder). Notes that name one are never acted on.
bool is_kit_or_game_folder(const KitEnvironment& environment, const std::wstring& folder);

// Done: every change is back (or the run's folder found, before that);
// ModGone: the folder is gone and the notes hold nothing of the player's;
// NotFound: it isn't where the run left it (another folder may stand at its
// place), and the notes hold what the run took from the player; Refused: the
// notes name a folder no self-check works on, or in a way no run writes it.
// Only Done and ModGone let the notes go.
enum class Outcome { Done, NotAll, ModGone, Unreachable, NotFound, Refused };

bool may_go(Outcome outcome);

// The player's files whose bytes the notes hold, as the finish names them
// (relative to the mod's folder), and whether there is any.
std::vector<std::string> players_files_in_notes(const SelfCheckNotes& notes);
bool holds_players_bytes(const SelfCheckNotes& notes);

// A stopped run's notes and changes as read from its work folder: none
// written yet (it changed nothing), not readable now, not whole notes of the
// kit's making (damaged: `path` names the file), or read.
struct StoppedNotes {
    enum class State { None, Unread, Damaged, Read };
    State state = State::None;
    std::wstring path;  // the notes file, or the changes file when that is the damaged one
    bool changes_damaged = false;  // the notes read, their changes didn't
    SelfCheckNotes notes;
    RunChanges changes;
};
StoppedNotes read_stopped_notes(const std::wstring& work);

// Where the run's folder is now.
struct RunFolder {
    Outcome outcome = Outcome::Done;
    std::wstring folder;   // found there; else the place the notes name
    std::wstring back_to;  // the place the notes name, when the run left the folder under the name it gave it
    bool name_taken = false;   // and another folder took that place since
    bool installed_under_name = false;  // or the game has it installed under the run's name
    std::string why_not_back;  // NotAll: why the folder can't have its name back yet
    bool held = false;         // NotAll: another program holds it
    bool replaced = false;     // NotFound: another folder stands at the noted place
};

// The folder the run was on, by its identity, among the folders that stand
// in the one that held it: under the noted name, under another the player
// gave it, or under the one the run gave it. A folder that merely stands at
// the noted place is not the run's (the notes are then refused), unless the
// notes name a folder of the kit's mis_mods and that mis_mods isn't the one
// the run's folder stood in either: then the kit was copied or moved to
// another volume together with its notes, and the folder at the noted place
// is what became of the run's. Nothing is changed.
RunFolder locate_run_folder(const KitEnvironment& environment, const SelfCheckNotes& notes);
// The run's folder found, and given its name back when the run left it under
// the one it gave it and nothing took that name since; a folder renamed by
// the player keeps the player's name.
RunFolder bring_back_run_folder(const KitEnvironment& environment, const SelfCheckNotes& notes);
// The notes put back in the run's folder where it was found; the outcome.
Outcome put_back(Undo& undo, const RunFolder& at);
