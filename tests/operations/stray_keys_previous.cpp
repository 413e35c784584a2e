// The stray-key walk before it indexed each of the mod's objects: the game's
// side gathered once per place, but each stray key looks through its own
// object's keys and through the whole near-miss list, so one object of many
// keys costs their square. Kept for tests and the benchmark.
#include "tests/operations/stray_keys_reference.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>

#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/edit_distance.h"

namespace stray_keys_previous {
namespace {

bool is_known(const std::vector<std::string>& known_keys, const std::string& key) {
    return std::binary_search(known_keys.begin(), known_keys.end(), key);
}

// A game key within reach of a stray key: its place in Place::keys and its distance.
struct CloseKey {
    size_t key = 0;
    size_t distance = 0;
};

// The game's nodes at one place of the walk (one key path; the elements of
// every array there are one place). Each of the mod's nodes at a place is
// held against all of them, so what the walk needs of them is gathered once,
// on first use, however many of the mod's nodes come there: a mod's array of
// N objects beside the game's costs N, not N times N.
struct Place {
    std::vector<const JsonNode*> nodes;  // in the references' order

    // The objects' keys, each once, in the order first met; their values,
    // one place per key (a key repeated in one object counts once there, as
    // json_node_find sees it).
    bool indexed = false;
    bool has_object = false;
    std::vector<const std::string*> keys;
    std::unordered_map<std::string_view, size_t> key_index;
    std::vector<std::unique_ptr<Place>> members;  // parallel to keys
    std::vector<std::wstring> folded_keys;        // path_key of each key, made for the first stray key
    std::unordered_map<std::string, std::vector<CloseKey>> close_keys;  // by stray key
    int trusted = -1;                                                   // engine_list_trusted, once worked out

