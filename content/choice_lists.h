#pragma once
// Pick lists of ids from the engine's catalogue of the game with the mod, the
// mod's own things first, and the ids that new things get.
#include <set>
#include <string>
#include <vector>

#include "content/content_objects.h"
#include "operations/engine_bridge.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"

struct ReferenceChoice {
    std::string id;
    std::string label;  // "[your mod] " for own rows, the name, "  (", the id, ")"
    bool own = false;
    std::string name;
};

struct ChoiceLists {
    std::vector<ReferenceChoice> items;
    std::vector<ReferenceChoice> creatures;
    std::vector<ReferenceChoice> bosses;
    std::vector<ReferenceChoice> hordes;
    std::vector<ReferenceChoice> races;
    std::vector<std::string> own_item_ids;  // catalogue order
    std::string error;                      // the engine's failure text, empty after a good build
};

using IdSet = std::set<std::string>;

// Never fails as a whole: a failed catalogue request leaves the lists empty
// and its text in `error`.
ChoiceLists build_choice_lists(const KitEnvironment& environment, const ModRecord& mod);
// The same, with the mod's content list already read (list_mod_content).
ChoiceLists build_choice_lists(const KitEnvironment& environment, const ModRecord& mod,
                               const std::vector<ContentEntry>& entries);

// The two halves of a build, so that the engine can be asked on another
// thread: the engine's catalogue of the game with the mod (or its failure
// text), then the lists made from it.
struct CatalogueForChoices {
    bool answered = false;
    EngineCatalogue catalogue;
    std::string error;
};
CatalogueForChoices ask_catalogue_for_choices(const KitEnvironment& environment, const ModRecord& mod);
ChoiceLists choice_lists_from(const CatalogueForChoices& answer, const std::vector<ContentEntry>& entries);
void add_reference_choice(const IdSet& own_ids, std::vector<ReferenceChoice>& list, const std::string& id,
                          const std::string& name);
// Own rows first, then by label as unsigned bytes; rows that compare equal
// keep their order (the catalogue's).
void sort_reference_choices(std::vector<ReferenceChoice>& list);
bool reference_choice_less(const ReferenceChoice& a, const ReferenceChoice& b);
// The game's block ids, or why there are none; asked for on another thread too.
struct BlockIdsAnswer {
    bool answered = false;
    std::vector<std::string> ids;
    std::string error;
};
BlockIdsAnswer ask_block_ids(const KitEnvironment& environment);
// The ids of the lists and of every content thing of the mod.
IdSet taken_ids(const ModRecord& mod, const ChoiceLists& lists);
// <mod id>_<slug of the name, or the fallback word>, cut to 44 bytes, with
// _2, _3 ... until no taken id matches.
std::string make_new_id(const ModRecord& mod, const ChoiceLists& lists, const std::string& display_name,
                        const std::string& fallback_word);

// The id base before numbering, and the first of base, base_2, base_3 ...
// that is neither taken nor refused by `in_use` (a file already standing
// where the new thing would go).
std::string new_id_base(const ModRecord& mod, const std::string& display_name, const std::string& fallback_word);
template <typename InUse>
std::string first_free_id(const std::string& base, const IdSet& taken, InUse in_use) {
    std::string candidate = base;
    for (unsigned number = 2; taken.count(candidate) || in_use(candidate); ++number)
        candidate = base + "_" + std::to_string(number);
    return candidate;
}
