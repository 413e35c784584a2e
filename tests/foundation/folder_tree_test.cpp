#include "foundation/folder_tree.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

#include <gtest/gtest.h>

#include "foundation/lang.h"
#include "foundation/platform.h"
#include "tests/support/interface_language.h"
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

TEST(ListFilesUnder, PrefixListsOneSubtree) {
    TempFolder temp;
    put_file(temp / L"items\\b.json", "");
    put_file(temp / L"items\\sub\\c.json", "");
    put_file(temp / L"mobs\\m.json", "");
    std::vector<std::wstring> files;
    list_files_under(temp.path(), L"items", files);
    EXPECT_EQ(files, (std::vector<std::wstring>{L"items\\b.json", L"items\\sub\\c.json"}));
    files.clear();
    // A missing folder below the root holds nothing; it is no failure of the
    // walk. A root that isn't there is: nothing tells it from a path that
    // names another folder than the one meant.
    EXPECT_TRUE(list_files_under(temp.path(), L"missing", files));
    std::wstring unlisted = L"left over";
    EXPECT_FALSE(list_files_under(temp / L"missing", L"", files, nullptr, &unlisted));
    EXPECT_FALSE(list_files_under(temp / L"missing", L"items", files, nullptr, &unlisted));
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(unlisted, L"");
}

// The test script makes a folder holding a.json and shut\b.json, and takes
// away the right to list shut (the test runs without the rights that would
// override that): the walk lists what it can and says it came up short.
TEST(ListFilesUnder, AFolderThatCantBeListedFailsTheWalk) {
    const char* folder = std::getenv("TALLERON_UNLISTED");
    if (!folder) GTEST_SKIP() << "TALLERON_UNLISTED not set";
    const std::wstring root = unix_to_windows_path(folder);
    std::vector<std::wstring> files;
    std::wstring unlisted;
    EXPECT_FALSE(list_files_under(root, L"", files, nullptr, &unlisted));
    EXPECT_EQ(files, std::vector<std::wstring>{L"a.json"});
    EXPECT_EQ(unlisted, L"shut");
    files.clear();
    EXPECT_FALSE(list_files_under(root, L"shut", files, nullptr, &unlisted));
    EXPECT_EQ(unlisted, L"shut");
    std::vector<FolderEntry> entries;
    EXPECT_EQ(read_folder(root + L"\\shut", entries).failure, FileFailure::AccessDenied);
}

// The test script makes a folder holding a.json, two Unix links back to the
// folder itself and two to a folder and a file outside it (Wine shows such
// links as plain folders and files); a walk must end, stay within its depth
// bound and never list what lies outside.
TEST(ListFilesUnder, LinksEndAndStayInside) {
    const char* folder = std::getenv("TALLERON_LINK_LOOP");
    if (!folder) GTEST_SKIP() << "TALLERON_LINK_LOOP not set";
    std::vector<std::wstring> files;
    list_files_under(unix_to_windows_path(folder), L"", files);
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front(), L"a.json");
    for (const std::wstring& file : files) {
        int depth = 0;
        for (wchar_t c : file) depth += c == L'\\';
        EXPECT_LE(depth, kMaxWalkDepth);
    }
    EXPECT_LT(files.size(), 1000u);
    EXPECT_EQ(files, std::vector<std::wstring>{L"a.json"});
}

// The test script makes a folder holding a.json, sub\b.json and aux\c.json
// (a folder named as a device), a Unix link inner to sub and a Unix link
// twin.json to a.json. A link is never followed, also where it stays inside:
// a mod's files are the ones that are really there, once each.
TEST(ListFilesUnder, LinksInsideAreNotFollowedEither) {
    const char* folder = std::getenv("TALLERON_LINK_INSIDE");
    if (!folder) GTEST_SKIP() << "TALLERON_LINK_INSIDE not set";
    const std::wstring root = unix_to_windows_path(folder);
    struct Case {
        const wchar_t* prefix;
        std::vector<std::wstring> files;
    };
    const Case cases[] = {
        {L"", {L"a.json", L"aux\\c.json", L"sub\\b.json"}},
        {L"sub", {L"sub\\b.json"}},
        {L"inner", {}},
        {L"aux", {L"aux\\c.json"}},
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> files;
        std::wstring unlisted = L"left over";
        EXPECT_TRUE(list_files_under(root, c.prefix, files, nullptr, &unlisted)) << wide_to_utf8(c.prefix);
        EXPECT_EQ(files, c.files) << wide_to_utf8(c.prefix);
        EXPECT_EQ(unlisted, L"") << wide_to_utf8(c.prefix);
    }
}

