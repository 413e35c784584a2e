// Which folder an install record names and which id a folder has: the same
// answer for a folder listed with the others or named alone, whatever form
// the path takes and wherever the kit has moved.
#include <algorithm>

#include <gtest/gtest.h>

#include <windows.h>

#include "foundation/folder_identity.h"
#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "tests/support/kit_beside_game.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<std::string> ids_of(const std::vector<ModRecord>& mods) {
    std::vector<std::string> ids;
    for (const ModRecord& mod : mods) ids.push_back(wide_to_utf8(file_name_of(mod.folder)) + "=" + mod.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string id_alone(const KitEnvironment& environment, const std::wstring& folder) {
    ModRecord mod;
    return read_mod_as_installed(environment, folder, mod, ModFiles::Later) ? mod.id : "(no mod)";
}

TEST(InstallRecords, AFolderIsRecordedRelativeToTheKitOrWhole) {
    KitBesideGame kit;
    kit.mod(L"Axes", {{L"items\\a.json", "[]"}});
    kit.mod(L"axes!", {{L"items\\a.json", "[]"}});
    make_folders(kit.temp / L"elsewhere\\Outside\\mods", nullptr);
    const WorkingFolder here(kit.environment.kit_folder);
    struct Case {
        std::wstring folder;
        std::wstring recorded;
    };
    const Case cases[] = {
        {kit.environment.my_mods_folder + L"\\Axes", L"mis_mods\\Axes"},
        {kit.environment.my_mods_folder + L"\\AXES\\", L"mis_mods\\Axes"},  // as the disk spells it
        {L"mis_mods\\axes!", L"mis_mods\\axes!"},                           // typed relative
        {L".\\MIS_MODS\\Axes\\mods\\..", L"mis_mods\\Axes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recorded_folder_text(kit.environment, c.folder), c.recorded) << wide_to_utf8(c.folder);
    // Outside mis_mods: whole, wherever it was typed from.
    const std::wstring outside = recorded_folder_text(kit.environment, L"..\\elsewhere\\outside");
    EXPECT_TRUE(outside.size() > 2 && outside[1] == L':') << wide_to_utf8(outside);
    EXPECT_TRUE(same_folder(outside, kit.temp / L"elsewhere\\Outside"));

    struct Read {
        std::wstring recorded;
        std::wstring folder;
    };
    const Read reads[] = {
        {L"mis_mods\\Axes", kit.environment.kit_folder + L"\\mis_mods\\Axes"},  // new form
        {L"mis_mods\\axes!", kit.environment.kit_folder + L"\\mis_mods\\axes!"}, // typed in the kit folder
        {L"Z:\\Old\\Kit\\mis_mods\\Axes", L"Z:\\Old\\Kit\\mis_mods\\Axes"},    // whole: as it is
        {L"\\\\server\\share\\Axes", L"\\\\server\\share\\Axes"},
        {L"", L""},
        // Drive-relative on the kit's drive: in the kit folder, wherever the program runs from.
        {kit.environment.kit_folder.substr(0, 2) + L"mis_mods\\Axes", kit.environment.kit_folder + L"\\mis_mods\\Axes"},
        {L"\\" + kit.environment.kit_folder.substr(3) + L"\\mis_mods\\Axes",
         kit.environment.kit_folder + L"\\mis_mods\\Axes"},
    };
    const WorkingFolder elsewhere(kit.temp / L"elsewhere");
    for (const Read& r : reads) {
        InstallManifest manifest;
        manifest.mod_folder = r.recorded;
        EXPECT_EQ(recorded_folder(kit.environment, manifest), r.folder) << wide_to_utf8(r.recorded);
    }
}

// Two folders that give one id: named alone, each has the id the listing
// gives it, with or without an install record, and the record's folder
// keeps the record's id in whichever form the record names it.
TEST(InstallRecords, OneIdForAFolderAloneAndListed) {
    KitBesideGame kit;
    kit.mod(L"Axes", {{L"items\\a.json", "[]"}});
    kit.mod(L"axes!", {{L"items\\a.json", "[]"}});
    kit.mod(L"Ice-Axes", {{L"items\\b.json", "[]"}});
    kit.mod(L"ice_axes", {{L"items\\b.json", "[]"}});
    const std::wstring my_mods = kit.environment.my_mods_folder;
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, std::wstring>> records;  // id, folder as recorded
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"nothing installed", {}, {"Axes=axes", "Ice-Axes=ice_axes", "axes!=axes_2", "ice_axes=ice_axes_2"}},
        {"new form",
         {{"axes", L"mis_mods\\axes!"}, {"ice_axes", L"mis_mods\\ice_axes"}},
         {"Axes=axes_2", "Ice-Axes=ice_axes_2", "axes!=axes", "ice_axes=ice_axes"}},
        {"old whole form, other case",
         {{"axes", my_mods + L"\\AXES!"}, {"ice_axes_2", my_mods + L"\\ice-axes"}},
         {"Axes=axes_2", "Ice-Axes=ice_axes_2", "axes!=axes", "ice_axes=ice_axes"}},
        {"a record's id the name can't give is no claim",
         {{"otro", L"mis_mods\\axes!"}},
         {"Axes=axes", "Ice-Axes=ice_axes", "axes!=axes_2", "ice_axes=ice_axes_2"}},
    };
    for (const Case& c : cases) {
        for (const InstallManifest& manifest : list_installed_mods(kit.environment))
            delete_file(kit.environment.installed_folder + L"\\" + utf8_to_wide(manifest.id) + L".txt");
        for (const auto& [id, folder] : c.records) kit.installed(id, id, folder, {});
        const std::vector<ModRecord> listed = list_mods_as_installed(kit.environment, my_mods, ModFiles::Later);
        EXPECT_EQ(ids_of(listed), c.ids) << c.label;
        for (const ModRecord& mod : listed) {
            const std::wstring name = file_name_of(mod.folder);
            EXPECT_EQ(id_alone(kit.environment, my_mods + L"\\" + name), mod.id) << c.label;
            EXPECT_EQ(id_alone(kit.environment, my_mods + L"\\" + name + L"\\mods"), mod.id) << c.label;
            const WorkingFolder here(my_mods);
            EXPECT_EQ(id_alone(kit.environment, name), mod.id) << c.label;
        }
    }
    EXPECT_EQ(id_alone(kit.environment, my_mods), "(no mod)");  // a folder of mods is no mod
    EXPECT_EQ(id_alone(kit.environment, kit.temp / L"missing"), "(no mod)");
}

// A kit folder renamed between two runs: a record relative to the kit still
// names its folder; so does one through another path to the same kit.
TEST(InstallRecords, AKitThatMovesKeepsItsIds) {
    KitBesideGame kit;
    kit.mod(L"Ice-Axes", {{L"items\\b.json", "[]"}});
    kit.mod(L"ice_axes", {{L"items\\b.json", "[]"}});
    const std::wstring my_mods = kit.environment.my_mods_folder;
    kit.installed("ice_axes", "ice_axes", recorded_folder_text(kit.environment, my_mods + L"\\ice_axes"), {});
    kit.installed("ice_axes_2", "ice_axes_2", recorded_folder_text(kit.environment, my_mods + L"\\Ice-Axes"), {});
    const std::vector<std::string> ids = {"Ice-Axes=ice_axes_2", "ice_axes=ice_axes"};
    EXPECT_EQ(ids_of(list_mods_as_installed(kit.environment, kit.environment.my_mods_folder)), ids);
    ASSERT_TRUE(MoveFileW(kit.environment.kit_folder.c_str(), (kit.temp / L"Kit 1.5").c_str()));
    KitEnvironment moved = make_kit_environment(kit.temp / L"Kit 1.5");
    ASSERT_TRUE(set_game_folder(moved, kit.temp / L"game"));
    EXPECT_EQ(ids_of(list_mods_as_installed(moved, moved.my_mods_folder)), ids);
    EXPECT_TRUE(list_orphan_installs(moved, list_mods_as_installed(moved, moved.my_mods_folder)).empty());
}

// A record made from a folder outside mis_mods, that folder then copied into
// mis_mods: the copy is not the installed mod and takes the next id, and the
// record, which belongs to no listed mod, is an orphan that says where its
// folder is. Once the outside folder is gone the record stays an orphan: a
// folder that merely gives its id never takes it over.
TEST(InstallRecords, ARecordOfAnotherFolderIsAnOrphan) {
    KitBesideGame kit;
    const std::wstring outside = kit.temp / L"descargas\\Axes";
    put_file(outside + L"\\mods\\items\\a.json", "[]");
    kit.game_file(L"items\\a.json", "[]");
    kit.installed("axes", "Axes", recorded_folder_text(kit.environment, outside), {L"items\\a.json"});
    kit.mod(L"Axes", {{L"items\\a.json", "[]"}});
    for (const bool outside_stands : {true, false}) {
        if (!outside_stands) remove_tree(outside);
        const char* label = outside_stands ? "outside folder there" : "outside folder gone";
        const std::vector<ModRecord> mods = list_mods_as_installed(kit.environment, kit.environment.my_mods_folder);
        ASSERT_EQ(mods.size(), 1u) << label;
        EXPECT_EQ(mods[0].id, "axes_2") << label;
        EXPECT_EQ(install_status(kit.environment, mods[0]), InstallStatus::NotInstalled) << label;
        const std::vector<InstallManifest> orphans = list_orphan_installs(kit.environment, mods);
        ASSERT_EQ(orphans.size(), 1u) << label;
        EXPECT_EQ(orphans[0].id, "axes") << label;
        EXPECT_EQ(install_folder_outside_my_mods(kit.environment, orphans[0]), outside_stands ? outside : L"")
            << label;
        InstallManifest manifest;
        EXPECT_FALSE(read_own_install_record(kit.environment, mods[0], manifest)) << label;
        // Named by its folder alone, the copy has the same id.
        ModRecord alone;
        ASSERT_TRUE(read_mod_as_installed(kit.environment, mods[0].folder, alone)) << label;
        EXPECT_EQ(alone.id, "axes_2") << label;
    }
}

// Whose install record it is, from the folder the record names and the
// mod's folder: the folder itself in any form; a folder of an earlier kit's
// mis_mods, gone since the kit moved, is the kit's mis_mods\<name>; a record
// that names no folder is the record of the mod whose id it bears.
TEST(InstallRecords, WhoseRecordItIs) {
    KitBesideGame kit;
    const ModRecord axes = kit.mod(L"Axes", {{L"items\\a.json", "[]"}});
    const std::wstring my_mods = kit.environment.my_mods_folder;
    make_folders(kit.temp / L"other kit\\mis_mods\\Axes\\mods", nullptr);
    make_folders(kit.temp / L"descargas\\Axes\\mods", nullptr);
    struct Case {
        const char* label;
        std::string id;
        std::wstring recorded;
        bool own;
    };
    const Case cases[] = {
        {"relative to the kit", "axes", L"mis_mods\\Axes", true},
        {"whole, other case", "axes", my_mods + L"\\AXES", true},
        {"an earlier kit's mis_mods, moved since", "axes", kit.temp / L"old kit\\mis_mods\\Axes", true},
        {"an earlier kit's mis_mods, other case", "axes", kit.temp / L"old kit\\MIS_MODS\\axes", true},
        {"another kit's folder that is there", "axes", kit.temp / L"other kit\\mis_mods\\Axes", false},
        {"a folder outside mis_mods", "axes", kit.temp / L"descargas\\Axes", false},
        {"a folder gone, not in a mis_mods", "axes", kit.temp / L"gone\\Axes", false},
        {"another folder of mis_mods, gone", "axes", L"mis_mods\\Axes!", false},
        {"no folder, the mod's id", "axes", L"", true},
        {"no folder, another id", "axes_2", L"", false},
    };
    for (const Case& c : cases) {
        InstallManifest manifest;
        manifest.id = c.id;
        manifest.mod_folder = c.recorded;
        EXPECT_EQ(is_own_install_record(kit.environment, manifest, axes), c.own) << c.label;
    }
}

// One folder read as the kit's list names it: beside a folder that gives
// the same id and holds that id's install record, a folder of mis_mods
// has the id the list gives it; a folder elsewhere, its own.
TEST(InstallRecords, AFolderReadAloneHasTheIdTheListGivesIt) {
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
        EXPECT_EQ(read_mod_as_installed(kit.environment, c.folder, record), c.is_mod) << c.label;
        EXPECT_EQ(record.id, c.is_mod ? c.id : "untouched") << c.label;
        if (c.is_mod) EXPECT_EQ(record.folder, c.folder) << c.label;
    }
    ModRecord later;
    ASSERT_TRUE(
        read_mod_as_installed(kit.environment, kit.environment.my_mods_folder + L"\\Ice-Axes", later, ModFiles::Later));
    EXPECT_FALSE(later.files_listed);
    ModRecord listed;
    ASSERT_TRUE(read_mod_as_installed(kit.environment, kit.environment.my_mods_folder + L"\\Ice-Axes", listed));
    EXPECT_EQ(listed.files, (std::vector<std::wstring>{L"world\\time.json"}));
}

}  // namespace
