#include "content/choice_list_updates.h"

#include <algorithm>

namespace {

// The name the engine's catalogue gives a thing: its text "name", or its id.
std::string catalogue_name(const std::string& name, const std::string& id) { return name.empty() ? id : name; }

std::vector<std::vector<ReferenceChoice>*> lists_of_kind(ChoiceLists& lists, ContentKind kind) {
    switch (kind) {
        case ContentKind::Item: return {&lists.items};
        case ContentKind::Creature: return {&lists.creatures, &lists.bosses};
        case ContentKind::Horde: return {&lists.hordes};
        case ContentKind::Race: return {&lists.races};
        default: return {};
    }
}

bool lists_show_id(ChoiceLists& lists, const std::string& id) {
    for (auto* list : {&lists.items, &lists.creatures, &lists.bosses, &lists.hordes, &lists.races})
        for (const ReferenceChoice& choice : *list)
            if (choice.id == id) return true;
    return false;
}

}  // namespace

bool rename_in_choice_lists(ChoiceLists& lists, const std::vector<ContentEntry>& entries, const ContentEntry& before,
                            const JsonValue& saved) {
    const std::string id = json_string_or(saved, "id", "");
    const std::vector<std::vector<ReferenceChoice>*> shown = lists_of_kind(lists, before.kind);
    if (id != before.id) {
        // A recipe or a dungeon has no rows: its id only marks rows of the
        // same id as the mod's own.
        return shown.empty() && !lists_show_id(lists, before.id) && !lists_show_id(lists, id);
    }
    if (shown.empty()) return true;
    if (id.empty() || std::count_if(entries.begin(), entries.end(),
                                    [&](const ContentEntry& entry) { return entry.id == id; }) != 1)
        return false;
    const std::string old_name = catalogue_name(before.name, id);
    const std::string new_name = catalogue_name(json_string_or(saved, "name", ""), id);
    const auto row_of = [&](std::vector<ReferenceChoice>& list) {
        return std::find_if(list.begin(), list.end(), [&](const ReferenceChoice& row) { return row.id == id; });
    };
    std::vector<ReferenceChoice>& main_list = *shown.front();
    const auto row = row_of(main_list);
    if (row == main_list.end() || !row->own || row->name != old_name) return false;
    if (before.kind == ContentKind::Creature) {
        const JsonValue* boss = json_find(saved, "boss");
        const bool is_boss = boss && boss->kind == JsonKind::Object;
        if (is_boss != (row_of(lists.bosses) != lists.bosses.end())) return false;
    }
    if (new_name == old_name) return true;
    const IdSet own = {id};
    for (std::vector<ReferenceChoice>* list : shown) {
        const auto found = row_of(*list);
        if (found == list->end()) continue;
        // The other rows stay sorted: the renamed one moves to its place
        // (an own row's label holds its id, so no other label equals it).
        std::vector<ReferenceChoice> renamed;
        add_reference_choice(own, renamed, id, new_name);
        list->erase(found);
        list->insert(std::upper_bound(list->begin(), list->end(), renamed.front(), reference_choice_less),
                     std::move(renamed.front()));
    }
    return true;
}
