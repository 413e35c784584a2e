/*
 * Runs the content module's load, save, append and delete calls against small mods written to a
 * temporary folder, then reads the files back as JSON or raw bytes. The usual path is make_mod to
 * lay out files, an entry to pick one thing by kind, path, id and place, one call, and a check of
 * both its message and the files on disk. Refusals compare a snapshot of the whole tree from
 * before and after, so that a half-done write shows up. Content files and their English twins
 * under lang\en are checked together, since one save or delete can touch both. The later tests
 * cover what a delete must leave behind because another thing still uses it.
 */
#include "content/content_entries.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "foundation/folder_tree.h"
#include "foundation/json_file.h"
#include "foundation/platform.h"
#include "content/content_copies.h"
#include "content/content_templates.h"
#include "operations/mod_checker.h"
#include "tests/content/content_support.h"
#include "tests/operations/engine_support.h"
#include "tests/support/finding_texts.h"

namespace {

// The id doubles as the display name, and the place in the file keeps its default. Tests that
// depend on the place, such as those with two things of one id, build the entry in full or take it
// from list_mod_content.
ContentEntry entry_of(ContentKind kind, const std::wstring& path, const std::string& id) {
    return ContentEntry{kind, path, id, id};
}

// The load is checked with EXPECT rather than ASSERT because ASSERT can't be used in a function
// that returns a value. After a failed load the test therefore goes on, and the comparison on the
// returned value is likely to fail as well; the file name in the first failure is the one to
// follow.
JsonValue mod_json(const ModRecord& mod, const std::wstring& relative) {
    JsonValue value;
    EXPECT_TRUE(load_json_file(mod.folder + L"\\mods\\" + relative, value)) << wide_to_utf8(relative);
    return value;
}

// Both keys are present even when the text is empty. An empty string tells the save to drop that
// text: english("") clears the name and the description, while english("Sword") sets the name and
// leaves no description key in the file.
JsonValue english(const char* name, const char* description = "") {
    JsonValue texts = json_value_empty_object();
    json_at_key(texts, "name") = json_value_string(name);
    json_at_key(texts, "description") = json_value_string(description);
    return texts;
}

// GoogleTest builds a new fixture for each test, so no test sees another's files. The language
// member puts messages in English, which the expected texts rely on; a test that wants Spanish
// declares a second InterfaceLanguage with false before its last calls.
struct ContentEntries : ::testing::Test {
    TempFolder temp;
    InterfaceLanguage language{true};
};

TEST_F(ContentEntries, LoadFindsTheThingAndItsEnglishTexts) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"items\\a.json", R"([{"id":"sword","name":"Espada"},{"id":"axe"}])"},
        {L"lang\\en\\items\\a.json", R"([{"id":"sword","name":3,"description":"Sharp","other":1}])"},
        {L"mobs\\wolf.json", R"([{"id":"wolf"}])"},
        {L"races\\elf.json", R"({"id":"elf"})"},
        {L"lang\\en\\races\\elf.json", "{bad"},
    });
    JsonValue object, texts;
    std::string message;
    ASSERT_TRUE(load_content_entry(mod, entry_of(ContentKind::Item, L"items\\a.json", "sword"), object, texts, message));
    EXPECT_EQ(json_text(object), R"({"id":"sword","name":"Espada"})");
    // Only name and description are taken from the English object, so id and other are gone. The
    // values aren't converted: the name 3 stays a number instead of becoming text or being
    // dropped.
    EXPECT_EQ(json_text(texts), R"({"name":3,"description":"Sharp"})");
    ASSERT_TRUE(load_content_entry(mod, entry_of(ContentKind::Item, L"items\\a.json", "axe"), object, texts, message));
    // The axe is in the content file but has no English object, which gives an empty object and
    // not a failure. This also shows that the sword's texts from the load before don't linger in
    // the reused variable.
    EXPECT_EQ(json_text(texts), "{}");
    ASSERT_TRUE(load_content_entry(mod, entry_of(ContentKind::Race, L"races\\elf.json", "elf"), object, texts, message));
    // On loading, an English file that doesn't parse counts as having no texts, so the race can
    // still be opened. Saving is stricter: RefusedSavesChangeNothing expects an error for a broken
    // English file, because writing there would lose what it holds.
    EXPECT_EQ(json_text(texts), "{}");
    EXPECT_FALSE(load_content_entry(mod, entry_of(ContentKind::Item, L"items\\a.json", "bow"), object, texts, message));
    EXPECT_EQ(message, "it's no longer in items\\a.json");
    // The wolf is in the file, but inside a list. A creature's file must have the object itself as
    // its root, so a list there gives the same answer as a missing thing, even with a matching id.
    EXPECT_FALSE(load_content_entry(mod, entry_of(ContentKind::Creature, L"mobs\\wolf.json", "wolf"), object, texts, message));
    EXPECT_EQ(message, "it's no longer in mobs\\wolf.json");
    EXPECT_FALSE(load_content_entry(mod, entry_of(ContentKind::Item, L"items\\gone.json", "x"), object, texts, message));
    EXPECT_EQ(message, "items\\gone.json: doesn't exist");
}

TEST_F(ContentEntries, SavingAnItemReplacesTheFirstMatchAndItsEnglishTextsInPlace) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"items\\a.json", R"([{"id":"sword","v":1},{"id":"axe"},{"id":"sword","v":2}])"},
        {L"lang\\en\\items\\a.json", R"([{"id":"sword","name":"Old"},{"id":"axe","name":"Axe"},{"id":"sword"}])"},
    });
    std::string message;
    const ContentEntry sword = entry_of(ContentKind::Item, L"items\\a.json", "sword");
    ASSERT_TRUE(save_content_entry(mod, sword, json_of(R"({"id":"renamed","v":9})"), english("Sword"), message)) << message;
    // The object to replace is found by the entry's id, sword, and not by the id in the new
    // object, which is renamed. Only the first of the two swords changes; the third element keeps
    // v 2, and the order of the list stays the same.
    EXPECT_EQ(json_text(mod_json(mod, L"items\\a.json")), R"([{"id":"renamed","v":9},{"id":"axe"},{"id":"sword","v":2}])");
    // The first English object takes the new text where it stands; a later one
    // with the same id would stand for the item too, and goes.
    EXPECT_EQ(json_text(mod_json(mod, L"lang\\en\\items\\a.json")),
              R"([{"id":"sword","name":"Sword"},{"id":"axe","name":"Axe"}])");
}

