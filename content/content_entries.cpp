#include "content/content_entries.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "content/mod_file_writes.h"

#include "foundation/folder_tree.h"
#include "foundation/json_file.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"

namespace {

using ElementTest = std::function<bool(const JsonValue&)>;

std::string no_longer_in_message(const std::wstring& relative) {
    return lang_text("ya no está en ", "it's no longer in ") + wide_to_utf8(relative);
}

std::string not_a_list_message(const std::wstring& relative) {
    return wide_to_utf8(relative) + lang_text(": no es una lista", ": it isn't a list");
}

// The thing inside its document: found by its place and id in an array
// file, the root of a single-object file. Null when it is gone or is no object.
JsonValue* pick_thing(JsonValue& document, const ContentEntry& entry) {
    if (!is_single_object_kind(entry.kind)) return find_entry_object(document, entry);
    return document.kind == JsonKind::Object ? &document : nullptr;
}

// The thing's English object: by id alone in an array file, whose places
// are not those of the thing's own file.
JsonValue* pick_english_texts(JsonValue& document, const ContentEntry& entry) {
    if (!is_single_object_kind(entry.kind)) return find_object_by_id(document, entry.id);
    return pick_thing(document, entry);
}

// An array document to change: a lone object becomes its only element. Other
// roots hold no elements and are not turned into lists here, so that no
// caller writes over something it did not understand.
bool as_element_list(JsonValue& document) {
    if (document.kind == JsonKind::Array) return true;
    if (document.kind != JsonKind::Object) return false;
    JsonValue list = json_value_empty_array();
    list.items.push_back(std::move(document));
    document = std::move(list);
    return true;
}

bool write_file_in_mod(const ModRecord& mod, const std::wstring& relative, const JsonValue& value) {
    const std::wstring full = mod_content_path(mod, relative);
    return save_json_in_mod(full, value);
}

// One file that a removal will change: what stays of it, or nothing at all.
struct PlannedChange {
    std::wstring relative;
    JsonValue remaining;
    bool delete_whole = false;
};

// Reads and filters one array file without writing. A missing file, one with
// nothing to take out and one whose root holds no elements need no change.
bool plan_removal(const ModRecord& mod, const std::wstring& relative, const ElementTest& keep,
                  std::vector<PlannedChange>& changes, std::string& message) {
    const std::wstring full = mod_content_path(mod, relative);
    if (!is_file(full)) return true;
    JsonValue document;
    std::string load_message;
    if (!load_json_file(full, document, &load_message)) {
        message = load_failure_message(relative, load_message);
        return false;
    }
    if (!as_element_list(document)) return true;
    PlannedChange change;
    change.relative = relative;
    change.remaining = json_value_empty_array();
    for (JsonValue& element : document.items)
        if (keep(element)) change.remaining.items.push_back(std::move(element));
    if (change.remaining.items.size() == document.items.size()) return true;
    change.delete_whole = change.remaining.items.empty();
    changes.push_back(std::move(change));
    return true;
}

// `changed`, when given, is set once a file has been written or deleted.
bool apply_changes(const ModRecord& mod, const std::vector<PlannedChange>& changes, std::string& message,
                   bool* changed = nullptr) {
    for (const PlannedChange& change : changes) {
        const std::wstring full = mod_content_path(mod, change.relative);
        const bool written =
            change.delete_whole ? delete_file_in_mod(full) : save_json_in_mod(full, change.remaining);
        if (!written) {
            message = cannot_write_message(change.relative);
            return false;
        }
        if (changed) *changed = true;
    }
    return true;
}

// The English text handed in for a key, when it says something: present,
// not null and not an empty text.
const JsonValue* english_text(const JsonValue& english, const char* key) {
    const JsonValue* text = json_find(english, key);
    if (!text || text->kind == JsonKind::Null) return nullptr;
    if (text->kind == JsonKind::String && text->text.empty()) return nullptr;
    return text;
}

constexpr const char* kEnglishKeys[] = {"name", "description"};

// Whether the thing's English object already holds the texts handed in.
bool holds_english_texts(const JsonValue& object, const JsonValue& english) {
    for (const char* key : kEnglishKeys) {
        const JsonValue* handed = json_find(english, key);
        const JsonValue* held = json_find(object, key);
        if ((handed == nullptr) != (held == nullptr) || (handed && !json_equal(*handed, *held))) return false;
    }
    return true;
}

// The texts handed in put into the thing's English object in place: a text
// changes where it stands, an emptied one goes, every other member stays.
void put_english_texts(JsonValue& object, const JsonValue& english) {
    for (const char* key : kEnglishKeys) {
        const JsonValue* handed = json_find(english, key);
        const JsonValue* held = json_find(object, key);
        if ((handed == nullptr) == (held == nullptr) && (!handed || json_equal(*handed, *held))) continue;
        if (const JsonValue* text = english_text(english, key))
            json_at_key(object, key) = *text;
        else
            json_erase_key(object, key);
    }
}

// A new English object for a thing that has none yet; false when the texts
// say nothing.
bool new_english_object(const ContentEntry& entry, const JsonValue& english, JsonValue& object) {
    object = json_value_empty_object();
    json_at_key(object, "id") = json_value_string(entry.id);
    bool has_text = false;
    for (const char* key : kEnglishKeys)
        if (const JsonValue* text = english_text(english, key)) {
            json_at_key(object, key) = *text;
            has_text = true;
        }
    return has_text;
}

// An English object with nothing but its id says nothing any more.
bool says_nothing(const JsonValue& object) {
    for (const JsonMember& member : object.members)
        if (member.key != "id") return false;
    return true;
}

// The English file of items with the thing's texts: its first object takes
// them in place (later ones with its id go, as they would stand for it too),
// or a new object goes at the end. Untouched when it holds them already.
void update_english_list(JsonValue& list, const ContentEntry& entry, const JsonValue& english) {
    const auto first = find_entry_by_id(list.items, entry);
    if (first == list.items.end()) {
        JsonValue object;
        if (new_english_object(entry, english, object)) list.items.push_back(std::move(object));
        return;
    }
    if (holds_english_texts(*first, english)) return;
    put_english_texts(*first, english);
    const size_t index = size_t(first - list.items.begin());
    for (size_t i = list.items.size(); i-- > index + 1;)
        if (entry_id_matches(list.items[i], entry)) list.items.erase(list.items.begin() + std::ptrdiff_t(i));
    if (says_nothing(list.items[index])) list.items.erase(list.items.begin() + std::ptrdiff_t(index));
}

// Deletes the files at these paths of the content folder in order; false
// with the message at the first that stays, the later ones left alone.
bool delete_files(const ModRecord& mod, const std::vector<std::wstring>& paths, std::string& message,
                  bool& changed) {
    for (const std::wstring& path : paths) {
        const std::wstring full = mod_content_path(mod, path);
        const bool there = is_file(full);
        if (delete_file_in_mod(full)) {
            changed = changed || there;
            continue;
        }
        message = cannot_delete_message(path);
        return false;
    }
    return true;
}

// The race's skill trees of the mod, with their English files.
std::vector<std::wstring> race_skill_tree_paths(const ModRecord& mod, const ContentEntry& race) {
    std::vector<std::wstring> paths;
    for (const std::wstring& path : mod.files) {
        if (!is_in_kind_folder(path, L"skills")) continue;
        JsonValue tree;
        if (!load_json_file(mod_content_path(mod, path), tree) || tree.kind != JsonKind::Object) continue;
        if (json_string_or(tree, "race", "") != race.id) continue;
        paths.push_back(path);
        paths.push_back(english_copy_path(path));
    }
    return paths;
}

// Every file at any depth under models\<mod id>\<race id>.
std::vector<std::wstring> race_model_paths(const ModRecord& mod, const ContentEntry& race) {
    const std::wstring folder = race_models_folder(mod, race.id);
    std::vector<std::wstring> paths;
    for (const std::wstring& path : mod.files)
        if (!path_below(path, folder).empty()) paths.push_back(path);
    return paths;
}

// Takes the picked object out of its array file: the one at the entry's
// place while it still has the entry's id, else the first with the id, so
// that a twin with the same id stays. Nothing is planned when the file is
// missing, holds no elements or no longer holds the thing.
bool plan_picked_removal(const ModRecord& mod, const ContentEntry& entry, std::vector<PlannedChange>& changes,
                         std::string& message) {
    const std::wstring full = mod_content_path(mod, entry.path);
    if (!is_file(full)) return true;
    JsonValue document;
    std::string load_message;
    if (!load_json_file(full, document, &load_message)) {
        message = load_failure_message(entry.path, load_message);
        return false;
    }
    if (!as_element_list(document)) return true;
    const JsonValue* picked = find_entry_object(document, entry);
    if (!picked) return true;
    PlannedChange change;
    change.relative = entry.path;
    change.remaining = json_value_empty_array();
    for (JsonValue& element : document.items)
        if (&element != picked) change.remaining.items.push_back(std::move(element));
    change.delete_whole = change.remaining.items.empty();
    changes.push_back(std::move(change));
    return true;
}

// A thing of the entry's kind with the entry's id that the delete leaves:
// first in the entry's own file as it will be (`own_after`, null when
// nothing of it stays), then in the mod's other files of the kind.
bool find_twin(const ModRecord& mod, const ContentEntry& entry, const JsonValue* own_after, ContentEntry& twin) {
    if (own_after)
        for (ContentEntry& other : entries_of_document(entry.kind, entry.path, *own_after))
            if (other.id == entry.id) {
                twin = std::move(other);
                return true;
            }
    const std::wstring own = path_key(entry.path);
    for (const std::wstring& path : mod.files) {
        ContentKind kind;
        if (!content_kind_of_path(path, kind) || kind != entry.kind || path_key(path) == own) continue;
        for (ContentEntry& other : entries_of_content_file(mod, path, kind))
            if (other.id == entry.id) {
                twin = std::move(other);
                return true;
            }
    }
    return false;
}

// The thing's name, or its file's path when it has none, quoted.
std::string thing_or_file(const std::string& name, const std::wstring& path) {
    return quoted_name(name.empty() ? wide_to_utf8(path) : name);
}

struct KeptPart {
    const char* spanish;
    const char* english;
};
constexpr KeptPart kKeptEnglish{"textos en inglés", "English texts"};
constexpr KeptPart kKeptRecipes{"recetas", "recipes"};
constexpr KeptPart kKeptRaceParts{"árboles de habilidades y modelos", "skill trees and models"};

// What stays because a twin with the same id still uses it; short, for the
// editor's status line.
std::string kept_for_twin_note(const std::vector<KeptPart>& parts, const ContentEntry& twin) {
    std::string spanish, english;
    for (size_t i = 0; i < parts.size(); ++i) {
        spanish += (i ? " y " : "") + std::string(parts[i].spanish);
        english += (i ? " and " : "") + std::string(parts[i].english);
    }
    const std::string twin_text = thing_or_file(twin.name, twin.path);
    return english_interface() ? twin_text + " shares its id: its " + english + " stay."
                               : twin_text + " comparte su id: sus " + spanish + " se quedan.";
}

// The thing a model is named by, and the model text as it names it.
struct ModelUser {
    std::string model;
    std::string thing;
};

void collect_models(const JsonValue& value, std::vector<std::string>& models) {
    for (const JsonMember& member : value.members) {
        if (member.key == "model" && member.value.kind == JsonKind::String) models.push_back(member.value.text);
        collect_models(member.value, models);
    }
    for (const JsonValue& item : value.items) collect_models(item, models);
}

// Every model file that a "model" text of the mod's JSON files names, by
// its path key, with the first thing that names it; the files in `leaving`
// (path keys) are not read.
std::map<std::wstring, ModelUser> model_users(const ModRecord& mod, const std::set<std::wstring>& leaving) {
    std::map<std::wstring, ModelUser> users;
    for (const std::wstring& path : mod.files) {
        const std::wstring key = path_key(path);
        if (!key.ends_with(L".json") || leaving.count(key)) continue;
        JsonValue document;
        if (!load_json_file(mod_content_path(mod, path), document)) continue;
        for (const JsonValue* object : json_objects_of(document)) {
            std::vector<std::string> models;
            collect_models(*object, models);
            std::string name = json_string_or(*object, "name", "");
            if (name.empty()) name = json_string_or(*object, "id", "");
            for (const std::string& model : models)
                users.try_emplace(path_key(model_file_path(model)), ModelUser{model, thing_or_file(name, path)});
        }
    }
    return users;
}

std::string kept_model_note(const ModelUser& user) {
    return english_interface()
               ? "The model " + quoted_name(user.model) + " stays: " + user.thing + " uses it."
               : "El modelo " + quoted_name(user.model) + " se queda: lo usa " + user.thing + ".";
}

}  // namespace

