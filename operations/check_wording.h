#pragma once
// Texts of the checker that are worded from a parser error or an engine
// message, for the checker's report lines and their tests.
#include <string>

#include "foundation/json_parser.h"
#include "operations/kit_environment.h"

// The parser's message in the interface language with its hint, or the
// parser's own message when there is no hint for its code.
std::string friendly_json_error(const JsonError& error);
std::string json_error_position_text(const JsonError& error);
// Every occurrence of the game's mods folder path becomes "mods".
std::string shorten_mods_path(const KitEnvironment& environment, const std::string& message);