// Objects of one file that share an id are told apart by their place in the
// file, as the listing gives it; their English texts go by id.
TEST_F(ContentEntries, ThingsSharingAnIdLoadAndSaveByTheirPlace) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"items\\gemas.json", R"([{"id":"prueba_gem","name":"Gema A","maxStack":5},"x",)"
                               R"({"id":"other"},{"id":"prueba_gem","name":"Gema B","maxStack":9}])"},
        {L"lang\\en\\items\\gemas.json", R"([{"id":"prueba_gem","name":"Gem"}])"},
    });
    const std::vector<ContentEntry> entries = list_mod_content(mod);
    // The file's list has four elements, but the string "x" isn't an object and gives no entry,
    // which leaves three.
    ASSERT_EQ(entries.size(), 3u);
    // The index in the listing isn't the place in the file: Gema B is second here although the
    // object with id other stands before it in the file. The place has to come from the entry
    // itself.
    const ContentEntry& second = entries[1];
    ASSERT_EQ(second.name, "Gema B");
    JsonValue object, texts;
    std::string message;
    ASSERT_TRUE(load_content_entry(mod, second, object, texts, message)) << message;
    EXPECT_EQ(json_text(object), R"({"id":"prueba_gem","name":"Gema B","maxStack":9})");
    EXPECT_EQ(json_text(texts), R"({"name":"Gem"})");
    // Both gems have the same id, so a search by id alone would overwrite Gema A. The entry's
    // place leads the save to the last element, where maxStack goes from 9 to 10, and the string
    // "x" between the objects is written back as it was.
    ASSERT_TRUE(save_content_entry(mod, second, json_of(R"({"id":"prueba_gem","name":"Gema B","maxStack":10})"), texts,
                                   message))
        << message;
    EXPECT_EQ(json_text(mod_json(mod, L"items\\gemas.json")),
              R"([{"id":"prueba_gem","name":"Gema A","maxStack":5},"x",{"id":"other"},)"
              R"({"id":"prueba_gem","name":"Gema B","maxStack":10}])");
    // Gema A is loaded through the entry listed before the save. Its place still holds because
    // replacing an object in its position moves nothing.
    ASSERT_TRUE(load_content_entry(mod, entries[0], object, texts, message)) << message;
    EXPECT_EQ(json_number_or(object, "maxStack", 0), 5);
}

TEST_F(ContentEntries, EnglishFileOfItemsIsDeletedWhenNoTextsRemain) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"items\\a.json", R"([{"id":"sword"}])"},
        {L"lang\\en\\items\\a.json", R"({"id":"sword","name":"Sword"})"},
    });
    std::string message;
    ASSERT_TRUE(save_content_entry(mod, entry_of(ContentKind::Item, L"items\\a.json", "sword"), json_of(R"({"id":"sword"})"),
                                   english(""), message));
    // With both texts empty the sword's English object would hold nothing but its id, so it is
    // dropped. It was the only one, and the file is removed instead of being left with an empty
    // list. The root here is a lone object, which counts as a list of one.
    EXPECT_FALSE(mod_has(mod, L"lang\\en\\items\\a.json"));
}

TEST_F(ContentEntries, EnglishRootObjectOfAnotherItemStaysFirst) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"items\\a.json", R"([{"id":"sword"},{"id":"axe"}])"},
        {L"lang\\en\\items\\a.json", R"({"id":"axe","name":"Axe"})"},
    });
    std::string message;
    // The English file holds one object as its root and it belongs to the axe. To make room for
    // the sword the root has to become a list, with the axe's object kept as the first element and
    // the new one added after it.
    ASSERT_TRUE(save_content_entry(mod, entry_of(ContentKind::Item, L"items\\a.json", "sword"), json_of(R"({"id":"sword"})"),
                                   english("Sword", "Sharp"), message));
    EXPECT_EQ(json_text(mod_json(mod, L"lang\\en\\items\\a.json")),
              R"([{"id":"axe","name":"Axe"},{"id":"sword","name":"Sword","description":"Sharp"}])");
}

TEST_F(ContentEntries, SingleObjectEnglishFileKeepsItsOwnMembersOrGoes) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"mobs\\wolf.json", R"({"id":"wolf"})"},
        {L"lang\\en\\mobs\\wolf.json", R"({"id":"wolf","name":"Old","extra":true})"},
        {L"mobs\\bear.json", R"({"id":"bear"})"},
        {L"lang\\en\\mobs\\bear.json", R"({"id":"bear","name":"Bear"})"},
    });
    const ContentEntry wolf = entry_of(ContentKind::Creature, L"mobs\\wolf.json", "wolf");
    std::string message;
    ASSERT_TRUE(save_content_entry(mod, wolf, json_of(R"({"id":"wolf","hp":3})"), english("Wolf"), message));
    // The name is replaced where it stood, between id and extra, and extra survives because the
    // save only deals with name and description. The empty description adds no key.
    EXPECT_EQ(json_text(mod_json(mod, L"lang\\en\\mobs\\wolf.json")), R"({"id":"wolf","name":"Wolf","extra":true})");
    EXPECT_EQ(json_text(mod_json(mod, L"mobs\\wolf.json")), R"({"id":"wolf","hp":3})");
    // Clearing the texts takes the name out, but extra is a member the save doesn't own, so the
    // file has to stay to keep it. The id alone wouldn't be enough, as the bear below shows.
    ASSERT_TRUE(save_content_entry(mod, wolf, json_of(R"({"id":"wolf"})"), english(""), message));
    EXPECT_EQ(json_text(mod_json(mod, L"lang\\en\\mobs\\wolf.json")), R"({"id":"wolf","extra":true})");
    // Without texts and without members of its own, the English file goes.
    const ContentEntry bear = entry_of(ContentKind::Creature, L"mobs\\bear.json", "bear");
    ASSERT_TRUE(save_content_entry(mod, bear, json_of(R"({"id":"bear"})"), english(""), message));
    EXPECT_FALSE(mod_has(mod, L"lang\\en\\mobs\\bear.json"));
}

