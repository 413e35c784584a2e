/*
 * Runs the mod installer against real files in a temporary folder. A test builds a small game and
 * one or more mods, installs, often spoils or holds something on disk, removes, and compares the
 * game's bytes with an earlier snapshot. install_mod and uninstall_mod meet only through what lies
 * on disk: the install record, the backups and the game's own files, so a test can stage any
 * situation by changing those between two calls. Report lines are compared word for word, so the
 * report is cleared before a call whose lines are to be checked alone. Each test makes its own
 * kit, and they share no state.
 */
#include "operations/installer.h"

#include <functional>
#include <optional>
#include <thread>

#include <gtest/gtest.h>
#include <windows.h>

#include "foundation/folder_tree.h"
#include "operations/mod_files.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/check_findings.h"
#include "operations/install_store.h"
#include "operations/kit_places.h"
#include "tests/support/held_by_another.h"
#include "tests/support/kit_beside_game.h"
#include "tests/support/temp_folder.h"

namespace {

// A fresh game and kit for one test. The language and the surroundings are members so that they
// last as long as the test that uses them.
struct InstallKit : KitBesideGame {
    InterfaceLanguage english{true};
    // Findings as they come when a check found nothing: no errors and no clash, so an install
    // isn't held back by them. Tests of refusals fill in their own.
    CheckFindings clean;
    // No other process's game counts as this game being open.
    InstallSurroundings quiet{[] { return false; }, 500};
    // Plants two game originals. A mod that brings items\base.json or world\time.json therefore
    // replaces a file and needs a backup; any other path is a new file. Expected counts and backup
    // texts in the tests rest on these two.
    InstallKit() {
        game_file(L"items\\base.json", "[\"game\"]");
        game_file(L"world\\time.json", "{\"day\": 20}");
    }
    // The :: is needed: the base's own game_file, which writes a file, would hide the free
    // function that only gives the path.
    std::wstring game(const std::wstring& relative) const { return ::game_file(environment, relative); }
};

// Drops each line's kind and keeps the order, so that comparing with a list checks the wording,
// the order and the number of lines at once.
std::vector<std::string> texts(const Report& report) {
    std::vector<std::string> lines;
    for (const ReportLine& line : report) lines.push_back(line.text);
    return lines;
}

// One string for a failure message, so that a failed assertion shows what the installer said.
std::string joined(const Report& report) {
    std::string all;
    for (const ReportLine& line : report) all += line.text + "\n";
    return all;
}

// Every file under the game folder with its bytes, to compare before and after.
std::map<std::wstring, std::string> game_tree(const std::wstring& folder) {
    std::vector<std::wstring> files;
    list_mod_files(folder, L"", files);
    // Holds files and bytes only. An empty folder left behind or a changed attribute doesn't show
    // in a comparison, so tests that care about those check them separately.
    std::map<std::wstring, std::string> tree;
    for (const std::wstring& file : files) tree[file] = file_text(folder + L"\\" + file);
    return tree;
}

// The whole round trip with each kind of file: new in a folder the game has, new in folders it
// lacks, and replacing an original.
TEST(Installer, InstallAndRemoveGiveTheGameBack) {
    InstallKit s;
    const auto before = game_tree(s.environment.game_folder);
    // The two hacha.json files aren't in the game, which gives 2 new; time.json and base.json were
    // planted by the fixture, which gives 2 replaced.
    ModRecord mod = s.mod(L"hachas", {{L"items\\hacha.json", "[1]"},
                                      {L"world\\time.json", "{\"day\": 5}"},
                                      {L"lang\\en\\items\\hacha.json", "{}"},
                                      {L"items\\base.json", "[\"mod\"]"}});
    Report report;
    ASSERT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Installed);
    EXPECT_EQ(texts(report), (std::vector<std::string>{"Installed 'hachas' into the game: 2 new file(s), 2 replaced.",
                                                        "On LAN, every player needs the same mods installed."}));
    EXPECT_EQ(file_text(s.game(L"world\\time.json")), "{\"day\": 5}");
    EXPECT_EQ(file_text(backup_folder(s.environment, "hachas") + L"\\world\\time.json"), "{\"day\": 20}");
    EXPECT_EQ(install_status(s.environment, mod), InstallStatus::Installed);
    InstallManifest manifest;
    ASSERT_TRUE(read_install_manifest(s.environment, "hachas", manifest));
    // Parents come before their children, and only folders the install had to make are listed:
    // items and world were there already. A removal must not take folders the game had before.
    EXPECT_EQ(manifest.created_folders, (std::vector<std::wstring>{L"lang", L"lang\\en", L"lang\\en\\items"}));
    // The hash is of the bytes the mod put in, not of the original. A removal compares against it
    // to tell whether the file was edited since.
    EXPECT_EQ(manifest.file_hashes.at(L"world\\time.json"), bytes_hash("{\"day\": 5}"));
    EXPECT_FALSE(is_file(manifest_path(s.environment, "hachas") + L".tmp"));

