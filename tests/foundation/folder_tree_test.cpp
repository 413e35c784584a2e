#include "foundation/folder_tree.h"

#include <cstdlib>
#include <regex>

#include <gtest/gtest.h>

#include "foundation/lang.h"
#include "foundation/platform.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(MakeFolders, RecordsOnlyWhatItCreatedOutermostFirst) {
    TempFolder temp;
    std::vector<std::wstring> created;
    const std::wstring a = temp / L"a", b = temp / L"a\\b";
    ASSERT_TRUE(make_folders(b, &created));
    EXPECT_EQ(created, (std::vector<std::wstring>{a, b}));
    created.clear();
    EXPECT_TRUE(make_folders(b, &created));
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(make_folders(L"", &created));
    put_file(temp / L"file", "x");
    EXPECT_FALSE(make_folders(temp / L"file\\under", &created));
    EXPECT_TRUE(created.empty());
    make_folders(temp / L"c\\d");
    EXPECT_TRUE(is_folder(temp / L"c\\d"));
}

TEST(ListModFiles, SkipsClutterAndSortsByCodeUnits) {
    TempFolder temp;
    for (const wchar_t* name : {L"Thumbs.db", L"desktop.ini", L".DS_Store", L".hidden", L"~$doc.txt", L"x.TMP",
                                L"a.json", L"Z.json", L"a.json2", L"items.json", L"items\\a.json",
                                L".git\\data.json", L"lang\\en\\items.json", L"~$tmp\\inner.json"})
        put_file(temp / name, "{}");
    std::vector<std::wstring> files = {L"zz_already_there"};
    list_mod_files(temp.path(), L"", files);
    const std::vector<std::wstring> expected = {
        L".git\\data.json", L"Z.json", L"a.json", L"a.json2", L"items.json", L"items\\a.json",
        L"lang\\en\\items.json", L"zz_already_there", L"~$tmp\\inner.json",
    };
    EXPECT_EQ(files, expected);
}

TEST(ListModFiles, PrefixListsOneSubtree) {
    TempFolder temp;
    put_file(temp / L"items\\b.json", "");
    put_file(temp / L"items\\sub\\c.json", "");
    put_file(temp / L"mobs\\m.json", "");
    std::vector<std::wstring> files;
    list_mod_files(temp.path(), L"items", files);
    EXPECT_EQ(files, (std::vector<std::wstring>{L"items\\b.json", L"items\\sub\\c.json"}));
    files.clear();
    list_mod_files(temp / L"missing", L"", files);
    EXPECT_TRUE(files.empty());
}

// The test script makes a folder holding a.json and two links back to the
// folder itself; a walk must end and stay within its depth bound.
TEST(ListModFiles, LinkLoopsEnd) {
    const char* folder = std::getenv("TALLERON_LINK_LOOP");
    if (!folder) GTEST_SKIP() << "TALLERON_LINK_LOOP not set";
    std::vector<std::wstring> files;
    list_mod_files(unix_to_windows_path(folder), L"", files);
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front(), L"a.json");
    for (const std::wstring& file : files) {
        int depth = 0;
        for (wchar_t c : file) depth += c == L'\\';
        EXPECT_LE(depth, kMaxWalkDepth);
    }
    EXPECT_LT(files.size(), 1000u);
}

TEST(LocalTime, FormatsDatesAndTimes) {
    EXPECT_TRUE(std::regex_match(local_time_text("%Y-%m-%d"), std::regex("20[0-9]{2}-[01][0-9]-[0-3][0-9]")));
    EXPECT_TRUE(std::regex_match(local_time_text("%Y-%m-%d %H:%M"),
                                 std::regex("20[0-9]{2}-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]")));
    EXPECT_EQ(local_time_text("sin fecha"), "sin fecha");
}

TEST(Language, PicksTheTextOfTheFlag) {
    set_english_interface(true);
    EXPECT_EQ(lang_text("Hola", "Hello"), "Hello");
    EXPECT_EQ(lang_text_wide("Añadir", "Add"), L"Add");
    set_english_interface(false);
    EXPECT_EQ(lang_text("Hola", "Hello"), "Hola");
    EXPECT_EQ(lang_text_wide("Añadir", "Add"), L"Añadir");
}

}  // namespace
