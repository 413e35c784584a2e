/*
 * Copies, builds, searches, edits and compares JSON values held as trees. Lookups scan an object's
 * members from the front; the key setter uses the same scan and appends what it doesn't find, and
 * the path walk combines these with array indexing, one segment at a time. The pointers and
 * references given out point into the tree's own vectors, so they go stale when a vector on the
 * way to them grows, loses elements or is replaced. Equality walks two trees side by side and
 * turns to decimal digits where large numbers share a double.
 */
#include "foundation/json_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

// Defined here and not in the header because there JsonMember is still incomplete where JsonValue
// is declared, and copying or destroying the members needs the full type. Copying the vectors
// copies the whole subtree.
JsonValue::JsonValue(const JsonValue& source)
    : kind(source.kind), flag(source.flag), number(source.number), text(source.text),
      items(source.items), members(source.members) {}

// Being noexcept lets a growing vector move its elements; otherwise it would copy whole subtrees.
JsonValue::JsonValue(JsonValue&& source) noexcept
    : kind(source.kind), flag(source.flag), number(source.number), text(std::move(source.text)),
      items(std::move(source.items)), members(std::move(source.members)) {
    // A moved-from string has unspecified contents, while moved-from vectors are empty. Clearing
    // it keeps stale text from staying beside the kind and number the source retains.
    source.text.clear();
}

JsonValue& JsonValue::operator=(const JsonValue& source) {
    if (this == &source) return *this;
    // The source may live inside this value: copy it whole before anything
    // of ours is released.
    JsonValue copy(source);
    // If the copy above throws, this value has not been touched yet.
    return *this = std::move(copy);
}

JsonValue& JsonValue::operator=(JsonValue&& source) noexcept {
    if (this == &source) return *this;
    // The source may be one of our own children: take it out first, so that
    // releasing the old items and members can't destroy what we are taking.
    JsonValue taken(std::move(source));
    kind = taken.kind;
    flag = taken.flag;
    number = taken.number;
    text.swap(taken.text);
    items.swap(taken.items);
    members.swap(taken.members);
    return *this;  // `taken` now holds the old contents and releases them
}

JsonValue::~JsonValue() = default;

JsonValue json_value_null() { return JsonValue(); }

JsonValue json_value_bool(bool flag) {
    JsonValue value;
    value.kind = JsonKind::Bool;
    value.flag = flag;
    return value;
}

// Leaves the text empty, so the double alone stands for the number.
JsonValue json_value_number(double number) {
    JsonValue value;
    value.kind = JsonKind::Number;
    value.number = number;
    return value;
}

JsonValue json_value_string(std::string text) {
    JsonValue value;
    value.kind = JsonKind::String;
    value.text = std::move(text);
    return value;
}

JsonValue json_value_empty_array() {
    JsonValue value;
    value.kind = JsonKind::Array;
    return value;
}

JsonValue json_value_empty_object() {
    JsonValue value;
    value.kind = JsonKind::Object;
    return value;
}

