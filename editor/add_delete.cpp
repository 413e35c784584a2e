/*
 * Runs the add menu and the delete command of the editor. A menu choice goes to
 * ask_and_create_entry, which saves the open entry, waits if the choice lists are still coming,
 * asks for a name where one is needed and calls the create function for that command. A waiting
 * command is kept in state.add_waiting_for_lists, and go_on_with_waiting_add starts it again from
 * the beginning. Creating and deleting end alike: the content list is reloaded, the choice lists
 * are asked for again, and the tree is updated in place before the selection is set, since the
 * selection is an index into the reloaded entries.
 */
#include "editor/add_delete.h"

#include <windows.h>

#include "content/choice_lists.h"
#include "content/content_copies.h"
#include "content/content_entries.h"
#include "content/content_templates.h"
#include "editor/editor_state.h"
#include "editor/question_dialog.h"
#include "editor/editor_tree.h"
#include "editor/entry_tree_update.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "ui/gdi_holders.h"

namespace editor {
namespace {

// The texts of one add command, each in Spanish and English; the pair is resolved when shown, so
// it follows the interface language.
struct AddChoice {
    int command;
    const char* menu_es;
    const char* menu_en;
    const char* title_es;
    const char* title_en;
    const char* question_es;
    const char* question_en;
    const char* example_es;
    const char* example_en;
    const char* list_label_es;  // null: no based-on list
    const char* list_label_en;
};

// The order here is the order in the menu. A command that offers a based-on list needs both list
// labels, because ask_and_create_entry converts them whenever it passes choices. The recipe's
// dialog texts are empty because it skips the name dialog.
const AddChoice kAddChoices[] = {
    {kAddWeapon, "Un arma (con su receta)", "A weapon (with its recipe)", "Añadir un objeto", "Add an item",
     "¿Cómo se llama el arma?", "What's the weapon called?", "Por ejemplo: Hacha de hielo", "For example: Ice Axe",
     nullptr, nullptr},
    {kAddFood, "Una comida (con su receta)", "A food (with its recipe)", "Añadir un objeto", "Add an item",
     "¿Cómo se llama la comida?", "What's the food called?", "Por ejemplo: Sopa de setas",
     "For example: Mushroom Soup", nullptr, nullptr},
    {kAddMaterial, "Un material (para botín o recetas)", "A material (for loot or recipes)", "Añadir un objeto",
     "Add an item", "¿Cómo se llama el material?", "What's the material called?", "Por ejemplo: Colmillo de lobo",
     "For example: Wolf Fang", nullptr, nullptr},
    {kAddRecipe, "Una receta", "A recipe", "", "", "", "", "", "", nullptr, nullptr},
    {kAddCreature, "Una criatura (copiando el aspecto de otra)…", "A creature (copying another's look)…",
     "Añadir una criatura", "Add a creature", "¿Cómo se llama la criatura?", "What's the creature called?",
     "Por ejemplo: Lobo de las nieves", "For example: Snow Wolf",
     "Se parecerá a (copia su aspecto y su forma de moverse):",
     "It will look like (copies its look and the way it moves):"},
    {kAddHorde, "Una horda", "A horde", "Añadir una horda", "Add a horde", "¿Cómo se llama la horda?",
     "What's the horde called?", "Por ejemplo: Manada helada", "For example: Frozen Pack", nullptr, nullptr},
    {kAddDungeon, "Una mazmorra", "A dungeon", "Añadir una mazmorra", "Add a dungeon", "¿Cómo se llama la mazmorra?",
     "What's the dungeon called?", "Por ejemplo: La Cueva del Lobo", "For example: The Wolf's Cave", nullptr,
     nullptr},
    {kAddRace, "Una raza jugable (partiendo de otra)…", "A playable race (based on another)…", "Añadir una raza",
     "Add a race", "¿Cómo se llama la raza?", "What's the race called?", "Por ejemplo: Pato de Goma",
     "For example: Rubber Duck", "Parte de (copia su cuerpo, sus modelos y su árbol de habilidades):",
     "Based on (copies its body, models and skill tree):"},
};

const AddChoice* add_choice(int command) {
    for (const AddChoice& choice : kAddChoices)
        if (choice.command == command) return &choice;
    return nullptr;
}

}  // namespace

void show_add_menu(EditorState& state) {
    ui::ScopedMenu held(CreatePopupMenu());
    HMENU menu = held.get();
    for (const AddChoice& choice : kAddChoices) {
        // The command number is the menu item's id, so it must not be 0, which TrackPopupMenu
        // returns when nothing is picked.
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(choice.command),
                    lang_text_wide(choice.menu_es, choice.menu_en).c_str());
        // Separators follow the recipe and the dungeon, which splits the menu into items,
        // creatures with places, and races.
        if (choice.command == kAddRecipe || choice.command == kAddDungeon) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    }
    // Stays all zeros without a button, and the menu then opens at the screen's origin.
    RECT button{};
    if (state.add_button) GetWindowRect(state.add_button, &button);
    // TPM_RETURNCMD gives the choice back as the result instead of posting WM_COMMAND. With
    // TPM_BOTTOMALIGN the menu's lower edge sits on the button's top, so it opens upwards.
    const int command = static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_BOTTOMALIGN,
                                                        button.left, button.top, 0, state.frame, nullptr));
    // The menu is let go before the command runs, as that may keep a dialog open for a long time.
    held.reset();
    if (command) ask_and_create_entry(state, command);
}