    // Installing again removes the first install silently and installs afresh.
    report.clear();
    ASSERT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Installed);
    // Only the summary and the LAN line: the removal inside a reinstall adds nothing to the
    // report.
    EXPECT_EQ(report.size(), 2u);
    // Were the first install not undone beforehand, the backup would now hold the mod's own
    // ["mod"] and the game's file would be lost.
    EXPECT_EQ(file_text(backup_folder(s.environment, "hachas") + L"\\items\\base.json"), "[\"game\"]");

    report.clear();
    ASSERT_TRUE(uninstall_mod(s.environment, "hachas", report, s.quiet));
    EXPECT_EQ(texts(report),
              (std::vector<std::string>{"Removed 'hachas' from the game: 2 file(s) deleted and 2 game file(s) restored."}));
    EXPECT_EQ(game_tree(s.environment.game_folder), before);
    // With no mod left in the game, the folder for records and backups goes as well.
    EXPECT_FALSE(is_folder(s.environment.installed_folder));
    // The tree comparison above can't see empty folders, so the ones the install made are looked
    // for by hand.
    EXPECT_FALSE(is_folder(s.game(L"lang")));
}

// Shows which refusals force can get past: errors in the mod yes, a clash with another mod no.
TEST(Installer, RefusalsBeforeAnythingIsTouched) {
    InstallKit s;
    ModRecord mod = s.mod(L"m", {{L"items\\m.json", "[]"}});
    CheckFindings errors;
    errors.errors = {{FindingCode::InvalidJson, "mods\\items\\m.json: broken"}};
    CheckFindings clash;
    clash.clash = true;
    Report report;
    // This refusal adds no line, so the result is all that tells the caller why nothing happened.
    EXPECT_EQ(install_mod(s.environment, mod, errors, false, report, s.quiet), InstallResult::HasErrors);
    EXPECT_TRUE(report.empty());
    // force is on here and the clash still stops the install. The report needs no clearing first,
    // as the call before left it empty.
    EXPECT_EQ(install_mod(s.environment, mod, clash, true, report, s.quiet), InstallResult::Failed);
    EXPECT_EQ(texts(report), (std::vector<std::string>{"Not installed: it clashes with another installed mod."}));
    EXPECT_FALSE(is_file(s.game(L"items\\m.json")));
    report.clear();
    EXPECT_EQ(install_mod(s.environment, mod, errors, true, report, s.quiet), InstallResult::Installed);
    EXPECT_TRUE(is_file(s.game(L"items\\m.json")));
}

// A mod that has lost its last file is still installed in the sense that its earlier files must
// leave the game; afterwards there is nothing to record, so it counts as not installed.
TEST(Installer, EmptyModRemovesTheEarlierInstallAndWritesNoManifest) {
    InstallKit s;
    ModRecord mod = s.mod(L"m", {{L"items\\m.json", "[]"}});
    Report report;
    ASSERT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Installed);
    delete_file(mod.folder + L"\\mods\\items\\m.json");
    // mod goes on listing the deleted file until its folder is read again; without this the
    // install would try to copy a file that isn't there.
    ASSERT_TRUE(read_mod_folder(mod.folder, mod));
    report.clear();
    ASSERT_EQ(install_mod(s.environment, mod, s.clean, true, report, s.quiet), InstallResult::Installed);
    EXPECT_EQ(report[0].text, "Installed 'm' into the game: 0 new file(s).");
    EXPECT_FALSE(is_file(s.game(L"items\\m.json")));
    EXPECT_EQ(install_status(s.environment, mod), InstallStatus::NotInstalled);
}

// A removal deletes or replaces a game file only while its bytes are still those the install
// wrote. An edited file stays, with a line to say so, and the removal still counts as done.
TEST(Installer, RemovalLeavesEditedFilesAndCountsThem) {
    InstallKit s;
    ModRecord mod = s.mod(L"m", {{L"items\\a.json", "[1]"}, {L"items\\gone.json", "[2]"}, {L"world\\time.json", "{}"}});
    Report report;
    ASSERT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Installed);
    // Three fates for the installed files: a new one edited, a replaced one edited, and a new one
    // already deleted. Only the first two give a line of their own; the missing file is passed
    // over silently. The summary counts recorded entries, not files acted on: a.json and gone.json
    // make the 2, time.json makes the 1.
    put_file(s.game(L"items\\a.json"), "[\"edited\"]");
    put_file(s.game(L"world\\time.json"), "{\"new game\": 1}");
    delete_file(s.game(L"items\\gone.json"));
    report.clear();
    ASSERT_TRUE(uninstall_mod(s.environment, "m", report, s.quiet));
    EXPECT_EQ(texts(report),
              (std::vector<std::string>{
                  "mods\\items\\a.json: it changed since it was installed (a new game version?); it's left as it is",
                  "mods\\world\\time.json: it changed since it was installed (a new game version?); it's left as it "
                  "is. The game's original is kept in " +
                      wide_to_utf8(backup_file(s.environment, "m", L"world\\time.json")),
                  "Removed 'm' from the game: 2 file(s) deleted and 1 game file(s) restored."}));
    EXPECT_EQ(file_text(s.game(L"items\\a.json")), "[\"edited\"]");
    // Leaving edited files doesn't keep the mod installed: the record goes all the same.
    EXPECT_FALSE(is_file(manifest_path(s.environment, "m")));
    // The game's original stays until it is back in its place; a reinstall
    // keeps it as the original instead of backing up the edited file.
    EXPECT_EQ(file_text(backup_file(s.environment, "m", L"world\\time.json")), "{\"day\": 20}");
    report.clear();
    ASSERT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Installed);
    EXPECT_EQ(file_text(backup_file(s.environment, "m", L"world\\time.json")), "{\"day\": 20}");
    report.clear();
    // The reinstall wrote the mod's {} over the edited file, so now the bytes match the recorded
    // hash, the original goes back and its backup is no longer kept.
    ASSERT_TRUE(uninstall_mod(s.environment, "m", report, s.quiet));
    EXPECT_EQ(file_text(s.game(L"world\\time.json")), "{\"day\": 20}");
    EXPECT_FALSE(is_file(backup_file(s.environment, "m", L"world\\time.json")));
}