namespace {

// Needs no test of the kind, as a value that is not an object has no members to scan.
JsonMember* first_member(JsonValue& value, std::string_view key) {
    for (JsonMember& member : value.members)
        if (member.key == key) return &member;
    return nullptr;
}

// Resets every field and not just the kind, so that, say, the kept text of a number doesn't linger
// in the object it becomes. References to old children are dead afterwards.
void make_empty(JsonValue& value, JsonKind kind) {
    value.kind = kind;
    value.flag = false;
    value.number = 0;
    value.text.clear();
    value.items.clear();
    value.members.clear();
}

// A segment of digits only, as an index below 2^32; false for anything else
// (an index too large is refused rather than wrapped).
bool read_index(std::string_view segment, bool& too_large, uint64_t& index) {
    too_large = false;
    // An empty segment, as between two dots, is a key and not an index.
    if (segment.empty()) return false;
    index = 0;
    for (char c : segment) {
        if (c < '0' || c > '9') return false;
        // Once too large, the index stops growing and can't wrap, but the scan goes on: a later
        // byte that is no digit still makes the segment a key. Leading zeros are accepted, so 007
        // is index 7.
        if (!too_large) {
            index = index * 10 + static_cast<uint64_t>(c - '0');
            if (index > 0xFFFFFFFFull) too_large = true;
        }
    }
    return true;
}

// A decimal value in a form that compares: the sign, the significant digits
// (no leading or trailing zeros) and the power of ten of the last of them.
// Zero has no digits and no sign.
struct DecimalValue {
    bool negative = false;
    std::string digits;
    int64_t exponent = 0;
    bool operator==(const DecimalValue&) const = default;
};

// The value of a JSON number text.
DecimalValue decimal_value(std::string_view text) {
    // Different spellings of one value meet in the same form: 1.50 and 15e-1 both become the
    // digits 15 with exponent -1.
    DecimalValue value;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        value.negative = true;
        ++i;
    }
    bool fraction = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            fraction = true;
            continue;
        }
        // Leading zeros add no digit, but after the point they still lower the exponent: 0.05
        // gives the digit 5 with exponent -2.
        if (!value.digits.empty() || text[i] != '0') value.digits += text[i];
        if (fraction) --value.exponent;
    }
    if (i < text.size()) {
        ++i;
        const bool below = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        int64_t power = 0;
        // Held far below overflow: a number whose double exists has a small one.
        for (; i < text.size(); ++i) power = std::min<int64_t>(power * 10 + (text[i] - '0'), int64_t{1} << 40);
        // In 1.5e3 the fraction left -1, and adding 3 gives 2: the digits 15 times 10^2.
        value.exponent += below ? -power : power;
    }
    // Each zero dropped from the end raises the exponent by one, so 1500 and 15e2 agree.
    while (!value.digits.empty() && value.digits.back() == '0') {
        value.digits.pop_back();
        ++value.exponent;
    }
    // Zero drops its sign and exponent, so -0 and 0.00 come out alike.
    if (value.digits.empty()) value = DecimalValue();
    return value;
}

// The decimal value a number stands for: its text's, else its double's
// (exact: only asked for whole doubles of 2^53 and more).
DecimalValue number_value(const JsonValue& value) {
    if (!value.text.empty()) return decimal_value(value.text);
    // The largest finite double has 309 digits before the point, so the buffer has room for it
    // with its sign.
    char digits[400];
    const auto written = std::to_chars(digits, digits + sizeof digits, value.number, std::chars_format::fixed, 0);
    return decimal_value(std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
}

bool same_number(const JsonValue& a, const JsonValue& b) {
    // Different doubles settle the matter whatever the texts say, and a NaN differs even from
    // itself.
    if (a.number != b.number) return false;
    // Below 2^53 the spelling is ignored, so 2.50 equals 2.5. With no text on either side, equal
    // doubles are all there is to compare.
    if (std::fabs(a.number) < kWholesShareDoublesFrom || (a.text.empty() && b.text.empty())) return true;
    // 1e16 and 10000000000000000 both reduce to the digit 1 with exponent 16 and are equal.
    // 9007199254740993 read from text differs from a number set to its double, whose digits end in
    // 2.
    return number_value(a) == number_value(b);
}

}  // namespace

JsonValue& json_at_key(JsonValue& value, std::string_view key) {
    // Whatever another kind held, an array's items included, is dropped here.
    if (value.kind != JsonKind::Object) make_empty(value, JsonKind::Object);
    if (JsonMember* member = first_member(value, key)) return member->value;
    // Appending may move the other members, so references to their values taken earlier can't be
    // used afterwards.
    value.members.push_back(JsonMember{std::string(key), JsonValue()});
    return value.members.back().value;
}

void json_erase_key(JsonValue& value, std::string_view key) {
    for (auto it = value.members.begin(); it != value.members.end(); ++it) {
        if (it->key == key) {
            value.members.erase(it);
            // Must leave at once, as the erase has made the iterator invalid. A later member with
            // the same key stays, and lookups find it from now on.
            return;
        }
    }
}

