/*
 * Turns the engine's catalogue of the game with the mod into sorted pick lists, and derives unused
 * ids for new things. A build has two steps: ask_catalogue_for_choices gets the catalogue or a
 * failure text, and choice_lists_from makes the rows from that answer and the mod's content
 * entries. The finished lists then feed taken_ids, which make_new_id combines with new_id_base to
 * number an id until it is free. Nothing is kept between calls.
 */
#include "content/choice_lists.h"

#include <algorithm>

#include "content/content_files.h"
#include "foundation/lang.h"
#include "operations/engine_bridge.h"

namespace {

// In bytes, and for the base alone: the _2, _3 that first_free_id adds come on top, so a finished
// id can be longer.
constexpr size_t kMaxIdBase = 44;

IdSet own_content_ids(const std::vector<ContentEntry>& entries) {
    IdSet ids;
    for (const ContentEntry& entry : entries) ids.insert(entry.id);
    return ids;
}

IdSet own_content_ids(const ModRecord& mod) { return own_content_ids(list_mod_content(mod)); }

}  // namespace

bool reference_choice_less(const ReferenceChoice& a, const ReferenceChoice& b) {
    // Exactly one of the two is own here, so a goes first just when it is that one.
    if (a.own != b.own) return a.own;
    return bytes_less(a.label, b.label);
}

void sort_reference_choices(std::vector<ReferenceChoice>& list) {
    std::stable_sort(list.begin(), list.end(), reference_choice_less);
}

void add_reference_choice(const IdSet& own_ids, std::vector<ReferenceChoice>& list, const std::string& id,
                          const std::string& name) {
    ReferenceChoice choice;
    choice.id = id;
    choice.name = name;
    choice.own = own_ids.count(id) > 0;
    // An own "Red Axe" with id my_axe reads "[your mod] Red Axe  (my_axe)" in English.
    choice.label = (choice.own ? lang_text("[tu mod] ", "[your mod] ") : std::string()) + name + "  (" + id + ")";
    list.push_back(std::move(choice));
}

ChoiceLists build_choice_lists(const KitEnvironment& environment, const ModRecord& mod) {
    return build_choice_lists(environment, mod, list_mod_content(mod));
}

ChoiceLists build_choice_lists(const KitEnvironment& environment, const ModRecord& mod,
                               const std::vector<ContentEntry>& entries) {
    return choice_lists_from(ask_catalogue_for_choices(environment, mod), entries);
}

CatalogueForChoices ask_catalogue_for_choices(const KitEnvironment& environment, const ModRecord& mod) {
    CatalogueForChoices answer;
    answer.answered = engine_catalogue_for_mod(environment, mod, answer.catalogue, answer.error);
    return answer;
}

ChoiceLists choice_lists_from(const CatalogueForChoices& answer, const std::vector<ContentEntry>& entries) {
    ChoiceLists lists;
    // Own things get no rows either when the engine fails, even though the entries are known.
    if (!answer.answered) {
        lists.error = answer.error;
        return lists;
    }
    const IdSet own = own_content_ids(entries);
    const EngineCatalogue& catalogue = answer.catalogue;
    for (const CatalogueEntry& item : catalogue.items) {
        add_reference_choice(own, lists.items, item.id, item.name);
        if (own.count(item.id)) lists.own_item_ids.push_back(item.id);
    }
    for (const CatalogueEntry& mob : catalogue.mobs) {
        add_reference_choice(own, lists.creatures, mob.id, mob.name);
        // A boss gets a row in both lists, so a change to its name has to reach both.
        if (mob.flag) add_reference_choice(own, lists.bosses, mob.id, mob.name);
    }
    for (const CatalogueEntry& horde : catalogue.hordes) add_reference_choice(own, lists.hordes, horde.id, horde.name);
    for (const CatalogueEntry& race : catalogue.races) add_reference_choice(own, lists.races, race.id, race.name);
    for (auto* list : {&lists.items, &lists.creatures, &lists.bosses, &lists.hordes, &lists.races})
        sort_reference_choices(*list);
    return lists;
}

BlockIdsAnswer ask_block_ids(const KitEnvironment& environment) {
    BlockIdsAnswer answer;
    answer.answered = engine_block_names(environment, answer.ids, answer.error);
    return answer;
}

IdSet taken_ids(const ModRecord& mod, const ChoiceLists& lists) {
    // Read from the mod itself, so its ids count even when the lists are empty after a failed
    // build. Bosses are left out below because they are among the creatures too.
    IdSet taken = own_content_ids(mod);
    for (const auto* list : {&lists.items, &lists.creatures, &lists.hordes, &lists.races})
        for (const ReferenceChoice& choice : *list) taken.insert(choice.id);
    return taken;
}

std::string new_id_base(const ModRecord& mod, const std::string& display_name, const std::string& fallback_word) {
    std::string slug = name_to_slug(display_name);
    if (slug.empty()) slug = fallback_word;
    std::string base = mod.id + "_" + slug;
    // With mod id "my_mod" and a slug of 40 bytes the base has 47, so the slug loses its last 3. A
    // cut just after an underscore would leave it at the end, and numbering would then give "__2";
    // trailing ones are dropped.
    if (base.size() > kMaxIdBase) base.resize(kMaxIdBase);
    while (!base.empty() && base.back() == '_') base.pop_back();
    return base;
}

std::string make_new_id(const ModRecord& mod, const ChoiceLists& lists, const std::string& display_name,
                        const std::string& fallback_word) {
    // Just ids are compared here; callers that create a file named after the id pass their own
    // test to first_free_id.
    return first_free_id(new_id_base(mod, display_name, fallback_word), taken_ids(mod, lists),
                         [](const std::string&) { return false; });
}
