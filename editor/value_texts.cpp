#include "editor/value_texts.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "editor/list_lines.h"
#include "foundation/json_parser.h"
#include "foundation/json_value.h"
#include "foundation/json_writer.h"
#include "foundation/lang.h"
#include "foundation/platform.h"

namespace editor {

namespace {

// The length of the well-formed UTF-8 sequence that starts at pos, or 1 when
// the byte there starts none (a stray continuation byte, a lead byte without
// its continuations, an overlong or surrogate form): such a byte stands alone.
size_t utf8_unit_length(const std::string& text, size_t pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 1;
    }
    if (pos + length > text.size()) return 1;
    if (byte(pos + 1) < low || byte(pos + 1) > high) return 1;
    for (size_t i = 2; i < length; ++i)
        if ((byte(pos + i) & 0xC0) != 0x80) return 1;
    return length;
}

void trim_spaces(std::wstring& text) {
    size_t end = text.size();
    while (end > 0 && text[end - 1] == L' ') --end;
    size_t start = 0;
    while (start < end && text[start] == L' ') ++start;
    text = text.substr(start, end - start);
}

// The whole text must be one finite number; nothing is written otherwise.
bool read_whole_number(const std::wstring& text, double& number) {
    if (text.empty()) return false;
    const wchar_t* start = text.c_str();
    wchar_t* end = nullptr;
    const double value = std::wcstod(start, &end);
    if (end != start + text.size() || !std::isfinite(value)) return false;
    number = value;
    return true;
}

bool read_number(std::wstring text, double& number, bool all_white_space) {
    for (wchar_t& c : text)
        if (c == L',') c = L'.';
    if (all_white_space)
        text = trimmed_line(std::move(text));
    else
        trim_spaces(text);
    return read_whole_number(text, number);
}

// The whole number nearest a typed decimal ("9007199254740993.4", "-1,5",
// "9.0071992547409934e15"), halves away from zero, in digits; empty for any
// other form of number. Worked on the digits, never on the double: the
// double of "4503599627370496.5" is already rounded (to even), and past 2^53
// a double has no fraction left and holds only some of the whole numbers.
std::wstring nearest_whole_text(std::wstring typed) {
    const auto is_digit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    typed = trimmed_line(std::move(typed));
    size_t at = 0;
    bool negative = false;
    if (at < typed.size() && (typed[at] == L'-' || typed[at] == L'+')) negative = typed[at++] == L'-';
    std::wstring digits;
    int64_t point = 0;  // digits before the decimal point
    for (; at < typed.size() && is_digit(typed[at]); ++at, ++point) digits += typed[at];
    if (at < typed.size() && (typed[at] == L'.' || typed[at] == L','))
        for (++at; at < typed.size() && is_digit(typed[at]); ++at) digits += typed[at];
    if (digits.empty()) return {};
    if (at < typed.size() && (typed[at] == L'e' || typed[at] == L'E')) {
        ++at;
        bool down = false;
        if (at < typed.size() && (typed[at] == L'-' || typed[at] == L'+')) down = typed[at++] == L'-';
        int64_t exponent = 0;
        const size_t first = at;
        for (; at < typed.size() && is_digit(typed[at]) && exponent < 100000; ++at)
            exponent = exponent * 10 + (typed[at] - L'0');
        if (at == first) return {};
        point += down ? -exponent : exponent;
    }
    if (at != typed.size()) return {};
    // A finite double has at most 309 whole digits: a longer shift is no number.
    if (point > int64_t(digits.size()) + 400) return {};
    std::wstring whole;
    wchar_t first_dropped = L'0';
    if (point <= 0) {
        whole = L"0";
        if (point == 0) first_dropped = digits[0];
    } else if (size_t(point) >= digits.size()) {
        whole = digits + std::wstring(size_t(point) - digits.size(), L'0');
    } else {
        whole = digits.substr(0, size_t(point));
        first_dropped = digits[size_t(point)];
    }
    if (first_dropped >= L'5') {
        size_t i = whole.size();
        while (i > 0 && whole[i - 1] == L'9') whole[--i] = L'0';
        if (i == 0) whole.insert(whole.begin(), L'1');
        else ++whole[i - 1];
    }
    const size_t nonzero = whole.find_first_not_of(L'0');
    whole = nonzero == std::wstring::npos ? L"0" : whole.substr(nonzero);
    return negative && whole != L"0" ? L"-" + whole : whole;
}

// A number in scientific form ("-2.5e-07") written out in plain digits
// ("-0.00000025"), as long as that stays readable (from 1e-7 to below 1e21);
// beyond, the scientific form as it is.
std::string plain_decimal(const std::string& scientific) {
    const size_t e = scientific.find('e');
    if (e == std::string::npos) return scientific;
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (scientific[i] != '.') digits += scientific[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    if (exponent < -7 || exponent > 20) return scientific;
    std::string plain;
    const int count = int(digits.size());
    if (exponent < 0) plain = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    else if (exponent >= count - 1) plain = digits + std::string(size_t(exponent - (count - 1)), '0');
    else plain = digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
    return negative ? "-" + plain : plain;
}

bool is_true_word(std::wstring line) {
    for (wchar_t& c : line)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return line == L"1" || line == L"true" || line == L"s\u00ed" || line == L"si" || line == L"yes";
}

}  // namespace

std::string format_number(double number) {
    char buffer[40];
    // Whole numbers in decimal as long as long long holds them; anything else
    // in the shortest form that reads back as the same double.
    if (std::floor(number) == number && std::fabs(number) < 1e18) {
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(number));
        return buffer;
    }
    if (std::isnan(number)) return "nan";
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, written.ptr);
}

