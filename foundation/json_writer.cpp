#include "foundation/json_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "foundation/json_number_form.h"
#include "foundation/json_plain_bytes.h"

namespace {

constexpr const std::array<bool, 256>& kPlain = kJsonPlainBytes;

// Appends to a text through a cursor. The text is grown ahead, with room to
// spare, so that a piece is copied in without a check of its own; what was
// grown but not written is cut off when the sink ends, so the text is whole
// only once its sink is gone.
class TextSink {
public:
    explicit TextSink(std::string& text) : text_(text), size_(text.size()) {}
    ~TextSink() { text_.resize(size_); }
    TextSink(const TextSink&) = delete;
    TextSink& operator=(const TextSink&) = delete;

    size_t size() const { return size_; }
    void cut(size_t size) { size_ = size; }

    // A place for `count` bytes at the end; `commit` then says how far it
    // was written.
    char* room(size_t count) {
        if (text_.size() - size_ < count) grow(count);
        return text_.data() + size_;
    }
    void commit(const char* end) { size_ = static_cast<size_t>(end - text_.data()); }

    void put(char c) { *room(1) = c; ++size_; }
    void put(std::string_view piece) {
        std::memcpy(room(piece.size()), piece.data(), piece.size());
        size_ += piece.size();
    }
    void put_spaces(int count) {
        if (count <= 0) return;
        std::memset(room(static_cast<size_t>(count)), ' ', static_cast<size_t>(count));
        size_ += static_cast<size_t>(count);
    }

private:
    void grow(size_t count) { text_.resize(std::max(text_.size() * 2, size_ + count + 256)); }

    std::string& text_;
    size_t size_;
};

// The bytes of eight that need an escape (a control byte, a quote or a
// backslash), as the top bit of each such byte. The lowest bit set is exact;
// above it, a byte may be marked wrongly.
uint64_t escape_marks(uint64_t w) {
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const auto zero_bytes = [](uint64_t x) { return (x - ones) & ~x & highs; };
    return ((w - ones * 0x20) & ~w & highs) | zero_bytes(w ^ (ones * '"')) | zero_bytes(w ^ (ones * '\\'));
}

uint64_t load_word(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// Where the run of plain bytes from `p` ends, looked for up to `end`.
const char* plain_run_end(const char* p, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        for (; end - p >= 8; p += 8)
            if (const uint64_t marks = escape_marks(load_word(p))) return p + std::countr_zero(marks) / 8;
    }
    while (p < end && kPlain[static_cast<unsigned char>(*p)]) ++p;
    return p;
}

// What a byte that is not plain is written as: the two-character escapes
// (a carriage return too: a text's own line ends are the player's), or
// \u00xx.
char* put_escape(char* o, unsigned char c) {
    static const char kHex[] = "0123456789abcdef";
    switch (c) {
    case '\r': *o++ = '\\'; *o++ = 'r'; return o;  // kept: a text's own line ends are the player's
    case '\t': *o++ = '\\'; *o++ = 't'; return o;
    case '\n': *o++ = '\\'; *o++ = 'n'; return o;
    case '"': *o++ = '\\'; *o++ = '"'; return o;
    case '\\': *o++ = '\\'; *o++ = '\\'; return o;
    default:
        const char escape[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        std::memcpy(o, escape, sizeof escape);
        return o + sizeof escape;
    }
}

size_t escape_length(unsigned char c) {
    switch (c) {
    case '\r': case '\t': case '\n': case '"': case '\\': return 2;
    default: return 6;
    }
}

void put_escaped(TextSink& out, std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        // A slice at a time, with room for its worst case (every byte \u00xx).
        const char* const stop = p + std::min<size_t>(static_cast<size_t>(end - p), 4096);
        char* o = out.room(6 * static_cast<size_t>(stop - p));
        while (p < stop) {
            const char* const run = plain_run_end(p, stop);
            std::memcpy(o, p, static_cast<size_t>(run - p));
            o += run - p;
            p = run;
            if (p < stop) o = put_escape(o, static_cast<unsigned char>(*p++));
        }
        out.commit(o);
    }
}

void put_quoted(TextSink& out, std::string_view text) {
    out.put('"');
    put_escaped(out, text);
    out.put('"');
}

// Whether the quoted text is at most `room` bytes long, reading no further
// than that: a long text that can't fit costs about `room` bytes.
bool quoted_fits(std::string_view text, size_t room) {
    size_t length = 2;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (length <= room && p < end) {
        const size_t wanted = std::min<size_t>(static_cast<size_t>(end - p), room - length + 1);
        const char* const run = plain_run_end(p, p + wanted);
        length += static_cast<size_t>(run - p);
        p = run;
        if (p < end && !kPlain[static_cast<unsigned char>(*p)])
            length += escape_length(static_cast<unsigned char>(*p++));
    }
    return length <= room;
}

// Puts the quoted text when the sink then stays within `limit`; a text too
// long to fit is not written at all, only measured as far as the limit.
bool put_quoted_within(TextSink& out, std::string_view text, size_t limit) {
    if (out.size() > limit) return false;
    const size_t room = limit - out.size();
    if (text.size() + 2 > room && !quoted_fits(text, room)) return false;
    put_quoted(out, text);
    return out.size() <= limit;
}

}  // namespace

