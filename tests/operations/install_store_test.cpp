/*
 * Checks how install records are written, read and matched to mods, and how a mod's status follows
 * from its record and the files on disk. Most tests build a temporary kit beside a game, put files
 * and records there, then change them and ask again. The state lives in those files, so the order
 * of the steps within a test matters. Records come from write_install_manifest where a proper one
 * is wanted, and from raw text where the reading itself is under test.
 */
#include "operations/install_store.h"

#include <functional>

#include <gtest/gtest.h>

#include <windows.h>

#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "tests/support/held_by_another.h"
#include "tests/support/kit_beside_game.h"
#include "tests/support/temp_folder.h"

namespace {

struct Fixture : KitBesideGame {
    Fixture() { game_file(L"items\\base.json", "[1]"); }
    // Leaves a mod's files and its record in place using the store's functions alone, without an
    // installer. It lists every file as new and makes no backup, even if the game already had a
    // file of that name. Calling it again overwrites both, which the tests use to put a changed
    // file right.
    void install_by_hand(const ModRecord& mod) {
        InstallManifest manifest;
        manifest.id = mod.id;
        manifest.name = mod.name;
        for (const std::wstring& file : mod.files) {
            // The leading :: picks the free function that gives a path. Without it the name would
            // mean the inherited member, which writes a file.
            const std::wstring target = ::game_file(environment, file);
            make_folders(parent_folder(target), nullptr);
            // A failure here returns before the record is written, but only from this helper: the
            // test that called it goes on.
            ASSERT_TRUE(copy_file(mod_file(mod, file), target, true));
            manifest.new_files.push_back(file);
            // The list keeps the path as the mod spells it, while the hash goes under its key:
            // Items\A.json is hashed under items\a.json. The hash is taken from the installed
            // copy, so a later write to that copy shows up as a difference.
            manifest.file_hashes[path_key(file)] = file_hash(target);
        }
        ASSERT_TRUE(write_install_manifest(environment, manifest));
    }
};

TEST(FileHash, Fnv1a64) {
    TempFolder temp;
    put_file(temp / L"empty", "");
    put_file(temp / L"empty2", "");
    put_file(temp / L"a", "a");
    // No byte is mixed in for an empty file, so its hash is the starting value of 64-bit FNV-1a. A
    // missing file must not be mistaken for it, neither here nor in files_equal.
    EXPECT_EQ(file_hash(temp / L"empty"), "cbf29ce484222325");
    EXPECT_EQ(file_hash(temp / L"missing"), "");
    EXPECT_TRUE(files_equal(temp / L"empty", temp / L"empty2"));
    EXPECT_FALSE(files_equal(temp / L"empty", temp / L"missing"));
    EXPECT_FALSE(files_equal(temp / L"empty", temp / L"a"));
}

TEST(FileHash, PiecewiseAndWithItsReason) {
    TempFolder temp;
    // Starts with a value so that the next lines show a failed read clearing it; a caller never
    // keeps the hash of an earlier file.
    std::string hash = "stale";
    EXPECT_EQ(hash_file(temp / L"missing", hash).failure, FileFailure::Missing);
    EXPECT_EQ(hash, "");
    // One byte over the cap. hash_file says why it gives no hash, while file_hash gives the same
    // result as for a missing file.
    put_file(temp / L"big", std::string(size_t(kReadCap64M) + 1, 'b'));
    EXPECT_EQ(hash_file(temp / L"big", hash).failure, FileFailure::TooLarge);
    EXPECT_EQ(file_hash(temp / L"big"), "");
    // 3,145,733 bytes, an odd length, so reading in pieces of any even size ends with a short one.
    // The hash must equal that of the whole string taken at once, which fails if a piece is
    // skipped, repeated or padded.
    std::string large(3 * 1024 * 1024 + 5, 'q');
    put_file(temp / L"large", large);
    EXPECT_TRUE(hash_file(temp / L"large", hash));
    EXPECT_EQ(hash, bytes_hash(large));
}

TEST(ManifestFile, WrittenByteForByte) {
    InstallManifest manifest;
    manifest.id = "hachas";
    // A tab separates fields and a line end closes an entry, so neither may reach the file inside
    // a name. Each such character becomes one space, which is why the CR and LF leave two spaces
    // before "hielo".
    manifest.name = "Hachas\tde\r\nhielo";
    manifest.mod_folder = L"C:\\Kit\\mis_mods\\Hachas ñ";
    manifest.date = "2026-12-16 10:05";
    manifest.new_files = {L"items\\Hacha.json", L"lang\\en\\items.json"};
    manifest.replaced_files = {L"world\\time.json"};
    manifest.created_folders = {L"items", L"lang\\en"};
    manifest.file_hashes[L"items\\hacha.json"] = "0123456789abcdef";
    manifest.file_hashes[L"world\\time.json"] = "fedcba9876543210";
    manifest.file_hashes[L"lang\\en\\items.json"] = "";
    const std::string expected =
        "# Kit de mods de Vastrelle: lo que instaló este mod en la carpeta mods del juego.\r\n"
        "# No lo borres: «Quitar» lo usa para dejarlo todo como estaba.\r\n"
        "mod\thachas\r\n"
        "nombre\tHachas de  hielo\r\n"
        "carpeta\tC:\\Kit\\mis_mods\\Hachas \xC3\xB1\r\n"
        "fecha\t2026-12-16 10:05\r\n"
        "nuevo\titems\\Hacha.json\t0123456789abcdef\r\n"
        "nuevo\tlang\\en\\items.json\r\n"
        "sustituido\tworld\\time.json\tfedcba9876543210\r\n"
        "carpeta_creada\titems\r\n"
        "carpeta_creada\tlang\\en\r\n";
    EXPECT_EQ(install_manifest_text(manifest), expected);

    InstallManifest back;
    // The id comes from the caller, as it does when a record is found by its file name; the text's
    // own "mod" line is not what sets it.
    parse_install_manifest(expected, "hachas", back);
    EXPECT_EQ(back.name, "Hachas de  hielo");
    EXPECT_EQ(back.mod_folder, manifest.mod_folder);
    EXPECT_EQ(back.date, manifest.date);
    EXPECT_EQ(back.new_files, manifest.new_files);
    EXPECT_EQ(back.replaced_files, manifest.replaced_files);
    EXPECT_EQ(back.created_folders, manifest.created_folders);
    // Three hashes went in, but the empty one was written as a line without a third field, so two
    // come back.
    EXPECT_EQ(back.file_hashes.size(), 2u);
    // The name lost its tab and line end in the first writing, yet writing what was read changes
    // nothing more: the text is stable from then on.
    EXPECT_EQ(install_manifest_text(back), expected);
}

TEST(ManifestFile, ReadingIsLenient) {
    struct Case {
        const char* label;
        std::string text;
        std::vector<std::wstring> new_files;
        std::map<std::wstring, std::string> hashes;
        std::string name;
    };
    // Two spellings of one path both stay in the list but share one key, so the later hash wins:
    // B/C.json with 1 and b\c.json with 2 leave only 2. Of two names the last counts, and a last
    // line needs no line end. Everything after the second tab belongs to the hash.
    const Case cases[] = {
        {"only comments", "# a\r\n# b\r\n", {}, {}, ""},
        {"empty hash counts as none", "nuevo\titems\\a.json\t\r\n", {L"items\\a.json"}, {{L"items\\a.json", ""}}, ""},
        {"hash keeps further tabs", "nuevo\tx.json\tabc\tdef\n", {L"x.json"}, {{L"x.json", "abc\tdef"}}, ""},
        {"id inside is ignored, LF ends", "mod\totro\nnombre\tN\nnombre\tM", {}, {}, "M"},
        {"lines without tab skipped", "nuevo\nrubbish\r\n\r\nnuevo\tB/C.json\t1\r\nnuevo\tb\\c.json\t2\r\n",
         {L"B/C.json", L"b\\c.json"}, {{L"b\\c.json", "2"}}, ""},
    };
    for (const Case& c : cases) {
        InstallManifest manifest;
        // Cases without a name line expect an empty name, so parsing has to reset what the
        // manifest held before.
        manifest.name = "stale";
        parse_install_manifest(c.text, "a", manifest);
        EXPECT_EQ(manifest.id, "a") << c.label;
        EXPECT_EQ(manifest.new_files, c.new_files) << c.label;
        EXPECT_EQ(manifest.file_hashes, c.hashes) << c.label;
        EXPECT_EQ(manifest.name, c.name) << c.label;
    }
}

TEST(SafeRelativePath, ManifestPathsStayInside) {
    // Dots inside a name do no harm: only a part that is exactly "." or ".." moves through
    // folders, so "...json" and "x..y" are ordinary names.
    for (const wchar_t* path : {L"items\\a.json", L"a/b/c.json", L"...json", L"x..y\\z"})
        EXPECT_TRUE(is_safe_relative_path(path)) << wide_to_utf8(path);
    // These are rooted paths, paths with a drive, parts that are empty or only dots, and names
    // with a colon, which can also mean a stream of a file. Windows drops a dot at the end of a
    // name, so "items\b." would open another file than the one it spells. A device name counts
    // with an extension too, as in aux.json.
    for (const wchar_t* path : {L"", L"..\\x", L"a\\..\\..\\x", L"\\x", L"/x", L"C:\\x", L"c:x", L"a\\\\b", L"a\\.\\b",
                                L"a\\", L"\\\\server\\share\\x", L"a\\b:stream",
                                // Device names: opening one never reaches a file in the folder.
                                L"CON", L"NUL", L"items\\aux.json", L"com1.txt", L"items\\b."})
        EXPECT_FALSE(is_safe_relative_path(path)) << wide_to_utf8(path);
}

TEST(InstallStore, ListsInstalledAndOrphans) {
    Fixture f;
    EXPECT_TRUE(list_installed_mods(f.environment).empty());
    const ModRecord b = f.mod(L"b", {{L"items\\b.json", "[]"}});
    const ModRecord a = f.mod(L"a", {{L"items\\a.json", "[]"}});
    // Installed in the order b, a, so the expected list shows that the result is sorted by id and
    // not by when a record was written.
    f.install_by_hand(b);
    f.install_by_hand(a);
    // The file's name decides whether it is a record, not its contents: notes.txt is listed
    // although its text has no field at all. Mod_a.txt, ..txt and the folder named folder.txt are
    // passed over.
    put_file(f.environment.installed_folder + L"\\notes.txt", "just notes");
    put_file(f.environment.installed_folder + L"\\Mod_a.txt", "nombre\tX\r\n");
    put_file(f.environment.installed_folder + L"\\..txt", "");
    make_folders(f.environment.installed_folder + L"\\folder.txt", nullptr);
    std::vector<std::string> ids;
    for (const InstallManifest& m : list_installed_mods(f.environment)) ids.push_back(m.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "notes"}));
    ids.clear();
    // Only a is handed in as a listed mod, so b counts as an orphan even though its folder is
    // still there. The answer depends on the list the caller gives.
    for (const InstallManifest& m : list_orphan_installs(f.environment, {a})) ids.push_back(m.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "notes"}));
    // An environment without a game has no records to offer: listing gives nothing and reading
    // fails, with no error raised.
    KitEnvironment no_game;
    EXPECT_TRUE(list_installed_mods(no_game).empty());
    InstallManifest manifest;
    EXPECT_FALSE(read_install_manifest(no_game, "a", manifest));
    EXPECT_FALSE(read_install_manifest(f.environment, "..\\kit", manifest));
}

