// The JSON parser: accepted text, values, every error message with its line
// and column, depth and the end of the text.
#include "foundation/json_parser.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// One row of the error table: a text that must be refused and the place and wording of the
// complaint. The position is the parser's stopping point, so a new row needs its column counted by
// hand in bytes.
struct ErrorCase {
    // A std::string and not a char pointer, because some rows hold a zero byte that would
    // otherwise cut the text short; those rows use the s suffix to keep it.
    std::string text;
    const char* message;
    // Lines and columns start at 1. A text that ends too early is reported one past its last byte,
    // so "[1," gives column 4.
    int line;
    int column;
};

// Each row is parsed on its own and checked for refusal, message, code, line and column. Most
// errors point at the byte that could not be accepted, but a number out of range points at its own
// first byte: in "[0, -1e400]" that is column 5, the minus sign, not the end of the digits.
TEST(JsonParserErrors, MessageLineAndColumn) {
    // The mark is skipped by the parser but still counted in the column, three bytes in all: the
    // stray bracket of "[1,]" is at column 4, and at column 7 with the mark in front.
    const std::string bom = "\xEF\xBB\xBF";
    const ErrorCase cases[] = {
        // The text ends where a value should start.
        {"", "fin de archivo inesperado", 1, 1},
        {" \t\r\n ", "fin de archivo inesperado", 2, 2},
        {bom, "fin de archivo inesperado", 1, 4},
        {"[", "fin de archivo inesperado", 1, 2},
        {"{\"a\":", "fin de archivo inesperado", 1, 6},
        {"[1,", "fin de archivo inesperado", 1, 4},
        // A value can't start with this byte.
        {"[1,]", "valor no reconocido", 1, 4},
        {"{\"a\":}", "valor no reconocido", 1, 6},
        {"+1", "valor no reconocido", 1, 1},
        {".5", "valor no reconocido", 1, 1},
        {"[x]", "valor no reconocido", 1, 2},
        {"'a'", "valor no reconocido", 1, 1},
        {"[\0]"s, "valor no reconocido", 1, 2},
        {"\xEF\xBB", "valor no reconocido", 1, 1},  // a cut byte-order mark is no mark
        {" " + bom + "1", "valor no reconocido", 1, 2},
        // Literals.
        {"tru", "literal no reconocido", 1, 1},
        {"[nul]", "literal no reconocido", 1, 2},
        {"fals", "literal no reconocido", 1, 1},
        {"True", "valor no reconocido", 1, 1},
        {"nan", "literal no reconocido", 1, 1},
        {"truex", "contenido sobrante tras el valor raíz", 1, 5},
        {"[truex]", "se esperaba ',' o ']' en el array", 1, 6},
        // Arrays and objects.
        {"[1 2]", "se esperaba ',' o ']' en el array", 1, 4},
        {"[1", "se esperaba ',' o ']' en el array", 1, 3},
        {"[1}", "se esperaba ',' o ']' en el array", 1, 3},
        {"{\"a\":1,}", "se esperaba el nombre de una clave entre comillas", 1, 8},
        {"{1:2}", "se esperaba el nombre de una clave entre comillas", 1, 2},
        {"{", "se esperaba el nombre de una clave entre comillas", 1, 2},
        {"{'a':1}", "se esperaba el nombre de una clave entre comillas", 1, 2},
        {"{\"a\" 1}", "se esperaba ':' tras la clave", 1, 6},
        {"{\"a\"", "se esperaba ':' tras la clave", 1, 5},
        {"{\"a\":1 \"b\":2}", "se esperaba ',' o '}' en el objeto", 1, 8},
        {"{\"a\":1", "se esperaba ',' o '}' en el objeto", 1, 7},
        {"{\"a\":1]", "se esperaba ',' o '}' en el objeto", 1, 7},
        // Numbers.
        {"-", "número mal formado", 1, 2},
        {"[-]", "número mal formado", 1, 3},
        {"-a", "número mal formado", 1, 2},
        {"- 1", "número mal formado", 1, 2},
        {"1.", "faltan decimales tras el punto", 1, 3},
        {"[1.e5]", "faltan decimales tras el punto", 1, 4},
        {"-0.x", "faltan decimales tras el punto", 1, 4},
        {"1e", "exponente mal formado", 1, 3},
        {"1e+", "exponente mal formado", 1, 4},
        {"[1E-x]", "exponente mal formado", 1, 5},
        {"2.5e", "exponente mal formado", 1, 5},
        {"01", "contenido sobrante tras el valor raíz", 1, 2},
        {"-01", "contenido sobrante tras el valor raíz", 1, 3},
        {"0x10", "contenido sobrante tras el valor raíz", 1, 2},
        {"1e400", "número fuera de rango", 1, 1},
        {"[0, -1e400]", "número fuera de rango", 1, 5},
        {"1e-400", "número fuera de rango", 1, 1},
        {"[1.8e308]", "número fuera de rango", 1, 2},
        {"2.4e-324", "número fuera de rango", 1, 1},
        {std::string("1").append(400, '0'), "número fuera de rango", 1, 1},
        // Strings.
        {"\"a\tb\"", "carácter de control dentro de una cadena", 1, 3},
        {"\"a\nb\"", "carácter de control dentro de una cadena", 1, 3},
        {"\"a\0\""s, "carácter de control dentro de una cadena", 1, 3},
        {"{\"k\x1f\":1}", "carácter de control dentro de una cadena", 1, 4},
        {"\"\\x\"", "secuencia de escape desconocida", 1, 3},
        {"\"\\U0041\"", "secuencia de escape desconocida", 1, 3},
        {"\"\\'\"", "secuencia de escape desconocida", 1, 3},
        {"\"\\", "escape incompleto", 1, 3},
        {"\"abc\\", "escape incompleto", 1, 6},
        {"\"\\u12", "escape \\u incompleto", 1, 4},
        {"\"\\u", "escape \\u incompleto", 1, 4},
        {"\"\\u12G4\"", "escape \\u con dígito no hexadecimal", 1, 4},
        {"\"\\u 123\"", "escape \\u con dígito no hexadecimal", 1, 4},
        {"\"\\uD800\\u12", "escape \\u incompleto", 1, 10},
        {"\"\\uD800\\uZZZZ\"", "escape \\u con dígito no hexadecimal", 1, 10},
        {"\"abc", "cadena sin cerrar", 1, 5},
        {"\"", "cadena sin cerrar", 1, 2},
        {"[\"\\uD800", "cadena sin cerrar", 1, 9},
        {"{\"abc", "cadena sin cerrar", 1, 6},
        // Anything after the root.
        {"[1] 2", "contenido sobrante tras el valor raíz", 1, 5},
        {"\"a\"\0"s, "contenido sobrante tras el valor raíz", 1, 4},
        {"{}\n\n}", "contenido sobrante tras el valor raíz", 3, 1},
        {"1 " + bom, "contenido sobrante tras el valor raíz", 1, 3},
        // Lines and columns: CR, BOM and multi-byte characters count one per byte.
        {"{\r\n\"a\": 1,\r\n  x}", "se esperaba el nombre de una clave entre comillas", 3, 3},
        {bom + "[1,]", "valor no reconocido", 1, 7},
        {"[\"\xC3\xA9\" x]", "se esperaba ',' o ']' en el array", 1, 7},
        {"[\n\t1,\n\t\"a\" b]", "se esperaba ',' o ']' en el array", 3, 6},
        {"[\r\r1 2]", "se esperaba ',' o ']' en el array", 1, 6},
    };
    for (const ErrorCase& c : cases) {
        JsonNode node;
        JsonError error;
        EXPECT_FALSE(parse_json(c.text, node, error)) << c.text;
        EXPECT_EQ(error.message, c.message) << c.text;
        // The text stored in the error and the text looked up from its code must agree, so a
        // message changed in one place alone fails here.
        EXPECT_STREQ(json_error_message(error.code), c.message) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text;
    }
}

