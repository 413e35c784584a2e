// The JSON value model: construction, copies and moves, lookups and paths.
#include "foundation/json_value.h"

#include <cmath>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include "foundation/json_parser.h"

namespace {

// The list holds doubles, so {1} and {1.0} build identical arrays, which the equality cases below
// make use of.
JsonValue number_array(std::initializer_list<double> numbers) {
    JsonValue array = json_value_empty_array();
    for (double n : numbers) array.items.push_back(json_value_number(n));
    return array;
}

// {"name": "Espada", "stats": {"health": 10, "tags": ["a", "b"]}, "list": [1, 2]}
JsonValue sample_document() {
    // The document starts as Null and becomes an object at the first json_at_key. Its members end
    // up in the order name, stats, list, and later tests index them by that position.
    JsonValue doc;
    json_at_key(doc, "name") = json_value_string("Espada");
    // This reference points into the members of doc. It is finished with before "list" is added to
    // the same object, because growing a list can move its elements.
    JsonValue& stats = json_at_key(doc, "stats");
    json_at_key(stats, "health") = json_value_number(10);
    JsonValue& tags = json_at_key(stats, "tags");
    tags = json_value_empty_array();
    tags.items.push_back(json_value_string("a"));
    tags.items.push_back(json_value_string("b"));
    json_at_key(doc, "list") = number_array({1, 2});
    return doc;
}

TEST(JsonValueMaking, EachMakerSetsOnlyItsKind) {
    // A default value is the baseline: Null, with the flag false, the number zero and the text and
    // lists empty.
    const JsonValue null_value;
    EXPECT_EQ(null_value.kind, JsonKind::Null);
    EXPECT_FALSE(null_value.flag);
    EXPECT_EQ(null_value.number, 0);
    EXPECT_TRUE(null_value.text.empty() && null_value.items.empty() && null_value.members.empty());
    EXPECT_TRUE(json_equal(json_value_null(), null_value));

    EXPECT_EQ(json_value_bool(true).kind, JsonKind::Bool);
    EXPECT_TRUE(json_value_bool(true).flag);
    EXPECT_EQ(json_value_number(2.5).kind, JsonKind::Number);
    EXPECT_EQ(json_value_number(2.5).number, 2.5);
    const JsonValue text = json_value_string("ñandú");
    EXPECT_EQ(text.kind, JsonKind::String);
    EXPECT_EQ(text.text, "ñandú");
    EXPECT_EQ(json_value_empty_array().kind, JsonKind::Array);
    EXPECT_EQ(json_value_empty_object().kind, JsonKind::Object);
    EXPECT_TRUE(json_value_empty_object().members.empty());
}

TEST(JsonValueCopy, CopyIsDeepAndMoveEmptiesTheSource) {
    JsonValue original = sample_document();
    JsonValue copy = original;
    // The change is made three levels down, where a shallow copy would still share storage with
    // the original. Passing false asks for an existing path only, and the result is used directly
    // because the sample is known to hold it.
    json_at_path(copy, "stats.tags.0", false)->text = "changed";
    EXPECT_EQ(json_find_path(original, "stats.tags.0")->text, "a");
    EXPECT_FALSE(json_equal(copy, original));

    JsonValue moved = std::move(original);
    EXPECT_TRUE(json_equal(moved, sample_document()));
    // The source keeps its kind but gives up its contents.
    EXPECT_EQ(original.kind, JsonKind::Object);
    EXPECT_TRUE(original.members.empty());

    // A short string can live inside the string object itself; this one is long enough that the
    // move has to hand over its separate storage.
    JsonValue text = json_value_string("a long text that does not fit in place");
    JsonValue taken(std::move(text));
    EXPECT_EQ(taken.text, "a long text that does not fit in place");
    EXPECT_TRUE(text.text.empty());
}

TEST(JsonValueCopy, AssignmentFromOwnChildKeepsTheChild) {
    // Move from an item of the value itself.
    JsonValue array = json_value_empty_array();
    array.items.push_back(sample_document());
    array.items.push_back(json_value_string("second"));
    // The source lives inside the target, so the child must be taken out before the old items are
    // destroyed. Otherwise the assignment would read freed storage. Afterwards the value is the
    // sample object and "second" is gone.
    array = std::move(array.items[0]);
    EXPECT_TRUE(json_equal(array, sample_document()));

    // Copy from a member's value, whose own members are being replaced.
    JsonValue doc = sample_document();
    // Index 1 is "stats", so the document shrinks to {"health": 10, "tags": ["a", "b"]}. A copy
    // that cleared the members first would destroy its own source.
    doc = doc.members[1].value;
    JsonValue expected;
    json_at_key(expected, "health") = json_value_number(10);
    JsonValue& tags = json_at_key(expected, "tags");
    tags = json_value_empty_array();
    tags.items.push_back(json_value_string("a"));
    tags.items.push_back(json_value_string("b"));
    EXPECT_TRUE(json_equal(doc, expected));

    // A string child moved over its array parent.
    JsonValue strings = json_value_empty_array();
    strings.items.push_back(json_value_string("a text long enough to live on the heap"));
    // Here the kind changes as well: the text must survive while the array that held it is
    // emptied.
    strings = std::move(strings.items[0]);
    EXPECT_EQ(strings.kind, JsonKind::String);
    EXPECT_EQ(strings.text, "a text long enough to live on the heap");
    EXPECT_TRUE(strings.items.empty());

    // Copy of a deeper descendant.
    JsonValue deep = sample_document();
    // The source now sits two levels down, inside a member of a member, so protecting only direct
    // children would not be enough.
    deep = *json_find_path(deep, "stats.tags");
    EXPECT_EQ(deep.kind, JsonKind::Array);
    ASSERT_EQ(deep.items.size(), 2u);
    EXPECT_EQ(deep.items[1].text, "b");
}

TEST(JsonValueCopy, SelfAssignmentChangesNothing) {
    JsonValue doc = sample_document();
    // The alias makes source and target the same object. An assignment that cleared its target
    // before reading the source would leave an empty document.
    JsonValue& same = doc;
    doc = same;
    EXPECT_TRUE(json_equal(doc, sample_document()));
    // Standard library types generally promise only a valid state after a self-move; this value is
    // held to more, keeping its full contents.
    doc = std::move(same);
    EXPECT_TRUE(json_equal(doc, sample_document()));
}

TEST(JsonValueCopy, ChangingKindDropsTheOldContents) {
    JsonValue value = sample_document();
    value = json_value_number(4);
    EXPECT_EQ(value.kind, JsonKind::Number);
    EXPECT_TRUE(value.members.empty());
    value = json_value_string("x");
    // The 4 from the previous assignment must not linger behind the string, so fields the new kind
    // does not use go back to their defaults.
    EXPECT_EQ(value.number, 0);
}

TEST(JsonMembers, RepeatedKeysFirstMatchWins) {
    // The members are pushed directly because json_at_key would reuse the first "a" and could not
    // produce a repeated key.
    JsonValue doc = json_value_empty_object();
    doc.members.push_back({"a", json_value_number(1)});
    doc.members.push_back({"b", json_value_number(2)});
    doc.members.push_back({"a", json_value_number(3)});

    ASSERT_NE(json_find(doc, "a"), nullptr);
    EXPECT_EQ(json_find(doc, "a")->number, 1);
    // Assigning through the key changes the first "a" from 1 to 5 and appends nothing, so the
    // count stays at 3.
    json_at_key(doc, "a") = json_value_number(5);
    EXPECT_EQ(doc.members[0].value.number, 5);
    EXPECT_EQ(doc.members.size(), 3u);

    // Only the first match goes: a:5, b:2, a:3 becomes b:2, a:3, and the later "a" becomes visible
    // to lookups. Erasing an absent key changes nothing.
    json_erase_key(doc, "a");
    ASSERT_EQ(doc.members.size(), 2u);
    EXPECT_EQ(doc.members[0].key, "b");
    EXPECT_EQ(json_find(doc, "a")->number, 3);
    json_erase_key(doc, "missing");
    EXPECT_EQ(doc.members.size(), 2u);
}

TEST(JsonMembers, AtKeyAppendsAndTurnsOtherKindsIntoObjects) {
    JsonValue doc = json_value_empty_object();
    json_at_key(doc, "x") = json_value_number(1);
    // The call alone, with nothing assigned, already adds the member, and its value is Null.
    json_at_key(doc, "y");
    ASSERT_EQ(doc.members.size(), 2u);
    EXPECT_EQ(doc.members[1].key, "y");
    EXPECT_EQ(doc.members[1].value.kind, JsonKind::Null);

    // Asking a number for a key turns it into an object and resets the 7 to 0. The string and
    // array below lose their contents in the same way.
    JsonValue number = json_value_number(7);
    json_at_key(number, "k");
    EXPECT_EQ(number.kind, JsonKind::Object);
    EXPECT_EQ(number.number, 0);
    ASSERT_EQ(number.members.size(), 1u);
    EXPECT_EQ(number.members[0].key, "k");
    EXPECT_EQ(number.members[0].value.kind, JsonKind::Null);

    JsonValue text = json_value_string("old");
    json_at_key(text, "k");
    EXPECT_TRUE(text.text.empty());
    JsonValue array = number_array({1, 2});
    json_at_key(array, "k");
    EXPECT_TRUE(array.items.empty());
    EXPECT_EQ(array.members.size(), 1u);
}

TEST(JsonMembers, KeysCompareByteForByte) {
    JsonValue doc = json_value_empty_object();
    json_at_key(doc, "Name") = json_value_string("upper");
    EXPECT_EQ(json_find(doc, "name"), nullptr);
    // The view is five bytes long and ends in a null byte. A comparison that stopped at the first
    // null would wrongly match "Name".
    EXPECT_EQ(json_find(doc, std::string_view("Name\0", 5)), nullptr);
    // An empty key is an ordinary key, both for adding and for finding.
    json_at_key(doc, "") = json_value_number(1);
    EXPECT_EQ(json_find(doc, "")->number, 1);
}

TEST(JsonMembers, FindOnNonObjectsGivesNothing) {
    // The array holds an item equal to the key searched for, which must not count as a member.
    JsonValue array = json_value_empty_array();
    array.items.push_back(json_value_string("a"));
    EXPECT_EQ(json_find(array, "a"), nullptr);
    EXPECT_EQ(json_find(json_value_string("a"), "a"), nullptr);
    EXPECT_EQ(json_find(JsonValue(), ""), nullptr);
}

TEST(JsonMembers, NumberAndStringDefaults) {
    JsonValue doc = json_value_empty_object();
    json_at_key(doc, "n") = json_value_number(2.5);
    json_at_key(doc, "digits") = json_value_string("12");
    json_at_key(doc, "yes") = json_value_bool(true);
    json_at_key(doc, "empty") = json_value_string("");
    // The default is used when the key is missing or its value has another kind. Nothing is
    // converted: the string "12" is not read as a number, and true does not become 1.
    EXPECT_EQ(json_number_or(doc, "n", -1), 2.5);
    EXPECT_EQ(json_number_or(doc, "digits", -1), -1);
    EXPECT_EQ(json_number_or(doc, "yes", -1), -1);
    EXPECT_EQ(json_number_or(doc, "missing", -1), -1);
    EXPECT_EQ(json_string_or(doc, "digits", "d"), "12");
    // An empty string that is present is a real value and wins over the default.
    EXPECT_EQ(json_string_or(doc, "empty", "d"), "");
    EXPECT_EQ(json_string_or(doc, "n", "d"), "d");
    EXPECT_EQ(json_string_or(json_value_number(1), "n", "d"), "d");
}

TEST(JsonPath, FindWalksKeysAndIndexes) {
    const JsonValue doc = sample_document();
    EXPECT_EQ(json_find_path(doc, "stats.health")->number, 10);
    EXPECT_EQ(json_find_path(doc, "stats.tags.1")->text, "b");
    EXPECT_EQ(json_find_path(doc, "stats.tags.01")->text, "b");  // leading zeros allowed
    EXPECT_EQ(json_find_path(doc, "list.0")->number, 1);
    EXPECT_EQ(json_find_path(doc, "name")->text, "Espada");
    // Each path fails for its own reason. "stats.tags.2" is one past the end, "name.x" steps into
    // a string, and "list.a" is not an index. "list.4294967296" is 2^32, which would wrap to 0 in
    // 32 bits and wrongly find the first item. The empty segments ask for empty keys the sample
    // does not have.
    for (const char* missing : {"stats.tags.2", "stats.mana", "name.x", "list.a", "", "stats.", ".stats",
                                "stats..health", "list.4294967296", "list.-1", "list.1.0"})
        EXPECT_EQ(json_find_path(doc, missing), nullptr) << missing;
}

TEST(JsonPath, EmptySegmentsAreEmptyKeys) {
    JsonValue doc = json_value_empty_object();
    JsonValue& inner = json_at_key(doc, "");
    json_at_key(inner, "") = json_value_number(3);
    // A single dot separates two empty segments, so the path goes through the empty key twice and
    // reaches 3. The empty path is one segment and stops at the inner object.
    EXPECT_EQ(json_find_path(doc, ".")->number, 3);
    EXPECT_EQ(json_find_path(doc, "")->kind, JsonKind::Object);

    // The path made next splits into "a", "", "b" and "", so creation must keep empty segments
    // just as lookup does.
    JsonValue made;
    *json_at_path(made, "a..b.", true) = json_value_number(1);
    EXPECT_EQ(json_find_path(made, "a..b.")->number, 1);
    EXPECT_EQ(json_find(*json_find(made, "a"), "")->kind, JsonKind::Object);
}

TEST(JsonPath, DigitSegmentOnObjectIsAKey) {
    // The container decides what a digit segment means: on an object "1" is a key, while on the
    // array below it is an index, and with one item only index 0 exists.
    JsonValue doc;
    json_at_key(json_at_key(doc, "a"), "1") = json_value_string("member");
    EXPECT_EQ(json_find_path(doc, "a.1")->text, "member");

    JsonValue with_array;
    json_at_key(with_array, "a") = number_array({5});
    EXPECT_EQ(json_find_path(with_array, "a.1"), nullptr);
    EXPECT_EQ(json_find_path(with_array, "a.0")->number, 5);
}

TEST(JsonPath, CreateBuildsWhatIsMissing) {
    JsonValue doc;
    // The key step makes the Null root an object, and the digit step makes the new Null member an
    // array. Index 2 needs three items, and the slots are filled with the number 0, not with Null.
    JsonValue* third = json_at_path(doc, "a.2", true);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(doc.kind, JsonKind::Object);
    ASSERT_EQ(doc.members.size(), 1u);
    const JsonValue& a = doc.members[0].value;
    ASSERT_EQ(a.kind, JsonKind::Array);
    ASSERT_EQ(a.items.size(), 3u);
    for (const JsonValue& item : a.items) {
        EXPECT_EQ(item.kind, JsonKind::Number);
        EXPECT_EQ(item.number, 0);
    }
    // The returned pointer is the slot inside the document, so writing through it changes the
    // document itself.
    EXPECT_EQ(third, &a.items[2]);

    // An existing path is found, not rebuilt.
    *third = json_value_string("x");
    EXPECT_EQ(json_at_path(doc, "a.2", true)->text, "x");
    EXPECT_EQ(doc.members[0].value.items.size(), 3u);

    // A key step on an array replaces the array with an object.
    JsonValue replaced;
    json_at_key(replaced, "a") = number_array({1, 2});
    // Creation discards the old array, contents included, to make room for the key. The new member
    // is Null, unlike the zeros that fill array slots.
    JsonValue* b = json_at_path(replaced, "a.b", true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kind, JsonKind::Null);
    const JsonValue& object = replaced.members[0].value;
    EXPECT_EQ(object.kind, JsonKind::Object);
    EXPECT_TRUE(object.items.empty());
    ASSERT_EQ(object.members.size(), 1u);
    EXPECT_EQ(object.members[0].key, "b");

    // A digit step on a string is a key.
    JsonValue text = json_value_string("s");
    // Only Null and array values take digits as indexes; the string becomes an object whose key is
    // "0".
    json_at_path(text, "0", true);
    EXPECT_EQ(text.kind, JsonKind::Object);
    EXPECT_EQ(text.members[0].key, "0");
}

TEST(JsonPath, CreateRefusesHugeIndexes) {
    JsonValue doc;
    // 4294967296 is 2^32, one more than 32 bits can hold, and the next index does not fit in 64
    // bits either. Both give a null pointer even though creation is allowed.
    EXPECT_EQ(json_at_path(doc, "a.4294967296", true), nullptr);
    EXPECT_EQ(json_at_path(doc, "a.99999999999999999999999", true), nullptr);
    JsonValue array = number_array({1});
    // The largest 32-bit index is merely absent from an array of one item, and without creation it
    // stays absent.
    EXPECT_EQ(json_at_path(array, "4294967295", false), nullptr);
}

TEST(JsonEqual, DeepComparison) {
    JsonValue ab = json_value_empty_object();
    ab.members.push_back({"a", json_value_number(1)});
    ab.members.push_back({"b", json_value_number(2)});
    JsonValue ba = json_value_empty_object();
    ba.members.push_back({"b", json_value_number(2)});
    ba.members.push_back({"a", json_value_number(1)});
    JsonValue a_only = json_value_empty_object();
    a_only.members.push_back({"a", json_value_number(1)});
    const double nan = std::numeric_limits<double>::quiet_NaN();

    struct Case {
        const char* label;
        JsonValue a, b;
        bool equal;
    };
    // Member order matters, so the first pair differs. Zero equals negative zero, and NaN does not
    // equal even itself, as usual for doubles. The "a\0" case passes an explicit length of 2,
    // since building the string from the literal alone would stop at the null byte.
    const Case cases[] = {
        {"same members, other order", ab, ba, false},
        {"same members", ab, ab, true},
        {"fewer members", ab, a_only, false},
        {"1 and 1.0", number_array({1}), number_array({1.0}), true},
        {"0 and -0", json_value_number(0), json_value_number(-0.0), true},
        {"NaN", json_value_number(nan), json_value_number(nan), false},
        {"array lengths", number_array({1}), number_array({1, 2}), false},
        {"kinds", json_value_number(0), json_value_bool(false), false},
        {"null and empty object", JsonValue(), json_value_empty_object(), false},
        {"empty array and object", json_value_empty_array(), json_value_empty_object(), false},
        {"nulls", JsonValue(), JsonValue(), true},
        {"bools", json_value_bool(true), json_value_bool(false), false},
        {"strings", json_value_string("a"), json_value_string("a"), true},
        {"string bytes", json_value_string("a"), json_value_string(std::string("a\0", 2)), false},
        {"documents", sample_document(), sample_document(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(json_equal(c.a, c.b), c.equal) << c.label;
        // Each pair is also compared the other way round, so a check that looked only at the left
        // side's items or members would be caught.
        EXPECT_EQ(json_equal(c.b, c.a), c.equal) << c.label;
    }

    // A difference deep inside.
    JsonValue changed = sample_document();
    json_at_path(changed, "stats.tags.1", false)->text = "c";
    EXPECT_FALSE(json_equal(changed, sample_document()));
    JsonValue renamed = sample_document();
    // Index 2 is "list"; changing just the case of its key is enough to make the documents differ.
    renamed.members[2].key = "List";
    EXPECT_FALSE(json_equal(renamed, sample_document()));
}

// Numbers are equal when their doubles are, except that whole numbers past
// 2^53 that share a double are told apart by their digits.
TEST(JsonEqual, NumbersByTheirValue) {
    // A failed parse is recorded with EXPECT because ASSERT needs a function returning void, and
    // this lambda returns the value.
    const auto read = [](const char* text) {
        JsonValue value;
        JsonError error;
        EXPECT_TRUE(parse_json_value(text, value, error)) << text;
        return value;
    };
    struct Case {
        JsonValue a, b;
        bool equal;
    };
    // 9007199254740992 is 2^53, and the next whole number rounds to the same double, so only the
    // digits separate them. 12345678901234567890 rounds to 12345678901234567168, which is why the
    // number made from that double equals the second text and not the first. An exponent does not
    // hide the digits: 1.2345678901234567890e19 is the same whole number written out.
    const Case cases[] = {
        {read("9007199254740992"), read("9007199254740993"), false},
        {read("9007199254740993"), read("9007199254740993"), true},
        {read("9007199254740993"), json_value_number(9007199254740992.0), false},
        {read("9007199254740992"), json_value_number(9007199254740992.0), true},
        {read("12345678901234567890"), json_value_number(12345678901234567890.0), false},
        {read("12345678901234567168"), json_value_number(12345678901234567890.0), true},
        {read("-9223372036854775809"), read("-9223372036854775808"), false},
        {read("1e20"), read("100000000000000000000"), true},
        {read("1.2345678901234567890e19"), read("12345678901234567890"), true},
        {read("1.2345678901234567890e19"), read("12345678901234567891"), false},
        {read("2.50"), read("2.5"), true},
        {read("1E5"), json_value_number(100000), true},
        {read("1.0"), read("1"), true},
        {read("-0"), read("0"), true},
        {read("[12345678901234567890]"), read("[12345678901234567891]"), false},
    };
    // These cases have no label, so the index identifies a failing pair; both directions are
    // checked here too.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(json_equal(cases[i].a, cases[i].b), cases[i].equal) << "case " << i;
        EXPECT_EQ(json_equal(cases[i].b, cases[i].a), cases[i].equal) << "case " << i;
    }
}

}  // namespace
