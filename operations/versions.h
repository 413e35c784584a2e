#pragma once
// Game versions, editions and the choice of the engine that checks a game.
#include <cstdint>
#include <string>
#include <vector>

std::vector<int32_t> parse_version(const std::string& text);
std::string major_minor(const std::string& text);

// Versions 0.0 to 0.2 are the free edition, 0.3 on the paid one.
enum class GameEdition : int32_t { Unknown = 0, Free = 1, Paid = 2 };
GameEdition game_edition(const std::string& text);
// "free" / "gratis", "paid" / "de pago", or empty.
std::string edition_text(GameEdition edition);
bool version_newer(const std::string& a, const std::string& b);
// "Alfa 0.8.1 (paid)"; the text alone when its edition is unknown.
std::string version_with_edition(const std::string& text);

// Newest first.
const std::vector<std::string>& known_engine_versions();
// The known versions whose library lies in the kit's kit\motores (all of
// them when none does); read once, where the environment is made.
std::vector<std::string> scan_available_engines(const std::wstring& kit_folder);
std::string fallback_free_engine(const std::vector<std::string>& available);
std::string choose_engine_version(const std::string& game_version, const std::vector<std::string>& available);
// Whether the engine's rules are the game's own: the engine's numbers lead
// the game's (engine 0.8 is the rules of Alfa 0.8.1, not of Alfa 0.10.8).
bool engine_matches_game_version(const std::string& game_version, const std::string& engine_version);
// Whether the game of that engine shows only a new race's name on its
// character creation screen, not its description (the games of 0.2.3.1 and
// 0.5.2.1; later ones show both).
bool engine_hides_new_race_description(const std::string& engine_version);
// "Alpha 0.2.3.1, 0.2.5.2 and 0.8", oldest first.
std::string supported_versions_text(const std::vector<std::string>& available);
