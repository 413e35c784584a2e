#include "foundation/folder_identity.h"

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include <windows.h>

#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "tests/support/temp_folder.h"

namespace {

std::wstring upper_ascii(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'a' && c <= L'z') c = wchar_t(c - 32);
    return text;
}

// Every form of one folder names it; a neighbour, a longer name or a folder
// inside it does not.
TEST(SameFolder, EveryFormOfOneFolder) {
    TempFolder temp;
    for (const wchar_t* folder : {L"kit\\mis_mods\\Axes", L"kit\\mis_mods\\axes!", L"kit\\mis_mods\\Axes2",
                                  L"kit\\mis_mods\\Ñu"})
        make_folders(temp / folder, nullptr);
    const WorkingFolder here(temp / L"kit");
    const std::wstring axes = temp / L"kit\\mis_mods\\Axes";
    struct Case {
        std::wstring a, b;
        bool same;
    };
    const Case cases[] = {
        {axes, axes, true},
        {axes, L"mis_mods\\Axes", true},                       // relative to the working folder
        {axes, L"mis_mods\\axes", true},                       // letter case
        {axes, upper_ascii(axes), true},
        {axes, axes + L"\\", true},                            // a trailing separator
        {axes, temp / L"kit/mis_mods/Axes", true},             // '/' for '\'
        {axes, temp / L"kit\\mis_mods\\.\\x\\..\\Axes", true}, // "." and ".."
        {axes, L"\\\\?\\" + axes, true},                       // the long form
        {temp / L"kit\\mis_mods\\Ñu", temp / L"kit\\mis_mods\\ñu", true},  // as the file system folds
        {axes, temp / L"kit\\mis_mods\\axes!", false},
        {axes, temp / L"kit\\mis_mods\\Axes2", false},
        {axes, temp / L"kit\\mis_mods", false},
        {temp / L"kit\\mis_mods\\Missing", L"mis_mods\\MISSING\\", true},  // not there: made whole
        {temp / L"kit\\mis_mods\\Missing", temp / L"kit\\mis_mods\\Axes", false},
        {L"", axes, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(same_folder(c.a, c.b), c.same) << wide_to_utf8(c.a) << " | " << wide_to_utf8(c.b);
}

TEST(SameFolder, InsideByTheSameForms) {
    TempFolder temp;
    make_folders(temp / L"kit\\mis_mods\\Axes\\mods", nullptr);
    make_folders(temp / L"kit\\mis_mods2", nullptr);
    const WorkingFolder here(temp / L"kit");
    const std::wstring my_mods = temp / L"kit\\mis_mods";
    struct Case {
        std::wstring inner;
        bool within;
    };
    const Case cases[] = {
        {my_mods, true},
        {L"MIS_MODS\\axes", true},
        {L"mis_mods\\axes\\mods\\", true},
        {L"mis_mods\\nuevo\\mods", true},  // not there yet
        {temp / L"kit\\mis_mods2", false},  // a longer name is no folder inside
        {temp / L"kit", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_within(c.inner, my_mods), c.within) << wide_to_utf8(c.inner);
    EXPECT_FALSE(is_within(my_mods, L""));
}

// Through a link (a Unix link as Wine shows it, or a junction), the folder it
// leads to, and a folder not yet made below it.
TEST(SameFolder, SeesThroughLinks) {
    const char* folder = std::getenv("TALLERON_LINK_INSIDE");
    if (!folder) GTEST_SKIP() << "TALLERON_LINK_INSIDE not set";
    const std::wstring root = unix_to_windows_path(folder);
    EXPECT_TRUE(same_folder(root + L"\\inner", root + L"\\sub"));
    EXPECT_TRUE(same_folder(root + L"\\INNER\\", root + L"\\Sub"));
    EXPECT_TRUE(same_folder(root + L"\\inner\\nuevo", root + L"\\sub\\nuevo"));
    EXPECT_TRUE(is_within(root + L"\\inner\\b.json", root + L"\\sub"));
    EXPECT_FALSE(same_folder(root + L"\\inner", root + L"\\aux"));
}

// An 8.3 short name, where the volume gives one.
TEST(SameFolder, SeesThroughShortNames) {
    TempFolder temp;
    const std::wstring folder = temp / L"Carpeta de mods muy larga";
    make_folders(folder + L"\\mods", nullptr);
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(folder.c_str(), buffer, MAX_PATH);
    const std::wstring short_form(buffer, length);
    if (length == 0 || file_name_of(short_form) == file_name_of(folder)) GTEST_SKIP() << "no short names here";
    EXPECT_TRUE(same_folder(short_form, folder));
    EXPECT_TRUE(same_folder(short_form + L"\\nuevo", folder + L"\\nuevo"));
    EXPECT_TRUE(is_within(short_form + L"\\mods", folder));
    EXPECT_EQ(name_on_disk(short_form), L"Carpeta de mods muy larga");
}

TEST(NameOnDisk, TheNameAsTheDiskSpellsIt) {
    TempFolder temp;
    make_folders(temp / L"Axes", nullptr);
    put_file(temp / L"Ñu.json", "{}");
    EXPECT_EQ(name_on_disk(temp / L"axes"), L"Axes");
    EXPECT_EQ(name_on_disk(temp / L"AXES\\"), L"Axes");
    EXPECT_EQ(name_on_disk(temp / L"ñu.json"), L"Ñu.json");
    EXPECT_EQ(name_on_disk(temp / L"missing"), L"");
    EXPECT_EQ(name_on_disk(temp / L"*"), L"");
}

TEST(WholePath, RelativeAgainstTheWorkingFolder) {
    TempFolder temp;
    const WorkingFolder here(temp.path());
    EXPECT_EQ(whole_path(L"a\\b\\"), temp / L"a\\b");
    EXPECT_EQ(whole_path(L"\\\\?\\" + (temp / L"a")), temp / L"a");
    EXPECT_EQ(whole_path(L""), L"");
}

// A folder keeps its identity under another name and through any path that
// leads to it; a copy has its own, and a file or nothing has none.
TEST(FolderId, KeptByARenameNotByACopy) {
    TempFolder temp;
    make_folders(temp / L"mis_mods\\mi_mod\\mods", nullptr);
    make_folders(temp / L"mis_mods\\otro", nullptr);
    put_file(temp / L"mis_mods\\a.json", "{}");
    FolderId before, after, other, holder;
    ASSERT_TRUE(read_folder_id(temp / L"mis_mods\\mi_mod", before));
    EXPECT_TRUE(read_folder_id(temp / L"MIS_MODS\\mi_mod\\mods\\..\\", after));
    EXPECT_EQ(after, before);
    ASSERT_TRUE(rename_path(temp / L"mis_mods\\mi_mod", temp / L"mis_mods\\lluvia"));
    ASSERT_TRUE(read_folder_id(temp / L"mis_mods\\lluvia", after));
    EXPECT_EQ(after, before);
    make_folders(temp / L"mis_mods\\mi_mod\\mods", nullptr);  // a new folder at the old place
    ASSERT_TRUE(read_folder_id(temp / L"mis_mods\\mi_mod", other));
    EXPECT_FALSE(other == before);
    ASSERT_TRUE(read_folder_id(temp / L"mis_mods", holder));
    EXPECT_FALSE(holder == before);
    EXPECT_FALSE(read_folder_id(temp / L"mis_mods\\a.json", after));
    EXPECT_FALSE(read_folder_id(temp / L"mis_mods\\missing", after));
    EXPECT_FALSE(read_folder_id(L"", after));

    std::vector<FolderWithId> folders;
    ASSERT_TRUE(list_folders_with_ids(temp / L"mis_mods", folders));
    ASSERT_EQ(folders.size(), 3u);  // no file
    for (const FolderWithId& folder : folders) {
        FolderId read;
        ASSERT_TRUE(read_folder_id(temp / L"mis_mods\\" + folder.name, read)) << wide_to_utf8(folder.name);
        EXPECT_EQ(folder.id, read) << wide_to_utf8(folder.name);
    }
    EXPECT_FALSE(list_folders_with_ids(temp / L"missing", folders));
}

// A link to a folder (a Unix link as Wine shows it) is no folder that stands
// in the listed one: what it leads to is listed under its own name only.
TEST(FolderId, LinksAreLeftOut) {
    const char* folder = std::getenv("TALLERON_LINK_INSIDE");
    if (!folder) GTEST_SKIP() << "TALLERON_LINK_INSIDE not set";
    const std::wstring root = unix_to_windows_path(folder);
    std::vector<FolderWithId> folders;
    ASSERT_TRUE(list_folders_with_ids(root, folders));
    std::vector<std::wstring> names;
    for (const FolderWithId& inside : folders) names.push_back(inside.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"aux", L"sub"}));
}

}  // namespace
