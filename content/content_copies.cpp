/*
 * Makes a new creature or race by loading an existing one's JSON, giving it a new id and name, and
 * writing it into the mod. Both creators search the same roots in the same order, pick an id whose
 * files don't exist yet, change the loaded object in memory and write it last, filling `entry`
 * when all writes have succeeded. A race takes more steps: its models are copied before its file
 * is written, and its skill tree follows. A failure midway returns a message and leaves what was
 * already written.
 */
#include "content/content_copies.h"

#include <map>

#include "content/content_entries.h"
#include "content/content_templates.h"
#include "content/mod_file_writes.h"
#include "foundation/folder_tree.h"
#include "operations/mod_files.h"
#include "foundation/json_file.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"

namespace {

// The content folders to search, the mod's first; a missing game adds none.
std::vector<std::wstring> search_roots(const KitEnvironment& environment, const ModRecord& mod) {
    std::vector<std::wstring> roots;
    if (!mod.folder.empty()) roots.push_back(mod_mods_folder(mod.folder));
    if (!environment.game_mods_folder.empty()) roots.push_back(environment.game_mods_folder);
    return roots;
}

// The first object under the folders of one root whose member has the value.
bool find_object_in(const std::wstring& root, std::initializer_list<const wchar_t*> folders, const char* member,
                    const std::string& value, JsonValue& found) {
    // Folder order comes before file order: a match in the first folder wins even if a later
    // folder has one too.
    for (const wchar_t* folder : folders) {
        for (const std::wstring& path : find_json_files(join_path(root, folder))) {
            JsonValue document;
            // A file that can't be read or isn't an object is passed over silently, so one broken
            // file doesn't stop the search.
            if (!load_json_file(path, document) || document.kind != JsonKind::Object) continue;
            if (json_string_or(document, member, "") != value) continue;
            found = std::move(document);
            return true;
        }
    }
    return false;
}

// Both separators count, so "elf/arms\left" gives "left"; a text without one is returned whole.
std::string last_part(const std::string& model) {
    const size_t cut = model.find_last_of("/\\");
    return cut == std::string::npos ? model : model.substr(cut + 1);
}

// Copies the race's models into the mod and points its parts at the copies.
bool copy_race_models(const std::vector<std::wstring>& roots, const ModRecord& mod, const std::string& race_id,
                      JsonValue& race, std::string& message) {
    JsonValue* parts = json_find(race, "parts");
    // A race without a parts list has no models to copy, which is no failure.
    if (!parts || parts->kind != JsonKind::Array) return true;
    // Parts that name the same model text share one copy instead of getting a numbered copy each.
    std::map<std::string, std::string> renamed;  // old model text -> new one
    std::map<std::wstring, bool> targets;        // path keys of the copies made
    for (JsonValue& part : parts->items) {
        const std::string model = part.kind == JsonKind::Object ? json_string_or(part, "model", "") : "";
        if (model.empty()) continue;
        auto known = renamed.find(model);
        if (known == renamed.end()) {
            // Stays as the part's text when the model is unsafe or no root has its file: the part
            // then keeps its old reference and the copy goes on.
            std::string new_model = model;
            std::wstring source;
            // Tested before the text is joined to any root, so that a ".." or a drive letter can't
            // lead the copy to a file outside the content folders.
            if (is_safe_model_text(model)) {
                // The first root with the file wins, so the mod's version of a model is preferred
                // to the game's.
                for (const std::wstring& root : roots) {
                    if (is_file(join_path(root, model_file_path(model)))) {
                        source = join_path(root, model_file_path(model));
                        break;
                    }
                }
            }
            if (!source.empty()) {
                const std::string folder = mod.id + "/" + race_id + "/";
                const std::string base = last_part(model);
                new_model = folder + base;
                // For race my_mod_elf of my_mod, "elf/head" becomes "my_mod/my_mod_elf/head". A
                // later "orc/head" has the same last part, finds that target taken and becomes
                // "my_mod/my_mod_elf/head_2". The number goes on the base each time, so the next
                // try is head_3, not head_2_3.
                for (int number = 2; targets.count(path_key(model_file_path(new_model))) ||
                                     mod_path_taken(mod, model_file_path(new_model));
                     ++number)
                    new_model = folder + base + "_" + std::to_string(number);
                const std::wstring target = mod_content_path(mod, model_file_path(new_model));
                // Copies made for earlier parts stay in the mod when this one fails; the race's
                // file hasn't been written yet at this point.
                if (!copy_file_into_mod(source, target)) {
                    message = lang_text("no se pudo copiar el modelo ", "couldn't copy the model ") + model;
                    return false;
                }
                targets[path_key(model_file_path(new_model))] = true;
            }
            known = renamed.emplace(model, new_model).first;
        }
        json_at_key(part, "model") = json_value_string(known->second);
    }
    return true;
}

}  // namespace