TEST_F(ContentEntries, SavingARecipeLeavesTheEnglishFolderAlone) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {{L"recipes\\r.json", R"([{"id":"r","result":"x"}])"}});
    std::string message;
    // A recipe has no English texts, so the ones passed here are ignored. Were they written, the
    // lang folder would appear, which is why the check is on the folder and not just on one file.
    ASSERT_TRUE(save_content_entry(mod, entry_of(ContentKind::Recipe, L"recipes\\r.json", "r"),
                                   json_of(R"({"id":"r","result":"y"})"), english("Name"), message));
    EXPECT_FALSE(is_folder(mod.folder + L"\\mods\\lang"));
    EXPECT_EQ(json_text(mod_json(mod, L"recipes\\r.json")), R"([{"id":"r","result":"y"}])");
}

// Saves that must not lose other things' data: each leaves every file as it was.
TEST_F(ContentEntries, RefusedSavesChangeNothing) {
    // In each case the message is the expected start of the real one. For the broken list it stops
    // before the column number, so the test doesn't depend on where exactly the parser gives up.
    // The first two cases have a good content file and a bad English one, which proves that the
    // English side is read before the content file is written.
    const struct {
        const char* label;
        FileList files;
        ContentEntry entry;
        std::string message;
    } cases[] = {
        {"broken English file of items",
         {{L"items\\a.json", R"([{"id":"sword"}])"}, {L"lang\\en\\items\\a.json", R"([{"id":"axe","name":"Axe"},)"}},
         entry_of(ContentKind::Item, L"items\\a.json", "sword"),
         "lang\\en\\items\\a.json: línea 1, columna"},
        {"English file of items that holds no list",
         {{L"items\\a.json", R"([{"id":"sword"}])"}, {L"lang\\en\\items\\a.json", R"("texts")"}},
         entry_of(ContentKind::Item, L"items\\a.json", "sword"), "lang\\en\\items\\a.json: it isn't a list"},
        {"creature file whose root became a list",
         {{L"mobs\\wolf.json", R"([{"id":"wolf"},{"id":"bear"}])"}},
         entry_of(ContentKind::Creature, L"mobs\\wolf.json", "wolf"), "it's no longer in mobs\\wolf.json"},
        {"item gone from its file",
         {{L"items\\a.json", R"([{"id":"axe"}])"}},
         entry_of(ContentKind::Item, L"items\\a.json", "sword"), "it's no longer in items\\a.json"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one temporary folder, so each gets a mod of its own: m0, m1 and so on.
        // Files left by one case can't then change the snapshot of the next.
        const ModRecord mod = make_mod(temp.path(), L"m" + std::to_wstring(n++), c.files);
        // The snapshot maps file paths to their bytes. Comparing it whole catches a changed file,
        // a missing one and a stray new one, but not an empty folder.
        const auto before = tree_snapshot(mod.folder);
        std::string message;
        EXPECT_FALSE(save_content_entry(mod, c.entry, json_of(R"({"id":"sword","new":1})"), english("Sword"), message));
        EXPECT_EQ(message.substr(0, c.message.size()), c.message);
        EXPECT_EQ(tree_snapshot(mod.folder), before);
    }
}

TEST_F(ContentEntries, WritesIntoAModWithoutContentFolderAreRefused) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {{L"items\\a.json", R"([{"id":"sword"}])"}});
    // The folder goes after the record was made, so the record still points to a mod whose mods
    // folder is no longer there. Each of the four writing calls must notice this and refuse, and
    // none may create the folder again, which the check after them confirms.
    remove_tree(mod.folder + L"\\mods");
    std::string message;
    const ContentEntry sword = entry_of(ContentKind::Item, L"items\\a.json", "sword");
    EXPECT_FALSE(save_content_entry(mod, sword, json_of("{}"), english(""), message));
    EXPECT_EQ(message, "the mod has no folder");
    // The message is emptied between calls so that each one has to set it; otherwise the text left
    // by the call before would satisfy the next comparison.
    message.clear();
    EXPECT_FALSE(delete_content_entry(mod, sword, message));
    EXPECT_EQ(message, "the mod has no folder");
    message.clear();
    EXPECT_FALSE(write_mod_json(mod, L"a.json", json_of("{}"), message));
    EXPECT_EQ(message, "the mod has no folder");
    message.clear();
    EXPECT_FALSE(append_to_array_file(mod, L"items\\b.json", json_of("{}"), message));
    EXPECT_EQ(message, "the mod has no folder");
    EXPECT_FALSE(is_folder(mod.folder + L"\\mods"));
    // An empty folder must never turn into a path at the drive's root.
    ModRecord nowhere;
    EXPECT_FALSE(write_mod_json(nowhere, L"a.json", json_of("{}"), message));
}