TEST(InstallStore, AnotherInstallHoldsAFileByItsKey) {
    Fixture f;
    ModRecord first = f.mod(L"uno", {{L"items\\a.json", "[1]"}});
    ModRecord second = f.mod(L"dos", {{L"Items\\A.json", "[2]"}});
    ModRecord third = f.mod(L"tres", {{L"items\\b.json", "[3]"}});
    f.install_by_hand(first);
    const InstallRecords records = list_install_records(f.environment);
    // The record that holds the file is this mod's own, so it doesn't count as another. The next
    // mod spells the path Items\A.json, which has the same key as items\a.json, and so meets the
    // first mod's record; what the two files contain plays no part.
    EXPECT_FALSE(another_install_holds(records, first));
    EXPECT_TRUE(another_install_holds(records, second));
    EXPECT_FALSE(another_install_holds(records, third));
}

// A record that is there but can't be read now is listed as such, with why,
// never taken for no record; a read-only one reads.
TEST(InstallStore, RecordsThatCantBeReadAreListedWithWhy) {
    Fixture f;
    const ModRecord mod = f.mod(L"mio", {{L"items\\mio.json", "[]"}});
    f.install_by_hand(mod);
    const std::wstring& store = f.environment.installed_folder;
    const std::string record = "nombre\tComún\r\nnuevo\tmodels\\común\\b.vox\r\n";
    put_file(store + L"\\sololectura.txt", record);
    // Has to be undone at the end of the test, since Windows refuses to delete a file with this
    // attribute.
    SetFileAttributesW((store + L"\\sololectura.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    put_file(store + L"\\abierto.txt", record);
    // Begins as a proper record and passes the cap only through a long comment line, so its size
    // alone keeps it from being read.
    put_file(store + L"\\grande.txt", record + "# " + std::string(size_t(kReadCap64M), 'x') + "\r\n");
    // The same saved again in Windows-1252, where ú is one byte; and a name alone.
    const std::string latin = "nombre\tCom\xFAn\r\nnuevo\tmodels\\com\xFAn\\b.vox\r\n";
    // The byte FA can't occur in UTF-8. Decoding it anyway would give a path other than the
    // installed file's, so the whole record counts as unreadable.
    put_file(store + L"\\latino.txt", latin);
    // Cut off before the first path: a bad byte in the name alone is enough to refuse the record.
    put_file(store + L"\\viejo.txt", latin.substr(0, latin.find("nuevo")));
    // Held until the test ends, so the reads by id further down meet the same obstacle as the
    // listing.
    HeldByAnother held(store + L"\\abierto.txt", HeldByAnother::Sharing::None);

    const InstallRecords records = list_install_records(f.environment);
    std::vector<std::string> read;
    for (const InstallManifest& manifest : records.read) read.push_back(manifest.id);
    EXPECT_EQ(read, (std::vector<std::string>{"mio", "sololectura"}));
    std::vector<std::pair<std::string, RecordTrouble>> unread;
    for (const UnreadRecord& one : records.unread) unread.emplace_back(one.id, one.trouble);
    EXPECT_EQ(unread, (std::vector<std::pair<std::string, RecordTrouble>>{{"abierto", RecordTrouble::HeldOpen},
                                                                          {"grande", RecordTrouble::TooLarge},
                                                                          {"latino", RecordTrouble::NotUtf8},
                                                                          {"viejo", RecordTrouble::NotUtf8}}));
    EXPECT_EQ(list_installed_mods(f.environment).size(), 2u);
    // Entry 1 is sololectura, as the list is in order of id. Its path shows that the two-byte ú of
    // a UTF-8 record comes back as one character.
    ASSERT_EQ(records.read[1].new_files, (std::vector<std::wstring>{L"models\\común\\b.vox"}));

    // Reading one record by its id must give the same reason as the listing, and must leave the
    // caller's manifest as it was.
    for (const auto& [id, trouble] : unread) {
        InstallManifest manifest;
        manifest.name = "untouched";
        std::optional<UnreadRecord> why;
        EXPECT_FALSE(read_install_manifest(f.environment, id, manifest, why)) << id;
        ASSERT_TRUE(why.has_value()) << id;
        EXPECT_EQ(why->trouble, trouble) << id;
        EXPECT_EQ(manifest.name, "untouched") << id;
        EXPECT_FALSE(read_install_manifest(f.environment, id, manifest)) << id;
    }
    InstallManifest manifest;
    // Starts filled so that the call has to clear it. This is how a caller tells the two failures
    // apart: false with a reason means a record is there but can't be read, false without one
    // means there is no record.
    std::optional<UnreadRecord> why = UnreadRecord{"stale"};
    EXPECT_FALSE(read_install_manifest(f.environment, "ninguno", manifest, why));
    EXPECT_FALSE(why.has_value());
    SetFileAttributesW((store + L"\\sololectura.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Which mods a record that can't be read may be the record of: the mod of
// its id, and any folder whose name gives its id, or that id numbered.
TEST(InstallStore, WhoseAnUnreadRecordMayBe) {
    struct Case {
        const char* record;
        const char* mod_id;
        const wchar_t* folder;
        bool may_be;
    };
    // The folder's name is turned into an id first: "Axes!" gives axes and "Ice Axes" gives
    // ice_axes. The record may then have that id or that id with _ and a number, so axes_13 fits
    // but axes_ and axes_b don't. It doesn't work backwards: a folder named axes_2 gives axes_2,
    // which the record axes doesn't match. With no folder only the mod's own id can match.
    const Case cases[] = {
        {"axes", "axes", L"Axes", true},       {"axes", "axes_2", L"Axes", true},
        {"axes_2", "axes", L"Axes", true},     {"axes_13", "axes", L"Axes!", true},
        {"mio", "mio", L"", true},             {"otro", "mio", L"Mio", false},
        {"axes_", "axes", L"Axes", false},     {"axes_b", "axes", L"Axes", false},
        {"axe", "axes", L"Axes", false},       {"axes", "axes_2", L"axes_2", false},
        {"hachas", "hachas_2", L"hachas_2", false},
        {"ice_axes_2", "ice", L"Ice Axes", true},
    };
    for (const Case& c : cases) {
        ModRecord mod;
        mod.id = c.mod_id;
        // The path is never opened; only its last part matters, so the folder need not exist.
        if (*c.folder) mod.folder = std::wstring(L"C:\\kit\\mis_mods\\") + c.folder;
        EXPECT_EQ(unread_record_may_be_of(UnreadRecord{c.record}, mod), c.may_be)
            << c.record << " of " << c.mod_id << " in " << wide_to_utf8(c.folder);
    }
}

// A mod whose record, or a record that may be its own, can't be read now is
// neither installed nor not installed; the record of no listed mod is listed
// apart.
TEST(InstallStore, StatusIsUnknownWhileARecordThatMayBeItsOwnCantBeRead) {
    Fixture f;
    const ModRecord mod = f.mod(L"Hachas", {{L"items\\hachas.json", "[]"}});
    const ModRecord other = f.mod(L"Picos", {{L"items\\picos.json", "[]"}});
    f.install_by_hand(mod);
    put_file(f.environment.installed_folder + L"\\ajeno.txt", "nombre\tAjeno\r\n");
    // While it can be read, this record names no folder and so belongs to a mod with the id
    // picos_2, not to Picos. Once it can't be read, that is no longer known, and its id is one
    // that the name Picos could give.
    put_file(f.environment.installed_folder + L"\\picos_2.txt", "nombre\tPicos\r\n");
    EXPECT_EQ(install_status(f.environment, mod), InstallStatus::Installed);
    EXPECT_EQ(install_status(f.environment, other), InstallStatus::NotInstalled);
    {
        // The hold ends with the block, so the next block starts with each record readable again.
        HeldByAnother held(manifest_path(f.environment, "hachas"), HeldByAnother::Sharing::None);
        EXPECT_EQ(install_status(f.environment, mod), InstallStatus::Unknown);
        // An unreadable record casts doubt only on the mods it may belong to; the status of the
        // others stays definite.
        EXPECT_EQ(install_status(f.environment, other), InstallStatus::NotInstalled);
    }
    {
        HeldByAnother held(manifest_path(f.environment, "picos_2"), HeldByAnother::Sharing::None);
        EXPECT_EQ(install_status(f.environment, other), InstallStatus::Unknown);
        EXPECT_EQ(install_status(f.environment, mod), InstallStatus::Installed);
        // Two records are held now. picos_2 is left out of the list below because it may be that
        // of Picos, whose status already shows the doubt; ajeno fits neither mod and would
        // otherwise go unseen.
        HeldByAnother held_too(manifest_path(f.environment, "ajeno"), HeldByAnother::Sharing::None);
        std::vector<std::string> unknown;
        for (const UnreadRecord& record : list_unread_installs(f.environment, {mod, other})) unknown.push_back(record.id);
        EXPECT_EQ(unknown, (std::vector<std::string>{"ajeno"}));
        // An orphan is a record that was read and has no mod. The only one readable here belongs
        // to Hachas, so nothing may be offered as an orphan on the strength of a record that
        // couldn't be read.
        EXPECT_TRUE(list_orphan_installs(f.environment, {mod, other}).empty());
    }
}

TEST(InstallStore, StatusComparesTheInstalledBytes) {
    Fixture f;
    ModRecord mod = f.mod(L"m", {{L"items\\m.json", "[1]"}, {L"mobs\\x.json", "{}"}});
    EXPECT_EQ(install_status(f.environment, mod), InstallStatus::NotInstalled);
    f.install_by_hand(mod);
    EXPECT_EQ(install_status(f.environment, mod), InstallStatus::Installed);
    put_file(f.environment.game_mods_folder + L"\\mobs\\x.json", "{ }");
    EXPECT_EQ(install_status(f.environment, mod), InstallStatus::Changed);
    f.install_by_hand(mod);
    put_file(mod.folder + L"\\mods\\mobs\\y.json", "{}");
    // The mod record carries its list of files, so the folder is read again to bring in the new
    // one. It was never installed, and a mod with more files than its install counts as changed.
    ASSERT_TRUE(read_mod_folder(mod.folder, mod));
    EXPECT_EQ(install_status(f.environment, mod), InstallStatus::Changed);

    ModRecord empty = f.mod(L"vacio", {});
    InstallManifest manifest;
    manifest.id = empty.id;
    ASSERT_TRUE(write_install_manifest(f.environment, manifest));
    // With no files there is nothing to compare, so the record alone makes the mod installed.
    EXPECT_EQ(install_status(f.environment, empty), InstallStatus::Installed);
}

// The main window's list reads mods without their files: the status walks
// them only for a mod that is installed, and comes out as with them.
TEST(InstallStore, StatusOfARecordWithItsFilesLeftForLater) {
    Fixture f;
    ModRecord mod = f.mod(L"m", {{L"items\\m.json", "[1]"}, {L"mobs\\x.json", "{}"}});
    // Each step builds on the disk as the one before left it, so the steps can't be reordered.
    const struct {
        const char* label;
        std::function<void()> change;
        InstallStatus status;
    } steps[] = {
        {"not installed", [] {}, InstallStatus::NotInstalled},
        {"installed", [&] { f.install_by_hand(mod); }, InstallStatus::Installed},
        {"installed copy changed", [&] { put_file(f.environment.game_mods_folder + L"\\mobs\\x.json", "{ }"); },
         InstallStatus::Changed},
        {"installed again", [&] { f.install_by_hand(mod); }, InstallStatus::Installed},
        {"a file more in the mod", [&] { put_file(mod.folder + L"\\mods\\mobs\\y.json", "{}"); },
         InstallStatus::Changed},
    };
    for (const auto& step : steps) {
        step.change();
        ModRecord later;
        ASSERT_TRUE(read_mod_folder(mod.folder, later, ModFiles::Later)) << step.label;
        ASSERT_FALSE(later.files_listed);
        // A new memo for each step, so that the answer can't come from an earlier comparison.
        InstallStatusMemo memo;
        EXPECT_EQ(install_status(f.environment, later), step.status) << step.label;
        EXPECT_EQ(install_status(f.environment, later, &memo), step.status) << step.label;
        // Whatever walk the status needed, the caller's record is still without files afterwards.
        EXPECT_TRUE(later.files.empty()) << step.label;
    }
}

// With a memo (as the main window keeps across its refreshes) the status is
// the same as without, but a file not written since the last comparison is
// not read again: one held by another program without sharing still counts
// as installed, where a fresh read can't tell.
TEST(InstallStore, StatusMemoReadsOnlyWhatWasWritten) {
    Fixture f;
    ModRecord mod = f.mod(L"m", {{L"items\\m.json", "[1]"}, {L"mobs\\x.json", "{}"}});
    f.install_by_hand(mod);
    const std::wstring installed = f.environment.game_mods_folder + L"\\mobs\\x.json";
    // One memo serves all the steps; it has to notice each write by itself, as nothing tells it
    // that a file changed.
    InstallStatusMemo memo;
    const struct {
        const char* label;
        const char* installed_bytes;  // written first, when not null
        InstallStatus status;
    } steps[] = {
        {"as installed", nullptr, InstallStatus::Installed},
        {"asked again", nullptr, InstallStatus::Installed},
        {"same size, other bytes", "[]", InstallStatus::Changed},
        {"other size", "{ }", InstallStatus::Changed},
        {"put back", "{}", InstallStatus::Installed},
    };
    for (const auto& step : steps) {
        // "{}" and "[]" are both two bytes long, so the size can't reveal that change. Putting
        // "{}" back must lead to Installed again, so an earlier Changed may not stick.
        if (step.installed_bytes) put_file(installed, step.installed_bytes);
        EXPECT_EQ(install_status(f.environment, mod, &memo), step.status) << step.label;
        EXPECT_EQ(install_status(f.environment, mod), step.status) << step.label;
    }
    // A share mode of 0 keeps every other open for reading out until the handle is closed. The
    // file held is the mod's own, not the installed copy.
    HANDLE held = CreateFileW(mod_file(mod, L"items\\m.json").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(install_status(f.environment, mod, &memo), InstallStatus::Installed);
    // Without the memo both files have to be read. One of them can't be, so they can't be shown to
    // be equal and the mod counts as changed.
    EXPECT_EQ(install_status(f.environment, mod), InstallStatus::Changed);
    CloseHandle(held);
}

TEST(InstallStore, UnchangedInstalledFile) {
    Fixture f;
    ModRecord mod = f.mod(L"m", {{L"items\\m.json", "[1]"}});
    f.install_by_hand(mod);
    InstallManifest manifest;
    ASSERT_TRUE(read_install_manifest(f.environment, "m", manifest));
    // The path is looked up by its key, so other case and a forward slash still find the recorded
    // hash.
    EXPECT_TRUE(installed_file_unchanged(manifest, f.environment, L"ITEMS/m.json"));
    // With no recorded hash there is nothing to differ from, so the answer is yes, even though no
    // such file exists. A true result therefore doesn't prove that the file is there.
    EXPECT_TRUE(installed_file_unchanged(manifest, f.environment, L"not\\recorded.json"));
    put_file(f.environment.game_mods_folder + L"\\items\\m.json", "[2]");
    EXPECT_FALSE(installed_file_unchanged(manifest, f.environment, L"items\\m.json"));
    delete_file(f.environment.game_mods_folder + L"\\items\\m.json");
    // A recorded file that is gone counts as changed, not as untouched.
    EXPECT_FALSE(installed_file_unchanged(manifest, f.environment, L"items\\m.json"));
}

TEST(InstallStore, GameBaseFile) {
    Fixture f;
    const std::wstring mods = f.environment.game_mods_folder;
    const std::wstring reference = f.environment.kit_folder + L"\\kit\\juego\\";
    put_file(reference + L"world\\time.json", "ref");
    put_file(reference + L"items\\added.json", "ref added");
    put_file(mods + L"\\world\\time.json", "game time");
    InstallManifest manifest;
    manifest.id = "m";
    // For a file the mod added, the copy in the game folder is the mod's, so the game's own can
    // only come from the reference folder. new_only.json has none there, and the answer is empty
    // although the file stands in the game folder.
    manifest.new_files = {L"items\\added.json", L"items\\new_only.json"};
    // The second entry climbs out of the mods folder. Being listed in a record must not be enough
    // to turn it into a path.
    manifest.replaced_files = {L"World\\Time.json", L"..\\..\\Vastrelle.exe"};
    ASSERT_TRUE(write_install_manifest(f.environment, manifest));
    // The backup keeps the spelling of the record, and the answer does too: asking for
    // world\time.json gives the path ending in World\Time.json.
    put_file(backup_folder(f.environment, "m") + L"\\World\\Time.json", "backup");
    put_file(mods + L"\\items\\new_only.json", "mod copy");

    struct Case {
        const char* label;
        std::string id;
        std::wstring relative, expected;
    };
    const Case cases[] = {
        {"added, with reference copy", "m", L"items\\added.json", reference + L"items\\added.json"},
        {"added, no reference copy", "m", L"items\\new_only.json", L""},
        {"replaced: the backup", "m", L"world\\time.json", backup_folder(f.environment, "m") + L"\\World\\Time.json"},
        {"not installed: the game's file", "other", L"world\\time.json", mods + L"\\world\\time.json"},
        {"game lacks it: the reference", "other", L"items\\added.json", reference + L"items\\added.json"},
        {"nowhere", "other", L"items\\none.json", L""},
        {"entry reaching outside", "m", L"..\\..\\Vastrelle.exe", L""},
    };
    // The record read once and looked up by key gives the same answers.
    const ManifestPaths installed = manifest_paths(manifest);
    for (const Case& c : cases) {
        ModRecord mod;  // the record names no folder: it is the record of the mod whose id it bears
        mod.id = c.id;
        EXPECT_EQ(game_base_file(f.environment, mod, c.relative), c.expected) << c.label;
        // The caller that looks up many files passes the prepared record, or null for a mod that
        // isn't installed. Null leads to the game's file first and the reference copy only when
        // the game lacks it.
        EXPECT_EQ(game_base_file(f.environment, c.id == "m" ? &installed : nullptr, c.relative), c.expected) << c.label;
    }
    KitEnvironment no_game;
    ModRecord m;
    m.id = "m";
    EXPECT_EQ(game_base_file(no_game, m, L"world\\time.json"), L"");
}

TEST(InstallStore, RemoveEmptyFolders) {
    TempFolder temp;
    const std::wstring root = temp / L"root";
    put_file(root + L"\\a\\b\\keep.txt", "x");
    // The folder c holds nothing but d, so it becomes empty only once d is gone: removal has to
    // work from the innermost folder outwards.
    ASSERT_TRUE(make_folders(root + L"\\a\\c\\d", nullptr));
    ASSERT_TRUE(make_folders(root + L"\\e", nullptr));
    remove_empty_folders(root);
    EXPECT_TRUE(is_file(root + L"\\a\\b\\keep.txt"));
    EXPECT_FALSE(is_folder(root + L"\\a\\c"));
    EXPECT_FALSE(is_folder(root + L"\\e"));
    delete_file(root + L"\\a\\b\\keep.txt");
    remove_empty_folders(root);
    // The root itself goes as well once nothing is left in it, so a caller that still needs the
    // folder has to make it again.
    EXPECT_FALSE(is_folder(root));
}

}  // namespace
