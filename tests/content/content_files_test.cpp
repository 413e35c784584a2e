/*
 * Checks how content files are recognised by path, listed, sorted and labelled. The path tests
 * work on strings and JSON values alone; the others put a small mod in a temporary folder with
 * make_mod and compare what the content functions answer with exact values. expect_listing
 * compares a listing row by row, so the order of the rows counts as much as their content. Labels
 * such as "(broken)" follow the language set by the InterfaceLanguage object made last, so a test
 * that checks them makes one before it asks for the listing.
 */
#include "content/content_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "foundation/platform.h"
#include "tests/content/content_support.h"

namespace {

struct Listed {
    ContentKind kind;
    std::wstring path;
    std::string id;
    std::string name;
};

// The size check comes first and ends the helper on a mismatch, so the loop can't index past the
// shorter list. ASSERT_EQ returns from this function, not from the test that called it.
// SCOPED_TRACE puts the row number in each failure message.
void expect_listing(const std::vector<ContentEntry>& entries, const std::vector<Listed>& expected) {
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].kind, expected[i].kind);
        EXPECT_EQ(entries[i].path, expected[i].path);
        EXPECT_EQ(entries[i].id, expected[i].id);
        EXPECT_EQ(entries[i].name, expected[i].name);
    }
}

TEST(ContentPaths, ModFileAndEnglishTwin) {
    ModRecord mod;
    mod.folder = L"C:\\m\\ice";
    EXPECT_EQ(mod_content_path(mod, L"items\\a.json"), L"C:\\m\\ice\\mods\\items\\a.json");
    EXPECT_EQ(english_copy_path(L"items\\swords.json"), L"lang\\en\\items\\swords.json");
}

// A path belongs when its file lies directly in the folder, has a name before .json and ends in
// .json. Letter case is ignored and a forward slash counts as a backslash. "itemsx" guards against
// comparing the folder as a bare prefix, and the horde rows show that a folder of two levels must
// match in full.
TEST(ContentPaths, KindFolderMembership) {
    const struct {
        const wchar_t* path;
        const wchar_t* folder;
        bool in;
    } cases[] = {
        {L"items\\a.json", L"items", true},          {L"Items\\Swords.JSON", L"items", true},
        {L"items/a.json", L"items", true},           {L"items\\.json", L"items", false},
        {L"items\\old\\swords.json", L"items", false}, {L"items\\swords.json.bak", L"items", false},
        {L"itemsx\\a.json", L"items", false},        {L"horde\\hordes\\raid.json", L"horde\\hordes", true},
        {L"horde\\raid.json", L"horde\\hordes", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_in_kind_folder(c.path, c.folder), c.in) << wide_to_utf8(c.path);
}

TEST(ContentPaths, FindObjectById) {
    // The number 3 has to be stepped over, and two objects share the id "a": the first one, with n
    // 1, is the answer.
    JsonValue document = json_of(R"([3, {"name":"x"}, {"id":"a","n":1}, {"id":"a","n":2}])");
    const JsonValue* found = find_object_by_id(document, "a");
    ASSERT_TRUE(found);
    EXPECT_EQ(json_number_or(*found, "n", 0), 1);
    // An object without an id answers to the empty id, so the result is the one named "x".
    EXPECT_EQ(json_string_or(*find_object_by_id(document, ""), "name", ""), "x");
    // A bare string is neither an array nor an object, so not even the empty id finds something in
    // it.
    document = json_of(R"("gem")");
    EXPECT_FALSE(find_object_by_id(document, ""));
}

TEST(ContentListing, ArrayFilesSingleObjectsAndBrokenFiles) {
    TempFolder temp;
    // Several of these must give no row: the number inside a.json, the empty array, the bare 7,
    // the files in items\old, horde\raid.json and skills, and mobs\list.json, which is an array in
    // a folder where a file holds a single creature.
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"items\\a.json", R"([{"id":"sword","name":"Sword"},{"id":"sword"},3,{"name":"Axe"}])"},
        {L"items\\gem.json", R"({"id":"gem"})"},
        {L"items\\empty.json", "[]"},
        {L"items\\number.json", "7"},
        {L"items\\old\\x.json", R"([{"id":"hidden"}])"},
        {L"recipes\\r.json", R"([{"id":"r1"},{"id":"r2","result":4},{"id":"r3","result":"Bow"}])"},
        {L"mobs\\list.json", R"([{"id":"wolf"}])"},
        {L"mobs\\wolf.json", "{not json"},
        {L"horde\\hordes\\raid.json", R"({"id":"raid","name":"Raid"})"},
        {L"horde\\raid.json", R"({"id":"no"})"},
        {L"skills\\s.json", R"({"id":"s"})"},
    });
    InterfaceLanguage english(true);
    // Within a kind, names sort by bytes, so capitals come first: "Axe", "Sword", "gem", "sword".
    // A thing without a name shows its id, and a recipe shows its result when that is a string: r3
    // becomes "Bow", while r2, whose result is the number 4, stays "r2".
    expect_listing(list_mod_content(mod), {
        {ContentKind::Item, L"items\\a.json", "", "Axe"},
        {ContentKind::Item, L"items\\a.json", "sword", "Sword"},
        {ContentKind::Item, L"items\\gem.json", "gem", "gem"},
        {ContentKind::Item, L"items\\a.json", "sword", "sword"},
        {ContentKind::Recipe, L"recipes\\r.json", "r3", "Bow"},
        {ContentKind::Recipe, L"recipes\\r.json", "r1", "r1"},
        {ContentKind::Recipe, L"recipes\\r.json", "r2", "r2"},
        {ContentKind::Creature, L"mobs\\wolf.json", "", "mobs\\wolf.json (broken)"},
        {ContentKind::Horde, L"horde\\hordes\\raid.json", "raid", "Raid"},
    });
    InterfaceLanguage spanish(false);
    // Row 7 is the broken creature in this language too: four items and three recipes stand before
    // it.
    EXPECT_EQ(list_mod_content(mod)[7].name, "mobs\\wolf.json (mal escrito)");
}