TEST_F(ContentEntries, AppendingMakesExtendsOrRefuses) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"items\\one.json", R"({"id":"a"})"},
        {L"items\\bad.json", "[{"},
        {L"items\\text.json", R"("not a list")"},
    });
    std::string message;
    // Neither the file nor its folder new exists. The append creates both, and the single object
    // is wrapped in a list so that later appends can extend it.
    ASSERT_TRUE(append_to_array_file(mod, L"items\\new\\deep.json", json_of(R"({"id":"n"})"), message));
    EXPECT_EQ(json_text(mod_json(mod, L"items\\new\\deep.json")), R"([{"id":"n"}])");
    // A file whose root is a lone object is taken as a list of one: the object a becomes the first
    // element and b follows it.
    ASSERT_TRUE(append_to_array_file(mod, L"items\\one.json", json_of(R"({"id":"b"})"), message));
    EXPECT_EQ(json_text(mod_json(mod, L"items\\one.json")), R"([{"id":"a"},{"id":"b"}])");
    // Neither bad.json nor text.json can be extended without throwing away what it holds. Both are
    // refused with the reason followed by a hint, and the raw bytes are compared because a broken
    // file can't be read back as JSON.
    EXPECT_FALSE(append_to_array_file(mod, L"items\\bad.json", json_of(R"({"id":"b"})"), message));
    EXPECT_TRUE(message.starts_with("items\\bad.json: línea 1, columna ")) << message;
    EXPECT_TRUE(message.ends_with(" (fix it before adding things)")) << message;
    EXPECT_EQ(mod_text(mod, L"items\\bad.json"), "[{");
    EXPECT_FALSE(append_to_array_file(mod, L"items\\text.json", json_of(R"({"id":"b"})"), message));
    EXPECT_EQ(message, "items\\text.json: it isn't a list (fix it before adding things)");
    EXPECT_EQ(mod_text(mod, L"items\\text.json"), R"("not a list")");
    // Changes the language for the calls after it. The same refusal then comes out in Spanish, so
    // the text is chosen when the call fails.
    InterfaceLanguage spanish(false);
    EXPECT_FALSE(append_to_array_file(mod, L"items\\text.json", json_of("{}"), message));
    EXPECT_EQ(message, "items\\text.json: no es una lista (arréglalo antes de añadir cosas)");
}

TEST_F(ContentEntries, WriteFailuresNameTheFileAndLeaveTheRest) {
    // Giving a file path below raid.json and below the English a.json makes folders with those
    // names. Writing a file of the same name then fails on disk, without any need for permissions
    // or locks.
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"items\\a.json", R"([{"id":"sword"}])"},
        {L"horde\\hordes\\raid.json\\inside.txt", "a folder where the file goes"},
        {L"lang\\en\\items\\a.json\\inside.txt", "a folder where the English file goes"},
    });
    std::string message;
    const auto before = tree_snapshot(mod.folder);
    EXPECT_FALSE(write_mod_json(mod, L"horde\\hordes\\raid.json", json_of("{}"), message));
    EXPECT_EQ(message, "couldn't write horde\\hordes\\raid.json");
    // An append to a path taken by a folder must end in the same write error as a plain write, and
    // the file inside that folder must come through unharmed.
    EXPECT_FALSE(append_to_array_file(mod, L"horde\\hordes\\raid.json", json_of("{}"), message));
    EXPECT_EQ(message, "couldn't write horde\\hordes\\raid.json");
    EXPECT_EQ(tree_snapshot(mod.folder), before);
    // The content file is written first; the English side then fails by itself.
    EXPECT_FALSE(save_content_entry(mod, entry_of(ContentKind::Item, L"items\\a.json", "sword"),
                                    json_of(R"({"id":"sword","v":1})"), english("Sword"), message));
    EXPECT_EQ(message, "couldn't write lang\\en\\items\\a.json");
    // A save isn't undone when its second half fails: v 1 stays in the content file although the
    // call returned false. A caller can't take false to mean that nothing was written; the message
    // tells which file failed.
    EXPECT_EQ(json_text(mod_json(mod, L"items\\a.json")), R"([{"id":"sword","v":1}])");
    EXPECT_EQ(mod_text(mod, L"lang\\en\\items\\a.json\\inside.txt"), "a folder where the English file goes");
}

TEST_F(ContentEntries, AHeldFileStopsTheDeleteBeforeTheRecipes) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"items\\only.json", R"([{"id":"gem"}])"},
        {L"recipes\\a.json", R"([{"id":"r1","result":"gem"},{"id":"r2","result":"axe"}])"},
    });
    const auto before = tree_snapshot(mod.folder);
    std::string message;
    {
        // The gem is the only item in its file, so the delete has to remove the file itself. The
        // other handle shares reading and writing but not deleting, so Windows lets the file be
        // read and then refuses to remove it. The inner block closes the handle before the
        // snapshot is taken.
        HeldByAnother scanner(mod.folder + L"\\mods\\items\\only.json", HeldByAnother::Sharing::ReadWrite);
        EXPECT_FALSE(delete_content_entry(mod, entry_of(ContentKind::Item, L"items\\only.json", "gem"), message));
    }
    EXPECT_EQ(message, "couldn't write items\\only.json");
    // The recipe r1 makes the gem and would go too, but it is still there: the item's own file is
    // dealt with first, and a failure there ends the delete. The other order would leave a gem
    // that has lost its recipe.
    EXPECT_EQ(tree_snapshot(mod.folder), before);
}

TEST_F(ContentEntries, DeletingAnItemTakesItsRecipesFromTheFilesThatHoldThem) {
    // The odd spacing is deliberate. Reading this file and writing it back would give compact or
    // reindented JSON, so equal bytes later show that a recipe file without a match isn't written
    // at all.
    const std::string untouched = "[ {\"id\":\"other\",\"result\":\"bow\"} ]";
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"items\\a.json", R"([{"id":"sword"},{"id":"axe"}])"},
        {L"items\\only.json", R"([{"id":"gem"}])"},
        {L"lang\\en\\items\\a.json", R"([{"id":"sword","name":"Sword"},{"id":"axe","name":"Axe"}])"},
        {L"recipes\\a.json", R"([{"id":"r1","result":"sword"},{"id":"r2","result":"axe"}])"},
        {L"recipes\\lone.json", R"({"id":"r3","result":"sword"})"},
        {L"recipes\\other.json", untouched},
        {L"recipes\\lone_other.json", R"({"id":"r4","result":"axe"})"},
        {L"recipes\\sub\\deep.json", R"([{"id":"r5","result":"sword"}])"},
    });
    std::string message;
    // Recipes are matched by their result, not their id. From recipes\a.json only r1 is cut and r2
    // stays; lone.json is a single recipe for the sword, so the whole file goes; lone_other.json
    // makes an axe and is left alone.
    ASSERT_TRUE(delete_content_entry(mod, entry_of(ContentKind::Item, L"items\\a.json", "sword"), message)) << message;
    EXPECT_EQ(json_text(mod_json(mod, L"items\\a.json")), R"([{"id":"axe"}])");
    EXPECT_EQ(json_text(mod_json(mod, L"lang\\en\\items\\a.json")), R"([{"id":"axe","name":"Axe"}])");
    EXPECT_EQ(json_text(mod_json(mod, L"recipes\\a.json")), R"([{"id":"r2","result":"axe"}])");
    EXPECT_FALSE(mod_has(mod, L"recipes\\lone.json"));
    EXPECT_EQ(mod_text(mod, L"recipes\\other.json"), untouched);
    EXPECT_EQ(mod_text(mod, L"recipes\\lone_other.json"), R"({"id":"r4","result":"axe"})");
    // Recipe files are taken from the recipes folder itself and not from folders below it, so r5
    // stays although it makes the sword.
    EXPECT_TRUE(mod_has(mod, L"recipes\\sub\\deep.json"));
    // Taking the gem out would leave an empty list, so the file is removed. The sword's file above
    // had the axe left and was rewritten instead.
    ASSERT_TRUE(delete_content_entry(mod, entry_of(ContentKind::Item, L"items\\only.json", "gem"), message));
    EXPECT_FALSE(mod_has(mod, L"items\\only.json"));
}