    bool elements_gathered = false;
    std::unique_ptr<Place> elements;
};

struct Walk {
    NearMisses& near_misses;
    const std::vector<std::string>* known_keys;
    std::vector<std::string>* unread_keys;
    size_t looks = 0;  // nodes, keys and list entries looked at
};

bool has_member(const JsonNode& object, const std::string& key, Walk& walk) {
    const auto found = std::find(object.keys.begin(), object.keys.end(), key);
    walk.looks += static_cast<size_t>(found - object.keys.begin()) + 1;
    return found != object.keys.end();
}

void index_objects(Place& place, Walk& walk) {
    place.indexed = true;
    std::vector<size_t> last_object;  // per key: the object that last gave it a value
    for (size_t n = 0; n < place.nodes.size(); ++n) {
        const JsonNode& object = *place.nodes[n];
        ++walk.looks;
        if (object.kind != JsonKind::Object) continue;
        place.has_object = true;
        for (size_t m = 0; m < object.keys.size(); ++m) {
            ++walk.looks;
            const std::string& key = object.keys[m];
            const auto [found, added] = place.key_index.try_emplace(key, place.keys.size());
            if (added) {
                place.keys.push_back(&key);
                place.members.push_back(std::make_unique<Place>());
                last_object.push_back(SIZE_MAX);
            }
            const size_t k = found->second;
            if (last_object[k] == n || m >= object.children.size()) continue;
            last_object[k] = n;
            place.members[k]->nodes.push_back(&object.children[m]);
        }
    }
}

Place& elements_of(Place& place, Walk& walk) {
    if (!place.elements_gathered) {
        place.elements_gathered = true;
        place.elements = std::make_unique<Place>();
        for (const JsonNode* node : place.nodes) {
            ++walk.looks;
            if (node->kind != JsonKind::Array) continue;
            for (const JsonNode& element : node->children) place.elements->nodes.push_back(&element);
            walk.looks += node->children.size();
        }
    }
    return *place.elements;
}

// The engine's list is trusted for an object when it holds at least 90 % of
// the keys that the game's own documents use there.
bool engine_list_trusted(Place& place, const std::vector<std::string>& known_keys) {
    if (place.trusted < 0) {
        std::set<std::string_view> collected;
        for (const std::string* key : place.keys)
            if (!key->empty() && (*key)[0] != '_' && *key != "comment") collected.insert(*key);
        size_t known = 0;
        for (const std::string_view key : collected)
            if (is_known(known_keys, std::string(key))) ++known;
        place.trusted = !collected.empty() && known * 10 >= collected.size() * 9;
    }
    return place.trusted == 1;
}

// The game keys at the place closer to the stray key than its threshold,
// ignoring ASCII case, in the order first met.
const std::vector<CloseKey>& close_keys_of(Place& place, const std::string& stray_key, Walk& walk) {
    const auto found = place.close_keys.find(stray_key);
    if (found != place.close_keys.end()) return found->second;
    if (place.folded_keys.empty())
        for (const std::string* key : place.keys) place.folded_keys.push_back(path_key(utf8_to_wide(*key)));
    const size_t threshold = stray_key.size() > 4 ? 3 : 2;
    const std::wstring stray = path_key(utf8_to_wide(stray_key));
    std::vector<CloseKey> close;
    for (size_t k = 0; k < place.keys.size(); ++k) {
        ++walk.looks;
        if (!game_key_takes_part(*place.keys[k])) continue;
        const size_t distance = edit_distance(stray, place.folded_keys[k]);
        if (distance < threshold) close.push_back({k, distance});
    }
    return place.close_keys.emplace(stray_key, std::move(close)).first->second;
}

void walk_node(const JsonNode& node, Place& place, const std::string& prefix, Walk& walk);

void walk_object(const JsonNode& node, Place& place, const std::string& prefix, Walk& walk) {
    if (!place.indexed) index_objects(place, walk);
    if (!place.has_object) return;
    const bool trusted = walk.known_keys && !walk.known_keys->empty() && walk.unread_keys &&
                         engine_list_trusted(place, *walk.known_keys);
    for (size_t m = 0; m < node.keys.size(); ++m) {
        const std::string& key = node.keys[m];
        ++walk.looks;
        if (stray_key_passed_over(key)) continue;
        if (const auto found = place.key_index.find(key); found != place.key_index.end()) {
            walk_node(node.children[m], *place.members[found->second], prefix + key + ".", walk);
            continue;
        }

        // A stray key: the closest game key at this place, the first met of equals.
        const std::string path = prefix + key;
        bool close_key_missing = false;
        const std::string* best = nullptr;
        size_t best_distance = SIZE_MAX;
        for (const CloseKey& close : close_keys_of(place, key, walk)) {
            const std::string& reference_key = *place.keys[close.key];
            if (!has_member(node, reference_key, walk)) close_key_missing = true;
            if (close.distance < best_distance) {
                best_distance = close.distance;
                best = &reference_key;
            }
        }
        std::vector<std::string>* unread_keys = walk.unread_keys;
        if (trusted && !is_known(*walk.known_keys, key) && unread_keys->size() < kStrayKeyLimit &&
            !close_key_missing && std::find(unread_keys->begin(), unread_keys->end(), path) == unread_keys->end())
            unread_keys->push_back(path);
        NearMisses& near_misses = walk.near_misses;
        if (!best || has_member(node, *best, walk)) continue;
        const auto listed =
            std::find_if(near_misses.begin(), near_misses.end(), [&](const auto& pair) { return pair.first == path; });
        walk.looks += static_cast<size_t>(listed - near_misses.begin()) + 1;
        if (listed == near_misses.end()) near_misses.emplace_back(path, prefix + *best);
    }
}

void walk_node(const JsonNode& node, Place& place, const std::string& prefix, Walk& walk) {
    if (walk.near_misses.size() >= kStrayKeyLimit || place.nodes.empty()) return;
    if (node.kind == JsonKind::Array) {
        Place& elements = elements_of(place, walk);
        if (elements.nodes.empty()) return;
        for (const JsonNode& element : node.children) walk_node(element, elements, prefix, walk);
    } else if (node.kind == JsonKind::Object) {
        walk_object(node, place, prefix, walk);
    }
}

}  // namespace

size_t find_unknown_keys(const JsonNode& node, const std::vector<const JsonNode*>& references,
                         const std::string& prefix, NearMisses& near_misses,
                         const std::vector<std::string>* known_keys, std::vector<std::string>* unread_keys) {
    Walk walk{near_misses, known_keys, unread_keys};
    Place top;
    top.nodes = references;
    walk_node(node, top, prefix, walk);
    return walk.looks;
}

}  // namespace stray_keys_previous