// With the root at depth 0, count arrays put the innermost one at depth count - 1.
std::string nested_arrays(int count) { return std::string(count, '[') + std::string(count, ']'); }

// Depth 64 is the last one allowed. The cases stand on both sides of that edge and use arrays, a
// scalar and objects, since each of them is a value that must be counted.
TEST(JsonParserErrors, DepthLimit) {
    JsonNode node;
    JsonError error;
    // The innermost of 65 arrays is at depth 64: still read.
    EXPECT_TRUE(parse_json(nested_arrays(65), node, error)) << error.message;
    // Closing an array must give its depth back. The 64 arrays inside the outer one reach depth
    // 64, and the 1 after them is at depth 1 again; a count that only grew would refuse it.
    EXPECT_TRUE(parse_json(std::string("[").append(nested_arrays(64)).append(",1]"), node, error));

    EXPECT_FALSE(parse_json(nested_arrays(66), node, error));
    EXPECT_EQ(error.message, "anidamiento demasiado profundo");
    // The first 65 brackets are at depths 0 to 64, so the 66th byte is the first one too deep.
    EXPECT_EQ(error.column, 66);

    // A scalar at depth 65 fails as well, at its first byte.
    EXPECT_FALSE(parse_json(std::string(65, '[') + "1" + std::string(65, ']'), node, error));
    EXPECT_EQ(error.message, "anidamiento demasiado profundo");
    EXPECT_EQ(error.column, 66);

    std::string objects;
    // Each opening is five bytes long, so 65 of them fill columns 1 to 325 and the next brace is
    // at 326.
    for (int i = 0; i < 66; ++i) objects += "{\"a\":";
    objects.append("1").append(66, '}');
    EXPECT_FALSE(parse_json(objects, node, error));
    EXPECT_EQ(error.message, "anidamiento demasiado profundo");
    EXPECT_EQ(error.column, 65 * 5 + 1);  // the 66th object's brace

    // The depth is tested before the end of the text.
    EXPECT_FALSE(parse_json(std::string(65, '['), node, error));
    EXPECT_EQ(error.message, "anidamiento demasiado profundo");
    // Column 66 is one past the 65 bytes given, where a missing value would be reported too; the
    // message is what shows which test came first.
    EXPECT_EQ(error.column, 66);

    // Far deeper input fails the same way without exhausting the stack.
    EXPECT_FALSE(parse_json(nested_arrays(1000000), node, error));
    EXPECT_EQ(error.message, "anidamiento demasiado profundo");
}