TEST(Installer, LockedFileFailsTheRemovalUntilItIsFree) {
    InstallKit s;
    ModRecord mod = s.mod(L"m", {{L"items\\a.json", "[1]"}, {L"items\\b.json", "[2]"}});
    Report report;
    ASSERT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Installed);
    // A share mode of 0 lets nobody else open the file while this handle lives, so the removal can
    // neither read nor delete it.
    HANDLE lock = CreateFileW(s.game(L"items\\b.json").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    report.clear();
    EXPECT_FALSE(uninstall_mod(s.environment, "m", report, s.quiet));
    EXPECT_EQ(texts(report),
              (std::vector<std::string>{"Couldn't remove 1 file(s) of 'm'. Is the game open? Close it and try again."}));
    // The record must outlive a removal that fails, since the next try learns from it what is left
    // to take out.
    EXPECT_TRUE(is_file(manifest_path(s.environment, "m")));
    CloseHandle(lock);
    report.clear();
    // The same call succeeds once the handle is closed; nothing has to be repaired in between.
    EXPECT_TRUE(uninstall_mod(s.environment, "m", report, s.quiet));
    EXPECT_FALSE(is_file(s.game(L"items\\b.json")));
    EXPECT_FALSE(is_folder(s.environment.installed_folder));
}

// A removal by the mod takes only the mod's own record; one that has folders
// to hand over stops before it deletes anything while another program holds
// the record that must take them, unread or readable.
TEST(Installer, RemovalTakesItsOwnRecordAndHandsOverFoldersFirst) {
    InstallKit s;
    // Both mods use models\comun. As a goes in first, its record has the folders as created, and b
    // finds them already there.
    const ModRecord a = s.mod(L"a", {{L"models\\comun\\a.vox", "A"}});
    const ModRecord b = s.mod(L"b", {{L"models\\comun\\b.vox", "B"}});
    Report report;
    ASSERT_EQ(install_mod(s.environment, a, s.clean, false, report, s.quiet), InstallResult::Installed);
    ASSERT_EQ(install_mod(s.environment, b, s.clean, false, report, s.quiet), InstallResult::Installed);
    const auto installed = game_tree(s.environment.game_folder);

    // The same id in another folder is another mod. The removal by ModRecord checks this, where
    // the removal by id would have gone ahead.
    ModRecord elsewhere = a;
    elsewhere.folder = s.temp / L"fuera\\a";
    report.clear();
    EXPECT_FALSE(uninstall_mod(s.environment, elsewhere, report, s.quiet));
    EXPECT_EQ(texts(report), (std::vector<std::string>{"'a' isn't installed."}));
    EXPECT_EQ(game_tree(s.environment.game_folder), installed);

    // Held so that it can't be read, whether it needs the folders can't be
    // told; held so that it reads but can't be written, it can't take them.
    const std::pair<HeldByAnother::Sharing, const char*> holds[] = {
        {HeldByAnother::Sharing::None,
         "Nothing of 'a' was removed: the kit must read the install record mods_instalados\\b.txt to tell whether "
         "it needs the folders 'a' made in the game, and another program has it open: close it and try again."},
        {HeldByAnother::Sharing::ReadWrite,
         "Nothing of 'a' was removed: the install record mods_instalados\\b.txt must take over the folders 'a' made "
         "in the game, and another program has it open: close it and try again."},
    };
    // Each hold leaves b's record unfit to take over the folders in a different way, so each has
    // its own message. In both cases a's files must stay, not only its record.
    for (const auto& [sharing, said] : holds) {
        report.clear();
        {
            // The hold ends with this block, so the checks below and the next round find the
            // record free.
            HeldByAnother held(manifest_path(s.environment, "b"), sharing);
            EXPECT_FALSE(uninstall_mod(s.environment, a, report, s.quiet));
        }
        EXPECT_EQ(texts(report), (std::vector<std::string>{said}));
        EXPECT_EQ(game_tree(s.environment.game_folder), installed);
    }
    report.clear();
    ASSERT_TRUE(uninstall_mod(s.environment, a, report, s.quiet)) << joined(report);
    ASSERT_TRUE(uninstall_mod(s.environment, b, report, s.quiet)) << joined(report);
    // b didn't make these folders, so they can go with its removal only because a's removal passed
    // them to b's record.
    EXPECT_FALSE(is_folder(s.game(L"models")));
}

