/*
 * Judges the member names of .zip archives and repairs text that isn't valid UTF-8. A path is
 * checked byte by byte first, then cut at its separators so that each segment is judged by itself,
 * ending with the device-name test. The key function gives names a common spelling to compare, and
 * the UTF-8 function decodes in one pass. Nothing here keeps state between calls.
 */
#include "foundation/zip_names.h"

#include <algorithm>
#include <cstring>

namespace {

// Both slashes cut a path, so the ".." in "a\..\b" is judged as a segment just as in "a/../b".
bool is_separator(char c) { return c == '/' || c == '\\'; }

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }

bool is_safe_segment(const std::string& segment) {
    if (segment.empty()) return false;
    // Covers "." and "..", and names Windows would silently shorten.
    if (segment.back() == '.' || segment.back() == ' ') return false;
    return !is_windows_device_name(segment);
}

}  // namespace

bool is_safe_zip_path(const std::string& name) {
    if (name.empty() || is_separator(name[0])) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) return false;
        if (std::strchr("<>:\"|?*", c) != nullptr) return false;
        // U+0080 to U+009F, the second block of control characters.
        if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(name[i + 1]) <= 0x9F)
            return false;
    }
    // Only one trailing separator is dropped: "a/" leaves the segment "a", while "a//" leaves "a"
    // and then an empty segment, which is refused.
    const size_t end = is_separator(name.back()) ? name.size() - 1 : name.size();
    size_t start = 0;
    for (;;) {
        size_t cut = start;
        while (cut < end && !is_separator(name[cut])) ++cut;
        if (!is_safe_segment(name.substr(start, cut - start))) return false;
        if (cut >= end) return true;
        start = cut + 1;
    }
}

bool is_windows_device_name(const std::string& name) {
    // With no dot, find gives npos and substr takes the whole name. "con .txt" becomes "con ",
    // then "con", then "CON".
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base) c = ascii_upper(c);
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" || base == "CONOUT$")
        return true;
    if (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0) return false;
    // What follows the three letters must be one digit from 1 to 9 or one two-byte superscript, so
    // "COM" and "COM10" are ordinary names.
    const std::string number = base.substr(std::min<size_t>(3, base.size()));
    if (number.size() == 1) return number[0] >= '1' && number[0] <= '9';
    return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";  // ¹ ² ³
}

std::string zip_name_key(const std::string& name) {
    std::string key = name;
    for (char& c : key) {
        if (c == '/') c = '\\';
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    }
    return key;
}

std::string clean_utf8(const std::string& text) {
    static const char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // Length of the sequence and the range its second byte must be in
        // (no overlong forms, no surrogates, nothing above U+10FFFF).
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c == 0xE0) length = 3, low = 0xA0;
        else if (c == 0xED) length = 3, high = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF) length = 3;
        else if (c == 0xF0) length = 4, low = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) length = 4;
        else if (c == 0xF4) length = 4, high = 0x8F;
        // Counts the bytes that fit so far; 0 means this byte can't start a sequence.
        size_t good = length == 0 ? 0 : 1;
        while (good != 0 && good < length && i + good < n) {
            const unsigned char next = static_cast<unsigned char>(text[i + good]);
            const unsigned char lo = good == 1 ? low : 0x80, hi = good == 1 ? high : 0xBF;
            // The byte that doesn't fit isn't consumed, so it is looked at again as a possible
            // start: E2 82 41 gives one replacement for the first two bytes and then "A".
            if (next < lo || next > hi) break;
            ++good;
        }
        if (length != 0 && good == length) {
            out.append(text, i, length);
            i += length;
        } else {
            // The longest start of a valid sequence becomes one replacement.
            out += kReplacement;
            i += good == 0 ? 1 : good;
        }
    }
    return out;
}
