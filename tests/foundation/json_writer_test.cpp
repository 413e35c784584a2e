// The JSON writers: string quoting, number forms, the one-line form with its
// budget, and the pretty layout checked byte for byte against golden files.
#include "foundation/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/json_parser.h"
#include "tests/foundation/json_test_files.h"

namespace {

using namespace std::string_literals;

// Checks the writers in three ways: tables of exact expected texts, golden files, and slow
// reference versions of the rules that run beside the writers on generated input. The small
// builders below make the values that the tests feed in. The references build on each other: the
// escape table feeds the one-line form, which feeds the budget check, which feeds the pretty
// layout. That chain takes its numbers, booleans and nulls from the compact writer itself, so the
// number tests must hold before the layout comparison means anything. The generators have fixed
// seeds, so a failing round can be run again.
JsonValue numbers(std::initializer_list<double> list) {
    JsonValue array = json_value_empty_array();
    for (double n : list) array.items.push_back(json_value_number(n));
    return array;
}

// Members are appended in the order given, with no look for a key already there. The expected
// texts below depend on that order.
JsonValue object(std::initializer_list<std::pair<const char*, JsonValue>> list) {
    JsonValue value = json_value_empty_object();
    for (const auto& [key, member] : list) value.members.push_back({key, member});
    return value;
}

// Takes ready values, so items may be of mixed kinds or containers themselves:
// array({numbers({1})}) is [[1]], an array with one array in it.
JsonValue array(std::initializer_list<JsonValue> list) {
    JsonValue value = json_value_empty_array();
    for (const JsonValue& item : list) value.items.push_back(item);
    return value;
}

// The parameter is a std::string so that a text may hold a zero byte. Such a literal needs the s
// suffix, or it would end at that byte.
JsonValue text(const std::string& s) { return json_value_string(s); }
JsonValue number(double n) { return json_value_number(n); }

// The result is compared byte for byte with to_pretty_json, so a golden file has to keep its CR LF
// line ends. An editor or a checkout that turns them into LF makes the golden tests fail.
std::string golden(const char* name) {
    return json_test_file(json_test_folder("TALLERON_JSON_GOLDEN"), name);
}

TEST(JsonQuote, EscapesAsSaved) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"a\tb", "\"a\\tb\""},
        // A text's own line ends stay as they are.
        {"one\r\ntwo", "\"one\\r\\ntwo\""},
        {"\r", "\"\\r\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\mods", "\"C:\\\\mods\""},
        {"\x1b", "\"\\u001b\""},
        {"\b\f", "\"\\u0008\\u000c\""},
        {"a\0b"s, "\"a\\u0000b\""},
        {"\x1f\x01", "\"\\u001f\\u0001\""},
        {"a/b", "\"a/b\""},
        {"\x7F", "\"\x7F\""},
        {"ñandú \xF0\x9F\x98\x80", "\"ñandú \xF0\x9F\x98\x80\""},
        {"\xFF\xFE", "\"\xFF\xFE\""},
    };
    for (const auto& [input, quoted] : cases) EXPECT_EQ(quote_json_string(input), quoted) << input;
}

// The escape table written plainly, a byte at a time.
std::string escaped_by_table(std::string_view text) {
    std::string out;
    // The byte must be unsigned. Where char is signed, the bytes of an accented letter are
    // negative, would pass the test for less than 0x20 and be escaped.
    for (unsigned char c : text) {
        if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c < 0x20) {
            char code[7];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else out += static_cast<char>(c);
    }
    return out;
}

// Plain text is copied many bytes at a time: every byte that needs an escape,
// at every place of a longer text and next to another one, still gets it.
TEST(JsonQuote, EveryEscapeAtEveryPlace) {
    // These 31 bytes need no escape, and some lie close to ones that do: the space is just above
    // the control characters, and DEL is a control character that is still copied. An insertion
    // may also fall between the two bytes of the ñ, which is fine for a writer that works on
    // bytes.
    const std::string plain = "abcdefghijklmnopqrstuvwxyz\xC3\xB1\x7F~ ";
    std::string specials;
    // Starts at zero, so the first special is the zero byte. It is appended as a char, which a
    // std::string counts like any other.
    for (int c = 0; c < 0x20; ++c) specials += static_cast<char>(c);
    specials += "\"\\";
    for (char special : specials)
        for (size_t at = 0; at <= plain.size(); ++at)
            for (const char* neighbour : {"", "\x01", "\""}) {
                // The neighbour follows the special byte directly: nothing, a byte with a six-byte
                // escape, or one with a two-byte escape. This catches a writer that resumes its
                // fast copy one byte too late after an escape.
                const std::string input = plain.substr(0, at) + special + neighbour + plain.substr(at);
                const std::string escaped = escaped_by_table(input);
                // json_string_text gives the escaped text alone, and quote_json_string the same
                // text between quotes. The special byte is printed as a number because most of
                // them can't be seen in a failure message.
                ASSERT_EQ(json_string_text(input), escaped) << at << " " << int(special);
                ASSERT_EQ(quote_json_string(input), '"' + escaped + '"');
            }
}