// One failed copy doesn't stop the rest: the install goes on, reports Failed, and leaves a record
// good enough to undo what did get in.
TEST(Installer, FailedCopyIsCountedAndCanBeUndone) {
    InstallKit s;
    ModRecord mod = s.mod(L"m", {{L"items\\a.json", "[1]"}, {L"items\\b.json", "[2]"}, {L"items\\c.json", "[3]"}});
    // Holds the mod's own file, not the game's, so the copy fails at its source. It is the middle
    // one of three, with a file before it and one after.
    HANDLE lock =
        CreateFileW((mod.folder + L"\\mods\\items\\b.json").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    Report report;
    EXPECT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Failed);
    CloseHandle(lock);
    // The file is named, and the hold is its cause.
    EXPECT_EQ(texts(report), (std::vector<std::string>{
                                 "Couldn't copy 1 file(s), the first mods\\items\\b.json (another program has it "
                                 "open: close it and try again). What was copied can be removed with 'Remove from "
                                 "game'."}));
    InstallManifest manifest;
    ASSERT_TRUE(read_install_manifest(s.environment, "m", manifest));
    // All three are listed although only two were copied, because the entries are recorded before
    // the copying. The missing hash is what marks b.json as never written.
    EXPECT_EQ(manifest.new_files.size(), 3u);
    EXPECT_EQ(manifest.file_hashes.count(L"items\\b.json"), 0u);
    report.clear();
    // The entry without a hash or a file in the game must not make the removal fail.
    EXPECT_TRUE(uninstall_mod(s.environment, "m", report, s.quiet));
    EXPECT_FALSE(is_file(s.game(L"items\\a.json")));
    EXPECT_FALSE(is_file(s.game(L"items\\c.json")));
}

// A record is a file that can say anything, so its paths are checked again when it is used.
// Entries that climb with .. or start at a drive are left alone, and the removal still ends as
// done.
TEST(Installer, ManifestPathsAndIdsNeverReachOutside) {
    InstallKit s;
    put_file(s.temp / L"outside.txt", "keep me");
    put_file(s.environment.game_folder + L"\\Vastrelle.exe", "Alfa 0.8.1");
    InstallManifest manifest;
    manifest.id = "malo";
    manifest.name = "Malo";
    // Paths count from the game's mod folder: one step up is the game folder with its program, two
    // steps up is the temporary folder that holds outside.txt and the kit.
    manifest.new_files = {L"..\\..\\outside.txt", L"..\\Vastrelle.exe", L"C:\\Windows\\win.ini"};
    manifest.replaced_files = {L"..\\Vastrelle.exe"};
    manifest.created_folders = {L"..\\..\\kit"};
    ASSERT_TRUE(write_install_manifest(s.environment, manifest));
    // Puts a file exactly where the backup of ..\Vastrelle.exe would be looked for. Without it a
    // restore would find nothing to copy, and the check on the program's bytes would prove little.
    put_file(backup_folder(s.environment, "malo") + L"\\..\\Vastrelle.exe", "evil");
    Report report;
    EXPECT_TRUE(uninstall_mod(s.environment, "malo", report, s.quiet));
    EXPECT_EQ(file_text(s.temp / L"outside.txt"), "keep me");
    EXPECT_EQ(file_text(s.environment.game_folder + L"\\Vastrelle.exe"), "Alfa 0.8.1");
    EXPECT_TRUE(is_folder(s.environment.kit_folder));
    EXPECT_EQ(report.size(), 5u);
    EXPECT_EQ(report[0].kind, ReportKind::Warning);

    report.clear();
    // The id is checked as well, since it becomes part of a path. One that climbs is refused as no
    // id at all, unlike a proper id that merely has no record.
    EXPECT_FALSE(uninstall_mod(s.environment, "..\\x", report, s.quiet));
    EXPECT_EQ(texts(report), (std::vector<std::string>{"'..\\x' isn't a mod id."}));
    report.clear();
    EXPECT_FALSE(uninstall_mod(s.environment, "nada", report, s.quiet));
    EXPECT_EQ(texts(report), (std::vector<std::string>{"'nada' isn't installed."}));
}

}  // namespace

namespace {

// A missing file gives INVALID_FILE_ATTRIBUTES, which has every bit set; without the first test it
// would pass for read-only.
bool read_only(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Sets read-only as the only attribute, dropping the others. A failed ASSERT leaves this helper
// but not the test that called it, which goes on marked as failed.
void make_read_only(const std::wstring& path) {
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY)) << wide_to_utf8(path);
}

TEST(Installer, ReplacementTooLargeToHashIsAChangedFileNotALockedOne) {
    InstallKit s;
    ModRecord mod = s.mod(L"m", {{L"items\\a.json", "[1]"}});
    Report report;
    ASSERT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Installed);
    // One byte over the reading cap, so the file can't be hashed. It must still count as changed:
    // the mod's file was 3 bytes, and taking this for a locked file would make the removal fail at
    // every try.
    put_file(s.game(L"items\\a.json"), std::string(size_t(kReadCap64M) + 1, 'x'));
    report.clear();
    ASSERT_TRUE(uninstall_mod(s.environment, "m", report, s.quiet));
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].text,
              "mods\\items\\a.json: it changed since it was installed (a new game version?); it's left as it is");
    EXPECT_TRUE(is_file(s.game(L"items\\a.json")));
    EXPECT_FALSE(is_file(manifest_path(s.environment, "m")));
    // Frees the big file as soon as the checks are done.
    delete_file(s.game(L"items\\a.json"));
}

