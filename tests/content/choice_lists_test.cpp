/*
 * Checks how the pick lists of references are built, ordered, labelled and updated, and how new
 * ids avoid the ones already taken. The fixture writes a small game and one mod to disk; its tests
 * build lists from both and compare labels, order and ids with literal values. The after-save test
 * also edits the mod on disk and compares the lists updated in place with a whole build. The id
 * tests mostly fill a ChoiceLists by hand. A test that writes to the mod calls reread before it
 * relies on the new content.
 */
#include "content/choice_lists.h"

#include <gtest/gtest.h>

#include "content/choice_list_updates.h"
#include "content/content_entries.h"
#include "content/content_templates.h"
#include "operations/engine_bridge.h"
#include "tests/content/content_support.h"
#include "tests/operations/engine_support.h"

namespace {

std::vector<std::string> labels(const std::vector<ReferenceChoice>& list) {
    std::vector<std::string> out;
    for (const ReferenceChoice& choice : list) out.push_back(choice.label);
    return out;
}

struct GameWithCreatures : ::testing::Test {
    EngineKit kit;
    ModRecord mod;
    // The names serve the order checks: lowercase "bat" comes after "Wolf" by bytes, and two items
    // share the name "Same". Only the bear has a "boss" key, so it is the one row expected among
    // the bosses.
    void SetUp() override {
        const std::wstring game = kit.environment.game_mods_folder;
        put_file(game + L"\\mobs\\wolf.json", R"({"id":"wolf","name":"Wolf"})");
        put_file(game + L"\\mobs\\bear.json", R"({"id":"bear","name":"Bear","boss":{}})");
        put_file(game + L"\\mobs\\bat.json", R"({"id":"bat","name":"bat"})");
        put_file(game + L"\\items\\base.json", R"([{"id":"stick","name":"Stick"},{"id":"zeta","name":"Same"},{"id":"alpha","name":"Same"}])");
        // The file order of the items (mymod_b, mymod_a) is the reverse of their label order
        // (Able, Zed), so a mix-up of the two orders can't go unseen.
        mod = make_mod(kit.temp.path(), L"mymod", {
            {L"mobs\\yeti.json", R"({"id":"mymod_yeti","name":"Yeti"})"},
            {L"items\\mymod.json", R"([{"id":"mymod_b","name":"Zed"},{"id":"mymod_a","name":"Able"}])"},
        });
    }
};

TEST_F(GameWithCreatures, OwnRowsFirstThenByLabelBytes) {
    InterfaceLanguage english(true);
    const ChoiceLists lists = build_choice_lists(kit.environment, mod);
    ASSERT_EQ(lists.error, "");
    EXPECT_EQ(labels(lists.creatures), (std::vector<std::string>{"[your mod] Yeti  (mymod_yeti)", "Bear  (bear)",
                                                                 "Wolf  (wolf)", "bat  (bat)"}));
    EXPECT_EQ(labels(lists.bosses), (std::vector<std::string>{"Bear  (bear)"}));
    // Five is the three game items plus the two of the mod. The assertion stops the test before
    // the index reads below could run past the end.
    ASSERT_GE(lists.items.size(), 5u);
    EXPECT_TRUE(lists.items[0].own);
    EXPECT_EQ(lists.items[0].label, "[your mod] Able  (mymod_a)");
    EXPECT_EQ(lists.items[0].name, "Able");
    // The pick list shows the own items by label; own_item_ids keeps the
    // catalogue's order, which is the order of the mod's file.
    std::vector<std::string> own_in_list;
    for (const ReferenceChoice& choice : lists.items)
        if (choice.own) own_in_list.push_back(choice.id);
    EXPECT_EQ(own_in_list, (std::vector<std::string>{"mymod_a", "mymod_b"}));
    EngineCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(engine_catalogue_for_mod(kit.environment, mod, catalogue, error)) << error;
    std::vector<std::string> own_in_catalogue;
    for (const CatalogueEntry& item : catalogue.items)
        if (item.id.starts_with("mymod_")) own_in_catalogue.push_back(item.id);
    EXPECT_EQ(own_in_catalogue, (std::vector<std::string>{"mymod_b", "mymod_a"}));
    EXPECT_EQ(lists.own_item_ids, own_in_catalogue);
    // The taken ids cover the game's things as well as the mod's own, so a new id can't shadow a
    // game creature such as "wolf".
    EXPECT_EQ(taken_ids(mod, lists).count("wolf"), 1u);
    EXPECT_EQ(taken_ids(mod, lists).count("mymod_a"), 1u);
    // The mark is part of the label text, so the change of language is checked on a freshly built
    // list and not on the one above.
    InterfaceLanguage spanish(false);
    EXPECT_EQ(build_choice_lists(kit.environment, mod).creatures[0].label, "[tu mod] Yeti  (mymod_yeti)");
}

// After a save, a new name goes into the thing's rows in place, which then
// are what a whole build gives; what may change more leaves them untouched.
TEST_F(GameWithCreatures, AfterASaveTheListsAreAsAWholeBuild) {
    InterfaceLanguage english(true);
    // The cases run in order on the same mod, each starting from what the one before it saved. "A
    // creature saved as it was" needs the rename before it, and "a boss renamed" needs the case
    // that adds the "boss" key, so moving a row changes what the others test.
    const struct {
        const char* what;
        const wchar_t* path;
        const char* id;
        const char* saved;
        bool in_place;
    } cases[] = {
        {"an item renamed to sort first", L"items\\mymod.json", "mymod_b", R"({"id":"mymod_b","name":"Aardvark"})",
         true},
        {"a creature renamed", L"mobs\\yeti.json", "mymod_yeti", R"({"id":"mymod_yeti","name":"Abominable"})", true},
        {"a creature saved as it was", L"mobs\\yeti.json", "mymod_yeti", R"({"id":"mymod_yeti","name":"Abominable"})",
         true},
        {"a creature that becomes a boss", L"mobs\\yeti.json", "mymod_yeti",
         R"({"id":"mymod_yeti","name":"Yeti","boss":{}})", false},
        {"a boss renamed", L"mobs\\yeti.json", "mymod_yeti", R"({"id":"mymod_yeti","name":"Big","boss":{}})", true},
        {"an item with a new id", L"items\\mymod.json", "mymod_a", R"({"id":"mymod_c","name":"Able"})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The entries must be listed before the save: they feed the lists and supply the old state
        // of the thing, which both the save and the rename take.
        const std::vector<ContentEntry> before_save = list_mod_content(mod);
        ChoiceLists lists = build_choice_lists(kit.environment, mod, before_save);
        ASSERT_EQ(lists.error, "");
        // A copy is kept because the rename works on lists itself; when it answers false, the
        // lists must still equal this copy, even though they no longer match the disk.
        const ChoiceLists as_read = lists;
        ContentEntry before;
        for (const ContentEntry& entry : before_save)
            if (entry.path == c.path && entry.id == c.id) before = entry;
        std::string message;
        ASSERT_TRUE(save_content_entry(mod, before, json_of(c.saved), json_value_empty_object(), message)) << message;
        mod = reread(mod);
        const std::vector<ContentEntry> entries = list_mod_content(mod);
        const ChoiceLists whole = build_choice_lists(kit.environment, mod);
        EXPECT_EQ(rename_in_choice_lists(lists, entries, before, json_of(c.saved)), c.in_place);
        EXPECT_EQ(choice_lists_text(lists), choice_lists_text(c.in_place ? whole : as_read));
    }
}

TEST(ReferenceChoices, MarkAndLabelOfOneRow) {
    InterfaceLanguage english(true);
    std::vector<ReferenceChoice> list;
    const IdSet own = {"own"};
    // Rows are appended as they come, without sorting: "same" stays at index 0 although the second
    // row is an own one.
    add_reference_choice(own, list, "same", "Same");
    add_reference_choice(own, list, "own", "Zed");
    EXPECT_TRUE(list[1].own);
    EXPECT_EQ(list[1].label, "[your mod] Zed  (own)");
    EXPECT_FALSE(list[0].own);
    EXPECT_EQ(list[0].label, "Same  (same)");
}

// Rows with the same mark and equal labels keep the order they came in
// (told apart here by their names); the others go by label bytes, a label
// that begins a longer one first, own rows before all.
TEST(ReferenceChoices, EqualLabelsKeepCatalogueOrder) {
    // Every row gets the same id, so the expected order can't come from it; the name only tells
    // the rows apart in the result.
    const auto row = [](const char* label, bool own, const char* name) {
        return ReferenceChoice{"id", label, own, name};
    };
    const struct {
        std::vector<ReferenceChoice> rows;
        std::vector<std::string> names_after;
    } cases[] = {
        {{row("Same", false, "1"), row("Same", false, "2"), row("Same", false, "3")}, {"1", "2", "3"}},
        {{row("Same", false, "3"), row("Same", false, "1"), row("Same", false, "2")}, {"3", "1", "2"}},
        {{row("b", false, "b"), row("Same", false, "s1"), row("[mod] z", true, "own"), row("Same", false, "s2"),
          row("Sam", false, "sam"), row("\xC3\x89", false, "accent")},
         {"own", "sam", "s1", "s2", "b", "accent"}},
    };
    for (const auto& c : cases) {
        std::vector<ReferenceChoice> rows = c.rows;
        sort_reference_choices(rows);
        std::vector<std::string> names;
        for (const ReferenceChoice& choice : rows) names.push_back(choice.name);
        EXPECT_EQ(names, c.names_after);
    }
}

TEST(ReferenceChoices, WithoutAnEngineListsAreEmptyAndIdsStillAvoidTheModsOwn) {
    EngineKit kit(nullptr);
    const ModRecord mod = make_mod(kit.temp.path(), L"mymod", {
        {L"items\\mymod.json", R"([{"id":"mymod_ice_axe"},{"id":"mymod_ice_axe_2"}])"},
    });
    const ChoiceLists lists = build_choice_lists(kit.environment, mod);
    EXPECT_NE(lists.error, "");
    EXPECT_TRUE(lists.items.empty() && lists.creatures.empty() && lists.races.empty() && lists.own_item_ids.empty());
    // With empty lists the taken ids can only come from the mod itself: the plain id and "_2" are
    // both in its items file, so the answer is "_3".
    EXPECT_EQ(make_new_id(mod, lists, "Ice Axe", "objeto"), "mymod_ice_axe_3");
    const BlockIdsAnswer blocks = ask_block_ids(kit.environment);
    EXPECT_FALSE(blocks.answered);
    EXPECT_TRUE(blocks.ids.empty());
}

TEST(NewIds, SlugFallbackCutAndNumbering) {
    TempFolder temp;
    const ModRecord mod = make_mod(temp.path(), L"mymod", {});
    ChoiceLists lists;
    EXPECT_EQ(make_new_id(mod, lists, "Ice Axe", "objeto"), "mymod_ice_axe");
    // Numbering starts at 2, and the lists share one space of ids: an item takes the plain id,
    // then a creature takes "_2", which pushes the next answer to "_3".
    lists.items.push_back({"mymod_ice_axe", "", false, ""});
    EXPECT_EQ(make_new_id(mod, lists, "Ice Axe", "objeto"), "mymod_ice_axe_2");
    lists.creatures.push_back({"mymod_ice_axe_2", "", false, ""});
    EXPECT_EQ(make_new_id(mod, lists, "Ice Axe", "objeto"), "mymod_ice_axe_3");
    // A name that leaves nothing usable for a slug falls back to the last argument.
    EXPECT_EQ(make_new_id(mod, lists, " ¡¿ ", "horda"), "mymod_horda");
    // The slug is cut at 24 characters; a longer mod id makes the base long.
    ModRecord long_mod = mod;
    long_mod.id = "abcdefghijklmnopqrst";  // 20 bytes: base = 20 + 1 + up to 24
    // The cut drops the "b" and also the underscore that would then end the base, so a number
    // added later doesn't follow a double underscore.
    EXPECT_EQ(new_id_base(long_mod, "aaaaaaaaaaaaaaaaaaaaaa b", "x"), "abcdefghijklmnopqrst_aaaaaaaaaaaaaaaaaaaaaa");
    EXPECT_EQ(new_id_base(long_mod, "aaaaaaaaaaaaaaaaaaaaaaa", "x").size(), 44u);
    long_mod.id = "abcdefghijklmnopqrstu";  // 21 bytes: 44th byte is "_"
    EXPECT_EQ(new_id_base(long_mod, "aaaaaaaaaaaaaaaaaaaaaa b", "x"), "abcdefghijklmnopqrstu_aaaaaaaaaaaaaaaaaaaaaa");
    EXPECT_EQ(new_id_base(long_mod, "aaaaaaaaaaaaaaaaaaaaa  bb", "x"), "abcdefghijklmnopqrstu_aaaaaaaaaaaaaaaaaaaaa");
}

TEST(NewIds, TestedAgainstTheModAsReadAgain) {
    TempFolder temp;
    InterfaceLanguage english(true);
    ModRecord mod = make_mod(temp.path(), L"mymod", {});
    ChoiceLists lists;
    ContentEntry first, second;
    std::string message;
    ASSERT_TRUE(create_horde(mod, lists, "Raid", first, message));
    // The lists stay empty throughout, so the second call can learn of the first horde only from
    // the mod.
    mod = reread(mod);
    ASSERT_TRUE(create_horde(mod, lists, "Raid", second, message));
    EXPECT_EQ(first.id, "mymod_raid");
    EXPECT_EQ(second.id, "mymod_raid_2");
}

}  // namespace
