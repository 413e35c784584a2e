/*
 * Checks what creating content writes to a mod: new items, recipes, hordes and dungeons from
 * templates, and creatures and races copied from the game or the mod. A test sets up files in a
 * temporary folder, calls one of the create functions, then reads the result back from disk and
 * compares it with literal JSON, key order included. The calls report through a shared entry and
 * message, which each test reads before the next call changes them. Other tests check that
 * failures and name collisions leave existing files as they were, and the last ones cover the file
 * search and the check of model paths.
 */
#include "content/content_copies.h"
#include "content/content_templates.h"

#include <gtest/gtest.h>

#include "foundation/folder_tree.h"
#include "foundation/json_file.h"
#include "foundation/platform.h"
#include "tests/content/content_support.h"

namespace {

// Reads a file below the mod's "mods" folder. A failed load is reported with the path but doesn't
// stop the test, which goes on with the value as load_json_file left it.
JsonValue mod_json(const ModRecord& mod, const std::wstring& relative) {
    JsonValue value;
    EXPECT_TRUE(load_json_file(mod.folder + L"\\mods\\" + relative, value)) << wide_to_utf8(relative);
    return value;
}

// Uses the id as label and name too, as these tests depend only on the id and the own flag.
ReferenceChoice choice(const std::string& id, bool own) { return {id, id, own, id}; }

// The lists start empty, so a test that doesn't fill them sees the built-in defaults, such as
// "stick" for a recipe or "crypt_skeleton" for a horde.
struct Creation : ::testing::Test {
    TempFolder temp;
    InterfaceLanguage language{true};
    ChoiceLists lists;
    std::string message;
    ContentEntry entry;
};

TEST_F(Creation, WeaponWithItsRecipe) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {});
    ASSERT_TRUE(create_item(mod, lists, NewItemKind::Weapon, "Ice Axe", entry, message)) << message;
    EXPECT_EQ(entry.kind, ContentKind::Item);
    EXPECT_EQ(entry.path, L"items\\mymod.json");
    EXPECT_EQ(entry.id, "mymod_ice_axe");
    EXPECT_EQ(entry.name, "Ice Axe");
    EXPECT_EQ(json_text(mod_json(mod, L"items\\mymod.json")),
              R"([{"id":"mymod_ice_axe","name":"Ice Axe","category":"weapon","color":"iron_ore","model":"items/short_sword_iron","grip":[1.5,3.5,2],"maxStack":1,"weapon":{"type":"melee","style":"slash","damage":10,"cooldown":0.5,"reach":2.8,"arc":90}}])");
    EXPECT_EQ(json_text(mod_json(mod, L"recipes\\mymod.json")),
              R"([{"id":"mymod_ice_axe","result":"mymod_ice_axe","count":1,"station":"anvil","ingredients":[{"item":"iron_ingot","count":2}]}])");
    // json_text gives compact text, so the layout of the written file is checked apart: on disk
    // there is a space after the colon.
    EXPECT_NE(mod_text(mod, L"items\\mymod.json").find("\"maxStack\": 1,"), std::string::npos);
}

TEST_F(Creation, FoodAndMaterial) {
    // An items file that already exists, though holding an empty array, receives the new item in
    // place of a new mymod.json. The mod has no recipes file, so that one still gets the default
    // name.
    ModRecord mod = make_mod(temp.path(), L"mymod", {{L"items\\mine.json", "[]"}});
    ASSERT_TRUE(create_item(mod, lists, NewItemKind::Food, "Stew", entry, message));
    EXPECT_EQ(entry.path, L"items\\mine.json");
    EXPECT_EQ(json_text(mod_json(mod, L"items\\mine.json")),
              R"([{"id":"mymod_stew","name":"Stew","category":"material","color":"terracotta_brown","maxStack":16,"food":{"heal":15}}])");
    EXPECT_EQ(json_text(mod_json(mod, L"recipes\\mymod.json")),
              R"([{"id":"mymod_stew","result":"mymod_stew","count":1,"station":"campfire","ingredients":[{"item":"raw_meat","count":1}]}])");
    // The mod is read again so that the second creation works from the files the first one wrote.
    mod = reread(mod);
    ASSERT_TRUE(create_item(mod, lists, NewItemKind::Material, "Ore", entry, message));
    // The new item goes to the end of the array, after the stew at index 0. A material brings no
    // recipe, so the recipes file still holds one.
    EXPECT_EQ(json_text(mod_json(mod, L"items\\mine.json").items[1]),
              R"({"id":"mymod_ore","name":"Ore","category":"material","color":"stone","maxStack":64})");
    EXPECT_EQ(mod_json(mod, L"recipes\\mymod.json").items.size(), 1u);
}

