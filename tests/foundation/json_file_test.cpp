// Whole JSON files: loading with its messages, saving through a
// temporary file that never stays behind.
#include "foundation/json_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "foundation/json_parser.h"
#include "foundation/json_writer.h"
#include "foundation/platform.h"
#include "tests/support/interface_language.h"
#include "tests/support/temp_folder.h"

namespace {

JsonValue sample() {
    JsonValue doc;
    json_at_key(doc, "id") = json_value_string("espada");
    json_at_key(doc, "daño") = json_value_number(2.5);
    return doc;
}

bool has_temporary_files(const std::wstring& folder) {
    for (const FolderEntry& entry : list_folder(folder))
        if (entry.name.size() >= 4 && entry.name.substr(entry.name.size() - 4) == L".tmp") return true;
    return false;
}

TEST(LoadJsonFile, ReadsAndParses) {
    TempFolder temp;
    put_file(temp / L"a.json", "\xEF\xBB\xBF{\"id\": \"espada\",\r\n \"daño\": 2.5}\r\n");
    JsonValue value;
    std::string message = "unchanged";
    ASSERT_TRUE(load_json_file(temp / L"a.json", value, &message));
    EXPECT_TRUE(json_equal(value, sample()));
    EXPECT_EQ(message, "unchanged");
    EXPECT_TRUE(load_json_file(temp / L"a.json", value, nullptr));
}

struct LoadFailure {
    const char* label;
    std::wstring name;
    std::string message;
    FileFailure read_failure;
};

// A file that can't be read is worded by the cause in the interface language;
// the parser's complaint about a file read whole stays Spanish.
TEST(LoadJsonFile, Failures) {
    InterfaceLanguage english(true);
    TempFolder temp;
    make_folder(temp / L"folder.json");
    put_file(temp / L"syntax.json", "{\r\n  \"a\": 1\r\n  \"b\": 2\r\n}\r\n");
    put_file(temp / L"empty.json", "");
    // One byte over 64 MiB.
    put_file(temp / L"huge.json", std::string(64u * 1024 * 1024 + 1, ' '));
    const LoadFailure cases[] = {
        {"missing", L"missing.json", "doesn't exist", FileFailure::Missing},
        {"folder", L"folder.json", "doesn't exist", FileFailure::Missing},
        {"too large", L"huge.json", "too large to read", FileFailure::TooLarge},
        {"syntax", L"syntax.json", "línea 3, columna 3: se esperaba ',' o '}' en el objeto", FileFailure::None},
        {"empty", L"empty.json", "línea 1, columna 1: fin de archivo inesperado", FileFailure::None},
    };
    for (const LoadFailure& c : cases) {
        JsonValue value = json_value_string("kept");
        std::string message;
        FileFailure read_failure = FileFailure::Other;
        EXPECT_FALSE(load_json_file(temp / c.name, value, &message, &read_failure)) << c.label;
        EXPECT_EQ(message, c.message) << c.label;
        EXPECT_EQ(read_failure, c.read_failure) << c.label;
        EXPECT_EQ(value.text, "kept") << c.label;
        // Without a message the call fails the same way.
        EXPECT_FALSE(load_json_file(temp / c.name, value, nullptr)) << c.label;
    }
}

TEST(LoadJsonFile, FileOpenedElsewhereForWritingIsInUse) {
    TempFolder temp;
    put_file(temp / L"locked.json", "{}");
    HANDLE lock = CreateFileW((temp / L"locked.json").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    for (const bool english : {true, false}) {
        InterfaceLanguage language(english);
        JsonValue value;
        std::string message;
        FileFailure read_failure = FileFailure::None;
        EXPECT_FALSE(load_json_file(temp / L"locked.json", value, &message, &read_failure));
        EXPECT_EQ(message, english ? "in use by another program: close it and try again"
                                   : "en uso por otro programa: ciérralo y vuelve a intentarlo");
        EXPECT_EQ(read_failure, FileFailure::InUse);
    }
    CloseHandle(lock);
}

TEST(SaveJsonFile, WritesPrettyTextAndReplaces) {
    TempFolder temp;
    const std::wstring path = temp / L"items.json";
    ASSERT_TRUE(save_json_file(path, sample()));
    EXPECT_EQ(file_text(path), "{\r\n  \"id\": \"espada\",\r\n  \"daño\": 2.5\r\n}\r\n");
    EXPECT_FALSE(has_temporary_files(temp.path()));

    // Over an existing file, and over a temporary file left by an earlier crash.
    put_file(path + L".tmp", "stale");
    ASSERT_TRUE(save_json_file(path, json_value_number(5)));
    EXPECT_EQ(file_text(path), "5\r\n");
    EXPECT_FALSE(has_temporary_files(temp.path()));

    JsonValue back;
    ASSERT_TRUE(load_json_file(path, back));
    EXPECT_EQ(back.number, 5);
}

TEST(SaveJsonFile, FailureLeavesTargetAndNoTemporaryFile) {
    TempFolder temp;
    const std::wstring read_only = temp / L"read_only.json";
    put_file(read_only, "old");
    ASSERT_TRUE(SetFileAttributesW(read_only.c_str(), FILE_ATTRIBUTE_READONLY));
    // Windows refuses to move over a read-only file, Wine does not: either
    // way the result must say what happened, and the file is old or whole.
    if (save_json_file(read_only, sample()))
        EXPECT_EQ(file_text(read_only), to_pretty_json(sample()));
    else
        EXPECT_EQ(file_text(read_only), "old");
    EXPECT_FALSE(has_temporary_files(temp.path()));
    clear_file_attributes(read_only);

    const std::wstring locked = temp / L"locked.json";
    put_file(locked, "old");
    HANDLE lock = CreateFileW(locked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(save_json_file(locked, sample()));
    CloseHandle(lock);
    EXPECT_EQ(file_text(locked), "old");
    EXPECT_FALSE(has_temporary_files(temp.path()));

    // No folder is made for the file.
    EXPECT_FALSE(save_json_file(temp / L"missing\\a.json", sample()));
    EXPECT_FALSE(is_folder(temp / L"missing"));

    // The target is a folder.
    make_folder(temp / L"folder.json");
    EXPECT_FALSE(save_json_file(temp / L"folder.json", sample()));
    EXPECT_TRUE(is_folder(temp / L"folder.json"));
    EXPECT_FALSE(has_temporary_files(temp.path()));
}

}  // namespace