// The test script makes four folders named "made" (links_for_removal.sh):
// one that is a Unix link to a folder outside, one holding links to that
// folder and to a file in it, one holding links that stay inside it, and a
// plain one. remove_tree deletes nothing through a link, the folder it is
// given included: what the links lead to stays byte for byte, and so do the
// links (Wine's delete of a Unix link would reach what it leads to), with
// the folders above them; the rest goes.
TEST(RemoveTree, NeverDeletesThroughALink) {
    const char* folder = std::getenv("TALLERON_LINK_REMOVAL");
    if (!folder) GTEST_SKIP() << "TALLERON_LINK_REMOVAL not set";
    const std::wstring top = unix_to_windows_path(folder);
    struct Case {
        const wchar_t* name;
        std::vector<std::wstring> links;  // what entries_not_followed_under names before the removal
        bool gone;
        std::vector<std::wstring> left;  // what stays in the made folder
    };
    const Case cases[] = {
        {L"at", {L"made"}, false, {L"deep", L"secret.vox"}},
        {L"inside", {L"made\\extra", L"made\\linked.vox"}, false, {L"extra", L"linked.vox"}},
        // Wine lists no link whose target is gone: these two stay unseen.
        {L"within", {L"made\\inner", L"made\\twin.vox"}, false, {}},
        {L"plain", {}, true, {}},
    };
    for (const Case& c : cases) {
        const std::wstring root = top + L"\\" + c.name;
        const std::wstring made = root + L"\\made";
        EXPECT_EQ(entries_not_followed_under(root, L"made"), c.links) << wide_to_utf8(c.name);
        EXPECT_EQ(remove_tree(made), c.gone) << wide_to_utf8(c.name);
        std::vector<std::wstring> left;
        for (const FolderEntry& entry : list_folder(made)) left.push_back(entry.name);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left) << wide_to_utf8(c.name);
        std::string bytes;
        EXPECT_TRUE(read_file_64m(top + L"\\outside\\secret.vox", bytes)) << wide_to_utf8(c.name);
        EXPECT_EQ(bytes, "secreto") << wide_to_utf8(c.name);
        EXPECT_TRUE(read_file_64m(top + L"\\outside\\deep\\x.vox", bytes)) << wide_to_utf8(c.name);
        EXPECT_EQ(bytes, "hondo") << wide_to_utf8(c.name);
    }
    // Links that stay inside lead to what went: the file and the folder.
    EXPECT_FALSE(is_folder(top + L"\\within\\made\\sub"));
    EXPECT_FALSE(is_file(top + L"\\within\\made\\a.vox"));
}

// A folder that isn't there is no folder left; a plain tree goes whole.
TEST(RemoveTree, RemovesAPlainTree) {
    TempFolder temp;
    put_file(temp / L"tree\\a.json", "a");
    put_file(temp / L"tree\\sub\\deeper\\b.json", "b");
    make_folders(temp / L"tree\\empty");
    EXPECT_TRUE(remove_tree(temp / L"tree"));
    EXPECT_FALSE(is_folder(temp / L"tree"));
    EXPECT_TRUE(remove_tree(temp / L"never"));
    EXPECT_TRUE(is_folder(temp.path()));
}

// A path whose last name is empty (a literal path that ends in a
// separator, as a drive's root does) names no folder by its last name:
// nothing under it goes. A plain path's trailing separator is only a
// spelling of the folder.
TEST(RemoveTree, RefusesAPathWithoutALastName) {
    TempFolder temp;
    put_file(temp / L"tree\\a.json", "a");
    EXPECT_FALSE(remove_tree(L"\\\\?\\" + (temp / L"tree\\")));
    EXPECT_TRUE(is_file(temp / L"tree\\a.json"));
    EXPECT_TRUE(remove_tree(temp / L"tree\\"));
    EXPECT_FALSE(is_folder(temp / L"tree"));
}

TEST(LocalTime, FormatsDatesAndTimes) {
    EXPECT_TRUE(std::regex_match(local_time_text("%Y-%m-%d"), std::regex("20[0-9]{2}-[01][0-9]-[0-3][0-9]")));
    EXPECT_TRUE(std::regex_match(local_time_text("%Y-%m-%d %H:%M"),
                                 std::regex("20[0-9]{2}-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]")));
    EXPECT_EQ(local_time_text("sin fecha"), "sin fecha");
}

TEST(Language, PicksTheTextOfTheFlag) {
    InterfaceLanguage language(true);
    EXPECT_EQ(lang_text("Hola", "Hello"), "Hello");
    EXPECT_EQ(lang_text_wide("Añadir", "Add"), L"Add");
    language.use(false);
    EXPECT_EQ(lang_text("Hola", "Hello"), "Hola");
    EXPECT_EQ(lang_text_wide("Añadir", "Add"), L"Añadir");
}

}  // namespace
