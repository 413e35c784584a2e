// .zip archives on disk, under Windows (Wine).
#include "foundation/zip_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "foundation/platform.h"
#include "tests/foundation/zip_raw_archive.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs write_zip and read_zip on real files under Windows, where paths, replacement and sharing
// matter. A TempFolder opened at the start of a test keeps its archives apart from those of the
// others. The tests write an archive, then look at its raw bytes or read it back, or they plant a
// bad file and check the refusal. Both calls report through a message string, compared here with
// the exact Spanish text.
const char* const kCannotWrite = "no se puede escribir el .zip";
const char* const kCannotRead = "no se puede leer el archivo";

TEST(ZipFile, WriteThenReadBack) {
    TempFolder temp;
    const std::wstring path = temp / L"mi mod \u00f1.zip";
    const std::vector<ZipEntry> entries = {
        {"mi_mod/", ""},
        {"mi_mod/mod.json", "{\"name\": \"Espada \xC3\xB1\"}\r\n"},
        {"mi_mod/mods/items/", ""},
        {"mi_mod/mods/items/espadas.json", std::string(70000, 'e')},
    };
    std::string message;
    ASSERT_TRUE(write_zip(path, entries, message)) << message;
    // The archive is first built under the path plus ".tmp", so a leftover there would mean the
    // last step did not finish.
    EXPECT_FALSE(is_file(path + L".tmp"));
    EXPECT_EQ(file_text(path).substr(0, 4), "PK\x03\x04");

    // Starts with a stale entry: a reader that appended would give five entries here instead of
    // four.
    std::vector<ZipEntry> read_back = {{"stale", "x"}};
    ASSERT_TRUE(read_zip(path, read_back, message)) << message;
    ASSERT_EQ(read_back.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(read_back[i].name, entries[i].name);
        EXPECT_EQ(read_back[i].data, entries[i].data) << entries[i].name;
    }
}

TEST(ZipFile, WriteStampsTheLocalTime) {
    TempFolder temp;
    const std::wstring path = temp / L"a.zip";
    SYSTEMTIME before{};
    GetLocalTime(&before);
    std::string message;
    ASSERT_TRUE(write_zip(path, {{"a.txt", "a"}}, message)) << message;
    const std::string bytes = file_text(path);
    ASSERT_GE(bytes.size(), 14u);
    // Bytes 12 and 13 hold the date, low byte first. The casts stop a signed char from spreading
    // its sign bit over the high byte. The year since 1980 sits from bit 9 up and the month in
    // bits 5 to 8: May 17, 2024 is 44 << 9 | 5 << 5 | 17 = 22705.
    const unsigned date = static_cast<unsigned char>(bytes[12]) | static_cast<unsigned char>(bytes[13]) << 8;
    EXPECT_EQ(date >> 9, before.wYear - 1980u);
    EXPECT_EQ((date >> 5) & 15, before.wMonth);
}

TEST(ZipFile, WriteReplacesAnExistingArchive) {
    TempFolder temp;
    const std::wstring path = temp / L"a.zip";
    // Much longer than the new archive, so an overwrite that kept the old tail would leave the end
    // record too far from the end to be found.
    put_file(path, std::string(100000, 'o'));
    std::string message;
    ASSERT_TRUE(write_zip(path, {{"new.txt", "new"}}, message)) << message;
    std::vector<ZipEntry> entries;
    ASSERT_TRUE(read_zip(path, entries, message)) << message;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "new.txt");
}

TEST(ZipFile, FailedWritesLeaveNothingBehind) {
    TempFolder temp;
    std::string message;
    EXPECT_FALSE(write_zip(temp / L"missing\\a.zip", {{"a.txt", "a"}}, message));
    EXPECT_EQ(message, kCannotWrite);

    // Too many members for the reader: refused before anything is written,
    // and an older archive at the path stays as it was.
    const std::wstring path = temp / L"many.zip";
    put_file(path, "old");
    std::vector<ZipEntry> many;
    // The bound is inclusive, which makes 20,001 members, one over the limit.
    for (int i = 0; i <= 20000; ++i) many.push_back({std::to_string(i) + ".txt", ""});
    message.clear();
    EXPECT_FALSE(write_zip(path, many, message));
    EXPECT_EQ(message, kCannotWrite);
    EXPECT_EQ(file_text(path), "old");
    EXPECT_FALSE(is_file(path + L".tmp"));

    // The target is a folder: the temporary file is written, then removed.
    make_folder(temp / L"folder.zip");
    message.clear();
    EXPECT_FALSE(write_zip(temp / L"folder.zip", {{"a.txt", "a"}}, message));
    EXPECT_EQ(message, kCannotWrite);
    EXPECT_FALSE(is_file(temp / L"folder.zip.tmp"));
}

TEST(ZipFile, ReadRefusals) {
    TempFolder temp;
    std::vector<ZipEntry> entries;
    std::string message;
    EXPECT_FALSE(read_zip(temp / L"missing.zip", entries, message));
    EXPECT_EQ(message, kCannotRead);

    // One byte short of the 22 that an end record takes.
    put_file(temp / L"short.zip", std::string(21, 'P'));
    EXPECT_FALSE(read_zip(temp / L"short.zip", entries, message));
    EXPECT_EQ(message, "no es un .zip (o est\xC3\xA1 incompleto)");

    // One byte over 512 MiB, made sparse: refused by its size, not read.
    const std::wstring huge = temp / L"huge.zip";
    HANDLE file = CreateFileW(huge.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    size.QuadPart = static_cast<LONGLONG>(kZipArchiveCap + 1);
    // Moving the pointer and setting the end there gives the file its length without the test
    // writing any content.
    ASSERT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    // The handle shares nothing, so it must be closed first: otherwise read_zip could fail to open
    // the file and give the same message for the wrong reason.
    CloseHandle(file);
    EXPECT_FALSE(read_zip(huge, entries, message));
    EXPECT_EQ(message, kCannotRead);
}

TEST(ZipFile, NamesWithoutTheUtf8FlagAreOem) {
    TempFolder temp;
    const std::string oem_name = "caf\x82/\xA4.txt";
    RawMember member = stored_member(oem_name, "oem");
    member.flags = 0;
    RawArchive archive;
    archive.members = {member, stored_member("utf8 \xC3\xA9.txt", "u")};
    put_file(temp / L"oem.zip", build_raw_archive(archive));
    std::vector<ZipEntry> entries;
    std::string message;
    ASSERT_TRUE(read_zip(temp / L"oem.zip", entries, message)) << message;
    ASSERT_EQ(entries.size(), 2u);
    // The expected name goes through the same conversion because the OEM code page depends on the
    // system. The next check makes sure that conversion changed the bytes at all.
    EXPECT_EQ(entries[0].name, oem_to_utf8(oem_name));
    EXPECT_NE(entries[0].name, oem_name);
    EXPECT_EQ(entries[1].name, "utf8 \xC3\xA9.txt");
}

}  // namespace
