#pragma once
// The checker's findings that the self-checks look for. The checker gives
// finished texts in the interface language, so each finding is recognised by
// the checker's own words in that same language: a script never fails for
// the language alone, and never passes because it looked for words that the
// report can't hold.
#include <string>
#include <vector>

// "the game doesn't read this file in that folder"
bool says_file_is_not_read(const std::string& finding);
// "your Vastrelle is older than October 19, 2026 and doesn't read the world's shape ..."
bool says_game_predates_world_shape(const std::string& finding);
// "a new race's description doesn't show on the character creation screen yet ..."
bool says_race_description_hidden(const std::string& finding);

// Whether any of the findings passes the test.
bool any_finding(const std::vector<std::string>& findings, bool (*test)(const std::string&));