// The same error object goes through both calls, so whatever the failed parse wrote must be
// cleared by the one that succeeds.
TEST(JsonParserErrors, ErrorIsResetByTheNextParse) {
    JsonNode node;
    JsonError error;
    EXPECT_FALSE(parse_json("[1,", node, error));
    EXPECT_TRUE(parse_json("[1]", node, error));
    // Zero is never a real position, as lines and columns count from 1, so it can stand for no
    // error.
    EXPECT_EQ(error.line, 0);
    EXPECT_EQ(error.column, 0);
    EXPECT_TRUE(error.message.empty());
    EXPECT_EQ(error.code, JsonErrorCode::None);
}

// Code that acts on an error goes by its code: one code, one message.
TEST(JsonParserErrors, EachCodeHasItsOwnMessage) {
    std::vector<std::string> messages;
    // The codes are walked by number, so the loop relies on them running without gaps up to
    // TrailingContent. A code numbered after that one would not be checked here.
    for (int code = 1; code <= int(JsonErrorCode::TrailingContent); ++code) {
        const std::string message = json_error_message(JsonErrorCode(code));
        EXPECT_FALSE(message.empty()) << code;
        // The count is taken before the message is added, so that it is not found as its own
        // duplicate.
        EXPECT_EQ(std::count(messages.begin(), messages.end(), message), 0) << message;
        messages.push_back(message);
    }
    EXPECT_STREQ(json_error_message(JsonErrorCode::None), "");
}