std::string value_display_text(const JsonValue& value) {
    switch (value.kind) {
        case JsonKind::Null: return "null";
        case JsonKind::Bool: return value.flag ? lang_text("Sí", "Yes") : lang_text("No", "No");
        case JsonKind::Number: return json_number_text(value);
        case JsonKind::String: return value.text;
        default: return "";
    }
}

std::string list_value_to_lines(const JsonValue& value) {
    std::string lines;
    for (size_t i = 0; i < value.items.size(); ++i) {
        if (i > 0) lines += '\n';
        lines += value_display_text(value.items[i]);
    }
    return lines;
}

std::string settings_value_text(const JsonValue* value) {
    constexpr uint64_t kCellLimit = 160;
    if (!value) return "—";
    if (value->kind == JsonKind::Object) return "";
    if (value->kind != JsonKind::Array) return one_line_label(value_display_text(*value), kCellLimit);
    for (const JsonValue& item : value->items)
        if (item.kind == JsonKind::Array || item.kind == JsonKind::Object)
            return std::string("(").append(std::to_string(value->items.size())).append(")");
    if (value->items.empty()) return one_line_label(lang_text("(vacía)", "(empty)"), kCellLimit);
    std::string joined;
    for (size_t i = 0; i < value->items.size(); ++i) {
        if (i > 0) joined += ", ";
        joined += value_display_text(value->items[i]);
    }
    return one_line_label(std::move(joined), kCellLimit);
}

std::string one_line_label(std::string text, uint64_t limit) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    if (text.size() <= limit) return text;
    // Keep whole characters only: walk the text sequence by sequence, so that
    // whatever the bytes are, the cut never falls inside a well-formed one.
    size_t cut = 0;
    while (cut < text.size()) {
        const size_t next = cut + utf8_unit_length(text, cut);
        if (next > limit) break;
        cut = next;
    }
    text.resize(cut);
    return text + "…";
}

std::string number_field_text(const JsonValue* value, FieldKind kind) {
    if (!value) return "";
    if (value->kind == JsonKind::String) return value->text;
    if (value->kind != JsonKind::Number) return "";
    if (kind != FieldKind::Percent) return json_number_text(*value);
    // The fewest digits that the form's reader (the typed number over 100)
    // takes back to the stored number, as a plain decimal: 0.29 shows as 29,
    // not 28.999999999999996, and 0.6 as 60, not 6e+01.
    const double shown = value->number * 100;
    char buffer[40];
    for (int precision = 1; precision <= 17 && std::isfinite(shown); ++precision) {
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::scientific, precision - 1);
        double back = 0;
        std::from_chars(buffer, written.ptr, back);
        if (back / 100 == value->number) return plain_decimal(std::string(buffer, written.ptr));
    }
    return format_number(shown);
}

std::wstring to_multiline_edit_text(const std::string& text) {
    std::string with_returns;
    with_returns.reserve(text.size());
    for (char c : text) {
        if (c == '\n') with_returns += '\r';
        with_returns += c;
    }
    return utf8_to_wide(with_returns);
}

std::string edit_text_to_utf8(const std::wstring& text) {
    std::wstring without_returns;
    without_returns.reserve(text.size());
    for (wchar_t c : text)
        if (c != L'\r') without_returns += c;
    return wide_to_utf8(without_returns);
}

bool parse_form_number(std::wstring text, double& number) { return read_number(std::move(text), number, false); }

bool parse_number_wide(std::wstring text, double& number) { return read_number(std::move(text), number, true); }