char* put_json_number_form(char* o, double number) {
    if (!std::isfinite(number)) {
        *o++ = '0';
        return o;
    }
    if (std::floor(number) == number && std::fabs(number) < 1e15) {
        // Whole numbers in plain decimal; -0 comes out as 0.
        return std::to_chars(o, o + 32, static_cast<long long>(number)).ptr;
    }
    // The "%.*g" form at the smallest precision from 6 to 17 that reads back
    // as the same double. No precision below the digit count of the shortest
    // exact form can read back. For a normal number whose shortest form has
    // at most 15 digits, that form is also the nearest at its precision (the
    // double lies closer to it than half a step of a 15-digit grid), so it is
    // laid out directly instead of being converted again and read back.
    char buffer[64];
    const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
    char digits[20];
    int count = 0;
    const char* c = buffer;
    for (; c < shortest.ptr && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9' && count < 20) digits[count++] = *c;
    int exponent = 0;
    std::from_chars(c + 1 + (c[1] == '+'), shortest.ptr, exponent);
    const int first = std::max(6, count);
    const auto copy = [&o](const char* from, size_t size) {
        std::memcpy(o, from, size);
        o += size;
    };
    if (count <= 15 && std::fabs(number) >= std::numeric_limits<double>::min()) {
        if (exponent < -4 || exponent >= first) {
            // Scientific: the shortest form already has %g's layout (d.ddde-XX).
            copy(buffer, static_cast<size_t>(shortest.ptr - buffer));
            return o;
        }
        // Fixed, with no trailing zeros. Whole numbers never get here, so
        // some digits always follow the point.
        if (number < 0) *o++ = '-';
        if (exponent >= 0) {
            copy(digits, static_cast<size_t>(exponent) + 1);
            *o++ = '.';
            copy(digits + exponent + 1, static_cast<size_t>(count - exponent - 1));
        } else {
            copy("0.", 2);
            std::memset(o, '0', static_cast<size_t>(-exponent - 1));
            o += -exponent - 1;
            copy(digits, static_cast<size_t>(count));
        }
        return o;
    }
    for (int precision = first; precision < 17; ++precision) {
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, precision);
        double back = 0;
        std::from_chars(buffer, written.ptr, back);
        if (back == number) {
            copy(buffer, static_cast<size_t>(written.ptr - buffer));
            return o;
        }
    }
    return std::to_chars(o, o + 32, number, std::chars_format::general, 17).ptr;
}

