/*
 * Checks which settings files are listed for a mod, in what order, and with which titles, groups
 * and game or mod flags. The tests put small JSON files in the kit's game and mod folders, call
 * list_settings_files, and find rows by path with the helpers below. Those helpers return pointers
 * and references into the list, so the list has to outlive them. The last test lists a larger
 * fixture game and checks counts in place of single rows.
 */
#include "content/settings_file_list.h"

#include <gtest/gtest.h>

#include "content/settings_catalogue.h"
#include "foundation/platform.h"
#include "tests/content/content_support.h"

namespace {

// Compares the path letter by letter, case included. Null is a plain answer here, so the tests
// also use it to check that a path isn't listed.
const SettingsFileEntry* row_of(const std::vector<SettingsFileEntry>& rows, const std::wstring& path) {
    for (const SettingsFileEntry& row : rows)
        if (row.path == path) return &row;
    return nullptr;
}

// The row of a path; a failure and an empty row when it is not listed.
const SettingsFileEntry& row_at(const std::vector<SettingsFileEntry>& rows, const std::wstring& path) {
    // Static, so that the reference returned after a failure stays valid and the test can go on to
    // its other checks.
    static const SettingsFileEntry missing;
    if (const SettingsFileEntry* row = row_of(rows, path)) return *row;
    ADD_FAILURE() << "not listed: " << wide_to_utf8(path);
    return missing;
}

size_t position_of(const std::vector<SettingsFileEntry>& rows, const std::wstring& path) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].path == path) return i;
    ADD_FAILURE() << "not listed: " << wide_to_utf8(path);
    // The size stands for a missing row, past the last valid position; the failure is already
    // recorded.
    return rows.size();
}

TEST(SettingsCatalogue, EveryRowHasItsTextsInBothLanguages) {
    for (const SettingsCatalogueRow& row : kSettingsCatalogue) {
        // Both a null pointer and an empty text fail, and the message names the row's path.
        for (const char* text : {row.group_es, row.group_en, row.title_es, row.title_en, row.description_es,
                                 row.description_en})
            EXPECT_TRUE(text && *text) << wide_to_utf8(row.path);
    }
    EXPECT_EQ(folder_kind_index(L"items"), 0);
    EXPECT_EQ(folder_kind_index(L"lang\\en"), 15);
    // Names are matched with their case, so "Items" is unknown and gets 1000, which sorts behind
    // the known folders.
    EXPECT_EQ(folder_kind_index(L"Items"), 1000);
    EXPECT_EQ(folder_kind_index(L"horde"), 1000);
    // The whole folder part has to match: horde\hordes counts although horde alone is unknown
    // above, and a subfolder of items doesn't count.
    EXPECT_TRUE(is_content_folder(L"horde\\hordes\\a.json"));
    EXPECT_FALSE(is_content_folder(L"skills\\a.json"));
    EXPECT_FALSE(is_content_folder(L"items\\sub\\a.json"));
}

TEST(SettingsFileList, CatalogueRowsFirstInTableOrder) {
    KitBesideGame kit;
    InterfaceLanguage english(true);
    for (const SettingsCatalogueRow& row : kSettingsCatalogue) kit.game_file(row.path, "{}");
    const ModRecord mod = kit.mod(L"mymod", {{L"world\\time.json", "{}"}});
    const std::vector<SettingsFileEntry> rows = list_settings_files(kit.environment, mod);
    // Stops the test here if rows are missing, since the loop below would read past the end.
    ASSERT_GE(rows.size(), 46u);
    for (size_t i = 0; i < 46; ++i) {
        EXPECT_EQ(rows[i].path, kSettingsCatalogue[i].path);
        EXPECT_TRUE(rows[i].in_catalogue && rows[i].in_game);
        // The mod holds world\time.json alone, which is position 1 of the catalogue.
        EXPECT_EQ(rows[i].in_mod, i == 1);
    }
    EXPECT_EQ(rows[1].title, "Day and night");
    EXPECT_EQ(rows[1].group, "World");
    EXPECT_EQ(rows[1].description, "How long a day lasts and when you can sleep.");
    InterfaceLanguage spanish(false);
    // The list is built again because its texts follow the language set at the time of the call.
    EXPECT_EQ(list_settings_files(kit.environment, mod)[1].title, "Día y noche");
}