TEST_F(ContentEntries, DeletingStopsBeforeAnyWriteWhenAFileDoesNotParse) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"items\\a.json", R"([{"id":"sword"}])"},
        {L"recipes\\a.json", R"([{"id":"r1","result":"sword"}])"},
        {L"recipes\\b.json", R"([{"id":"r2",)"},
    });
    const auto before = tree_snapshot(mod.folder);
    std::string message;
    // The sword and its recipe r1 are both readable, and the broken file is the last one by name.
    // That nothing has changed shows that the files are all parsed before the first write, so an
    // error in any of them comes while the mod is still whole.
    EXPECT_FALSE(delete_content_entry(mod, entry_of(ContentKind::Item, L"items\\a.json", "sword"), message));
    EXPECT_TRUE(message.starts_with("recipes\\b.json: línea ")) << message;
    EXPECT_EQ(tree_snapshot(mod.folder), before);
}

TEST_F(ContentEntries, DeletingSomethingWithoutAnIdInASharedListIsRefused) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"items\\a.json", R"([{"name":"Nameless"},{"id":"sword"}])"},
        {L"recipes\\a.json", R"([{"id":"r1"},{"result":"sword"}])"},
    });
    const auto before = tree_snapshot(mod.folder);
    std::string message;
    // In a list, an empty id doesn't say which object is meant, and other objects may lack one
    // too. The delete refuses before touching the file, for items and recipes alike. A file with a
    // single object has no such doubt, as the next test shows.
    EXPECT_FALSE(delete_content_entry(mod, entry_of(ContentKind::Item, L"items\\a.json", ""), message));
    EXPECT_EQ(message, "can't delete a thing without an id: items\\a.json");
    EXPECT_FALSE(delete_content_entry(mod, entry_of(ContentKind::Recipe, L"recipes\\a.json", ""), message));
    EXPECT_EQ(message, "can't delete a thing without an id: recipes\\a.json");
    EXPECT_EQ(tree_snapshot(mod.folder), before);
}

// A single-object file is the thing: broken or without an id, it goes with
// its English file, and nothing else of the mod is touched (a race without
// an id has no skill trees or models of its own).
TEST_F(ContentEntries, ASingleObjectFileWithoutAnIdIsDeleted) {
    const struct {
        ContentKind kind;
        const wchar_t* path;
        const char* bytes;
    } cases[] = {
        {ContentKind::Creature, L"mobs\\broken.json", R"({"id": "wolf", "name": )"},
        {ContentKind::Creature, L"villagers\\nameless.json", R"({"name":"Nobody"})"},
        {ContentKind::Horde, L"horde\\hordes\\raid.json", R"({"id":3})"},
        {ContentKind::Dungeon, L"dungeons\\deep.json", "not json"},
        {ContentKind::Race, L"races\\odd.json", R"({"name":"Odd"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wide_to_utf8(c.path));
        // These files are what an empty id could wrongly match: a skill tree with no race, one
        // whose race is the empty string, and the folder models\mymod, which is what the race's
        // model path comes down to when the last part is empty. The nameless item is there to show
        // that other content stays as well.
        const FileList others = {
            {L"skills\\free.json", R"({"id":"t"})"},
            {L"skills\\empty_race.json", R"({"id":"u","race":""})"},
            {L"models\\mymod\\head.vox", "v"},
            {L"items\\a.json", R"([{"name":"Nameless"}])"},
        };
        FileList files = others;
        files.push_back({c.path, c.bytes});
        files.push_back({std::wstring(L"lang\\en\\") + c.path, R"({"name":"English"})"});
        const ModRecord mod = make_mod(temp.path(), L"mymod", files);
        std::string message;
        EXPECT_TRUE(delete_content_entry(mod, entry_of(c.kind, c.path, ""), message)) << message;
        // The expected tree is built from the other files alone, so the comparison fails both when
        // one of them is lost and when the deleted thing or its English file is left over.
        std::map<std::wstring, std::string> expected;
        for (const auto& [path, bytes] : others) expected[path] = bytes;
        EXPECT_EQ(tree_snapshot(mod.folder + L"\\mods"), expected);
        // The cases use the same folder and mod name, so the mod is cleared away before the next
        // one is laid out.
        remove_tree(mod.folder);
    }
}

TEST_F(ContentEntries, DeletingWithoutEnglishFileSucceeds) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {{L"recipes\\a.json", R"([{"id":"r1"},{"id":"r2"}])"}});
    std::string message;
    ASSERT_TRUE(delete_content_entry(mod, entry_of(ContentKind::Recipe, L"recipes\\a.json", "r1"), message));
    EXPECT_EQ(json_text(mod_json(mod, L"recipes\\a.json")), R"([{"id":"r2"}])");
}

