/*
 * Finds a value in a JSON tree from a list of segments, and finds the matching place in a second
 * document whose arrays may differ in order or length. walk_to_counterpart moves two pointers
 * together: the main document decides whether a segment is a key or an index, and the second
 * follows by key, id or position. ensure_counterpart_by_id makes a similar walk but writes to the
 * second document so that the place exists. Entries with an id pair by that id and by how many
 * entries before them bear it. Returned pointers lead into the documents themselves, so changing
 * those can invalidate them.
 */
#include "content/settings_paths.h"

#include <cstdint>

namespace {

// A digit segment as an array index; false past 4294967295, which indexes
// no array.
bool segment_index(const std::string& segment, size_t& index) {
    if (!is_all_digits(segment)) return false;
    uint64_t value = 0;
    for (char c : segment) {
        value = value * 10 + uint64_t(c - '0');
        // Checked after each digit, so the 64-bit value can't wrap however long the segment is.
        if (value > UINT32_MAX) return false;
    }
    index = size_t(value);
    return true;
}

// Anything but an object has no id, so plain values in arrays are paired by position.
std::string element_id(const JsonValue& element) {
    return element.kind == JsonKind::Object ? json_string_or(element, "id", "") : std::string();
}

// How many entries before `index` bear the same id: an id written twice
// pairs its second entry with the other list's second entry of that id.
size_t id_occurrence(const std::vector<JsonValue>& items, size_t index, const std::string& id) {
    // With the ids a, b, a, index 2 gives 1: one "a" stands before it.
    size_t before = 0;
    for (size_t i = 0; i < index; ++i)
        if (element_id(items[i]) == id) ++before;
    return before;
}

// The place of the `occurrence`-th entry of the id in `items`; items.size()
// when there is none.
size_t entry_with_id(const std::vector<JsonValue>& items, const std::string& id, size_t occurrence) {
    // The count goes down only at entries that match. Occurrence 1 of "a" in a, c, a passes index
    // 0 and returns 2.
    for (size_t i = 0; i < items.size(); ++i)
        if (element_id(items[i]) == id && occurrence-- == 0) return i;
    return items.size();
}

}  // namespace

bool is_all_digits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

const JsonValue* json_at_segments(const JsonValue& document, const PathSegments& segments) {
    // An empty list of segments returns the document itself.
    const JsonValue* here = &document;
    for (const std::string& segment : segments) {
        if (here->kind == JsonKind::Array) {
            size_t index = 0;
            if (!segment_index(segment, index) || index >= here->items.size()) return nullptr;
            here = &here->items[index];
        } else if (here->kind == JsonKind::Object) {
            here = json_find(*here, segment);
            if (!here) return nullptr;
        } else {
            return nullptr;
        }
    }
    return here;
}

namespace {

// The walk of counterpart_by_id; when `path` is given, it receives the
// segments that lead to the counterpart in the second document.
const JsonValue* walk_to_counterpart(const JsonValue& main, const JsonValue& second, const PathSegments& segments,
                                     PathSegments* path) {
    const JsonValue* main_here = &main;
    const JsonValue* second_here = &second;
    if (path) path->clear();
    for (const std::string& segment : segments) {
        // The second document lost the trail at an earlier segment, so nothing further down can
        // match.
        if (!second_here) return nullptr;
        if (main_here->kind == JsonKind::Object) {
            main_here = json_find(*main_here, segment);
            if (!main_here) return nullptr;
            second_here = second_here->kind == JsonKind::Object ? json_find(*second_here, segment) : nullptr;
            if (path) path->push_back(segment);
            continue;
        }
        size_t index = 0;
        if (main_here->kind != JsonKind::Array || !segment_index(segment, index)) return nullptr;
        if (index >= main_here->items.size()) return nullptr;
        // Kept because main_here moves on to the element, while id_occurrence needs the whole
        // list.
        const JsonValue* main_here_list = main_here;
        main_here = &main_here->items[index];
        if (second_here->kind != JsonKind::Array) {
            second_here = nullptr;
            continue;
        }
        const std::string id = element_id(*main_here);
        const std::vector<JsonValue>& items = second_here->items;
        size_t match = items.size();
        if (!id.empty()) {
            match = entry_with_id(items, id, id_occurrence(main_here_list->items, index, id));
        } else if (index < items.size() && element_id(items[index]).empty()) {
            match = index;
        }
        second_here = match < items.size() ? &items[match] : nullptr;
        // With no match this adds the list's size, so `path` means something only when the walk
        // returns a value.
        if (path) path->push_back(std::to_string(match));
    }
    return second_here;
}

}  // namespace

const JsonValue* counterpart_by_id(const JsonValue& main, const JsonValue& second, const PathSegments& segments) {
    return walk_to_counterpart(main, second, segments, nullptr);
}

bool counterpart_path_by_id(const JsonValue& main, const JsonValue& second, const PathSegments& segments,
                            PathSegments& path) {
    // The path can differ from `segments` in its indexes: entry 0 of the main list may be entry 3
    // of the second.
    return walk_to_counterpart(main, second, segments, &path) != nullptr;
}

JsonValue* ensure_counterpart_by_id(const JsonValue& main, JsonValue& second, const PathSegments& segments) {
    const JsonValue* main_here = &main;
    JsonValue* second_here = &second;
    for (const std::string& segment : segments) {
        if (main_here->kind == JsonKind::Object) {
            // A value of another kind at this place is replaced, and what it held is lost. The
            // same goes for arrays below.
            if (second_here->kind != JsonKind::Object) *second_here = json_value_empty_object();
            main_here = json_find(*main_here, segment);
            // The main document must have the whole path. On a null return, containers already
            // made in the second one stay there.
            if (!main_here) return nullptr;
            second_here = &json_at_key(*second_here, segment);
            continue;
        }
        size_t index = 0;
        if (main_here->kind != JsonKind::Array || !segment_index(segment, index)) return nullptr;
        if (index >= main_here->items.size()) return nullptr;
        if (second_here->kind != JsonKind::Array) *second_here = json_value_empty_array();
        // Counted while main_here is still the list; the next line moves it to the element.
        const size_t occurrence = id_occurrence(main_here->items, index, element_id(main_here->items[index]));
        main_here = &main_here->items[index];
        const std::string id = element_id(*main_here);
        std::vector<JsonValue>& items = second_here->items;
        if (!id.empty()) {
            size_t match = entry_with_id(items, id, occurrence);
            // Entries of the id that the second list lacks are added, up to this one.
            while (match == items.size()) {
                // Each round adds one entry bearing only the id, so the loop ends. For occurrence
                // 1 in a list without that id, two are added and the second is taken.
                JsonValue fresh = json_value_empty_object();
                json_at_key(fresh, "id") = json_value_string(id);
                items.push_back(std::move(fresh));
                match = entry_with_id(items, id, occurrence);
            }
            // Taken after the last push_back, which may have moved the items.
            second_here = &items[match];
        } else {
            while (items.size() <= index) items.push_back(JsonValue());
            second_here = &items[index];
        }
    }
    return second_here;
}