std::string cannot_write_message(const std::wstring& relative) {
    return lang_text("no se pudo escribir ", "couldn't write ") + wide_to_utf8(relative);
}

std::string cannot_delete_message(const std::wstring& relative) {
    return lang_text("no se pudo borrar ", "couldn't delete ") + wide_to_utf8(relative);
}

std::string load_failure_message(const std::wstring& relative, const std::string& load_message) {
    return wide_to_utf8(relative) + ": " + load_message;
}

bool texts_are_utf8(const JsonValue& value) {
    if (value.kind == JsonKind::String && clean_utf8(value.text) != value.text) return false;
    for (const JsonValue& item : value.items)
        if (!texts_are_utf8(item)) return false;
    for (const JsonMember& member : value.members)
        if (clean_utf8(member.key) != member.key || !texts_are_utf8(member.value)) return false;
    return true;
}

std::string not_utf8_message(const std::wstring& relative) {
    return quoted_name(wide_to_utf8(relative)) +
           lang_text(" no está guardado como UTF-8 y el editor no lo reescribe, para no perder sus letras: ábrelo con "
                     "«Abrir su archivo», guárdalo con «Guardar como» y la codificación UTF-8, y vuelve a intentarlo",
                     " isn't saved as UTF-8, and the editor won't rewrite it and lose its letters: open it with 'Open "
                     "its file', save it with 'Save as' and the UTF-8 encoding, and try again");
}

