#pragma once
// A mod's document beside the game's, in the shapes whose stray-key walk
// once cost the square of their size, for tests and the benchmark.
#include <string>
#include <vector>

#include "foundation/json_parser.h"

struct StrayKeyShape {
    const char* name;
    JsonNode game;
    JsonNode mod;
    std::vector<std::string> known;  // the engine's keys, sorted
};

// {"pad": [N objects]} beside the game's list, each of the mod's with one
// key more than the game's.
StrayKeyShape settings_list(size_t count);
// One object of N keys "weigth" beside {"weight": 1}: one near miss.
StrayKeyShape equal_near_misses(size_t count);
// One object of N different keys, each two characters from "weight": N near
// misses, far past the list's limit.
StrayKeyShape different_near_misses(size_t count);
// One object of N keys "Weight" and the key "weight", the engine's list
// trusted: stray keys whose close key is there, so one unread key.
StrayKeyShape equal_unread_keys(size_t count);

// All four, N each.
std::vector<StrayKeyShape> stray_key_shapes(size_t count);
