// The settings table's rows without a window.
#include "editor/settings_rows.h"

#include <gtest/gtest.h>

#include "foundation/json_parser.h"

using namespace editor;

namespace {

// Every lookup takes the first member of a repeated key: a row for a later
// one would show its value and change the first one's.
TEST(SettingsRowsOfADocument, ARepeatedKeyGivesOneRowForItsFirstMember) {
    JsonValue document;
    JsonError error;
    ASSERT_TRUE(parse_json_value(R"({"level": 1, "night": {"level": 2}, "level": 3, "night": [4]})", document, error));
    std::vector<SettingsRow> rows;
    std::string notes;
    PathSegments path;
    flatten_settings_document(document, path, 0, rows, notes);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].key_path, (PathSegments{"level"}));
    EXPECT_EQ(rows[1].key_path, (PathSegments{"night"}));
    EXPECT_EQ(rows[1].kind, RowKind::Group);
    EXPECT_EQ(rows[2].key_path, (PathSegments{"night", "level"}));
    for (const SettingsRow& row : rows) {
        const JsonValue* value = json_at_segments(document, row.key_path);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(settings_row_kind(*value), row.kind);
    }
    EXPECT_EQ(json_at_segments(document, rows[2].key_path)->number, 2);
}

// The count stops at the bound, whatever the document's size, and never says
// a document fits that flattens to more rows.
TEST(SettingsRowsOfADocument, TheRowCountIsBoundedAndNeverBelowTheRowsMade) {
    struct Case {
        const char* json;
        size_t most;
        bool fits;
    } const cases[] = {
        {R"({"a": 1, "b": [1, 2, 3], "c": {"d": 2}})", 4, true},
        {R"({"a": 1, "b": [1, 2, 3], "c": {"d": 2}})", 3, false},
        {R"([{"x": 1, "y": 2}, {"x": 3}])", 5, true},
        {R"([{"x": 1, "y": 2}, {"x": 3}])", 4, false},
        {R"([1, "dos", null])", 3, true},
        {R"([1, "dos", null])", 2, false},
        {R"({"comment": "a note", "_why": "another", "level": 1})", 3, true},
        {R"(7)", 0, true},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.json);
        JsonValue document;
        JsonError error;
        ASSERT_TRUE(parse_json_value(one.json, document, error));
        EXPECT_EQ(settings_rows_at_most(document, one.most), one.fits);
        std::vector<SettingsRow> rows;
        std::string notes;
        PathSegments path;
        flatten_settings_document(document, path, 0, rows, notes);
        if (one.fits) EXPECT_LE(rows.size(), one.most);
    }
    // A million elements: refused having looked at no more than the bound.
    JsonValue huge = json_value_empty_array();
    huge.items.resize(1000000, json_value_number(1));
    EXPECT_FALSE(settings_rows_at_most(huge, 20000));
    EXPECT_TRUE(settings_rows_at_most(huge, 1000000));
}

}  // namespace