TEST(Installer, RefusedBackupRenameGivesTheAccessAdvice) {
    InstallKit s;
    const auto before = game_tree(s.environment.game_folder);
    ModRecord mod = s.mod(L"m", {{L"items\\base.json", "[\"mod\"]"}});
    // A folder where the backup would go: Windows refuses the rename as access denied.
    make_folders(backup_file(s.environment, "m", L"items\\base.json"), nullptr);
    Report report;
    EXPECT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Failed);
    // The failure line names no cause in brackets here, unlike for a file held by another program;
    // the advice comes as a second line.
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].text, "Couldn't copy 1 file(s), the first mods\\items\\base.json. What was copied can be "
                              "removed with 'Remove from game'.");
    EXPECT_EQ(report[1].kind, ReportKind::Advice);
    // The backup is first written under a .tmp name and then renamed; when the rename fails the
    // temporary must not stay behind.
    EXPECT_FALSE(is_file(backup_file(s.environment, "m", L"items\\base.json") + L".tmp"));
    // The game's file is overwritten only once its backup is in place, so a failed backup leaves
    // the original untouched.
    EXPECT_EQ(file_text(s.game(L"items\\base.json")), "[\"game\"]");
    // Takes away the folder that stood in the backup's place, together with the rest of the mod's
    // store, before the removal is tried.
    remove_tree(install_store_folder(s.environment, "m"));
    report.clear();
    EXPECT_TRUE(uninstall_mod(s.environment, "m", report, s.quiet));
    EXPECT_EQ(game_tree(s.environment.game_folder), before);
}

// Windows refuses to delete or overwrite a read-only file, so the installer has to clear the
// attribute wherever it meets it: on the game's original, on the backup and on the copies of the
// mod's files.
TEST(Installer, ReadOnlyFilesAreBackedUpRestoredAndRemoved) {
    InstallKit s;
    const auto before = game_tree(s.environment.game_folder);
    make_read_only(s.game(L"world\\time.json"));
    ModRecord mod = s.mod(L"m", {{L"world\\time.json", "{\"day\": 5}"}, {L"items\\ro.json", "[1]"}});
    make_read_only(mod_file(mod, L"items\\ro.json"));
    Report report;
    ASSERT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Installed)
        << joined(report);
    EXPECT_EQ(file_text(backup_file(s.environment, "m", L"world\\time.json")), "{\"day\": 20}");
    EXPECT_FALSE(is_file(backup_file(s.environment, "m", L"world\\time.json") + L".tmp"));
    EXPECT_EQ(file_text(s.game(L"world\\time.json")), "{\"day\": 5}");
    // Reinstalling removes the read-only copies first.
    report.clear();
    ASSERT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Installed)
        << joined(report);
    report.clear();
    ASSERT_TRUE(uninstall_mod(s.environment, "m", report, s.quiet)) << joined(report);
    EXPECT_EQ(texts(report),
              (std::vector<std::string>{"Removed 'm' from the game: 1 file(s) deleted and 1 game file(s) restored."}));
    EXPECT_EQ(game_tree(s.environment.game_folder), before);
    // The tree compares bytes only. The original must also come back with the attribute it had
    // before the install.
    EXPECT_TRUE(read_only(s.game(L"world\\time.json")));
    EXPECT_FALSE(is_folder(s.environment.installed_folder));
    // Cleared so that the temporary folder can be deleted afterwards.
    clear_file_attributes(s.game(L"world\\time.json"));
    clear_file_attributes(mod_file(mod, L"items\\ro.json"));
}

// A removal deletes its record, read-only or not; one it can't delete keeps
// the backups with it, and the removal says so rather than that it is done.
TEST(Installer, TheRecordGoesWithTheRemovalOrTheRemovalSaysItStays) {
    InstallKit s;
    const auto before = game_tree(s.environment.game_folder);
    ModRecord mod = s.mod(L"m", {{L"world\\time.json", "{\"day\": 5}"}, {L"items\\m.json", "[1]"}});
    Report report;
    ASSERT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Installed);
    // Only the record is read-only here; the removal must still manage to delete it.
    make_read_only(manifest_path(s.environment, "m"));
    report.clear();
    ASSERT_TRUE(uninstall_mod(s.environment, "m", report, s.quiet)) << joined(report);
    EXPECT_FALSE(is_file(manifest_path(s.environment, "m")));
    EXPECT_EQ(game_tree(s.environment.game_folder), before);

    ASSERT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Installed);
    report.clear();
    {
        // This hold lets the record be read but not deleted, so the removal gets through all its
        // work on the game's files and fails at the last step.
        HeldByAnother held(manifest_path(s.environment, "m"), HeldByAnother::Sharing::Read);
        EXPECT_FALSE(uninstall_mod(s.environment, "m", report, s.quiet));
    }
    EXPECT_EQ(texts(report), (std::vector<std::string>{"'m' is out of the game, but its install record "
                                                       "mods_instalados\\m.txt can't be deleted: another program has "
                                                       "it open: close it and remove the mod again."}));
    EXPECT_EQ(file_text(s.game(L"world\\time.json")), "{\"day\": 20}");
    EXPECT_FALSE(is_file(s.game(L"items\\m.json")));
    // The backup stays as long as the record does, although time.json already has its original
    // bytes back.
    EXPECT_TRUE(is_file(backup_file(s.environment, "m", L"world\\time.json")));
    report.clear();
    // Everything is out already, so this try only has the record to finish. time.json now holds
    // {"day": 20}, which isn't the hash of the mod's {"day": 5}, yet it is taken as restored and
    // gives no line about a change. The counts are again those of the entries.
    ASSERT_TRUE(uninstall_mod(s.environment, "m", report, s.quiet)) << joined(report);
    EXPECT_EQ(texts(report),
              (std::vector<std::string>{"Removed 'm' from the game: 1 file(s) deleted and 1 game file(s) restored."}));
    EXPECT_EQ(game_tree(s.environment.game_folder), before);
}