bool entry_id_matches(const JsonValue& element, const ContentEntry& entry) {
    return element.kind == JsonKind::Object && json_string_or(element, "id", "") == entry.id;
}

bool entry_id_differs(const JsonValue& element, const ContentEntry& entry) {
    return !entry_id_matches(element, entry);
}

bool entry_result_differs(const JsonValue& element, const ContentEntry& entry) {
    return element.kind != JsonKind::Object || json_string_or(element, "result", "") != entry.id;
}

std::vector<JsonValue>::iterator find_entry_by_id(std::vector<JsonValue>& elements, const ContentEntry& entry) {
    return std::find_if(elements.begin(), elements.end(),
                        [&](const JsonValue& element) { return entry_id_matches(element, entry); });
}

bool load_content_entry(const ModRecord& mod, const ContentEntry& entry, JsonValue& object, JsonValue& english,
                        std::string& message) {
    JsonValue document;
    std::string load_message;
    if (!load_json_file(mod_content_path(mod, entry.path), document, &load_message)) {
        message = load_failure_message(entry.path, load_message);
        return false;
    }
    const JsonValue* thing = pick_thing(document, entry);
    if (!thing) {
        message = no_longer_in_message(entry.path);
        return false;
    }
    object = *thing;
    english = json_value_empty_object();
    const std::wstring english_full = mod_content_path(mod, english_copy_path(entry.path));
    JsonValue english_document;
    if (is_file(english_full) && load_json_file(english_full, english_document)) {
        if (const JsonValue* texts = pick_english_texts(english_document, entry)) {
            for (const char* key : {"name", "description"})
                if (const JsonValue* text = json_find(*texts, key)) json_at_key(english, key) = *text;
        }
    }
    return true;
}

