#pragma once
// Checking one mod before it goes into the game: clashes with other installed
// mods, files the game reads elsewhere or not at all, JSON that does not
// parse, and every error that the game's own engine gives with the mod and
// not without it. A check reads the mod, the game and the engine; it writes
// nothing.
#include <string>

#include "foundation/json_parser.h"
#include "operations/check_findings.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"

// The folders under mods whose .json files the game reads as content.
constexpr size_t kContentJsonFolderCount = 13;
extern const wchar_t* const ContentJsonFolders[kContentJsonFolderCount];

// A message of the JSON parser in both languages, with a hint for the user.
struct JsonErrorHint {
    const char* message_es;  // the parser's own text
    const char* message_en;
    const char* hint_es;
    const char* hint_en;
};
constexpr size_t kJsonErrorHintCount = 13;
extern const JsonErrorHint JsonErrorHints[kJsonErrorHintCount];

// Only while a game is set in the environment.
CheckFindings check_mod(const KitEnvironment& environment, const ModRecord& mod);

// The parser's message in the interface language with its hint, or unchanged.
std::string friendly_json_error(const std::string& message);
std::string json_error_position_text(const JsonError& error);
// Every occurrence of the game's mods folder path becomes "mods".
std::string shorten_mods_path(const KitEnvironment& environment, const std::string& message);
