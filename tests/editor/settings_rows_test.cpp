// The settings table's rows without a window.
#include "editor/settings_rows.h"

#include <gtest/gtest.h>

#include <utility>

#include "foundation/json_parser.h"
#include "tests/editor/editor_test_support.h"

using namespace editor;

namespace {

// The first steps guide of the game, with its English texts.
const char* const kGuide = R"({"steps": [{"id": "craft", "heading": "Haz una mesa"},
                                         {"id": "mine", "heading": "Baja a la mina"},
                                         {"id": "boss", "heading": "Vence al jefe"}],
                              "junk": [{"item": "stick", "max": 5}, {"item": "bone", "max": 3}]})";
// The ids and their order match kGuide, but there is no "junk" here, so only the steps have an
// English text to pair with. A case that leaves mod_en null borrows this document unchanged and so
// differs from the game in its Spanish part alone.
const char* const kGuideEnglish = R"({"steps": [{"id": "craft", "heading": "Make a table"},
                                                {"id": "mine", "heading": "Go down the mine"},
                                                {"id": "boss", "heading": "Beat the boss"}]})";

// Which rows read as changed, and the game's value beside each, after the
// player's change: list entries with an id pair with the game's entry of
// that id, those without one by position.
TEST(SettingsRowsOfADocument, EntriesWithIdsPairWithTheGamesByIdTheOthersByPosition) {
    // The lists of changed rows name the containers too: a list or entry is expected to read as
    // changed when something inside it differs, or when its entries were deleted or moved. With
    // "mine" moved to the front, only "steps" is marked, because each entry still equals the
    // game's entry of its own id.
    const struct Case {
        const char* what;
        const char* mod;
        const char* mod_en;  // nullptr: as the game's
        // Every row the change marks; the other rows read as unchanged.
        std::vector<PathSegments> changed;
        // A row and the game's value shown beside it ("—": none).
        std::vector<std::pair<PathSegments, std::string>> game_values;
    } cases[] = {
        {"an entry with an id duplicated",
         R"({"steps": [{"id": "craft", "heading": "Haz una mesa"}, {"id": "craft_2", "heading": "Haz una mesa"},
                       {"id": "mine", "heading": "Baja a la mina"}, {"id": "boss", "heading": "Vence al jefe"}],
             "junk": [{"item": "stick", "max": 5}, {"item": "bone", "max": 3}]})",
         R"({"steps": [{"id": "craft", "heading": "Make a table"}, {"id": "craft_2", "heading": "Make a table"},
                       {"id": "mine", "heading": "Go down the mine"}, {"id": "boss", "heading": "Beat the boss"}]})",
         {{"steps"}, {"steps", "1"}, {"steps", "1", "id"}, {"steps", "1", "heading"}},
         {{{"steps", "1", "id"}, "—"}, {{"steps", "1", "heading"}, "—"}, {{"steps", "2", "id"}, "mine"},
          {{"steps", "2", "heading"}, "Baja a la mina"}, {{"steps", "3", "heading"}, "Vence al jefe"}}},
        {"an entry with an id deleted",
         R"({"steps": [{"id": "mine", "heading": "Baja a la mina"}, {"id": "boss", "heading": "Vence al jefe"}],
             "junk": [{"item": "stick", "max": 5}, {"item": "bone", "max": 3}]})",
         nullptr, {{"steps"}}, {{{"steps", "0", "heading"}, "Baja a la mina"}, {{"steps", "1", "id"}, "boss"}}},
        {"an English text changed on an entry after a deleted one",
         R"({"steps": [{"id": "mine", "heading": "Baja a la mina"}, {"id": "boss", "heading": "Vence al jefe"}],
             "junk": [{"item": "stick", "max": 5}, {"item": "bone", "max": 3}]})",
         R"({"steps": [{"id": "craft", "heading": "Make a table"}, {"id": "mine", "heading": "Go down the mine"},
                       {"id": "boss", "heading": "Beat the last boss"}]})",
         {{"steps"}, {"steps", "1"}, {"steps", "1", "heading"}}, {}},
        {"entries with ids in another order", R"({"steps": [{"id": "mine", "heading": "Baja a la mina"},
            {"id": "craft", "heading": "Haz una mesa"}, {"id": "boss", "heading": "Vence al jefe"}],
            "junk": [{"item": "stick", "max": 5}, {"item": "bone", "max": 3}]})",
         nullptr, {{"steps"}}, {{{"steps", "0", "heading"}, "Baja a la mina"}}},
        {"an entry without an id deleted: the ones after it pair by position",
         R"({"steps": [{"id": "craft", "heading": "Haz una mesa"}, {"id": "mine", "heading": "Baja a la mina"},
                       {"id": "boss", "heading": "Vence al jefe"}], "junk": [{"item": "bone", "max": 3}]})",
         nullptr, {{"junk"}, {"junk", "0"}, {"junk", "0", "item"}, {"junk", "0", "max"}},
         {{{"junk", "0", "item"}, "stick"}}},
        {"a list emptied", R"({"steps": [], "junk": []})", nullptr, {{"steps"}, {"junk"}}, {}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        SettingsDocument document;
        document.game = parsed_json(kGuide);
        document.game_en = parsed_json(kGuideEnglish);
        document.mod = parsed_json(one.mod);
        // Falling back to the game's English keeps a case about the Spanish document from marking
        // rows through a missing translation.
        document.mod_en = one.mod_en ? parsed_json(one.mod_en) : document.game_en;
        std::vector<SettingsRow> rows;
        std::string notes;
        PathSegments path;
        // The rows come from the mod's document alone, so an entry the game has and the mod
        // deleted gets no row; its loss shows in the mark of the list that held it.
        flatten_settings_document(document.mod, path, 0, rows, notes);
        for (const SettingsRow& row : rows) {
            // Each row is checked in both directions: one marked without being listed fails just
            // as one listed but left unmarked. The joined place, such as /steps/1/id, only names
            // the row in the failure message.
            bool expected = false;
            for (const PathSegments& changed : one.changed) expected = expected || changed == row.key_path;
            std::string place;
            for (const std::string& segment : row.key_path) place += "/" + segment;
            EXPECT_EQ(settings_row_changed(document, row), expected) << place;
        }
        for (const auto& [place, shown] : one.game_values) {
            // The place is a path in the mod, not in the game. With craft_2 inserted at index 1,
            // steps/2/id is "mine", which the game holds at index 1; a lookup by position would
            // give "boss". A null result means the game has no counterpart, which the table writes
            // as "—".
            const JsonValue* game = game_value_at(document, place);
            EXPECT_EQ(game ? game->text : std::string("—"), shown) << place.back();
        }
    }
}