namespace {
// Why a thing can't be copied from the game's list: it couldn't be read, or
// holds nothing.
std::string missing_game_list(const ChoiceLists& lists, int command) {
    // Any command other than kAddCreature gets the text about races, so call this only for the two
    // commands that copy from a list.
    const bool creature = command == kAddCreature;
    if (!lists.error.empty())
        return (creature ? lang_text("no se pudo leer la lista de criaturas del juego: ",
                                     "the game's list of creatures couldn't be read: ")
                         : lang_text("no se pudo leer la lista de razas del juego: ",
                                     "the game's list of races couldn't be read: ")) +
               lists.error;
    return creature ? lang_text("la lista de criaturas del juego está vacía", "the game's list of creatures is empty")
                    : lang_text("la lista de razas del juego está vacía", "the game's list of races is empty");
}
}  // namespace

void ask_and_create_entry(EditorState& state, int command) {
    // The open entry is saved first; if that fails, nothing is created and the editor stays where
    // it is.
    if (!save_current_entry(state, false)) return;
    const AddChoice* choice = add_choice(command);
    if (!choice) return;
    const ChoiceLists& lists = editor_choice_lists(state);
    // An empty list means nothing until reading has ended, so this comes before the check for
    // empty choices.
    if (choice_lists_on_their_way(state)) {
        // Goes on when they come (go_on_with_waiting_add); the window answers meanwhile.
        state.add_waiting_for_lists = command;
        set_editor_status(state,
                          lang_text("Esperando la lista de cosas del juego (la está leyendo su motor)…",
                                    "Waiting for the game's list of things (its engine is reading it)…"),
                          kStatusInfo);
        SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
        return;
    }
    std::string name;
    std::string based_on;
    // A recipe is made without asking, so its name and based_on stay empty.
    if (command != kAddRecipe) {
        // Null means the dialog shows no based-on list; only creatures and races are copied from
        // another.
        const std::vector<ReferenceChoice>* choices = command == kAddCreature ? &lists.creatures
                                                      : command == kAddRace   ? &lists.races
                                                                              : nullptr;
        // With nothing to copy from, the dialog could not give a based_on, so the reason is shown
        // instead.
        if (choices && choices->empty()) {
            show_failed_add(state, missing_game_list(lists, command));
            return;
        }
        // Cancelling ends here, before anything is created.
        if (!ask_name_dialog(state, lang_text_wide(choice->title_es, choice->title_en),
                             lang_text_wide(choice->question_es, choice->question_en),
                             lang_text_wide(choice->example_es, choice->example_en), choices,
                             choices ? lang_text_wide(choice->list_label_es, choice->list_label_en) : std::wstring(),
                             name, based_on))
            return;
    }
    // Begins only after the dialog has closed, and lasts to the end of the function, creation and
    // tree update included.
    const EditorWait wait(state);
    ContentEntry entry;
    std::string message;
    bool created = false;
    switch (command) {
        case kAddRecipe: created = create_recipe(state.mod, lists, entry, message); break;
        case kAddWeapon:
        case kAddFood:
        case kAddMaterial:
            // The kind is the distance from kAddWeapon: 20, 21 and 22 become 0, 1 and 2. The three
            // commands must stay consecutive and in the order of NewItemKind.
            created = create_item(state.mod, lists, static_cast<NewItemKind>(command - kAddWeapon), name, entry, message);
            break;
        case kAddHorde: created = create_horde(state.mod, lists, name, entry, message); break;
        case kAddDungeon: created = create_dungeon(state.mod, lists, name, entry, message); break;
        case kAddCreature:
            created = create_creature_copy(state.environment, state.mod, lists, based_on, name, entry, message);
            break;
        case kAddRace:
            created = create_race_copy(state.environment, state.mod, lists, based_on, name, entry, message);
            break;
        default: return;
    }
    if (created) {
        show_created_entry(state, entry);
        return;
    }
    show_failed_add(state, message);
}

void show_failed_add(EditorState& state, const std::string& message) {
    // The status line keeps the reason after the box is closed.
    set_editor_status(state, lang_text("No se pudo crear: ", "Couldn't create it: ") + message, kStatusFailure);
    editor_message_box(state, utf8_to_wide(message), MB_OK | MB_ICONWARNING);
}

void go_on_with_waiting_add(EditorState& state) {
    // Not inside another box or dialog: it goes on once the window is enabled again.
    if (!state.add_waiting_for_lists || choice_lists_on_their_way(state) || state.busy ||
        (state.frame && !IsWindowEnabled(state.frame)))
        return;
    const int command = state.add_waiting_for_lists;
    // Cleared before the command runs: the dialog handles messages meanwhile, and a command left
    // here could be started twice. ask_and_create_entry may also fill the slot again.
    state.add_waiting_for_lists = 0;
    // Takes away the waiting text, which would otherwise remain if the user cancels the dialog.
    set_editor_status(state, "", kStatusInfo);
    ask_and_create_entry(state, command);
}

