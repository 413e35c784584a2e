#include "operations/work_folders.h"

#include <gtest/gtest.h>

#include "foundation/folder_tree.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr const wchar_t* kPrefix = L".talleron_importando_";

TEST(WorkFolders, NamesOfTheKitsPatternInAnyCase) {
    EXPECT_TRUE(is_work_folder_name(L".talleron_importando_12", kPrefix));
    EXPECT_TRUE(is_work_folder_name(L".talleron_importando_12_3", kPrefix));
    EXPECT_TRUE(is_work_folder_name(L".TALLERON_Importando_1", kPrefix));
    EXPECT_FALSE(is_work_folder_name(L"talleron_importando_1", kPrefix));
    EXPECT_FALSE(is_work_folder_name(L".talleron_importando_abc", kPrefix));
    EXPECT_FALSE(is_work_folder_name(L".talleron_importando_", kPrefix));
}

// Only what the kit made and no run holds is cleared; a folder of the kit's
// name that the kit didn't make stays with what it holds, unless it holds
// nothing; and so does the folder the caller reads from.
TEST(WorkFolders, ClearsOnlyWhatTheKitMadeAndNoRunHolds) {
    TempFolder temp;
    const std::wstring parent = temp.path();
    {
        WorkFolder held;
        ASSERT_TRUE(make_work_folder(parent, kPrefix, held));
        EXPECT_TRUE(is_file(work_marker_path(held.path)));
        // What a stopped run leaves: its marker, no lock.
        put_file(temp / L".talleron_importando_1\\mod\\mods\\a.json", "[]");
        put_file(work_marker_path(temp / L".talleron_importando_1"), "kit");
        put_file(temp / L".talleron_importando_2\\mod\\mods\\b.json", "[]");
        put_file(work_marker_path(temp / L".talleron_importando_2"), "kit");
        // A player's mod under the kit's name, and an empty folder of that name.
        put_file(temp / L".talleron_importando_3\\mods\\items\\c.json", "[]");
        make_folders(temp / L".talleron_importando_4");
        clear_stopped_work(parent, kPrefix, temp / L".talleron_importando_2\\mod");
        EXPECT_TRUE(is_folder(held.path));
        EXPECT_TRUE(is_file(work_marker_path(held.path)));
        EXPECT_FALSE(is_folder(temp / L".talleron_importando_1"));
        EXPECT_TRUE(is_file(temp / L".talleron_importando_2\\mod\\mods\\b.json"));
        EXPECT_TRUE(is_file(temp / L".talleron_importando_3\\mods\\items\\c.json"));
        EXPECT_FALSE(is_folder(temp / L".talleron_importando_4"));
        clear_stopped_work(parent, kPrefix);
        EXPECT_FALSE(is_folder(temp / L".talleron_importando_2"));
        EXPECT_TRUE(is_folder(held.path));
    }
    std::vector<std::wstring> left;
    list_files_under(parent, L"", left);
    EXPECT_EQ(left, std::vector<std::wstring>{L".talleron_importando_3\\mods\\items\\c.json"});
}

}  // namespace
