// A changed settings file's tree text fitted to the tree's width, measured
// here one unit a UTF-16 unit ("…" and the mark included).
#include "editor/tree_node_texts.h"

#include <gtest/gtest.h>

using namespace editor;

namespace {

TEST(TreeNodeTexts, TheMarkAlwaysFitsAndTheTitleGivesWay) {
    const auto units = [](const std::wstring& text) { return int32_t(text.size()); };
    const std::wstring mark = L"  (changed)";  // 11 units
    const struct Case {
        const wchar_t* title;
        int32_t width;
        const wchar_t* shown;
    } cases[] = {
        {L"Chest loot", 21, L"Chest loot  (changed)"},
        {L"Chest loot", 40, L"Chest loot  (changed)"},
        {L"Minimum loot by zone", 30, L"Minimum loot by zo\u2026  (changed)"},
        // Spaces before the "…" go.
        {L"Minimum loot by zone", 20, L"Minimum\u2026  (changed)"},
        {L"Minimum loot by zone", 21, L"Minimum l\u2026  (changed)"},
        {L"Minimum loot by zone", 13, L"M\u2026  (changed)"},
        {L"Minimum loot by zone", 12, L"\u2026  (changed)"},
        {L"Minimum loot by zone", 3, L"\u2026  (changed)"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(testing::Message() << one.width);
        const std::wstring shown = title_with_mark(one.title, mark, one.width, units);
        EXPECT_TRUE(shown == one.shown) << shown.size();
        if (one.width >= 12) EXPECT_LE(units(shown), one.width);
    }
    // A letter beyond the basic plane (a surrogate pair in UTF-16) is never split.
    const std::wstring pair{wchar_t(0xD83D), wchar_t(0xDE00)};
    const std::wstring title = L"Ab" + pair + L"cd";
    EXPECT_TRUE(title_with_mark(title, mark, 17, units) == title + mark);
    EXPECT_TRUE(title_with_mark(title, mark, 16, units) == L"Ab" + pair + L"\u2026" + mark);
    EXPECT_TRUE(title_with_mark(title, mark, 15, units) == L"Ab\u2026" + mark);
}

}  // namespace