void show_created_entry(EditorState& state, const ContentEntry& entry) {
    const EditorWait wait(state);
    state.saved = true;
    // The indexes change with the reload, so the new entry is looked up afterwards by id and kind.
    reload_content_list(state);
    ask_again_for_choice_lists(state);
    // Stays -1 when the reloaded list lacks the entry. The loop doesn't stop at a match, so of
    // several with the same id and kind the last is selected.
    int32_t index = -1;
    for (size_t i = 0; i < state.entries.size(); ++i)
        if (state.entries[i].id == entry.id && state.entries[i].kind == entry.kind) index = static_cast<int32_t>(i);
    // Forgets the selected file, as an entry is about to be selected instead.
    state.selected_file = -1;
    // The new thing's node made in place: the rest of the tree stays.
    state.busy = true;
    update_entry_tree(state, index);
    state.busy = false;
    select_content_entry(state, index);
    set_editor_status(state, lang_text("Creado. Cambia sus casillas a tu gusto.", "Created. Change its fields as you like."),
                      kStatusSuccess);
}

std::wstring delete_entry_question(const ContentEntry& entry, bool twin_stays) {
    std::string text = lang_text("¿Borrar «", "Delete '") + entry.name + lang_text("» de tu mod?", "' from your mod?");
    // Only items get a second paragraph, because only their deletion reaches recipes; for other
    // kinds twin_stays changes nothing.
    if (entry.kind == ContentKind::Item && twin_stays)
        text += lang_text("\n\nOtro objeto de tu mod tiene el mismo id, así que las recetas que lo fabrican se quedan.",
                          "\n\nAnother item of your mod has the same id, so the recipes that make it stay.");
    else if (entry.kind == ContentKind::Item)
        text += lang_text("\n\nTambién se borran las recetas de tu mod que lo fabrican.",
                          "\n\nThe recipes in your mod that make it are deleted too.");
    return utf8_to_wide(text);
}

namespace {
// Whether another listed thing of the entry's kind has its id.
bool twin_listed(const std::vector<ContentEntry>& entries, size_t index) {
    // The index must be valid. Entries without an id are never twins, or all of them would count
    // as one thing.
    const ContentEntry& entry = entries[index];
    for (size_t i = 0; i < entries.size(); ++i)
        if (i != index && entries[i].kind == entry.kind && !entry.id.empty() && entries[i].id == entry.id)
            return true;
    return false;
}
}  // namespace

void ask_and_delete_entry(EditorState& state) {
    int32_t index = state.selected_entry;
    // An entry whose form can't be shown is deleted all the same when its
    // file holds nothing else.
    if (index < 0 && state.unreadable_entry >= 0 && size_t(state.unreadable_entry) < state.entries.size() &&
        is_single_object_kind(state.entries[size_t(state.unreadable_entry)].kind))
        index = state.unreadable_entry;
    // Covers both no selection, -1, and an index past the end of the list.
    if (index < 0 || size_t(index) >= state.entries.size()) return;
    // A copy, so the question and the deletion work on the same entry whatever becomes of
    // state.entries while the box is open.
    const ContentEntry entry = state.entries[size_t(index)];
    if (editor_message_box(state, delete_entry_question(entry, twin_listed(state.entries, size_t(index))),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const EditorWait wait(state);
    std::string message;
    bool changed = false;
    std::vector<std::string> kept;
    const bool deleted = delete_content_entry(state.mod, entry, message, &changed, &kept);
    // Nothing was touched, so the list, the tree and the unsaved state stay as they are.
    if (!deleted && !changed) {
        set_editor_status(state, lang_text("No se pudo borrar: ", "Couldn't delete it: ") + message, kStatusFailure);
        return;
    }
    // A delete that failed half way has changed files all the same: the
    // tree must show what is left.
    reload_content_list(state);
    state.saved = true;
    // The form's pending edits belonged to the entry just deleted; left dirty, they would still
    // count as something to save.
    state.dirty = false;
    ask_again_for_choice_lists(state);
    // The nodes of what went are taken out in place: the rest of the tree stays.
    state.busy = true;
    // Nothing is selected after a delete, hence -1 here and in select_content_entry.
    update_entry_tree(state, -1);
    state.busy = false;
    select_content_entry(state, -1);
    // Reported only after the refresh, since selecting an entry could otherwise leave the tree
    // showing files already gone.
    if (!deleted) {
        set_editor_status(state, lang_text("Borrado solo en parte: ", "Only partly deleted: ") + message, kStatusFailure);
        return;
    }
    // What stayed, and why: the thing picked went, not what others use.
    std::string text = lang_text("Borrado.", "Deleted.");
    // Each note follows the first sentence after a space, so all of them share one status line.
    for (const std::string& note : kept) text += " " + note;
    set_editor_status(state, text, kStatusSuccess);
}

}  // namespace editor