// While a record can't be read, an install can't tell whether it clashes or
// is the mod's earlier install, nor a removal what to take out: each says
// which record and why, and changes nothing.
TEST(Installer, ARecordThatCantBeReadNowStopsInstallsAndRemovals) {
    InstallKit s;
    const auto before = game_tree(s.environment.game_folder);
    const ModRecord a = s.mod(L"a", {{L"items\\a.json", "[1]"}});
    const ModRecord b = s.mod(L"b", {{L"items\\b.json", "[2]"}});
    Report report;
    ASSERT_EQ(install_mod(s.environment, a, s.clean, false, report, s.quiet), InstallResult::Installed);
    const std::wstring record = manifest_path(s.environment, "a");
    // Kept to put the record back byte for byte after each case; the removal at the end needs it
    // intact.
    const std::string written = file_text(record);
    const auto installed = game_tree(s.environment.game_folder);
    struct Case {
        const char* label;
        // Damages the record on disk. It does nothing for the held case, where the bytes are fine
        // and a handle taken in the loop is the obstacle.
        std::function<void()> spoil;
        const char* why;
    };
    // The oversized record is the real one followed by filler, so size is its only trouble. In the
    // last case the byte FA can't occur in UTF-8, while the lines around it look like a normal
    // record; reading them anyway isn't accepted.
    const Case cases[] = {
        {"held", [] {}, "another program has it open: close it and try again"},
        {"over the cap", [&] { put_file(record, written + "#" + std::string(size_t(kReadCap64M), ' ')); },
         "it can't be read: it's larger than 64 MiB"},
        {"Windows-1252", [&] { put_file(record, "nombre\tCom\xFAn\r\nnuevo\titems\\a.json\r\n"); },
         "it can't be read: it isn't UTF-8 text (did an editor save it again?): save it as UTF-8 and try again"},
    };
    const std::string lead = "the kit must read the install record mods_instalados\\a.txt to tell ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.spoil();
        // Optional, so that one case alone takes the hold and it can be let go at a chosen point
        // in the loop.
        std::optional<HeldByAnother> held;
        if (std::string(c.label) == "held") held.emplace(record, HeldByAnother::Sharing::None);
        const std::string why = std::string(", and ") + c.why + ".";
        report.clear();
        // The same unreadable record of a raises a different question for each call: for b whether
        // they clash, for a itself whether it is in already, and for a removal what to take out.
        // The message names the question, and force doesn't get past it.
        EXPECT_EQ(install_mod(s.environment, b, s.clean, false, report, s.quiet), InstallResult::Failed);
        EXPECT_EQ(texts(report),
                  (std::vector<std::string>{"Not installed: " + lead + "whether it clashes with this mod" + why}));
        report.clear();
        EXPECT_EQ(install_mod(s.environment, a, s.clean, true, report, s.quiet), InstallResult::Failed);
        EXPECT_EQ(texts(report), (std::vector<std::string>{"Not installed: " + lead +
                                                           "whether this mod is in the game already" + why}));
        for (const bool by_mod : {true, false}) {
            report.clear();
            EXPECT_FALSE(by_mod ? uninstall_mod(s.environment, a, report, s.quiet)
                                : uninstall_mod(s.environment, "a", report, s.quiet));
            EXPECT_EQ(texts(report), (std::vector<std::string>{"Nothing of 'a' was removed: " + lead +
                                                               "what its install put into the game" + why}));
        }
        // The hold has to end before the record is written back, as it would block the writing
        // too.
        held.reset();
        put_file(record, written);
        EXPECT_EQ(game_tree(s.environment.game_folder), installed);
    }
    report.clear();
    ASSERT_TRUE(uninstall_mod(s.environment, a, report, s.quiet)) << joined(report);
    EXPECT_EQ(game_tree(s.environment.game_folder), before);
}

