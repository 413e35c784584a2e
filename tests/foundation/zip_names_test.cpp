// Member names of .zip archives; also runs in the host build.
#include "foundation/zip_names.h"

#include <gtest/gtest.h>

namespace {

// Near misses of the refused names: dots inside a part ("a..b"), a leading dot or space, a device
// name with more letters ("console.json") or another number ("com10.txt", "lpt0"). One trailing
// slash is a folder's name and is accepted.
TEST(ZipNames, SafeNames) {
    const char* safe[] = {
        "a",
        "mods/items/a.json",
        "mods\\items\\a.json",
        "a/",
        "a/b/",
        "a b/c d.json",
        ".hidden",
        "a..b/x.y.z",
        " leading space",
        "\xC3\x91" "and\xC3\xBA/\xC3\xA9.json",
        "console.json",
        "conx",
        "com10.txt",
        "lpt0",
        "nul_x.txt",
        "auxiliar/a",
    };
    for (const char* name : safe) EXPECT_TRUE(is_safe_zip_path(name)) << name;
}

TEST(ZipNames, NamesThatReachOutOrThatWindowsWouldChange) {
    // These are std::string and not const char*, because the name with a NUL inside needs its
    // length of 3: as a C string it would end after "a", which is a good name. Literals such as
    // "a\x1F" "b" are split since the hex escape would otherwise take the b as a further digit.
    const std::string unsafe[] = {
        "",
        "/etc/passwd",
        "\\x",
        "/",
        "c:/x",
        "a:b",
        "a/b:stream",
        "../x",
        "a/../b",
        "a\\..\\b",
        "..",
        "a/..",
        "a/./b",
        "./a",
        "a/.",
        ".",
        "a//b",
        "a\\\\b",
        "a//",
        "a.",
        "a ",
        "a./b",
        "a /b",
        "dir/name...",
        "CON",
        "con.txt",
        "Nul.tar.gz",
        "aux/x",
        "x/COM1",
        "lpt9.json",
        "PRN",
        "COM1 .txt",
        "conin$",
        "CONOUT$.log",
        "LPT\xC2\xB9.txt",
        std::string("a\0b", 3),
        "a\x01",
        "a\x1F" "b",
        "tab\there",
        "new\nline",
        "a\x7F",
        "a\xC2\x85" "b",
        "a<b",
        "a>b",
        "a\"b",
        "a|b",
        "a?b",
        "a*b",
    };
    for (const std::string& name : unsafe) EXPECT_FALSE(is_safe_zip_path(name)) << name;
}

// Case is ignored and only the part before the first dot counts, less its trailing spaces, so "Aux
// .json" is reserved and "my con" is not.
TEST(WindowsDeviceNames, OnlyTheReservedNames) {
    for (const char* name : {"CON", "con.txt", "Aux .json", "nul.tar.gz", "COM9", "lpt1", "CONIN$", "COM\xC2\xB3"})
        EXPECT_TRUE(is_windows_device_name(name)) << name;
    for (const char* name : {"", "CONSOLE", "COM", "COM0", "COM10", "LPTX", "icon", "COM\xC2\xB4", ".con", "my con"})
        EXPECT_FALSE(is_windows_device_name(name)) << name;
}

// Letters outside ASCII keep their case, so names that differ only in É and é get different keys.
TEST(ZipNames, KeyFoldsSlashesAndAsciiCaseOnly) {
    EXPECT_EQ(zip_name_key("Mods/Items/A.JSON"), "mods\\items\\a.json");
    EXPECT_EQ(zip_name_key("mods\\items\\a.json"), "mods\\items\\a.json");
    EXPECT_EQ(zip_name_key("\xC3\x89/\xC3\xA9"), "\xC3\x89\\\xC3\xA9");
}

// A sequence cut short gives one U+FFFD for all its bytes (E2 82), while bytes that can't begin or
// continue a valid sequence give one each: ED A0 80, a surrogate, gives three.
TEST(ZipNames, CleanUtf8ReplacesEachBrokenSequenceOnce) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"\xC3\xB1" "and\xC3\xBA \xE2\x82\xAC \xF0\x9F\x98\x80", "\xC3\xB1" "and\xC3\xBA \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"end\xC3", "end\xEF\xBF\xBD"},
        {"\xE2\x82", "\xEF\xBF\xBD"},
        {"\xE2\x82" "A", "\xEF\xBF\xBD" "A"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xF0\x9F\x98", "\xEF\xBF\xBD"},
        {"\x80", "\xEF\xBF\xBD"},
    };
    for (const auto& [text, clean] : cases) EXPECT_EQ(clean_utf8(text), clean) << text;
}

}  // namespace