TEST(SettingsFileList, WhatTheGameAndTheModHold) {
    KitBesideGame kit;
    InterfaceLanguage english(true);
    // This one goes in a folder of the kit itself, not in the game's mods folder, and its row must
    // still be marked as in the game.
    put_file(kit.environment.kit_folder + L"\\kit\\juego\\world\\generation.json", "{}");
    // One folder: the system folds the letters of names.
    kit.game_file(L"World\\Foo.json", R"({"name":"Moon Tide"})");
    // A name equal to the file's own is shown once, as "same", without the file name in brackets.
    kit.game_file(L"World\\same.json", R"({"name":"same"})");
    kit.game_file(L"World\\plain.json", R"([1])");
    kit.game_file(L"items\\tools.json", R"({"name":"Tools"})");
    kit.game_file(L"lang\\en\\items\\tools.json", R"({"name":"Tool kit"})");
    kit.game_file(L"recipes\\cooking.json", R"({"name":"Cooking","x":1})");
    // An empty English name doesn't count, so the title falls back to "Cooking" from the main
    // file.
    kit.game_file(L"lang\\en\\recipes\\cooking.json", R"({"name":""})");
    kit.game_file(L"furniture\\Zeta.json", "{}");
    kit.game_file(L"furniture\\alpha.json", "{}");
    kit.game_file(L"music\\other_mod.json", "{}");
    kit.game_file(L"music\\shared.json", "{}");
    kit.game_file(L"world\\extra.json", "{}");
    kit.game_file(L"sub\\a.JSON", "{}");
    kit.game_file(L"sub\\b.json.bak", "{}");
    // The record of an installed mod tells which files in the game's folder came from it. A file
    // from another mod is left out unless this mod has it too, as with shared.json.
    kit.installed("othermod", "Other", L"C:\\x", {L"music\\other_mod.json", L"music\\shared.json"});
    // The mod's own installed copy is on record as well, so extra.json must not pass for a file of
    // the game.
    kit.installed("mymod", "Mine", L"mis_mods\\mymod", {L"world\\extra.json"});
    const ModRecord mod = kit.mod(L"mymod", {
        {L"lang\\en\\world\\danger.json", "{}"},
        {L"music\\shared.json", "{}"},
        {L"world\\extra.json", "{}"},
        {L"mobs\\wolf.json", "{}"},
        {L"skills\\x.json", "{}"},
        {L"lang\\en\\world\\extra2.json", "{}"},
        {L"lang\\en\\extra.json", "{}"},
    });
    const std::vector<SettingsFileEntry> rows = list_settings_files(kit.environment, mod);

    const SettingsFileEntry* generation = row_of(rows, L"world\\generation.json");
    ASSERT_TRUE(generation);
    EXPECT_TRUE(generation->in_game);
    // The mod holds just the English copy of this file, and the row still carries the main path.
    const SettingsFileEntry* danger = row_of(rows, L"world\\danger.json");
    ASSERT_TRUE(danger);
    EXPECT_FALSE(danger->in_game);
    EXPECT_TRUE(danger->in_mod);
    // Being in the catalogue isn't enough: neither the game nor the mod has this file, so it gets
    // no row.
    EXPECT_FALSE(row_of(rows, L"world\\time.json"));

    const SettingsFileEntry* foo = row_of(rows, L"World\\Foo.json");
    ASSERT_TRUE(foo);
    // A folder without a group text of its own gives its name in small letters, while the path
    // keeps its capital.
    EXPECT_EQ(foo->group, "world");
    EXPECT_EQ(foo->title, "Moon Tide  (Foo)");
    EXPECT_FALSE(foo->in_catalogue);
    EXPECT_EQ(row_at(rows, L"World\\same.json").title, "same");
    EXPECT_EQ(row_at(rows, L"World\\plain.json").title, "plain");
    const SettingsFileEntry* tools = row_of(rows, L"items\\tools.json");
    ASSERT_TRUE(tools);
    EXPECT_EQ(tools->group, "Game items");
    EXPECT_EQ(tools->title, "Tool kit  (tools)");
    EXPECT_EQ(row_at(rows, L"recipes\\cooking.json").title, "Cooking  (cooking)");
    // Folders follow a fixed order and not the alphabet, which would put furniture first. World
    // isn't one of the known folders and comes last of these.
    EXPECT_LT(position_of(rows, L"items\\tools.json"), position_of(rows, L"recipes\\cooking.json"));
    EXPECT_LT(position_of(rows, L"recipes\\cooking.json"), position_of(rows, L"furniture\\Zeta.json"));
    // Capitals sort before small letters, so Zeta precedes alpha.
    EXPECT_LT(position_of(rows, L"furniture\\Zeta.json"), position_of(rows, L"furniture\\alpha.json"));
    EXPECT_LT(position_of(rows, L"furniture\\alpha.json"), position_of(rows, L"World\\Foo.json"));

    EXPECT_FALSE(row_of(rows, L"music\\other_mod.json"));
    const SettingsFileEntry* shared = row_of(rows, L"music\\shared.json");
    ASSERT_TRUE(shared);
    EXPECT_TRUE(shared->in_game && shared->in_mod);

    const SettingsFileEntry* extra = row_of(rows, L"world\\extra.json");
    ASSERT_TRUE(extra);
    EXPECT_FALSE(extra->in_game);
    EXPECT_EQ(extra->group, "Other files of your mod");
    // The file is in both the game's folder and the mod's, and the two must end up as one row.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const SettingsFileEntry& row) { return row.path == L"world\\extra.json"; }), 1);
    EXPECT_GT(position_of(rows, L"world\\extra.json"), position_of(rows, L"World\\Foo.json"));
    // A file that just the mod has is left out when it lies in a content folder such as mobs;
    // skills isn't one, so its file is listed.
    EXPECT_FALSE(row_of(rows, L"mobs\\wolf.json"));
    EXPECT_EQ(row_at(rows, L"skills\\x.json").group, "Other files of your mod");
    // An English copy one folder deeper belongs to a main file and gets no row of its own, even
    // when that main file doesn't exist. Directly under lang\en it is an ordinary file.
    EXPECT_FALSE(row_of(rows, L"lang\\en\\world\\extra2.json"));
    EXPECT_TRUE(row_of(rows, L"lang\\en\\extra.json"));
    EXPECT_TRUE(row_of(rows, L"sub\\a.JSON"));
    EXPECT_FALSE(row_of(rows, L"sub\\b.json.bak"));
    EXPECT_FALSE(row_of(rows, L"lang\\en\\items\\tools.json"));

    InterfaceLanguage spanish(false);
    // In Spanish the name comes from the main file, "Tools", and the English copy is ignored.
    EXPECT_EQ(row_at(list_settings_files(kit.environment, mod), L"items\\tools.json").title, "Tools  (tools)");
}

