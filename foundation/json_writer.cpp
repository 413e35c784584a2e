#include "foundation/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "foundation/json_plain_bytes.h"

namespace {

constexpr const std::array<bool, 256>& kPlain = kJsonPlainBytes;

void append_escaped(std::string& out, std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    size_t position = 0;
    while (position < text.size()) {
        const size_t run = position;
        while (position < text.size() && kPlain[static_cast<unsigned char>(text[position])]) ++position;
        out.append(text.data() + run, position - run);
        if (position >= text.size()) break;
        const unsigned char c = static_cast<unsigned char>(text[position++]);
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;  // kept: a text's own line ends are the player's
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default: {
            const char escape[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            out.append(escape, sizeof escape);
        }
        }
    }
}

void append_quoted(std::string& out, std::string_view text) {
    out += '"';
    append_escaped(out, text);
    out += '"';
}

void append_number(std::string& out, double number) {
    char buffer[64];
    if (!std::isfinite(number)) {
        out += '0';
        return;
    }
    if (std::floor(number) == number && std::fabs(number) < 1e15) {
        // Whole numbers in plain decimal; -0 comes out as 0.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(number));
        out.append(buffer, result.ptr);
        return;
    }
    // The "%.*g" form at the smallest precision from 6 to 17 that reads back
    // as the same double. No precision below the digit count of the shortest
    // exact form can read back. For a normal number whose shortest form has
    // at most 15 digits, that form is also the nearest at its precision (the
    // double lies closer to it than half a step of a 15-digit grid), so it is
    // laid out directly instead of being converted again and read back.
    const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
    char digits[20];
    int count = 0;
    const char* c = buffer;
    for (; c < shortest.ptr && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9' && count < 20) digits[count++] = *c;
    int exponent = 0;
    std::from_chars(c + 1 + (c[1] == '+'), shortest.ptr, exponent);
    const int first = std::max(6, count);
    if (count <= 15 && std::fabs(number) >= std::numeric_limits<double>::min()) {
        if (exponent < -4 || exponent >= first) {
            // Scientific: the shortest form already has %g's layout (d.ddde-XX).
            out.append(buffer, shortest.ptr);
            return;
        }
        // Fixed, with no trailing zeros. Whole numbers never get here, so
        // some digits always follow the point.
        if (number < 0) out += '-';
        if (exponent >= 0) {
            out.append(digits, static_cast<size_t>(exponent) + 1);
            out += '.';
            out.append(digits + exponent + 1, static_cast<size_t>(count - exponent - 1));
        } else {
            out += "0.";
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out.append(digits, static_cast<size_t>(count));
        }
        return;
    }
    for (int precision = first; precision < 17; ++precision) {
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, precision);
        double back = 0;
        std::from_chars(buffer, written.ptr, back);
        if (back == number) {
            out.append(buffer, written.ptr);
            return;
        }
    }
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 17);
    out.append(buffer, written.ptr);
}

bool is_container(const JsonValue& value) {
    return value.kind == JsonKind::Array || value.kind == JsonKind::Object;
}

// Appends the one-line form; false as soon as there is none or out grows
// past `limit` (a size of the whole out text, so it counts whatever the
// caller put in front).
bool append_compact(const JsonValue& value, std::string& out, size_t limit) {
    switch (value.kind) {
    case JsonKind::Null:
        out += "null";
        return out.size() <= limit;
    case JsonKind::Bool:
        out += value.flag ? "true" : "false";
        return out.size() <= limit;
    case JsonKind::Number:
        append_number(out, value.number);
        return out.size() <= limit;
    case JsonKind::String:
        append_quoted(out, value.text);
        return out.size() <= limit;
    case JsonKind::Array:
        // Nested containers are looked for first, so that a container that
        // can't be one line costs no writing.
        for (const JsonValue& item : value.items)
            if (is_container(item)) return false;
        out += '[';
        for (size_t i = 0; i < value.items.size(); ++i) {
            const JsonValue& item = value.items[i];
            if (i > 0) out += ", ";
            append_compact(item, out, limit);
            if (out.size() > limit) return false;
        }
        // The closing bracket is not counted.
        out += ']';
        return true;
    case JsonKind::Object:
        for (const JsonMember& member : value.members) {
            const JsonValue& v = member.value;
            if (v.kind == JsonKind::Object) return false;
            if (v.kind == JsonKind::Array && (v.items.empty() || is_container(v.items[0]))) return false;
        }
        out += '{';
        for (size_t i = 0; i < value.members.size(); ++i) {
            const JsonValue& member = value.members[i].value;
            if (i > 0) out += ", ";
            append_quoted(out, value.members[i].key);
            out += ": ";
            if (!append_compact(member, out, limit)) return false;
            if (out.size() > limit) return false;
        }
        out += '}';
        return true;
    }
    return false;
}

void append_spaces(std::string& out, int count) {
    if (count > 0) out.append(static_cast<size_t>(count), ' ');
}

}  // namespace

std::string quote_json_string(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    append_quoted(out, text);
    return out;
}

std::string json_string_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_escaped(out, text);
    return out;
}

bool write_json_compact(const JsonValue& value, std::string& out, size_t budget) {
    out.clear();
    return append_compact(value, out, budget);
}

void write_json_pretty(const JsonValue& value, std::string& out, int indent, int depth) {
    const bool expanded = depth == 0 || (depth == 1 && value.kind == JsonKind::Object && value.members.size() >= 7);
    if (!expanded) {
        const size_t budget = indent >= 110 ? 20 : static_cast<size_t>(110 - indent);
        // Tried in place: cut back when the one-line form doesn't fit.
        const size_t mark = out.size();
        if (append_compact(value, out, mark + budget)) return;
        out.resize(mark);
    }
    if (!is_container(value)) {
        append_compact(value, out, SIZE_MAX);
        return;
    }
    if (value.kind == JsonKind::Array) {
        if (value.items.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < value.items.size(); ++i) {
            append_spaces(out, indent + 2);
            write_json_pretty(value.items[i], out, indent + 2, depth + 1);
            out += i + 1 < value.items.size() ? ",\n" : "\n";
        }
        append_spaces(out, indent);
        out += ']';
        return;
    }
    if (value.members.empty()) {
        out += "{}";
        return;
    }
    out += "{\n";
    for (size_t i = 0; i < value.members.size(); ++i) {
        append_spaces(out, indent + 2);
        append_quoted(out, value.members[i].key);
        out += ": ";
        write_json_pretty(value.members[i].value, out, indent + 2, depth + 1);
        out += i + 1 < value.members.size() ? ",\n" : "\n";
    }
    append_spaces(out, indent);
    out += '}';
}

std::string to_pretty_json(const JsonValue& value) {
    std::string text;
    write_json_pretty(value, text, 0, 0);
    text += '\n';
    // Strings never hold a raw line feed or carriage return (both escaped),
    // so every line feed here ends a line.
    std::string out;
    out.reserve(text.size() + text.size() / 20 + 16);
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) break;
        out.append(text, start, end - start);
        out += "\r\n";
        start = end + 1;
    }
    out.append(text, start, std::string::npos);
    return out;
}