TEST_F(Creation, WeaponModelIsTheModsFirstVox) {
    // The model text is relative to the models folder, with forward slashes and without the
    // extension, whose case doesn't matter. The parent folders a, b and c keep three mods with the
    // same folder name apart.
    EXPECT_EQ(weapon_model_for(make_mod(temp.path(), L"a\\mymod", {{L"models\\mymod\\Axe.vox", "v"},
                                                                 {L"models\\mymod\\Bow.vox", "v"}})),
              "mymod/Axe");
    EXPECT_EQ(weapon_model_for(make_mod(temp.path(), L"b\\mymod", {{L"models\\Big.VOX", "v"}})), "Big");
    EXPECT_EQ(weapon_model_for(make_mod(temp.path(), L"c\\mymod", {})), "items/short_sword_iron");
}

TEST_F(Creation, BrokenItemsFileStopsTheItemAndWritesNothing) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {{L"items\\a.json", "[{"}});
    // The snapshot is compared after the failure, to show that neither the broken file nor
    // anything else in the mod has changed.
    const auto before = tree_snapshot(mod.folder);
    EXPECT_FALSE(create_item(mod, lists, NewItemKind::Weapon, "Axe", entry, message));
    EXPECT_TRUE(message.starts_with("items\\a.json: línea 1")) << message;
    EXPECT_TRUE(message.ends_with(" (fix it before adding things)"));
    EXPECT_EQ(tree_snapshot(mod.folder), before);
}

TEST_F(Creation, FailedRecipeLeavesTheItemAndTheEntryDescribesIt) {
    // Putting a file below "recipes\\mymod.json" makes that name a folder, so writing the recipe
    // must fail. The item is written first and isn't taken back, which is why the entry has to
    // describe it even though the call returns false.
    const ModRecord mod = make_mod(temp.path(), L"mymod", {{L"recipes\\mymod.json\\x.txt", "a folder in the way"}});
    EXPECT_FALSE(create_item(mod, lists, NewItemKind::Weapon, "Axe", entry, message));
    EXPECT_EQ(message, "couldn't write recipes\\mymod.json");
    EXPECT_EQ(entry.id, "mymod_axe");
    EXPECT_EQ(entry.path, L"items\\mymod.json");
    EXPECT_EQ(mod_json(mod, L"items\\mymod.json").items.size(), 1u);
}

TEST_F(Creation, RecipesNumberAmongTheModsRecipesOnly) {
    // An item already has the id "mymod_receta", yet the first recipe still gets it: recipe ids
    // are compared with other recipes, not with items.
    ModRecord mod = make_mod(temp.path(), L"mymod", {{L"items\\x.json", R"([{"id":"mymod_receta"}])"}});
    ASSERT_TRUE(create_recipe(mod, lists, entry, message));
    EXPECT_EQ(entry.id, "mymod_receta");
    // For a recipe, the entry's name is the id of its result. With no own items in the lists, that
    // is "stick".
    EXPECT_EQ(entry.name, "stick");
    EXPECT_EQ(json_text(mod_json(mod, L"recipes\\mymod.json")),
              R"([{"id":"mymod_receta","result":"stick","count":1,"station":"workbench","ingredients":[{"item":"stick","count":1}]}])");
    mod = reread(mod);
    // The first id in list order becomes the result, not the first by alphabet: "mymod_gem" wins
    // over "mymod_axe".
    lists.own_item_ids = {"mymod_gem", "mymod_axe"};
    ASSERT_TRUE(create_recipe(mod, lists, entry, message));
    EXPECT_EQ(entry.id, "mymod_receta_2");
    EXPECT_EQ(entry.name, "mymod_gem");
    mod = reread(mod);
    ASSERT_TRUE(create_recipe(mod, lists, entry, message));
    EXPECT_EQ(entry.id, "mymod_receta_3");
}

