/*
 * Builds the JSON of a new thing, writes it into the mod and then describes it in the caller's
 * ContentEntry. Items and recipes are appended to shared array files, so they need a free id; a
 * horde or dungeon gets a file named after its id, so that file name has to be free as well. The
 * entry is filled after the thing's own write has succeeded, which leaves it untouched when that
 * write fails. The mod record and the choice lists are not updated here: the caller refreshes them
 * to see the new thing.
 */
#include "content/content_templates.h"

#include <initializer_list>

#include "content/content_entries.h"
#include "foundation/paths.h"
#include "foundation/platform.h"

namespace {

JsonValue text(const char* value) { return json_value_string(value); }
JsonValue number(double value) { return json_value_number(value); }

JsonValue number_array(std::initializer_list<double> values) {
    JsonValue array = json_value_empty_array();
    for (double value : values) array.items.push_back(number(value));
    return array;
}

JsonValue ingredient_list(const char* item, double count) {
    JsonValue ingredient = json_value_empty_object();
    json_at_key(ingredient, "item") = text(item);
    json_at_key(ingredient, "count") = number(count);
    JsonValue list = json_value_empty_array();
    list.items.push_back(std::move(ingredient));
    return list;
}

JsonValue recipe_object(const std::string& id, const std::string& result, const char* station, const char* item,
                        double item_count) {
    JsonValue recipe = json_value_empty_object();
    json_at_key(recipe, "id") = json_value_string(id);
    json_at_key(recipe, "result") = json_value_string(result);
    json_at_key(recipe, "count") = number(1);
    json_at_key(recipe, "station") = text(station);
    json_at_key(recipe, "ingredients") = ingredient_list(item, item_count);
    return recipe;
}

JsonValue item_object(const ModRecord& mod, NewItemKind kind, const std::string& id, const std::string& name) {
    JsonValue item = json_value_empty_object();
    json_at_key(item, "id") = json_value_string(id);
    json_at_key(item, "name") = json_value_string(name);
    // A food shares the category "material" with plain materials; its healing comes from the
    // "food" member added further down.
    json_at_key(item, "category") = text(kind == NewItemKind::Weapon ? "weapon" : "material");
    const char* color = kind == NewItemKind::Weapon ? "iron_ore" : kind == NewItemKind::Food ? "terracotta_brown" : "stone";
    json_at_key(item, "color") = text(color);
    if (kind == NewItemKind::Weapon) {
        json_at_key(item, "model") = json_value_string(weapon_model_for(mod));
        json_at_key(item, "grip") = number_array({1.5, 3.5, 2});
    }
    json_at_key(item, "maxStack") = number(kind == NewItemKind::Weapon ? 1 : kind == NewItemKind::Food ? 16 : 64);
    if (kind == NewItemKind::Weapon) {
        // The member is handed back by reference, so the values below land inside item. Add
        // nothing else to item while this reference is in use, as that may move the member.
        JsonValue& weapon = json_at_key(item, "weapon");
        json_at_key(weapon, "type") = text("melee");
        json_at_key(weapon, "style") = text("slash");
        json_at_key(weapon, "damage") = number(10);
        json_at_key(weapon, "cooldown") = number(0.5);
        json_at_key(weapon, "reach") = number(2.8);
        json_at_key(weapon, "arc") = number(90);
    } else if (kind == NewItemKind::Food) {
        json_at_key(json_at_key(item, "food"), "heal") = number(15);
    }
    return item;
}

std::string first_own_id(const std::vector<ReferenceChoice>& list, const char* fallback) {
    for (const ReferenceChoice& choice : list)
        if (choice.own) return choice.id;
    return fallback;
}

// Leaves place at 0, even for an item or recipe appended behind others. find_entry_object copes
// with that: if the fourth object of a file is new, the object at place 0 has another id, so the
// search by id finds the new one. This relies on the new id being unique in its file.
ContentEntry make_entry(ContentKind kind, const std::wstring& path, const std::string& id, const std::string& name) {
    ContentEntry entry;
    entry.kind = kind;
    entry.path = path;
    entry.id = id;
    entry.name = name;
    return entry;
}

// The file of a single-object thing named after its id, with an id whose
// file does not stand yet.
std::wstring own_file_path(const wchar_t* folder, const std::string& id) {
    return join_path(folder, utf8_to_wide(id) + L".json");
}

// Picks an id that passes two tests: it is not among the taken ids, and no file or folder stands
// at the path it would give. The second test is needed because a file's name need not match the id
// inside it: wolf.json may hold the id "bear", which leaves "wolf" free as an id but not as a file
// name.
std::string free_file_id(const ModRecord& mod, const ChoiceLists& lists, const std::string& display_name,
                         const char* fallback, const wchar_t* folder) {
    return first_free_id(new_id_base(mod, display_name, fallback), taken_ids(mod, lists),
                         [&](const std::string& id) { return mod_path_taken(mod, own_file_path(folder, id)); });
}

}  // namespace