TEST(SettingsFileList, WithoutAGameOnlyTheModsRows) {
    KitBesideGame kit;
    const ModRecord mod = kit.mod(L"mymod", {{L"world\\time.json", "{}"}, {L"notes\\x.json", "{}"}});
    // The default environment names no game folder, so the rows can come from the mod alone.
    KitEnvironment no_game;
    const std::vector<SettingsFileEntry> rows = list_settings_files(no_game, mod);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].path, L"world\\time.json");
    EXPECT_FALSE(rows[0].in_game);
    EXPECT_EQ(rows[1].path, L"notes\\x.json");
}

TEST(SettingsFileList, TheFixtureGameListsEveryJsonFileOnce) {
    KitEnvironment environment;
    environment.game_mods_folder = fixture_game_mods_folder();
    TempFolder temp;
    const ModRecord mod = make_mod(temp.path(), L"mymod", {});
    const std::vector<SettingsFileEntry> rows = list_settings_files(environment, mod);
    std::vector<std::wstring> game_files;
    list_json_files(environment.game_mods_folder, L"", game_files);
    size_t nested_english = 0;
    // lang\en\items\a.json has three separators and is an English copy without a row;
    // lang\en\a.json has two and keeps its row.
    for (const std::wstring& path : game_files)
        if (path.starts_with(L"lang\\") && std::count(path.begin(), path.end(), L'\\') >= 3) ++nested_english;
    EXPECT_EQ(rows.size(), game_files.size() - nested_english);
    // Guards the equality above, which would also hold if the fixture folder were empty and both
    // sides were 0.
    EXPECT_GT(rows.size(), 300u);
}

}  // namespace
