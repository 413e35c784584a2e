// What the settings table's commands do to a file's documents, without a
// window: the game's value put back, English texts written and taken out,
// list entries duplicated and deleted, and which rows then read as changed.
#include "editor/settings_changes.h"

#include <gtest/gtest.h>

#include "editor/settings_rows.h"
#include "foundation/json_writer.h"
#include "tests/editor/editor_test_support.h"

using namespace editor;

namespace {

// "null" stands for a null document (no file).
JsonValue document_of(const char* text) { return text ? parsed_json(text) : JsonValue{}; }

// Compares parsed values, so an expected text may be spaced and broken over lines as it likes. A
// null expected pointer demands a null document, which is a stricter outcome than an empty one:
// "{}" and nullptr are different expectations in the tables below.
void expect_json(const JsonValue& value, const char* expected) {
    // Returns before the comparison further down, so a null pointer never reaches parsed_json.
    if (!expected) {
        EXPECT_EQ(value.kind, JsonKind::Null) << to_pretty_json(value);
        return;
    }
    // On a failure the actual value is printed indented but the expected one as typed in the test,
    // so a difference in layout between the two printouts means nothing.
    EXPECT_TRUE(json_equal(value, parsed_json(expected))) << "is:\n" << to_pretty_json(value) << "expected:\n" << expected;
}

// The danger file of the game, with its English texts.
const char* const kGameDanger = R"({"bands": [{"id": "cradle", "name": "La Cuna", "level": 3},
                                              {"id": "wilds", "name": "Tierras salvajes", "level": 12},
                                              {"id": "deep", "name": "Lo profundo", "level": 40}]})";
// Names only, with no "level" in any entry. The tests lean on that gap: putting a level back finds
// no English counterpart in the game, and must then leave the English copy as it is.
const char* const kGameDangerEnglish =
    R"({"bands": [{"id": "cradle", "name": "The Cradle"}, {"id": "wilds", "name": "The Wilds"},
                  {"id": "deep", "name": "The Deep"}]})";

// Builds a document whose mod starts from the game's own texts. A null argument here means "same
// as the game", unlike in document_of, where it means no document at all; a test that wants a mod
// without English has to clear mod_en itself.
SettingsDocument danger(const char* mod, const char* mod_en) {
    SettingsDocument document;
    document.path = L"world\\danger.json";
    document.game = parsed_json(kGameDanger);
    document.game_en = parsed_json(kGameDangerEnglish);
    // Falls back to a copy of the game's document, so a test can change the mod and still compare
    // it with the unchanged game afterwards.
    document.mod = mod ? parsed_json(mod) : document.game;
    document.mod_en = mod_en ? parsed_json(mod_en) : document.game_en;
    return document;
}