TEST_F(Creation, HordeAndDungeonDefaults) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {});
    ASSERT_TRUE(create_horde(mod, lists, "Raid", entry, message));
    EXPECT_EQ(entry.path, L"horde\\hordes\\mymod_raid.json");
    EXPECT_EQ(json_text(mod_json(mod, entry.path)),
              R"({"id":"mymod_raid","name":"Raid","countScale":1,"units":[{"mob":"crypt_skeleton","weight":100}]})");
    ASSERT_TRUE(create_dungeon(mod, lists, "Deep", entry, message));
    EXPECT_EQ(entry.kind, ContentKind::Dungeon);
    EXPECT_EQ(json_text(mod_json(mod, L"dungeons\\mymod_deep.json")),
              R"({"id":"mymod_deep","name":"Deep","style":"crypt","biomes":["plains","forest"],"km":[0.3,2],"level":5,"floors":1,"rooms":5,"faction":"undead","boss":"torvald","weight":10,"theme":{"wall":"mossy_stone","wallAlt":"cobblestone","floor":"cobblestone","ceiling":"stone","pillar":"wood","light":"lantern"}})");
    // In each list the first own row is the one that counts. For the hordes it stands second, so
    // "mymod_pack" as the faction shows that the game's "wolves" was passed over.
    lists.creatures = {choice("mymod_bear", true), choice("mymod_yeti", true), choice("wolf", false)};
    lists.hordes = {choice("wolves", false), choice("mymod_pack", true)};
    lists.bosses = {choice("mymod_bear", true)};
    ASSERT_TRUE(create_horde(mod, lists, "Second", entry, message));
    // The parsed file is a temporary that lives until the end of this statement, so what json_find
    // points to is used at once and not kept.
    EXPECT_EQ(json_text(*json_find(mod_json(mod, entry.path), "units")), R"([{"mob":"mymod_bear","weight":100}])");
    ASSERT_TRUE(create_dungeon(mod, lists, "Second", entry, message));
    const JsonValue dungeon = mod_json(mod, entry.path);
    EXPECT_EQ(json_string_or(dungeon, "faction", ""), "mymod_pack");
    // The own boss in the lists isn't taken over: the dungeon keeps the default "torvald", unlike
    // the faction.
    EXPECT_EQ(json_string_or(dungeon, "boss", ""), "torvald");
}

TEST_F(Creation, AFileAlreadyAtTheNewNameIsNeverReplaced) {
    // Neither file declares the wanted id, and one isn't even JSON, so the clash can only be
    // noticed by the file's name on disk. Both new things move on to "_2".
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"horde\\hordes\\mymod_raid.json", R"({"id":"something_else"})"},
        {L"dungeons\\mymod_deep.json", "not json"},
    });
    ASSERT_TRUE(create_horde(mod, lists, "Raid", entry, message));
    EXPECT_EQ(entry.id, "mymod_raid_2");
    EXPECT_EQ(mod_text(mod, L"horde\\hordes\\mymod_raid.json"), R"({"id":"something_else"})");
    ASSERT_TRUE(create_dungeon(mod, lists, "Deep", entry, message));
    EXPECT_EQ(entry.path, L"dungeons\\mymod_deep_2.json");
    EXPECT_EQ(mod_text(mod, L"dungeons\\mymod_deep.json"), "not json");
}

TEST_F(Creation, EveryCreationNeedsTheContentFolder) {
    KitEnvironment environment;
    const ModRecord mod = make_mod(temp.path(), L"mymod", {});
    // Only the content folder is removed; the mod record still describes the mod as it was read.
    remove_tree(mod.folder + L"\\mods");
    EXPECT_FALSE(create_item(mod, lists, NewItemKind::Weapon, "A", entry, message));
    EXPECT_EQ(message, "the mod has no folder");
    // Cleared so that the next check can't pass on the text left by the call before.
    message.clear();
    EXPECT_FALSE(create_recipe(mod, lists, entry, message));
    EXPECT_EQ(message, "the mod has no folder");
    message.clear();
    EXPECT_FALSE(create_horde(mod, lists, "A", entry, message));
    EXPECT_FALSE(create_dungeon(mod, lists, "A", entry, message));
    EXPECT_FALSE(create_creature_copy(environment, mod, lists, "wolf", "A", entry, message));
    EXPECT_FALSE(create_race_copy(environment, mod, lists, "elf", "A", entry, message));
    EXPECT_EQ(message, "the mod has no folder");
    // A refused creation must not bring the folder back as a side effect.
    EXPECT_FALSE(is_folder(mod.folder + L"\\mods"));
}

