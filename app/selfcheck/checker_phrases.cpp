/*
 * Recognises findings of the checker by searching their finished text for a fixed phrase. The
 * phrase is picked by lang_text at each call, so a finding must be tested under the language it
 * was written in. any_finding runs one of these tests over a list.
 */
#include "app/selfcheck/checker_phrases.h"

#include <algorithm>

#include "foundation/lang.h"

// Each pair is the checker's own, word for word, in both languages.
bool says_file_is_not_read(const std::string& finding) {
    // The search starts at the colon, so "a.json: the game doesn't read this file in that folder"
    // matches in English whatever the file name.
    return finding.find(lang_text(": el juego no lee este archivo en esa carpeta",
                                  ": the game doesn't read this file in that folder")) != std::string::npos;
}

bool says_game_predates_world_shape(const std::string& finding) {
    return finding.find(lang_text(": tu Vastrelle es anterior al 19 de octubre de 2026 y no lee la forma del mundo; "
                                  "descarga otra vez la Alfa 0.2.1 para que se aplique",
                                  ": your Vastrelle is older than October 19, 2026 and doesn't read the world's "
                                  "shape; download Alpha 0.2.1 again so it applies")) != std::string::npos;
}

bool says_race_description_hidden(const std::string& finding) {
    return finding.find(lang_text(": la descripción de una raza nueva aún no sale en la pantalla de crear personaje (sí "
                                  "su nombre); sale en la próxima versión del juego",
                                  ": a new race's description doesn't show on the character creation screen yet (its "
                                  "name does); it comes in the next game version")) != std::string::npos;
}

bool any_finding(const std::vector<std::string>& findings, bool (*test)(const std::string&)) {
    // Stops at the first match; an empty list gives false.
    return std::any_of(findings.begin(), findings.end(), test);
}