bool is_safe_model_text(const std::string& model) {
    // On Windows a colon can name a drive or a file's alternate stream, so it is refused anywhere
    // in the text.
    if (model.empty() || model.find(':') != std::string::npos) return false;
    size_t start = 0;
    while (true) {
        const size_t end = model.find_first_of("/\\", start);
        const std::string part = model.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The empty test also refuses a separator at the start, at the end or doubled: "elf/"
        // passes "elf", then meets an empty part after the slash.
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

std::vector<std::wstring> find_json_files(const std::wstring& folder) {
    std::vector<std::wstring> found;
    if (folder.empty() || !is_folder(folder)) return found;
    std::vector<std::wstring> files;
    list_mod_files(folder, L"", files);
    for (const std::wstring& relative : files) {
        const std::wstring name = file_name_of(relative);
        // Six characters is ".json" plus at least one before it, so a file named just ".json" is
        // left out.
        if (name.size() >= 6 && path_key(name).ends_with(L".json")) found.push_back(join_path(folder, relative));
    }
    return found;
}

bool create_creature_copy(const KitEnvironment& environment, const ModRecord& mod, const ChoiceLists& lists,
                          const std::string& source_id, const std::string& display_name, ContentEntry& entry,
                          std::string& message) {
    if (mod_lacks_folder(mod, message)) return false;
    JsonValue creature;
    bool found = false;
    // Stops at the first root that has the creature. Whichever of the three folders it came from,
    // the copy is written under mobs.
    for (const std::wstring& root : search_roots(environment, mod))
        if ((found = find_object_in(root, {L"mobs", L"factions", L"villagers"}, "id", source_id, creature))) break;
    if (!found) {
        message = lang_text("no encuentro la criatura ", "can't find the creature ") + source_id;
        return false;
    }
    // The file is tested as well as the id, since a file may stand at that name while holding a
    // thing with another id, and the write below would replace it.
    const std::string id = first_free_id(new_id_base(mod, display_name, "criatura"), taken_ids(mod, lists),
                                         [&](const std::string& candidate) {
                                             return mod_path_taken(mod, L"mobs\\" + utf8_to_wide(candidate) + L".json");
                                         });
    json_at_key(creature, "id") = json_value_string(id);
    json_at_key(creature, "name") = json_value_string(display_name);
    // These two members are dropped; others that aren't set here are carried over from the source
    // as they are.
    json_erase_key(creature, "unique");
    json_erase_key(creature, "appearance");
    if (!json_find(creature, "description")) json_at_key(creature, "description") = json_value_string("");
    // A missing spawn, or one that isn't an object, is replaced by an empty object so that the
    // count and biomes below have a place to go.
    JsonValue& spawn = json_at_key(creature, "spawn");
    if (spawn.kind != JsonKind::Object) spawn = json_value_empty_object();
    const JsonValue* count = json_find(spawn, "count");
    // Written as a negated "> 0" so that zero, negative numbers and NaN all get the default of 2;
    // a count of 5 stays 5.
    if (!count || count->kind != JsonKind::Number || !(count->number > 0))
        json_at_key(spawn, "count") = json_value_number(2);
    // Just a missing member is filled in: a biomes value that is present stays, even an empty
    // list.
    if (!json_find(spawn, "biomes")) {
        JsonValue biomes = json_value_empty_array();
        biomes.items.push_back(json_value_string("plains"));
        json_at_key(spawn, "biomes") = std::move(biomes);
    }
    const std::wstring path = L"mobs\\" + utf8_to_wide(id) + L".json";
    if (!write_mod_json(mod, path, creature, message)) return false;
    entry = ContentEntry{ContentKind::Creature, path, id, display_name};
    return true;
}

std::wstring race_file_path(const std::string& race_id) { return L"races\\" + utf8_to_wide(race_id) + L".json"; }

std::wstring skill_tree_path(const std::string& race_id) { return L"skills\\" + utf8_to_wide(race_id) + L".json"; }

std::string new_race_id(const ModRecord& mod, const ChoiceLists& lists, const std::string& display_name) {
    // The race's file, its skill tree and its models folder are all named
    // after the new id: none of them may stand already.
    return first_free_id(new_id_base(mod, display_name, "raza"), taken_ids(mod, lists),
                         [&](const std::string& candidate) {
                             return mod_path_taken(mod, race_file_path(candidate)) ||
                                    mod_path_taken(mod, skill_tree_path(candidate)) ||
                                    mod_path_taken(mod, race_models_folder(mod, candidate));
                         });
}

bool create_race_copy(const KitEnvironment& environment, const ModRecord& mod, const ChoiceLists& lists,
                      const std::string& source_id, const std::string& display_name, ContentEntry& entry,
                      std::string& message) {
    if (mod_lacks_folder(mod, message)) return false;
    const std::vector<std::wstring> roots = search_roots(environment, mod);
    JsonValue race, skill_tree;
    bool race_found = false, tree_found = false;
    for (const std::wstring& root : roots) {
        // Race and tree are looked for independently, so a race from the mod can be paired with a
        // tree from the game. The tree is matched by its "race" member, as its file name need not
        // be the race's id.
        if (!race_found) race_found = find_object_in(root, {L"races"}, "id", source_id, race);
        if (!tree_found) tree_found = find_object_in(root, {L"skills"}, "race", source_id, skill_tree);
    }
    // Only the race is required; without a tree the copy is made with none.
    if (!race_found) {
        message = lang_text("no encuentro la raza ", "can't find the race ") + source_id;
        return false;
    }
    const std::string id = new_race_id(mod, lists, display_name);
    json_at_key(race, "id") = json_value_string(id);
    json_at_key(race, "name") = json_value_string(display_name);
    // The source's description is cleared, while a creature copy keeps the one it has.
    json_at_key(race, "description") = json_value_string("");
    // Goes before the race is written because it changes the model texts inside `race`; a failed
    // copy also leaves no race file that points at missing models.
    if (!copy_race_models(roots, mod, id, race, message)) return false;
    const std::wstring path = race_file_path(id);
    if (!write_mod_json(mod, path, race, message)) return false;
    if (tree_found) {
        json_at_key(skill_tree, "race") = json_value_string(id);
        // A failure here returns false with the race's file and models already in the mod, and
        // `entry` isn't filled.
        if (!write_mod_json(mod, skill_tree_path(id), skill_tree, message)) return false;
    }
    entry = ContentEntry{ContentKind::Race, path, id, display_name};
    return true;
}