// Adds a game folder and a mod beside it, with sources made to reach the special cases of copying.
struct Copies : Creation {
    KitBesideGame kit;
    ModRecord mod;
    void SetUp() override {
        // The game and the mod both have a "wolf", with levels 1 and 9, so the level in a copy
        // tells which one was used.
        kit.game_file(L"mobs\\wolf.json", R"({"id":"wolf","name":"Game wolf","level":1})");
        kit.game_file(L"factions\\bandits\\chief.json",
                      R"({"id":"chief","unique":true,"appearance":{"a":1},"name":"Chief","spawn":{"count":0}})");
        // Here "spawn" isn't an object and "description" isn't a string, to show how a copy treats
        // values of an unexpected type.
        kit.game_file(L"villagers\\odd.json", R"({"id":"odd","spawn":7,"description":3})");
        kit.game_file(L"villagers\\kept.json", R"({"id":"kept","spawn":{"count":3,"biomes":"desert"}})");
        // The parts cover a repeated model, another model with the same last name, one that
        // doesn't exist, one that leaves the models folder and a part without a model.
        kit.game_file(L"races\\frogman.json",
                      R"({"id":"frogman","name":"Frogman","description":"Wet","parts":[{"model":"races/frogman/head"},{"model":"races/frogman/head"},{"model":"other/head"},{"model":"races/missing"},{"model":"../frogman/head"},{"x":1}]})");
        kit.game_file(L"models\\races\\frogman\\head.vox", "frog head");
        kit.game_file(L"models\\other\\head.vox", "other head");
        // This file stands exactly where "../frogman/head" leads from the models folder. It
        // exists, so only the check of the path can keep it from being copied.
        kit.game_file(L"frogman\\head.vox", "outside");
        kit.game_file(L"skills\\frog_tree.json", R"({"id":"frog_tree","race":"frogman"})");
        mod = kit.mod(L"mymod", {{L"mobs\\wolf.json", R"({"id":"wolf","name":"Mod wolf","level":9})"}});
    }
};

TEST_F(Copies, TheModsCreatureHidesTheGamesAndCopiesGoToMobs) {
    ASSERT_TRUE(create_creature_copy(kit.environment, mod, lists, "wolf", "Snow Wolf", entry, message)) << message;
    EXPECT_EQ(entry.path, L"mobs\\mymod_snow_wolf.json");
    EXPECT_EQ(entry.kind, ContentKind::Creature);
    EXPECT_EQ(json_text(mod_json(mod, entry.path)),
              R"({"id":"mymod_snow_wolf","name":"Snow Wolf","level":9,"description":"","spawn":{"count":2,"biomes":["plains"]}})");
    // "unique" and "appearance" are dropped from the copy, and a spawn count of 0 gives way to the
    // default spawn. Keys that stay keep their places; the missing description is added at the
    // end.
    ASSERT_TRUE(create_creature_copy(kit.environment, mod, lists, "chief", "Boss", entry, message));
    EXPECT_EQ(json_text(mod_json(mod, L"mobs\\mymod_boss.json")),
              R"({"id":"mymod_boss","name":"Boss","spawn":{"count":2,"biomes":["plains"]},"description":""})");
    // A spawn of 7 is replaced where it stands, while a description of 3 is kept: the description
    // is only filled in when the key is absent.
    ASSERT_TRUE(create_creature_copy(kit.environment, mod, lists, "odd", "Odd", entry, message));
    EXPECT_EQ(json_text(mod_json(mod, entry.path)),
              R"({"id":"mymod_odd","spawn":{"count":2,"biomes":["plains"]},"description":3,"name":"Odd"})");
    ASSERT_TRUE(create_creature_copy(kit.environment, mod, lists, "kept", "Kept", entry, message));
    // A spawn with a positive count is kept whole, even with "biomes" as plain text and not an
    // array.
    EXPECT_EQ(json_text(*json_find(mod_json(mod, entry.path), "spawn")), R"({"count":3,"biomes":"desert"})");
    EXPECT_FALSE(create_creature_copy(kit.environment, mod, lists, "nobody", "X", entry, message));
    EXPECT_EQ(message, "can't find the creature nobody");
}