namespace {

// A number read from a text keeps that text; any other has the writer's form.
void put_number(TextSink& out, const JsonValue& value) {
    if (value.text.empty())
        out.commit(put_json_number_form(out.room(kJsonNumberFormSize), value.number));
    else
        out.put(value.text);
}

// Asks for the heap blocks of a value about to be written. A parsed document's
// blocks lie scattered, so fetching the next one while this one is written
// saves a good part of a large document's time (nothing on other compilers).
void prefetch_contents(const JsonValue& value) {
#if defined(__GNUC__)
    __builtin_prefetch(value.members.data());
    __builtin_prefetch(value.items.data());
    __builtin_prefetch(value.text.data());
#else
    (void)value;
#endif
}

bool is_container(const JsonValue& value) {
    return value.kind == JsonKind::Array || value.kind == JsonKind::Object;
}

// Puts the one-line form; false as soon as there is none or the sink grows
// past `limit` (a size of the whole text, so it counts whatever the caller
// put in front).
bool put_compact(const JsonValue& value, TextSink& out, size_t limit) {
    switch (value.kind) {
    case JsonKind::Null:
        out.put("null");
        return out.size() <= limit;
    case JsonKind::Bool:
        out.put(value.flag ? std::string_view("true") : std::string_view("false"));
        return out.size() <= limit;
    case JsonKind::Number:
        put_number(out, value);
        return out.size() <= limit;
    case JsonKind::String:
        return put_quoted_within(out, value.text, limit);
    case JsonKind::Array:
        // Nested containers are looked for first, so that a container that
        // can't be one line costs no writing.
        for (const JsonValue& item : value.items)
            if (is_container(item)) return false;
        out.put('[');
        for (size_t i = 0; i < value.items.size(); ++i) {
            if (i > 0) out.put(", ");
            if (!put_compact(value.items[i], out, limit)) return false;
        }
        // The closing bracket is not counted.
        out.put(']');
        return true;
    case JsonKind::Object:
        for (const JsonMember& member : value.members) {
            const JsonValue& v = member.value;
            if (v.kind == JsonKind::Object) return false;
            if (v.kind == JsonKind::Array && (v.items.empty() || is_container(v.items[0]))) return false;
        }
        out.put('{');
        for (size_t i = 0; i < value.members.size(); ++i) {
            if (i > 0) out.put(", ");
            if (!put_quoted_within(out, value.members[i].key, limit)) return false;
            out.put(": ");
            if (!put_compact(value.members[i].value, out, limit) || out.size() > limit) return false;
        }
        out.put('}');
        return true;
    }
    return false;
}

// The pretty form with its line ends: "\n", or "\r\n" for a whole document,
// written at once rather than put in afterwards.
template <bool kCrLf>
void put_pretty(const JsonValue& value, TextSink& out, int indent, int depth) {
    constexpr std::string_view line_end = kCrLf ? "\r\n" : "\n";
    constexpr std::string_view comma_line_end = kCrLf ? ",\r\n" : ",\n";
    const bool expanded = depth == 0 || (depth == 1 && value.kind == JsonKind::Object && value.members.size() >= 7);
    if (!expanded) {
        const size_t budget = indent >= 110 ? 20 : static_cast<size_t>(110 - indent);
        // Tried in place: cut back when the one-line form doesn't fit (a
        // text too long to fit is not written by the try).
        const size_t mark = out.size();
        if (put_compact(value, out, mark + budget)) return;
        out.cut(mark);
    }
    if (!is_container(value)) {
        put_compact(value, out, SIZE_MAX);
        return;
    }
    if (value.kind == JsonKind::Array) {
        if (value.items.empty()) {
            out.put("[]");
            return;
        }
        out.put('[');
        out.put(line_end);
        for (size_t i = 0; i < value.items.size(); ++i) {
            if (i + 1 < value.items.size()) prefetch_contents(value.items[i + 1]);
            out.put_spaces(indent + 2);
            put_pretty<kCrLf>(value.items[i], out, indent + 2, depth + 1);
            out.put(i + 1 < value.items.size() ? comma_line_end : line_end);
        }
        out.put_spaces(indent);
        out.put(']');
        return;
    }
    if (value.members.empty()) {
        out.put("{}");
        return;
    }
    out.put('{');
    out.put(line_end);
    for (size_t i = 0; i < value.members.size(); ++i) {
        if (i + 1 < value.members.size()) prefetch_contents(value.members[i + 1].value);
        out.put_spaces(indent + 2);
        put_quoted(out, value.members[i].key);
        out.put(": ");
        put_pretty<kCrLf>(value.members[i].value, out, indent + 2, depth + 1);
        out.put(i + 1 < value.members.size() ? comma_line_end : line_end);
    }
    out.put_spaces(indent);
    out.put('}');
}

}  // namespace

std::string quote_json_string(std::string_view text) {
    std::string out;
    {
        TextSink sink(out);
        put_quoted(sink, text);
    }
    return out;
}

std::string json_string_text(std::string_view text) {
    std::string out;
    {
        TextSink sink(out);
        put_escaped(sink, text);
    }
    return out;
}

std::string json_number_text(const JsonValue& value) {
    if (!value.text.empty()) return value.text;
    char form[kJsonNumberFormSize];
    return std::string(form, put_json_number_form(form, value.number));
}

bool write_json_compact(const JsonValue& value, std::string& out, size_t budget) {
    out.clear();
    TextSink sink(out);
    return put_compact(value, sink, budget);
}

void write_json_pretty(const JsonValue& value, std::string& out, int indent, int depth) {
    TextSink sink(out);
    put_pretty<false>(value, sink, indent, depth);
}

std::string to_pretty_json(const JsonValue& value) {
    // Strings never hold a raw line feed or carriage return (both escaped),
    // so writing CR LF at each line end is the same as turning every line
    // feed of the pretty form into CR LF.
    std::string out;
    {
        TextSink sink(out);
        put_pretty<true>(value, sink, 0, 0);
        sink.put("\r\n");
    }
    return out;
}
