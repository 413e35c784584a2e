// A content form's values going back into the entry, without a window: what
// the player left as it was shown stays exactly as it was read; what the
// player changed is taken from the input.
#include "editor/entry_form_values.h"

#include <gtest/gtest.h>

#include "editor/value_texts.h"
#include "foundation/json_parser.h"
#include "foundation/json_writer.h"
#include "foundation/platform.h"
#include "tests/editor/editor_test_support.h"

using namespace editor;

namespace {

// A text that does not parse marks the test as failed but does not stop it, so the cases after it
// still run.
JsonValue parse(const std::string& text) {
    JsonValue value;
    JsonError error;
    EXPECT_TRUE(parse_json_value(text, value, error)) << text;
    return value;
}

// One line of JSON, containers inside containers too.
void append_compact(const JsonValue& value, std::string& out) {
    // Containers are laid out here by recursion, with no spaces and with members in their stored
    // order. Expected texts must be written the same way: {"w":2}, not {"w": 2}.
    if (value.kind == JsonKind::Array || value.kind == JsonKind::Object) {
        const bool array = value.kind == JsonKind::Array;
        out += array ? '[' : '{';
        const size_t count = array ? value.items.size() : value.members.size();
        for (size_t i = 0; i < count; ++i) {
            if (i > 0) out += ',';
            if (!array) out.append(quote_json_string(value.members[i].key)).append(":");
            append_compact(array ? value.items[i] : value.members[i].value, out);
        }
        out += array ? ']' : '}';
        return;
    }
    // Only scalars get this far, so write_json_compact never has to lay out a list or a group.
    std::string scalar;
    write_json_compact(value, scalar, 1000);
    out += scalar;
}

// Comparing these texts also checks the order of members and digits that a double can't hold:
// 9007199254740993 and 9007199254740992 are the same double but different texts.
std::string compact(const JsonValue& value) {
    std::string out;
    append_compact(value, out);
    return out;
}

// Both labels are the key, so a message names the field the same way in either language, as in 'v'
// must be a number. Tests that check label texts set their own afterwards.
FieldDef field_of(FieldKind kind, const char* key) {
    FieldDef field;
    field.kind = kind;
    field.key = key;
    field.label_es = field.label_en = key;
    return field;
}

// Only the text is set, which is all an edit box has; the choice and the ticks keep their
// defaults.
InputReading text_reading(const std::string& text) {
    InputReading reading;
    reading.text = utf8_to_wide(text);
    return reading;
}

// What an edit box shows for the stored value, as the form builds it.
InputReading shown_in_box(const JsonValue& document, const FieldDef& field) {
    // The path may lead nowhere, as key v does in {"w": 1}, and the stored value may be of another
    // kind than the field. Text fields go through number_field_text as well.
    const std::string text = number_field_text(json_find_path(document, field.key), field.kind);
    return field.kind == FieldKind::MultiLineText ? InputReading{to_multiline_edit_text(text), -1, {}}
                                                  : text_reading(text);
}

// Every kind of value an edit box can't show as it is stays when the box is
// left alone, whatever it shows for it.
TEST(FormValues, BoxesLeftAloneKeepWhatWasRead) {
    // The values fall into groups: fractions with many digits, whole numbers past what a double
    // holds exactly (9007199254740993 is 2^53 + 1), spellings such as 2.50 and -0 that equal a
    // shorter number, and values of the wrong kind for the field. In the last case the member is
    // missing, and leaving the box alone must not create it.
    const struct {
        FieldKind kind;
        const char* document;
    } cases[] = {
        {FieldKind::Decimal, R"({"v": 9.123456789})"},
        {FieldKind::Decimal, R"({"v": 0.123456789})"},
        {FieldKind::Decimal, R"({"v": 1234567.5})"},
        {FieldKind::Integer, R"({"v": 2.5})"},
        {FieldKind::Integer, R"({"v": 9007199254740993})"},
        {FieldKind::Integer, R"({"v": 12345678901234567890})"},
        {FieldKind::Decimal, R"({"v": 2.50})"},
        {FieldKind::Decimal, R"({"v": -0})"},
        {FieldKind::Integer, R"({"v": true})"},
        {FieldKind::Integer, R"({"v": "12abc"})"},
        {FieldKind::Integer, R"({"v": [1, 2]})"},
        {FieldKind::Percent, R"({"v": 0.333333333})"},
        {FieldKind::Text, R"({"v": 42})"},
        {FieldKind::Text, R"({"v": "line\r\nbreak"})"},
        {FieldKind::Text, R"({"v": null})"},
        {FieldKind::MultiLineText, R"({"v": "line\r\nbreak"})"},
        {FieldKind::MultiLineText, R"({"v": {"es": "a"}})"},
        {FieldKind::Decimal, R"({"w": 1})"},
    };
    for (const auto& c : cases) {
        const FieldDef field = field_of(c.kind, "v");
        const JsonValue read = parse(c.document);
        JsonValue document = read;
        // Taken before the write, because write_plain_input changes the document in place.
        const InputReading shown = shown_in_box(document, field);
        std::string message;
        // The same reading goes in as what the form showed and as what it holds now; that equality
        // is what "left alone" means to write_plain_input.
        EXPECT_TRUE(write_plain_input(field, {}, shown, shown, document, message)) << c.document << message;
        // The text comparison prints both sides readably when it fails; json_equal, next, does not
        // depend on how the writer spells a value.
        EXPECT_EQ(compact(document), compact(read)) << c.document;
        EXPECT_TRUE(json_equal(document, read)) << c.document;
    }
}

// Each case builds the reading the form would show for the document, then passes a different text
// as the current one. What is written has to come from the typed text and not from the stored
// value.
TEST(FormValues, ChangedBoxesTakeWhatWasTyped) {
    // Needed for the whole test, since the refusal compared at the end of the loop is the English
    // one.
    InterfaceLanguage english(true);
    // Halves round away from zero (2.5 gives 3, -2,5 gives -3), a comma works as a decimal point,
    // and a percentage is stored as a fraction (29 gives 0.29). An emptied number box removes its
    // member, while 43 typed in a text box becomes the text "43". Typing 9007199254740993 over
    // 9007199254740992 has to count as a change although both are the same double, so a comparison
    // as doubles would miss it.
    const struct {
        FieldKind kind;
        const char* document;
        const char* typed;
        const char* result;  // "" when the form refuses it
    } cases[] = {
        {FieldKind::Integer, R"({"v": 2.5})", "2.5 ", R"({"v":3})"},
        {FieldKind::Integer, R"({"v": 2.5})", "-2,5", R"({"v":-3})"},
        {FieldKind::Decimal, R"({"v": 1})", "7,5", R"({"v":7.5})"},
        {FieldKind::Percent, R"({"v": 0.5})", "29", R"({"v":0.29})"},
        {FieldKind::Decimal, R"({"v": 1, "w": 2})", "", R"({"w":2})"},
        {FieldKind::Decimal, R"({"v": 1})", "12abc", ""},
        {FieldKind::Text, R"({"v": 42})", "43", R"({"v":"43"})"},
        {FieldKind::Text, R"({})", "", R"({})"},
        {FieldKind::MultiLineText, R"({"v": "a\r\nb"})", "a\r\nc", R"({"v":"a\nc"})"},
        {FieldKind::Decimal, R"({"s": {"x": 1}})", "4", R"({"s":{"x":1},"v":4})"},
        {FieldKind::Integer, R"({"v": 1})", "12345678901234567890", R"({"v":12345678901234567890})"},
        {FieldKind::Decimal, R"({"v": 9007199254740992})", "9007199254740993", R"({"v":9007199254740993})"},
        {FieldKind::Decimal, R"({"v": 2.50})", "2.5", R"({"v":2.5})"},
        // A whole-number box rounds the digits typed, not the double: below
        // 2^53 too, where the double has already rounded the fraction.
        {FieldKind::Integer, R"({"v": 1})", "4503599627370496.5", R"({"v":4503599627370497})"},
        {FieldKind::Integer, R"({"v": 1})", "-2251799813685248,4999", R"({"v":-2251799813685248})"},
        {FieldKind::Integer, R"({"v": 1})", "1.5e3", R"({"v":1500})"},
        // And past 2^53, where it holds only some of the whole numbers.
        {FieldKind::Integer, R"({"v": 1})", "9007199254740993.4", R"({"v":9007199254740993})"},
        {FieldKind::Integer, R"({"v": 1})", " 9007199254740993,5", R"({"v":9007199254740994})"},
        {FieldKind::Integer, R"({"v": 1})", "-9007199254740994.5", R"({"v":-9007199254740995})"},
        {FieldKind::Integer, R"({"v": 1})", "9.0071992547409934e15", R"({"v":9007199254740993})"},
        {FieldKind::Integer, R"({"v": 1})", "+12345678901234567890.9", R"({"v":12345678901234567891})"},
        {FieldKind::Integer, R"({"v": 1})", "99999999999999999999.5", R"({"v":100000000000000000000})"},
        {FieldKind::Integer, R"({"v": 1})", "900719925474099300e-2", R"({"v":9007199254740993})"},
        {FieldKind::Decimal, R"({"v": 1})", "9007199254740993.4", R"({"v":9007199254740993.4})"},
    };
    // Two cases show why the digits are rounded. As a double, 4503599627370496.5 (2^52 + 0.5)
    // becomes ...496, so its half would be lost; the digits give ...497. As a double,
    // -2251799813685248.4999 becomes ...248.5, which would round to ...249; the digits give
    // ...248. In 99999999999999999999.5 the carry runs through every digit and makes the number
    // one digit longer.
    for (const auto& c : cases) {
        const FieldDef field = field_of(c.kind, "v");
        JsonValue document = parse(c.document);
        const InputReading shown = shown_in_box(document, field);
        std::string message;
        const bool taken = write_plain_input(field, {}, shown, text_reading(c.typed), document, message);
        // An empty expected text means refusal. It can't be confused with an emptied document,
        // which is written {}.
        EXPECT_EQ(taken, *c.result != '\0') << c.typed;
        // Only the "12abc" case is refused, so one fixed message is enough; another refused case
        // with a different message would need a column of its own.
        if (taken) EXPECT_EQ(compact(document), c.result) << c.typed;
        else EXPECT_EQ(message, "'v' must be a number (for example 12 or 0.5)");
    }
}

// The stored name is true, which is no text, so the box is taken to show nothing. Being left alone
// does not excuse a required field from holding something.
TEST(FormValues, RequiredTextsAreCheckedLeftAloneOrNot) {
    InterfaceLanguage spanish(false);
    FieldDef name = field_of(FieldKind::Text, "name");
    name.label_es = "Nombre";
    name.required = true;
    JsonValue document = parse(R"({"name": true})");
    const InputReading empty = text_reading("");
    std::string message;
    // Shown and current readings are equal here, and the write still fails: the check for a
    // required text must not be skipped for an untouched box.
    EXPECT_FALSE(write_plain_input(name, {}, empty, empty, document, message));
    EXPECT_EQ(message, "«Nombre» no puede quedar vacío");
    // Typing a text replaces the value of the wrong kind, so the form itself can repair such an
    // entry.
    EXPECT_TRUE(write_plain_input(name, {}, empty, text_reading("Lobo"), document, message));
    EXPECT_EQ(compact(document), R"({"name":"Lobo"})");
}

// Readings of a list carry the position of the choice in options: 0 is the empty one, shown as
// none, and 2 is "hostile". The value is written only when the position differs from the one
// shown.
TEST(FormValues, DropDownListsWriteOnlyAChangedChoice) {
    const std::vector<std::string> options = {"", "passive", "hostile"};
    FieldDef temper = field_of(FieldKind::Choice, "temper");
    // Lets the list offer none, so going from position 2 to 0 takes the member out of the entry
    // instead of storing an empty text.
    temper.may_be_none = true;
    const struct {
        const char* document;
        int32_t shown, now;
        const char* result;
    } cases[] = {
        {R"({"temper": 7})", 0, 0, R"({"temper":7})"},  // a number where a choice goes shows "(none)"
        {R"({"temper": 7})", 0, 2, R"({"temper":"hostile"})"},
        {R"({"temper": "hostile"})", 2, 0, R"({})"},
        {R"({"temper": "hostile"})", 2, -1, R"({"temper":"hostile"})"},
    };
    // The first two cases start from the same 7, shown as position 0. Staying at 0 keeps the 7,
    // and moving to 2 replaces it with "hostile". In the last case the position is -1, no
    // selection at all, and the stored value stays although the position has changed.
    for (const auto& c : cases) {
        JsonValue document = parse(c.document);
        std::string message;
        ASSERT_TRUE(write_plain_input(temper, options, {L"", c.shown, {}}, {L"", c.now, {}}, document, message));
        EXPECT_EQ(compact(document), c.result) << c.document << " " << c.now;
    }
    // When an option appears twice the last one is found: "a" is at 0 and 2, and the result is 2.
    // A text that is not among the options gives -1.
    EXPECT_EQ(matching_option({"a", "b", "a"}, "a"), 2);
    EXPECT_EQ(matching_option({"a"}, "z"), -1);
    // A missing member reads as the empty choice, the same text as the first option above.
    EXPECT_EQ(stored_choice(nullptr), "");
}

// A tick stands for the offered biome at the same position, so {false, true, false} means only
// forest. The form can show nothing else, and a list may hold more than that, so a change has to
// be merged into the stored list instead of replacing it.
TEST(FormValues, BiomeListsKeepWhatTheyDoNotOffer) {
    InterfaceLanguage english(true);
    const std::vector<std::string> offered = {"ocean", "forest", "desert"};
    FieldDef biomes = field_of(FieldKind::BiomeList, "spawn.biomes");
    // With ocean newly ticked, forest, mystery_biome and 7 keep their places and ocean goes at the
    // end. With forest unticked and desert ticked, forest is taken out and desert is added after
    // mystery_biome. The untouched list that holds forest twice keeps both, and a plain text where
    // a list goes shows no ticks and also survives.
    const struct {
        const char* document;
        std::vector<bool> ticks;
        const char* result;
    } cases[] = {
        // Left alone: as read, whatever it holds.
        {R"({"spawn": {"biomes": ["forest", "mystery_biome", 7, "forest"]}})", {false, true, false},
         R"({"spawn":{"biomes":["forest","mystery_biome",7,"forest"]}})"},
        {R"({"spawn": {"biomes": "forest"}})", {false, false, false}, R"({"spawn":{"biomes":"forest"}})"},
        // Changed: unknown values and elements that are no text stay in place.
        {R"({"spawn": {"biomes": ["forest", "mystery_biome", 7]}})", {true, true, false},
         R"({"spawn":{"biomes":["forest","mystery_biome",7,"ocean"]}})"},
        {R"({"spawn": {"biomes": ["forest", "mystery_biome"]}})", {false, false, true},
         R"({"spawn":{"biomes":["mystery_biome","desert"]}})"},
        {R"({})", {false, true, false}, R"({"spawn":{"biomes":["forest"]}})"},
    };
    for (const auto& c : cases) {
        JsonValue document = parse(c.document);
        // The ticks shown come from the document itself, so whether a case counts as changed
        // depends on how stored_biome_ticks reads it.
        const InputReading shown{L"", -1, stored_biome_ticks(json_find_path(document, biomes.key), offered)};
        std::string message;
        ASSERT_TRUE(write_plain_input(biomes, offered, shown, {L"", -1, c.ticks}, document, message)) << c.document;
        EXPECT_EQ(compact(document), c.result) << c.document;
    }
    // The result is as long as the offered list, and 3 and "x" tick nothing. The parsed temporary
    // lives until the end of the whole comparison, so the pointer json_find_path returns into it
    // stays valid.
    EXPECT_EQ(stored_biome_ticks(json_find_path(parse(R"({"b": ["desert", 3, "x"]})"), "b"), offered),
              (std::vector<bool>{false, false, true}));

    // A dungeon needs a biome: one it keeps counts, none at all is refused.
    FieldDef dungeon = field_of(FieldKind::BiomeList, "biomes");
    // This flag turns on the rule that the list must not end up without a biome; the lists above
    // had no such rule.
    dungeon.dungeon_biomes = true;
    const std::vector<bool> none(3, false);
    std::string message;
    JsonValue kept = parse(R"({"biomes": ["mystery_biome", "forest"]})");
    // Forest was ticked and no longer is, so no box is ticked at the end. The write still succeeds
    // because mystery_biome, which no box shows, stays in the list.
    EXPECT_TRUE(write_plain_input(dungeon, offered, {L"", -1, {false, true, false}}, {L"", -1, none}, kept, message));
    EXPECT_EQ(compact(kept), R"({"biomes":["mystery_biome"]})");
    // Left alone, only the first document passes, since it still holds forest; an empty or missing
    // list is refused even untouched. With every tick off, all three are refused.
    for (const char* text : {R"({"biomes": ["forest"]})", R"({"biomes": []})", R"({})"}) {
        JsonValue document = parse(text);
        const InputReading shown{L"", -1, stored_biome_ticks(json_find(document, "biomes"), offered)};
        message.clear();
        const bool left_alone = write_plain_input(dungeon, offered, shown, shown, document, message);
        EXPECT_EQ(left_alone, std::string(text) == R"({"biomes": ["forest"]})") << text;
        // Runs on the same document as the call before it, which works because neither call may
        // change it; the comparison below checks both at once.
        EXPECT_FALSE(write_plain_input(dungeon, offered, shown, {L"", -1, none}, document, message)) << text;
        EXPECT_EQ(message, "Tick at least one biome where the dungeon can appear.");
        EXPECT_EQ(compact(document), compact(parse(text))) << "a refused biome list changes nothing";
    }
}

// A value typed where the file holds something that can't take it on the
// way (a text where a list goes, a list where a group of values goes) is
// refused with the field's name, and nothing is made up in its place.
TEST(FormValues, APathThroughAValueThatCantHoldItIsRefused) {
    // In a path, a number such as the 0 of km.0 is a place in a list and a name is a member of a
    // group. The message names the value that blocks the way: for a.b.c in {"a": {"b": true}} that
    // is a.b, neither a nor the whole path. The last case is no such block: the text is at the end
    // of the path, where the typed number simply replaces it.
    const struct {
        FieldKind kind;
        const char* key;
        const char* document;
        InputReading now;
        const char* result;  // "" when refused
        const char* where;   // what the message says holds something else
        const char* holds;
    } cases[] = {
        {FieldKind::Decimal, "km.0", R"({"km": "lejos"})", text_reading("3"), "", "km", "a text where a list goes"},
        {FieldKind::Integer, "km.1", R"({"km": 4})", text_reading("3"), "", "km", "a number where a list goes"},
        {FieldKind::Text, "spawn.name", R"({"spawn": ["a"]})", text_reading("x"), "", "spawn",
         "a list where a group of values goes"},
        {FieldKind::Choice, "a.b.c", R"({"a": {"b": true}})", {L"", 1, {}}, "", "a.b",
         "a yes or no where a group of values goes"},
        {FieldKind::BiomeList, "spawn.biomes", R"({"spawn": "x"})", {L"", -1, {true}}, "", "spawn",
         "a text where a group of values goes"},
        // What is missing or null is made; a list and a group are walked.
        {FieldKind::Decimal, "km.0", R"({"km": null})", text_reading("3"), R"({"km":[3]})", "", ""},
        {FieldKind::Decimal, "km.1", R"({"km": [1, 2]})", text_reading("3"), R"({"km":[1,3]})", "", ""},
        {FieldKind::Decimal, "km.0", R"({})", text_reading("3"), R"({"km":[3]})", "", ""},
        {FieldKind::Text, "spawn.name", R"({"spawn": {"x": 1}})", text_reading("y"), R"({"spawn":{"x":1,"name":"y"}})",
         "", ""},
        {FieldKind::Decimal, "v", R"({"v": "lejos"})", text_reading("3"), R"({"v":3})", "", ""},
    };
    // Both languages run over the same cases, and each case parses its document again, so the
    // first round leaves nothing behind for the second.
    for (const bool english : {true, false}) {
        InterfaceLanguage language(english);
        for (const auto& c : cases) {
            // The loops share their checks, so this names the case in any failure reported below.
            SCOPED_TRACE(std::string(c.key) + " " + c.document);
            FieldDef field = field_of(c.kind, c.key);
            field.label_es = "Desde (km del inicio)";
            field.label_en = "From (km from spawn)";
            const std::vector<std::string> options = {"", "hostile"};
            const std::vector<std::string> biomes = {"forest"};
            JsonValue document = parse(c.document);
            // The shown reading must differ from the current one, or the write would count as left
            // alone and never follow the path. So the list starts at position 0 against 1, and the
            // biome starts unticked against ticked.
            const InputReading shown = c.kind == FieldKind::Choice      ? InputReading{L"", 0, {}}
                                       : c.kind == FieldKind::BiomeList ? InputReading{L"", -1, {false}}
                                                                        : shown_in_box(document, field);
            std::string message;
            // The options argument means different things by kind: the offered biomes for a biome
            // list, the choices for a drop-down list.
            const bool taken = write_plain_input(field, c.kind == FieldKind::BiomeList ? biomes : options, shown,
                                                 c.now, document, message);
            EXPECT_EQ(taken, *c.result != '\0') << message;
            if (taken) {
                EXPECT_EQ(compact(document), c.result);
                continue;
            }
            // Parsed afresh for the comparison, so a path made halfway before the refusal would
            // show up as a difference.
            EXPECT_EQ(compact(document), compact(parse(c.document))) << "a refused value changes nothing";
            if (english) {
                EXPECT_EQ(message, std::string("'From (km from spawn)' can't be saved: in the file, '") + c.where +
                                       "' holds " + c.holds + "; fix it with 'Open its file'");
            } else {
                // The holds column is written in English only, so the Spanish message is compared
                // just up to the word before it. A result of 0 from rfind starting at 0 means the
                // message begins with that text.
                EXPECT_EQ(message.rfind("«Desde (km del inicio)» no se puede guardar: en el archivo, «" +
                                            std::string(c.where) + "» guarda ",
                                        0),
                          0u)
                    << message;
            }
        }
    }
}

// A box saves what it shows or says why it can't. An emptied box takes its
// member away; a value it can't take away (an end of a range, held in a
// list) is refused, not left in the file while the box shows nothing. A
// value for a later place of a list whose earlier places hold nothing would
// be saved behind zeros no box shows: refused too.
TEST(FormValues, ABoxInAListSavesWhatItShowsOrIsRefused) {
    // The cases below point to these four strings instead of repeating them, so they have to
    // outlive the table.
    const std::string empty_en = "'Up to (km from spawn)' can't be empty";
    const std::string empty_es = "«Hasta (km del inicio)» no puede quedar vacío";
    const std::string gap_en = "'Up to (km from spawn)' can't be saved: the list 'km' has nothing in the places "
                               "before it; fill in the box before it first";
    const std::string gap_es = "«Hasta (km del inicio)» no se puede guardar: la lista «km» no tiene nada en los "
                               "puestos de antes; rellena antes la casilla anterior";
    // An emptied box in a group removes its member and leaves the group, even empty: {"s":{"v":2}}
    // becomes {"s":{}}. In a list, removing the 2 of [2, 4] would move the 4 into its place, so
    // emptying is refused at the last place as well. A new value may go right after the last one,
    // so km.1 turns [2] into [2,3], but km.3 would leave places 1 and 2 unfilled. A missing, null
    // or empty list has no place before km.1 filled either.
    const struct {
        const char* key;
        const char* document;
        const char* typed;
        const char* result;  // "" when refused
        const std::string* english;
        const std::string* spanish;
    } cases[] = {
        {"km.0", R"({"km": [2, 4]})", "", "", &empty_en, &empty_es},
        {"km.1", R"({"km": [2, 4]})", "", "", &empty_en, &empty_es},
        {"km.1", R"({"km": [2, 4, 6]})", "", "", &empty_en, &empty_es},
        {"v", R"({"v": 2, "w": 3})", "", R"({"w":3})", nullptr, nullptr},
        {"s.v", R"({"s": {"v": 2}})", "", R"({"s":{}})", nullptr, nullptr},
        {"km.1", R"({"id": "cueva"})", "3", "", &gap_en, &gap_es},
        {"km.1", R"({"km": null})", "3", "", &gap_en, &gap_es},
        {"km.1", R"({"km": []})", "3", "", &gap_en, &gap_es},
        {"km.3", R"({"km": [2]})", "3", "", &gap_en, &gap_es},
        {"km.1", R"({"km": [2]})", "3", R"({"km":[2,3]})", nullptr, nullptr},
        {"km.2", R"({"km": [2, 4]})", "3", R"({"km":[2,4,3]})", nullptr, nullptr},
        {"km.0", R"({"id": "cueva"})", "3", R"({"id":"cueva","km":[3]})", nullptr, nullptr},
    };
    for (const bool english : {true, false}) {
        InterfaceLanguage language(english);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " " + c.document + " " + c.typed);
            // The labels set next differ from the key on purpose: the messages must name the box
            // by its label and the list by its key, km.
            FieldDef field = field_of(FieldKind::Decimal, c.key);
            field.label_es = "Hasta (km del inicio)";
            field.label_en = "Up to (km from spawn)";
            JsonValue document = parse(c.document);
            std::string message;
            // The shown reading is built from the document before the write, so an emptied box
            // differs from the number it showed and counts as changed.
            const bool taken =
                write_plain_input(field, {}, shown_in_box(document, field), text_reading(c.typed), document, message);
            EXPECT_EQ(taken, *c.result != '\0') << message;
            if (taken) {
                EXPECT_EQ(compact(document), c.result);
                continue;
            }
            EXPECT_EQ(compact(document), compact(parse(c.document)));
            // The message pointers are null in the accepted cases, which have already gone on to
            // the next case, so only refused ones are dereferenced here.
            EXPECT_EQ(message, english ? *c.english : *c.spanish);
        }
    }
}