TEST(Installer, NamesWindowsCannotHoldAreRefusedBeforeTheGameIsTouched) {
    struct Case {
        const char* label;
        std::vector<std::wstring> files;
        std::string line;
    };
    // Names count as a device's with an extension, in lower case, and as a folder in the path. In
    // the first two cases a valid items\a.json comes first: a check made while copying would leave
    // it in the game, and the tree comparison would show it.
    const Case cases[] = {
        {"letter case", {L"items\\a.json", L"world\\time.json", L"world\\TIME.json"},
         "Not installed: mods\\world\\time.json and mods\\world\\TIME.json differ only in capital letters, and Windows "
         "takes them for one file. Keep one."},
        {"device name", {L"items\\a.json", L"items\\CON.json"},
         "Not installed: mods\\items\\CON.json has a name that Windows keeps for a device (CON, AUX, COM1...). "
         "Rename it."},
        {"device folder", {L"aux\\x.json"},
         "Not installed: mods\\aux\\x.json has a name that Windows keeps for a device (CON, AUX, COM1...). Rename it."},
        {"device, lower case", {L"items\\com1.json"},
         "Not installed: mods\\items\\com1.json has a name that Windows keeps for a device (CON, AUX, COM1...). "
         "Rename it."},
    };
    for (const Case& c : cases) {
        InstallKit s;
        const auto before = game_tree(s.environment.game_folder);
        ModRecord mod = s.mod(L"m", {{L"items\\a.json", "[1]"}, {L"world\\time.json", "{}"}});
        mod.files = c.files;  // as a case-sensitive disk or another system would list them
        // force gets past errors in the mod's content, but not past names that Windows can't hold.
        for (bool force : {false, true}) {
            Report report;
            EXPECT_EQ(install_mod(s.environment, mod, s.clean, force, report, s.quiet), InstallResult::Failed)
                << c.label;
            EXPECT_EQ(texts(report), std::vector<std::string>{c.line}) << c.label;
            EXPECT_EQ(game_tree(s.environment.game_folder), before) << c.label;
            EXPECT_FALSE(is_folder(s.environment.installed_folder)) << c.label;
        }
    }
}

TEST(Installer, UnsafeIdIsRefusedBeforeAnEarlierInstallIsRemoved) {
    InstallKit s;
    ModRecord mod = s.mod(L"m", {{L"items\\a.json", "[1]"}});
    Report report;
    ASSERT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Installed);
    // The id becomes part of the paths of the record and the backups, so one with separators and
    // .. could point at another place.
    mod.id = "m\\..\\x";
    report.clear();
    EXPECT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Failed);
    EXPECT_EQ(texts(report), (std::vector<std::string>{"Not installed: 'm\\..\\x' can't be a mod id."}));
    // The refusal has to come before the step that takes out an earlier install, or a mod that was
    // in the game would be lost for nothing.
    EXPECT_TRUE(is_file(manifest_path(s.environment, "m")));
}

TEST(Installer, ASecondInstallWaitsForTheFirstThenStops) {
    InstallKit s;
    const auto before = game_tree(s.environment.game_folder);
    ModRecord mod = s.mod(L"m", {{L"items\\base.json", "[\"mod\"]"}});
    // The lock's file goes in this folder, and no install has made it yet.
    make_folders(s.environment.installed_folder, nullptr);
    HeldFile other;
    // Held from this same process, which stands in for a second copy of the kit at work.
    ASSERT_TRUE(hold_file(install_lock_path(s.environment), other));
    Report report;
    EXPECT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Busy);
    EXPECT_EQ(texts(report),
              (std::vector<std::string>{"Another Talleron is installing or removing a mod in this game; nothing was "
                                        "changed. Wait until it ends and try again."}));
    report.clear();
    // Other tests only ask whether a removal succeeded. Here the whole result is kept, because
    // busy tells a lock held elsewhere from a removal that failed.
    const LockedWork removal = uninstall_mod(s.environment, "m", report, s.quiet);
    EXPECT_FALSE(removal.done);
    EXPECT_TRUE(removal.busy);
    EXPECT_EQ(report.size(), 1u);
    other.let_go();
    // The test made this folder, not the installer, so it is taken away before comparing with the
    // first snapshot.
    remove_folder(s.environment.installed_folder);
    EXPECT_EQ(game_tree(s.environment.game_folder), before);
    report.clear();
    EXPECT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Installed);
    // The lock's file doesn't outlive the install that took it.
    EXPECT_FALSE(is_file(install_lock_path(s.environment)));
}

// The findings of a check made before the first install went in: the
// second install still finds the first one's file. Names that the file
// system takes for one file (Ñ and ñ) are one game file too.
TEST(Installer, AnInstallFinishedWhileWaitingCountsAsAClash) {
    struct Case {
        const char* label;
        std::wstring first_file, second_file;
        // True when the fixture already has the file, so that the first install makes a backup
        // that can be checked.
        bool replaces_game_file;
    };
    const Case cases[] = {
        {"the same name", L"items\\base.json", L"items\\base.json", true},
        {"twin names beyond ASCII", L"items\\Ñu.json", L"items\\ñu.json", false},
    };
    for (const Case& c : cases) {
        InstallKit s;
        ModRecord first = s.mod(L"uno", {{c.first_file, "[1]"}});
        ModRecord second = s.mod(L"dos", {{c.second_file, "[2]"}});
        Report report;
        ASSERT_EQ(install_mod(s.environment, first, s.clean, false, report, s.quiet), InstallResult::Installed);
        report.clear();
        // s.clean says there is no clash, and force is on; the refusal can only come from looking
        // at the other mods' records again at install time.
        EXPECT_EQ(install_mod(s.environment, second, s.clean, true, report, s.quiet), InstallResult::Failed) << c.label;
        EXPECT_EQ(texts(report), (std::vector<std::string>{"Not installed: it clashes with another installed mod."}))
            << c.label;
        EXPECT_FALSE(is_file(manifest_path(s.environment, "dos"))) << c.label;
        EXPECT_EQ(file_text(s.game(c.first_file)), "[1]") << c.label;
        // The backup must hold the game's ["game"], not the [1] that the first mod put in its
        // place. New files have no original, hence no backup to look at.
        if (c.replaces_game_file)
            EXPECT_EQ(file_text(backup_file(s.environment, "uno", c.first_file)), "[\"game\"]") << c.label;
    }
}

