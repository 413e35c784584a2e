#pragma once
// New items, recipes, hordes and dungeons written from built-in templates
// that the game loads as they are; references point at the mod's own things
// when it has some, else at fixed things of the game.
#include <cstdint>
#include <string>

#include "content/choice_lists.h"
#include "content/content_files.h"
#include "operations/mod_workspace.h"

enum class NewItemKind : int32_t { Weapon = 0, Food = 1, Material = 2 };

// On success the entry describes the new thing. A weapon or a food also gets
// a recipe; when that recipe can't be appended the result is false with the
// reason, and the entry still describes the item, which stays written.
// The id that create_item gives a new item of that name in the mod as it is now.
std::string new_item_id(const ModRecord& mod, const ChoiceLists& lists, const std::string& display_name);
bool create_item(const ModRecord& mod, const ChoiceLists& lists, NewItemKind kind, const std::string& display_name,
                 ContentEntry& entry, std::string& message);
// The same with the id given, as new_item_id gave it: for a caller that must
// write the id down before the item is made.
bool create_item_with_id(const ModRecord& mod, NewItemKind kind, const std::string& display_name,
                         const std::string& id, ContentEntry& entry, std::string& message);
bool create_recipe(const ModRecord& mod, const ChoiceLists& lists, ContentEntry& entry, std::string& message);
// A horde or dungeon file never replaces a file already standing at its
// name: the id moves on to the next free number.
bool create_horde(const ModRecord& mod, const ChoiceLists& lists, const std::string& display_name,
                  ContentEntry& entry, std::string& message);
bool create_dungeon(const ModRecord& mod, const ChoiceLists& lists, const std::string& display_name,
                    ContentEntry& entry, std::string& message);

// The model a new weapon shows: the mod's first .vox model, else the game's sword.
std::string weapon_model_for(const ModRecord& mod);
// True when a file or folder already stands at the relative path in the mod.
bool mod_path_taken(const ModRecord& mod, const std::wstring& relative);
