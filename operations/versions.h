#pragma once
// Game versions, editions and the choice of the engine that checks a game.
#include <cstdint>
#include <string>
#include <vector>

std::vector<int32_t> parse_version(const std::string& text);
std::string major_minor(const std::string& text);
// "free" / "gratis", "paid" / "de pago", or empty.
std::string game_edition(const std::string& text);
bool version_newer(const std::string& a, const std::string& b);
std::string version_with_edition(const std::string& text);

// Newest first.
const std::vector<std::string>& known_engine_versions();
// The known versions whose library lies in the kit (all of them when none
// does); found once per process.
const std::vector<std::string>& available_engine_versions();
std::vector<std::string> scan_available_engines();
std::vector<std::string> scan_available_engines_in(const std::wstring& kit_folder);
std::string fallback_free_engine(const std::vector<std::string>& available);
std::string choose_engine_version(const std::string& game_version);
std::string choose_engine_version_from(const std::string& game_version, const std::vector<std::string>& available);
std::string supported_versions_text();
std::string supported_versions_text_from(const std::vector<std::string>& available);
