/*
 * Compares paths and names through folded keys, decides which names Windows can take, and cleans
 * text for file names and for display. Two foldings stand side by side: one lowers ASCII letters
 * only, the other raises letters by the table in upper_case_table.h. Both turn / into \, but keys
 * of the two kinds must not be compared with each other. Name checks are written once, on UTF-8,
 * and wide input is converted first. The relative-path and archive-path checks split their input
 * and put each component through is_plain_name, which rests on plain_name_fault. Nothing is kept
 * between calls.
 */
#include "foundation/name_rules.h"

#include <algorithm>
#include <cstdint>

#include "foundation/upper_case_table.h"

namespace {

// Changes units in place and never adds or drops one, which part_below relies on. Letters outside
// ASCII stay as they are, so in UTF-8 text no multi-byte sequence is touched.
template <class Text>
Text folded_key(Text text) {
    using Char = typename Text::value_type;
    for (Char& c : text) {
        if (c == Char('/')) c = Char('\\');
        else if (c >= Char('A') && c <= Char('Z')) c = static_cast<Char>(c + (Char('a') - Char('A')));
    }
    return text;
}

// Goes on after the inserted text, so a replacement that contains the search text ends: "a" to
// "aa" turns "aba" into "aabaa". Neither argument may be the text itself, as both are read again
// after each change.
template <class Text>
void replace_every(Text& text, const Text& search, const Text& replacement) {
    // An empty search matches at every position, so the loop would not end.
    if (search.empty()) return;
    for (size_t at = text.find(search); at != Text::npos; at = text.find(search, at)) {
        text.replace(at, search.size(), replacement);
        at += replacement.size();
    }
}

// UTF-16 (or UTF-32 where wchar_t is 32 bits) as UTF-8, so that every rule
// below is written once. A lone surrogate stands as U+FFFD: it is no
// separator, control character or device name either way.
std::string utf8_of(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = static_cast<uint32_t>(text[i]);
        // A pair is joined and its second half consumed by the ++i: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. The bound on i + 1 leaves a high half at the very end to
        // the next branch.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(text[++i]) - 0xDC00);
        else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            c = 0xFFFD;
        // The shortest form for each range, six bits to every byte after the first.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }

// Control characters: C0, DEL, and U+0080 to U+009F (C2 80 to C2 9F in UTF-8).
bool has_control_character(std::string_view name) {
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // C2 alone proves nothing, since it also leads printable characters such as C2 A9; the
        // second byte decides.
        if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(name[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

// Where a path's part below a folder begins, by keys of one kind: the path's
// key begins with the folder's and a separator; npos when it doesn't.
template <class Key>
size_t start_below(const Key& key, Key folder_key) {
    // The added separator keeps "c:\mod" from matching "c:\mods\a". The folder therefore has to
    // come without a closing separator, or its key would end in two. The folder itself is not
    // below itself: its key lacks the separator and gives npos.
    folder_key += static_cast<typename Key::value_type>('\\');
    return key.starts_with(folder_key) ? folder_key.size() : Key::npos;
}

// The part of the path below the folder, as the path spells it; the keys
// keep every unit where it stands, so an offset in the key is one in the path.
std::wstring part_below(const std::wstring& path, const std::wstring& key, const std::wstring& folder_key) {
    // Path "c:/mods/A/b.txt" and folder "C:\Mods" have the keys "c:\mods\a\b.txt" and "c:\mods";
    // the start is 8 and the result "A/b.txt", in the path's own case and slashes. Empty means
    // either not below the folder or nothing after the separator.
    const size_t start = start_below(key, folder_key);
    return start == std::wstring::npos ? std::wstring() : path.substr(start);
}

}  // namespace

std::wstring with_backslashes(std::wstring path) {
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

std::wstring path_key(const std::wstring& path) { return folded_key(path); }

// Compares spelling only: "." and ".." are not resolved and the disk is not asked.
bool same_path(const std::wstring& a, const std::wstring& b) { return path_key(a) == path_key(b); }

std::wstring path_below(const std::wstring& path, const std::wstring& folder) {
    return part_below(path, path_key(path), path_key(folder));
}

std::string name_key(const std::string& name) { return folded_key(name); }

// Judges by the ending in any case, without opening the file; a bare ".zip" is too short to count.
bool names_zip_archive(const std::wstring& path) {
    const std::wstring key = path_key(path);
    return key.size() > 4 && key.ends_with(L".zip");
}

// Gives back one unit for one unit, and the unit itself when the table has no entry for it, so
// file_system_key has the length of its path.
wchar_t file_system_upper(wchar_t unit) {
    const uint32_t code = static_cast<uint32_t>(unit);
    if (code < 0x80) return (code >= 'a' && code <= 'z') ? static_cast<wchar_t>(code - 32) : unit;
    if (code > 0xFFFF) return unit;
    // Finds the first range that starts after the code; the one before it is the only range that
    // can hold the code. This needs the table sorted by first, with no overlaps.
    const auto after = std::upper_bound(std::begin(kUpperCaseRanges), std::end(kUpperCaseRanges), code,
                                        [](uint32_t c, const UpperCaseRange& range) { return c < range.first; });
    if (after == std::begin(kUpperCaseRanges)) return unit;
    const UpperCaseRange& range = *(after - 1);
    // A range can skip codes: with a step of 2, only first, first + 2, first + 4 and so on are
    // folded, and those between are returned unchanged.
    if (code > range.last || (code - range.first) % range.step != 0) return unit;
    return static_cast<wchar_t>(static_cast<int32_t>(code) + range.delta);
}

std::wstring file_system_key(const std::wstring& path) {
    std::wstring key = path;
    for (wchar_t& c : key) c = c == L'/' ? L'\\' : file_system_upper(c);
    return key;
}

std::wstring file_system_path_below(const std::wstring& path, const std::wstring& folder) {
    return part_below(path, file_system_key(path), file_system_key(folder));
}

// Asks only whether the key begins with the folder's, because offsets in these keys do not carry
// over to the name.
bool file_system_name_in(std::string_view name, std::string_view folder) {
    return start_below(file_system_name_key(name), file_system_name_key(folder)) != std::string::npos;
}

// A folded letter may take more or fewer UTF-8 bytes than the original, so the key can differ in
// length from the name and serves for comparing, not for cutting.
std::string file_system_name_key(std::string_view name) {
    // Two- and three-byte UTF-8 (the basic plane) is folded; everything else
    // (letters outside it, stray bytes) is copied as it is, as it compares.
    std::string key;
    key.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x80) {
            key += c == '/' ? '\\' : static_cast<char>(file_system_upper(static_cast<wchar_t>(c)));
            ++i;
            continue;
        }
        auto continuation = [&](size_t at) { return at < name.size() && (name[at] & 0xC0) == 0x80; };
        uint32_t code = 0;
        size_t length = 0;
        if (c >= 0xC2 && c <= 0xDF && continuation(i + 1)) {
            code = (c & 0x1Fu) << 6 | (name[i + 1] & 0x3Fu);
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF && continuation(i + 1) && continuation(i + 2)) {
            code = (c & 0x0Fu) << 12 | (name[i + 1] & 0x3Fu) << 6 | (name[i + 2] & 0x3Fu);
            // Overlong forms and surrogates keep length 0. Their lead byte is then copied alone,
            // and the bytes after it follow one by one in later rounds, as none of them can lead a
            // sequence.
            if (code >= 0x800 && (code < 0xD800 || code > 0xDFFF)) length = 3;
        }
        if (length == 0) {
            key += name[i++];
            continue;
        }
        key += utf8_of(std::wstring(1, file_system_upper(static_cast<wchar_t>(code))));
        i += length;
    }
    return key;
}

// Only the part before the first dot counts, without its trailing spaces and in any ASCII case:
// "nul.txt" and "Com1 .log" are device names, "COM" and "COM10" are not.
bool is_windows_device_name(std::string_view name) {
    std::string base(name.substr(0, name.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base) c = ascii_upper(c);
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" || base == "CONOUT$")
        return true;
    if (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0) return false;
    const std::string number = base.substr(std::min<size_t>(3, base.size()));
    if (number.size() == 1) return number[0] >= '1' && number[0] <= '9';
    // The superscript digits take two bytes each in UTF-8, so the one-byte test above does not see
    // them.
    return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";  // ¹ ² ³
}

bool is_windows_device_name(std::wstring_view name) { return is_windows_device_name(utf8_of(name)); }

// Returns the first such component as the path spells it, "aux.txt" for "mods\aux.txt\x", or an
// empty string when there is none. Empty components from doubled separators pass, as they are no
// device name.
std::wstring device_name_in(std::wstring_view relative_path) {
    size_t start = 0;
    for (;;) {
        const size_t end = relative_path.find_first_of(L"\\/", start);
        const std::wstring_view part =
            relative_path.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
        if (is_windows_device_name(part)) return std::wstring(part);
        if (end == std::wstring_view::npos) return {};
        start = end + 1;
    }
}

// The first fault found wins, so "a?." is reported as ending in a dot. The character is stored
// only together with NameFault::Character; otherwise the caller's variable is left alone. Both
// separators are refused, so a plain name is always a single component.
NameFault plain_name_fault(std::string_view name, char* character) {
    if (name.empty()) return NameFault::Empty;
    if (name.back() == '.') return NameFault::EndsInDot;  // also "." and ".."
    if (name.back() == ' ') return NameFault::EndsInSpace;
    if (has_control_character(name)) return NameFault::ControlCharacter;
    if (const size_t at = name.find_first_of("\\/:<>\"|?*"); at != std::string_view::npos) {
        if (character != nullptr) *character = name[at];
        return NameFault::Character;
    }
    return is_windows_device_name(name) ? NameFault::DeviceName : NameFault::None;
}

bool is_plain_name(std::string_view name) { return plain_name_fault(name) == NameFault::None; }

bool is_plain_name(std::wstring_view name) { return is_plain_name(utf8_of(name)); }

// The extension is appended as given, so it brings its own dot. The byte limit applies to the base
// alone, before the extension and a possible extra underscore.
std::string plain_file_name(std::string_view text, std::string_view extension, size_t max_bytes) {
    std::string base;
    for (size_t i = 0; i < text.size(); ++i) {
        // Such a control is two bytes long; both are consumed for one underscore, so no stray
        // second byte is left behind.
        const bool c1_control = static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
                                has_control_character(text.substr(i, 2));
        if (c1_control || has_control_character(text.substr(i, 1)) ||
            std::string_view("\\/:<>\"|?*").find(text[i]) != std::string_view::npos) {
            base += '_';
            i += c1_control ? 1 : 0;
        } else {
            base += text[i];
        }
    }
    if (base.size() > max_bytes) {
        // base[cut] is the first byte dropped. While it is a continuation byte the cut moves back,
        // so a character is kept or dropped whole: a two-byte letter at 3 and 4 with a limit of 4
        // is cut at 3.
        size_t cut = max_bytes;
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
        base.resize(cut);
    }
    std::string name = base + std::string(extension);
    // The underscore goes before the extension, which frees a device name ("CON.txt" becomes
    // "CON_.txt") and fills an empty one ("_").
    if (!is_plain_name(name)) name = base + "_" + std::string(extension);
    return name;
}

// Every component must be a plain name. An empty path and leading, doubled or closing separators
// fail as empty components, ".." fails by its final dot, and a drive by its colon.
bool is_safe_relative_path(std::wstring_view path) {
    const std::string utf8 = utf8_of(path);
    const std::string_view rest = utf8;
    size_t start = 0;
    for (;;) {
        const size_t end = rest.find_first_of("\\/", start);
        if (!is_plain_name(rest.substr(start, end == std::string_view::npos ? end : end - start))) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

// More lenient than is_safe_relative_path: empty and "." segments are dropped and either separator
// is taken, so "a//./b\c/" becomes "a/b/c/". A leading separator or a segment such as ".." is
// refused. After a refusal, cleaned may hold the segments before the bad one.
bool clean_zip_path(std::string_view name, std::string& cleaned) {
    cleaned.clear();
    if (name.empty() || is_separator(name[0])) return false;
    const bool folder = is_separator(name.back());
    size_t start = 0;
    while (start < name.size()) {
        size_t end = start;
        while (end < name.size() && !is_separator(name[end])) ++end;
        const std::string_view segment = name.substr(start, end - start);
        start = end + 1;
        if (segment.empty() || segment == ".") continue;
        if (!is_plain_name(segment)) return false;
        if (!cleaned.empty()) cleaned += '/';
        cleaned += segment;
    }
    if (folder && !cleaned.empty()) cleaned += '/';
    // A folder entry such as "./" succeeds with an empty result, so a caller has to expect one; a
    // lone "." fails.
    return folder || !cleaned.empty();
}

bool is_safe_zip_path(std::string_view name) {
    std::string cleaned;
    return clean_zip_path(name, cleaned);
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
        // Counts the bytes that fit so far, 0 when the first can't lead a sequence. E2 82 41 stops
        // at 2: one replacement for E2 82, then the 41 is read afresh as "A". E0 80 gives two
        // replacements, since 80 is below the A0 that E0 demands.
        size_t good = length == 0 ? 0 : 1;
        while (good != 0 && good < length && i + good < n) {
            const unsigned char next = static_cast<unsigned char>(text[i + good]);
            const unsigned char lo = good == 1 ? low : 0x80, hi = good == 1 ? high : 0xBF;
            if (next < lo || next > hi) break;
            ++good;
        }
        if (length != 0 && good == length) {
            out.append(text, i, length);
            i += length;
        } else {
            // The longest start of a valid sequence becomes one replacement.
            out += kReplacement;
            // At least one byte is consumed each round, or a stray byte would hold the loop
            // forever.
            i += good == 0 ? 1 : good;
        }
    }
    return out;
}

// Lowercase ASCII letters and digits, with single underscores between them. Ids such as "con" or
// "lpt1" meet that pattern, so device names are refused separately.
bool is_safe_mod_id(std::string_view id) {
    if (id.empty() || id.front() == '_' || id.back() == '_') return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        const bool letter_or_digit = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letter_or_digit && c != '_') return false;
        if (c == '_' && i > 0 && id[i - 1] == '_') return false;
    }
    return !is_windows_device_name(id);
}

std::wstring without_quotes(std::wstring path) {
    std::erase(path, L'"');
    return path;
}

std::string without_control_bytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    return out;
}

// The limit counts code points, and the ellipsis comes on top of it: with a limit of 3, "abcd"
// becomes "abc…" while "abc" stays whole.
std::string text_for_display(std::string_view text, size_t max_characters) {
    // The lengths below are read off the lead byte alone, which holds only for valid UTF-8, so the
    // cleaning must come first.
    const std::string clean = clean_utf8(std::string(text));
    std::string out;
    // Room for four bytes a character and three for the ellipsis. The limit is multiplied only
    // when it is below the text's size, so a huge "no limit" value does not overflow.
    out.reserve(std::min(clean.size(), max_characters < clean.size() ? max_characters * 4 + 3 : clean.size()));
    size_t characters = 0;
    for (size_t i = 0; i < clean.size();) {
        const unsigned char lead = static_cast<unsigned char>(clean[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view character(clean.data() + i, length);
        i += length;
        uint32_t code = 0x10000;  // beyond the BMP: no control character
        if (length == 1) code = lead;
        else if (length == 2) code = (lead & 0x1Fu) << 6 | (static_cast<unsigned char>(character[1]) & 0x3Fu);
        else if (length == 3)
            code = (lead & 0x0Fu) << 12 | (static_cast<unsigned char>(character[1]) & 0x3Fu) << 6 |
                   (static_cast<unsigned char>(character[2]) & 0x3Fu);
        const bool bidi_control = (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
        // Skipped before the limit is checked, so direction controls neither use up the limit nor
        // bring on an ellipsis.
        if (bidi_control) continue;
        if (characters == max_characters) {
            out += "\xE2\x80\xA6";  // …
            break;
        }
        ++characters;
        if (code < 0x20) {
            // U+2400 + code: the picture of the control character.
            out += "\xE2\x90";
            // A line feed, 0x0A, becomes E2 90 8A, which is U+240A.
            out += static_cast<char>(0x80 + code);
        } else if (code == 0x7F) {
            out += "\xE2\x90\xA1";
        } else if ((code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029) {
            out += "\xEF\xBF\xBD";
        } else {
            out += character;
        }
    }
    return out;
}

std::string shown_mod_text(std::string_view text) { return text_for_display(text, kShownTextCap); }

void replace_all(std::string& text, const std::string& search, const std::string& replacement) {
    replace_every(text, search, replacement);
}

void replace_all(std::wstring& text, const std::wstring& search, const std::wstring& replacement) {
    replace_every(text, search, replacement);
}