TEST(JsonCompact, NumberForms) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Whole numbers below 1e15 in size are plain decimals, so 999999999999999 keeps its digits
    // while 1e15 becomes 1e+15. Other numbers use the fewest significant digits, starting from
    // six, that read back as the same double: 0.1 + 0.2 needs 17. The start at six is why 5e-324
    // comes out as 4.94066e-324 and not shorter. Negative zero loses its sign, and NaN and the
    // infinities, which JSON can't express, become 0.
    const std::pair<double, const char*> cases[] = {
        {3.0, "3"},
        {-0.0, "0"},
        {0, "0"},
        {-7, "-7"},
        {1e15, "1e+15"},
        {-1e15, "-1e+15"},
        {999999999999999.0, "999999999999999"},
        {-999999999999999.0, "-999999999999999"},
        {1e16, "1e+16"},
        {2.5e-7, "2.5e-07"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {2.0 / 3, "0.6666666666666666"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123456.7, "123456.7"},
        {1234567.5, "1234567.5"},
        {0.000123, "0.000123"},
        {1e-5, "1e-05"},
        {1.5e300, "1.5e+300"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "4.94066e-324"},
        {-2.5, "-2.5"},
        {nan, "0"},
        {infinity, "0"},
        {-infinity, "0"},
    };
    for (const auto& [value, expected] : cases) {
        // The old content must be gone afterwards: the compact writer replaces the string, while
        // write_json_pretty appends to it.
        std::string out = "left over";
        EXPECT_TRUE(write_json_compact(number(value), out, 1000)) << expected;
        EXPECT_EQ(out, expected);
    }
}

// Every number written reads back as the same double.
TEST(JsonCompact, NumbersReadBackExactly) {
    // Holds the edges of the double range: the smallest subnormal, the smallest normal number and
    // the largest finite one. 1e15 + 0.5 is above the plain decimal limit and still has a
    // fraction, so it needs 17 digits.
    const double samples[] = {0.1, 1.0 / 3, 1e-300, 4.9e-324, 2.2250738585072014e-308, 123.456e78,
                              9007199254740993.0, 1e15 + 0.5, -1e-7, 6.02214076e23, 1.7976931348623157e308};
    for (double sample : samples) {
        std::string out;
        ASSERT_TRUE(write_json_compact(number(sample), out, 1000));
        JsonNode node;
        JsonError error;
        ASSERT_TRUE(parse_json(out, node, error)) << out;
        EXPECT_EQ(node.number, sample) << out;
    }
}

// The rule read literally: every precision from 6 up until the text reads
// back as the same double.
std::string number_form_by_search(double value) {
    char buffer[64];
    // The loop has no condition of its own because 17 significant digits identify any finite
    // double, so precision 17 is a sure end. For a third, precision 15 reads back as a different
    // double and 16 digits are returned.
    for (int precision = 6;; ++precision) {
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
        double back = 0;
        std::from_chars(buffer, written.ptr, back);
        if (back == value || precision == 17) return std::string(buffer, written.ptr);
    }
}

TEST(JsonCompact, NumberFormIsTheSmallestPrecisionThatReadsBack) {
    std::mt19937_64 random(20240611);
    std::vector<double> samples;
    for (int i = 0; i < 20000; ++i) {
        // Any bit pattern: every exponent, subnormals included.
        double any = 0;
        // The bits are copied with memcpy, the defined way to view an integer as a double.
        // Patterns that turn out to be NaN or infinite are left out, since the writer gives 0 for
        // those and the search would not.
        const uint64_t bits = random();
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any)) samples.push_back(any);
        // Short decimal fractions, as hand-written data holds them.
        const double scale = std::pow(10.0, static_cast<int>(random() % 40) - 20);
        samples.push_back(static_cast<double>(random() % 1000000) / 1000.0 * scale);
        samples.push_back(static_cast<double>(random() % 100000000000000000ull) * 1e-17);
    }
    for (double sample : samples) {
        // The search doesn't know the rule for whole numbers. For 1000000 it would stop at six
        // digits with 1e+06, where the writer gives 1000000, and for negative zero it would keep
        // the sign.
        if (std::floor(sample) == sample && std::fabs(sample) < 1e15) continue;  // whole: plain decimal
        std::string out;
        ASSERT_TRUE(write_json_compact(number(sample), out, 1000));
        ASSERT_EQ(out, number_form_by_search(sample)) << sample;
    }
}