bool save_content_entry(const ModRecord& mod, const ContentEntry& entry, const JsonValue& object,
                        const JsonValue& english, std::string& message) {
    if (mod_lacks_folder(mod, message)) return false;
    JsonValue document;
    std::string load_message;
    if (!load_json_file(mod_content_path(mod, entry.path), document, &load_message)) {
        message = load_failure_message(entry.path, load_message);
        return false;
    }
    // A single-object file whose root is no longer an object holds something
    // else now: writing the thing over it would lose that.
    JsonValue* target = pick_thing(document, entry);
    if (!target) {
        message = no_longer_in_message(entry.path);
        return false;
    }
    // What is as it was read is not written again, so an untouched thing
    // keeps its file byte for byte.
    const bool content_changes = !json_equal(*target, object);
    const bool read_as_utf8 = texts_are_utf8(document);
    if (content_changes) *target = object;

    const std::wstring english_relative = english_copy_path(entry.path);
    const std::wstring english_full = mod_content_path(mod, english_relative);
    // What the English file holds now and is to hold (null: no file).
    JsonValue english_before, english_after;
    bool english_changes = false;
    const bool english_exists = entry.kind != ContentKind::Recipe && is_file(english_full);
    const bool english_read = english_exists && load_json_file(english_full, english_before, &load_message);
    if (entry.kind == ContentKind::Item) {
        // An items English file holds the texts of every item of the file: it
        // is read before anything is written, and a broken one stops the save.
        if (english_exists && !english_read) {
            message = load_failure_message(english_relative, load_message);
            return false;
        }
        english_after = english_exists ? english_before : json_value_empty_array();
        if (!as_element_list(english_after)) {
            message = not_a_list_message(english_relative);
            return false;
        }
        update_english_list(english_after, entry, english);
        if (english_after.items.empty()) english_after = JsonValue();
        english_changes = english_exists ? !json_equal(english_before, english_after)
                                         : english_after.kind != JsonKind::Null;
    } else if (entry.kind != ContentKind::Recipe) {
        // A thing's own English file: its object takes the texts in place. One
        // that can't be read, or holds no object, is written over only to
        // give the thing texts; without texts it stays as it is.
        if (const JsonValue* held = english_read ? pick_english_texts(english_before, entry) : nullptr) {
            english_after = *held;
            put_english_texts(english_after, english);
            english_changes = !json_equal(*held, english_after);
            if (english_changes && says_nothing(english_after)) english_after = JsonValue();
        } else {
            english_changes = new_english_object(entry, english, english_after);
        }
    }

    if (content_changes && !read_as_utf8) {
        message = not_utf8_message(entry.path);
        return false;
    }
    if (english_changes && !texts_are_utf8(english_before)) {
        message = not_utf8_message(english_relative);
        return false;
    }
    if (content_changes && !save_json_in_mod(mod_content_path(mod, entry.path), document)) {
        message = cannot_write_message(entry.path);
        return false;
    }
    if (!english_changes) return true;
    if (english_after.kind == JsonKind::Null) {
        if (delete_file_in_mod(english_full)) return true;
        message = cannot_delete_message(english_relative);
        return false;
    }
    if (!save_json_in_mod(english_full, english_after)) {
        message = cannot_write_message(english_relative);
        return false;
    }
    return true;
}

