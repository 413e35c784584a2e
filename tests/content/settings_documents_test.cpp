/*
 * Checks that settings files of a mod are opened, saved, reverted and copied against the game's
 * files, and that the JSON walks pair the entries of two documents. Most of the settings tests
 * take one path: open_settings_file fills a document with the game's and the mod's values, the
 * test edits the mod's half, save_settings_file writes it, and the test looks at the mod's folder.
 * What differs from the game is written and what matches it again is removed, so both the text and
 * the absence of files matter. The walks at the end work on JSON in memory and need no fixture.
 */
#include "content/settings_documents.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "foundation/folder_tree.h"
#include "foundation/platform.h"
#include "tests/content/content_support.h"

namespace {

// GoogleTest builds a new fixture object for each test, so document and message start empty and an
// edit in one test can't reach another.
struct SettingsDocuments : ::testing::Test {
    KitBesideGame kit;
    // True sets English, which the tests need because they compare messages such as "can't find"
    // word for word.
    InterfaceLanguage language{true};
    std::string message;
    SettingsDocument document;
    void SetUp() override {
        // This file gets no English copy, while danger.json below gets one; the tests rely on
        // having one of each kind.
        kit.game_file(L"world\\time.json", R"({"dayMinutes":20,"sleep":{"from":18}})");
        kit.game_file(L"world\\danger.json", R"({"levels":[{"id":"near","text":"Near"}]})");
        kit.game_file(L"lang\\en\\world\\danger.json", R"({"levels":[{"id":"near","text":"Close"}]})");
    }
};

TEST_F(SettingsDocuments, UnchangedSaveLeavesNothingInTheMod) {
    const ModRecord mod = kit.mod(L"mymod", {});
    ASSERT_TRUE(open_settings_file(kit.environment, mod, L"world\\time.json", document, message)) << message;
    // With no copy in the mod, the mod's half starts out equal to the game's, so an edit always
    // begins from the game's values.
    EXPECT_TRUE(json_equal(document.mod, document.game));
    EXPECT_EQ(document.game_en.kind, JsonKind::Null);
    EXPECT_FALSE(document.mod_has_copy || document.mod_has_en_copy);
    ASSERT_TRUE(save_settings_file(mod, document, message));
    // A save without differences must write no file and must not leave an empty world folder
    // either.
    EXPECT_TRUE(tree_snapshot(mod.folder + L"\\mods").empty());
    EXPECT_FALSE(is_folder(mod.folder + L"\\mods\\world"));
}

TEST_F(SettingsDocuments, ChangedValueKeptAsWholeCopyThenPrunedWhenBack) {
    const ModRecord mod = kit.mod(L"mymod", {});
    ASSERT_TRUE(open_settings_file(kit.environment, mod, L"world\\time.json", document, message));
    // One value goes from 20 to 45, yet the copy must also hold the untouched "sleep" member,
    // since the mod's file is whole and not a list of changes.
    json_at_key(document.mod, "dayMinutes") = json_value_number(45);
    ASSERT_TRUE(save_settings_file(mod, document, message));
    EXPECT_EQ(json_text(json_of(mod_text(mod, L"world\\time.json"))), R"({"dayMinutes":45,"sleep":{"from":18}})");
    SettingsDocument again;
    ASSERT_TRUE(open_settings_file(kit.environment, mod, L"world\\time.json", again, message));
    EXPECT_TRUE(again.mod_has_copy);
    EXPECT_EQ(json_number_or(again.mod, "dayMinutes", 0), 45);
    // Going back to the game's 20 makes both halves equal again, so the save deletes the copy and
    // the emptied world folder. The pruning stops at mods, which has to stay: without it later
    // saves are refused.
    json_at_key(again.mod, "dayMinutes") = json_value_number(20);
    ASSERT_TRUE(save_settings_file(mod, again, message));
    EXPECT_FALSE(is_folder(mod.folder + L"\\mods\\world"));
    EXPECT_TRUE(is_folder(mod.folder + L"\\mods"));
}

// The mod's copy keeps the numbers the player didn't change as the game's
// file writes them; whole numbers that share a double still differ.
TEST_F(SettingsDocuments, NumbersLeftAloneKeepTheirText) {
    // The seed is above 2^53, where a double no longer holds each whole number; at this size
    // neighbouring doubles are 2048 apart. Written back from a double it would change its digits,
    // and 2.50 would lose its last zero.
    kit.game_file(L"world\\mining.json", R"({"seed": 12345678901234567890, "duration": 30, "rate": 2.50})");
    const ModRecord mod = kit.mod(L"mymod", {});
    ASSERT_TRUE(open_settings_file(kit.environment, mod, L"world\\mining.json", document, message)) << message;
    json_at_key(document.mod, "duration") = json_value_number(45);
    ASSERT_TRUE(save_settings_file(mod, document, message)) << message;
    EXPECT_EQ(mod_text(mod, L"world\\mining.json"),
              "{\r\n  \"seed\": 12345678901234567890,\r\n  \"duration\": 45,\r\n  \"rate\": 2.50\r\n}\r\n");

    SettingsDocument again;
    ASSERT_TRUE(open_settings_file(kit.environment, mod, L"world\\mining.json", again, message)) << message;
    json_at_key(again.mod, "duration") = json_value_number(30);
    // The new seed differs by 1 and gives the same double as the game's, and the duration is back
    // at 30. A comparison by double would find the documents equal and delete the copy, losing the
    // player's seed.
    json_at_key(again.mod, "seed") = json_of("12345678901234567891");
    ASSERT_TRUE(save_settings_file(mod, again, message)) << message;
    EXPECT_EQ(mod_text(mod, L"world\\mining.json"),
              "{\r\n  \"seed\": 12345678901234567891,\r\n  \"duration\": 30,\r\n  \"rate\": 2.50\r\n}\r\n");
}

TEST_F(SettingsDocuments, FolderWithAnotherFileStaysAndMemberOrderCounts) {
    const ModRecord mod = kit.mod(L"mymod", {{L"world\\other.txt", "x"}});
    ASSERT_TRUE(open_settings_file(kit.environment, mod, L"world\\time.json", document, message));
    // The values are the game's but the members are swapped, which counts as a change, so the save
    // keeps a copy.
    document.mod = json_of(R"({"sleep":{"from":18},"dayMinutes":20})");
    ASSERT_TRUE(save_settings_file(mod, document, message));
    EXPECT_TRUE(mod_has(mod, L"world\\time.json"));
    // The revert deletes the mod's time.json, but the world folder stays because other.txt is
    // still in it.
    ASSERT_TRUE(revert_settings_file(mod, L"world\\time.json", message));
    EXPECT_FALSE(mod_has(mod, L"world\\time.json"));
    EXPECT_TRUE(mod_has(mod, L"world\\other.txt"));
}

TEST_F(SettingsDocuments, EnglishOnlyChangeWritesOnlyTheEnglishCopyAndRevertPrunes) {
    const ModRecord mod = kit.mod(L"mymod", {});
    ASSERT_TRUE(open_settings_file(kit.environment, mod, L"world\\danger.json", document, message));
    // The path counts positions in the main document. Entry 0 there has the id "near", so the
    // pointer leads to the text of the "near" entry inside mod_en, and writing through it edits
    // the English half.
    JsonValue* text = ensure_counterpart_by_id(document.mod, document.mod_en, {"levels", "0", "text"});
    ASSERT_TRUE(text);
    *text = json_value_string("Nearby");
    ASSERT_TRUE(save_settings_file(mod, document, message));
    // Each half is compared with its own game file: the main one is unchanged and gets no copy,
    // the English one is written.
    EXPECT_FALSE(mod_has(mod, L"world\\danger.json"));
    EXPECT_TRUE(mod_has(mod, L"lang\\en\\world\\danger.json"));
    ASSERT_TRUE(revert_settings_file(mod, L"world\\danger.json", message));
    EXPECT_FALSE(is_folder(mod.folder + L"\\mods\\lang"));
    // Reverting a file that the mod never had is a success, not an error.
    EXPECT_TRUE(revert_settings_file(mod, L"world\\never.json", message));
}

TEST_F(SettingsDocuments, ModOnlyFileMissingFileAndBrokenFiles) {
    const ModRecord mod = kit.mod(L"mymod", {{L"world\\mine.json", R"({"a":1})"},
                                            {L"world\\bad.json", "{"},
                                            {L"lang\\en\\world\\time.json", "[1,"}});
    ASSERT_TRUE(open_settings_file(kit.environment, mod, L"world\\mine.json", document, message));
    // A Null game half marks a file that the game doesn't have. There is nothing for the mod's
    // copy to match, so an unedited save must keep it.
    EXPECT_EQ(document.game.kind, JsonKind::Null);
    ASSERT_TRUE(save_settings_file(mod, document, message));
    EXPECT_TRUE(mod_has(mod, L"world\\mine.json"));
    EXPECT_FALSE(open_settings_file(kit.environment, mod, L"world\\foo.json", document, message));
    EXPECT_EQ(message, "can't find world\\foo.json");
    EXPECT_FALSE(open_settings_file(kit.environment, mod, L"world\\bad.json", document, message));
    // The text is a lone brace, so the parser runs out of input at column 2, just after it.
    EXPECT_TRUE(message.starts_with("world\\bad.json: línea 1, columna 2: ")) << message;
    // The game's time.json is good here; the broken English copy in the mod is enough to fail the
    // opening, and the message names that copy's path.
    EXPECT_FALSE(open_settings_file(kit.environment, mod, L"world\\time.json", document, message));
    EXPECT_TRUE(message.starts_with("lang\\en\\world\\time.json: línea ")) << message;
    kit.game_file(L"world\\broken.json", "nope");
    EXPECT_FALSE(open_settings_file(kit.environment, mod, L"world\\broken.json", document, message));
    EXPECT_TRUE(message.starts_with("world\\broken.json: línea 1")) << message;
}

TEST_F(SettingsDocuments, SaveFailuresAndMissingFolder) {
    // The extra file turns time.json into a folder, so no file can be written under that name.
    const ModRecord mod = kit.mod(L"mymod", {{L"world\\time.json\\in_the_way.txt", "x"}});
    ASSERT_TRUE(open_settings_file(kit.environment, mod, L"world\\danger.json", document, message));
    // The document was opened from danger.json and is now pointed at the blocked path; its new
    // content differs from the game's half, so the save has to try the write.
    document.path = L"world\\time.json";
    document.mod = json_of("{\"changed\":1}");
    const auto before = tree_snapshot(mod.folder);
    EXPECT_FALSE(save_settings_file(mod, document, message));
    EXPECT_EQ(message, "couldn't write world\\time.json");
    // A failed write must leave the mod's tree as it was, with no partial file behind.
    EXPECT_EQ(tree_snapshot(mod.folder), before);
    remove_tree(mod.folder + L"\\mods");
    EXPECT_FALSE(save_settings_file(mod, document, message));
    EXPECT_EQ(message, "the mod has no folder");
    // Cleared so that the next comparison can't pass on the text left by the call before.
    message.clear();
    EXPECT_FALSE(revert_settings_file(mod, L"world\\time.json", message));
    EXPECT_EQ(message, "the mod has no folder");
    message.clear();
    EXPECT_FALSE(copy_game_file_to_mod(kit.environment, mod, L"world\\time.json", message));
    EXPECT_EQ(message, "the mod has no folder");
    EXPECT_FALSE(is_folder(mod.folder + L"\\mods"));
}

TEST_F(SettingsDocuments, CopyingTheGamesFileIntoTheMod) {
    const ModRecord mod = kit.mod(L"mymod", {{L"world\\danger.json", "mine"}});
    const std::wstring game_time = kit.environment.game_mods_folder + L"\\world\\time.json";
    // The game's file is made read-only to check that its copy isn't, since a copy that kept the
    // attribute couldn't be written by a later save.
    ASSERT_TRUE(SetFileAttributesW(game_time.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(copy_game_file_to_mod(kit.environment, mod, L"world\\time.json", message)) << message;
    clear_file_attributes(game_time);
    const std::wstring copy = mod.folder + L"\\mods\\world\\time.json";
    EXPECT_EQ(GetFileAttributesW(copy.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    ASSERT_TRUE(copy_game_file_to_mod(kit.environment, mod, L"world\\danger.json", message));
    // A file that the mod already has is left alone and the call still succeeds, so copying can't
    // overwrite the player's work.
    EXPECT_EQ(mod_text(mod, L"world\\danger.json"), "mine");
    EXPECT_FALSE(copy_game_file_to_mod(kit.environment, mod, L"world\\none.json", message));
    EXPECT_EQ(message, "can't find world\\none.json");
    const ModRecord blocked = kit.mod(L"blocked", {{L"world\\time.json\\x.txt", "x"}});
    EXPECT_FALSE(copy_game_file_to_mod(kit.environment, blocked, L"world\\time.json", message));
    EXPECT_EQ(message, "couldn't copy world\\time.json");
}

TEST(SegmentWalks, ReadingAtSegments) {
    const JsonValue document = json_of(R"({"items":[{"name":"A"}],"0":"zero"})");
    // The container decides what a segment means: "0" is a position inside the items array, but a
    // member name at the root object further down.
    const JsonValue* found = json_at_segments(document, {"items", "0", "name"});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->text, "A");
    EXPECT_FALSE(json_at_segments(document, {"items", "1", "name"}));
    EXPECT_FALSE(json_at_segments(document, {"items", "x", "name"}));
    // This is 2^32, which would wrap to 0 in 32 bits and wrongly find the first item; the longer
    // number below doesn't fit in 64 bits either.
    EXPECT_FALSE(json_at_segments(document, {"items", "4294967296"}));
    EXPECT_FALSE(json_at_segments(document, {"items", "99999999999999999999999"}));
    EXPECT_EQ(json_at_segments(document, {"0"})->text, "zero");
    EXPECT_EQ(json_at_segments(document, {}), &document);
    // Leading zeros are accepted, so "001" is position 1 and gives 6. The temporary document lasts
    // until the end of this expression, so the number is read within it.
    EXPECT_EQ(json_at_segments(json_of("[5,6]"), {"001"})->number, 6);
    EXPECT_TRUE(is_all_digits("007"));
    EXPECT_FALSE(is_all_digits(""));
    EXPECT_FALSE(is_all_digits("1a"));
}

TEST(SegmentWalks, CounterpartsByIdOrPosition) {
    const JsonValue main = json_of(R"([{"id":"a","name":"A"},{"id":"b","name":"B"}])");
    JsonValue second = json_of(R"([{"id":"b","name":"Bee"}])");
    // Position 1 in main has the id "b", which is at position 0 in second, so the id and not the
    // position makes the pair.
    EXPECT_EQ(counterpart_by_id(main, second, {"1", "name"})->text, "Bee");
    EXPECT_FALSE(counterpart_by_id(main, second, {"0", "name"}));
    // Unlike the plain lookup, this adds what is missing: a new entry at the end with the id "a"
    // and a null at the member asked for. The other members aren't copied.
    JsonValue* made = ensure_counterpart_by_id(main, second, {"0", "name"});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->kind, JsonKind::Null);
    EXPECT_EQ(json_text(second), R"([{"id":"b","name":"Bee"},{"id":"a","name":null}])");

    // An id written twice: each entry pairs with the other list's entry of
    // that id in the same turn, so a list is its own counterpart throughout.
    const JsonValue twice = json_of(R"([{"id":"d","n":1},{"id":"e"},{"id":"d","n":2}])");
    EXPECT_EQ(counterpart_by_id(twice, twice, {"2", "n"})->number, 2);
    EXPECT_EQ(counterpart_by_id(twice, twice, {"0", "n"})->number, 1);
    JsonValue once = json_of(R"([{"id":"d","n":1}])");
    // Position 2 is the second "d" of its list, and once has just one "d", so there is no partner
    // until the next call adds it.
    EXPECT_FALSE(counterpart_by_id(twice, once, {"2", "n"}));
    ASSERT_TRUE(ensure_counterpart_by_id(twice, once, {"2", "n"}));
    EXPECT_EQ(json_text(once), R"([{"id":"d","n":1},{"id":"d","n":null}])");

    const JsonValue texts = json_of(R"(["x","y"])");
    JsonValue other = json_of(R"(["u"])");
    EXPECT_FALSE(counterpart_by_id(texts, other, {"1"}));
    EXPECT_EQ(counterpart_by_id(texts, other, {"0"})->text, "u");
    // Entries without an id pair by position, so the list grows by a null to reach position 1.
    EXPECT_EQ(ensure_counterpart_by_id(texts, other, {"1"})->kind, JsonKind::Null);
    EXPECT_EQ(json_text(other), R"(["u",null])");

    const JsonValue no_id = json_of(R"([{"v":1}])");
    JsonValue with_id = json_of(R"([{"id":"z"}])");
    // The entry in main has no id but the one at its position does, so the lookup refuses the
    // pair. The ensuring call takes that entry by position and leaves its content unchanged.
    EXPECT_FALSE(counterpart_by_id(no_id, with_id, {"0"}));
    EXPECT_EQ(json_text(*ensure_counterpart_by_id(no_id, with_id, {"0"})), R"({"id":"z"})");

    const JsonValue keyed = json_of(R"({"k":1})");
    JsonValue number = json_of("7");
    EXPECT_FALSE(counterpart_by_id(keyed, number, {"k"}));
    // A value that can't hold the member is replaced: the 7 is dropped and an object with a null
    // "k" takes its place.
    EXPECT_EQ(ensure_counterpart_by_id(keyed, number, {"k"})->kind, JsonKind::Null);
    EXPECT_EQ(json_text(number), R"({"k":null})");
    // The path has to exist in the first document; otherwise nothing is made and the result is
    // null.
    EXPECT_FALSE(ensure_counterpart_by_id(keyed, number, {"missing"}));
    EXPECT_FALSE(ensure_counterpart_by_id(main, second, {"4294967296"}));
    EXPECT_EQ(counterpart_by_id(keyed, number, {}), &number);
}

}  // namespace