TEST_F(ContentEntries, DeletingARaceTakesItsSkillTreesAndModels) {
    // Near misses sit beside the files that must go. The elfish folder starts with the race's id
    // but is another name, so a match by prefix would take it; broken.json mentions elf but
    // doesn't parse, so its race can't be known, and it neither goes nor stops the delete.
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"races\\elf.json", R"({"id":"elf"})"},
        {L"lang\\en\\races\\elf.json", R"({"id":"elf","name":"Elf"})"},
        {L"skills\\elf_tree.json", R"({"id":"t","race":"elf"})"},
        {L"lang\\en\\skills\\elf_tree.json", R"({"id":"t"})"},
        {L"skills\\dwarf.json", R"({"id":"d","race":"dwarf"})"},
        {L"skills\\broken.json", R"({"race":"elf")"},
        {L"models\\mymod\\elf\\head.vox", "v"},
        {L"models\\mymod\\elf\\arm\\left.vox", "v"},
        {L"models\\mymod\\elfish\\head.vox", "v"},
    });
    std::string message;
    ASSERT_TRUE(delete_content_entry(mod, entry_of(ContentKind::Race, L"races\\elf.json", "elf"), message)) << message;
    // Of the nine files six go: the race, its skill tree, the English file of each, and the two
    // models, one of them in a subfolder. The snapshot doesn't count the empty arm folder.
    EXPECT_EQ(tree_snapshot(mod.folder + L"\\mods").size(), 3u);
    EXPECT_TRUE(mod_has(mod, L"skills\\dwarf.json"));
    EXPECT_TRUE(mod_has(mod, L"skills\\broken.json"));
    EXPECT_TRUE(mod_has(mod, L"models\\mymod\\elfish\\head.vox"));
    // The emptied subfolder stays, and so does the race's folder above it.
    EXPECT_TRUE(is_folder(mod.folder + L"\\mods\\models\\mymod\\elf\\arm"));
}

// Also an id that Windows would open as a device or trim into another name.
TEST_F(ContentEntries, ARaceIdThatIsNoPlainNameLeavesTheModelsAlone) {
    // An id becomes the last part of a path below models\mymod, so it must not lead anywhere else.
    // With "..", for example, the path would end at models itself and take the other folder's file
    // too, which is why a model outside mymod is also checked.
    for (const char* id : {"..", "a\\..\\..", "c:x", "x/y", "aux", "Com1", "x.", "x ", "a*b"}) {
        SCOPED_TRACE(id);
        TempFolder own;
        // A backslash has to be doubled inside a JSON string, so the one id that has them is
        // spelled out again in escaped form. The race file then holds the same id as the entry.
        const ModRecord mod = make_mod(own.path(), L"mymod", {
            {L"races\\odd.json", std::string(R"({"id":")") + (std::string(id) == "a\\..\\.." ? "a\\\\..\\\\.." : id) + "\"}"},
            {L"models\\mymod\\keep.vox", "v"},
            {L"models\\other\\keep.vox", "v"},
        });
        std::string message;
        // The call returns false although the race file is gone. Only the models were left out,
        // and the message says so; here too, a false result doesn't mean that the mod is
        // unchanged.
        EXPECT_FALSE(delete_content_entry(mod, entry_of(ContentKind::Race, L"races\\odd.json", id), message));
        EXPECT_EQ(message, std::string("the race was deleted, but its models stay: its id '") + id + "' can't name a folder");
        EXPECT_FALSE(mod_has(mod, L"races\\odd.json"));
        EXPECT_TRUE(mod_has(mod, L"models\\mymod\\keep.vox"));
        EXPECT_TRUE(mod_has(mod, L"models\\other\\keep.vox"));
    }
}

// What a file of the mod holds, one line: compact JSON, or its bytes when it
// isn't JSON; "-" when it is gone.
std::string held(const ModRecord& mod, const std::wstring& relative) {
    // This check comes first because a load also fails for a missing file, which would then look
    // the same as one that isn't JSON. Model files such as "VOX " take the path below and come
    // back as their bytes.
    if (!mod_has(mod, relative)) return "-";
    JsonValue value;
    if (!load_json_file(mod.folder + L"\\mods\\" + relative, value)) return mod_text(mod, relative);
    return json_text(value);
}

// A mod of these files in the folder, with the picked thing deleted: what
// the delete said stays. The test fails when the delete does.
std::vector<std::string> delete_kept(const TempFolder& folder, const FileList& files, const ContentEntry& picked,
                                     ModRecord& mod) {
    mod = make_mod(folder.path(), L"mymod", files);
    std::string message;
    // The list starts with a line that no delete would write. Since callers compare the whole
    // list, also with an empty one, the test fails unless the delete clears what was there before
    // adding its own notes.
    std::vector<std::string> kept{"left from before"};
    EXPECT_TRUE(delete_content_entry(mod, picked, message, nullptr, &kept)) << message;
    return kept;
}

