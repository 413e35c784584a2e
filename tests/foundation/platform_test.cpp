/*
 * Runs the wrappers for text conversion, files, folders and processes against the real Windows
 * system. Tests that write files do so in a TempFolder of their own, so none depends on what
 * another left behind. A FileResult counts as true on success and otherwise carries a FileFailure,
 * which the tests compare where callers need the reason. The tests on held files also measure
 * time: a short hold must be waited out, a long one given up on, and a lasting refusal reported
 * without any wait. The process tests start a copy of a helper program and read back the record it
 * writes.
 */
#include "foundation/platform.h"
#include "foundation/program_start.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>

#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "tests/support/held_by_another.h"
#include "tests/support/temp_folder.h"
#include "tests/support/waiting.h"

namespace {

struct ConversionCase {
    const char* label;
    std::string utf8;
    std::wstring wide;
};

// Each case is converted in both directions. The embedded zero needs the explicit length 3, as a
// plain literal would end at the zero. The last case is four bytes in UTF-8 and two units, a
// surrogate pair, in wide text.
TEST(TextConversion, RoundTripsEveryKindOfText) {
    const ConversionCase cases[] = {
        {"empty", "", L""},
        {"ascii", "mods\\items.json", L"mods\\items.json"},
        {"embedded zero", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
        {"accents", "Espada de hielo: ñandú", L"Espada de hielo: ñandú"},
        {"outside the basic plane", "\xF0\x9F\x98\x80 ok", L"\U0001F600 ok"},
    };
    for (const ConversionCase& c : cases) {
        EXPECT_EQ(utf8_to_wide(c.utf8), c.wide) << c.label;
        EXPECT_EQ(wide_to_utf8(c.wide), c.utf8) << c.label;
    }
}

// 0xFF occurs nowhere in valid UTF-8, and 0xD800 is the first half of a pair whose second half is
// absent. Both give U+FFFD, bytes EF BF BD, and the letters around them survive. The literal is
// split before "b" because a hex escape would take the b as one more digit.
TEST(TextConversion, BrokenInputBecomesReplacementCharacter) {
    EXPECT_EQ(utf8_to_wide("a\xFF" "b"), L"a\uFFFDb");
    EXPECT_EQ(wide_to_utf8(std::wstring(L"x") + wchar_t(0xD800) + L"y"), "x\xEF\xBF\xBDy");
}

// Only ASCII is tried here: what the bytes from 0x80 on mean depends on the OEM code page of the
// machine that runs the test.
TEST(TextConversion, OemNamesBecomeUtf8) {
    EXPECT_EQ(oem_to_utf8(""), "");
    EXPECT_EQ(oem_to_utf8("plain.json"), "plain.json");
}

// Unlike path_key, which leaves É alone, this one lowers letters outside ASCII too.
TEST(TextConversion, LowerCharFollowsUnicode) {
    EXPECT_EQ(lower_char(L'A'), L'a');
    EXPECT_EQ(lower_char(L'É'), L'é');
    EXPECT_EQ(lower_char(L'7'), L'7');
}

// The two questions are not opposites: for a path where nothing stands both answer false, so a
// false is_file doesn't prove a folder.
TEST(Files, KindsOfPaths) {
    TempFolder temp;
    put_file(temp / L"file.txt", "x");
    EXPECT_TRUE(is_folder(temp.path()));
    EXPECT_FALSE(is_file(temp.path()));
    EXPECT_TRUE(is_file(temp / L"file.txt"));
    EXPECT_FALSE(is_folder(temp / L"file.txt"));
    EXPECT_FALSE(is_file(temp / L"missing"));
    EXPECT_FALSE(is_folder(temp / L"missing"));
}

// Success means that a folder stands there afterwards; created tells whether this call made it.
// The second call must set the flag back from true to false. Only the last level is made, so a
// child of a missing folder fails.
TEST(Files, MakeFolderSucceedsOnlyWhenAFolderStandsThere) {
    TempFolder temp;
    bool created = false;
    EXPECT_TRUE(make_folder(temp / L"new", &created));
    EXPECT_TRUE(created);
    EXPECT_TRUE(make_folder(temp / L"new", &created));
    EXPECT_FALSE(created);
    put_file(temp / L"taken", "a file, not a folder");
    EXPECT_FALSE(make_folder(temp / L"taken", &created));
    EXPECT_FALSE(created);
    EXPECT_FALSE(make_folder(temp / L"missing\\child", &created));
}

// The cap is inclusive: ten bytes pass with a cap of 10 and fail with 9, rather than coming back
// cut short. An empty file is a successful read of nothing, unlike a missing one.
TEST(Files, ReadRespectsTheCapToTheByte) {
    TempFolder temp;
    put_file(temp / L"ten", std::string(10, 'z'));
    std::string bytes;
    EXPECT_TRUE(read_whole_file(temp / L"ten", bytes, 10));
    EXPECT_EQ(bytes, std::string(10, 'z'));
    EXPECT_FALSE(read_whole_file(temp / L"ten", bytes, 9));
    EXPECT_FALSE(read_whole_file(temp / L"missing", bytes, 100));
    put_file(temp / L"empty", "");
    EXPECT_TRUE(read_file_64m(temp / L"empty", bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(Files, WriteReplacesWholeContent) {
    TempFolder temp;
    const std::wstring path = temp / L"data.bin";
    // The 17 bytes past 3 MiB leave a last block that isn't full. As 7 is odd, i * 7 runs through
    // all 256 byte values, zeros and line ends among them, so a write in text mode or one that
    // stops at a zero would show.
    std::string big(3 * 1024 * 1024 + 17, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(write_whole_file(path, big));
    EXPECT_EQ(file_text(path), big);
    // Writing nothing over the large content shows that the old bytes are dropped and not just
    // overwritten from the start.
    ASSERT_TRUE(write_whole_file(path, ""));
    EXPECT_EQ(file_text(path), "");
    EXPECT_FALSE(write_whole_file(temp / L"missing\\data.bin", "x"));
}

TEST(Files, ReplaceRenameCopyAndDelete) {
    TempFolder temp;
    put_file(temp / L"new.tmp", "new");
    put_file(temp / L"target.json", "old");
    ASSERT_TRUE(replace_file(temp / L"new.tmp", temp / L"target.json"));
    EXPECT_EQ(file_text(temp / L"target.json"), "new");
    EXPECT_FALSE(is_file(temp / L"new.tmp"));
    EXPECT_FALSE(replace_file(temp / L"gone.tmp", temp / L"target.json"));

    put_file(temp / L"other.json", "other");
    // rename_path refuses a name already taken, where replace_file above takes it over. The
    // refused call leaves other.json in place, so the next line can still rename it.
    EXPECT_FALSE(rename_path(temp / L"other.json", temp / L"target.json"));
    EXPECT_TRUE(rename_path(temp / L"other.json", temp / L"renamed.json"));

    // The last argument allows overwriting. Without it the copy fails and the target keeps "new";
    // with it the target becomes "other".
    EXPECT_FALSE(copy_file(temp / L"renamed.json", temp / L"target.json", false));
    EXPECT_EQ(file_text(temp / L"target.json"), "new");
    EXPECT_TRUE(copy_file(temp / L"renamed.json", temp / L"target.json", true));
    EXPECT_EQ(file_text(temp / L"target.json"), "other");

    // Windows refuses to delete a read-only file, so the attributes have to be cleared before
    // delete_file can succeed.
    SetFileAttributesW((temp / L"target.json").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(clear_file_attributes(temp / L"target.json"));
    EXPECT_TRUE(delete_file(temp / L"target.json"));
    EXPECT_FALSE(delete_file(temp / L"target.json"));

    ASSERT_TRUE(make_folder(temp / L"sub"));
    put_file(temp / L"sub\\x", "x");
    // Only an empty folder can be removed: the file inside has to go first, and the refused call
    // must not have taken it along.
    EXPECT_FALSE(remove_folder(temp / L"sub"));
    delete_file(temp / L"sub\\x");
    EXPECT_TRUE(remove_folder(temp / L"sub"));
}

TEST(Files, FailuresCarryTheirReason) {
    TempFolder temp;
    EXPECT_EQ(delete_file(temp / L"missing").failure, FileFailure::Missing);
    EXPECT_EQ(copy_file(temp / L"missing", temp / L"x", true).failure, FileFailure::Missing);
    put_file(temp / L"held.json", "x");
    // A share mode of 0 keeps out every other open, even one from this same process, until the
    // handle is closed.
    HANDLE held = CreateFileW((temp / L"held.json").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(read_file_pieces(temp / L"held.json", 100, [](std::string_view) {}).failure, FileFailure::InUse);
    // The handle has to be closed before held.json serves as the source below; otherwise the hold,
    // and not the folder, could be what stops the replacement.
    CloseHandle(held);
    // A file can't take the place of a folder.
    ASSERT_TRUE(make_folder(temp / L"folder"));
    EXPECT_EQ(replace_file(temp / L"held.json", temp / L"folder").failure, FileFailure::AccessDenied);
    put_file(temp / L"big", std::string(101, 'b'));
    bool seen = false;
    // With 101 bytes against a cap of 100 the file is refused before the reader gets its first
    // piece, so a reader never has to undo work on a file that is too large.
    EXPECT_EQ(read_file_pieces(temp / L"big", 100, [&](std::string_view) { seen = true; }).failure,
              FileFailure::TooLarge);
    EXPECT_FALSE(seen);
}

// Every byte in order, whatever the size, until the reader has what it
// looks for: then no further piece is read.
TEST(Files, PiecesUntilTheReaderHasEnough) {
    TempFolder temp;
    std::string bytes(200 * 1024 + 5, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + 3);
    put_file(temp / L"piezas", bytes);
    std::string seen;
    EXPECT_TRUE(read_file_pieces_until(temp / L"piezas", [&](std::string_view piece) {
        seen.append(piece);
        return true;
    }));
    EXPECT_EQ(seen, bytes);
    int pieces = 0;
    // The reader answers true to the first piece (1 < 2) and false to the second (2 < 2), so the
    // count must stay at 2. Stopping early is a success, not a failure. The file has to be larger
    // than one piece for this to work.
    EXPECT_TRUE(read_file_pieces_until(temp / L"piezas", [&](std::string_view) { return ++pieces < 2; }));
    EXPECT_EQ(pieces, 2);
    EXPECT_EQ(read_file_pieces_until(temp / L"missing", [](std::string_view) { return true; }).failure,
              FileFailure::Missing);
}

TEST(Files, CopyThroughHandsOverEveryByteAndKeepsReadOnly) {
    TempFolder temp;
    std::string bytes(300 * 1024 + 7, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 31 + 1);
    put_file(temp / L"source", bytes);
    ASSERT_TRUE(SetFileAttributesW((temp / L"source").c_str(), FILE_ATTRIBUTE_READONLY));
    std::string seen;
    // The reader gets the same bytes that go to the copy, so a caller can work on the content
    // without reading the file twice. The read-only attribute of the source must reach the copy
    // too.
    ASSERT_TRUE(copy_file_through(temp / L"source", temp / L"copy", [&](std::string_view piece) { seen += piece; },
                                  true));
    EXPECT_EQ(seen, bytes);
    EXPECT_EQ(file_text(temp / L"copy"), bytes);
    EXPECT_TRUE(GetFileAttributesW((temp / L"copy").c_str()) & FILE_ATTRIBUTE_READONLY);
    // A read-only file is moved all the same.
    EXPECT_TRUE(replace_file(temp / L"copy", temp / L"moved"));
    EXPECT_EQ(file_text(temp / L"moved"), bytes);
    EXPECT_EQ(copy_file_through(temp / L"missing", temp / L"copy", {}, false).failure, FileFailure::Missing);
    // The earlier copy was moved away by replace_file, so a file here could only come from the
    // failed call: a missing source must not leave an empty target.
    EXPECT_FALSE(is_file(temp / L"copy"));
    clear_file_attributes(temp / L"source");
    clear_file_attributes(temp / L"moved");
}

// The lock file exists just as long as its holder keeps it: let_go also removes it. A refused
// hold_file leaves its HeldFile not holding anything, and the same object can try again once the
// first has let go.
TEST(Files, AHeldFileLocksOutOthersAndGoesWhenLetGo) {
    TempFolder temp;
    HeldFile first, second;
    ASSERT_TRUE(hold_file(temp / L"lock", first));
    EXPECT_TRUE(is_file(temp / L"lock"));
    EXPECT_EQ(hold_file(temp / L"lock", second).failure, FileFailure::InUse);
    EXPECT_FALSE(second.held());
    first.let_go();
    EXPECT_FALSE(is_file(temp / L"lock"));
    EXPECT_TRUE(hold_file(temp / L"lock", second));
}

TEST(Files, ListFolderSkipsDotEntriesAndFiltersBySuffix) {
    TempFolder temp;
    put_file(temp / L"a.txt", "");
    put_file(temp / L"b.json", "");
    ASSERT_TRUE(make_folder(temp / L"sub"));
    auto all = list_folder(temp.path());
    ASSERT_EQ(all.size(), 3u);
    for (const FolderEntry& entry : all) {
        EXPECT_NE(entry.name, L".");
        EXPECT_NE(entry.name, L"..");
        EXPECT_EQ(entry.is_folder, entry.name == L"sub");
    }
    auto texts = list_folder(temp.path(), L".txt");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].name, L"a.txt");
    // A missing folder gives an empty list here, the same as a folder without entries. Callers
    // that must tell them apart use read_folder, which returns a FileResult.
    EXPECT_TRUE(list_folder(temp / L"missing").empty());
}

TEST(Files, NonAsciiAndLongPaths) {
    TempFolder temp;
    const std::wstring names[] = {L"Ñandú àéî", L"\U0001F40D serpiente"};
    for (const std::wstring& name : names) {
        put_file(temp / (name + L"\\" + name + L".json"), "{}");
        EXPECT_EQ(file_text(temp / (name + L"\\" + name + L".json")), "{}");
    }
    // Past the length at which Windows stops creating folders: every wrapper
    // hands the system the long form, made from '/' separators and ".."
    // segments too (the prefix turns off the system's own clean-up).
    std::wstring deep = temp / L"ñ";
    while (deep.size() < 300) deep += L"\\carpeta_bastante_larga";
    // The folder "otra" is never created, so ".." has to be resolved in the text alone. Behind the
    // prefix the system would take ".." as an ordinary name and not find it.
    const std::wstring roundabout = deep + L"/otra/../x.json";
    const std::wstring file = deep + L"\\x.json";
    ASSERT_TRUE(system_path(file).starts_with(L"\\\\?\\")) << wide_to_utf8(system_path(file));
    EXPECT_EQ(system_path(roundabout), system_path(file));
    ASSERT_TRUE(make_folders(deep, nullptr));
    ASSERT_TRUE(write_whole_file(roundabout, "[]"));
    // Read back through the long form by the system itself.
    HANDLE direct = CreateFileW(system_path(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                nullptr);
    ASSERT_NE(direct, INVALID_HANDLE_VALUE);
    CloseHandle(direct);
    EXPECT_EQ(file_text(file), "[]");
    EXPECT_TRUE(is_file(file));
    EXPECT_TRUE(is_folder(deep));
    std::vector<FolderEntry> entries;
    ASSERT_TRUE(read_folder(deep, entries));
    // One entry means that the write through the roundabout path landed in this folder and made no
    // "otra" on the way.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, L"x.json");
    EXPECT_TRUE(copy_file(file, deep + L"\\y.json", false));
    EXPECT_TRUE(rename_path(deep + L"\\y.json", deep + L"\\z.json"));
    EXPECT_TRUE(save_whole_file(deep + L"\\z.json", "{}"));
    EXPECT_EQ(file_text(deep + L"\\z.json"), "{}");
    EXPECT_TRUE(delete_file(deep + L"\\z.json"));
    std::vector<std::wstring> files;
    EXPECT_TRUE(list_files_under(temp.path(), L"", files));
    // The two files with non-ASCII names and x.json: y.json became z.json, which was deleted. The
    // walk starts at the short temp path, so it has to get past the length limit by itself to
    // count the third.
    EXPECT_EQ(files.size(), 3u);
}

// The literal form is made whole whatever the path's length, so that a walk
// can join listed names to it as they are.
TEST(Files, LiteralFormAtAnyLength) {
    // The relative case is completed with the current folder, so its expected form can only be
    // built at run time.
    wchar_t current[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, current);
    ASSERT_GT(length, 0u);
    const std::wstring here = std::wstring(current, length);
    // Unlike long_path_form, this one completes relative paths and drops a trailing separator,
    // except in "C:\", where it marks the root. A path that already has the prefix comes back
    // untouched, its "." included, since behind the prefix a dot is a name like any other.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"C:\\a\\b", L"\\\\?\\C:\\a\\b"},
        {L"C:/a//b/", L"\\\\?\\C:\\a\\b"},
        {L"C:\\a\\.\\x\\..\\b", L"\\\\?\\C:\\a\\b"},
        {L"C:\\", L"\\\\?\\C:\\"},
        {L"\\\\server\\share\\x", L"\\\\?\\UNC\\server\\share\\x"},
        {L"\\\\?\\C:\\a\\.", L"\\\\?\\C:\\a\\."},
        {L"sub\\x", L"\\\\?\\" + join_path(here, L"sub\\x")},
    };
    for (const auto& [path, form] : cases) EXPECT_EQ(literal_path_form(path), form) << wide_to_utf8(path);
}

// A file or folder that another program holds for a moment (a scanner, the
// search indexer, a sync client) is waited for about a second: held for
// 300 ms every call succeeds; held for longer it fails as in use, and leaves
// everything as it was.
TEST(FilesHeldByOthers, AMomentIsWaitedForALongerHoldFails) {
    using Sharing = HeldByAnother::Sharing;
    struct Case {
        const char* label;
        std::wstring held;  // relative to the test's folder
        Sharing sharing;
        std::function<FileResult(const TempFolder&)> act;
        bool worded = true;  // the failure says "in use" (the bool calls can't)
    };
    // Calls that return a bool give no reason, so their failure becomes Other. Their cases set
    // worded to false, which skips the check for InUse.
    auto as_result = [](bool done) { return done ? FileResult{} : FileResult{FileFailure::Other}; };
    // Each hold shares just too little for the call under test. One that shares reading and
    // writing still blocks deleting, renaming and replacing; one that shares only reading blocks
    // writing; a reader is stopped only by a hold that shares nothing.
    const Case cases[] = {
        {"save over a held file", L"target.json", Sharing::ReadWrite,
         [](const TempFolder& t) { return save_whole_file(t / L"target.json", "new"); }},
        {"replace with a held source", L"source.tmp", Sharing::ReadWrite,
         [](const TempFolder& t) { return replace_file(t / L"source.tmp", t / L"target.json"); }},
        {"rename a held folder", L"mod", Sharing::ReadWrite,
         [](const TempFolder& t) { return rename_path(t / L"mod", t / L"renamed"); }},
        {"delete a held file", L"target.json", Sharing::ReadWrite,
         [](const TempFolder& t) { return delete_file(t / L"target.json"); }},
        {"copy onto a held file", L"target.json", Sharing::Read,
         [](const TempFolder& t) { return copy_file(t / L"source.tmp", t / L"target.json", true); }},
        {"copy through onto a held file", L"target.json", Sharing::Read,
         [](const TempFolder& t) { return copy_file_through(t / L"source.tmp", t / L"target.json", {}, true); }},
        {"copy from a file held unshared", L"source.tmp", Sharing::None,
         [](const TempFolder& t) { return copy_file_through(t / L"source.tmp", t / L"copy.json", {}, false); }},
        {"read a file held unshared", L"target.json", Sharing::None,
         [](const TempFolder& t) { return read_file_pieces(t / L"target.json", 100, [](std::string_view) {}); }},
        {"read whole a file held unshared", L"target.json", Sharing::None,
         [&](const TempFolder& t) {
             std::string bytes;
             return read_whole_file(t / L"target.json", bytes, 100);
         }},
        {"write over a held file", L"target.json", Sharing::Read,
         [&](const TempFolder& t) { return as_result(write_whole_file(t / L"target.json", "new")); }, false},
        {"remove a held folder", L"empty", Sharing::ReadWrite,
         [&](const TempFolder& t) { return as_result(remove_folder(t / L"empty")); }, false},
    };
    for (const Case& c : cases) {
        // 300 ms lies well inside the wait of about a second and 5000 ms far beyond it, so the
        // outcome doesn't hang on exact timing. Each run gets fresh files because a call that
        // succeeds has changed them.
        for (const uint32_t hold_ms : {300u, 5000u}) {
            TempFolder temp;
            put_file(temp / L"target.json", "old");
            put_file(temp / L"source.tmp", "new");
            put_file(temp / L"mod\\mod.json", "{}");
            ASSERT_TRUE(make_folder(temp / L"empty"));
            const uint64_t start = tick_count();
            FileResult result;
            uint64_t took = 0;
            {
                // The holder lives only in this block, so it is gone before the checks below read
                // target.json, which some cases hold unshared. The time is taken inside the block,
                // so ending the holder doesn't count.
                HeldByAnother holder(temp / c.held, c.sharing, hold_ms);
                result = c.act(temp);
                took = milliseconds_since(start);
            }
            if (hold_ms == 300) {
                EXPECT_TRUE(result) << c.label;
                // Without this bound the case would also pass if the hold had never been in the
                // way. It leaves 50 ms of slack below the 300 ms of the hold.
                EXPECT_GE(took, 250u) << c.label << ": the hold did not stop the first try";
                continue;
            }
            EXPECT_FALSE(result) << c.label;
            if (c.worded) EXPECT_EQ(result.failure, FileFailure::InUse) << c.label;
            // The lower bound shows that the call kept trying; the upper one shows that it gave up
            // by itself, long before the 5000 ms hold ended.
            EXPECT_GE(took, 900u) << c.label;
            EXPECT_LT(took, 3000u) << c.label;
            EXPECT_EQ(file_text(temp / L"target.json"), "old") << c.label;
            EXPECT_TRUE(is_folder(temp / L"mod")) << c.label;
            EXPECT_FALSE(is_file(temp / L"target.json.tmp")) << c.label;
        }
    }
}

// A file that another program deleted while it held it stays, pending, until
// let go: a delete tried meanwhile is refused, then finds the file gone,
// which is a file deleted. A file missing from the start is still missing.
TEST(FilesHeldByOthers, AFileGoneAfterAHoldIsDeleted) {
    // A try is an error code and whether a hold explains it. Held and denied share the code
    // ERROR_ACCESS_DENIED, so the flag alone decides between trying again and giving up. The
    // default value is a delete that worked.
    const DeleteTry held{ERROR_ACCESS_DENIED, true}, gone{ERROR_FILE_NOT_FOUND, false},
        folder_gone{ERROR_PATH_NOT_FOUND, false}, passed{}, denied{ERROR_ACCESS_DENIED, false};
    struct Case {
        const char* label;
        std::vector<DeleteTry> tries;  // the last one repeats
        FileFailure expected;
    };
    // The same "not found" code has two meanings: as the first answer it is Missing, after a held
    // try it counts as deleted. The order of the tries is therefore part of each case.
    const Case cases[] = {
        {"gone after a hold", {held, held, gone}, FileFailure::None},
        {"its folder gone after a hold", {held, folder_gone}, FileFailure::None},
        {"deleted after a hold", {held, passed}, FileFailure::None},
        {"missing from the start", {gone}, FileFailure::Missing},
        {"denied for good", {denied}, FileFailure::AccessDenied},
        {"held throughout", {held}, FileFailure::InUse},
    };
    for (const Case& c : cases) {
        size_t next = 0;
        // Scripted answers stand in for a real file, so their order is exact. With {held, held,
        // gone} the calls get entries 0, 1, 2 and then 2 again for as long as the retries go on;
        // {held} repeats until they run out.
        const FileResult result = delete_with_retries([&] { return c.tries[std::min(next++, c.tries.size() - 1)]; });
        EXPECT_EQ(result.failure, c.expected) << c.label;
    }
}

// What another program's hold can't explain fails at once: the kit may not
// replace a read-only file, nor put a file where a folder is.
TEST(FilesHeldByOthers, LastingRefusalsAreNotWaitedFor) {
    TempFolder temp;
    put_file(temp / L"new.tmp", "new");
    put_file(temp / L"locked.json", "old");
    ASSERT_TRUE(SetFileAttributesW((temp / L"locked.json").c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(make_folder(temp / L"folder"));
    struct Case {
        const char* label;
        std::function<FileResult()> act;
    };
    // Windows answers a read-only file with "access denied", a code that a passing hold can also
    // cause. The wrappers must look beyond the code to tell them apart, or each of these calls
    // would cost the user the full wait.
    const Case cases[] = {
        {"a file over a folder", [&] { return replace_file(temp / L"new.tmp", temp / L"folder"); }},
        {"deleting a read-only file", [&] { return delete_file(temp / L"locked.json"); }},
        {"deleting a folder as a file", [&] { return delete_file(temp / L"folder"); }},
        {"a missing file", [&] { return copy_file(temp / L"missing", temp / L"copy", true); }},
    };
    for (const Case& c : cases) {
        const uint64_t start = tick_count();
        const FileResult result = c.act();
        EXPECT_FALSE(result) << c.label;
        EXPECT_NE(result.failure, FileFailure::InUse) << c.label;
        // Half of the one-second wait: a call that went through all its retries would exceed it,
        // while a slow machine still has room.
        EXPECT_LT(milliseconds_since(start), 500u) << c.label;
    }
    clear_file_attributes(temp / L"locked.json");
}

TEST(Files, ReadFolderTellsAnEmptyListingFromAFailedOne) {
    TempFolder temp;
    put_file(temp / L"a.json", "");
    // The stale entry shows that the list is emptied first. No match for ".txt" is then a success
    // with an empty list, while a missing folder or a file in its place is told by the result.
    std::vector<FolderEntry> entries = {{L"left over"}};
    EXPECT_TRUE(read_folder(temp.path(), entries, L".txt"));
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(read_folder(temp / L"missing", entries).failure, FileFailure::Missing);
    EXPECT_FALSE(read_folder(temp / L"a.json", entries));
    EXPECT_TRUE(entries.empty());
}

// The numbered listing, through a handle on the folder, fails as read_folder
// does: a walk tells a missing folder from one it can't list by it.
TEST(Files, NumberedListingFailsAsReadFolderDoes) {
    TempFolder temp;
    put_file(temp / L"a.json", "");
    put_file(temp / L"full\\b.json", "");
    ASSERT_TRUE(make_folder(temp / L"empty"));
    struct Case {
        const wchar_t* folder;
        FileFailure failure;
        size_t entries;
    };
    // A missing folder and a missing parent are different system errors when a handle is opened,
    // but both must come out as Missing. A file in the folder's place does exist, so it is Other
    // and a walk can't mistake it for something that has gone.
    const Case cases[] = {
        {L"full", FileFailure::None, 1},
        {L"empty", FileFailure::None, 0},
        {L"missing", FileFailure::Missing, 0},
        {L"missing\\deeper", FileFailure::Missing, 0},
        {L"a.json", FileFailure::Other, 0},
    };
    for (const Case& c : cases) {
        // The stale entry must be gone after failures too, where the expected count is 0.
        std::vector<FolderEntry> entries = {{L"left over"}};
        uint64_t own = 7;
        EXPECT_EQ(read_folder_numbered(temp / c.folder, entries, own).failure, c.failure) << wide_to_utf8(c.folder);
        EXPECT_EQ(entries.size(), c.entries) << wide_to_utf8(c.folder);
        std::vector<FolderEntry> plain;
        EXPECT_EQ(read_folder(temp / c.folder, plain).failure, c.failure) << wide_to_utf8(c.folder);
    }
    std::vector<FolderEntry> entries;
    uint64_t own = 0;
    std::wstring real_place;
    ASSERT_TRUE(read_folder_numbered(temp / L"full", entries, own, &real_place));
    // Compared as keys, so that a difference in ASCII case doesn't matter. The check after it is
    // needed because two empty paths would be equal as well.
    EXPECT_EQ(path_key(real_place), path_key(final_path(temp / L"full")));
    EXPECT_FALSE(real_place.empty());
}

// Some network redirectors give every file the number 0 (or all ones): such
// a number tells nothing, and a walk must not take every folder for the one
// above it.
TEST(Files, FileNumbersThatTellNothing) {
    const std::pair<uint64_t, bool> cases[] = {{0, false}, {~uint64_t(0), false}, {1, true}, {42, true}};
    for (const auto& [number, known] : cases) EXPECT_EQ(is_known_file_number(number), known) << number;
    TempFolder temp;
    put_file(temp / L"sub\\a.json", "");
    std::vector<FolderEntry> entries;
    uint64_t own = 0;
    ASSERT_TRUE(read_folder_numbered(temp.path(), entries, own));
    EXPECT_TRUE(is_known_file_number(own));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(is_known_file_number(entries[0].number));
    // The folder's own number and that of its subfolder must differ: a walk that compares numbers
    // to notice a loop would otherwise stop at the first subfolder.
    EXPECT_NE(entries[0].number, own);
}

// The kit's fold of file names is the system's: the capital of every unit
// of the basic plane as LCMapStringEx gives it, and names that the file
// system takes for one file exactly when their keys are equal.
TEST(FileSystemFold, MatchesTheSystem) {
    std::string differences;
    for (uint32_t code = 0; code <= 0xFFFF; ++code) {
        // Surrogates are halves of a character and no letters by themselves, so they are left out.
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        const wchar_t unit = static_cast<wchar_t>(code);
        wchar_t upper = 0;
        // The invariant locale keeps the user's language out of it; Turkish, for one, has its own
        // capital for i. One unit in must give exactly one unit out.
        ASSERT_EQ(LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, &unit, 1, &upper, 1, nullptr, nullptr, 0), 1);
        // Differences are collected and reported together. Once the text has reached 200
        // characters nothing more is added, so a wholly wrong table still gives a readable
        // message.
        if (upper != file_system_upper(unit) && differences.size() < 200)
            differences += std::to_string(code) + " -> " + std::to_string(upper) + "; ";
    }
    EXPECT_EQ(differences, "");

    struct Pair {
        std::wstring made, asked;
        bool one_file;
    };
    // The pairs marked false are ones a fuller Unicode fold could join: ß with SS, dotless ı with
    // I, final ς with Σ, the Kelvin sign with k. The last pair lies outside the basic plane, where
    // a fold that goes unit by unit changes nothing.
    const Pair pairs[] = {
        {L"Ñu.json", L"ñu.json", true},          {L"ǆ.json", L"Ǆ.json", true},
        {L"σ.json", L"Σ.json", true},            {L"ÿ.json", L"Ÿ.json", true},
        {L"ß.json", L"SS.json", false},          {L"ı.json", L"I.json", false},
        {L"ς.json", L"Σ.json", false},           {L"ǅ.json", L"Ǆ.json", false},
        {L"\u212A.json", L"k.json", false},      {L"\U00010428.json", L"\U00010400.json", false},
    };
    TempFolder temp;
    int index = 0;
    for (const Pair& pair : pairs) {
        // Each pair gets a numbered folder of its own. In a shared one, asking for "Σ.json" after
        // making "ς.json" would find the "σ.json" of an earlier pair and give a false match.
        const std::wstring folder = temp / std::to_wstring(index++);
        put_file(folder + L"\\" + pair.made, "x");
        EXPECT_EQ(is_file(folder + L"\\" + pair.asked), pair.one_file) << wide_to_utf8(pair.asked);
        // The key has to agree with what the file system just answered, in both directions: equal
        // keys for one file, different keys for two.
        EXPECT_EQ(file_system_key(pair.made) == file_system_key(pair.asked), pair.one_file)
            << wide_to_utf8(pair.asked);
    }
}

TEST(Processes, ProgramPathNamesThisProgram) {
    const std::wstring self = program_path();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(is_file(self));
    EXPECT_TRUE(is_process_running(file_name_of(self)));
    std::wstring upper = file_name_of(self);
    // Only a to z are raised, by the 32 that separates the cases in ASCII. The process must still
    // be found, since Windows doesn't distinguish case in program names.
    for (wchar_t& c : upper) c = (c >= L'a' && c <= L'z') ? wchar_t(c - 32) : c;
    EXPECT_TRUE(is_process_running(upper));
    EXPECT_FALSE(is_process_running(L"no_such_program_here.exe"));
    EXPECT_LT(0u, tick_count());
    EXPECT_EQ(temp_folder().back(), L'\\');
}

// The helper program writes its working folder and own path next to itself.
void start_helper_in(const std::wstring& folder) {
    const std::wstring& working_folder = folder;
    const std::wstring helper = parent_folder(program_path()) + L"\\record_start.exe";
    ASSERT_TRUE(is_file(helper));
    ASSERT_TRUE(make_folders(folder, nullptr));
    // The copy has a space where the original has an underscore. A command line without quotes
    // would be cut at that space, and the wrong program, or none, would start.
    const std::wstring copy = folder + L"\\record start.exe";
    ASSERT_TRUE(copy_file(helper, copy, true));
    ASSERT_TRUE(start_program(copy, working_folder));
    // Both its lines written.
    const std::wstring record = folder + L"\\started.txt";
    std::string text;
    // The helper runs on its own, so the record may not exist yet or may hold only its first line;
    // two line ends mean it is complete. If the wait runs out, the comparison below fails and
    // shows what was there.
    wait_for([&] { return read_file_64m(record, text) && std::count(text.begin(), text.end(), '\n') >= 2; });
    EXPECT_EQ(text, wide_to_utf8(working_folder) + "\n" + wide_to_utf8(copy) + "\n");
}

TEST(Processes, StartsAProgramWithSpacesInItsPath) {
    TempFolder temp;
    // The folder brings spaces and a non-ASCII letter into both the program's path and its working
    // folder, so each recorded line has to carry them through intact.
    start_helper_in(temp / L"con espacios y ñ");
}

}  // namespace