// The game's English text of a row follows the same pairing.
TEST(SettingsRowsOfADocument, TheGamesEnglishTextPairsAsTheGamesValue) {
    SettingsDocument document;
    document.game = parsed_json(kGuide);
    document.game_en = parsed_json(kGuideEnglish);
    // "boss" is entry 0 here and entry 2 in the game, so a pairing by position would return "Make
    // a table" instead of "Beat the boss".
    document.mod = parsed_json(R"({"steps": [{"id": "boss", "heading": "Vence al jefe"}]})");
    document.mod_en = document.game_en;
    const JsonValue* english = game_english_at(document, {"steps", "0", "heading"});
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->text, "Beat the boss");
    // The documents are emptied one at a time: without the English one the lookup gives null
    // although the game's entry still pairs, and without the game's own document there is no value
    // either.
    document.game_en = JsonValue{};
    EXPECT_EQ(game_english_at(document, {"steps", "0", "heading"}), nullptr);
    document.game = JsonValue{};
    EXPECT_EQ(game_value_at(document, {"steps", "0", "heading"}), nullptr);
}

// Every lookup takes the first member of a repeated key: a row for a later
// one would show its value and change the first one's.
TEST(SettingsRowsOfADocument, ARepeatedKeyGivesOneRowForItsFirstMember) {
    JsonValue document;
    JsonError error;
    // Both "level" and "night" are repeated, and the second "night" has another kind. Three rows
    // are expected: level, night and night/level. The later level 3 and the list [4] add none.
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
        // Each row's path is looked up again in the document. Had the row for "night" been made
        // from the list [4], its kind would differ from that of the object the lookup finds first.
        const JsonValue* value = json_at_segments(document, row.key_path);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(settings_row_kind(*value), row.kind);
    }
    // The value 2 tells the level inside "night" from the outer ones, which are 1 and 3.
    EXPECT_EQ(json_at_segments(document, rows[2].key_path)->number, 2);
}

// The count stops at the bound, whatever the document's size, and never says
// a document fits that flattens to more rows.
TEST(SettingsRowsOfADocument, TheRowCountIsBoundedAndNeverBelowTheRowsMade) {
    // The bound is inclusive, and the first cases come in pairs around it. The object with a, b
    // and c makes four rows (a, b, c, c/d), since a plain list of numbers is one row, so 4 fits
    // and 3 doesn't. A root list counts its elements: two entries with three fields between them
    // make 5.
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
        // A fit promises no more rows than the bound, not exactly that many. Texts under "comment"
        // and "_why" go to the notes, so that document fits in 3 and makes fewer rows.
        if (one.fits) EXPECT_LE(rows.size(), one.most);
    }
    // A million elements: refused having looked at no more than the bound.
    JsonValue huge = json_value_empty_array();
    // The two bounds below give both answers on one document: 20000 is passed long before the end,
    // while 1000000 equals the element count and still fits.
    huge.items.resize(1000000, json_value_number(1));
    EXPECT_FALSE(settings_rows_at_most(huge, 20000));
    EXPECT_TRUE(settings_rows_at_most(huge, 1000000));
}

}  // namespace