TEST(ContentListing, SortsByKindThenBytesKeepingFoundOrder) {
    TempFolder temp;
    // By bytes the item names run "Ax", "Ax", "Axe", "axe", "Ég", because É starts with a byte
    // above the ASCII letters in UTF-8. The two "Ax" keep their order in the file, 3 before 4.
    // "AAA" would sort before them, but it is a recipe, and kind is compared before name.
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"items\\Swords.JSON", R"([{"id":"1","name":"axe"},{"id":"2","name":"Axe"},{"id":"3","name":"Ax"},{"id":"4","name":"Ax"},{"id":"5","name":"Ég"}])"},
        {L"recipes\\a.json", R"([{"id":"r","result":"AAA"}])"},
    });
    const std::vector<ContentEntry> entries = list_mod_content(mod);
    std::vector<std::string> order;
    for (const ContentEntry& entry : entries) order.push_back(entry.id);
    EXPECT_EQ(order, (std::vector<std::string>{"3", "4", "2", "1", "5", "r"}));
    EXPECT_EQ(entries[0].path, L"items\\Swords.JSON");
}

TEST(ContentListing, ListedFileGoneSinceIsBroken) {
    TempFolder temp;
    const ModRecord mod = make_mod(temp.path(), L"mymod", {{L"races\\elf.json", R"({"id":"elf"})"}});
    // The record was read before this deletion and still names the file, so the listing meets a
    // path it can't open. It must give a row with an empty id instead of dropping the file.
    ASSERT_TRUE(delete_file(mod.folder + L"\\mods\\races\\elf.json"));
    const std::vector<ContentEntry> entries = list_mod_content(mod);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, ContentKind::Race);
    EXPECT_EQ(entries[0].id, "");
}