// The two numbers passed to write_table_cell are the column and then the row, both from 0. A cell
// follows the same rule as a box: equal readings keep the stored value, different ones write the
// current reading.
TEST(FormValues, TableCellsChangeOnlyObjectRows) {
    InterfaceLanguage english(true);
    FieldDef loot = field_of(FieldKind::Table, "loot");
    // Column 0 is the item, a choice given by position, and column 1 is the chance, shown as a
    // percentage and stored as a fraction.
    loot.columns = {{"Objeto", "Item", "item", FieldKind::Choice, ChoiceListId::ItemIds, 270, 0},
                    {"Prob. %", "Chance %", "chance", FieldKind::Percent, ChoiceListId::NoList, 60, 1}};
    // Written without spaces, exactly as compact writes it, so this text is both the input and the
    // expected result of the untouched writes.
    const std::string read = R"({"loot":[{"item":"a","chance":0.333333333,"x":true},"hostil_colmillo",5]})";
    JsonValue document = parse(read);
    // Points into document, so it is used only to build the shown text, before any write changes
    // the rows.
    const JsonValue* row = &json_find(document, "loot")->items[0];
    const InputReading chance = text_reading(number_field_text(json_find(*row, "chance"), FieldKind::Percent));
    std::string message;
    // Left alone, each cell keeps its value; the rows that are no objects have no cells.
    EXPECT_TRUE(write_table_cell(loot, 1, 0, {}, chance, chance, document, message));
    // Position 0 is "a", the stored item, and it is the same in both readings, so nothing is
    // written.
    EXPECT_TRUE(write_table_cell(loot, 0, 0, {"a", "b"}, {L"", 0, {}}, {L"", 0, {}}, document, message));
    EXPECT_EQ(compact(document), read);
    // Changed cells of an object row; a cell aimed at a row that is no object changes nothing.
    EXPECT_TRUE(write_table_cell(loot, 1, 0, {}, chance, text_reading("50"), document, message));
    // Moving from position 0 to 1 of {"a", "b"} stores "b". The member x of the row, which has no
    // column, must still be there afterwards.
    EXPECT_TRUE(write_table_cell(loot, 0, 0, {"a", "b"}, {L"", 0, {}}, {L"", 1, {}}, document, message));
    // Row 1 is a text and row 7 is past the end of the three rows. Both calls return true: such a
    // cell is passed over, not refused, so it does not keep the rest of a form from being saved.
    EXPECT_TRUE(write_table_cell(loot, 1, 1, {}, text_reading(""), text_reading("50"), document, message));
    EXPECT_TRUE(write_table_cell(loot, 1, 7, {}, text_reading(""), text_reading("50"), document, message));
    EXPECT_EQ(compact(document), R"({"loot":[{"item":"b","chance":0.5,"x":true},"hostil_colmillo",5]})");
    // Unlike a cell without a row, a bad number in a real row is refused. The message joins the
    // table's label and the column's English heading, so the player can find the cell.
    EXPECT_FALSE(write_table_cell(loot, 1, 0, {}, chance, text_reading("x"), document, message));
    EXPECT_EQ(message, "'loot / Chance %' must be a number");
    // A whole-number column rounds the digits typed as a whole-number box does.
    FieldDef counts = field_of(FieldKind::Table, "counts");
    // A second table with a single Integer column, since the loot table has no whole numbers to
    // round.
    counts.columns = {{"Cuántos", "How many", "n", FieldKind::Integer, ChoiceListId::NoList, 60, 1}};
    JsonValue rows = parse(R"({"counts":[{"n":1}]})");
    EXPECT_TRUE(
        write_table_cell(counts, 0, 0, {}, text_reading("1"), text_reading("9007199254740993.4"), rows, message));
    EXPECT_EQ(compact(rows), R"({"counts":[{"n":9007199254740993}]})");
    // This number is 2^50 + 0.49. Doubles of that size are 0.25 apart, so it would be stored as
    // ...624.5 and round up to ...625; rounding the typed digits gives ...624.
    EXPECT_TRUE(write_table_cell(counts, 0, 0, {}, text_reading("1"), text_reading("1125899906842624.49"), rows,
                                 message));
    EXPECT_EQ(compact(rows), R"({"counts":[{"n":1125899906842624}]})");
    // An object is a row even when it has no members, while a list is not one, even an empty one.
    EXPECT_TRUE(is_table_row(parse("{}")));
    EXPECT_FALSE(is_table_row(parse("[]")));
}

}  // namespace