// Every prefix of a document is parsed from a heap copy of exactly its own
// size, so that a read past the end shows up under AddressSanitizer.
TEST(JsonParserErrors, NeverReadsPastTheEnd) {
    // The document is built so that its last byte closes the root: no shorter prefix can be a
    // whole value. It mixes the mark, literals, numbers, escapes and nesting, so the cuts fall
    // inside each of them.
    const std::string document =
        "\xEF\xBB\xBF{\"a\": [true, false, null, -1.5e-3, 0, \"x\\u00e9\\uD83D\\uDE00\\n\"], \"b\": {}, \"c\": \"\\\\\"}";
    for (size_t length = 0; length <= document.size(); ++length) {
        // At length 0 one byte is still allocated, but the view passed on stays empty. No
        // terminating zero is added, so a parser that looked for one would run off the block.
        std::unique_ptr<char[]> exact(new char[length == 0 ? 1 : length]);
        std::copy(document.begin(), document.begin() + static_cast<std::ptrdiff_t>(length), exact.get());
        JsonNode node;
        JsonError error;
        const bool parsed = parse_json(std::string_view(exact.get(), length), node, error);
        EXPECT_EQ(parsed, length == document.size()) << length;
        if (!parsed) {
            EXPECT_EQ(error.line, 1);
            EXPECT_GE(error.column, 1);
            // The furthest an error can point is one past the last byte of the prefix.
            EXPECT_LE(static_cast<size_t>(error.column), length + 1);
        }
    }
    // A view that stops before the rest of a longer text reads only the view.
    JsonNode node;
    JsonError error;
    // The digit 4 lies right after the view in memory, so a number read by its terminator and not
    // by the view's length would come out as 1234.
    ASSERT_TRUE(parse_json(std::string_view("1234", 3), node, error));
    EXPECT_EQ(node.number, 123);
    EXPECT_FALSE(parse_json(std::string_view("true", 3), node, error));
    EXPECT_FALSE(parse_json(std::string_view("\"\\u0041\"", 6), node, error));
    EXPECT_EQ(error.message, "escape \\u incompleto");
}

struct NumberCase {
    const char* text;
    double value;
};

// Values are compared exactly, not within a tolerance, so the parser must round to the nearest
// double as the compiler does for the literals.
TEST(JsonParserValues, Numbers) {
    // Only a nonzero number that ends up as zero or infinity is out of range. Thus 0e400 is plain
    // zero while 1e400 fails, and 4.9e-324 rounds to the smallest double while 2.4e-324, less than
    // half of it, is refused in the error table.
    const NumberCase cases[] = {
        {"0", 0},
        {"7", 7},
        {"-12", -12},
        {"1.5", 1.5},
        {"-0.25", -0.25},
        {"1e2", 100},
        {"1E+2", 100},
        {"25e-1", 2.5},
        {"0.1", 0.1},
        {"1e0", 1},
        {"123456789012345", 123456789012345.0},
        {"1234567890123456789", 1234567890123456789.0},
        {"9007199254740993", 9007199254740992.0},  // ties go to even
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"1e-320", 1e-320},  // subnormal
        {"4.9e-324", 4.9406564584124654e-324},
        {"0e400", 0},
        {"0.000e-999", 0},
        {"-0.0e5", 0},
    };
    for (const NumberCase& c : cases) {
        JsonNode node;
        JsonError error;
        ASSERT_TRUE(parse_json(c.text, node, error)) << c.text << ": " << error.message;
        EXPECT_EQ(node.kind, JsonKind::Number) << c.text;
        EXPECT_EQ(node.number, c.value) << c.text;
    }
    JsonNode node;
    JsonError error;
    ASSERT_TRUE(parse_json("-0", node, error));
    // Negative zero compares equal to zero, so the sign bit is the one way to see that the minus
    // was kept.
    EXPECT_TRUE(std::signbit(node.number));
    ASSERT_TRUE(parse_json("-0.0", node, error));
    EXPECT_TRUE(std::signbit(node.number));
}

struct StringCase {
    // Names the row in a failure message, where the raw bytes would be hard to read.
    const char* label;
    std::string json;
    std::string text;
};

