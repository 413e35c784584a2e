#include "operations/stray_keys.h"

#include <gtest/gtest.h>

#include "foundation/platform.h"
#include "operations/edit_distance.h"
#include "tests/operations/stray_key_shapes.h"
#include "tests/operations/stray_keys_reference.h"

namespace {

TEST(EditDistance, InsertionsDeletionsAndSubstitutions) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        size_t distance;
    };
    const Case cases[] = {
        {L"mobs", L"mob", 1},       {L"mob", L"mobs", 1},          {L"items", L"itens", 1},
        {L"", L"abc", 3},           {L"abc", L"", 3},              {L"", L"", 0},
        {L"Name", L"name", 1},      {L"kitten", L"sitting", 3},    {L"flaw", L"lawn", 2},
        {L"dungeons", L"dungeons", 0}, {L"a\u00f1o", L"ano", 1},   {L"ab", L"ba", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(edit_distance(c.a, c.b), c.distance) << wide_to_utf8(c.a) << " / " << wide_to_utf8(c.b);
}

JsonNode parsed(const std::string& text) {
    JsonNode node;
    JsonError error;
    EXPECT_TRUE(parse_json(text, node, error)) << text << ": " << error.message;
    return node;
}

struct Walk {
    NearMisses near_misses;
    std::vector<std::string> unread;
};

// known: null for no engine list (and then no unread-key list either).
Walk walk(const std::string& mod, const std::vector<std::string>& references, const std::vector<std::string>* known,
          WalkFunction function = &find_unknown_keys) {
    const JsonNode node = parsed(mod);
    std::vector<JsonNode> documents;
    for (const std::string& text : references) documents.push_back(parsed(text));
    std::vector<const JsonNode*> pointers;
    for (const JsonNode& document : documents) pointers.push_back(&document);
    Walk result;
    function(node, pointers, "", result.near_misses, known, known ? &result.unread : nullptr);
    return result;
}

TEST(FindUnknownKeys, NearMissesAndUnreadKeys) {
    const std::vector<std::string> known = {"attack", "damage", "hp", "id", "name", "speed"};  // sorted
    struct Case {
        const char* label;
        const char* mod;
        std::vector<std::string> references;
        NearMisses near_misses;
        std::vector<std::string> unread;
    };
    const std::vector<Case> cases = {
        // 2 is not below the threshold of a 4-byte key.
        {"nmae", R"({"nmae":"x"})", {R"({"name":"y"})"}, {}, {"nmae"}},
        {"damge", R"({"damge":1})", {R"({"damage":2})"}, {{"damge", "damage"}}, {}},
        // The close key is there already: only an unread key.
        {"Damage beside damage", R"({"Damage":1,"damage":2})", {R"({"damage":3})"}, {}, {"Damage"}},
        {"passed over", R"({"comment":{"dmg":1},"_note":{"dmg":1},"a b":{"dmg":1}})", {R"({"damage":1})"}, {}, {}},
        {"dmg in attack", R"({"attack":{"dmg":1}})", {R"({"attack":{"damage":1}})"}, {}, {"attack.dmg"}},
        {"damag in attack", R"({"attack":{"damag":1}})", {R"({"attack":{"damage":1}})"},
         {{"attack.damag", "attack.damage"}}, {}},
        // Arrays add nothing to the path; every element of every reference array counts.
        {"array elements", R"({"loot":[{"hp":1},{"sped":2}]})",
         {R"({"loot":[{"speed":1}]})", R"({"loot":[{"hp":1}]})"}, {{"loot.sped", "loot.speed"}}, {}},
        {"one path once", R"([{"zzzzzz":1},{"zzzzzz":2}])", {R"([{"hp":1}])"}, {}, {"zzzzzz"}},
        // Reference keys beginning with "_" take no part.
        {"underscore reference", R"({"dmage":1})", {R"({"_dmage":1,"hp":2})"}, {}, {"dmage"}},
        {"matching kinds only", R"({"hp":[1]})", {R"({"hp":{"x":1}})"}, {}, {}},
        {"no object reference", R"({"zzzzzz":1})", {R"([1])"}, {}, {}},
        {"no references", R"({"zzzzzz":1})", {}, {}, {}},
        // Case does not count for the distance: Speed is the game's speed misspelt.
        {"case ignored", R"({"Sped":1})", {R"({"speed":1})"}, {{"Sped", "speed"}}, {}},
    };
    for (const Case& c : cases) {
        const Walk result = walk(c.mod, c.references, &known);
        EXPECT_EQ(result.near_misses, c.near_misses) << c.label;
        EXPECT_EQ(result.unread, c.unread) << c.label;
    }
}

TEST(FindUnknownKeys, WithoutEngineListOnlyNearMisses) {
    const Walk result = walk(R"({"nmae":1,"damge":2})", {R"({"name":1,"damage":2})"}, nullptr);
    EXPECT_EQ(result.near_misses, (NearMisses{{"damge", "damage"}}));
    const std::vector<std::string> empty;
    EXPECT_TRUE(walk(R"({"zzzzzz":1})", {R"({"hp":1})"}, &empty).unread.empty());
}

// A key stem followed by a number, as a quoted JSON member "stem<n>":1.
std::string numbered_member(const char* stem, int number) {
    std::string member = "\"";
    member += stem;
    member += std::to_string(number);
    member += "\":1";
    return member;
}

std::string object_of(const char* stem, int first, int count) {
    std::string object = "{";
    for (int i = 0; i < count; ++i) {
        if (i) object += ",";
        object += numbered_member(stem, first + i);
    }
    return object + "}";
}

// Ten game keys k0..k9; the engine knows the first `known_count` of them.
Walk trust_walk(size_t known_count) {
    std::string reference = object_of("k", 0, 10);
    reference.insert(reference.size() - 1, ",\"comment\":1,\"_x\":1");  // neither counts for the trust
    std::vector<std::string> known;
    for (size_t i = 0; i < known_count; ++i) known.push_back(std::string("k") + char('0' + i));
    // k1x is a near miss of k1; zzzzzzzz is close to nothing.
    return walk(R"({"k1x":1,"zzzzzzzz":2})", {reference}, &known);
}

TEST(FindUnknownKeys, EngineListTrustedAtNinetyPercent) {
    const Walk trusted = trust_walk(9);
    EXPECT_EQ(trusted.unread, (std::vector<std::string>{"zzzzzzzz"}));
    EXPECT_EQ(trusted.near_misses, (NearMisses{{"k1x", "k1"}}));
    const Walk untrusted = trust_walk(8);
    EXPECT_TRUE(untrusted.unread.empty());
    EXPECT_EQ(untrusted.near_misses, (NearMisses{{"k1x", "k1"}}));
}

TEST(FindUnknownKeys, ListLimits) {
    const std::vector<std::string> known = {"hp"};
    const Walk unread = walk(object_of("zzzzzz", 100, 25), {R"({"hp":1})"}, &known);
    ASSERT_EQ(unread.unread.size(), 20u);
    EXPECT_EQ(unread.unread.back(), "zzzzzz119");

    // The near-miss limit is tested on entry to a node: one object carries the
    // list past 20, the next element is not looked at.
    const std::string reference = object_of("length", 100, 25), object = object_of("lenght", 100, 25);
    const Walk near = walk("[" + object + R"(,{"lenght100":1}])", {"[" + reference + "]"}, nullptr);
    EXPECT_EQ(near.near_misses.size(), 25u);
}

// A small document from a seed: objects, arrays and numbers, keys from a
// short list of near ones.
std::string made_document(uint32_t& seed, int depth) {
    auto next = [&](uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    static const char* const keys[] = {"hp",   "hq",     "speed", "sped",    "Speed", "_x",   "comment",
                                       "loot", "looot",  "a",     "b",       "ab",    "zzzzzz", "a b"};
    const uint32_t shape = depth >= 3 ? 2 : next(3);
    if (shape == 2) return std::to_string(next(10));
    std::string text = shape == 0 ? "{" : "[";
    const uint32_t count = next(5);
    for (uint32_t i = 0; i < count; ++i) {
        if (i) text += ",";
        if (shape == 0) text += std::string("\"") + keys[next(std::size(keys))] + "\":";
        text += made_document(seed, depth + 1);
    }
    return text + (shape == 0 ? "}" : "]");
}

// The walk as it first was (each of the mod's nodes against every game node
// at its place), the walk before it indexed the mod's objects and the walk in
// use find the same, on cases chosen by hand and on small documents made from
// a few keys that are near each other.
TEST(FindUnknownKeys, FindsWhatTheFirstWalkFound) {
    const std::vector<std::string> known = {"a", "ab", "hp", "loot", "speed"};  // sorted
    struct Case {
        const char* label;
        std::string mod;
        std::vector<std::string> references;
    };
    std::vector<Case> cases = {
        {"elements against elements", R"([{"a":1,"sped":2},{"a":1,"hq":1},{"b":1}])",
         {R"([{"a":1,"speed":1},{"hp":1}])", R"([{"b":{"a":1}}])"}},
        {"arrays in arrays", R"({"loot":[[{"sped":1}],[{"hq":1,"hp":1}]]})",
         {R"({"loot":[[{"speed":1}],[{"hp":2}]]})"}},
        {"a key twice in one game object", R"({"a":{"sped":1}})", {R"({"a":{"x":1},"a":{"speed":1}})"}},
        {"mixed kinds at one place", R"({"a":[{"sped":1}],"b":{"hq":1}})",
         {R"({"a":{"speed":1},"b":[{"hp":1}]})", R"({"a":[{"speed":1}],"b":{"hp":1}})"}},
        {"equal distances: the first met", R"([{"hx":1}])", {R"([{"hq":1},{"hp":1}])"}},
        {"near-miss limit across elements",
         "[" + object_of("lenght", 100, 15) + "," + object_of("lenght", 115, 15) + "]",
         {"[" + object_of("length", 100, 30) + "]"}},
        {"unread limit across elements", "[" + object_of("zzzzzz", 100, 15) + "," + object_of("zzzzzz", 115, 15) + "]",
         {R"([{"hp":1}])"}},
    };
    uint32_t seed = 31;
    for (int i = 0; i < 400; ++i) {
        Case made{"made", made_document(seed, 0), {}};
        for (uint32_t r = seed % 3; r < 3; ++r) made.references.push_back(made_document(seed, 0));
        cases.push_back(std::move(made));
    }
    for (const Case& c : cases) {
        for (const std::vector<std::string>* list : {&known, static_cast<const std::vector<std::string>*>(nullptr)}) {
            const Walk now = walk(c.mod, c.references, list);
            for (const WalkFunction earlier :
                 {&stray_keys_reference::find_unknown_keys, &stray_keys_previous::find_unknown_keys}) {
                const Walk first = walk(c.mod, c.references, list, earlier);
                EXPECT_EQ(now.near_misses, first.near_misses) << c.label << ": " << c.mod;
                EXPECT_EQ(now.unread, first.unread) << c.label << ": " << c.mod;
            }
        }
    }
}

// A settings list of N objects in the game and in the mod's copy, each of the
// mod's with a near miss and a stray key: the walk looks at each game node a
// bounded number of times, so what it looks at grows as N does, not as N².
size_t looks_at_list(size_t count, bool first_walk) {
    std::string game = R"({"pad":[)", mod = R"({"pad":[)";
    for (size_t i = 0; i < count; ++i) {
        if (i) game += ",", mod += ",";
        game += R"({"a":1.5,"speed":"x"})";
        mod += R"({"a":1.5,"sped":"x","zzzzzz":2})";
    }
    const JsonNode game_node = parsed(game + "]}"), mod_node = parsed(mod + "]}");
    const std::vector<std::string> known = {"a", "pad", "speed"};
    NearMisses near_misses;
    std::vector<std::string> unread;
    const std::vector<const JsonNode*> references = {&game_node};
    const size_t looks =
        first_walk ? stray_keys_reference::find_unknown_keys(mod_node, references, "", near_misses, &known, &unread)
                   : find_unknown_keys(mod_node, references, "", near_misses, &known, &unread);
    EXPECT_EQ(near_misses, (NearMisses{{"pad.sped", "pad.speed"}}));
    EXPECT_EQ(unread, std::vector<std::string>{"pad.zzzzzz"});
    return looks;
}

TEST(FindUnknownKeys, LooksGrowWithTheListNotItsSquare) {
    const size_t small = looks_at_list(500, false), large = looks_at_list(2000, false);
    EXPECT_LE(large, 4 * small + 50) << small << " then " << large;
    // Each element: the game's two keys, the mod's three and their lookups.
    EXPECT_LE(large, 20u * 2000) << "looks per element";
    // The first walk looked at every game element for each of the mod's.
    EXPECT_GE(looks_at_list(500, true), 500u * 500);
}

struct Looked {
    size_t looks = 0;
    NearMisses near_misses;
    std::vector<std::string> unread;
};

Looked looks_at(const StrayKeyShape& shape, WalkFunction function) {
    Looked looked;
    looked.looks = function(shape.mod, {&shape.game}, "", looked.near_misses, &shape.known, &looked.unread);
    return looked;
}

// One object of many keys, equal or all different, near misses or unread
// keys, and a long list: what the walk looks at (the mod's keys, the game's,
// the entries of its lists) grows as the document does, not as its square.
// The walk before it indexed the mod's objects found the same, looking at
// each key's whole object and at the whole near-miss list.
TEST(FindUnknownKeys, LooksGrowWithOneObjectsKeysNotTheirSquare) {
    const std::vector<StrayKeyShape> small = stray_key_shapes(1000), large = stray_key_shapes(4000);
    const size_t expected_near_misses[] = {0, 1, 4000, 0};
    const size_t expected_unread[] = {1, 0, 0, 1};
    for (size_t s = 0; s < small.size(); ++s) {
        const Looked now_small = looks_at(small[s], &find_unknown_keys);
        const Looked now_large = looks_at(large[s], &find_unknown_keys);
        const Looked previous = looks_at(large[s], &stray_keys_previous::find_unknown_keys);
        EXPECT_LE(now_large.looks, 4 * now_small.looks + 50) << small[s].name << ": " << now_small.looks << " then "
                                                             << now_large.looks;
        EXPECT_LE(now_large.looks, 20u * 4000) << small[s].name << ": looks per element";
        EXPECT_EQ(now_large.near_misses.size(), expected_near_misses[s]) << large[s].name;
        EXPECT_EQ(now_large.unread.size(), expected_unread[s]) << large[s].name;
        EXPECT_EQ(now_large.near_misses, previous.near_misses) << large[s].name;
        EXPECT_EQ(now_large.unread, previous.unread) << large[s].name;
        // The list's objects were small; one object of 4,000 keys cost its square.
        if (s > 0) EXPECT_GE(previous.looks, 4000u * 4000 / 2) << large[s].name;
    }
}

}  // namespace