JsonValue typed_number_value(std::wstring typed, double number) {
    if (!(std::fabs(number) >= kWholesShareDoublesFrom)) return json_value_number(number);
    typed = trimmed_line(std::move(typed));
    // The typed text as JSON writes it: a comma is the decimal point, no plus
    // sign, no zeros in front of the whole part.
    std::string text;
    size_t at = 0;
    if (at < typed.size() && (typed[at] == L'-' || typed[at] == L'+')) {
        if (typed[at] == L'-') text = "-";
        ++at;
    }
    while (at + 1 < typed.size() && typed[at] == L'0' && typed[at + 1] >= L'0' && typed[at + 1] <= L'9') ++at;
    for (; at < typed.size(); ++at) {
        const wchar_t c = typed[at] == L',' ? L'.' : typed[at];
        if (c > 0x7F) return json_value_number(number);
        text += static_cast<char>(c);
    }
    // Read as a file's number is, so that it keeps its text; only when it is
    // the number meant (a percent box stores another).
    JsonValue value;
    JsonError error;
    if (!parse_json_value(text, value, error) || value.kind != JsonKind::Number || value.number != number)
        return json_value_number(number);
    return value;
}

JsonValue typed_whole_number_value(std::wstring typed, double number) {
    const std::wstring whole = nearest_whole_text(std::move(typed));
    double whole_number = 0;
    // A form the digits can't be read from (0x1A) rounds its double.
    if (whole.empty() || !parse_number_wide(whole, whole_number)) return json_value_number(std::round(number));
    return typed_number_value(whole, whole_number);
}

bool parse_list_lines(const std::wstring& text, const JsonValue& edited, JsonValue& result, std::string& message) {
    const std::vector<std::wstring> lines = edit_lines(text);
    // Each element as the dialog shows it: its display text's lines, which
    // are more than one for a text holding a line break.
    std::vector<std::vector<std::wstring>> shown;
    if (edited.kind == JsonKind::Array)
        for (const JsonValue& element : edited.items) shown.push_back(edit_lines(utf8_to_wide(value_display_text(element))));
    const ListLineAlignment alignment = align_list_lines(lines, shown);
    if (alignment.changed >= 0) {
        message = quoted_name(one_line_label(value_display_text(edited.items[size_t(alignment.changed)]), 60)) +
                  lang_text(" es una sola entrada de varias líneas: deja sus líneas como estaban o bórralas todas",
                            " is one entry of several lines: leave its lines as they were or delete them all");
        return false;
    }

    // A kept element once, at its first line; any other non-blank line is
    // typed anew.
    struct Line {
        int64_t kept;       // the element it keeps, -1 for a typed line
        std::wstring text;  // a typed line, trimmed
    };
    std::vector<Line> read;
    for (size_t at = 0; at < lines.size(); ++at) {
        const int64_t kept = alignment.element_of_line[at];
        if (kept >= 0) {
            if (at == 0 || alignment.element_of_line[at - 1] != kept) read.push_back({kept, {}});
            continue;
        }
        std::wstring line = trimmed_line(lines[at]);
        if (!line.empty()) read.push_back({-1, std::move(line)});
    }

    enum class Element { Number, Boolean, Text };
    Element element = Element::Text;
    if (edited.kind == JsonKind::Array && !edited.items.empty()) {
        if (edited.items[0].kind == JsonKind::Number) element = Element::Number;
        if (edited.items[0].kind == JsonKind::Bool) element = Element::Boolean;
    } else if (edited.kind == JsonKind::Array && !read.empty()) {
        bool all_numbers = true;
        double ignored = 0;
        for (const Line& line : read) all_numbers = all_numbers && parse_number_wide(line.text, ignored);
        if (all_numbers) element = Element::Number;
    }

    result = json_value_empty_array();
    for (const Line& line : read) {
        if (line.kept >= 0) {
            result.items.push_back(edited.items[size_t(line.kept)]);
            continue;
        }
        switch (element) {
            case Element::Number: {
                double number = 0;
                if (!parse_number_wide(line.text, number)) {
                    message = quoted_name(wide_to_utf8(line.text)) + lang_text(" no es un número", " isn't a number");
                    return false;
                }
                result.items.push_back(typed_number_value(line.text, number));
                break;
            }
            case Element::Boolean: result.items.push_back(json_value_bool(is_true_word(line.text))); break;
            case Element::Text: result.items.push_back(json_value_string(wide_to_utf8(line.text))); break;
        }
    }
    return true;
}

bool is_string_array(const JsonValue& value) {
    if (value.kind != JsonKind::Array) return false;
    for (const JsonValue& item : value.items)
        if (item.kind != JsonKind::String) return false;
    return true;
}

}  // namespace editor
