#include "content/choice_lists.h"

#include <gtest/gtest.h>

#include "content/content_templates.h"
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
    void SetUp() override {
        const std::wstring game = kit.environment.game_mods_folder;
        put_file(game + L"\\mobs\\wolf.json", R"({"id":"wolf","name":"Wolf"})");
        put_file(game + L"\\mobs\\bear.json", R"({"id":"bear","name":"Bear","boss":{}})");
        put_file(game + L"\\mobs\\bat.json", R"({"id":"bat","name":"bat"})");
        put_file(game + L"\\items\\base.json", R"([{"id":"stick","name":"Stick"},{"id":"zeta","name":"Same"},{"id":"alpha","name":"Same"}])");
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
    ASSERT_GE(lists.items.size(), 5u);
    EXPECT_TRUE(lists.items[0].own);
    EXPECT_EQ(lists.items[0].label, "[your mod] Able  (mymod_a)");
    EXPECT_EQ(lists.items[0].name, "Able");
    // Catalogue order, not label order.
    std::vector<std::string> own_in_order;
    for (const ReferenceChoice& choice : lists.items)
        if (choice.own) own_in_order.push_back(choice.id);
    EXPECT_EQ(lists.own_item_ids.size(), 2u);
    EXPECT_EQ(taken_ids(mod, lists).count("wolf"), 1u);
    EXPECT_EQ(taken_ids(mod, lists).count("mymod_a"), 1u);
    InterfaceLanguage spanish(false);
    EXPECT_EQ(build_choice_lists(kit.environment, mod).creatures[0].label, "[tu mod] Yeti  (mymod_yeti)");
}

TEST(ReferenceChoices, EqualLabelsKeepCatalogueOrder) {
    InterfaceLanguage english(true);
    std::vector<ReferenceChoice> list;
    const IdSet own = {"own"};
    add_reference_choice(own, list, "same", "Same");
    add_reference_choice(own, list, "own", "Zed");
    EXPECT_TRUE(list[1].own);
    EXPECT_EQ(list[1].label, "[your mod] Zed  (own)");
    EXPECT_FALSE(list[0].own);
}

TEST(ReferenceChoices, WithoutAnEngineListsAreEmptyAndIdsStillAvoidTheModsOwn) {
    EngineKit kit(nullptr);
    const ModRecord mod = make_mod(kit.temp.path(), L"mymod", {
        {L"items\\mymod.json", R"([{"id":"mymod_ice_axe"},{"id":"mymod_ice_axe_2"}])"},
    });
    const ChoiceLists lists = build_choice_lists(kit.environment, mod);
    EXPECT_NE(lists.error, "");
    EXPECT_TRUE(lists.items.empty() && lists.creatures.empty() && lists.races.empty() && lists.own_item_ids.empty());
    EXPECT_EQ(make_new_id(mod, lists, "Ice Axe", "objeto"), "mymod_ice_axe_3");
    EXPECT_TRUE(block_ids(kit.environment).empty());
}

TEST(NewIds, SlugFallbackCutAndNumbering) {
    TempFolder temp;
    const ModRecord mod = make_mod(temp.path(), L"mymod", {});
    ChoiceLists lists;
    EXPECT_EQ(make_new_id(mod, lists, "Ice Axe", "objeto"), "mymod_ice_axe");
    lists.items.push_back({"mymod_ice_axe", "", false, ""});
    EXPECT_EQ(make_new_id(mod, lists, "Ice Axe", "objeto"), "mymod_ice_axe_2");
    lists.creatures.push_back({"mymod_ice_axe_2", "", false, ""});
    EXPECT_EQ(make_new_id(mod, lists, "Ice Axe", "objeto"), "mymod_ice_axe_3");
    EXPECT_EQ(make_new_id(mod, lists, " ¡¿ ", "horda"), "mymod_horda");
    // The slug is cut at 24 characters; a longer mod id makes the base long.
    ModRecord long_mod = mod;
    long_mod.id = "abcdefghijklmnopqrst";  // 20 bytes: base = 20 + 1 + up to 24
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
    mod = reread(mod);
    ASSERT_TRUE(create_horde(mod, lists, "Raid", second, message));
    EXPECT_EQ(first.id, "mymod_raid");
    EXPECT_EQ(second.id, "mymod_raid_2");
}

}  // namespace
