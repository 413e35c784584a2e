// The rules for names and paths from outside; also runs in the host build.
#include "foundation/name_rules.h"

#include <gtest/gtest.h>

namespace {

// UTF-8 of a text of the basic plane, without the platform's conversion.
std::string to_utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t unit : text) {
        const uint32_t c = static_cast<uint32_t>(unit);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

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
        ".",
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

TEST(WindowsDeviceNames, OnlyTheReservedNames) {
    for (const char* name : {"CON", "con.txt", "Aux .json", "nul.tar.gz", "COM9", "lpt1", "CONIN$", "COM\xC2\xB3"})
        EXPECT_TRUE(is_windows_device_name(name)) << name;
    for (const char* name : {"", "CONSOLE", "COM", "COM0", "COM10", "LPTX", "icon", "COM\xC2\xB4", ".con", "my con"})
        EXPECT_FALSE(is_windows_device_name(name)) << name;
}

TEST(ZipNames, HarmlessSegmentsAreDropped) {
    // Some tools start every name with "./"; empty and "." segments change
    // nothing when the path is joined.
    const std::pair<std::string, std::string> cases[] = {
        {"a/./b", "a/b"},
        {"./a", "a"},
        {"./mods/items/a.json", "mods/items/a.json"},
        {"a//b", "a/b"},
        {"a\\\\b", "a/b"},
        {"a\\b", "a/b"},
        {"a//", "a/"},
        {"a/./", "a/"},
        {"a/.", "a"},
        {"./", ""},
        {"././", ""},
        {"mods/", "mods/"},
    };
    for (const auto& [name, cleaned] : cases) {
        std::string out = "left over";
        EXPECT_TRUE(clean_zip_path(name, out)) << name;
        EXPECT_EQ(out, cleaned) << name;
        EXPECT_TRUE(is_safe_zip_path(name)) << name;
    }
    // Cleaning keeps refusing what reaches out, wherever it stands.
    for (const char* name : {"./../x", "a//../b", "./", "/./a", "./c:/x", "./CON", "a/./b.", "."})
        EXPECT_EQ(is_safe_zip_path(name), std::string(name) == "./") << name;
}

TEST(NameKeys, FoldSlashesAndAsciiCaseOnly) {
    EXPECT_EQ(name_key("Mods/Items/A.JSON"), "mods\\items\\a.json");
    EXPECT_EQ(name_key("mods\\items\\a.json"), "mods\\items\\a.json");
    EXPECT_EQ(name_key("\xC3\x89/\xC3\xA9"), "\xC3\x89\\\xC3\xA9");
    EXPECT_EQ(path_key(L"Mods/Items/\u00c9P\u00c9E.json"), L"mods\\items\\\u00c9p\u00c9e.json");
    // Only the separators, letter case kept.
    EXPECT_EQ(with_backslashes(L"Mods/Items\\A.JSON/"), L"Mods\\Items\\A.JSON\\");
}

// The part below a folder, spelt as the path has it, by the kit's key and by
// the file system's (which folds more letters); nothing for a path beside
// the folder whose name starts alike, for a name the system keeps apart (ß
// and SS), or for the folder itself. A .zip member lies in the folder by the
// file system's key.
TEST(NameKeys, PathBelowAFolder) {
    const struct {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* below;              // path_below
        const wchar_t* below_file_system;  // file_system_path_below
    } cases[] = {
        {L"C:\\Kit\\mis_mods\\Axes\\mods\\A.json", L"C:\\Kit\\mis_mods\\Axes", L"mods\\A.json", L"mods\\A.json"},
        {L"c:/kit/MIS_MODS/axes/Mods/A.json", L"C:\\Kit\\mis_mods\\Axes", L"Mods/A.json", L"Mods/A.json"},
        {L"models\\hachas\\orco\\a.obj", L"models/HACHAS/orco", L"a.obj", L"a.obj"},
        {L"C:\\Kit\\mis_mods\\Axes2\\mod.json", L"C:\\Kit\\mis_mods\\Axes", L"", L""},
        {L"C:\\Kit\\mis_mods\\Axes", L"C:\\Kit\\mis_mods\\Axes", L"", L""},
        {L"C:\\Kit\\mis_mods", L"C:\\Kit\\mis_mods\\Axes", L"", L""},
        {L"D:\\\u00c9\\a", L"D:\\\u00e9", L"", L"a"},  // only ASCII letters fold in the kit's key
        {L"Models/Común/Sub/a.vox", L"MODELS\\COMÚN", L"", L"Sub/a.vox"},
        {L"stra\u00dfe\\a.json", L"STRASSE", L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(path_below(c.path, c.folder), c.below) << to_utf8(c.path);
        EXPECT_EQ(file_system_path_below(c.path, c.folder), c.below_file_system) << to_utf8(c.path);
        EXPECT_EQ(file_system_name_in(to_utf8(c.path), to_utf8(c.folder)), *c.below_file_system != L'\0')
            << to_utf8(c.path);
    }
    // A member for the folder itself lies in it; a file named like the folder doesn't.
    EXPECT_TRUE(file_system_name_in("Hachas/", "hachas"));
    EXPECT_FALSE(file_system_name_in("Hachas", "hachas"));
}

TEST(NameKeys, ZipArchiveByItsEnding) {
    for (const wchar_t* path : {L"C:\\d\\mod.zip", L"X.ZIP", L"a.Zip", L"Z:\\tmp\\.zip\\b.zip", L"c.zip"})
        EXPECT_TRUE(names_zip_archive(path)) << to_utf8(path);
    for (const wchar_t* path : {L".zip", L"zip", L"a.zip.txt", L"a.zi", L"C:\\mods.zip\\mod", L"", L"a.z\u0130p",
                                 L"C:\\mods\\zip", L"C:\\mod.zip\\"})
        EXPECT_FALSE(names_zip_archive(path)) << to_utf8(path);
}

// Every quote of a given path is left over from the quoting.
TEST(GivenPaths, LoseTheirQuotes) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"C:\\a\"", L"C:\\a"},
        {L"\"C:\\a b\\\"", L"C:\\a b\\"},
        {L"C:\\a", L"C:\\a"},
        {L"\"\"", L""},
        {L"", L""},
    };
    for (const auto& [given, path] : cases) EXPECT_EQ(without_quotes(given), path);
}

