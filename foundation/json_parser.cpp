/*
 * Turns JSON text into a tree in one forward pass by recursive descent, with no separate token
 * list. Both public parse functions go through one document template, which steps over a
 * byte-order mark, parses the root and refuses leftovers; the element parser picks a routine by
 * the first byte, and arrays and objects call it again one level deeper. The routines share one
 * cursor: on success it stands just past what was read, and a false result means the error is
 * already filled in, so callers simply pass it up. Overloads that append children let the same
 * templates build a JsonNode or a JsonValue. The remaining functions convert or search a finished
 * tree.
 */
#include "foundation/json_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <system_error>
#include <utility>

#include "foundation/json_number_form.h"
#include "foundation/json_plain_bytes.h"

namespace {

constexpr const std::array<bool, 256>& kPlain = kJsonPlainBytes;

// Unsigned because a plain char may be negative from 0x80 up and would then index the plain table
// outside its range. There is no bounds check: the caller compares the position with the length
// first.
inline unsigned char byte_at(const JsonParser& p, size_t position) {
    return static_cast<unsigned char>(p.data[position]);
}

inline bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Fills the error from a byte position and makes the parse fail.
bool set_json_error(JsonParser& p, size_t position, JsonErrorCode code) {
    // The position may equal the length, for an error at the end of the text; the loop below reads
    // only the bytes before it.
    p.position = position;
    // Lines are counted here by rescanning from the start, so a parse that succeeds pays nothing
    // for them. Only a line feed starts a new line; a carriage return is one more column, and a
    // byte-order mark takes three columns of the first line.
    int32_t line = 1;
    size_t line_start = 0;
    for (size_t i = 0; i < position; ++i) {
        if (p.data[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    p.error->line = line;
    p.error->column = static_cast<int32_t>(position - line_start + 1);
    p.error->message = json_error_message(code);
    p.error->code = code;
    return false;
}

// Accepts just the four blanks JSON allows; isspace would also take vertical tabs and form feeds.
// It may stop at the end of the text, so callers test the position again before they read a byte.
void skip_json_space(JsonParser& p) {
    while (p.position < p.length) {
        const unsigned char c = byte_at(p, p.position);
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
        ++p.position;
    }
}

// Writes one to four bytes, with six bits in each byte after the first. Surrogates must be gone by
// now: the string parser has joined them or replaced them, and a joined pair is at most 0x10FFFF,
// which four bytes can hold.
void append_utf8(std::string& out, uint32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        // For U+00E9 the upper bits are 3 and the lower six are 0x29, which gives the bytes C3 A9.
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

// Gives 0 to 15, or -1 for a byte that is no hexadecimal digit; both letter cases count.
int hex_value(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The four hexadecimal digits at `position` (the byte after the u).
bool read_hex4(JsonParser& p, size_t position, uint32_t& value) {
    // Both callers pass a position no greater than the length, so this unsigned subtraction can't
    // wrap.
    if (p.length - position < 4) return set_json_error(p, position, JsonErrorCode::IncompleteUnicodeEscape);
    value = 0;
    for (size_t i = 0; i < 4; ++i) {
        const int digit = hex_value(byte_at(p, position + i));
        // The error points at the first of the four digits, whichever of them is wrong.
        if (digit < 0) return set_json_error(p, position, JsonErrorCode::NonHexUnicodeEscape);
        // The digits 00e9 take the value through 0, 0, 14 and 14 * 16 + 9 = 233.
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return true;
}

// Takes the place of a surrogate without its partner, which has no valid UTF-8 form of its own.
constexpr uint32_t kReplacement = 0xFFFD;

// At the opening quote; appends the string's bytes to out and stands after
// the closing quote.
bool parse_json_string(JsonParser& p, std::string& out) {
    size_t position = p.position + 1;
    for (;;) {
        // Plain bytes are copied a run at a time, not one by one. The scan stops at a quote, a
        // backslash, a control byte or the end of the text; two escapes in a row just give an
        // empty run.
        const size_t run = position;
        while (position < p.length && kPlain[byte_at(p, position)]) ++position;
        out.append(p.data + run, position - run);
        if (position >= p.length) return set_json_error(p, p.length, JsonErrorCode::UnclosedString);
        const unsigned char c = byte_at(p, position);
        if (c == '"') {
            p.position = position + 1;
            return true;
        }
        // With plain bytes, the quote and the backslash ruled out, the byte is below 0x20. Bytes
        // from 0x7F up count as plain and were copied unchanged.
        if (c != '\\') return set_json_error(p, position, JsonErrorCode::ControlCharacter);
        // Moves onto the byte that names the escape. Every case that goes on must leave the
        // position on the last byte of its escape, because the shared step at the end of the loop
        // moves past it.
        ++position;
        if (position >= p.length) return set_json_error(p, p.length, JsonErrorCode::IncompleteEscape);
        switch (byte_at(p, position)) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            uint32_t code_point = 0;
            if (!read_hex4(p, position + 1, code_point)) return false;
            position += 4;  // on the last digit
            if (code_point >= 0xD800 && code_point <= 0xDBFF) {
                // More than two bytes must remain, counting the digit we stand on, before the next
                // two can be looked at. When they are a backslash and a u, the second escape has
                // to be well formed, or the whole parse fails.
                if (p.length - position > 2 && p.data[position + 1] == '\\' && p.data[position + 2] == 'u') {
                    uint32_t low = 0;
                    if (!read_hex4(p, position + 3, low)) return false;
                    // Six bytes: the backslash, the u and four digits. For D83D followed by DE00
                    // the sum below is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    position += 6;
                    // A second escape that is not a low surrogate is used up all the same.
                    if (low >= 0xDC00 && low <= 0xDFFF)
                        code_point = 0x10000 + ((code_point - 0xD800) << 10) + (low - 0xDC00);
                    else
                        code_point = kReplacement;
                } else {
                    // Nothing after the lone high surrogate is used up, so the text that follows
                    // it is read as usual.
                    code_point = kReplacement;
                }
            } else if (code_point >= 0xDC00 && code_point <= 0xDFFF) {
                // A low surrogate that comes first can't begin a pair.
                code_point = kReplacement;
            }
            append_utf8(out, code_point);
            break;
        }
        default:
            return set_json_error(p, position, JsonErrorCode::UnknownEscape);
        }
        ++position;
    }
}

// Keeps the number's text when the writer would not give it back, so that a
// number is written as it was read (see JsonValue).
void keep_number_text(const JsonParser& p, size_t start, double number, std::string& text) {
    char form[kJsonNumberFormSize];
    // Relies on the cursor already standing just past the number.
    const size_t size = p.position - start;
    // The text 2.50 reads as 2.5, whose form has three bytes against four, so the text is kept.
    // Sizes are compared first, so the byte comparison never runs past the end of the form.
    const char* const end = put_json_number_form(form, number);
    if (static_cast<size_t>(end - form) != size || std::memcmp(form, p.data + start, size) != 0)
        text.assign(p.data + start, size);
}

// True when the writer surely gives a number with a fraction and no exponent
// back as it was read, told from the text alone (false leaves it to
// keep_number_text). Up to 15 significant digits a decimal is the shortest
// form of its double, which the writer lays out in fixed notation from 10^-4
// up: it is given back unless a zero ends the fraction or more than three
// zeros begin it after "0.".
bool fraction_given_back(const JsonParser& p, size_t whole_start, size_t point, size_t end) {
    // Besides 2.50 this also catches 0.0, so from here on the fraction is known to hold a digit
    // other than zero, and the zero count below must stop inside it.
    if (p.data[end - 1] == '0') return false;
    size_t significant = end - point - 1;
    // A whole part of 0 is not significant, nor are the zeros right after the point: 0.00123 has
    // five decimals less two zeros, so three significant digits. 0.0001 still passes with three
    // zeros, while 0.00001 does not.
    if (p.data[whole_start] == '0') {
        size_t zeros = 0;
        while (p.data[point + 1 + zeros] == '0') ++zeros;
        if (zeros > 3) return false;
        significant -= zeros;
    } else {
        // Every digit of a whole part other than 0 counts: 12.375 has 3 + 2 = 5.
        significant += point - whole_start;
    }
    return significant <= 15;
}

// Checks the JSON grammar by hand before converting, because from_chars alone would also take
// forms JSON forbids, such as .5 or inf. The cursor stays on the first byte until the number is
// accepted, and text is written only when the number's own spelling must be kept.
bool parse_json_number(JsonParser& p, double& number, std::string& text) {
    const size_t start = p.position;
    size_t position = start;
    const bool negative = byte_at(p, position) == '-';
    if (negative) ++position;
    if (position >= p.length || !is_digit(byte_at(p, position)))
        return set_json_error(p, position, JsonErrorCode::MalformedNumber);

    // Whole numbers of up to 15 digits are exact as doubles: no conversion call.
    uint64_t whole = 0;
    // Counts the digits of the whole part, and stays 0 when that part is a single zero.
    size_t digits = 0;
    // A leading zero stands alone. In 01 the number ends after the 0, and the caller then refuses
    // the 1 as a missing separator or as trailing content.
    if (byte_at(p, position) == '0') {
        ++position;
    } else {
        while (position < p.length && is_digit(byte_at(p, position))) {
            whole = whole * 10 + (byte_at(p, position) - '0');
            ++digits;
            ++position;
            // A sixteenth digit already rules out the short path. Stopping here keeps `whole`
            // below 10^16, so it can't overflow however long the number is; the digits left are
            // merely stepped over.
            if (digits > 15) break;
        }
        while (position < p.length && is_digit(byte_at(p, position))) ++position;
    }
    bool plain = digits <= 15;
    // The end of the whole part, whether or not a point stands there. If the position is still
    // here after the scan, the number had neither fraction nor exponent.
    const size_t point = position;
    const size_t whole_start = start + (negative ? 1 : 0);
    bool exponent = false;
    if (position < p.length && byte_at(p, position) == '.') {
        plain = false;
        ++position;
        if (position >= p.length || !is_digit(byte_at(p, position)))
            return set_json_error(p, position, JsonErrorCode::MissingDecimals);
        while (position < p.length && is_digit(byte_at(p, position))) ++position;
    }
    if (position < p.length && (byte_at(p, position) == 'e' || byte_at(p, position) == 'E')) {
        plain = false;
        exponent = true;
        ++position;
        if (position < p.length && (byte_at(p, position) == '+' || byte_at(p, position) == '-')) ++position;
        if (position >= p.length || !is_digit(byte_at(p, position)))
            return set_json_error(p, position, JsonErrorCode::MalformedExponent);
        while (position < p.length && is_digit(byte_at(p, position))) ++position;
    }

    if (plain) {
        const double value = static_cast<double>(whole);
        number = negative ? -value : value;
        p.position = position;
        // The writer gives every such number back but -0.
        if (negative && whole == 0) text.assign("-0");
        return true;
    }
    // Nearest double, ties to even; too large, or rounding a non-zero
    // number to zero, is out of range (subnormals are fine).
    const auto [end, status] = std::from_chars(p.data + start, p.data + position, number);
    // The conversion must use exactly the bytes the scan accepted. A number out of range, such as
    // 1e999, is reported at its first byte.
    if (status != std::errc() || end != p.data + position)
        return set_json_error(p, start, JsonErrorCode::NumberOutOfRange);
    // Has to come before keep_number_text, which takes the cursor as the number's end.
    p.position = position;
    // The costly comparison with the written form is left for exponents, whole numbers of 16
    // digits or more, and fractions the quick test can't settle. So 0.1 skips it, while
    // 9007199254740993 goes through it and keeps its text, since its double is written ending in
    // 2.
    if (exponent || point == position || !fraction_given_back(p, whole_start, point, position))
        keep_number_text(p, start, number, text);
    return true;
}

// Compares a prefix only. In truex the word matches, and the x is refused by whoever reads on
// after the value.
bool matches(const JsonParser& p, const char* word, size_t size) {
    return p.length - p.position >= size && std::memcmp(p.data + p.position, word, size) == 0;
}

template <typename Tree>
bool parse_json_literal(JsonParser& p, Tree& out) {
    if (matches(p, "true", 4)) {
        out.kind = JsonKind::Bool;
        out.flag = true;
        p.position += 4;
    } else if (matches(p, "false", 5)) {
        // The flag is not set because `out` is always a fresh value here, whose flag is false;
        // null below relies on its default kind in the same way.
        out.kind = JsonKind::Bool;
        p.position += 5;
    } else if (matches(p, "null", 4)) {
        p.position += 4;
    } else {
        return set_json_error(p, p.position, JsonErrorCode::UnknownLiteral);
    }
    return true;
}

// The two trees the parser builds differ only in how containers grow.
JsonNode& add_item(JsonNode& array) { return array.children.emplace_back(); }
// The reference holds until the container grows again. The loops below finish one child before
// they append the next, so they never use a stale one.
JsonValue& add_item(JsonValue& array) { return array.items.emplace_back(); }
// Key and child are appended together, which keeps keys[i] matched to children[i]. The key is
// moved out, so the caller must clear it before using it again.
JsonNode& add_member(JsonNode& object, std::string& key) {
    object.keys.push_back(std::move(key));
    return object.children.emplace_back();
}
JsonValue& add_member(JsonValue& object, std::string& key) {
    object.members.push_back(JsonMember{std::move(key), JsonValue()});
    return object.members.back().value;
}

// Declared ahead because arrays and objects read their children through it, while it in turn calls
// them.
template <typename Tree>
bool parse_json_element(JsonParser& p, Tree& out, int depth);

template <typename Tree>
bool parse_json_array(JsonParser& p, Tree& out, int depth) {
    out.kind = JsonKind::Array;
    ++p.position;
    skip_json_space(p);
    // The empty array is settled before the loop, which expects a value on every round. That is
    // why [1,] fails: after the comma the closing bracket is read as a value and not recognized.
    if (p.position < p.length && p.data[p.position] == ']') {
        ++p.position;
        return true;
    }
    for (;;) {
        // The child joins the array before it is parsed, so a failure leaves a half-built child in
        // the tree.
        if (!parse_json_element(p, add_item(out), depth + 1)) return false;
        skip_json_space(p);
        if (p.position < p.length) {
            const char c = p.data[p.position];
            if (c == ',') {
                ++p.position;
                skip_json_space(p);
                continue;
            }
            if (c == ']') {
                ++p.position;
                return true;
            }
        }
        // Reached both at the end of the text and at any other byte, so an unclosed array reports
        // this error too.
        return set_json_error(p, p.position, JsonErrorCode::ExpectedCommaOrBracket);
    }
}

template <typename Tree>
bool parse_json_object(JsonParser& p, Tree& out, int depth) {
    out.kind = JsonKind::Object;
    ++p.position;
    skip_json_space(p);
    if (p.position < p.length && p.data[p.position] == '}') {
        ++p.position;
        return true;
    }
    std::string key;
    for (;;) {
        // Tested on every round, so a comma before the closing brace fails here, as does a text
        // that ends after a comma.
        if (p.position >= p.length || p.data[p.position] != '"')
            return set_json_error(p, p.position, JsonErrorCode::ExpectedKey);
        // The string parser appends, and after the move in add_member the old contents are
        // unspecified, so the key must be emptied first.
        key.clear();
        if (!parse_json_string(p, key)) return false;
        skip_json_space(p);
        if (p.position >= p.length || p.data[p.position] != ':')
            return set_json_error(p, p.position, JsonErrorCode::ExpectedColon);
        ++p.position;
        skip_json_space(p);
        // A repeated key gets a member of its own; nothing is merged or replaced.
        if (!parse_json_element(p, add_member(out, key), depth + 1)) return false;
        skip_json_space(p);
        if (p.position < p.length) {
            const char c = p.data[p.position];
            if (c == ',') {
                ++p.position;
                skip_json_space(p);
                continue;
            }
            if (c == '}') {
                ++p.position;
                return true;
            }
        }
        return set_json_error(p, p.position, JsonErrorCode::ExpectedCommaOrBrace);
    }
}

template <typename Tree>
bool parse_json_element(JsonParser& p, Tree& out, int depth) {
    // Limits the recursion, and with it the use of the stack. 65 nested arrays pass if the
    // innermost is empty, as its depth is 64; any value inside that one has depth 65 and fails,
    // even a plain number.
    if (depth > kJsonMaxDepth) return set_json_error(p, p.position, JsonErrorCode::TooDeep);
    // Callers skip blanks but leave the test for the end to this line, so an empty text, or one
    // that stops after a colon or an array's comma, is reported here.
    if (p.position >= p.length) return set_json_error(p, p.length, JsonErrorCode::UnexpectedEnd);
    switch (p.data[p.position]) {
    case '"':
        out.kind = JsonKind::String;
        return parse_json_string(p, out.text);
    case '-': case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
        out.kind = JsonKind::Number;
        return parse_json_number(p, out.number, out.text);
    case '[':
        return parse_json_array(p, out, depth);
    case '{':
        return parse_json_object(p, out, depth);
    case 't': case 'f': case 'n':
        return parse_json_literal(p, out);
    default:
        return set_json_error(p, p.position, JsonErrorCode::UnknownValue);
    }
}

template <typename Tree>
bool parse_json_document(std::string_view text, Tree& root, JsonError& error) {
    // Cleared first, so after a success the code is None and line and column are 0.
    error = JsonError();
    JsonParser p;
    p.data = text.data();
    p.length = text.size();
    p.error = &error;
    // The length is tested first so that a shorter text is not read past its end.
    if (p.length >= 3 && std::memcmp(p.data, "\xEF\xBB\xBF", 3) == 0) p.position = 3;
    skip_json_space(p);
    if (!parse_json_element(p, root, 0)) return false;
    skip_json_space(p);
    // Blanks after the root are fine, but a second value or a stray bracket is not.
    if (p.position != p.length) return set_json_error(p, p.position, JsonErrorCode::TrailingContent);
    return true;
}

}  // namespace

// Gives string literals, which stay valid for the whole run. The switch has no default label, so a
// compiler that checks enum switches can point out a code added without its message; None and
// values outside the enum end at the empty string.
const char* json_error_message(JsonErrorCode code) {
    switch (code) {
    case JsonErrorCode::TooDeep: return "anidamiento demasiado profundo";
    case JsonErrorCode::UnexpectedEnd: return "fin de archivo inesperado";
    case JsonErrorCode::UnknownValue: return "valor no reconocido";
    case JsonErrorCode::UnknownLiteral: return "literal no reconocido";
    case JsonErrorCode::ExpectedCommaOrBracket: return "se esperaba ',' o ']' en el array";
    case JsonErrorCode::ExpectedKey: return "se esperaba el nombre de una clave entre comillas";
    case JsonErrorCode::ExpectedColon: return "se esperaba ':' tras la clave";
    case JsonErrorCode::ExpectedCommaOrBrace: return "se esperaba ',' o '}' en el objeto";
    case JsonErrorCode::MalformedNumber: return "número mal formado";
    case JsonErrorCode::MissingDecimals: return "faltan decimales tras el punto";
    case JsonErrorCode::MalformedExponent: return "exponente mal formado";
    case JsonErrorCode::NumberOutOfRange: return "número fuera de rango";
    case JsonErrorCode::ControlCharacter: return "carácter de control dentro de una cadena";
    case JsonErrorCode::UnknownEscape: return "secuencia de escape desconocida";
    case JsonErrorCode::IncompleteEscape: return "escape incompleto";
    case JsonErrorCode::IncompleteUnicodeEscape: return "escape \\u incompleto";
    case JsonErrorCode::NonHexUnicodeEscape: return "escape \\u con dígito no hexadecimal";
    case JsonErrorCode::UnclosedString: return "cadena sin cerrar";
    case JsonErrorCode::TrailingContent: return "contenido sobrante tras el valor raíz";
    case JsonErrorCode::None: break;
    }
    return "";
}

bool parse_json(std::string_view text, JsonNode& node, JsonError& error) {
    // The parser appends to containers and leaves default fields unset, so old contents would mix
    // with the new. The text must not view this node's own strings, which are released here before
    // parsing starts.
    node = JsonNode();
    return parse_json_document(text, node, error);
}

bool parse_json_value(std::string_view text, JsonValue& value, JsonError& error) {
    // Built straight into a value (the same result as converting the parse
    // tree, without a second pass); the caller's value changes only on success.
    JsonValue parsed;
    if (!parse_json_document(text, parsed, error)) return false;
    value = std::move(parsed);
    return true;
}

// Copies only the fields that mean something for the node's kind and leaves the rest at their
// defaults. It recurses once per level, with no depth limit of its own.
JsonValue json_from_node(const JsonNode& node) {
    JsonValue value;
    value.kind = node.kind;
    switch (node.kind) {
    case JsonKind::Null:
        break;
    case JsonKind::Bool:
        value.flag = node.flag;
        break;
    case JsonKind::Number:
        value.number = node.number;
        // Carried along so that a number such as 2.50 keeps its spelling through the conversion.
        value.text = node.text;
        break;
    case JsonKind::String:
        value.text = node.text;
        break;
    case JsonKind::Array:
        value.items.reserve(node.children.size());
        for (const JsonNode& child : node.children) value.items.push_back(json_from_node(child));
        break;
    case JsonKind::Object:
        value.members.reserve(node.children.size());
        for (size_t i = 0; i < node.children.size(); ++i) {
            // A node built by hand may have fewer keys than children; those left over get an empty
            // key. The conditional yields a temporary string, which the reference keeps alive for
            // the rest of the round.
            const std::string& key = i < node.keys.size() ? node.keys[i] : std::string();
            value.members.push_back(JsonMember{key, json_from_node(node.children[i])});
        }
        break;
    }
    return value;
}

const JsonNode* json_node_find(const JsonNode& node, std::string_view key) {
    if (node.kind != JsonKind::Object) return nullptr;
    // Looks only at pairs that have both a key and a child, so lists of unequal length are never
    // read past the shorter one.
    const size_t count = std::min(node.keys.size(), node.children.size());
    for (size_t i = 0; i < count; ++i)
        if (node.keys[i] == key) return &node.children[i];
    return nullptr;
}

std::string_view json_node_string_or(const JsonNode& node, std::string_view key, std::string_view fallback) {
    const JsonNode* found = json_node_find(node, key);
    // A string that is present but empty is returned as it is; a missing key or a value of another
    // kind gives the fallback.
    return found && found->kind == JsonKind::String ? std::string_view(found->text) : fallback;
}