// A null text takes out what stands at the place, and what that leaves
// empty; it never writes null.
TEST(EnglishTexts, ANullTextTakesOutWhatStandsThereAndWhatItLeavesEmpty) {
    // The place is a path into the mod's document, not into the English copy. In the case paired
    // by id, {"bands", "1", "name"} is entry "b" in the mod; its English text stands at index 0,
    // and that one must go, although index 1 of the English list holds "a".
    const struct Case {
        const char* what;
        const char* mod;
        const char* mod_en;
        // Decides what becomes of an English copy that loses its last text: with nullptr here the
        // document turns null, with a game's English file it stays as "{}".
        const char* game_en;  // nullptr: the game has no English file
        PathSegments place;
        // Lists without ids pair by position, so a text goes only from the end. Taking "two" out
        // of the middle of "one", "two", "three" would put "three" beside "dos", which is why that
        // case expects no change.
        const char* after;    // nullptr: no English document left
    } cases[] = {
        {"a member the English copy never had stays missing",
         R"({"bands": [{"id": "cradle", "name": "La Cunita", "level": 999}]})",
         R"({"bands": [{"id": "cradle", "name": "The Little Cradle"}]})", "{}", {"bands", "0", "level"},
         R"({"bands": [{"id": "cradle", "name": "The Little Cradle"}]})"},
        {"a member goes, its entry's other texts stay",
         R"({"bands": [{"id": "cradle", "name": "La Cuna", "hint": "Empieza aquí"}]})",
         R"({"bands": [{"id": "cradle", "name": "The Cradle", "hint": "Start here"}]})", "{}", {"bands", "0", "hint"},
         R"({"bands": [{"id": "cradle", "name": "The Cradle"}]})"},
        {"an entry left with its id alone goes, and so does a list left empty",
         R"({"bands": [{"id": "cradle", "name": "La Cuna"}], "title": "Peligro"})",
         R"({"bands": [{"id": "cradle", "name": "The Cradle"}], "title": "Danger"})", "{}", {"bands", "0", "name"},
         R"({"title": "Danger"})"},
        {"an entry paired by id goes from the middle of its list",
         R"({"bands": [{"id": "a", "name": "A"}, {"id": "b", "name": "B"}]})",
         R"({"bands": [{"id": "b", "name": "Bee"}, {"id": "a", "name": "Ay"}, {"id": "c", "name": "Cee"}]})", "{}",
         {"bands", "1", "name"}, R"({"bands": [{"id": "a", "name": "Ay"}, {"id": "c", "name": "Cee"}]})"},
        {"a copy left with nothing goes when the game has no English file", R"({"name": "Nombre", "level": 2})",
         R"({"name": "Name"})", nullptr, {"name"}, nullptr},
        {"a copy left with nothing stays when the game has an English file", R"({"name": "Nombre"})",
         R"({"name": "Name"})", R"({"name": "Game name"})", {"name"}, "{}"},
        {"a null standing there goes too", R"({"name": "Nombre", "title": "T"})", R"({"name": null, "title": "T"})",
         "{}", {"name"}, R"({"title": "T"})"},
        {"the last text of a list paired by position goes", R"({"tips": ["uno", "dos", "tres"]})",
         R"({"tips": ["one", "two", "three"]})", "{}", {"tips", "2"}, R"({"tips": ["one", "two"]})"},
        {"a text in the middle of a list paired by position stays, the others would move",
         R"({"tips": ["uno", "dos", "tres"]})", R"({"tips": ["one", "two", "three"]})", "{}", {"tips", "1"},
         R"({"tips": ["one", "two", "three"]})"},
        {"nothing to take out of no English document", R"({"name": "Nombre"})", nullptr, nullptr, {"name"}, nullptr},
        {"a place the mod has no value at changes nothing", R"({"name": "Nombre"})", R"({"name": "Name"})", "{}",
         {"missing"}, R"({"name": "Name"})"},
    };
    // Each case builds its own document, so none sees what an earlier one removed. The trace adds
    // the case's description to any failure, since all cases fail at the same lines.
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        SettingsDocument document;
        document.game = parsed_json("{}");
        document.mod = parsed_json(one.mod);
        // Goes through document_of because some cases have no English copy; the mod itself is
        // present in all of them and is parsed directly.
        document.mod_en = document_of(one.mod_en);
        document.game_en = document_of(one.game_en);
        // The default-made JsonValue is the null text. The call must read it as an order to
        // remove, even where the English copy already holds a null, as in the case with "name":
        // null.
        set_english_text(document, one.place, JsonValue{});
        expect_json(document.mod_en, one.after);
    }
}

// Covers both ways of writing: over a text that exists, where only entry 2 of the three may
// change, and into a mod that has no English document yet, where the document has to be created.
TEST(EnglishTexts, ATextIsWrittenAtItsEntrysPlace) {
    SettingsDocument document = danger(nullptr, nullptr);
    set_english_text(document, {"bands", "2", "name"}, json_value_string("The Abyss"));
    expect_json(document.mod_en, R"({"bands": [{"id": "cradle", "name": "The Cradle"},
        {"id": "wilds", "name": "The Wilds"}, {"id": "deep", "name": "The Abyss"}]})");
    SettingsDocument without = danger(R"({"name": "Nombre"})", nullptr);
    // danger() filled this with the game's English texts because its second argument was null, so
    // it is cleared here to get a mod without any.
    without.mod_en = JsonValue{};
    set_english_text(without, {"name"}, json_value_string("Name"));
    expect_json(without.mod_en, R"({"name": "Name"})");
}