TEST_F(Copies, ARaceComesWithItsModelsAndSkillTree) {
    ASSERT_TRUE(create_race_copy(kit.environment, mod, lists, "frogman", "Rubber Duck", entry, message)) << message;
    EXPECT_EQ(entry.id, "mymod_rubber_duck");
    EXPECT_EQ(entry.path, L"races\\mymod_rubber_duck.json");
    // The first two parts share one source and so one copy, "head". "other/head" has the same last
    // name and becomes "head_2". The missing model and the one outside the folder keep their
    // texts, and nothing is copied for them.
    EXPECT_EQ(json_text(mod_json(mod, entry.path)),
              R"({"id":"mymod_rubber_duck","name":"Rubber Duck","description":"","parts":[{"model":"mymod/mymod_rubber_duck/head"},{"model":"mymod/mymod_rubber_duck/head"},{"model":"mymod/mymod_rubber_duck/head_2"},{"model":"races/missing"},{"model":"../frogman/head"},{"x":1}]})");
    EXPECT_EQ(mod_text(mod, L"models\\mymod\\mymod_rubber_duck\\head.vox"), "frog head");
    EXPECT_EQ(mod_text(mod, L"models\\mymod\\mymod_rubber_duck\\head_2.vox"), "other head");
    EXPECT_EQ(tree_snapshot(mod.folder + L"\\mods\\models").size(), 2u);
    // The tree is found by its "race" value, not by its file name. The copy gets a file named
    // after the new race and a new "race" value, but keeps its own id "frog_tree".
    EXPECT_EQ(json_text(mod_json(mod, L"skills\\mymod_rubber_duck.json")),
              R"({"id":"frog_tree","race":"mymod_rubber_duck"})");
    EXPECT_FALSE(create_race_copy(kit.environment, mod, lists, "elf", "X", entry, message));
    EXPECT_EQ(message, "can't find the race elf");
}

// The mod's own race, skill tree and model hide the game's of the same name.
TEST_F(Copies, TheModsRaceSkillTreeAndModelsHideTheGames) {
    const ModRecord own = kit.mod(L"ownrace", {
        {L"races\\frogman.json", R"({"id":"frogman","speed":2,"parts":[{"model":"races/frogman/head"}]})"},
        {L"skills\\mine.json", R"({"id":"mod_tree","race":"frogman"})"},
        {L"models\\races\\frogman\\head.vox", "mod head"},
    });
    ASSERT_TRUE(create_race_copy(kit.environment, own, lists, "frogman", "Toad", entry, message)) << message;
    // "speed" marks the mod's own race as the source. It has no name or description, so both are
    // added at the end.
    EXPECT_EQ(json_text(mod_json(own, entry.path)),
              R"({"id":"ownrace_toad","speed":2,"parts":[{"model":"ownrace/ownrace_toad/head"}],"name":"Toad","description":""})");
    EXPECT_EQ(json_text(mod_json(own, L"skills\\ownrace_toad.json")), R"({"id":"mod_tree","race":"ownrace_toad"})");
    EXPECT_EQ(mod_text(own, L"models\\ownrace\\ownrace_toad\\head.vox"), "mod head");
}

// A model that can't be copied stops the race before its file is written.
TEST_F(Copies, AFailedModelCopyStopsTheRace) {
    // Taken before the attempt, so the comparison at the end shows that the failed copy left
    // nothing behind in the mod.
    const auto before = tree_snapshot(mod.folder);
    {
        // Holding the file open without sharing makes the copy fail. The inner scope ends the hold
        // as soon as the call has returned.
        HeldByAnother other(kit.environment.game_mods_folder + L"\\models\\races\\frogman\\head.vox",
                            HeldByAnother::Sharing::None);
        EXPECT_FALSE(create_race_copy(kit.environment, mod, lists, "frogman", "Duck", entry, message));
    }
    EXPECT_EQ(message, "couldn't copy the model races/frogman/head");
    EXPECT_EQ(tree_snapshot(mod.folder), before);
}

