#pragma once
// The in-memory JSON document: a plain record that owns its children by value.
// Objects keep their members in insertion order and keep repeated keys; every
// lookup takes the first member with the key.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class JsonKind : int32_t { Null = 0, Bool = 1, Number = 2, String = 3, Array = 4, Object = 5 };

struct JsonMember;

// Every value carries all six fields; only those of its kind mean anything,
// and the operations here keep the others zero or empty.
struct JsonValue {
    JsonKind kind = JsonKind::Null;
    bool flag = false;
    double number = 0;
    // A string's bytes; for a number read from a text, that text when the
    // writer's form of the double would differ from it (2.50, 1E5, -0, a whole
    // number past 2^53), so that it is written back as it was read. A number
    // set anew has none: replace the value, never its double alone.
    std::string text;
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;

    JsonValue() = default;  // null
    // Deep copy.
    JsonValue(const JsonValue& source);
    // Takes text, items and members over; the source keeps kind, flag and number.
    JsonValue(JsonValue&& source) noexcept;
    // Both assignments take the source before releasing the old contents, so
    // a value may be assigned from one of its own children.
    JsonValue& operator=(const JsonValue& source);
    JsonValue& operator=(JsonValue&& source) noexcept;
    ~JsonValue();
};

struct JsonMember {
    std::string key;  // compared byte for byte
    JsonValue value;
};

JsonValue json_value_null();
JsonValue json_value_bool(bool flag);
JsonValue json_value_number(double number);
JsonValue json_value_string(std::string text);
JsonValue json_value_empty_array();
JsonValue json_value_empty_object();

// The value of the first member with the key, for setting: a non-object first
// becomes an empty object, and a missing key is appended with a null value.
JsonValue& json_at_key(JsonValue& value, std::string_view key);
// Removes the first member with the key; nothing when there is none.
void json_erase_key(JsonValue& value, std::string_view key);
// The value of the first member with the key, or null when there is none
// (any kind but an object has no members).
const JsonValue* json_find(const JsonValue& value, std::string_view key);
JsonValue* json_find(JsonValue& value, std::string_view key);
// The member's number / a copy of its text when it has that kind, else the fallback.
double json_number_or(const JsonValue& value, std::string_view key, double fallback);
std::string json_string_or(const JsonValue& value, std::string_view key, std::string_view fallback);

// A dotted path such as "stats.health" or "loot.0.id": a segment of digits
// indexes an array (and, with create, turns a null into an array), any other
// segment is a key. Without create the result is null when something is
// missing; with create what is missing is built (arrays padded with the
// number 0) and a value is given, except for an index of 2^32 or more, which
// is always refused with null.
JsonValue* json_at_path(JsonValue& value, std::string_view path, bool create);
const JsonValue* json_find_path(const JsonValue& value, std::string_view path);
JsonValue* json_find_path(JsonValue& value, std::string_view path);

// Below this (2^53) every whole number has a double of its own; from it on,
// whole numbers share doubles and only their text tells them apart.
inline constexpr double kWholesShareDoublesFrom = 9007199254740992.0;

// Deep equality: member order matters, numbers compare as doubles (0 equals
// -0, NaN equals nothing), except that numbers of 2^53 and more also compare
// the decimal values they were read as: 9007199254740992 and 9007199254740993
// share a double and differ.
bool json_equal(const JsonValue& a, const JsonValue& b);