// Two things of one kind with one id: a delete takes the one picked, by
// its place in its file, and leaves what its twin still uses, saying so.
TEST_F(ContentEntries, DeletingOneOfTwinsTakesOnlyThePickedOne) {
    const char* const twins = R"([{"id":"gemelo","name":"Gemelo uno"},{"id":"gemelo","name":"Gemelo dos"}])";
    const char* const twin_texts = R"([{"id":"gemelo","name":"Twin"}])";
    const char* const twin_recipe = R"([{"id":"r","result":"gemelo"}])";
    // Each case gives the entry with its place, the files, what some of them hold afterwards and
    // the notes expected. What stays depends on where the twin is: in the same file the two share
    // one English text, so it stays along with the recipes; in another file the twin has its own
    // English file, so only the recipes are kept. Place 5 is past the end of a list of two, so the
    // first object with the id is taken.
    const struct {
        const char* what;
        ContentEntry picked;
        FileList files;
        std::vector<std::pair<std::wstring, std::string>> after;
        std::vector<std::string> kept;
    } cases[] = {
        {"the first of two in one file",
         {ContentKind::Item, L"items\\prueba.json", "gemelo", "Gemelo uno", 0},
         {{L"items\\prueba.json", twins}, {L"lang\\en\\items\\prueba.json", twin_texts},
          {L"recipes\\r.json", twin_recipe}},
         {{L"items\\prueba.json", R"([{"id":"gemelo","name":"Gemelo dos"}])"},
          {L"lang\\en\\items\\prueba.json", twin_texts}, {L"recipes\\r.json", twin_recipe}},
         {"'Gemelo dos' shares its id: its English texts and recipes stay."}},
        {"the second of two in one file",
         {ContentKind::Item, L"items\\prueba.json", "gemelo", "Gemelo dos", 1},
         {{L"items\\prueba.json", twins}, {L"recipes\\r.json", twin_recipe}},
         {{L"items\\prueba.json", R"([{"id":"gemelo","name":"Gemelo uno"}])"}, {L"recipes\\r.json", twin_recipe}},
         {"'Gemelo uno' shares its id: its English texts and recipes stay."}},
        {"a place gone stale: the first with the id",
         {ContentKind::Item, L"items\\prueba.json", "gemelo", "Gemelo uno", 5},
         {{L"items\\prueba.json", twins}},
         {{L"items\\prueba.json", R"([{"id":"gemelo","name":"Gemelo dos"}])"}},
         {"'Gemelo dos' shares its id: its English texts and recipes stay."}},
        {"a twin in another file has English texts of its own",
         {ContentKind::Item, L"items\\a.json", "gemelo", "Uno", 0},
         {{L"items\\a.json", R"([{"id":"gemelo","name":"Uno"},{"id":"axe","name":"Axe"}])"},
          {L"lang\\en\\items\\a.json", R"([{"id":"gemelo","name":"One"},{"id":"axe","name":"Axe"}])"},
          {L"items\\b.json", R"([{"id":"gemelo","name":"Dos"}])"}, {L"recipes\\r.json", twin_recipe}},
         {{L"items\\a.json", R"([{"id":"axe","name":"Axe"}])"},
          {L"lang\\en\\items\\a.json", R"([{"id":"axe","name":"Axe"}])"},
          {L"items\\b.json", R"([{"id":"gemelo","name":"Dos"}])"}, {L"recipes\\r.json", twin_recipe}},
         {"'Dos' shares its id: its recipes stay."}},
        {"a recipe",
         {ContentKind::Recipe, L"recipes\\r.json", "r", "b", 1},
         {{L"recipes\\r.json", R"([{"id":"r","result":"a"},{"id":"r","result":"b"}])"}},
         {{L"recipes\\r.json", R"([{"id":"r","result":"a"}])"}},
         {"'a' shares its id: its English texts stay."}},
        {"a race keeps the skill trees and models its twin uses",
         {ContentKind::Race, L"races\\elf.json", "elf", "Elfo uno", 0},
         {{L"races\\elf.json", R"({"id":"elf","name":"Elfo uno"})"},
          {L"lang\\en\\races\\elf.json", R"({"id":"elf","name":"Elf one"})"},
          {L"races\\elf2.json", R"({"id":"elf","name":"Elfo dos"})"},
          {L"skills\\elf.json", R"({"id":"t","race":"elf"})"}, {L"models\\mymod\\elf\\head.vox", "VOX "}},
         {{L"races\\elf.json", "-"}, {L"lang\\en\\races\\elf.json", "-"},
          {L"races\\elf2.json", R"({"id":"elf","name":"Elfo dos"})"},
          {L"skills\\elf.json", R"({"id":"t","race":"elf"})"}, {L"models\\mymod\\elf\\head.vox", "VOX "}},
         {"'Elfo dos' shares its id: its skill trees and models stay."}},
        {"without a twin everything of the id goes",
         {ContentKind::Item, L"items\\prueba.json", "gemelo", "Gemelo uno", 0},
         {{L"items\\prueba.json", R"([{"id":"gemelo","name":"Gemelo uno"},{"id":"axe"}])"},
          {L"lang\\en\\items\\prueba.json", twin_texts}, {L"recipes\\r.json", twin_recipe}},
         {{L"items\\prueba.json", R"([{"id":"axe"}])"}, {L"lang\\en\\items\\prueba.json", "-"},
          {L"recipes\\r.json", "-"}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The mod has the same name in each case, so a folder of its own keeps the files of
        // earlier cases out.
        TempFolder own;
        ModRecord mod;
        // This call also fills in mod, which the loop below needs to find the files.
        EXPECT_EQ(delete_kept(own, c.files, c.picked, mod), c.kept);
        for (const auto& [path, text] : c.after) EXPECT_EQ(held(mod, path), text) << wide_to_utf8(path);
    }
    InterfaceLanguage spanish(false);
    TempFolder own;
    ModRecord mod;
    EXPECT_EQ(delete_kept(own, cases[0].files, cases[0].picked, mod),
              std::vector<std::string>{"«Gemelo dos» comparte su id: sus textos en inglés y recetas se quedan."});
}

// A race's model that another thing of the mod names stays with the race
// gone, and the delete says who names it; the race's other models go.
TEST_F(ContentEntries, DeletingARaceKeepsTheModelsOthersName) {
    // The race and its skill tree name models too, but both go with the delete and so don't count
    // as users. That is why head, named by the two of them, is removed in each case while arm
    // depends on the others.
    const FileList race = {
        {L"races\\mymod_elf.json",
         R"({"id":"mymod_elf","parts":[{"model":"mymod/mymod_elf/arm"},{"model":"mymod/mymod_elf/head"}]})"},
        {L"skills\\mymod_elf.json", R"({"id":"t","race":"mymod_elf","model":"mymod/mymod_elf/head"})"},
        {L"models\\mymod\\mymod_elf\\arm.vox", "VOX "},
        {L"models\\mymod\\mymod_elf\\head.vox", "VOX "},
    };
    // Paths are compared whole and without regard to case: MyMod/MyMod_Elf/Arm keeps the arm and
    // is quoted as the other race spells it, while mymod/mymod_elf/arms is a different model and
    // keeps nothing. The note names the user by its name, then by its id when it has none, and by
    // its file path for a settings copy.
    const struct {
        const char* what;
        FileList others;
        bool arm_stays;
        std::vector<std::string> kept;
    } cases[] = {
        {"a weapon", {{L"items\\mymod.json", R"([{"id":"mymod_axe","name":"Axe","model":"mymod/mymod_elf/arm"}])"}},
         true, {"The model 'mymod/mymod_elf/arm' stays: 'Axe' uses it."}},
        {"another race, letters in another case",
         {{L"races\\orc.json", R"({"id":"orc","name":"Orc","parts":[{"model":"MyMod/MyMod_Elf/Arm"}]})"}},
         true, {"The model 'MyMod/MyMod_Elf/Arm' stays: 'Orc' uses it."}},
        {"a creature without a name",
         {{L"mobs\\wolf.json", R"({"id":"wolf","parts":[{"model":"mymod/mymod_elf/arm"}]})"}},
         true, {"The model 'mymod/mymod_elf/arm' stays: 'wolf' uses it."}},
        {"a settings copy", {{L"world\\vehicles.json", R"({"carts":[{"model":"mymod/mymod_elf/arm"}]})"}},
         true, {"The model 'mymod/mymod_elf/arm' stays: 'world\\vehicles.json' uses it."}},
        {"nothing else", {{L"items\\mymod.json", R"([{"id":"mymod_axe","model":"mymod/mymod_elf/arms"}])"}},
         false, {}},
    };
    const ContentEntry elf{ContentKind::Race, L"races\\mymod_elf.json", "mymod_elf", "Elf", 0};
    const auto with_race = [&](const FileList& others) {
        FileList files = race;
        files.insert(files.end(), others.begin(), others.end());
        return files;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder own;
        ModRecord mod;
        EXPECT_EQ(delete_kept(own, with_race(c.others), elf, mod), c.kept);
        EXPECT_EQ(mod_has(mod, L"models\\mymod\\mymod_elf\\arm.vox"), c.arm_stays);
        EXPECT_FALSE(mod_has(mod, L"models\\mymod\\mymod_elf\\head.vox")) << "named only by the race and its tree";
        EXPECT_FALSE(mod_has(mod, L"races\\mymod_elf.json"));
        EXPECT_FALSE(mod_has(mod, L"skills\\mymod_elf.json"));
        // When the last model is gone the race's folder is empty and is removed too; a model that
        // stays keeps it. No subfolder is involved here, unlike in the test above where an emptied
        // arm folder remains.
        EXPECT_EQ(is_folder(mod.folder + L"\\mods\\models\\mymod\\mymod_elf"), c.arm_stays);
        // A thing that keeps a model alive is only read. Its bytes have to match exactly, so a
        // rewrite with the same content would fail as well.
        for (const auto& [path, bytes] : c.others) EXPECT_EQ(mod_text(mod, path), bytes);
    }
    InterfaceLanguage spanish(false);
    TempFolder own;
    ModRecord mod;
    EXPECT_EQ(delete_kept(own, with_race(cases[0].others), elf, mod),
              std::vector<std::string>{"El modelo «mymod/mymod_elf/arm» se queda: lo usa «Axe»."});
}

// The road a player takes: a copied race, then a weapon that takes the
// race's first model; with the race deleted the mod still checks clean.
TEST_F(ContentEntries, AModWhoseWeaponUsesACopiedRaceModelStillLoadsWithoutTheRace) {
    EngineGame game;
    game.game_file(L"items\\metal.json", R"([{"id":"iron_ingot","name":"Iron ingot"}])");
    game.game_file(L"races\\frogman.json",
                   R"({"id":"frogman","name":"Frogman","parts":[{"model":"races/frogman/arm"},)"
                   R"({"model":"races/frogman/head"}]})");
    game.game_file(L"models\\races\\frogman\\arm.vox", "VOX arm");
    game.game_file(L"models\\races\\frogman\\head.vox", "VOX head");
    ModRecord mod = game.mod(L"mymod", {});
    const ChoiceLists lists;
    ContentEntry race, weapon;
    std::string message;
    ASSERT_TRUE(create_race_copy(game.environment, mod, lists, "frogman", "Toad", race, message)) << message;
    // The record is read again after files were added, so that create_item works from a mod that
    // already has the copied race.
    mod = reread(mod);
    ASSERT_TRUE(create_item(mod, lists, NewItemKind::Weapon, "Axe", weapon, message)) << message;
    // The weapon takes the model of the race's first part. The copy moved races/frogman/arm into
    // the mod's own folder, so weapon and race now name the same file, which is the link the
    // delete has to respect.
    EXPECT_EQ(json_string_or(mod_json(mod, L"items\\mymod.json").items[0], "model", ""), "mymod/mymod_toad/arm");
    mod = reread(mod);
    // The mod must check without errors before the delete. Otherwise an error found at the end
    // could have been there from the start.
    ASSERT_TRUE(check_mod(game.environment, mod).errors.empty());

    std::vector<std::string> kept;
    ASSERT_TRUE(delete_content_entry(mod, race, message, nullptr, &kept)) << message;
    EXPECT_EQ(kept, std::vector<std::string>{
                        "The model 'mymod/mymod_toad/arm' stays: 'Axe' uses it."});
    EXPECT_FALSE(mod_has(mod, L"races\\mymod_toad.json"));
    // Only the race used the head model, so it goes with the race, while the arm stays for the
    // axe.
    EXPECT_FALSE(mod_has(mod, L"models\\mymod\\mymod_toad\\head.vox"));
    mod = reread(mod);
    // The texts are compared with an empty list, instead of just asking whether there are errors,
    // so that a failure prints what the checker found. Had the arm model gone too, the axe would
    // name a file that doesn't exist.
    EXPECT_EQ(texts_of(check_mod(game.environment, mod).errors), std::vector<std::string>{});
}

}  // namespace