// A member whose value is null still gives a pointer; a null pointer means that the key is absent.
const JsonValue* json_find(const JsonValue& value, std::string_view key) {
    for (const JsonMember& member : value.members)
        if (member.key == key) return &member.value;
    return nullptr;
}

JsonValue* json_find(JsonValue& value, std::string_view key) {
    JsonMember* member = first_member(value, key);
    return member ? &member->value : nullptr;
}

double json_number_or(const JsonValue& value, std::string_view key, double fallback) {
    const JsonValue* found = json_find(value, key);
    return found && found->kind == JsonKind::Number ? found->number : fallback;
}

std::string json_string_or(const JsonValue& value, std::string_view key, std::string_view fallback) {
    const JsonValue* found = json_find(value, key);
    // Returns a copy, so the result doesn't depend on the value staying alive.
    return found && found->kind == JsonKind::String ? found->text : std::string(fallback);
}

JsonValue* json_at_path(JsonValue& value, std::string_view path, bool create) {
    JsonValue* current = &value;
    size_t start = 0;
    for (;;) {
        // A dot always separates, so a key that contains one can't be reached by path. An empty
        // path is one empty segment and looks up the empty key.
        const size_t dot = path.find('.', start);
        const std::string_view segment =
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);

        bool too_large = false;
        uint64_t index = 0;
        const bool digits = read_index(segment, too_large, index);
        // Digits index an array, or a null that create may turn into one. On an object they are an
        // ordinary key, so "0" can name a member.
        if (digits && (current->kind == JsonKind::Array || (create && current->kind == JsonKind::Null))) {
            // Refused before the null is turned into an array, though whatever earlier segments
            // built stays in place.
            if (too_large) return nullptr;
            if (current->kind == JsonKind::Null) make_empty(*current, JsonKind::Array);
            // With create, index 2 on an empty array appends items 0, 1 and 2 as the number 0. If
            // a key follows, the item it lands on is then turned into an object.
            if (index >= current->items.size()) {
                if (!create) return nullptr;
                while (current->items.size() <= index) current->items.push_back(json_value_number(0));
            }
            current = &current->items[static_cast<size_t>(index)];
        } else {
            JsonValue* found = current->kind == JsonKind::Object ? json_find(*current, segment) : nullptr;
            if (!found) {
                if (!create) return nullptr;
                // With create, a value of another kind in the way is replaced by an object: a key
                // segment that meets an array empties it.
                found = &json_at_key(*current, segment);
            }
            current = found;
        }

        // `current` stays valid along the walk, since a step changes only what lies below it and
        // never the vector that holds it.
        if (dot == std::string_view::npos) return current;
        start = dot + 1;
    }
}

const JsonValue* json_find_path(const JsonValue& value, std::string_view path) {
    // Without create the walk changes nothing.
    return json_at_path(const_cast<JsonValue&>(value), path, false);
}

JsonValue* json_find_path(JsonValue& value, std::string_view path) { return json_at_path(value, path, false); }

bool json_equal(const JsonValue& a, const JsonValue& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case JsonKind::Null:
        return true;
    case JsonKind::Bool:
        return a.flag == b.flag;
    case JsonKind::Number:
        return same_number(a, b);
    case JsonKind::String:
        return a.text == b.text;
    case JsonKind::Array:
        if (a.items.size() != b.items.size()) return false;
        for (size_t i = 0; i < a.items.size(); ++i)
            if (!json_equal(a.items[i], b.items[i])) return false;
        return true;
    case JsonKind::Object:
        if (a.members.size() != b.members.size()) return false;
        for (size_t i = 0; i < a.members.size(); ++i) {
            // Members are compared by position, so the same pairs in another order make the
            // objects differ.
            if (a.members[i].key != b.members[i].key) return false;
            if (!json_equal(a.members[i].value, b.members[i].value)) return false;
        }
        return true;
    }
    // Reached only if the kind holds a value outside the enum.
    return false;
}
