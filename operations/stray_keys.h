#pragma once
// Keys of a mod's JSON that no document of the game has at the same place:
// likely misspellings of a game key (near misses) and keys that the engine
// does not read at all (unread keys).
#include <string>
#include <utility>
#include <vector>

#include "foundation/json_parser.h"

// (key path in the mod, key path of the suggested game key)
using NearMisses = std::vector<std::pair<std::string, std::string>>;

// Lists stop growing at this many entries (near misses tested on entry to each node).
constexpr size_t kStrayKeyLimit = 20;

// A key of the mod that the walk passes over: empty, "comment", beginning
// with "_" or holding a space.
bool stray_key_passed_over(const std::string& key);
// A game key that a stray key is compared with: not empty, not beginning with "_".
bool game_key_takes_part(const std::string& key);

// Walks the node beside the game's documents at the same place (read, never
// copied). known_keys is the engine's sorted list, or null; unread_keys is
// null when unread keys are not looked for. Gives how much it looked at:
// each game node at a place the node reaches once, the keys there once for
// each different stray key, however many of the node's elements come to
// that place, and each key of the node and entry of the lists a bounded
// number of times, however many keys one object holds.
size_t find_unknown_keys(const JsonNode& node, const std::vector<const JsonNode*>& references,
                         const std::string& prefix, NearMisses& near_misses,
                         const std::vector<std::string>* known_keys, std::vector<std::string>* unread_keys);
