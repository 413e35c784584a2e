// Pure path and text helpers; these also run in the host build.
#include "foundation/paths.h"

#include <gtest/gtest.h>

namespace {

TEST(PathKey, FoldsOnlyAsciiLettersAndSlashes) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"Mods/Items/ÉPÉE.json", L"mods\\items\\ÉpÉe.json"},
        {L"ABC\\xyz", L"abc\\xyz"},
        {L"", L""},
        {L"ñ/Ñ", L"ñ\\Ñ"},
        {L"[Z]@`", L"[z]@`"},
    };
    for (const auto& [path, key] : cases) EXPECT_EQ(path_key(path), key);
}

TEST(PathParts, ParentAndFileName) {
    struct Case {
        std::wstring path, parent, name;
    };
    const Case cases[] = {
        {L"a\\b\\c.json", L"a\\b", L"c.json"},
        {L"D:\\x", L"D:", L"x"},
        {L"file.json", L"", L"file.json"},
        {L"D:\\file.json", L"D:", L"file.json"},
        {L"a/b", L"a", L"b"},
        {L"a\\b/", L"a\\b", L""},
        {L"", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parent_folder(c.path), c.parent);
        EXPECT_EQ(file_name_of(c.path), c.name);
    }
}

TEST(ReplaceAll, NeverRescansInsertedText) {
    struct Case {
        std::string text, search, replacement, expected;
    };
    const Case cases[] = {
        {"{{ID}}-{{ID}}", "{{ID}}", "x{{ID}}", "x{{ID}}-x{{ID}}"},
        {"aaa", "a", "", ""},
        {"__ID___x", "__ID__", "mi_mod", "mi_mod_x"},
        {"nothing", "{{ID}}", "x", "nothing"},
        {"{{id}}", "{{ID}}", "x", "{{id}}"},
        {"keep", "", "x", "keep"},
    };
    for (Case c : cases) {
        replace_all(c.text, c.search, c.replacement);
        EXPECT_EQ(c.text, c.expected);
    }
}

}  // namespace
