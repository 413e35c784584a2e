/*
 * Reads version text as a list of numbers and answers from those numbers: the edition, which of
 * two versions is newer, and which engine should check a game. choose_engine_version picks from
 * the list that scan_available_engines gives, and that list runs newest first. The order carries
 * meaning: the first match counts as the newest, while fallback_free_engine and
 * supported_versions_text walk the list from its end to meet the oldest first.
 */
#include "operations/versions.h"

#include <limits>

#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// "Alfa 0.8.1" gives {0, 8, 1}: text before the first digit is skipped. Text with no digit gives
// an empty list, which callers take as no version.
std::vector<int32_t> parse_version(const std::string& text) {
    std::vector<int32_t> numbers;
    size_t at = 0;
    while (at < text.size() && !is_digit(text[at])) ++at;
    if (at == text.size()) return numbers;
    for (;;) {
        // A run too long for 32 bits saturates instead of wrapping round.
        int64_t value = 0;
        while (at < text.size() && is_digit(text[at])) {
            value = value * 10 + (text[at] - '0');
            // Clamped at each digit, not after the loop, so that value * 10 + 9 fits in 64 bits
            // however long the run is.
            if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
            ++at;
        }
        numbers.push_back(static_cast<int32_t>(value));
        // A dot continues the version only with a digit right after it, so "0.8." and "0.8.x" both
        // give {0, 8}.
        if (at + 1 < text.size() && text[at] == '.' && is_digit(text[at + 1])) {
            ++at;
            continue;
        }
        return numbers;
    }
}

std::string major_minor(const std::string& text) {
    const std::vector<int32_t> numbers = parse_version(text);
    if (numbers.size() < 2) return {};
    return std::to_string(numbers[0]) + "." + std::to_string(numbers[1]);
}

GameEdition game_edition(const std::string& text) {
    const std::vector<int32_t> numbers = parse_version(text);
    if (numbers.size() < 2 || numbers[0] != 0) return GameEdition::Unknown;
    return numbers[1] > 2 ? GameEdition::Paid : GameEdition::Free;
}

std::string edition_text(GameEdition edition) {
    switch (edition) {
        case GameEdition::Free: return lang_text("gratis", "free");
        case GameEdition::Paid: return lang_text("de pago", "paid");
        case GameEdition::Unknown: break;
    }
    return {};
}

// Compared as numbers, so 0.10 is newer than 0.8. When one list leads the other, the longer is
// newer: 0.8.1 over 0.8. Text without a version is never newer or older.
bool version_newer(const std::string& a, const std::string& b) {
    const std::vector<int32_t> first = parse_version(a), second = parse_version(b);
    if (first.empty() || second.empty()) return false;
    for (size_t i = 0; i < first.size() && i < second.size(); ++i)
        if (first[i] != second[i]) return first[i] > second[i];
    return first.size() > second.size();
}

std::string version_with_edition(const std::string& text) {
    const std::string edition = edition_text(game_edition(text));
    return edition.empty() ? text : text + " (" + edition + ")";
}

const std::vector<std::string>& known_engine_versions() {
    static const std::vector<std::string> versions = {"0.8", "0.7.2", "0.6.2", "0.5.2.1", "0.2.5.2", "0.2.3.1"};
    return versions;
}

std::vector<std::string> scan_available_engines(const std::wstring& kit_folder) {
    std::vector<std::string> found;
    for (const std::string& version : known_engine_versions())
        if (is_file(engine_library_path(kit_folder, version))) found.push_back(version);
    return found.empty() ? known_engine_versions() : found;
}

std::string fallback_free_engine(const std::vector<std::string>& available) {
    for (auto it = available.rbegin(); it != available.rend(); ++it)
        if (game_edition(*it) == GameEdition::Free) return *it;
    return available.empty() ? std::string() : available.back();
}

// Goes from the closest match to the loosest: the same numbers, the same first two, the special
// cases, the same edition, then the newest engine. "Alfa 0.8.1" gets 0.8 at the second step and
// "Alfa 0.9" gets it through the edition.
std::string choose_engine_version(const std::string& game_version, const std::vector<std::string>& available) {
    const std::vector<int32_t> numbers = parse_version(game_version);
    if (numbers.empty()) return fallback_free_engine(available);
    for (const std::string& version : available)
        if (parse_version(version) == numbers) return version;
    const std::string game_major_minor = major_minor(game_version);
    for (const std::string& version : available)
        if (major_minor(version) == game_major_minor) return version;
    if (game_major_minor == "0.1") return fallback_free_engine(available);
    if (game_major_minor == "0.3" || game_major_minor == "0.4")
        for (const std::string& version : available)
            if (version == "0.5.2.1") return version;
    const GameEdition edition = game_edition(game_version);
    for (const std::string& version : available)
        if (game_edition(version) == edition) return version;
    return available.empty() ? std::string() : available.front();
}

bool engine_hides_new_race_description(const std::string& engine_version) {
    return engine_version == "0.2.3.1" || engine_version == "0.5.2.1";
}

bool engine_matches_game_version(const std::string& game_version, const std::string& engine_version) {
    const std::vector<int32_t> game = parse_version(game_version), engine = parse_version(engine_version);
    if (engine.empty() || engine.size() > game.size()) return false;
    for (size_t i = 0; i < engine.size(); ++i)
        if (engine[i] != game[i]) return false;
    return true;
}

std::string supported_versions_text(const std::vector<std::string>& available) {
    std::string text = lang_text("Alfa ", "Alpha ");
    for (size_t shown = 0; shown < available.size(); ++shown) {
        const std::string& version = available[available.size() - 1 - shown];
        if (shown > 0) text += shown + 1 == available.size() ? lang_text(" y ", " and ") : ", ";
        text += version;
    }
    return text;
}