bool mod_path_taken(const ModRecord& mod, const std::wstring& relative) {
    const std::wstring full = mod_content_path(mod, relative);
    // A folder counts as well, since a folder called wolf.json would keep a file of that name from
    // being written.
    return is_file(full) || is_folder(full);
}

// Takes the first match in the order of mod.files and turns its path into a model name: relative
// to the models folder, without extension, with forward slashes. models\items\axe.vox gives
// "items/axe". The extension is tested on the path_key form, but the name is cut from the listed
// path and so keeps its letters.
std::string weapon_model_for(const ModRecord& mod) {
    for (const std::wstring& path : mod.files) {
        const std::wstring file = path_below(path, L"models");
        // The length test comes first so that size() - 4 below can't wrap around on a short or
        // empty path.
        if (file.size() < 4 || !path_key(file).ends_with(L".vox")) continue;
        std::string model = wide_to_utf8(file.substr(0, file.size() - 4));
        for (char& c : model)
            if (c == '\\') c = '/';
        return model;
    }
    return "items/short_sword_iron";
}

std::string new_item_id(const ModRecord& mod, const ChoiceLists& lists, const std::string& display_name) {
    return make_new_id(mod, lists, display_name, "objeto");
}

bool create_item(const ModRecord& mod, const ChoiceLists& lists, NewItemKind kind, const std::string& display_name,
                 ContentEntry& entry, std::string& message) {
    return create_item_with_id(mod, kind, display_name, new_item_id(mod, lists, display_name), entry, message);
}

// Writes the item before its recipe, so that a recipe is not left naming an item that was never
// written. The two writes are not undone together: after a failed recipe, calling this again with
// the same id would append the item a second time. The id is used as given, with no test here that
// it is free.
bool create_item_with_id(const ModRecord& mod, NewItemKind kind, const std::string& display_name,
                         const std::string& id, ContentEntry& entry, std::string& message) {
    if (mod_lacks_folder(mod, message)) return false;
    const std::wstring items_file = collection_file_for(mod, L"items");
    if (!append_to_array_file(mod, items_file, item_object(mod, kind, id, display_name), message)) return false;
    entry = make_entry(ContentKind::Item, items_file, id, display_name);
    if (kind == NewItemKind::Material) return true;
    // The item's id serves as the recipe's own id and as its result. For a weapon "x" this gives
    // recipe "x", which makes one "x" from 2 iron_ingot at the anvil.
    const JsonValue recipe = kind == NewItemKind::Weapon ? recipe_object(id, id, "anvil", "iron_ingot", 2)
                                                         : recipe_object(id, id, "campfire", "raw_meat", 1);
    return append_to_array_file(mod, collection_file_for(mod, L"recipes"), recipe, message);
}