bool write_mod_json(const ModRecord& mod, const std::wstring& relative, const JsonValue& value,
                    std::string& message) {
    if (mod_lacks_folder(mod, message)) return false;
    if (!write_file_in_mod(mod, relative, value)) {
        message = cannot_write_message(relative);
        return false;
    }
    return true;
}

bool append_to_array_file(const ModRecord& mod, const std::wstring& relative, const JsonValue& object,
                          std::string& message) {
    if (mod_lacks_folder(mod, message)) return false;
    const std::wstring full = mod_content_path(mod, relative);
    const std::string fix_it = lang_text(" (arréglalo antes de añadir cosas)", " (fix it before adding things)");
    JsonValue document = json_value_empty_array();
    if (is_file(full)) {
        std::string load_message;
        if (!load_json_file(full, document, &load_message)) {
            message = load_failure_message(relative, load_message) + fix_it;
            return false;
        }
        if (!as_element_list(document)) {
            message = not_a_list_message(relative) + fix_it;
            return false;
        }
    }
    document.items.push_back(object);
    if (!write_file_in_mod(mod, relative, document)) {
        message = cannot_write_message(relative);
        return false;
    }
    return true;
}

bool remove_entries_by_id(const ModRecord& mod, std::string& message, const std::wstring& relative,
                          const ContentEntry& entry) {
    std::vector<PlannedChange> changes;
    const ElementTest keep = [&](const JsonValue& element) { return entry_id_differs(element, entry); };
    return plan_removal(mod, relative, keep, changes, message) && apply_changes(mod, changes, message);
}

bool remove_recipes_by_result(const ModRecord& mod, std::string& message, const std::wstring& relative,
                              const ContentEntry& entry) {
    std::vector<PlannedChange> changes;
    const ElementTest keep = [&](const JsonValue& element) { return entry_result_differs(element, entry); };
    return plan_removal(mod, relative, keep, changes, message) && apply_changes(mod, changes, message);
}

