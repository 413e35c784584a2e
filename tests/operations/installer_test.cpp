#include "operations/installer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "foundation/folder_tree.h"
#include "operations/mod_files.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/check_findings.h"
#include "operations/install_store.h"
#include "tests/support/temp_folder.h"

namespace {

struct InstallKit {
    TempFolder temp;
    KitEnvironment environment;
    CheckFindings clean;
    InstallKit() {
        set_english_interface(true);
        environment = make_kit_environment(temp / L"kit");
        put_file(temp / L"game\\Vastrelle.exe", "Alfa 0.8.1");
        put_file(temp / L"game\\mods\\items\\base.json", "[\"game\"]");
        put_file(temp / L"game\\mods\\world\\time.json", "{\"day\": 20}");
        EXPECT_TRUE(set_game_folder(environment, temp / L"game"));
    }
    ~InstallKit() { set_english_interface(false); }
    ModRecord mod(const std::wstring& name, const std::vector<std::pair<std::wstring, std::string>>& files) {
        const std::wstring folder = environment.my_mods_folder + L"\\" + name;
        make_folders(folder + L"\\mods", nullptr);
        for (const auto& [path, bytes] : files) put_file(folder + L"\\mods\\" + path, bytes);
        ModRecord record;
        EXPECT_TRUE(read_mod_folder(folder, record));
        return record;
    }
    std::wstring game(const std::wstring& relative) const { return environment.game_mods_folder + L"\\" + relative; }
};

std::vector<std::string> texts(const Report& report) {
    std::vector<std::string> lines;
    for (const ReportLine& line : report) lines.push_back(line.text);
    return lines;
}

// Every file under the game folder with its bytes, to compare before and after.
std::map<std::wstring, std::string> game_tree(const std::wstring& folder) {
    std::vector<std::wstring> files;
    list_mod_files(folder, L"", files);
    std::map<std::wstring, std::string> tree;
    for (const std::wstring& file : files) tree[file] = file_text(folder + L"\\" + file);
    return tree;
}

TEST(Installer, InstallAndRemoveGiveTheGameBack) {
    InstallKit s;
    const auto before = game_tree(s.environment.game_folder);
    ModRecord mod = s.mod(L"hachas", {{L"items\\hacha.json", "[1]"},
                                      {L"world\\time.json", "{\"day\": 5}"},
                                      {L"lang\\en\\items\\hacha.json", "{}"},
                                      {L"items\\base.json", "[\"mod\"]"}});
    Report report;
    ASSERT_EQ(install_mod(s.environment, mod, false, report, &s.clean), InstallResult::Installed);
    EXPECT_EQ(texts(report), (std::vector<std::string>{"Installed 'hachas' into the game: 2 new file(s), 2 replaced.",
                                                        "On LAN, every player needs the same mods installed."}));
    EXPECT_EQ(file_text(s.game(L"world\\time.json")), "{\"day\": 5}");
    EXPECT_EQ(file_text(backup_folder(s.environment, "hachas") + L"\\world\\time.json"), "{\"day\": 20}");
    EXPECT_EQ(install_status(s.environment, mod), InstallStatus::Installed);
    InstallManifest manifest;
    ASSERT_TRUE(read_install_manifest(s.environment, "hachas", manifest));
    EXPECT_EQ(manifest.created_folders, (std::vector<std::wstring>{L"lang", L"lang\\en", L"lang\\en\\items"}));
    EXPECT_EQ(manifest.file_hashes.at(L"world\\time.json"), bytes_hash("{\"day\": 5}"));
    EXPECT_FALSE(is_file(manifest_path(s.environment, "hachas") + L".tmp"));

    // Installing again removes the first install silently and installs afresh.
    report.clear();
    ASSERT_EQ(install_mod(s.environment, mod, false, report, &s.clean), InstallResult::Installed);
    EXPECT_EQ(report.size(), 2u);
    EXPECT_EQ(file_text(backup_folder(s.environment, "hachas") + L"\\items\\base.json"), "[\"game\"]");

    report.clear();
    ASSERT_TRUE(uninstall_mod(s.environment, "hachas", report));
    EXPECT_EQ(texts(report),
              (std::vector<std::string>{"Removed 'hachas' from the game: 2 file(s) deleted and 2 game file(s) restored."}));
    EXPECT_EQ(game_tree(s.environment.game_folder), before);
    EXPECT_FALSE(is_folder(s.environment.installed_folder));
    EXPECT_FALSE(is_folder(s.game(L"lang")));
}

TEST(Installer, RefusalsBeforeAnythingIsTouched) {
    InstallKit s;
    ModRecord mod = s.mod(L"m", {{L"items\\m.json", "[]"}});
    CheckFindings errors;
    errors.errors = {"mods\\items\\m.json: broken"};
    CheckFindings clash;
    clash.clash = true;
    Report report;
    EXPECT_EQ(install_mod(s.environment, mod, false, report, &errors), InstallResult::HasErrors);
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(install_mod(s.environment, mod, true, report, &clash), InstallResult::Failed);
    EXPECT_EQ(texts(report), (std::vector<std::string>{"Not installed: it clashes with another installed mod."}));
    EXPECT_FALSE(is_file(s.game(L"items\\m.json")));
    report.clear();
    EXPECT_EQ(install_mod(s.environment, mod, true, report, &errors), InstallResult::Installed);
    EXPECT_TRUE(is_file(s.game(L"items\\m.json")));
}

TEST(Installer, EmptyModRemovesTheEarlierInstallAndWritesNoManifest) {
    InstallKit s;
    ModRecord mod = s.mod(L"m", {{L"items\\m.json", "[]"}});
    Report report;
    ASSERT_EQ(install_mod(s.environment, mod, false, report, &s.clean), InstallResult::Installed);
    delete_file(mod.folder + L"\\mods\\items\\m.json");
    ASSERT_TRUE(read_mod_folder(mod.folder, mod));
    report.clear();
    ASSERT_EQ(install_mod(s.environment, mod, true, report, &s.clean), InstallResult::Installed);
    EXPECT_EQ(report[0].text, "Installed 'm' into the game: 0 new file(s).");
    EXPECT_FALSE(is_file(s.game(L"items\\m.json")));
    EXPECT_EQ(install_status(s.environment, mod), InstallStatus::NotInstalled);
}

TEST(Installer, RemovalLeavesEditedFilesAndCountsThem) {
    InstallKit s;
    ModRecord mod = s.mod(L"m", {{L"items\\a.json", "[1]"}, {L"items\\gone.json", "[2]"}, {L"world\\time.json", "{}"}});
    Report report;
    ASSERT_EQ(install_mod(s.environment, mod, false, report, &s.clean), InstallResult::Installed);
    put_file(s.game(L"items\\a.json"), "[\"edited\"]");
    put_file(s.game(L"world\\time.json"), "{\"new game\": 1}");
    delete_file(s.game(L"items\\gone.json"));
    report.clear();
    ASSERT_TRUE(uninstall_mod(s.environment, "m", report));
    EXPECT_EQ(texts(report),
              (std::vector<std::string>{
                  "mods\\items\\a.json: it changed since it was installed (a new game version?); it's left as it is",
                  "mods\\world\\time.json: it changed since it was installed (a new game version?); it's left as it is",
                  "Removed 'm' from the game: 2 file(s) deleted and 1 game file(s) restored."}));
    EXPECT_EQ(file_text(s.game(L"items\\a.json")), "[\"edited\"]");
    EXPECT_FALSE(is_file(manifest_path(s.environment, "m")));
}

TEST(Installer, LockedFileFailsTheRemovalUntilItIsFree) {
    InstallKit s;
    ModRecord mod = s.mod(L"m", {{L"items\\a.json", "[1]"}, {L"items\\b.json", "[2]"}});
    Report report;
    ASSERT_EQ(install_mod(s.environment, mod, false, report, &s.clean), InstallResult::Installed);
    HANDLE lock = CreateFileW(s.game(L"items\\b.json").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    report.clear();
    EXPECT_FALSE(uninstall_mod(s.environment, "m", report));
    EXPECT_EQ(texts(report),
              (std::vector<std::string>{"Couldn't remove 1 file(s) of 'm'. Is the game open? Close it and try again."}));
    EXPECT_TRUE(is_file(manifest_path(s.environment, "m")));
    CloseHandle(lock);
    report.clear();
    EXPECT_TRUE(uninstall_mod(s.environment, "m", report));
    EXPECT_FALSE(is_file(s.game(L"items\\b.json")));
    EXPECT_FALSE(is_folder(s.environment.installed_folder));
}

TEST(Installer, FailedCopyIsCountedAndCanBeUndone) {
    InstallKit s;
    ModRecord mod = s.mod(L"m", {{L"items\\a.json", "[1]"}, {L"items\\b.json", "[2]"}, {L"items\\c.json", "[3]"}});
    HANDLE lock =
        CreateFileW((mod.folder + L"\\mods\\items\\b.json").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    Report report;
    EXPECT_EQ(install_mod(s.environment, mod, false, report, &s.clean), InstallResult::Failed);
    CloseHandle(lock);
    EXPECT_EQ(texts(report), (std::vector<std::string>{
                                 "Couldn't copy 1 file(s). What was copied can be removed with 'Remove from game'."}));
    InstallManifest manifest;
    ASSERT_TRUE(read_install_manifest(s.environment, "m", manifest));
    EXPECT_EQ(manifest.new_files.size(), 3u);
    EXPECT_EQ(manifest.file_hashes.count(L"items\\b.json"), 0u);
    report.clear();
    EXPECT_TRUE(uninstall_mod(s.environment, "m", report));
    EXPECT_FALSE(is_file(s.game(L"items\\a.json")));
    EXPECT_FALSE(is_file(s.game(L"items\\c.json")));
}

TEST(Installer, ManifestPathsAndIdsNeverReachOutside) {
    InstallKit s;
    put_file(s.temp / L"outside.txt", "keep me");
    put_file(s.environment.game_folder + L"\\Vastrelle.exe", "Alfa 0.8.1");
    InstallManifest manifest;
    manifest.id = "malo";
    manifest.name = "Malo";
    manifest.new_files = {L"..\\..\\outside.txt", L"..\\Vastrelle.exe", L"C:\\Windows\\win.ini"};
    manifest.replaced_files = {L"..\\Vastrelle.exe"};
    manifest.created_folders = {L"..\\..\\kit"};
    ASSERT_TRUE(write_install_manifest(s.environment, manifest));
    put_file(backup_folder(s.environment, "malo") + L"\\..\\Vastrelle.exe", "evil");
    Report report;
    EXPECT_TRUE(uninstall_mod(s.environment, "malo", report));
    EXPECT_EQ(file_text(s.temp / L"outside.txt"), "keep me");
    EXPECT_EQ(file_text(s.environment.game_folder + L"\\Vastrelle.exe"), "Alfa 0.8.1");
    EXPECT_TRUE(is_folder(s.environment.kit_folder));
    EXPECT_EQ(report.size(), 5u);
    EXPECT_EQ(report[0].kind, ReportKind::Warning);

    report.clear();
    EXPECT_FALSE(uninstall_mod(s.environment, "..\\x", report));
    EXPECT_EQ(texts(report), (std::vector<std::string>{"'..\\x' isn't a mod id."}));
    report.clear();
    EXPECT_FALSE(uninstall_mod(s.environment, "nada", report));
    EXPECT_EQ(texts(report), (std::vector<std::string>{"'nada' isn't installed."}));
}

}  // namespace