// The new id avoids the ids of the pick lists (the game's too) and every
// file of the mod standing where the copy would go, whatever its letters.
TEST_F(Copies, CopiesTakeAnIdFreeInTheListsAndOnDisk) {
    // Folder and file differ from the wanted path only in case, which Windows treats as the same
    // file. The id moves on to "_2" even though the content declares another one.
    const ModRecord taken = kit.mod(L"mymod", {{L"MOBS\\MyMod_Snow_Wolf.JSON", R"({"id":"other"})"}});
    ASSERT_TRUE(create_creature_copy(kit.environment, taken, lists, "wolf", "Snow Wolf", entry, message)) << message;
    EXPECT_EQ(entry.id, "mymod_snow_wolf_2");
    EXPECT_EQ(entry.path, L"mobs\\mymod_snow_wolf_2.json");
    EXPECT_EQ(mod_text(taken, L"MOBS\\MyMod_Snow_Wolf.JSON"), R"({"id":"other"})");
    // These rows aren't the mod's own, yet their ids count as taken: one creature gives "_2", and
    // two races give "_3".
    lists.creatures = {choice("mymod_bear", false)};
    lists.races = {choice("mymod_duck", false), choice("mymod_duck_2", false)};
    ASSERT_TRUE(create_creature_copy(kit.environment, taken, lists, "wolf", "Bear", entry, message)) << message;
    EXPECT_EQ(entry.id, "mymod_bear_2");
    ASSERT_TRUE(create_race_copy(kit.environment, taken, lists, "frogman", "Duck", entry, message)) << message;
    EXPECT_EQ(entry.id, "mymod_duck_3");
}

TEST_F(Copies, ARaceCopyTakesAnIdWhoseFilesAreAllFree) {
    // Each candidate is blocked by a different file: the plain id by a skill tree, "_2" by a
    // folder of models. A race copy writes a race file, a tree and models, so all of their places
    // must be free before an id is used.
    const ModRecord taken = kit.mod(L"mymod", {{L"skills\\mymod_duck.json", R"({"race":"someone"})"},
                                               {L"models\\mymod\\mymod_duck_2\\keep.vox", "mine"}});
    ASSERT_TRUE(create_race_copy(kit.environment, taken, lists, "frogman", "Duck", entry, message));
    EXPECT_EQ(entry.id, "mymod_duck_3");
    EXPECT_EQ(mod_text(taken, L"skills\\mymod_duck.json"), R"({"race":"someone"})");
    EXPECT_EQ(mod_text(taken, L"models\\mymod\\mymod_duck_2\\keep.vox"), "mine");
}

TEST_F(Copies, WithoutAGameOnlyTheModIsSearched) {
    // With no game folder set, "chief" can't be found because only the game has it, while "wolf"
    // still comes from the mod.
    KitEnvironment no_game;
    EXPECT_FALSE(create_creature_copy(no_game, mod, lists, "chief", "X", entry, message));
    EXPECT_EQ(message, "can't find the creature chief");
    ASSERT_TRUE(create_creature_copy(no_game, mod, lists, "wolf", "X", entry, message));
}

TEST(JsonFileSearch, DeepSortedAndJsonOnly) {
    TempFolder temp;
    // The extension matches in either case, but a bare ".json" has no name before it and
    // "x.json.bak" ends in something else, so both are left out.
    for (const wchar_t* name : {L"b.json", L"A.JSON", L".json", L"x.json.bak", L"sub\\c.json"}) put_file(temp / name, "{}");
    const std::vector<std::wstring> found = find_json_files(temp.path());
    EXPECT_EQ(found, (std::vector<std::wstring>{temp / L"A.JSON", temp / L"b.json", temp / L"sub\\c.json"}));
    // An empty or missing folder gives an empty list, so callers needn't test for it first.
    EXPECT_TRUE(find_json_files(L"").empty());
    EXPECT_TRUE(find_json_files(temp / L"missing").empty());
}

TEST(ModelTexts, OnlyTextsThatStayInsideAModelsFolder) {
    for (const char* good : {"a", "races/frogman/head", "a\\b"}) EXPECT_TRUE(is_safe_model_text(good)) << good;
    // Rejected are empty texts, "." and ".." as segments, a leading or trailing slash, doubled
    // slashes and drive letters. A backslash between names is accepted as a separator.
    for (const char* bad : {"", "..", "a/../b", "/a", "a//b", "c:a", "./a", "a/"}) EXPECT_FALSE(is_safe_model_text(bad)) << bad;
}

}  // namespace