TEST(JsonParserValues, StringsAndEscapes) {
    const StringCase cases[] = {
        {"plain", "\"abc\"", "abc"},
        {"empty", "\"\"", ""},
        {"simple escapes", "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\\/\b\f\n\r\t"},
        {"two-byte", "\"\\u00e9\"", "\xC3\xA9"},
        {"three-byte, upper case", "\"\\u20AC\"", "\xE2\x82\xAC"},
        {"zero", "\"a\\u0000b\"", "a\0b"s},
        {"pair", "\"\\uD83D\\uDE00\"", "\xF0\x9F\x98\x80"},
        {"pair, lower case", "\"\\ud834\\udd1e\"", "\xF0\x9D\x84\x9E"},
        {"high then letter", "\"\\uD800A\"", "\xEF\xBF\xBD" "A"},
        {"high then other escape", "\"\\uD800\\u0041\"", "\xEF\xBF\xBD"},
        {"high then high", "\"\\uD800\\uD800\"", "\xEF\xBF\xBD"},
        {"high then newline escape", "\"\\uD800\\n\"", "\xEF\xBF\xBD\n"},
        {"high at the end", "\"\\uDBFF\"", "\xEF\xBF\xBD"},
        {"lone low", "\"\\uDC00x\"", "\xEF\xBF\xBDx"},
        {"inverted pair", "\"\\uDd1e\\uD834\"", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"bytes unchecked", "\"\xFF\xC0\xAF\xED\xA0\x80\"", "\xFF\xC0\xAF\xED\xA0\x80"},
        {"raw multi-byte", "\"ñandú \xF0\x9F\x98\x80\"", "ñandú \xF0\x9F\x98\x80"},
        {"DEL byte", "\"\x7F\"", "\x7F"},
    };
    for (const StringCase& c : cases) {
        JsonNode node;
        JsonError error;
        ASSERT_TRUE(parse_json(c.json, node, error)) << c.label << ": " << error.message;
        EXPECT_EQ(node.kind, JsonKind::String) << c.label;
        EXPECT_EQ(node.text, c.text) << c.label;
    }
}

// In an object, keys and children run in parallel, entry for entry in the order of the text. A
// repeated key is stored again and not merged, and a search by name returns the first.
TEST(JsonParserValues, TreeShapeAndKeys) {
    JsonNode node;
    JsonError error;
    ASSERT_TRUE(parse_json(" {\"a\": 1, \"b\": [true, false, null], \"a\": \"second\", \"\": {}} ", node, error));
    ASSERT_EQ(node.kind, JsonKind::Object);
    ASSERT_EQ(node.keys.size(), 4u);
    ASSERT_EQ(node.children.size(), 4u);
    EXPECT_EQ(node.keys[0], "a");
    EXPECT_EQ(node.keys[2], "a");
    EXPECT_EQ(node.keys[3], "");
    // The pointers found here lead into node, so they are used up before node is parsed into again
    // further down.
    const JsonNode* a = json_node_find(node, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->number, 1);
    EXPECT_EQ(node.children[2].text, "second");
    const JsonNode* b = json_node_find(node, "b");
    ASSERT_EQ(b->children.size(), 3u);
    EXPECT_TRUE(b->keys.empty());
    EXPECT_EQ(b->children[0].kind, JsonKind::Bool);
    EXPECT_TRUE(b->children[0].flag);
    EXPECT_FALSE(b->children[1].flag);
    EXPECT_EQ(b->children[2].kind, JsonKind::Null);
    EXPECT_EQ(json_node_find(node, "")->kind, JsonKind::Object);
    EXPECT_EQ(json_node_find(node, "missing"), nullptr);
    // Searching an array by key finds nothing and does no harm, so callers need not test the kind
    // first.
    EXPECT_EQ(json_node_find(*b, "a"), nullptr);

    // The first "a" is a number, so the fallback is returned; the search does not go on to the
    // second "a", which is a string.
    EXPECT_EQ(json_node_string_or(node, "a", "fallback"), "fallback");
    EXPECT_EQ(json_node_string_or(node, "missing", "fallback"), "fallback");
    ASSERT_TRUE(parse_json("{\"id\": \"espada\", \"id\": \"otra\"}", node, error));
    EXPECT_EQ(json_node_string_or(node, "id", ""), "espada");
    // The same address shows that the result is a view of the text held in node, not a copy: it is
    // good only as long as node is left unchanged.
    EXPECT_EQ(json_node_string_or(node, "id", "").data(), node.children[0].text.data());
}

