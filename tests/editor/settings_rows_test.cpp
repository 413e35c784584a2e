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

}  // namespace
