#pragma once
// Strict JSON text to a parse tree, with the first error's line, column and a
// Spanish message. Leniencies: a UTF-8 byte-order mark at the start, no UTF-8
// check inside strings, unpaired surrogates turned into U+FFFD.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json_value.h"

// The parse tree. For an object, keys[i] is the key of children[i]
// (repeated keys stay); keys is empty for every other kind. A number's text
// is kept as JsonValue keeps it.
struct JsonNode {
    JsonKind kind = JsonKind::Null;
    bool flag = false;
    double number = 0;
    std::string text;
    std::vector<JsonNode> children;
    std::vector<std::string> keys;
};

// What went wrong, for code that acts on it; the message is for people.
enum class JsonErrorCode : uint8_t {
    None,
    TooDeep,
    UnexpectedEnd,
    UnknownValue,
    UnknownLiteral,
    ExpectedCommaOrBracket,
    ExpectedKey,
    ExpectedColon,
    ExpectedCommaOrBrace,
    MalformedNumber,
    MissingDecimals,
    MalformedExponent,
    NumberOutOfRange,
    ControlCharacter,
    UnknownEscape,
    IncompleteEscape,
    IncompleteUnicodeEscape,
    NonHexUnicodeEscape,
    UnclosedString,
    TrailingContent,
};

// The Spanish message of a code; empty for None.
const char* json_error_message(JsonErrorCode code);

struct JsonError {
    int32_t line = 0;    // from 1
    int32_t column = 0;  // from 1, in bytes
    std::string message;  // json_error_message(code)
    JsonErrorCode code = JsonErrorCode::None;
};

// The cursor of one parse: a view of the text, never a copy.
struct JsonParser {
    const char* data = nullptr;
    size_t length = 0;
    size_t position = 0;
    JsonError* error = nullptr;
};

// The root has depth 0; a value deeper than this fails.
constexpr int kJsonMaxDepth = 64;

// True when the whole text is one JSON value. The node is reset first; after
// a failure it holds a partial tree that means nothing. The text needs no
// terminating zero byte.
bool parse_json(std::string_view text, JsonNode& node, JsonError& error);
// On success replaces the value; on failure leaves it untouched.
bool parse_json_value(std::string_view text, JsonValue& value, JsonError& error);
JsonValue json_from_node(const JsonNode& node);

// The child of the first key equal to the key, or null; a non-object gives null.
const JsonNode* json_node_find(const JsonNode& node, std::string_view key);
// The child's text when it is a string, else the fallback. The result views
// the node's own text and lives as long as the node (or the fallback).
std::string_view json_node_string_or(const JsonNode& node, std::string_view key, std::string_view fallback);
