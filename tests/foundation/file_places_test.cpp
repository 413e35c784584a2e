// What the kit asks of a place before it relies on it, and how it starts a
// program that asks to run as administrator.
#include "foundation/file_places.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "foundation/folder_tree.h"
#include "foundation/platform.h"
#include "foundation/program_start.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<std::wstring> names_in(const std::wstring& folder) {
    std::vector<std::wstring> names;
    for (const FolderEntry& entry : list_folder(folder)) names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FilePlaces, FolderTakesNewFilesAndLeavesNoneBehind) {
    TempFolder temp;
    // A file that happens to carry the name of the first try is not touched.
    put_file(temp / L"libre\\~talleron_prueba_0.tmp", "de alguien");
    put_file(temp / L"un archivo", "x");
    const struct {
        const wchar_t* folder;
        bool takes;
    } cases[] = {{L"libre", true}, {L"no existe", false}, {L"un archivo", false}};
    for (const auto& c : cases) {
        const std::vector<std::wstring> before = names_in(temp / c.folder);
        EXPECT_EQ(folder_takes_new_files(temp / c.folder), c.takes) << wide_to_utf8(c.folder);
        EXPECT_EQ(names_in(temp / c.folder), before) << wide_to_utf8(c.folder);
    }
    EXPECT_EQ(file_text(temp / L"libre\\~talleron_prueba_0.tmp"), "de alguien");
}

TEST(FilePlaces, NetworkPaths) {
    const struct {
        const wchar_t* path;
        bool network;
    } cases[] = {
        {L"\\\\servidor\\juegos\\Vastrelle", true},
        {L"//servidor/juegos/Vastrelle", true},
        {L"\\\\?\\UNC\\servidor\\juegos", true},
        {L"C:\\Juegos\\Vastrelle", false},
        {L"\\\\?\\C:\\Juegos\\Vastrelle", false},
        {L"\\\\.\\pipe\\algo", false},
        {L"Juegos\\Vastrelle", false},
        {L"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(on_network_drive(c.path), c.network) << wide_to_utf8(c.path);
}

TEST(FilePlaces, StampChangesWhenTheFileIsWritten) {
    TempFolder temp;
    const std::wstring file = temp / L"a.json";
    put_file(file, "[1]");
    FileStamp first, again, written;
    ASSERT_TRUE(read_file_stamp(file, first));
    EXPECT_EQ(first.size, 3u);
    ASSERT_TRUE(read_file_stamp(file, again));
    EXPECT_EQ(first, again);
    Sleep(20);
    put_file(file, "[2]");
    ASSERT_TRUE(read_file_stamp(file, written));
    EXPECT_EQ(written.size, 3u);
    EXPECT_NE(written, first);
    EXPECT_FALSE(read_file_stamp(temp / L"falta.json", written));
    EXPECT_FALSE(read_file_stamp(temp.path(), written));
}

// Only a refusal for want of elevation goes on to the shell, with the same
// program and working folder.
uint32_t g_create_error = 0;
std::vector<std::wstring> g_calls;
uint32_t fake_create(const std::wstring& program, const std::wstring& folder) {
    g_calls.push_back(L"create " + program + L" in " + folder);
    return g_create_error;
}
bool fake_shell(const std::wstring& program, const std::wstring& folder) {
    g_calls.push_back(L"shell " + program + L" in " + folder);
    return true;
}
TEST(ProgramStart, ElevationGoesThroughTheShell) {
    const ProgramStarters starters{fake_create, fake_shell};
    const struct {
        uint32_t error;
        bool started;
        std::vector<std::wstring> calls;
    } cases[] = {
        {0, true, {L"create C:\\J\\V.exe in C:\\J"}},
        {kErrorElevationRequired, true, {L"create C:\\J\\V.exe in C:\\J", L"shell C:\\J\\V.exe in C:\\J"}},
        {ERROR_ACCESS_DENIED, false, {L"create C:\\J\\V.exe in C:\\J"}},
        {ERROR_FILE_NOT_FOUND, false, {L"create C:\\J\\V.exe in C:\\J"}},
    };
    for (const auto& c : cases) {
        g_create_error = c.error;
        g_calls.clear();
        EXPECT_EQ(start_program(L"C:\\J\\V.exe", L"C:\\J", starters), c.started) << c.error;
        EXPECT_EQ(g_calls, c.calls) << c.error;
    }
}

// The real direct start: a missing program is refused with its error, and
// nothing goes to the shell.
TEST(ProgramStart, MissingProgramIsRefused) {
    TempFolder temp;
    EXPECT_EQ(create_program_process(temp / L"no existe.exe", temp.path()), uint32_t(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(start_program(temp / L"no existe.exe", temp.path()));
}

}  // namespace