// "Use the game's": the game's value and the game's English text, or none.
TEST(GameValues, PuttingTheGamesValueBackNeverWritesNullIntoTheEnglishCopy) {
    // The game's side is the same danger file in all cases. A null mod_en starts from the game's
    // English texts, so those cases also show that these are left alone.
    const struct Case {
        const char* what;
        const char* mod;
        const char* mod_en;
        PathSegments place;
        // What put_game_value must return. It is false where the game has no such entry:
        // "cradle_2" is unknown to it, so level 5 stays and neither document changes.
        bool done;
        const char* mod_after;
        const char* mod_en_after;
    } cases[] = {
        {"a number the game has no English text for",
         R"({"bands": [{"id": "cradle", "name": "La Cunita", "level": 999}, {"id": "wilds", "name": "Tierras salvajes",
             "level": 12}, {"id": "deep", "name": "Lo profundo", "level": 40}]})",
         R"({"bands": [{"id": "cradle", "name": "The Little Cradle"}, {"id": "wilds", "name": "The Wilds"},
             {"id": "deep", "name": "The Deep"}]})",
         {"bands", "0", "level"}, true,
         R"({"bands": [{"id": "cradle", "name": "La Cunita", "level": 3}, {"id": "wilds", "name": "Tierras salvajes",
             "level": 12}, {"id": "deep", "name": "Lo profundo", "level": 40}]})",
         R"({"bands": [{"id": "cradle", "name": "The Little Cradle"}, {"id": "wilds", "name": "The Wilds"},
             {"id": "deep", "name": "The Deep"}]})"},
        {"a name takes the game's English text back",
         R"({"bands": [{"id": "cradle", "name": "La Cunita", "level": 3}, {"id": "wilds", "name": "Tierras salvajes",
             "level": 12}, {"id": "deep", "name": "Lo profundo", "level": 40}]})",
         R"({"bands": [{"id": "cradle", "name": "The Little Cradle"}, {"id": "wilds", "name": "The Wilds"},
             {"id": "deep", "name": "The Deep"}]})",
         {"bands", "0", "name"}, true, kGameDanger, kGameDangerEnglish},
        {"an entry paired by id, wherever it stands",
         R"({"bands": [{"id": "deep", "name": "Lo profundo", "level": 41}, {"id": "cradle", "name": "La Cuna",
             "level": 3}]})",
         nullptr, {"bands", "0", "level"}, true,
         R"({"bands": [{"id": "deep", "name": "Lo profundo", "level": 40}, {"id": "cradle", "name": "La Cuna",
             "level": 3}]})",
         kGameDangerEnglish},
        {"an entry the game hasn't got",
         R"({"bands": [{"id": "cradle", "name": "La Cuna", "level": 3}, {"id": "cradle_2", "name": "La Cuna",
             "level": 5}]})",
         nullptr, {"bands", "1", "level"}, false,
         R"({"bands": [{"id": "cradle", "name": "La Cuna", "level": 3}, {"id": "cradle_2", "name": "La Cuna",
             "level": 5}]})",
         kGameDangerEnglish},
    };
    // Pairing by id shows in the third case: "deep" stands first in the mod with level 41 and must
    // get 40, its own level in the game. Pairing by position would give it 3, the level of
    // "cradle", which is first in the game's list.
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        SettingsDocument document = danger(one.mod, one.mod_en);
        // Checks without stopping, so both documents are still compared when the result is wrong;
        // a refused call has to leave them untouched too.
        EXPECT_EQ(put_game_value(document, one.place), one.done);
        expect_json(document.mod, one.mod_after);
        expect_json(document.mod_en, one.mod_en_after);
    }
}