// A number keeps the text it was read with, whatever the writer's own form
// of its double; a number set anew has the writer's form.
TEST(JsonNumberText, ReadNumbersAreWrittenAsRead) {
    // Mostly spellings the writer would not choose: trailing zeros, a capital E, a one-digit
    // exponent, a signed zero, and integers with more digits than a double can hold. A few, such
    // as 7 and 0.1, are already in its own form and must come back the same too.
    const char* const forms[] = {"2.50", "1E5", "1.5e-7", "-0", "1.0", "0.10", "1e+15", "0.1", "7", "-12",
                                 "8675309123456789012", "12345678901234567890", "9007199254740993",
                                 "-9223372036854775809", "123456789012345678901234567890.000"};
    for (const char* form : forms) {
        JsonValue value;
        JsonError error;
        // Inside an array the number is followed by a bracket, so this also checks that the kept
        // text stops at the number's last character.
        ASSERT_TRUE(parse_json_value("[" + std::string(form) + "]", value, error)) << form;
        std::string out;
        ASSERT_TRUE(write_json_compact(value, out, 1000)) << form;
        EXPECT_EQ(out, "[" + std::string(form) + "]");
        EXPECT_EQ(to_pretty_json(value.items[0]), std::string(form) + "\r\n");
        EXPECT_EQ(json_number_text(value.items[0]), form);
        // The parse tree keeps it too.
        JsonNode node;
        ASSERT_TRUE(parse_json(form, node, error));
        EXPECT_EQ(to_pretty_json(json_from_node(node)), std::string(form) + "\r\n");
    }
    // The writer's own form is not kept twice.
    for (const char* form : {"2.5", "7", "0.1", "1e+15", "1.5e-07", "-0.25"}) {
        JsonValue value;
        JsonError error;
        ASSERT_TRUE(parse_json_value(form, value, error));
        // An empty text means that the writer's form of the double already equals the source.
        // json_number_text then makes it from the double, so the caller sees no difference.
        EXPECT_TRUE(value.text.empty()) << form;
        EXPECT_EQ(json_number_text(value), form);
    }
    // Set anew, a number takes the writer's form.
    JsonValue value;
    JsonError error;
    ASSERT_TRUE(parse_json_value("{\"a\": 2.50, \"b\": 12345678901234567890}", value, error));
    // Replacing the whole value also drops the text kept from reading, so 2.50 becomes 2.5. The
    // second number is whole but above 1e15, so it takes the exponent form with the 17 digits its
    // double needs.
    json_at_key(value, "a") = json_value_number(2.5);
    json_at_key(value, "b") = json_value_number(12345678901234567890.0);
    std::string out;
    ASSERT_TRUE(write_json_compact(value, out, 1000));
    EXPECT_EQ(out, "{\"a\": 2.5, \"b\": 1.2345678901234567e+19}");
    EXPECT_EQ(json_number_text(json_value_number(1e15)), "1e+15");
}

