#include "operations/stray_keys.h"

#include <gtest/gtest.h>

#include "foundation/platform.h"
#include "operations/edit_distance.h"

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
Walk walk(const std::string& mod, const std::vector<std::string>& references,
          const std::vector<std::string>* known) {
    const JsonNode node = parsed(mod);
    std::vector<JsonNode> documents;
    for (const std::string& text : references) documents.push_back(parsed(text));
    std::vector<const JsonNode*> pointers;
    for (const JsonNode& document : documents) pointers.push_back(&document);
    Walk result;
    find_unknown_keys(node, pointers, "", result.near_misses, known, known ? &result.unread : nullptr);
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

}  // namespace