// A duplicate of an entry with an id has its original's English text under
// its own id; deleting that copy leaves the documents as they were.
TEST(ListEntries, ACopyTakesItsOriginalsEnglishTextAndGoesWithIt) {
    // Starts from a mod equal to the game, so the last two checks can compare against the game's
    // own texts.
    SettingsDocument document = danger(nullptr, nullptr);
    // Index 1 is "wilds"; the copy lands right behind it at index 2 and pushes "deep" to 3. The
    // steps below address the copy at 2, so the test stops here if the duplicate fails.
    ASSERT_TRUE(change_list_entry(document, {"bands"}, 1, ListEntryChange::Duplicate));
    expect_json(document.mod, R"({"bands": [{"id": "cradle", "name": "La Cuna", "level": 3},
        {"id": "wilds", "name": "Tierras salvajes", "level": 12}, {"id": "wilds_2", "name": "Tierras salvajes",
        "level": 12}, {"id": "deep", "name": "Lo profundo", "level": 40}]})");
    expect_json(document.mod_en, R"({"bands": [{"id": "cradle", "name": "The Cradle"},
        {"id": "wilds", "name": "The Wilds"}, {"id": "wilds_2", "name": "The Wilds"},
        {"id": "deep", "name": "The Deep"}]})");
    // The path counts in the mod's list, where index 2 is now "wilds_2"; the lookup has to reach
    // the English entry with that id.
    const JsonValue* shown = counterpart_by_id(document.mod, document.mod_en, {"bands", "2", "name"});
    // Stops the test on a missing counterpart, since the next line reads through the pointer.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, "The Wilds");
    // Deletes the copy, not the original. Its English entry goes as well because the game has no
    // "wilds_2" and no other entry in the mod uses that id.
    ASSERT_TRUE(change_list_entry(document, {"bands"}, 2, ListEntryChange::Delete));
    expect_json(document.mod, kGameDanger);
    expect_json(document.mod_en, kGameDangerEnglish);
}

