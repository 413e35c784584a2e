#pragma once
// New creatures and playable races copied from one of the mod or of the game,
// a race with its .vox models and its skill tree.
#include <string>
#include <vector>

#include "content/choice_lists.h"
#include "content/content_files.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"

// Full paths of the .json files under the folder at any depth, sorted as
// UTF-16 text; links are not followed. Empty for an empty path.
std::vector<std::wstring> find_json_files(const std::wstring& folder);

// The mod is searched before the game, so the mod's own version of a
// creature or race hides the game's.
bool create_creature_copy(const KitEnvironment& environment, const ModRecord& mod, const ChoiceLists& lists,
                          const std::string& source_id, const std::string& display_name, ContentEntry& entry,
                          std::string& message);
// Where a race of the mod keeps its file and its skill tree, under the
// content folder: races\<id>.json and skills\<id>.json.
std::wstring race_file_path(const std::string& race_id);
std::wstring skill_tree_path(const std::string& race_id);
// The id that create_race_copy gives a new race of that name in the mod as it
// is now: free as an id, and no race file, skill tree or models folder
// stands at its name.
std::string new_race_id(const ModRecord& mod, const ChoiceLists& lists, const std::string& display_name);
// Models are copied under models\<mod id>\<new race id>, never over a file
// already there; two models with the same last name get distinct names.
bool create_race_copy(const KitEnvironment& environment, const ModRecord& mod, const ChoiceLists& lists,
                      const std::string& source_id, const std::string& display_name, ContentEntry& entry,
                      std::string& message);

// A model text that stays inside a models folder: non-empty parts between
// '/' or '\', none of them "." or "..", and no colon.
bool is_safe_model_text(const std::string& model);