// A file past the 64 MiB that a JSON file may have is too large, not broken;
// a broken file just under the cap is still broken.
TEST(ContentListing, FileOverTheReadCapIsTooLargeNotBroken) {
    TempFolder temp;
    const ModRecord mod = make_mod(temp.path(), L"mymod", {{L"mobs\\huge.json", "{"}, {L"mobs\\cap.json", "{"}});
    // Lengthens a file by moving its end, so the test doesn't have to build and write 64 MiB of
    // text. A failed ASSERT_NE leaves this lambda alone, and the test goes on.
    const auto grow = [&](const wchar_t* relative, uint64_t size) {
        HANDLE file = CreateFileW((mod.folder + L"\\mods\\" + relative).c_str(), GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        LARGE_INTEGER end{};
        end.QuadPart = static_cast<LONGLONG>(size);
        EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
        CloseHandle(file);
    };
    // The two sizes sit on either side of the limit: a file of exactly kReadCap64M bytes is still
    // read and found broken, and one byte more makes it too large.
    grow(L"mobs\\huge.json", kReadCap64M + 1);
    grow(L"mobs\\cap.json", kReadCap64M);
    for (const bool english : {false, true}) {
        InterfaceLanguage language(english);
        expect_listing(list_mod_content(mod), {
            {ContentKind::Creature, L"mobs\\cap.json", "", english ? "mobs\\cap.json (broken)" : "mobs\\cap.json (mal escrito)"},
            {ContentKind::Creature, L"mobs\\huge.json", "",
             english ? "mobs\\huge.json (too large)" : "mobs\\huge.json (demasiado grande)"},
        });
        EXPECT_TRUE(content_file_too_large(mod, L"mobs\\huge.json"));
        EXPECT_FALSE(content_file_too_large(mod, L"mobs\\cap.json"));
    }
}

TEST(CollectionFile, OwnFileThenFirstOfTheFolderThenOwnToBeMade) {
    TempFolder temp;
    const std::string a = R"([{"id":"a"}])";
    // The mod's own file is the one named after its folder, here mymod, and it wins although
    // a.json comes before it.
    EXPECT_EQ(collection_file_for(make_mod(temp.path(), L"one\\mymod", {{L"items\\a.json", a}, {L"items\\b.json", a},
                                                                     {L"items\\mymod.json", a}}),
                                  L"items"),
              L"items\\mymod.json");
    EXPECT_EQ(collection_file_for(make_mod(temp.path(), L"two\\mymod", {{L"items\\a.json", a}, {L"items\\b.json", a}}),
                                  L"items"),
              L"items\\a.json");
    // A file in a subfolder of items doesn't count, so the answer is the mod's own file name even
    // though no such file exists yet.
    EXPECT_EQ(collection_file_for(make_mod(temp.path(), L"three\\mymod", {{L"items\\old\\x.json", a}}), L"items"),
              L"items\\mymod.json");
}

TEST(ModFolderCheck, MissingEmptyOrFileInPlaceOfTheContentFolder) {
    TempFolder temp;
    InterfaceLanguage english(true);
    std::string message;
    ModRecord none;
    EXPECT_TRUE(mod_lacks_folder(none, message));
    EXPECT_EQ(message, "the mod has no folder");
    ModRecord good = make_mod(temp.path(), L"mymod", {});
    // Cleared so that the check below shows that a mod with its folder leaves the message
    // untouched.
    message.clear();
    EXPECT_FALSE(mod_lacks_folder(good, message));
    EXPECT_EQ(message, "");
    ModRecord file_instead;
    file_instead.folder = temp / L"other";
    // Here "mods" exists, but as a file. Checking that the path exists wouldn't be enough; it has
    // to be a folder.
    put_file(temp / L"other\\mods", "x");
    EXPECT_TRUE(mod_lacks_folder(file_instead, message));
    InterfaceLanguage spanish(false);
    ModRecord gone = good;
    gone.folder = temp / L"gone";
    EXPECT_TRUE(mod_lacks_folder(gone, message));
    EXPECT_EQ(message, "el mod no tiene carpeta");
}

}  // namespace