bool create_recipe(const ModRecord& mod, const ChoiceLists& lists, ContentEntry& entry, std::string& message) {
    if (mod_lacks_folder(mod, message)) return false;
    // The new id is compared with recipe ids alone, because a recipe may share its id with an
    // item, as those written by create_item_with_id do. They come from a fresh listing of the mod,
    // not from the choice lists.
    IdSet recipe_ids;
    for (const ContentEntry& listed : list_mod_content(mod))
        if (listed.kind == ContentKind::Recipe) recipe_ids.insert(listed.id);
    // The test for a taken file name is always false here: the recipe joins a shared file, so its
    // id names no file.
    const std::string id = first_free_id(mod.id + "_receta", recipe_ids, [](const std::string&) { return false; });
    const std::string result = lists.own_item_ids.empty() ? std::string("stick") : lists.own_item_ids.front();
    const std::wstring recipes_file = collection_file_for(mod, L"recipes");
    if (!append_to_array_file(mod, recipes_file, recipe_object(id, result, "workbench", "stick", 1), message))
        return false;
    // The result goes in as the name, the same member that display_name_member picks for a recipe
    // when the file is listed again.
    entry = make_entry(ContentKind::Recipe, recipes_file, id, result);
    return true;
}

bool create_horde(const ModRecord& mod, const ChoiceLists& lists, const std::string& display_name,
                  ContentEntry& entry, std::string& message) {
    if (mod_lacks_folder(mod, message)) return false;
    // The folder given here must be the one used for own_file_path below; otherwise the free name
    // is looked up in one folder and the file written in another.
    const std::string id = free_file_id(mod, lists, display_name, "horda", L"horde\\hordes");
    JsonValue horde = json_value_empty_object();
    json_at_key(horde, "id") = json_value_string(id);
    json_at_key(horde, "name") = json_value_string(display_name);
    json_at_key(horde, "countScale") = number(1);
    JsonValue unit = json_value_empty_object();
    json_at_key(unit, "mob") = json_value_string(first_own_id(lists.creatures, "crypt_skeleton"));
    json_at_key(unit, "weight") = number(100);
    JsonValue& units = json_at_key(horde, "units");
    // Made an array before anything is pushed: adding to items alone would not change the value's
    // kind.
    units = json_value_empty_array();
    units.items.push_back(std::move(unit));
    const std::wstring path = own_file_path(L"horde\\hordes", id);
    if (!write_mod_json(mod, path, horde, message)) return false;
    entry = make_entry(ContentKind::Horde, path, id, display_name);
    return true;
}

bool create_dungeon(const ModRecord& mod, const ChoiceLists& lists, const std::string& display_name,
                    ContentEntry& entry, std::string& message) {
    if (mod_lacks_folder(mod, message)) return false;
    const std::string id = free_file_id(mod, lists, display_name, "mazmorra", L"dungeons");
    JsonValue dungeon = json_value_empty_object();
    json_at_key(dungeon, "id") = json_value_string(id);
    json_at_key(dungeon, "name") = json_value_string(display_name);
    json_at_key(dungeon, "style") = text("crypt");
    JsonValue& biomes = json_at_key(dungeon, "biomes");
    biomes = json_value_empty_array();
    biomes.items.push_back(text("plains"));
    biomes.items.push_back(text("forest"));
    json_at_key(dungeon, "km") = number_array({0.3, 2});
    json_at_key(dungeon, "level") = number(5);
    json_at_key(dungeon, "floors") = number(1);
    json_at_key(dungeon, "rooms") = number(5);
    // This member takes the id of a horde: the mod's first own one, or "undead" when it has none.
    json_at_key(dungeon, "faction") = json_value_string(first_own_id(lists.hordes, "undead"));
    json_at_key(dungeon, "boss") = text("torvald");
    json_at_key(dungeon, "weight") = number(10);
    JsonValue& theme = json_at_key(dungeon, "theme");
    // Both halves of each pair are plain string literals, so every pair has the same type, which
    // the braced list needs in order to be looped over.
    for (const auto& [key, value] : {std::pair{"wall", "mossy_stone"}, std::pair{"wallAlt", "cobblestone"},
                                     std::pair{"floor", "cobblestone"}, std::pair{"ceiling", "stone"},
                                     std::pair{"pillar", "wood"}, std::pair{"light", "lantern"}})
        json_at_key(theme, key) = text(value);
    const std::wstring path = own_file_path(L"dungeons", id);
    if (!write_mod_json(mod, path, dungeon, message)) return false;
    entry = make_entry(ContentKind::Dungeon, path, id, display_name);
    return true;
}