TEST(JsonParserValues, ByteOrderMarkAndWhiteSpace) {
    JsonNode node;
    JsonError error;
    ASSERT_TRUE(parse_json("\xEF\xBB\xBF{}", node, error));
    EXPECT_EQ(node.kind, JsonKind::Object);
    ASSERT_TRUE(parse_json("\xEF\xBB\xBF 1 \r\n", node, error));
    EXPECT_EQ(node.number, 1);
    ASSERT_TRUE(parse_json("\t[ 1 , 2 ]\n", node, error));
    EXPECT_EQ(node.children.size(), 2u);
    // Only space, tab, line feed and carriage return are white space.
    EXPECT_FALSE(parse_json("\f1", node, error));
    EXPECT_FALSE(parse_json("1\v", node, error));
}

// A node can be used again without clearing it: the three children of the first parse are gone
// once null has been read into it.
TEST(JsonParserValues, ParseFailureLeavesTheNodeReset) {
    JsonNode node;
    JsonError error;
    ASSERT_TRUE(parse_json("[1, 2, 3]", node, error));
    EXPECT_TRUE(parse_json("null", node, error));
    EXPECT_EQ(node.kind, JsonKind::Null);
    EXPECT_TRUE(node.children.empty());
}

TEST(JsonParseValue, ConvertsAndKeepsOrder) {
    const char* text = "{\"z\": 1, \"a\": [1, \"x\", {\"k\": null}], \"z\": false, \"s\": \"\\u00f1\"}";
    JsonValue value;
    JsonError error;
    ASSERT_TRUE(parse_json_value(text, value, error)) << error.message;
    ASSERT_EQ(value.members.size(), 4u);
    EXPECT_EQ(value.members[0].key, "z");
    EXPECT_EQ(value.members[2].key, "z");
    EXPECT_EQ(value.members[2].value.kind, JsonKind::Bool);
    // The first "z" is the number 1 and the later one is false, so this also shows which of the
    // two is found.
    EXPECT_EQ(json_find(value, "z")->number, 1);
    // A path is split at its dots, and a step into an array is an index from 0: "a.1" is the
    // second item of a.
    EXPECT_EQ(json_find_path(value, "a.1")->text, "x");
    EXPECT_EQ(json_find_path(value, "a.2.k")->kind, JsonKind::Null);
    EXPECT_EQ(json_string_or(value, "s", ""), "\xC3\xB1");

    // The same as converting the parse tree.
    JsonNode node;
    ASSERT_TRUE(parse_json(text, node, error));
    EXPECT_TRUE(json_equal(json_from_node(node), value));
}

// The text breaks off after the array has begun and two numbers have been read, so a parser that
// filled value as it went would already have lost the old string.
TEST(JsonParseValue, FailureLeavesTheValueUntouched) {
    JsonValue value = json_value_string("kept");
    JsonError error;
    EXPECT_FALSE(parse_json_value("{\"a\": [1, 2", value, error));
    EXPECT_EQ(value.kind, JsonKind::String);
    EXPECT_EQ(value.text, "kept");
    EXPECT_EQ(error.message, "se esperaba ',' o ']' en el array");
    // The text is 11 bytes long, so the missing comma or bracket is reported at column 12.
    EXPECT_EQ(error.column, 12);
}

// Children become items under an array and members under an object. The empty array and the empty
// object must keep their own kind, as nothing inside them would tell them apart.
TEST(JsonFromNode, EveryKind) {
    JsonNode node;
    JsonError error;
    ASSERT_TRUE(parse_json("[null, true, -2.5, \"t\", [], {\"k\": [{}]}]", node, error));
    const JsonValue value = json_from_node(node);
    ASSERT_EQ(value.kind, JsonKind::Array);
    ASSERT_EQ(value.items.size(), 6u);
    EXPECT_EQ(value.items[0].kind, JsonKind::Null);
    EXPECT_TRUE(value.items[1].flag);
    EXPECT_EQ(value.items[2].number, -2.5);
    EXPECT_EQ(value.items[3].text, "t");
    EXPECT_EQ(value.items[4].kind, JsonKind::Array);
    EXPECT_EQ(value.items[5].members[0].key, "k");
    EXPECT_EQ(value.items[5].members[0].value.items[0].kind, JsonKind::Object);
}

}  // namespace
