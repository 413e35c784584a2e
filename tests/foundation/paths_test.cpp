// Pure path and text helpers; these also run in the host build.
#include "foundation/paths.h"

#include <gtest/gtest.h>

namespace {

// Only A to Z are lowered and '/' becomes '\', so "É" and "é" get different keys. The last case
// holds the ASCII neighbours of the letter ranges: '@' stands just before 'A', '[' just after 'Z',
// '`' just before 'a'. A range check off by one would change one of them.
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

// The cut falls at the last separator of either kind, and that separator goes to neither half:
// "a\b/" gives "a\b" and an empty name. Without a separator the whole text is the name and the
// parent is empty.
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

// The long form that every file call gets from kLongPathFrom characters on.
TEST(LongPathForm, PrefixesLongAbsolutePathsOnly) {
    const std::wstring tail(kLongPathFrom, L'x');  // one long segment keeps every path past the limit
    // "C:\" takes 3 characters, so this path has kLongPathFrom - 1. The case after it adds one 'x'
    // and reaches kLongPathFrom exactly, the first length that gets the prefix.
    const std::wstring just_short = L"C:\\" + std::wstring(kLongPathFrom - 4, L'x');
    struct Case {
        const char* label;
        std::wstring path, form;
    };
    const Case cases[] = {
        {"drive path", L"C:\\juegos\\" + tail, L"\\\\?\\C:\\juegos\\" + tail},
        {"one short of the limit", just_short, just_short},
        {"at the limit", just_short + L"x", L"\\\\?\\" + just_short + L"x"},
        {"network path", L"\\\\servidor\\compartida\\" + tail, L"\\\\?\\UNC\\servidor\\compartida\\" + tail},
        {"forward slashes", L"d:/a/b/" + tail, L"\\\\?\\d:\\a\\b\\" + tail},
        {"network path with slashes", L"//srv/sh/" + tail, L"\\\\?\\UNC\\srv\\sh\\" + tail},
        {"repeated separators", L"C:\\a\\\\b\\/" + tail, L"\\\\?\\C:\\a\\b\\" + tail},
        {"dot segments", L"C:\\a\\.\\b\\.\\" + tail, L"\\\\?\\C:\\a\\b\\" + tail},
        {"dot-dot takes the segment before", L"C:\\a\\b\\..\\c\\" + tail, L"\\\\?\\C:\\a\\c\\" + tail},
        {"dot-dot stops at the drive", L"C:\\..\\..\\a\\" + tail, L"\\\\?\\C:\\a\\" + tail},
        {"dot-dot stops at the share", L"\\\\s\\h\\..\\a\\" + tail, L"\\\\?\\UNC\\s\\h\\a\\" + tail},
        {"a folder's trailing separator stays", L"C:\\a\\" + tail + L"\\", L"\\\\?\\C:\\a\\" + tail + L"\\"},
        {"non-ASCII names", L"C:\\Ñandú\\" + tail, L"\\\\?\\C:\\Ñandú\\" + tail},
        // Left to the system: these it cleans in its own way, or already takes.
        {"relative", L"mods\\" + tail, L"mods\\" + tail},
        {"rooted without a drive", L"\\juegos\\" + tail, L"\\juegos\\" + tail},
        {"drive-relative", L"C:juegos\\" + tail, L"C:juegos\\" + tail},
        {"already long", L"\\\\?\\C:\\" + tail, L"\\\\?\\C:\\" + tail},
        {"device path", L"\\\\.\\C:\\" + tail, L"\\\\.\\C:\\" + tail},
        {"a segment ending in a dot", L"C:\\a.\\" + tail, L"C:\\a.\\" + tail},
        {"a segment ending in a space", L"C:\\" + tail + L" ", L"C:\\" + tail + L" "},
        {"a network path without a share", L"\\\\servidor\\\\" + tail, L"\\\\servidor\\\\" + tail},
    };
    // Whole strings are compared, so a path left to the system must come back unchanged to the
    // last character, while a prefixed one must have its slashes, repeated separators and dot
    // segments already resolved.
    for (const Case& c : cases) EXPECT_EQ(long_path_form(c.path), c.form) << c.label;
}

// The search goes on behind the inserted text. In the first case the replacement contains the
// search text, so a rescan would never end. In "__ID___x" the match takes the first six characters
// and the leftover "_x" follows "mi_mod". An empty search text changes nothing.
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
    // Each case is copied, not referenced, because replace_all changes the text in place and the
    // table is const.
    for (Case c : cases) {
        replace_all(c.text, c.search, c.replacement);
        EXPECT_EQ(c.text, c.expected);
    }
}

}  // namespace
