/*
 * Gives tests files and folders of their own and undoes the changes in destructors: TempFolder
 * removes its whole tree, and WorkingFolder goes back to the directory it found. The file helpers
 * report a failure through GoogleTest together with the path.
 */
#include "tests/support/temp_folder.h"

#include <atomic>

#include <gtest/gtest.h>
#include <windows.h>

#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "foundation/platform.h"

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::wstring base = temp_folder();
    // The process id keeps test programs running side by side apart, and the counter keeps folders
    // within one process apart.
    path_ = base + L"talleron_test_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
            std::to_wstring(counter++) + L"_" + std::to_wstring(tick_count());
    make_folders(path_, nullptr);
}

TempFolder::~TempFolder() { remove_tree(path_); }

void put_file(const std::wstring& path, const std::string& bytes) {
    ASSERT_TRUE(make_folders(parent_folder(path), nullptr)) << wide_to_utf8(path);
    ASSERT_TRUE(write_whole_file(path, bytes)) << wide_to_utf8(path);
}

std::string file_text(const std::wstring& path) {
    std::string bytes;
    EXPECT_TRUE(read_file_64m(path, bytes)) << wide_to_utf8(path);
    return bytes;
}

std::wstring unix_to_windows_path(const std::string& unix_path) {
    return with_backslashes(L"Z:" + utf8_to_wide(unix_path));
}

WorkingFolder::WorkingFolder(const std::wstring& folder) {
    wchar_t before[MAX_PATH] = {};
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, before);
    EXPECT_TRUE(length > 0 && length < MAX_PATH);
    before_.assign(before, length);
    EXPECT_TRUE(SetCurrentDirectoryW(folder.c_str()));
}

// Windows won't remove a process's current folder, so declare this object after a TempFolder it
// points into.
WorkingFolder::~WorkingFolder() { SetCurrentDirectoryW(before_.c_str()); }
