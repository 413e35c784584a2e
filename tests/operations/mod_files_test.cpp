/*
 * Checks that list_mod_files walks a folder tree, leaves out clutter files and adds the rest to
 * the caller's list, sorted as a whole.
 */
#include "operations/mod_files.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

TEST(ModFiles, SkipsClutterAndSortsByCodeUnits) {
    TempFolder temp;
    for (const wchar_t* name : {L"Thumbs.db", L"desktop.ini", L".DS_Store", L".hidden", L"~$doc.txt", L"x.TMP",
                                L"a.json", L"Z.json", L"a.json2", L"items.json", L"items\\a.json",
                                L".git\\data.json", L"lang\\en\\items.json", L"~$tmp\\inner.json"})
        put_file(temp / name, "{}");
    std::vector<std::wstring> files = {L"zz_already_there"};
    list_mod_files(temp.path(), L"", files);
    // Clutter names drop files, not folders: .git and ~$tmp are still entered. Code-unit order
    // puts Z (0x5A) before a (0x61) and ~ (0x7E) after z.
    const std::vector<std::wstring> expected = {
        L".git\\data.json", L"Z.json", L"a.json", L"a.json2", L"items.json", L"items\\a.json",
        L"lang\\en\\items.json", L"zz_already_there", L"~$tmp\\inner.json",
    };
    EXPECT_EQ(files, expected);
}

}  // namespace
