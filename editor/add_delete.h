#pragma once
// The "+ Add…" menu, which asks a name and creates a new thing in the mod,
// and "Delete", which removes the shown entry.
#include <string>

#include "content/content_files.h"
#include "editor/editor_state.h"

namespace editor {

enum AddCommand : int {
    kAddWeapon = 20,
    kAddFood = 21,
    kAddMaterial = 22,
    kAddRecipe = 23,
    kAddCreature = 24,
    kAddHorde = 25,
    kAddDungeon = 26,
    kAddRace = 27,
};

// Shows the menu above the "+ Add…" button and runs the chosen command.
void show_add_menu(EditorState& state);
// Needs the pick lists: while they are on their way, the command waits for
// them (add_waiting_for_lists) and the window answers.
void ask_and_create_entry(EditorState& state, int command);
// The waiting command, once the lists have come and the window is free.
void go_on_with_waiting_add(EditorState& state);
void show_failed_add(EditorState& state, const std::string& message);
void show_created_entry(EditorState& state, const ContentEntry& entry);
void ask_and_delete_entry(EditorState& state);
// The question asked before deleting the entry; `twin_stays` when another
// thing of its kind in the mod has its id (an item's recipes then stay).
std::wstring delete_entry_question(const ContentEntry& entry, bool twin_stays);

}  // namespace editor
