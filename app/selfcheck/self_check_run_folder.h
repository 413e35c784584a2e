#pragma once
// Where a self-check's mod is now: the refusal of the kit's and the game's own
// folders, and the run's folder found by its identity (and given its name
// back) for the finish of a stopped run and for the run's own end.
#include <string>

#include "app/selfcheck/self_check_notes.h"
#include "app/selfcheck/self_check_put_back.h"
#include "operations/kit_environment.h"

// The game's folders and the kit's own, which are never a self-check's mod:
// the game's folder, a folder inside it or holding it, the kit's folder or
// one holding it, mis_mods itself, and the kit's kit and para_compartir
// folders. Notes that name one are never acted on.
bool is_kit_or_game_folder(const KitEnvironment& environment, const std::wstring& folder);

// Done: every change is back (or the run's folder found, before that);
// ModGone: the folder is gone and the notes hold nothing of the player's;
// NotFound: it isn't where the run left it, and the notes hold what the run
// took from the player; Refused: the notes name a folder no self-check works
// on, or one that isn't the run's. Only Done and ModGone let the notes go.
enum class Outcome { Done, NotAll, ModGone, Unreachable, NotFound, Refused };

bool may_go(Outcome outcome);

// Whether the notes hold bytes of the player's files.
bool holds_players_bytes(const SelfCheckNotes& notes);

// Where the run's folder is now.
struct RunFolder {
    Outcome outcome = Outcome::Done;
    std::wstring folder;   // found there; else the place the notes name
    std::wstring back_to;  // the place the notes name, when the run left the folder under the name it gave it
    bool name_taken = false;   // and another folder took that place since
    std::string why_not_back;  // NotAll: why the folder can't have its name back yet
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