// mods_instalados that can't be made for a moment (on Windows, a folder just
// removed that is still being deleted; here, a file in its place that goes
// away) is tried again within the lock's wait.
TEST(Installer, TheLockWaitsForItsFolderToBeMade) {
    InstallKit s;
    ModRecord mod = s.mod(L"m", {{L"items\\a.json", "[1]"}});
    put_file(s.environment.installed_folder, "in the way");
    // The way is clear after 300 ms, inside the 500 given in the fixture, so an install that tried
    // only once would fail.
    std::thread clearing([&] {
        Sleep(300);
        delete_file(s.environment.installed_folder);
    });
    Report report;
    const InstallResult result = install_mod(s.environment, mod, s.clean, false, report, s.quiet);
    // Joined before anything is checked: leaving the test with the thread still joinable would end
    // the whole program.
    clearing.join();
    EXPECT_EQ(result, InstallResult::Installed) << joined(report);
    EXPECT_EQ(file_text(s.game(L"items\\a.json")), "[1]");
    report.clear();
    ASSERT_TRUE(uninstall_mod(s.environment, "m", report, s.quiet));

    // In the way for longer than the wait: Windows won't let the kit write there.
    put_file(s.environment.installed_folder, "in the way");
    report.clear();
    const uint64_t start = tick_count();
    EXPECT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Failed);
    // The bound sits a little under the 500 of the fixture to allow for a coarse clock; it shows
    // that the install kept trying instead of giving up at once.
    EXPECT_GE(tick_count() - start, 450u);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report[0].text, "Couldn't write in the game folder; nothing was changed.");
    EXPECT_FALSE(is_file(s.game(L"items\\a.json")));
    delete_file(s.environment.installed_folder);
}

TEST(Installer, AnOriginalKeptByAnEarlierRemovalOutlivesLaterRemovals) {
    InstallKit s;
    ModRecord mod = s.mod(L"m", {{L"world\\time.json", "{}"}});
    Report report;
    ASSERT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Installed);
    // The edit makes the first removal leave this file alone and keep its original in the backups,
    // which is now the only copy of {"day": 20}.
    put_file(s.game(L"world\\time.json"), "{\"edited\": 1}");
    ASSERT_TRUE(uninstall_mod(s.environment, "m", report, s.quiet));
    // The next version of the mod no longer touches that file.
    delete_file(mod_file(mod, L"world\\time.json"));
    mod = s.mod(L"m", {{L"items\\a.json", "[1]"}});
    ASSERT_EQ(install_mod(s.environment, mod, s.clean, false, report, s.quiet), InstallResult::Installed);
    // The latest record doesn't mention time.json, so a removal that cleared the mod's whole
    // backup folder would destroy that last copy without a word.
    ASSERT_TRUE(uninstall_mod(s.environment, "m", report, s.quiet));
    EXPECT_EQ(file_text(backup_file(s.environment, "m", L"world\\time.json")), "{\"day\": 20}");
}

TEST(Installer, EntriesRecordedAheadButNeverReachedAreUndoneSilently) {
    InstallKit s;
    const auto before = game_tree(s.environment.game_folder);
    ModRecord mod = s.mod(L"m", {{L"items\\a.json", "[1]"}, {L"items\\base.json", "[2]"}, {L"items\\c.json", "[3]"}});
    // What a killed install leaves: the first file copied, the rest recorded only.
    InstallManifest manifest;
    manifest.id = "m";
    manifest.name = "m";
    // Entries are written before any copying, so after an interruption the record may list more
    // than was done, but not less.
    manifest.new_files = {L"items\\a.json", L"items\\c.json"};
    manifest.replaced_files = {L"items\\base.json"};
    ASSERT_TRUE(copy_file(mod_file(mod, L"items\\a.json"), s.game(L"items\\a.json"), true));
    // Only the copied file gets a hash, which tells it from the entries that were never reached.
    manifest.file_hashes[L"items\\a.json"] = file_hash(s.game(L"items\\a.json"));
    ASSERT_TRUE(write_install_manifest(s.environment, manifest));
    Report report;
    // c.json isn't in the game, and base.json is still the original with no backup. Neither is a
    // changed file, so neither gives a warning; the summary counts the entries, 2 new and 1
    // replaced.
    ASSERT_TRUE(uninstall_mod(s.environment, "m", report, s.quiet));
    EXPECT_EQ(texts(report),
              (std::vector<std::string>{"Removed 'm' from the game: 2 file(s) deleted and 1 game file(s) restored."}));
    EXPECT_EQ(game_tree(s.environment.game_folder), before);
}

}  // namespace