// Names the file system takes for one file have one key: letters beyond
// ASCII fold too, but only where the capital turns back into the letter.
TEST(NameKeys, FoldAsTheFileSystemDoes) {
    const std::pair<std::wstring, std::wstring> one_file[] = {
        {L"mods/items/Ñu.json", L"MODS\\ITEMS\\ñU.JSON"},
        {L"Épée", L"éPÉE"},
        {L"ÿ", L"Ÿ"},
        {L"σ", L"Σ"},
        {L"ǆ", L"Ǆ"},
        {L"ж", L"Ж"},
        {L"ա", L"Ա"},
        {L"ᾳ", L"ᾼ"},
        {L"a\\b", L"A/B"},
    };
    for (const auto& [a, b] : one_file) {
        EXPECT_EQ(file_system_key(a), file_system_key(b));
        EXPECT_EQ(file_system_name_key(to_utf8(a)), file_system_name_key(to_utf8(b)));
    }
    const std::pair<std::wstring, std::wstring> two_files[] = {
        {L"ß", L"SS"}, {L"ı", L"I"}, {L"ſ", L"S"}, {L"µ", L"Μ"}, {L"ς", L"Σ"}, {L"ǅ", L"Ǆ"}, {L"\u212A", L"k"},
        {L"a.json", L"a.json "},
    };
    for (const auto& [a, b] : two_files) {
        EXPECT_NE(file_system_key(a), file_system_key(b));
        EXPECT_NE(file_system_name_key(to_utf8(a)), file_system_name_key(to_utf8(b)));
    }
    EXPECT_EQ(file_system_key(L"mods/items/ñu.json"), L"MODS\\ITEMS\\ÑU.JSON");
    EXPECT_EQ(file_system_name_key("mods/items/\xC3\xB1u.json"), "MODS\\ITEMS\\\xC3\x91U.JSON");
    // Letters outside the basic plane and bytes that are no UTF-8 stay as they are.
    EXPECT_EQ(file_system_name_key("\xF0\x90\x90\xA8"), "\xF0\x90\x90\xA8");
    EXPECT_EQ(file_system_name_key("a\xFF\xC3" "b\xED\xA0\x80"), "A\xFF\xC3" "B\xED\xA0\x80");
    // path_key is unchanged: the key of what the kit stores.
    EXPECT_EQ(path_key(L"Ñu.json"), L"Ñu.json");
}

