// How the editor writes values and reads typed ones, without a window.
#include "editor/value_texts.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "foundation/json_parser.h"
#include "foundation/json_writer.h"
#include "foundation/platform.h"
#include "tests/editor/editor_test_support.h"

using namespace editor;

namespace {

JsonValue parse(const char* text) {
    JsonValue value;
    JsonError error;
    EXPECT_TRUE(parse_json_value(text, value, error)) << text;
    return value;
}

TEST(FormatNumber, WholeNumbersWholeAndTheShortestTextOtherwise) {
    const std::pair<double, const char*> cases[] = {
        {45, "45"},
        {-3, "-3"},
        {7.5, "7.5"},
        {0.1, "0.1"},
        {999999999999.0, "999999999999"},
        {1e12, "1000000000000"},
        {1234567890123.0, "1234567890123"},
        {9007199254740993.0, "9007199254740992"},  // the double nearest to it
        {-1e17, "-100000000000000000"},
        {1e20, "1e+20"},
        {2.5e7 + 0.5, "25000000.5"},
        {1234567.5, "1234567.5"},
        {9.123456789, "9.123456789"},
        {10.000001, "10.000001"},
        {0.000015, "1.5e-05"},
        {2.5e-7, "2.5e-07"},
        {1.0 / 3, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-0.0, "0"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(format_number(number), text) << number;
    // Not a number is written as a word, never as some integer.
    EXPECT_EQ(format_number(std::nan("")).find_first_of("0123456789"), std::string::npos);
}

// Whatever the number, what a box shows reads back as the number stored.
TEST(FormatNumber, ShownNumbersReadBackExactly) {
    const double samples[] = {9.123456789, 0.123456789, 10.000001, 1234567.5, 0.333333333, 1234567890123.0,
                              9007199254740993.0, 123456789012345678.0, 1e-300, 5e-324, 1.7976931348623157e308,
                              -2.2250738585072014e-308, 33.333333333333336, 0.1 + 0.2};
    for (const double sample : samples) {
        double back = 0;
        ASSERT_TRUE(parse_form_number(utf8_to_wide(format_number(sample)), back)) << sample;
        EXPECT_EQ(back, sample) << format_number(sample);
    }
}

TEST(ValueDisplay, EachKindAndTheLanguage) {
    InterfaceLanguage spanish(false);
    EXPECT_EQ(value_display_text(parse("null")), "null");
    EXPECT_EQ(value_display_text(parse("true")), "Sí");
    EXPECT_EQ(value_display_text(parse("false")), "No");
    EXPECT_EQ(value_display_text(parse("2.50")), "2.50");
    EXPECT_EQ(value_display_text(parse("\"a\\nb\"")), "a\nb");
    EXPECT_EQ(value_display_text(parse("[1]")), "");
    EXPECT_EQ(value_display_text(parse("{\"a\": 1}")), "");
    EXPECT_EQ(list_value_to_lines(parse("[1, true, \"x\", [2], {}, null]")), "1\nSí\nx\n\n\nnull");
    EXPECT_EQ(list_value_to_lines(parse("[]")), "");
    InterfaceLanguage english(true);
    EXPECT_EQ(value_display_text(parse("true")), "Yes");
    EXPECT_EQ(list_value_to_lines(parse("[false, true]")), "No\nYes");
}

// A number shows the text the file holds, whatever its double would show.
TEST(ValueDisplay, NumbersAsTheFileHoldsThem) {
    const char* const forms[] = {"12345678901234567890", "9007199254740993", "-9223372036854775809", "2.50",
                                 "1E5", "1.5e-7", "-0", "1.0", "0.5", "7"};
    for (const char* form : forms) {
        const JsonValue value = parse(form);
        EXPECT_EQ(value_display_text(value), form);
        EXPECT_EQ(settings_value_text(&value), form);
        EXPECT_EQ(number_field_text(&value, FieldKind::Integer), form);
        EXPECT_EQ(number_field_text(&value, FieldKind::Decimal), form);
    }
    const JsonValue list = parse("[12345678901234567890, 1E5, 2.50]");
    EXPECT_EQ(settings_value_text(&list), "12345678901234567890, 1E5, 2.50");
    EXPECT_EQ(list_value_to_lines(list), "12345678901234567890\n1E5\n2.50");
}

TEST(SettingsCell, TextOfEachShape) {
    InterfaceLanguage english(true);
    const JsonValue none_yet;
    const std::pair<const char*, const char*> cases[] = {
        {"[]", "(empty)"},
        {"[{\"a\": 1}, {\"b\": 2}]", "(2)"},
        {"[1, [2]]", "(2)"},
        {"{\"a\": 1}", ""},
        {"[1, 2.5, \"x\"]", "1, 2.5, x"},
        {"\"two\\nlines\"", "two lines"},
        {"false", "No"},
        {"null", "null"},
    };
    for (const auto& [json, text] : cases) {
        const JsonValue value = parse(json);
        EXPECT_EQ(settings_value_text(&value), text) << json;
    }
    EXPECT_EQ(settings_value_text(nullptr), "—");
    InterfaceLanguage spanish(false);
    const JsonValue empty = parse("[]");
    EXPECT_EQ(settings_value_text(&empty), "(vacía)");
}

TEST(SettingsCell, LongListsAreCutBeforeAnAccentedLetter) {
    // 159 bytes of "a" then "é": byte 160 is the second byte of the letter.
    JsonValue list = json_value_empty_array();
    list.items.push_back(json_value_string(std::string(159, 'a') + "é" + std::string(30, 'b')));
    list.items.push_back(json_value_string("tail"));
    EXPECT_EQ(settings_value_text(&list), std::string(159, 'a') + "…");
    JsonValue plain = json_value_empty_array();
    plain.items.push_back(json_value_string(std::string(200, 'x')));
    EXPECT_EQ(settings_value_text(&plain), std::string(160, 'x') + "…");
}

TEST(OneLineLabel, BreaksTabsAndTheLimit) {
    struct Case {
        std::string text;
        uint64_t limit;
        std::string expected;
    };
    const Case cases[] = {
        {"a\nb\r\nc\td", 100, "a b  c d"},
        {"exactly", 7, "exactly"},
        {"exactly!", 7, "exactly…"},
        {"x", 0, "…"},
        {"", 0, ""},
        {"añb", 2, "a…"},          // ñ is bytes 1-2: cut before it
        {"añb", 3, "añ…"},
        {"a€b", 3, "a…"},          // € is three bytes
        {"a€b", 4, "a€…"},
        {"a😀b", 4, "a…"},         // four-byte character
        {"a😀b", 5, "a😀…"},
        {"\n\n\n\n", 2, "  …"},
        // Stray continuation bytes stand alone: a run of them is no reason
        // to throw away the text before it.
        {"ab\x80\x80\x80\x80\x80\x80" "cd", 7, "ab\x80\x80\x80\x80\x80…"},
        {"ab\xC3", 2, "ab…"},
        {"ab\xC3xyz", 3, "ab\xC3…"},
    };
    for (const Case& c : cases) EXPECT_EQ(one_line_label(c.text, c.limit), c.expected) << c.text << " " << c.limit;
}

// The length of the well-formed UTF-8 character at pos, 0 for none.
size_t character_length(const std::string& text, size_t pos) {
    const auto b = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = b(pos);
    const auto cont = [&](size_t i, unsigned low = 0x80, unsigned high = 0xBF) { return b(i) >= low && b(i) <= high; };
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return cont(pos + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        return cont(pos + 1, low, high) && cont(pos + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        return cont(pos + 1, low, high) && cont(pos + 2) && cont(pos + 3) ? 4 : 0;
    }
    return 0;
}

TEST(OneLineLabel, NeverCutsACharacterWhateverTheBytes) {
    // Valid characters of every length mixed with stray continuation bytes,
    // lone lead bytes, overlong and surrogate forms.
    const std::string pieces[] = {"a", "ñ", "€", "😀", "\x80", "\xBF\xBF\xBF\xBF\xBF", "\xC3", "\xE2\x82",
                                  "\xF0\x9F\x98", "\xC0\xAF", "\xED\xA0\x80", "\xFF", "\xF4\x90\x80\x80"};
    uint32_t seed = 12345;
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int count = 1 + round % 12;
        for (int i = 0; i < count; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += pieces[(seed >> 16) % std::size(pieces)];
        }
        for (uint64_t limit = 0; limit <= text.size() + 1; ++limit) {
            const std::string label = one_line_label(text, limit);
            if (text.size() <= limit) {
                EXPECT_EQ(label, text);
                continue;
            }
            ASSERT_GE(label.size(), 3u);
            const std::string kept = label.substr(0, label.size() - 3);
            EXPECT_EQ(label.substr(kept.size()), "…");
            EXPECT_LE(kept.size(), limit);
            ASSERT_EQ(text.compare(0, kept.size(), kept), 0);
            // No well-formed character of the text spans the cut...
            for (size_t pos = 0; pos < kept.size();) {
                const size_t length = character_length(text, pos);
                EXPECT_LE(pos + std::max<size_t>(length, 1), kept.size()) << "cut inside a character";
                pos += std::max<size_t>(length, 1);
            }
            // ...and no more than one character's worth is dropped before the
            // limit, even after a long run of stray continuation bytes.
            EXPECT_GE(kept.size() + 3, limit);
        }
    }
}

TEST(NumberField, TextsOfTheFormFields) {
    const JsonValue percent = json_value_number(0.29);
    EXPECT_EQ(number_field_text(&percent, FieldKind::Percent), "29");
    EXPECT_EQ(number_field_text(&percent, FieldKind::Decimal), "0.29");
    // A percent box shows the fewest digits that, over 100, read back as the
    // stored number (0.29 times 100 is 28.999999999999996).
    for (const double stored : {0.29, 0.07, 0.333333333, 0.123456789, 0.57, 2.5e-9, 12.5, 0.0}) {
        const JsonValue value = json_value_number(stored);
        double typed = 0;
        ASSERT_TRUE(parse_form_number(utf8_to_wide(number_field_text(&value, FieldKind::Percent)), typed)) << stored;
        EXPECT_EQ(typed / 100, stored) << number_field_text(&value, FieldKind::Percent);
    }
    // What a percent box shows: a plain decimal, never an exponent, in the
    // fewest digits that read back (the template's drop chances among them).
    const struct {
        double stored;
        const char* shown;
    } percents[] = {
        {0.6, "60"},           {1, "100"},           {0.5, "50"},           {0.29, "29"},
        {0.07, "7"},           {0.1, "10"},          {10, "1000"},          {12.5, "1250"},
        {0.333333333, "33.3333333"},                 {0.123456789, "12.3456789"},
        {0.001, "0.1"},        {2.5e-9, "0.00000025"}, {0.0, "0"},
        // 0.0000001 over 100 is not the double nearest 1e-9: more digits.
        {1e-9, "0.00000010000000000000001"},
        {-0.25, "-25"},        {1e18, "100000000000000000000"},
        // Beyond what a box shows readably, the exponent stays.
        {1e20, "1e+22"},       {1e-12, "1e-10"},
    };
    for (const auto& c : percents) {
        const JsonValue value = json_value_number(c.stored);
        EXPECT_EQ(number_field_text(&value, FieldKind::Percent), c.shown) << c.stored;
        double typed = 0;
        ASSERT_TRUE(parse_form_number(utf8_to_wide(c.shown), typed)) << c.shown;
        EXPECT_EQ(typed / 100, c.stored) << c.shown;
    }
    const JsonValue text = json_value_string("abc");
    EXPECT_EQ(number_field_text(&text, FieldKind::Integer), "abc");
    const JsonValue flag = json_value_bool(true);
    EXPECT_EQ(number_field_text(&flag, FieldKind::Integer), "");
    EXPECT_EQ(number_field_text(nullptr, FieldKind::Percent), "");
}

TEST(MultiLineEdit, LineBreaksBothWays) {
    EXPECT_EQ(to_multiline_edit_text("a\nb"), L"a\r\nb");
    EXPECT_EQ(to_multiline_edit_text("a\r\nb"), L"a\r\r\nb");
    EXPECT_EQ(to_multiline_edit_text("ñ€"), L"\u00f1\u20ac");
    EXPECT_EQ(edit_text_to_utf8(L"a\r\r\nb\rc"), "a\nbc");
    for (const std::string text : {"", "one", "two\nlines\n", "\n\nñ😀\n"})
        EXPECT_EQ(edit_text_to_utf8(to_multiline_edit_text(text)), text);
}

struct NumberCase {
    const wchar_t* text;
    bool form;   // parse_form_number takes it
    bool wide;   // parse_number_wide takes it
    double value;
};

TEST(TypedNumber, WholeFiniteNumbersOnly) {
    const NumberCase cases[] = {
        {L"12", true, true, 12},
        {L" 12 ", true, true, 12},
        {L"7,5", true, true, 7.5},
        {L"-0,25", true, true, -0.25},
        {L"1e3", true, true, 1000},
        {L"2.5E-2", true, true, 0.025},
        {L"\t12", true, true, 12},        // the conversion skips leading white space
        {L"12\t", false, true, 12},       // only the wide reader trims it at the end
        {L"\n12\r\n", false, true, 12},
        {L"1e-999", true, true, 0},       // too small is still a finite number
        {L"", false, false, 0},
        {L"   ", false, false, 0},
        {L"12abc", false, false, 0},
        {L"1.5.3", false, false, 0},
        {L"1,5,3", false, false, 0},
        {L"1 000", false, false, 0},
        {L"1e999", false, false, 0},
        {L"-1e999", false, false, 0},
        {L"inf", false, false, 0},
        {L"infinity", false, false, 0},
        {L"nan", false, false, 0},
        {L"-", false, false, 0},
        {L"e5", false, false, 0},
    };
    for (const NumberCase& c : cases) {
        const std::string shown = edit_text_to_utf8(c.text);
        double number = -777;
        EXPECT_EQ(parse_form_number(c.text, number), c.form) << shown;
        if (c.form) EXPECT_EQ(number, c.value) << shown;
        else EXPECT_EQ(number, -777) << shown << ": a refused text must leave the number alone";
        number = -777;
        EXPECT_EQ(parse_number_wide(c.text, number), c.wide) << shown;
        if (c.wide) EXPECT_EQ(number, c.value) << shown;
        else EXPECT_EQ(number, -777) << shown << ": a refused text must leave the number alone";
    }
    // A text with a nul inside is not one number either.
    double number = -777;
    EXPECT_FALSE(parse_number_wide(std::wstring(L"12\0" L"5", 4), number));
    EXPECT_EQ(number, -777);
}

// A number typed past 2^53 is stored as typed; any other typed number as its
// double.
TEST(TypedNumber, WholeNumbersPastTheDoublesKeepTheirDigits) {
    const struct {
        const wchar_t* typed;
        const char* written;
    } cases[] = {
        {L"12345678901234567890", "12345678901234567890"},
        {L" 9007199254740993\t", "9007199254740993"},
        {L"-9223372036854775809", "-9223372036854775809"},
        {L"+0012345678901234567890", "12345678901234567890"},
        {L"9007199254740992", "9007199254740992"},
        {L"1000000000000000", "1e+15"},
        {L"12345678901234567890,0", "12345678901234567890.0"},
        {L"1e20", "1e20"},
        {L"1.2345678901234567890E19", "1.2345678901234567890E19"},
        {L"1,5", "1.5"},
        {L"2.50", "2.5"},
        {L"-0", "0"},
    };
    for (const auto& c : cases) {
        double number = 0;
        ASSERT_TRUE(parse_number_wide(c.typed, number)) << edit_text_to_utf8(c.typed);
        const JsonValue value = typed_number_value(c.typed, number);
        EXPECT_EQ(value.number, number);
        EXPECT_EQ(json_number_text(value), c.written) << edit_text_to_utf8(c.typed);
    }
    // Digits that are not the number stored (a percent box's) give the double.
    const double percent = 12345678901234567890.0 / 100;
    EXPECT_EQ(json_number_text(typed_number_value(L"12345678901234567890", percent)),
              json_number_text(json_value_number(percent)));
}

// A whole-number box rounds the digits typed, halves away from zero, at
// every size: never the double, which rounds the fraction first (to even,
// or to the few fractions it holds near 2^52).
TEST(TypedNumber, AWholeNumberIsRoundedOnTheDigitsTyped) {
    const struct {
        const wchar_t* typed;
        const char* written;
    } cases[] = {
        {L"2.5", "3"},
        {L"-2,5", "-3"},
        {L" 7 ", "7"},
        {L"-0.4", "0"},
        {L"1.5e3", "1500"},
        {L"99.5e-1", "10"},
        {L"1e-5", "0"},
        {L"0.49999999999999999", "0"},
        {L"4503599627370496.5", "4503599627370497"},
        {L"-4503599627370496.5", "-4503599627370497"},
        {L"4.5035996273704965e15", "4503599627370497"},
        {L"2251799813685248.4999", "2251799813685248"},
        {L"1125899906842624.49", "1125899906842624"},
        {L"9007199254740993.4", "9007199254740993"},
        {L"+12345678901234567890.9", "12345678901234567891"},
        {L"0x1A", "26"},  // no decimal digits to round: its double, already whole
    };
    for (const auto& c : cases) {
        double number = 0;
        ASSERT_TRUE(parse_form_number(c.typed, number)) << edit_text_to_utf8(c.typed);
        EXPECT_EQ(json_number_text(typed_whole_number_value(c.typed, number)), c.written)
            << edit_text_to_utf8(c.typed);
    }
}

TEST(TypedList, ElementsFollowTheEditedList) {
    InterfaceLanguage spanish(false);
    JsonValue result;
    std::string message;

    ASSERT_TRUE(parse_list_lines(L"3\n4,5", parse("[]"), result, message));
    EXPECT_TRUE(json_equal(result, parse("[3, 4.5]")));
    ASSERT_TRUE(parse_list_lines(L"3\nx", parse("[]"), result, message));
    EXPECT_TRUE(json_equal(result, parse("[\"3\", \"x\"]")));
    EXPECT_EQ(message, "");
    ASSERT_TRUE(parse_list_lines(L"5", parse("{\"a\": 1}"), result, message));
    EXPECT_TRUE(json_equal(result, parse("[\"5\"]")));
    ASSERT_TRUE(parse_list_lines(L" a \r\n\r\n\t b\t\n  \n", parse("[\"z\"]"), result, message));
    EXPECT_TRUE(json_equal(result, parse("[\"a\", \"b\"]")));
    ASSERT_TRUE(parse_list_lines(L"", parse("[1]"), result, message));
    EXPECT_TRUE(json_equal(result, parse("[]")));
    ASSERT_TRUE(parse_list_lines(L"\n \n", parse("[]"), result, message));
    EXPECT_TRUE(json_equal(result, parse("[]")));
    ASSERT_TRUE(parse_list_lines(L"ñandú\n€", parse("[]"), result, message));
    EXPECT_TRUE(json_equal(result, parse("[\"ñandú\", \"€\"]")));

    EXPECT_FALSE(parse_list_lines(L"1\nx\n3", parse("[7]"), result, message));
    EXPECT_EQ(message, "«x» no es un número");
    for (const wchar_t* refused : {L"1e999", L"nan", L"12abc"}) {
        EXPECT_FALSE(parse_list_lines(refused, parse("[7]"), result, message));
        EXPECT_EQ(message, "«" + edit_text_to_utf8(refused) + "» no es un número");
        for (const JsonValue& element : result.items) EXPECT_TRUE(std::isfinite(element.number));
    }
    InterfaceLanguage english(true);
    EXPECT_FALSE(parse_list_lines(L"x", parse("[7]"), result, message));
    EXPECT_EQ(message, "'x' isn't a number");
}

TEST(TypedList, BooleansReadBackWhatTheyShow) {
    JsonValue result;
    std::string message;
    ASSERT_TRUE(parse_list_lines(L"SI\nYES\nTrue\n1\nsí\nSÍ\n2\nNo\nfalse", parse("[false]"), result, message));
    EXPECT_TRUE(json_equal(result, parse("[true, true, true, true, true, false, false, false, false]")));
    for (const bool english : {false, true}) {
        InterfaceLanguage language(english);
        const JsonValue shown = parse("[true, false]");
        ASSERT_TRUE(parse_list_lines(to_multiline_edit_text(list_value_to_lines(shown)), shown, result, message));
        EXPECT_TRUE(json_equal(result, shown));
    }
}

// A line left as shown keeps its element; new and changed lines are typed
// like the list, as before.
TEST(TypedList, LinesLeftAsShownKeepTheirElement) {
    const JsonValue tips = parse(R"(["Los lobos huyen del fuego.", 7, true, null, 12345678901234567890])");
    const struct {
        bool english;
        std::string text;  // "shown" stands for the lines as shown
        const char* result;
    } cases[] = {
        {true, "shown\nUna pista nueva",
         R"(["Los lobos huyen del fuego.", 7, true, null, 12345678901234567890, "Una pista nueva"])"},
        {false, "shown\nUna pista nueva",
         R"(["Los lobos huyen del fuego.", 7, true, null, 12345678901234567890, "Una pista nueva"])"},
        {true, "Nueva\nshown", R"(["Nueva", "Los lobos huyen del fuego.", 7, true, null, 12345678901234567890])"},
        {true, "null\n\n7\n8\nYes\nYes", R"([null, 7, "8", true, "Yes"])"},
        {true, "Los lobos huyen del fuego!\n 7 ", R"(["Los lobos huyen del fuego!", "7"])"},
    };
    for (const auto& c : cases) {
        InterfaceLanguage language(c.english);
        std::string text = c.text;
        const size_t at = text.find("shown");
        if (at != std::string::npos) text.replace(at, 5, list_value_to_lines(tips));
        JsonValue result;
        std::string message;
        ASSERT_TRUE(parse_list_lines(to_multiline_edit_text(text), tips, result, message)) << text;
        std::string written;
        ASSERT_TRUE(write_json_compact(result, written, 1000));
        EXPECT_EQ(written, c.result) << text;
    }
    // In a list of numbers, the digits of a line left alone stay, and a new
    // line is a number, its digits kept past 2^53.
    InterfaceLanguage english(true);
    const JsonValue numbers = parse("[2.50, 1E5, 9007199254740993, 1.0]");
    JsonValue result;
    std::string message;
    ASSERT_TRUE(parse_list_lines(L"2.50\r\n1E5\r\n9007199254740993\r\n1.5\r\n12345678901234567891", numbers,
                                 result, message));
    std::string written;
    ASSERT_TRUE(write_json_compact(result, written, 1000));
    EXPECT_EQ(written, "[2.50, 1E5, 9007199254740993, 1.5, 12345678901234567891]");
    EXPECT_FALSE(parse_list_lines(L"2.50\nx", numbers, result, message));
    EXPECT_EQ(message, "'x' isn't a number");
}

// A text holding line breaks shows as several lines; left as shown they stay
// that one text, whatever else changed. Changed in place, it is refused,
// whatever twins of its lines the list holds.
TEST(TypedList, AnElementOfSeveralLinesStaysOneElement) {
    InterfaceLanguage english(true);
    const char* const refusal = " is one entry of several lines: leave its lines as they were or delete them all";
    const struct {
        const char* list;
        std::wstring typed;  // as the edit gives it back
        const char* result;  // nullptr: refused
        const char* refused;
    } cases[] = {
        {R"(["uno\ndos", "tres"])", L"uno\r\ndos\r\ncuatro", R"(["uno\ndos", "cuatro"])", ""},
        {R"(["uno\ndos", "tres"])", L"uno\r\ndos\r\ntres\r\ncuatro", R"(["uno\ndos", "tres", "cuatro"])", ""},
        {R"(["tres", "uno\ndos"])", L"cero\r\ntres\r\nuno\r\ndos", R"(["cero", "tres", "uno\ndos"])", ""},
        // Its exact text: CRs, blank lines, spaces at its ends.
        {R"(["a\r\nb", "c"])", L"a\r\r\nb\r\nd", R"(["a\r\nb", "d"])", ""},
        {R"([" a\n\n b ", "c"])", L" a\r\n\r\n b \r\nd", R"([" a\n\n b ", "d"])", ""},
        {R"(["x\n"])", L"x\r\n\r\ny", R"(["x\n", "y"])", ""},
        // Two that show alike are kept in their order.
        {R"(["a\nb", "a", "a\nb"])", L"a\r\nb\r\na\r\na\r\nb\r\nz", R"(["a\nb", "a", "a\nb", "z"])", ""},
        {R"(["a", "b", "a\nb"])", L"a\r\nb\r\na\r\nb\r\nz", R"(["a", "b", "a\nb", "z"])", ""},
        // Moved whole, it is kept; deleted whole, it is gone.
        {R"(["uno\ndos", "tres"])", L"tres\r\nuno\r\ndos", R"(["tres", "uno\ndos"])", ""},
        {R"(["uno\ndos", "tres"])", L"tres", R"(["tres"])", ""},
        {R"(["cero", "uno\ndos", "tres"])", L"cero\r\ntres\r\ncuatro", R"(["cero", "tres", "cuatro"])", ""},
        // A line of it changed, or one of its lines deleted: refused.
        {R"(["uno\ndos", "tres"])", L"uno\r\ndos!\r\ntres", nullptr, "'uno dos'"},
        {R"(["uno\ndos", "tres"])", L"uno\r\ntres", nullptr, "'uno dos'"},
        {R"(["cero", "uno\ndos", "tres"])", L"cero\r\nuno\r\ntres", nullptr, "'uno dos'"},
        {R"(["uno\ndos"])", L"dos", nullptr, "'uno dos'"},
        // Beside twins of its lines it is still kept only whole: a line of
        // it changed, deleted or moved away is refused, whichever one-line
        // element shows the same line.
        // A one-line twin of its first line.
        {R"(["x\ny", "x"])", L"x\r\nz\r\nx", nullptr, "'x y'"},
        {R"(["x\ny", "x"])", L"x\r\nx", nullptr, "'x y'"},
        {R"(["x\ny", "x"])", L"w\r\ny\r\nx", nullptr, "'x y'"},
        {R"(["x\ny", "x"])", L"x", R"(["x"])", ""},
        {R"(["x\ny", "x"])", L"x\r\ny", R"(["x\ny"])", ""},
        {R"(["x\ny", "x"])", L"x\r\nx\r\ny", R"(["x", "x\ny"])", ""},
        {R"(["x", "x\ny"])", L"x\r\ny", R"(["x\ny"])", ""},
        {R"(["x", "x\ny"])", L"x\r\ny\r\nz", R"(["x\ny", "z"])", ""},
        // A twin of several lines: a line typed into one of them.
        {R"(["a\nb", "a\nb"])", L"a\r\nc\r\na\r\nb", nullptr, "'a b'"},
        {R"(["a\nb", "a\nb"])", L"a\r\nb", R"(["a\nb"])", ""},
        // Its last line blank, or ended by CR LF in the file.
        {R"(["x\n", "x"])", L"x\r\nz\r\nx", nullptr, "'x '"},
        {R"(["x\n", "x"])", L"x\r\nx", nullptr, "'x '"},
        {R"(["x\n", "x"])", L"x\r\n\r\nx\r\nz", R"(["x\n", "x", "z"])", ""},
        {R"(["a\r\nb", "a"])", L"a\r\nz\r\na", nullptr, "'a  b'"},
        {R"(["a\r\nb", "a"])", L"a\r\na", nullptr, "'a  b'"},
        // Three lines, twins of its first and last.
        {R"(["x\ny\nw", "x", "w"])", L"x\r\nz\r\nw\r\nx\r\nw", nullptr, "'x y w'"},
        {R"(["x\ny\nw", "x", "w"])", L"x\r\nw\r\nx\r\nw", nullptr, "'x y w'"},
        {R"(["x\ny\nw", "x", "w"])", L"x\r\nw", R"(["x", "w"])", ""},
        {R"(["x\ny\nw", "x", "w"])", L"w\r\nx\r\ny\r\nw\r\nx", R"(["w", "x\ny\nw", "x"])", ""},
        // A block moved and changed; moved whole, it is kept.
        {R"(["a\nb", "c"])", L"c\r\na\r\nb2", nullptr, "'a b'"},
        {R"(["a\nb", "a", "c"])", L"a\r\nc\r\na\r\nz", nullptr, "'a b'"},
        {R"(["a\nb", "c"])", L"c\r\na\r\nb", R"(["c", "a\nb"])", ""},
        {R"(["a\nb", "a", "c"])", L"c\r\na\r\nb\r\na", R"(["c", "a\nb", "a"])", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list + (" typed " + edit_text_to_utf8(c.typed)));
        JsonValue result;
        std::string message;
        const bool taken = parse_list_lines(c.typed, parse(c.list), result, message);
        EXPECT_EQ(taken, c.result != nullptr) << message;
        std::string written;
        if (!c.result) EXPECT_EQ(message, c.refused + std::string(refusal));
        else if (taken && write_json_compact(result, written, 1000)) EXPECT_EQ(written, c.result);
    }
    // Shown and read back unchanged, every list is itself.
    for (const char* list : {R"(["uno\ndos", "tres"])", R"(["\n", "", "a\r\n"])", R"(["a\nb", 1, true])"}) {
        const JsonValue value = parse(list);
        JsonValue result;
        std::string message;
        ASSERT_TRUE(parse_list_lines(to_multiline_edit_text(list_value_to_lines(value)), value, result, message)) << list;
        EXPECT_TRUE(json_equal(result, value)) << list;
    }
    InterfaceLanguage spanish(false);
    JsonValue result;
    std::string message;
    EXPECT_FALSE(parse_list_lines(L"uno", parse(R"(["uno\ndos"])"), result, message));
    EXPECT_EQ(message, "«uno dos» es una sola entrada de varias líneas: deja sus líneas como estaban o bórralas todas");
}

// Lists of one-line elements: what is added, deleted, changed, moved or
// doubled. A line left as shown keeps its element wherever it goes (digits,
// type); twins are kept in their order.
TEST(TypedList, OneLineElementsAddedDeletedMovedAndDoubled) {
    InterfaceLanguage english(true);
    const struct {
        const char* list;
        std::wstring typed;
        const char* result;
    } cases[] = {
        {"[2.50, 1E5, 7, 7]", L"2.50\r\n1E5\r\n7\r\n7\r\n8", "[2.50, 1E5, 7, 7, 8]"},
        {"[2.50, 1E5, 7, 7]", L"2.50\r\n7\r\n7", "[2.50, 7, 7]"},
        {"[2.50, 1E5, 7, 7]", L"2.50\r\n1E5\r\n7", "[2.50, 1E5, 7]"},
        {"[2.50, 1E5, 7, 7]", L"7\r\n1E5\r\n2.50\r\n7", "[7, 1E5, 2.50, 7]"},
        {"[2.50, 1E5, 7, 7]", L"2.5\r\n1E5\r\n7\r\n7", "[2.5, 1E5, 7, 7]"},
        {"[2.50, 1E5, 7, 7]", L"2.50\r\n2.50\r\n1E5\r\n7\r\n7", "[2.50, 2.5, 1E5, 7, 7]"},
        {"[2.50, 1E5, 7, 7]", L"", "[]"},
        {R"(["Yes", true, "7", 7])", L"7\r\n7\r\nYes\r\nYes", R"(["7", 7, "Yes", true])"},
        {R"(["Yes", true, "7", 7])", L"Yes\r\n7\r\nYes", R"(["Yes", "7", true])"},
        {R"(["a", "b", "a", "b"])", L"b\r\na\r\nb", R"(["b", "a", "b"])"},
        {R"(["", "a"])", L"a\r\n", R"(["a", ""])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list + (" typed " + edit_text_to_utf8(c.typed)));
        JsonValue result;
        std::string message;
        std::string written;
        EXPECT_TRUE(parse_list_lines(c.typed, parse(c.list), result, message) &&
                    write_json_compact(result, written, 1000))
            << message;
        EXPECT_EQ(written, c.result);
    }
}

TEST(StringArray, OnlyArraysOfTexts) {
    EXPECT_TRUE(is_string_array(parse("[]")));
    EXPECT_TRUE(is_string_array(parse("[\"a\", \"\"]")));
    EXPECT_FALSE(is_string_array(parse("[\"a\", 1]")));
    EXPECT_FALSE(is_string_array(parse("\"a\"")));
    EXPECT_FALSE(is_string_array(parse("{}")));
}

}  // namespace