// A read number keeps its text exactly when the writer's form of its double
// is another text, on decimals of every shape.
TEST(JsonNumberText, TextKeptOnlyWhenTheWriterDiffers) {
    std::mt19937_64 random(20261217);
    // With lead set, the digits form an integer part, which JSON doesn't allow to start with a
    // zero: a first 0 becomes 1 and no zeros go in front. That step reads text[0], so count must
    // be at least 1, as it is in both calls.
    const auto digits = [&](size_t count, bool lead) {
        std::string text;
        for (size_t i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
        if (lead && text[0] == '0') text[0] = '1';
        // Runs of zeros, leading and trailing, as hand-written data has them.
        if (random() % 4 == 0) text = (lead ? "" : std::string(random() % 6, '0')) + text;
        if (random() % 4 == 0) text += std::string(random() % 4, '0');
        return text;
    };
    for (int i = 0; i < 20000; ++i) {
        // Builds a valid JSON number piece by piece: perhaps a sign, then 0 or an integer part,
        // often a fraction, sometimes an exponent of at most 29 either way. Sizes stay far inside
        // the double range, so none of them overflows.
        std::string source = random() % 3 == 0 ? "-" : "";
        source += random() % 3 == 0 ? std::string("0") : digits(1 + random() % 20, true);
        if (random() % 4 != 0) source += "." + digits(1 + random() % 20, false);
        if (random() % 5 == 0) source += std::string(random() % 2 ? "e" : "E") + (random() % 2 ? "-" : "+") +
                                           std::to_string(random() % 30);
        JsonValue value;
        JsonError error;
        ASSERT_TRUE(parse_json_value(source, value, error)) << source;
        // Checks both directions at once. For 0.50 the writer would give 0.5, so the text must be
        // kept; for 0.5 the forms agree, so it must be empty. A text kept without need fails just
        // like one that was lost.
        EXPECT_EQ(value.text.empty(), json_number_text(json_value_number(value.number)) == source) << source;
        EXPECT_EQ(json_number_text(value), source);
    }
}

// One call of the compact writer with its expected outcome. The form is null where the value
// doesn't fit, and the test reads it only when fits is set.
struct BudgetCase {
    const char* label;
    JsonValue value;
    size_t budget;
    bool fits;
    const char* form;  // the one-line form when it fits
};

TEST(JsonCompact, ShapesAndBudget) {
    const std::string long_key(200, 'k');
    // There are two grounds for refusal. One is length: a scalar counts whole, quotes included,
    // and a container counts up to its closing bracket, so [1, 2, 3] needs 8 and not 9. The other
    // is shape, whatever the budget: an array may hold no container, and an object may hold flat
    // arrays with items but no objects, empty arrays or nested arrays. An empty container on its
    // own fits even a budget of 0.
    const BudgetCase cases[] = {
        {"null", JsonValue(), 4, true, "null"},
        {"null over", JsonValue(), 3, false, nullptr},
        {"true", json_value_bool(true), 4, true, "true"},
        {"false over", json_value_bool(false), 4, false, nullptr},
        {"string", text("ab"), 4, true, "\"ab\""},
        {"string over", text("abc"), 4, false, nullptr},
        // The budget counts the written form: escapes make a short text too
        // long, carriage returns among them.
        {"string over with its CRs", text("ab\r\r"), 7, false, nullptr},
        {"string at budget with its CRs", text("ab\r\r"), 8, true, "\"ab\\r\\r\""},
        {"string over with its escapes", text("a\tb"), 5, false, nullptr},
        {"string at budget with its escapes", text("a\tb"), 6, true, "\"a\\tb\""},
        {"long string over", text(std::string(5000, 'x')), 110, false, nullptr},
        {"long string of CRs over", text(std::string(5000, '\r') + "x"), 110, false, nullptr},
        {"array", numbers({1, 2, 3}), 100, true, "[1, 2, 3]"},
        // The closing bracket is not counted against the budget.
        {"array at budget", numbers({1, 2, 3}), 8, true, "[1, 2, 3]"},
        {"array over", numbers({1, 2, 3}), 7, false, nullptr},
        {"empty array", json_value_empty_array(), 0, true, "[]"},
        {"empty object", json_value_empty_object(), 0, true, "{}"},
        {"array of arrays", array({numbers({1})}), 100, false, nullptr},
        {"array holding an object", array({number(1), json_value_empty_object()}), 100, false, nullptr},
        {"array holding an empty array", array({json_value_empty_array()}), 100, false, nullptr},
        {"object", object({{"a", number(1)}, {"b", text("x")}}), 100, true, "{\"a\": 1, \"b\": \"x\"}"},
        {"object at budget", object({{"a", number(1)}}), 7, true, "{\"a\": 1}"},
        {"object over", object({{"a", number(1)}}), 6, false, nullptr},
        {"object with array", object({{"a", numbers({1, 2})}}), 100, true, "{\"a\": [1, 2]}"},
        {"object with empty array", object({{"a", json_value_empty_array()}}), 100, false, nullptr},
        {"object with object", object({{"a", json_value_empty_object()}}), 100, false, nullptr},
        {"object with nested array", object({{"a", array({numbers({1})})}}), 100, false, nullptr},
        {"object with late nested array", object({{"a", array({number(1), numbers({2})})}}), 100, false, nullptr},
        {"object with nulls", object({{"n", JsonValue()}, {"t", json_value_bool(true)}}), 100, true,
         "{\"n\": null, \"t\": true}"},
        {"keys quoted", object({{"a\"b", number(1)}}), 100, true, "{\"a\\\"b\": 1}"},
        {"key over", object({{long_key.c_str(), number(1)}}), 100, false, nullptr},
        {"array with a long string", array({number(1), text(std::string(300, 'y'))}), 100, false, nullptr},
        {"array with a string of CRs", array({number(1), text(std::string(3, '\r'))}), 14, true, "[1, \"\\r\\r\\r\"]"},
        {"array with a long string of CRs", array({number(1), text(std::string(300, '\r'))}), 100, false, nullptr},
    };
    for (const BudgetCase& c : cases) {
        std::string out = "left over";
        EXPECT_EQ(write_json_compact(c.value, out, c.budget), c.fits) << c.label;
        // After a refusal the content of out isn't checked, so callers should not count on it
        // being empty or unchanged.
        if (c.fits) {
            EXPECT_EQ(out, c.form) << c.label;
        }
    }
}

TEST(JsonPretty, RootScalarsAndEmptyContainers) {
    // A scalar has no expanded form, so the 200-letter text stays on one line although it is far
    // over the budget. Line ends inside a text are escaped, while the final CR LF is written raw.
    const std::pair<JsonValue, std::string> cases[] = {
        {number(5), "5\r\n"},
        {json_value_empty_object(), "{}\r\n"},
        {json_value_empty_array(), "[]\r\n"},
        {JsonValue(), "null\r\n"},
        {text("a\r\nb"), "\"a\\r\\nb\"\r\n"},
        {text(std::string(200, 'z')), "\"" + std::string(200, 'z') + "\"\r\n"},
        // The root is always expanded, however short.
        {numbers({1, 2}), "[\r\n  1,\r\n  2\r\n]\r\n"},
        {object({{"a", number(1)}}), "{\r\n  \"a\": 1\r\n}\r\n"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(to_pretty_json(value), expected);
}

TEST(JsonPretty, BudgetShrinksWithIndent) {
    // Budget 110 - 108 = 2: expanded; from indent 110 on the budget is 20.
    const JsonValue list = numbers({1, 2, 3});
    std::string out;
    // Depth 3 keeps the rules for the root and its direct members out of play, so only the budget
    // decides. The opening bracket gets no indent because the caller has already placed it, and
    // lines end in a bare LF here: the CR LF form belongs to to_pretty_json.
    write_json_pretty(list, out, 108, 3);
    EXPECT_EQ(out, "[\n" + std::string(110, ' ') + "1,\n" + std::string(110, ' ') + "2,\n" +
                       std::string(110, ' ') + "3\n" + std::string(108, ' ') + "]");
    out = "prefix ";
    write_json_pretty(list, out, 110, 3);
    EXPECT_EQ(out, "prefix [1, 2, 3]");
    out.clear();
    write_json_pretty(numbers({1000000, 2000000, 3000000}), out, 120, 3);  // 24 bytes > 20
    EXPECT_EQ(out.substr(0, 2), "[\n");
}

TEST(JsonPretty, SevenMembersExpandOnlyUnderTheRoot) {
    // On one line this object takes 56 bytes, well within the budget at either indent. Only the
    // member count at depth 1 can therefore expand it; one level deeper, or with six members, it
    // stays on one line.
    const JsonValue seven = object({{"a", number(1)}, {"b", number(2)}, {"c", number(3)}, {"d", number(4)},
                                    {"e", number(5)}, {"f", number(6)}, {"g", number(7)}});
    std::string out;
    write_json_pretty(seven, out, 2, 1);
    EXPECT_NE(out.find('\n'), std::string::npos);
    out.clear();
    write_json_pretty(seven, out, 4, 2);
    EXPECT_EQ(out, "{\"a\": 1, \"b\": 2, \"c\": 3, \"d\": 4, \"e\": 5, \"f\": 6, \"g\": 7}");
    JsonValue six = seven;
    six.members.pop_back();
    out.clear();
    write_json_pretty(six, out, 2, 1);
    EXPECT_EQ(out, "{\"a\": 1, \"b\": 2, \"c\": 3, \"d\": 4, \"e\": 5, \"f\": 6}");
}

// Each member exercises a layout rule one level below the root, at indent 2 with a budget of 108.
// In "fits", the bracket, two quotes and 105 letters make exactly 108; one letter more in
// "too_long" makes 109 and expands the array. The same seven-member object is expanded directly
// under the root and stays on one line inside "deeper".
JsonValue layout_document() {
    const JsonValue seven = object({{"a", number(1)}, {"b", number(2)}, {"c", number(3)}, {"d", number(4)},
                                    {"e", number(5)}, {"f", number(6)}, {"g", number(7)}});
    return object({
        {"id", text("espada_hielo")},
        {"stats", object({{"health", number(10)}})},
        {"drops", json_value_empty_array()},
        {"list", numbers({1, 2})},
        {"seven", seven},
        {"deeper", object({{"seven", seven}})},
        {"pair", array({object({{"x", number(1)}}), object({{"y", number(2)}})})},
        {"holder", object({{"b", json_value_empty_array()}})},
        {"fits", array({text(std::string(105, 'x'))})},
        {"too_long", array({text(std::string(106, 'x'))})},
        {"nested", array({numbers({1, 2}), numbers({3})})},
        {"text", text(std::string(120, 'y'))},
        {"ñ", text("ü")},
        {"deep", object({{"a", object({{"b", object({{"c", array({number(1), object({{"d", json_value_bool(true)}})})}})}})}})},
        {"nulls", array({JsonValue(), json_value_bool(true), json_value_bool(false)})},
        {"empty_object", json_value_empty_object()},
    });
}

TEST(JsonPretty, LayoutMatchesGolden) {
    const JsonValue document = layout_document();
    const std::string written = to_pretty_json(document);
    EXPECT_EQ(written, golden("layout.json"));
    // And it reads back as the same document.
    JsonValue back;
    JsonError error;
    ASSERT_TRUE(parse_json_value(written, back, error)) << error.message;
    EXPECT_TRUE(json_equal(back, document));
}

TEST(JsonPretty, NumbersMatchGolden) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // As the root array is always expanded, the golden file has one number to a line. This
    // document could not be compared after reading back: NaN and infinity are written as 0.
    const JsonValue document = numbers({3.0, -0.0, 1e15, 2.5e-7, 0.1, 1.0 / 3, 1e-7, 123456.7, -1e15,
                                        999999999999999.0, -42, 1e300, 5e-324, 0.1 + 0.2, nan, infinity, 1.5,
                                        100000.0, 1e16, 12345678.9, 1234567.0, 0.000123, 1e-5, -2.5});
    EXPECT_EQ(to_pretty_json(document), golden("numbers.json"));
}

TEST(JsonPretty, StringsMatchGolden) {
    // Keys go through the same escaping as values, so two of them hold tabs and a carriage return.
    // The text with the zero byte needs its s suffix to reach the writer whole.
    const JsonValue document = object({
        {"crlf", text("line one\r\nline two")},
        {"tab", text("a\tb")},
        {"quote", text("say \"hi\"")},
        {"backslash", text("C:\\juego\\mods")},
        {"controls", text("\0\b\f\x1b\x1f"s)},
        {"slash", text("a/b")},
        {"accents", text("ñandú €")},
        {"del", text("\x7F")},
        {"key\twith\ttabs", text("ok")},
        {"cr\rkey", text("\r")},
    });
    const std::string written = to_pretty_json(document);
    EXPECT_EQ(written, golden("strings.json"));
    // Every line ends in CR LF; no bare line feed or carriage return is left.
    for (size_t i = 0; i < written.size(); ++i) {
        // Line ends within texts are written as escapes, so a raw LF or CR found here can only
        // come from the layout. The index tests come first to keep the look at the neighbour
        // inside the string.
        if (written[i] == '\n') {
            EXPECT_TRUE(i > 0 && written[i - 1] == '\r') << i;
        }
        if (written[i] == '\r') {
            EXPECT_TRUE(i + 1 < written.size() && written[i + 1] == '\n') << i;
        }
    }
}

// The layout rules written plainly, as a reference for varied documents: the
// whole one-line form first, then the budget. The running length only grows,
// so the last test of the budget (before the closing bracket or brace) is the
// one that matters.
bool is_container_value(const JsonValue& value) {
    return value.kind == JsonKind::Array || value.kind == JsonKind::Object;
}

// True for an empty array as well, so a caller that treats empty arrays differently has to test
// for them itself.
bool scalars_only(const JsonValue& array) {
    for (const JsonValue& item : array.items)
        if (is_container_value(item)) return false;
    return true;
}

// Looks only at shape, not at length. An empty array has a one-line form by itself, but as a
// member it denies one to the object around it: {"a": []} is always expanded, while {"a": [1]} may
// stay on one line.
bool has_one_line_form(const JsonValue& value) {
    if (value.kind == JsonKind::Array) return scalars_only(value);
    if (value.kind != JsonKind::Object) return true;
    for (const JsonMember& member : value.members) {
        const JsonValue& v = member.value;
        if (v.kind == JsonKind::Object || (v.kind == JsonKind::Array && (v.items.empty() || !scalars_only(v))))
            return false;
    }
    return true;
}

// Builds the complete line with no limit, so the budget can be judged afterwards from its size.
// The real writer has to reach the same answer with its budget in hand.
std::string one_line_form(const JsonValue& value) {
    switch (value.kind) {
    case JsonKind::String: return "\"" + escaped_by_table(value.text) + "\"";
    case JsonKind::Array: {
        std::string out = "[";
        for (size_t i = 0; i < value.items.size(); ++i) out += (i ? ", " : "") + one_line_form(value.items[i]);
        return out + "]";
    }
    case JsonKind::Object: {
        std::string out = "{";
        for (size_t i = 0; i < value.members.size(); ++i)
            out += (i ? ", \"" : "\"") + escaped_by_table(value.members[i].key) + "\": " +
                   one_line_form(value.members[i].value);
        return out + "}";
    }
    default: {
        std::string out;
        // The largest possible budget means that the call can't refuse, so its result needs no
        // check.
        write_json_compact(value, out, SIZE_MAX);  // null, true, false and numbers, tested above
        return out;
    }
    }
}

bool fits_by_rules(const JsonValue& value, size_t budget) {
    if (!has_one_line_form(value)) return false;
    const size_t length = one_line_form(value).size();
    if (!is_container_value(value)) return length <= budget;
    const bool empty = value.kind == JsonKind::Array ? value.items.empty() : value.members.empty();
    // The closing bracket is taken off the length: [1, 2, 3] has 9 bytes and fits a budget of 8.
    // Empty containers pass before the comparison, so they fit a budget of 0 as well.
    return empty || length - 1 <= budget;
}

std::string pretty_by_rules(const JsonValue& value, int indent, int depth) {
    // The subtraction is made only below indent 110. A negative result cast to size_t would be an
    // enormous budget. The budget thus falls to 1 at indent 109 and goes back up to 20 from 110
    // on.
    const size_t budget = indent >= 110 ? 20 : static_cast<size_t>(110 - indent);
    const bool expanded = depth == 0 || (depth == 1 && value.kind == JsonKind::Object && value.members.size() >= 7) ||
                          !fits_by_rules(value, budget);
    // Scalars leave here even when they are over the budget, as there is no way to break them.
    // What goes on is a container that has to be expanded.
    if (!expanded || !is_container_value(value)) return one_line_form(value);
    const std::string inner(static_cast<size_t>(indent + 2), ' ');
    if (value.kind == JsonKind::Array) {
        // Still needed after the test above, because the root counts as expanded even when it is
        // empty. Without it an empty root would be written as two brackets on separate lines.
        if (value.items.empty()) return "[]";
        std::string out = "[\n";
        for (size_t i = 0; i < value.items.size(); ++i)
            out += inner + pretty_by_rules(value.items[i], indent + 2, depth + 1) +
                   (i + 1 < value.items.size() ? ",\n" : "\n");
        return out + std::string(static_cast<size_t>(indent), ' ') + "]";
    }
    if (value.members.empty()) return "{}";
    std::string out = "{\n";
    for (size_t i = 0; i < value.members.size(); ++i)
        out += inner + "\"" + escaped_by_table(value.members[i].key) + "\": " +
               pretty_by_rules(value.members[i].value, indent + 2, depth + 1) +
               (i + 1 < value.members.size() ? ",\n" : "\n");
    return out + std::string(static_cast<size_t>(indent), ' ') + "}";
}

// Documents of every shape the layout tells apart: texts around the budget
// and far over it, with escapes and dropped carriage returns; scalar arrays
// and small objects around the budget; objects of 6 to 8 members; empty
// containers; chains deep enough for the budget of 20.
struct DocumentMaker {
    // One generator serves all the methods, so a document depends on every draw made before it.
    // Adding or removing a draw changes all the later documents of the run.
    std::mt19937 random{20240611};

    // Gives 0 to n - 1. n must not be zero, since it is the divisor.
    size_t below(size_t n) { return static_cast<size_t>(random() % n); }

    std::string some_text() {
        static const char* const kPieces[] = {"a", "espada", "ñ", "\r", "\n", "\t", "\"", "\\", "\x01", "\x1f",
                                              "\x7f", " ", "/", "\r\n", "xyz"};
        // The lengths crowd around the budgets in use. A plain text of 106 bytes is 108 with its
        // quotes, exactly the budget at indent 2, and 108 bytes is just over it. They count raw
        // bytes, so a text with escapes is written longer.
        const size_t lengths[] = {0, 3, 12, 90, 104, 106, 108, 110, 115, 140, 400, 6000};
        const size_t wanted = lengths[below(std::size(lengths))];
        const bool plain = below(3) == 0;
        std::string text;
        while (text.size() < wanted) text += plain ? "word " : kPieces[below(std::size(kPieces))];
        text.resize(wanted);  // may cut an accented letter in two: the writer copies such bytes as they are
        return text;
    }

    JsonValue scalar() {
        static const double kNumbers[] = {0, -3, 12.5, 0.1, 1.0 / 3, 1e15, 2.5e-7, 123456789012.0, -1e300};
        switch (below(6)) {
        case 0: return JsonValue();
        case 1: return json_value_bool(below(2) == 1);
        case 2: return json_value_number(kNumbers[below(std::size(kNumbers))]);
        default: return json_value_string(some_text());
        }
    }

    // Recursion ends at deepest, where only scalars are made, so value(0, 6) nests at most six
    // containers. Above that, three draws in ten give a scalar, two a flat array, two an array of
    // anything and three an object.
    JsonValue value(int depth, int deepest) {
        const size_t shape = depth >= deepest ? 0 : below(10);
        if (shape < 3) return scalar();
        if (shape < 5) {  // scalars only, often close to the budget
            JsonValue array = json_value_empty_array();
            // n is drawn once, in the loop's first part. Drawn in the condition, it would change
            // on each turn and make long arrays rare.
            for (size_t i = 0, n = below(30); i < n; ++i)
                array.items.push_back(below(4) ? json_value_number(static_cast<double>(below(100000))) : scalar());
            return array;
        }
        if (shape < 7) {
            JsonValue array = json_value_empty_array();
            for (size_t i = 0, n = below(5); i < n; ++i) array.items.push_back(value(depth + 1, deepest));
            return array;
        }
        JsonValue object = json_value_empty_object();
        // Two times in three the object gets 5 to 8 members, on both sides of the seven that
        // matter under the root; otherwise it gets 0 to 2. Some keys are generated texts, so long
        // and escaped keys occur too.
        for (size_t i = 0, n = below(3) ? 5 + below(4) : below(3); i < n; ++i)
            object.members.push_back({below(8) ? "k" + std::to_string(i) : some_text(), value(depth + 1, deepest)});
        return object;
    }

    // A chain of objects and arrays, each level with a scalar beside it.
    JsonValue chain(int levels) {
        JsonValue inner = value(0, 2);
        for (int level = 0; level < levels; ++level) {
            JsonValue outer = below(2) ? json_value_empty_array() : json_value_empty_object();
            if (outer.kind == JsonKind::Array) {
                outer.items.push_back(scalar());
                outer.items.push_back(std::move(inner));
            } else {
                outer.members.push_back({"label", scalar()});
                outer.members.push_back({"inner", std::move(inner)});
            }
            inner = std::move(outer);
        }
        return inner;
    }
};

std::string with_crlf(const std::string& text) {
    std::string out;
    // Applied to the finished layout, where a raw LF is always the end of a line because those
    // inside texts are already escaped.
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

TEST(JsonPretty, MatchesTheLayoutRulesOnVariedDocuments) {
    DocumentMaker maker;
    for (int round = 0; round < 400; ++round) {
        const JsonValue document =
            round % 8 == 7 ? maker.chain(static_cast<int>(40 + maker.below(24))) : maker.value(0, 6);
        // Ties the two entry points together: to_pretty_json is the layout at indent 0 and depth 0
        // with a last line end, and with CR LF throughout. One round in eight uses a chain of 40
        // to 63 levels.
        ASSERT_EQ(to_pretty_json(document), with_crlf(pretty_by_rules(document, 0, 0) + "\n")) << round;
        // Under a root, and appended after what the caller wrote.
        const int indent = static_cast<int>(maker.below(130));
        const int depth = 1 + static_cast<int>(maker.below(3));
        std::string out = "before ";
        write_json_pretty(document, out, indent, depth);
        ASSERT_EQ(out, "before " + pretty_by_rules(document, indent, depth)) << round;
        // One time in three the budget has no effect and shape alone decides. The string still
        // holds the pretty text from above, so the later comparison also shows that the compact
        // writer replaces it.
        const size_t budget = maker.below(3) ? maker.below(140) : SIZE_MAX;
        ASSERT_EQ(write_json_compact(document, out, budget), fits_by_rules(document, budget)) << round;
        if (fits_by_rules(document, budget)) {
            ASSERT_EQ(out, one_line_form(document)) << round;
        }
    }
}

}  // namespace