TEST(PlainNames, OneRuleForBothEncodings) {
    // The same rule in UTF-8 and UTF-16, the stricter one where the old
    // checks differed (DEL and C1 controls are refused too).
    const std::pair<std::wstring, bool> cases[] = {
        {L"console", true},     {L"com10", true},        {L"mi.mod", true},  {L"Hachas de hielo \u00f1", true},
        {L".hidden", true},     {L"COM\u00b9", false},  {L"Aux .json", false}, {L"nul", false},
        {L"", false},           {L".", false},           {L"..", false},     {L"a.", false},
        {L"a ", false},         {L"a\\b", false},        {L"a/b", false},    {L"c:", false},
        {L"a\x7f", false},      {L"a\u0085", false},     {L"tab\there", false}, {L"a?", false},
    };
    for (const auto& [name, plain] : cases) {
        EXPECT_EQ(is_plain_name(name), plain) << testing::PrintToString(name);
        // Latin-1 and ASCII names: the UTF-8 form by hand.
        std::string utf8;
        for (wchar_t c : name) {
            if (c < 0x80) {
                utf8 += static_cast<char>(c);
            } else {
                utf8 += static_cast<char>(0xC0 | c >> 6);
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        EXPECT_EQ(is_plain_name(utf8), plain) << utf8;
    }
}

TEST(PlainNames, WhyANameIsNoPlainName) {
    struct Case {
        std::string name;
        NameFault fault;
        char character;
    };
    const Case cases[] = {
        {"Hachas", NameFault::None, 0},
        {"", NameFault::Empty, 0},
        {"..", NameFault::EndsInDot, 0},
        {"Hachas.", NameFault::EndsInDot, 0},
        {"Hachas ", NameFault::EndsInSpace, 0},
        {"\xC2\xBFHachas? ", NameFault::EndsInSpace, 0},
        {"tab\there", NameFault::ControlCharacter, 0},
        {"\xC2\xBFHachas?", NameFault::Character, '?'},
        {"Hachas: Edici\xC3\xB3n", NameFault::Character, ':'},
        {"a<b>", NameFault::Character, '<'},
        {"aux.json", NameFault::DeviceName, 0},
    };
    for (const Case& c : cases) {
        char character = 0;
        EXPECT_EQ(plain_name_fault(c.name, &character), c.fault) << c.name;
        EXPECT_EQ(character, c.character) << c.name;
        EXPECT_EQ(is_plain_name(c.name), c.fault == NameFault::None) << c.name;
    }
}

TEST(PlainFileNames, SharedArchiveNames) {
    struct Case {
        std::string base, expected;
    };
    const Case cases[] = {
        {"hachas_v1.0", "hachas_v1.0.zip"},
        {"nul", "nul_.zip"},
        {"CON", "CON_.zip"},
        {"com1", "com1_.zip"},
        {"aux", "aux_.zip"},
        {"lpt1", "lpt1_.zip"},
        {"nul_v2", "nul_v2.zip"},
        {"a_v1<2>:3", "a_v1_2__3.zip"},
        {"a_v1\t2\n", "a_v1_2_.zip"},
        {"a_v\xC2\x85x", "a_v_x.zip"},
        {"a_v1/../..", "a_v1_.._...zip"},
        {std::string(300, 'x'), std::string(80, 'x') + ".zip"},
        // Cut on a character boundary: 79 bytes of 'x' and no half of the ñ.
        {std::string(79, 'x') + "\xC3\xB1", std::string(79, 'x') + ".zip"},
    };
    for (const Case& c : cases) {
        const std::string name = plain_file_name(c.base, ".zip", 80);
        EXPECT_EQ(name, c.expected) << c.base;
        EXPECT_TRUE(is_plain_name(name)) << name;
    }
}

TEST(TemplateTexts, ControlBytesDroppedAndWideReplacements) {
    EXPECT_EQ(without_control_bytes("a\tb\r\nc\x7F\xC3\xB1"), "abc\x7F\xC3\xB1");
    std::wstring path = L"models\\__ID__\\__ID___cabeza.vox";
    replace_all(path, L"__ID__", L"mi_mod");
    EXPECT_EQ(path, L"models\\mi_mod\\mi_mod_cabeza.vox");
}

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

TEST(DisplayTexts, ControlCharactersShownAndDirectionControlsDropped) {
    const std::pair<std::string, std::string> cases[] = {
        {"Espadas de Hielo", "Espadas de Hielo"},
        // A terminal's colour change, a bell and a split line, each shown by its picture.
        {"\x1B[31mRojo\x07", "\xE2\x90\x9B[31mRojo\xE2\x90\x87"},
        {"uno\r\ndos\tfin\x7F", "uno\xE2\x90\x8D\xE2\x90\x8A" "dos\xE2\x90\x89" "fin\xE2\x90\xA1"},
        {std::string("a\0b", 3), "a\xE2\x90\x80" "b"},
        // C1 controls (CSI, NEL) and the line and paragraph separators.
        {"a\xC2\x9B" "b\xC2\x85" "c\xE2\x80\xA8" "d\xE2\x80\xA9", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD" "d\xEF\xBF\xBD"},
        // A right-to-left override and an isolate are dropped; the marks of one direction stay.
        {"abc\xE2\x80\xAE" "fed\xE2\x81\xA7x\xE2\x81\xA9", "abcfedx"},
        {"a\xE2\x80\x8F" "b", "a\xE2\x80\x8F" "b"},
        {"\xC3\xB1" "and\xC3\xBA \xF0\x9F\x98\x80", "\xC3\xB1" "and\xC3\xBA \xF0\x9F\x98\x80"},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(text_for_display(text), shown) << text;
}

TEST(DisplayTexts, LongTextsCutByCharactersWithAnEllipsis) {
    EXPECT_EQ(text_for_display("abcdef", 6), "abcdef");
    EXPECT_EQ(text_for_display("abcdefg", 6), "abcdef\xE2\x80\xA6");
    // Characters, not bytes: four two-byte letters fit a cap of four.
    EXPECT_EQ(text_for_display("\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1", 4), "\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1");
    // A dropped direction control takes no room; a stand-in takes one.
    EXPECT_EQ(text_for_display("ab\xE2\x80\xAE" "cd", 4), "abcd");
    EXPECT_EQ(text_for_display("a\nbcd", 3), "a\xE2\x90\x8A" "b\xE2\x80\xA6");
    // Cut once, the text stays as it is when cut again.
    const std::string once = text_for_display(std::string(100000, 'x'), 2000);
    EXPECT_EQ(once, std::string(2000, 'x') + "\xE2\x80\xA6");
    EXPECT_EQ(text_for_display(once, 2000), once);
}
