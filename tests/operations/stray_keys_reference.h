#pragma once
// The stray-key walk as it first was, for tests and the benchmark: the same
// findings as find_unknown_keys (operations/stray_keys.h), found by walking
// each of the mod's nodes against every game node at its place.
#include "operations/stray_keys.h"

// find_unknown_keys, or the walk as it first was.
using WalkFunction = size_t (*)(const JsonNode&, const std::vector<const JsonNode*>&, const std::string&, NearMisses&,
                                const std::vector<std::string>*, std::vector<std::string>*);

namespace stray_keys_reference {

// As find_unknown_keys; gives how many game nodes and game keys it looked at.
size_t find_unknown_keys(const JsonNode& node, const std::vector<const JsonNode*>& references,
                         const std::string& prefix, NearMisses& near_misses,
                         const std::vector<std::string>* known_keys, std::vector<std::string>* unread_keys);

}  // namespace stray_keys_reference

namespace stray_keys_previous {

// As find_unknown_keys before it indexed the mod's objects: the same
// findings, the same count of what it looked at, in a time that grows with
// the square of one object's keys.
size_t find_unknown_keys(const JsonNode& node, const std::vector<const JsonNode*>& references,
                         const std::string& prefix, NearMisses& near_misses,
                         const std::vector<std::string>* known_keys, std::vector<std::string>* unread_keys);

}  // namespace stray_keys_previous
