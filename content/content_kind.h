#pragma once
// The kinds of content thing that a mod holds. Items and recipes live in
// array files, the other kinds one object per file.
#include <cstdint>

enum class ContentKind : int32_t {
    Item = 0,
    Recipe = 1,
    Creature = 2,  // folders mobs, factions and villagers
    Horde = 3,
    Dungeon = 4,
    Race = 5,
};

// A creature, horde, dungeon or race: its file holds it alone, so the file
// is the thing.
inline bool is_single_object_kind(ContentKind kind) {
    return kind != ContentKind::Item && kind != ContentKind::Recipe;
}
