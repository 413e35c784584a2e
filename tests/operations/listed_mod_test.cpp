#include "operations/listed_mod.h"

#include <gtest/gtest.h>

#include "foundation/folder_tree.h"
#include "tests/support/kit_beside_game.h"

namespace {

// One folder read as the kit's list names it: beside a folder that gives
// the same id and holds that id's install record, a folder of mis_mods
// has the id the list gives it; a folder elsewhere, its own.
TEST(ReadListedMod, AFolderHasTheIdTheListGivesIt) {
    KitBesideGame kit;
    kit.mod(L"Ice-Axes", {{L"world\\time.json", "{}"}});
    kit.mod(L"ice_axes", {{L"items\\hacha.json", "[]"}});
    kit.installed("ice_axes", "Ice Axes", kit.environment.my_mods_folder + L"\\ice_axes", {L"items\\hacha.json"});
    make_folders(kit.temp / L"fuera\\Ice-Axes\\mods", nullptr);
    make_folders(kit.temp / L"fuera\\nada", nullptr);
    struct Case {
        const char* label;
        std::wstring folder;
        bool is_mod;
        std::string id;
    };
    const Case cases[] = {
        {"second folder of mis_mods", kit.environment.my_mods_folder + L"\\Ice-Axes", true, "ice_axes_2"},
        {"the installed folder", kit.environment.my_mods_folder + L"\\ice_axes", true, "ice_axes"},
        {"a folder outside mis_mods", kit.temp / L"fuera\\Ice-Axes", true, "ice_axes"},
        {"no mod", kit.temp / L"fuera\\nada", false, ""},
    };
    for (const Case& c : cases) {
        ModRecord record;
        record.id = "untouched";
        EXPECT_EQ(read_listed_mod(kit.environment, c.folder, record), c.is_mod) << c.label;
        EXPECT_EQ(record.id, c.is_mod ? c.id : "untouched") << c.label;
        if (c.is_mod) EXPECT_EQ(record.folder, c.folder) << c.label;
    }
    ModRecord later;
    ASSERT_TRUE(read_listed_mod(kit.environment, kit.environment.my_mods_folder + L"\\Ice-Axes", later, ModFiles::Later));
    EXPECT_FALSE(later.files_listed);
    ModRecord listed;
    ASSERT_TRUE(read_listed_mod(kit.environment, kit.environment.my_mods_folder + L"\\Ice-Axes", listed));
    EXPECT_EQ(listed.files, (std::vector<std::wstring>{L"world\\time.json"}));
}

}  // namespace
