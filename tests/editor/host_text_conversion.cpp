// The host build's stand-in for the system's UTF-8 conversions, so that the
// editor's text functions run under the sanitizers. Invalid bytes become
// U+FFFD, as the system's conversion without flags does.
#include <string>

#include "foundation/platform.h"

std::wstring utf8_to_wide(const std::string& text) {
    std::wstring wide;
    size_t i = 0;
    // Unsigned, because a plain char may be negative and would fail the range tests on the lead
    // byte.
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    while (i < text.size()) {
        const unsigned char lead = byte(i);
        // Length 0 marks bytes that cannot start a character: continuation bytes, C0, C1 and
        // anything above F4.
        size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                       : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (byte(i + k) & 0x3F);
        }
        // Rejects overlong forms, surrogates and codes above U+10FFFF, which the bit patterns
        // alone let through.
        if (valid && ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
                      (length == 4 && (code < 0x10000 || code > 0x10FFFF))))
            valid = false;
        // Skips one byte, not the whole sequence, so decoding resumes at the next byte. A text
        // ending in E2 82 gives two U+FFFD.
        if (!valid) {
            wide += static_cast<wchar_t>(0xFFFD);
            ++i;
            continue;
        }
        // One wchar_t per code point, without surrogate pairs, so this relies on a 32-bit wchar_t.
        // C3 A9 gives (3 << 6) | 0x29 = U+00E9.
        wide += static_cast<wchar_t>(code);
        i += length;
    }
    return wide;
}

// Each wchar_t is taken as a whole code point, so surrogates, even paired ones, become U+FFFD.
// U+20AC takes the three-byte branch and gives E2 82 AC.
std::string wide_to_utf8(const std::wstring& text) {
    std::string utf8;
    for (wchar_t c : text) {
        char32_t code = static_cast<char32_t>(c);
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}
