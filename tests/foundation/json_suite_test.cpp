// The public JSONTestSuite parsing cases: every y_ file parses, every n_ file
// fails, and each i_ file ends the way this parser's own rules say.
#include <map>
#include <string>

#include <cstdlib>

#include <gtest/gtest.h>

#include "foundation/json_parser.h"
#include "foundation/json_writer.h"
#include "tests/foundation/json_test_files.h"

namespace {

// What each implementation-defined case gives here: "" parses, else the message.
const std::map<std::string, std::string>& implementation_cases() {
    // The table is built on the first call and then shared by reference, so the test can take
    // find() and end() from separate calls and still compare iterators of one map. Keys must match
    // the file names exactly. A key entered twice would keep one entry without any warning.
    static const std::map<std::string, std::string> cases = {
        // Numbers too large for a double, or non-zero ones that round to zero, fail.
        {"i_number_double_huge_neg_exp.json", "número fuera de rango"},
        {"i_number_huge_exp.json", "número fuera de rango"},
        {"i_number_neg_int_huge_exp.json", "número fuera de rango"},
        {"i_number_pos_double_huge_exp.json", "número fuera de rango"},
        {"i_number_real_neg_overflow.json", "número fuera de rango"},
        {"i_number_real_pos_overflow.json", "número fuera de rango"},
        {"i_number_real_underflow.json", "número fuera de rango"},
        // Long integers within range become the nearest double.
        {"i_number_too_big_neg_int.json", ""},
        {"i_number_too_big_pos_int.json", ""},
        {"i_number_very_big_negative_int.json", ""},
        // Unpaired surrogates become U+FFFD.
        {"i_object_key_lone_2nd_surrogate.json", ""},
        {"i_string_1st_surrogate_but_2nd_missing.json", ""},
        {"i_string_1st_valid_surrogate_2nd_invalid.json", ""},
        {"i_string_incomplete_surrogate_and_escape_valid.json", ""},
        {"i_string_incomplete_surrogate_pair.json", ""},
        {"i_string_incomplete_surrogates_escape_valid.json", ""},
        {"i_string_invalid_lonely_surrogate.json", ""},
        {"i_string_invalid_surrogate.json", ""},
        {"i_string_inverted_surrogates_U+1D11E.json", ""},
        {"i_string_lone_second_surrogate.json", ""},
        // Bytes inside strings are not checked for UTF-8.
        {"i_string_UTF-8_invalid_sequence.json", ""},
        {"i_string_UTF8_surrogate_U+D800.json", ""},
        {"i_string_invalid_utf-8.json", ""},
        {"i_string_iso_latin_1.json", ""},
        {"i_string_lone_utf8_continuation_byte.json", ""},
        {"i_string_not_in_unicode_range.json", ""},
        {"i_string_overlong_sequence_2_bytes.json", ""},
        {"i_string_overlong_sequence_6_bytes.json", ""},
        {"i_string_overlong_sequence_6_bytes_null.json", ""},
        {"i_string_truncated-utf-8.json", ""},
        // Only UTF-8 text, with or without its byte-order mark, is read.
        {"i_string_UTF-16LE_with_BOM.json", "valor no reconocido"},
        {"i_string_utf16BE_no_BOM.json", "valor no reconocido"},
        {"i_string_utf16LE_no_BOM.json", "valor no reconocido"},
        {"i_structure_UTF-8_BOM_empty_object.json", ""},
        {"i_structure_500_nested_arrays.json", "anidamiento demasiado profundo"},
    };
    return cases;
}

// The public suite lies in the shared test data beside the repository; a
// clone without it skips these tests and says so.
const char* missing_suite() { return std::getenv("TALLERON_JSON_SUITE_MISSING"); }
// The value of the environment variable is streamed right after this text, so the message ends
// with the path where the suite was looked for.
constexpr const char* kSkipReason = "skipped: the public JSON test suite (shared test data beside the repository) is not at ";

TEST(JsonTestSuite, EveryCaseEndsAsExpected) {
    // Only the presence of the variable counts: set to an empty value, it still skips. The skip
    // returns from the test, so it has to come before json_test_folder, which records a failure
    // when its own variable is unset.
    if (const char* missing = missing_suite()) GTEST_SKIP() << kSkipReason << missing;
    const std::string folder = json_test_folder("TALLERON_JSON_SUITE");
    ASSERT_FALSE(folder.empty());
    const std::vector<std::string> names = json_test_file_names(folder);
    // More than 300 names are required before the loop, so a nearly empty folder fails here with
    // its path instead of at the totals below.
    ASSERT_GT(names.size(), 300u) << "the test suite is missing from " << folder;
    size_t accepted = 0, refused = 0, decided = 0;
    for (const std::string& name : names) {
        // The first letter picks the rule and the underscore marks a case, so a name like "README"
        // is passed over. The length is tested first to keep the index inside the name.
        if (name.size() < 2 || name[1] != '_') continue;
        const std::string text = json_test_file(folder, name);
        JsonValue value;
        JsonError error;
        const bool parsed = parse_json_value(text, value, error);
        switch (name[0]) {
        case 'y': {
            ++accepted;
            EXPECT_TRUE(parsed) << name << ": " << error.message << " at " << error.line << ":" << error.column;
            // This break leaves the switch, not the loop: the failure is recorded, there is no
            // document to write back, and the next file still runs.
            if (!parsed) break;
            // Written pretty, it reads back as the same document.
            JsonValue back;
            // The error object is reused, and the streamed message is read after the second parse
            // has run, so it describes that parse. Being an ASSERT, a failure here ends the whole
            // test, unlike the EXPECT checks around it.
            ASSERT_TRUE(parse_json_value(to_pretty_json(value), back, error)) << name << ": " << error.message;
            // The comparison is expected to notice member order, so a writer that reordered keys
            // would fail here as well.
            EXPECT_TRUE(json_equal(back, value)) << name;
            break;
        }
        case 'n':
            ++refused;
            EXPECT_FALSE(parsed) << name;
            // Refusing is not enough: the error must also carry a message and a position whose
            // line and column count from 1.
            if (!parsed) {
                EXPECT_FALSE(error.message.empty()) << name;
                EXPECT_GE(error.line, 1) << name;
                EXPECT_GE(error.column, 1) << name;
            }
            break;
        case 'i': {
            ++decided;
            const auto expected = implementation_cases().find(name);
            // A case absent from the table fails, so a file added to the suite needs a decided
            // outcome before the test passes again.
            if (expected == implementation_cases().end()) {
                ADD_FAILURE() << name << " has no expected outcome here";
                break;
            }
            // An empty message stands for success. For i_number_huge_exp.json the message is not
            // empty, so the right side is false and parsed must be false too.
            EXPECT_EQ(parsed, expected->second.empty()) << name;
            if (!parsed) {
                EXPECT_EQ(error.message, expected->second) << name;
            }
            break;
        }
        default:
            break;
        }
    }
    // The first two totals are lower limits and leave room for the suite to grow. The last is
    // exact: since file names are unique in a folder, a table entry whose file is gone makes the
    // count fall short.
    EXPECT_GT(accepted, 90u);
    EXPECT_GT(refused, 180u);
    EXPECT_EQ(decided, implementation_cases().size());
}

TEST(JsonTestSuite, SurrogateCasesGiveReplacementCharacters) {
    if (const char* missing = missing_suite()) GTEST_SKIP() << kSkipReason << missing;
    const std::string folder = json_test_folder("TALLERON_JSON_SUITE");
    ASSERT_FALSE(folder.empty());
    // The bytes EF BF BD are U+FFFD in UTF-8. In the fourth case "abc" is a separate literal
    // because a, b and c are hex digits and would otherwise be read as part of the \xBD escape.
    // The last case is the contrast: a proper pair joins into one character, U+10437, with no
    // replacement.
    const std::pair<const char*, std::string> cases[] = {
        {"i_string_1st_valid_surrogate_2nd_invalid.json", "\xEF\xBF\xBD"},
        {"i_string_incomplete_surrogate_and_escape_valid.json", "\xEF\xBF\xBD\n"},
        {"i_string_incomplete_surrogates_escape_valid.json", "\xEF\xBF\xBD\n"},
        {"i_string_invalid_surrogate.json", "\xEF\xBF\xBD" "abc"},
        {"i_string_inverted_surrogates_U+1D11E.json", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"y_string_accepted_surrogate_pair.json", "\xF0\x90\x90\xB7"},
    };
    for (const auto& [name, expected] : cases) {
        JsonValue value;
        JsonError error;
        ASSERT_TRUE(parse_json_value(json_test_file(folder, name), value, error)) << name;
        // The string under test is the single item of an array, so the size is asserted before
        // items[0] is read.
        ASSERT_EQ(value.items.size(), 1u) << name;
        EXPECT_EQ(value.items[0].text, expected) << name;
    }
}

}  // namespace
