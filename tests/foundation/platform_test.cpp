#include "foundation/platform.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "tests/support/temp_folder.h"

namespace {

struct ConversionCase {
    const char* label;
    std::string utf8;
    std::wstring wide;
};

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

TEST(TextConversion, BrokenInputBecomesReplacementCharacter) {
    EXPECT_EQ(utf8_to_wide("a\xFF" "b"), L"a\uFFFDb");
    EXPECT_EQ(wide_to_utf8(std::wstring(L"x") + wchar_t(0xD800) + L"y"), "x\xEF\xBF\xBDy");
}

TEST(TextConversion, OemNamesBecomeUtf8) {
    EXPECT_EQ(oem_to_utf8(""), "");
    EXPECT_EQ(oem_to_utf8("plain.json"), "plain.json");
}

TEST(TextConversion, LowerCharFollowsUnicode) {
    EXPECT_EQ(lower_char(L'A'), L'a');
    EXPECT_EQ(lower_char(L'É'), L'é');
    EXPECT_EQ(lower_char(L'7'), L'7');
}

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
    std::string big(3 * 1024 * 1024 + 17, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(write_whole_file(path, big));
    EXPECT_EQ(file_text(path), big);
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
    EXPECT_FALSE(rename_path(temp / L"other.json", temp / L"target.json"));
    EXPECT_TRUE(rename_path(temp / L"other.json", temp / L"renamed.json"));

    EXPECT_FALSE(copy_file(temp / L"renamed.json", temp / L"target.json", false));
    EXPECT_EQ(file_text(temp / L"target.json"), "new");
    EXPECT_TRUE(copy_file(temp / L"renamed.json", temp / L"target.json", true));
    EXPECT_EQ(file_text(temp / L"target.json"), "other");

    SetFileAttributesW((temp / L"target.json").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(clear_file_attributes(temp / L"target.json"));
    EXPECT_TRUE(delete_file(temp / L"target.json"));
    EXPECT_FALSE(delete_file(temp / L"target.json"));

    ASSERT_TRUE(make_folder(temp / L"sub"));
    put_file(temp / L"sub\\x", "x");
    EXPECT_FALSE(remove_folder(temp / L"sub"));
    delete_file(temp / L"sub\\x");
    EXPECT_TRUE(remove_folder(temp / L"sub"));
}

TEST(Files, FailuresCarryTheirReason) {
    TempFolder temp;
    EXPECT_EQ(delete_file(temp / L"missing").failure, FileFailure::Missing);
    EXPECT_EQ(copy_file(temp / L"missing", temp / L"x", true).failure, FileFailure::Missing);
    put_file(temp / L"held.json", "x");
    HANDLE held = CreateFileW((temp / L"held.json").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(read_file_pieces(temp / L"held.json", 100, [](std::string_view) {}).failure, FileFailure::InUse);
    CloseHandle(held);
    // A file can't take the place of a folder.
    ASSERT_TRUE(make_folder(temp / L"folder"));
    EXPECT_EQ(replace_file(temp / L"held.json", temp / L"folder", false).failure, FileFailure::AccessDenied);
    put_file(temp / L"big", std::string(101, 'b'));
    bool seen = false;
    EXPECT_EQ(read_file_pieces(temp / L"big", 100, [&](std::string_view) { seen = true; }).failure,
              FileFailure::TooLarge);
    EXPECT_FALSE(seen);
}

TEST(Files, CopyThroughHandsOverEveryByteAndKeepsReadOnly) {
    TempFolder temp;
    std::string bytes(300 * 1024 + 7, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 31 + 1);
    put_file(temp / L"source", bytes);
    ASSERT_TRUE(SetFileAttributesW((temp / L"source").c_str(), FILE_ATTRIBUTE_READONLY));
    std::string seen;
    ASSERT_TRUE(copy_file_through(temp / L"source", temp / L"copy", [&](std::string_view piece) { seen += piece; },
                                  true));
    EXPECT_EQ(seen, bytes);
    EXPECT_EQ(file_text(temp / L"copy"), bytes);
    EXPECT_TRUE(GetFileAttributesW((temp / L"copy").c_str()) & FILE_ATTRIBUTE_READONLY);
    // A read-only file is flushed and moved all the same.
    EXPECT_TRUE(replace_file(temp / L"copy", temp / L"moved", true));
    EXPECT_EQ(file_text(temp / L"moved"), bytes);
    EXPECT_EQ(copy_file_through(temp / L"missing", temp / L"copy", {}, false).failure, FileFailure::Missing);
    EXPECT_FALSE(is_file(temp / L"copy"));
    clear_file_attributes(temp / L"source");
    clear_file_attributes(temp / L"moved");
}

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
    EXPECT_TRUE(list_folder(temp / L"missing").empty());
}

TEST(Files, NonAsciiAndLongPaths) {
    TempFolder temp;
    const std::wstring names[] = {L"Ñandú àéî", L"\U0001F40D serpiente"};
    for (const std::wstring& name : names) {
        put_file(temp / (name + L"\\" + name + L".json"), "{}");
        EXPECT_EQ(file_text(temp / (name + L"\\" + name + L".json")), "{}");
    }
    std::wstring deep = temp.path();
    while (deep.size() < 300) deep += L"\\carpeta_bastante_larga";
    ASSERT_GT(deep.size(), 260u);
    ASSERT_TRUE(make_folders(deep, nullptr));
    put_file(deep + L"\\x.json", "[]");
    EXPECT_EQ(file_text(deep + L"\\x.json"), "[]");
}

TEST(Processes, ProgramPathNamesThisProgram) {
    const std::wstring self = program_path();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(is_file(self));
    EXPECT_TRUE(is_process_running(file_name_of(self)));
    std::wstring upper = file_name_of(self);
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
    const std::wstring copy = folder + L"\\record start.exe";
    ASSERT_TRUE(copy_file(helper, copy, true));
    ASSERT_TRUE(start_process(copy, working_folder));
    const std::wstring record = folder + L"\\started.txt";
    for (int i = 0; i < 200 && !is_file(record); ++i) Sleep(50);
    Sleep(100);
    std::string text = file_text(record);
    EXPECT_EQ(text, wide_to_utf8(working_folder) + "\n" + wide_to_utf8(copy) + "\n");
}

TEST(Processes, StartsAProgramWithSpacesInItsPath) {
    TempFolder temp;
    start_helper_in(temp / L"con espacios y ñ");
}

}  // namespace
