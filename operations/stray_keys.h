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

// Walks the node beside the game's documents at the same place (read, never
// copied). known_keys is the engine's sorted list, or null; unread_keys is
// null when unread keys are not looked for.
void find_unknown_keys(const JsonNode& node, const std::vector<const JsonNode*>& references, const std::string& prefix,
                       NearMisses& near_misses, const std::vector<std::string>* known_keys,
                       std::vector<std::string>* unread_keys);