bool delete_content_entry(const ModRecord& mod, const ContentEntry& entry, std::string& message, bool* changed,
                          std::vector<std::string>* kept) {
    bool changed_here = false;
    bool& touched = changed ? *changed : changed_here;
    touched = false;
    std::vector<std::string> kept_here;
    std::vector<std::string>& notes = kept ? *kept : kept_here;
    notes.clear();
    if (mod_lacks_folder(mod, message)) return false;
    if (!is_single_object_kind(entry.kind)) {
        // An empty id matches every object without one, in this file and
        // beyond: such a thing can't be told from its neighbours.
        if (entry.id.empty()) {
            message = lang_text("no se puede borrar algo sin id: ", "can't delete a thing without an id: ") +
                      wide_to_utf8(entry.path);
            return false;
        }
        std::vector<PlannedChange> changes;
        if (!plan_picked_removal(mod, entry, changes, message)) return false;
        ContentEntry twin;
        const bool twin_stays = find_twin(mod, entry, changes.empty() ? nullptr : &changes.front().remaining, twin);
        // English texts go by id: a twin in the same file has its texts
        // from the same English file. One in another file has its own.
        const bool twin_in_file = twin_stays && path_key(twin.path) == path_key(entry.path);
        const ElementTest other_id = [&](const JsonValue& element) { return entry_id_differs(element, entry); };
        if (!twin_in_file && !plan_removal(mod, english_copy_path(entry.path), other_id, changes, message))
            return false;
        // A recipe names what it makes by id: it makes the twin as well.
        const bool item = entry.kind == ContentKind::Item;
        if (item && !twin_stays) {
            const ElementTest other_result = [&](const JsonValue& element) {
                return entry_result_differs(element, entry);
            };
            for (const std::wstring& path : mod.files)
                if (is_in_kind_folder(path, L"recipes") && !plan_removal(mod, path, other_result, changes, message))
                    return false;
        }
        if (!apply_changes(mod, changes, message, &touched)) return false;
        std::vector<KeptPart> parts;
        if (twin_in_file) parts.push_back(kKeptEnglish);
        if (item && twin_stays) parts.push_back(kKeptRecipes);
        if (!parts.empty()) notes.push_back(kept_for_twin_note(parts, twin));
        return true;
    }
    // A single-object file is the thing, whatever it holds: also a broken
    // one, or one without an id.
    if (!delete_files(mod, {entry.path, english_copy_path(entry.path)}, message, touched)) return false;
    if (entry.kind != ContentKind::Race || entry.id.empty()) return true;
    // Skill trees and the models folder go by the race's id: a twin race
    // still has them.
    if (ContentEntry twin; find_twin(mod, entry, nullptr, twin)) {
        notes.push_back(kept_for_twin_note({kKeptRaceParts}, twin));
        return true;
    }
    std::vector<std::wstring> extras = race_skill_tree_paths(mod, entry);
    // An id that can't name a folder names no models folder of its own.
    const bool plain = is_plain_name(entry.id);
    if (plain) {
        // A model that something else of the mod names stays, or that thing
        // would no longer load.
        std::set<std::wstring> leaving = {path_key(entry.path), path_key(english_copy_path(entry.path))};
        for (const std::wstring& path : extras) leaving.insert(path_key(path));
        const std::vector<std::wstring> models = race_model_paths(mod, entry);
        const std::map<std::wstring, ModelUser> users =
            models.empty() ? std::map<std::wstring, ModelUser>() : model_users(mod, leaving);
        for (const std::wstring& path : models) {
            if (auto user = users.find(path_key(path)); user != users.end())
                notes.push_back(kept_model_note(user->second));
            else
                extras.push_back(path);
        }
    }
    const bool deleted = delete_files(mod, extras, message, touched);
    if (plain) remove_folder(mod_content_path(mod, race_models_folder(mod, entry.id)));
    if (!deleted) return false;
    if (!plain) {
        message = lang_text("la raza se borró, pero sus modelos se quedan: su id ",
                            "the race was deleted, but its models stay: its id ") +
                  quoted_name(entry.id) + lang_text(" no vale como nombre de carpeta", " can't name a folder");
        return false;
    }
    return true;
}