TEST(ListEntries, DuplicatesAndDeletesKeepTheEnglishListInStep) {
    // The two lists need not be in the same order. In the third case "wolf" is at 0 in the mod but
    // at 1 in the English list, so its copy goes to 1 in the one and to 2 in the other, each time
    // right after its original.
    const struct Case {
        const char* what;
        const char* mod;
        const char* mod_en;
        const char* game;
        const char* game_en;
        // Position in the mod's list, counted from 0.
        uint64_t index;
        ListEntryChange change;
        const char* mod_after;
        // With ids, an English text outlives a deleted entry when the game has that id or another
        // entry of the mod still uses it. With nullptr, a file without English texts must not gain
        // a document through a duplicate.
        const char* mod_en_after;
    } cases[] = {
        {"entries without ids: the English text at the same position is copied",
         R"({"tips": [{"text": "uno"}, {"text": "dos"}]})", R"({"tips": [{"text": "one"}, {"text": "two"}]})",
         R"({"tips": []})", "{}", 0, ListEntryChange::Duplicate,
         R"({"tips": [{"text": "uno"}, {"text": "uno"}, {"text": "dos"}]})",
         R"({"tips": [{"text": "one"}, {"text": "one"}, {"text": "two"}]})"},
        {"entries without ids: the English text at the same position goes",
         R"({"tips": [{"text": "uno"}, {"text": "dos"}]})", R"({"tips": [{"text": "one"}, {"text": "two"}]})",
         R"({"tips": []})", "{}", 0, ListEntryChange::Delete, R"({"tips": [{"text": "dos"}]})",
         R"({"tips": [{"text": "two"}]})"},
        {"a third copy takes the next free id, after its original's English text",
         R"({"mobs": [{"id": "wolf"}, {"id": "wolf_2"}]})",
         R"({"mobs": [{"id": "wolf_2", "name": "Second"}, {"id": "wolf", "name": "Wolf"}]})", R"({"mobs": []})",
         "{}", 0, ListEntryChange::Duplicate, R"({"mobs": [{"id": "wolf"}, {"id": "wolf_3"}, {"id": "wolf_2"}]})",
         R"({"mobs": [{"id": "wolf_2", "name": "Second"}, {"id": "wolf", "name": "Wolf"},
             {"id": "wolf_3", "name": "Wolf"}]})"},
        {"a text left under the copy's id gives way to the original's",
         R"({"mobs": [{"id": "wolf"}]})", R"({"mobs": [{"id": "wolf", "name": "Wolf"}, {"id": "wolf_2", "name": "Old"}]})",
         R"({"mobs": []})", "{}", 0, ListEntryChange::Duplicate, R"({"mobs": [{"id": "wolf"}, {"id": "wolf_2"}]})",
         R"({"mobs": [{"id": "wolf", "name": "Wolf"}, {"id": "wolf_2", "name": "Wolf"}]})"},
        {"an entry without an English text gives its copy none",
         R"({"mobs": [{"id": "wolf"}]})", R"({"mobs": [{"id": "bear", "name": "Bear"}]})", R"({"mobs": []})", "{}", 0,
         ListEntryChange::Duplicate, R"({"mobs": [{"id": "wolf"}, {"id": "wolf_2"}]})",
         R"({"mobs": [{"id": "bear", "name": "Bear"}]})"},
        {"a game's entry deleted keeps the game's English text",
         R"({"mobs": [{"id": "wolf"}, {"id": "bear"}]})", R"({"mobs": [{"id": "wolf", "name": "Wolf"}]})",
         R"({"mobs": [{"id": "wolf"}, {"id": "bear"}]})", R"({"mobs": [{"id": "wolf", "name": "Wolf"}]})", 0,
         ListEntryChange::Delete, R"({"mobs": [{"id": "bear"}]})", R"({"mobs": [{"id": "wolf", "name": "Wolf"}]})"},
        {"an id another entry still has keeps its English text",
         R"({"mobs": [{"id": "wolf", "level": 1}, {"id": "wolf", "level": 2}]})",
         R"({"mobs": [{"id": "wolf", "name": "Wolf"}]})", R"({"mobs": []})", "{}", 1, ListEntryChange::Delete,
         R"({"mobs": [{"id": "wolf", "level": 1}]})", R"({"mobs": [{"id": "wolf", "name": "Wolf"}]})"},
        {"a file without English texts", R"({"mobs": [{"id": "wolf"}]})", nullptr, R"({"mobs": []})", nullptr, 0,
         ListEntryChange::Duplicate, R"({"mobs": [{"id": "wolf"}, {"id": "wolf_2"}]})", nullptr},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        SettingsDocument document;
        document.mod = parsed_json(one.mod);
        document.mod_en = document_of(one.mod_en);
        document.game = parsed_json(one.game);
        document.game_en = document_of(one.game_en);
        // Each mod in the table has a single member, "tips" or "mobs", so its first key names the
        // list to change. A case with a second member would have to put its list first.
        const PathSegments list{document.mod.members[0].key};
        // Every case expects success, including those where the English list stays as it was: the
        // result tells of the change to the mod's list.
        EXPECT_TRUE(change_list_entry(document, list, one.index, one.change));
        expect_json(document.mod, one.mod_after);
        expect_json(document.mod_en, one.mod_en_after);
    }
    // Refused calls: index 3 is one past the last of the three bands, and "nothing" names no list
    // in the document.
    SettingsDocument document = danger(nullptr, nullptr);
    EXPECT_FALSE(change_list_entry(document, {"bands"}, 3, ListEntryChange::Delete));
    EXPECT_FALSE(change_list_entry(document, {"nothing"}, 0, ListEntryChange::Duplicate));
    // Numbering starts at 2 and skips ids in use: "wolf_2" is taken, so the answer is "wolf_3".
    // The entry without an id is passed over.
    EXPECT_EQ(unused_copy_id(parsed_json(R"([{"id":"wolf"},{"id":"wolf_2"},{"x":1}])"), "wolf"), "wolf_3");
    // The suffix is added even when the bare id is free: no entry is called "bear", yet the answer
    // is "bear_2".
    EXPECT_EQ(unused_copy_id(parsed_json(R"([{"id":"wolf"}])"), "bear"), "bear_2");
}

}  // namespace
