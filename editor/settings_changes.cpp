/*
 * Keeps the mod's document and its English one in step while a value, a text or a list entry
 * changes. Each entry point finds its place in the mod's document first and then the matching
 * place in the English one, pairing list entries by id, or by position when they have none.
 * Putting the game's value back ends in set_english_text, where a null text leads to
 * take_out_english_text, which also clears the containers it empties. Both documents are changed
 * in place, in an order that matters, since the pairing is read from the mod's document as it
 * stands at that moment.
 */
#include "editor/settings_changes.h"

#include <cstddef>
#include <set>

#include "editor/settings_rows.h"

namespace editor {
namespace {

// An entry that isn't an object, or an object without an id, gives the empty string, which the
// callers below read as "has no id".
std::string entry_id(const JsonValue& entry) {
    return entry.kind == JsonKind::Object ? json_string_or(entry, "id", "") : std::string();
}

// The first object of the list with the id, or the list's end.
std::vector<JsonValue>::iterator find_by_id(JsonValue& list, const std::string& id) {
    for (auto element = list.items.begin(); element != list.items.end(); ++element)
        if (element->kind == JsonKind::Object && entry_id(*element) == id) return element;
    return list.items.end();
}

// A null pointer or a value that isn't an array counts as a list without the id, so the result of
// a lookup can be passed in unchecked.
bool list_has_id(const JsonValue* list, const std::string& id) {
    if (!list || list->kind != JsonKind::Array) return false;
    for (const JsonValue& element : list->items)
        if (element.kind == JsonKind::Object && entry_id(element) == id) return true;
    return false;
}

// Whether nothing is left in the value that says anything: an empty object
// or list, or (for an entry of a list, paired by its id) an object holding
// its id alone.
bool left_empty(const JsonValue& value, bool list_entry) {
    // Plain values never count as empty, not even an empty text. {"id":"a"} counts as empty for an
    // entry of a list but not for an object standing elsewhere, where the id is content of its
    // own.
    if (value.kind == JsonKind::Array) return value.items.empty();
    if (value.kind != JsonKind::Object) return false;
    if (value.members.empty()) return true;
    return list_entry && value.members.size() == 1 && value.members[0].key == "id" && !entry_id(value).empty();
}

// Takes out the English text at the mod's place, and what that leaves empty.
void take_out_english_text(SettingsDocument& document, const PathSegments& key_path) {
    JsonValue& english = document.mod_en;
    PathSegments path;
    if (english.kind == JsonKind::Null || !counterpart_path_by_id(document.mod, english, key_path, path)) return;
    // Climbs from the text towards the root, one segment a round, and stops at the first container
    // that still says something. With {"items":[{"id":"a","name":"A"}]} and the path items/0/name,
    // the name goes first, then the entry left with its id alone, then the empty list under
    // "items", and the root ends as {}.
    while (!path.empty()) {
        const std::string last = path.back();
        path.pop_back();
        JsonValue* parent = const_cast<JsonValue*>(json_at_segments(english, path));
        if (!parent) return;
        if (parent->kind == JsonKind::Object) {
            json_erase_key(*parent, last);
        } else if (parent->kind == JsonKind::Array) {
            const size_t index = std::stoul(last);
            if (index >= parent->items.size()) return;
            const bool by_id = !entry_id(parent->items[index]).empty();
            // In a list of three entries without ids, index 1 stays where it is and ends the
            // climb, while index 2 can go.
            if (!by_id && index + 1 != parent->items.size()) return;
            parent->items.erase(parent->items.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            return;
        }
        // The path already names the parent here, so one segment less names its holder. Only an
        // array as holder makes an object with nothing but an id count as empty.
        bool is_list_entry = false;
        if (!path.empty()) {
            PathSegments above(path.begin(), path.end() - 1);
            const JsonValue* holder = json_at_segments(english, above);
            is_list_entry = holder && holder->kind == JsonKind::Array;
        }
        if (!left_empty(*parent, is_list_entry)) return;
    }
    if (left_empty(english, false) && document.game_en.kind == JsonKind::Null) english = JsonValue{};
}

}  // namespace

void set_english_text(SettingsDocument& document, const PathSegments& key_path, const JsonValue& text) {
    if (text.kind == JsonKind::Null) return take_out_english_text(document, key_path);
    if (JsonValue* place = ensure_counterpart_by_id(document.mod, document.mod_en, key_path)) *place = text;
}

bool put_game_value(SettingsDocument& document, const PathSegments& key_path) {
    const JsonValue* game = game_value_at(document, key_path);
    JsonValue* mine = const_cast<JsonValue*>(json_at_segments(document.mod, key_path));
    if (!game || !mine) return false;
    const JsonValue* game_english = game_english_at(document, key_path);
    // A missing English text becomes a null value, which makes set_english_text take the mod's own
    // one out.
    const JsonValue english = game_english ? *game_english : JsonValue{};
    *mine = *game;
    // Runs after the mod's value is replaced, because the English place is found by way of the
    // mod's document.
    set_english_text(document, key_path, english);
    return true;
}

bool change_list_entry(SettingsDocument& document, const PathSegments& list_path, uint64_t index,
                       ListEntryChange change) {
    JsonValue* list = const_cast<JsonValue*>(json_at_segments(document.mod, list_path));
    if (!list || list->kind != JsonKind::Array || index >= list->items.size()) return false;
    JsonValue* english_list = nullptr;
    if (document.mod_en.kind != JsonKind::Null)
        english_list = const_cast<JsonValue*>(counterpart_by_id(document.mod, document.mod_en, list_path));
    // A counterpart that isn't a list is treated as none, and then only the mod's list changes.
    if (english_list && english_list->kind != JsonKind::Array) english_list = nullptr;
    // Copied before anything is erased, since the English side is still paired by this id once the
    // entry is gone.
    const std::string id = entry_id(list->items[index]);
    // Entries without an id are paired with their English texts by position.
    const bool english_by_position = english_list && id.empty() && index < english_list->items.size();
    const auto at = [](JsonValue& array, uint64_t position) {
        return array.items.begin() + static_cast<std::ptrdiff_t>(position);
    };
    if (change == ListEntryChange::Delete) {
        // The mod's entry goes first, so that list_has_id below sees only the entries that remain.
        // If two entries share an id, deleting one keeps the English text for the other.
        list->items.erase(at(*list, index));
        if (english_by_position) english_list->items.erase(at(*english_list, index));
        // The English text of an id that no entry has any more, and that the
        // game's English file doesn't hold, would stay in the mod for nothing.
        if (english_list && !id.empty() && !list_has_id(list, id) &&
            !list_has_id(game_english_at(document, list_path), id)) {
            const auto english = find_by_id(*english_list, id);
            if (english != english_list->items.end()) english_list->items.erase(english);
        }
        return true;
    }
    // Taken off the list so that the copy can get a new id while the original keeps its own.
    JsonValue copy = list->items[index];
    if (english_by_position) {
        const JsonValue english_copy = english_list->items[index];
        english_list->items.insert(at(*english_list, index + 1), english_copy);
    }
    if (!id.empty()) {
        const std::string copy_id = unused_copy_id(*list, id);
        json_at_key(copy, "id") = json_value_string(copy_id);
        const auto english = english_list ? find_by_id(*english_list, id) : std::vector<JsonValue>::iterator{};
        // An original without an English text gives a copy without one.
        if (english_list && english != english_list->items.end()) {
            JsonValue english_copy = *english;
            json_at_key(english_copy, "id") = json_value_string(copy_id);
            // A text left under the new id by an earlier entry gives way.
            const auto stale = find_by_id(*english_list, copy_id);
            if (stale != english_list->items.end())
                *stale = std::move(english_copy);
            else
                english_list->items.insert(english + 1, std::move(english_copy));
        }
    }
    list->items.insert(at(*list, index + 1), std::move(copy));
    return true;
}

// Looks only at the given list. With "boar" and "boar_2" taken, a copy of "boar" becomes "boar_3",
// and a copy of "boar_2" becomes "boar_2_2".
std::string unused_copy_id(const JsonValue& list, const std::string& id) {
    std::set<std::string> taken;
    for (const JsonValue& element : list.items)
        if (element.kind == JsonKind::Object) taken.insert(json_string_or(element, "id", ""));
    std::string candidate = id + "_2";
    for (int counter = 3; taken.count(candidate); ++counter) candidate = id + "_" + std::to_string(counter);
    return candidate;
}

}  // namespace editor
