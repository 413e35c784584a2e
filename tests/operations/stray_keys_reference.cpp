// The stray-key walk as it first was: each of the mod's nodes against every
// game node at its place. Kept to show that the walk in use finds the same,
// and how much more it looks at.
#include "tests/operations/stray_keys_reference.h"

#include <algorithm>
#include <set>

#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/edit_distance.h"

namespace stray_keys_reference {
namespace {

// Game nodes and game keys looked at.
size_t looks = 0;

// Reads the whole key list on each call, so its cost grows with the object; these comparisons are
// not added to looks.
bool has_member(const JsonNode& object, const std::string& key) {
    return std::count(object.keys.begin(), object.keys.end(), key) > 0;
}

// The list must be non-null and sorted in std::string order; in an unsorted one the binary search
// can miss a key that is there.
bool is_known(const std::vector<std::string>* known_keys, const std::string& key) {
    return std::binary_search(known_keys->begin(), known_keys->end(), key);
}

// The engine's list is trusted for an object when it holds at least 90 % of
// the keys that the game's own documents use there.
bool engine_list_trusted(const std::vector<const JsonNode*>& references, const std::vector<std::string>& known_keys) {
    // A set, so a key used in several documents weighs once in the share.
    std::set<std::string> collected;
    for (const JsonNode* reference : references) {
        ++looks;
        if (reference->kind != JsonKind::Object) continue;
        for (const std::string& key : reference->keys)
            if (!key.empty() && key[0] != '_' && key != "comment") collected.insert(key);
    }
    size_t known = 0;
    for (const std::string& key : collected)
        if (is_known(&known_keys, key)) ++known;
    // The 90 % test in whole numbers: of 10 collected keys, 9 known give 90 >= 90 and pass, 8 give
    // 80 and fail. With nothing collected the list is not trusted.
    return !collected.empty() && known * 10 >= collected.size() * 9;
}

void walk(const JsonNode& node, const std::vector<const JsonNode*>& references, const std::string& prefix,
          NearMisses& near_misses, const std::vector<std::string>* known_keys, std::vector<std::string>* unread_keys);

void walk_object(const JsonNode& node, const std::vector<const JsonNode*>& references, const std::string& prefix,
                 NearMisses& near_misses, const std::vector<std::string>* known_keys,
                 std::vector<std::string>* unread_keys) {
    // The null and empty tests come first because the call dereferences known_keys. Trust is
    // judged anew for each of the mod's objects, from the game objects at its place.
    const bool trusted = known_keys && !known_keys->empty() && unread_keys &&
                         engine_list_trusted(references, *known_keys);
    std::vector<const JsonNode*> objects;
    for (const JsonNode* reference : references)
        if (++looks; reference->kind == JsonKind::Object) objects.push_back(reference);

    for (size_t m = 0; m < node.keys.size(); ++m) {
        const std::string& key = node.keys[m];
        if (stray_key_passed_over(key)) continue;
        // Without a game object at this place there is nothing to compare with, so no key here is
        // reported.
        if (objects.empty()) return;
        // Values are gathered from every game object that has the key, so the walk goes down
        // against all of them at once.
        std::vector<const JsonNode*> found;
        for (const JsonNode* object : objects)
            if (++looks; const JsonNode* value = json_node_find(*object, key)) found.push_back(value);
        if (!found.empty()) {
            walk(node.children[m], found, prefix + key + ".", near_misses, known_keys, unread_keys);
            continue;
        }

        // A stray key: compare it with every game key at this place, ignoring ASCII case.
        const size_t threshold = key.size() > 4 ? 3 : 2;
        const std::wstring stray = path_key(utf8_to_wide(key));
        const std::string path = prefix + key;
        // Set by any close game key the mod's object lacks, not just the closest; it keeps the
        // stray key out of the unread list.
        bool close_key_missing = false;
        const std::string* best = nullptr;
        size_t best_distance = threshold;
        for (const JsonNode* object : objects) {
            for (const std::string& reference_key : object->keys) {
                ++looks;
                if (!game_key_takes_part(reference_key)) continue;
                const size_t distance = edit_distance(stray, path_key(utf8_to_wide(reference_key)));
                if (distance >= threshold) continue;
                if (!has_member(node, reference_key)) close_key_missing = true;
                // Strictly less, so of several keys at the same distance the first met stays.
                if (distance < best_distance) {
                    best_distance = distance;
                    best = &reference_key;
                }
            }
        }
        // The path is looked up first because array elements share one: the same stray key in two
        // elements is listed once.
        if (trusted && !is_known(known_keys, key) && unread_keys->size() < kStrayKeyLimit && !close_key_missing &&
            std::find(unread_keys->begin(), unread_keys->end(), path) == unread_keys->end())
            unread_keys->push_back(path);
        // When the mod's object already has the closest key, no near miss is added, even if
        // another close key is missing.
        if (best && !has_member(node, *best) &&
            std::none_of(near_misses.begin(), near_misses.end(), [&](const auto& pair) { return pair.first == path; }))
            near_misses.emplace_back(path, prefix + *best);
    }
}

void walk(const JsonNode& node, const std::vector<const JsonNode*>& references, const std::string& prefix,
          NearMisses& near_misses, const std::vector<std::string>* known_keys, std::vector<std::string>* unread_keys) {
    // The limit is tested only on entry to a node, so one object can carry the list past it. Once
    // it is reached, the nodes below and after add no unread keys either.
    if (near_misses.size() >= kStrayKeyLimit || references.empty()) return;
    if (node.kind == JsonKind::Array) {
        // Elements of all the game's arrays are pooled, and each of the mod's elements is walked
        // against the whole pool: 500 against 500 is at least 250,000 looks.
        std::vector<const JsonNode*> elements;
        for (const JsonNode* reference : references)
            if (reference->kind == JsonKind::Array)
                for (const JsonNode& element : reference->children) ++looks, elements.push_back(&element);
        if (elements.empty()) return;
        for (const JsonNode& element : node.children)
            walk(element, elements, prefix, near_misses, known_keys, unread_keys);
    } else if (node.kind == JsonKind::Object) {
        walk_object(node, references, prefix, near_misses, known_keys, unread_keys);
    }
}

}  // namespace

size_t find_unknown_keys(const JsonNode& node, const std::vector<const JsonNode*>& references,
                         const std::string& prefix, NearMisses& near_misses,
                         const std::vector<std::string>* known_keys, std::vector<std::string>* unread_keys) {
    // The counter is shared by the whole walk, so it is cleared here to cover this call alone. The
    // two result lists are not cleared: entries already in them count towards the limits.
    looks = 0;
    walk(node, references, prefix, near_misses, known_keys, unread_keys);
    return looks;
}

}  // namespace stray_keys_reference
