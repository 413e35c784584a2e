/*
 * Turns the findings of a check into report lines: first a headline that depends on whether there
 * are errors, then the errors, the warnings and the notes. Each listed error is searched for known
 * phrases, and the advice of the first match goes on the line right after it. Errors are cut at a
 * limit and the rest are only counted, while warnings and notes are listed in full. Nothing is
 * kept between calls; the lines are added to the end of the caller's report.
 */
#include "operations/check_report.h"

#include <string_view>

#include "foundation/lang.h"

namespace {

struct EngineErrorHint {
    // Matched as a plain substring, so capitals and accents have to agree exactly. A phrase should
    // hold only the fixed part of a message, without ids or numbers.
    const char* phrase;  // as the engine writes it, in Spanish
    const char* spanish;
    const char* english;
};

// Shared by two rows, since a repeated id is reported under two different phrases. The Spanish and
// English texts form a pair and have to change together.
const char* const kIdTakenEs =
    "Ese id ya lo usa el juego u otro archivo. Cámbialo: empieza los ids por el prefijo de tu mod.";
const char* const kIdTakenEn =
    "That id is already used by the game or another file. Change it: start ids with your mod's prefix.";
// Also serves two rows, for a field that must name a block and for a block that is unknown.
const char* const kBlockEs = "Ese nombre de bloque no existe. Copia uno de un archivo del juego (stone, iron_ore...).";
const char* const kBlockEn = "That block name doesn't exist. Copy one from a game file (stone, iron_ore...).";

// The first row whose phrase the error holds wins.
const EngineErrorHint kEngineErrorHints[] = {
    {"material desconocido",
     "Ese ingrediente no existe. Escribe el id exacto de un objeto (los del juego están en su carpeta mods\\items y "
     "en la wiki).",
     "That ingredient doesn't exist. Write the exact id of an item (the game's are in its mods\\items folder and on "
     "the wiki)."},
    {"no es un objeto conocido",
     "La receta fabrica un objeto que no existe: \"result\" tiene que ser el id de un objeto de mods\\items.",
     "The recipe makes an item that doesn't exist: \"result\" must be the id of an item in mods\\items."},
    {"' no existe",
     "La criatura suelta un objeto que no existe: en \"loot\", \"item\" tiene que ser el id de un objeto.",
     "The creature drops an item that doesn't exist: in \"loot\", \"item\" must be the id of an item."},
    {"tropa desconocida",
     "La horda nombra una criatura que no existe: usa el id de una criatura de mods\\mobs o mods\\factions.",
     "The horde names a creature that doesn't exist: use the id of a creature from mods\\mobs or mods\\factions."},
    {"bioma desconocido", "Ese bioma no existe. La lista está en la Guía de campos (botón de abajo).",
     "That biome doesn't exist. The list is in the Field guide (button at the bottom)."},
    {"ya estaba definido", kIdTakenEs, kIdTakenEn},
    {"repetida", kIdTakenEs, kIdTakenEn},
    {"debe nombrar un bloque", kBlockEs, kBlockEn},
    {"bloque desconocido", kBlockEs, kBlockEn},
    {"ni un modelo integrado",
     "No encuentra el modelo. Comprueba que el .vox está en mods\\models con ese nombre (en el campo va sin «.vox»).",
     "The model can't be found. Check the .vox is in mods\\models with that name (the field goes without '.vox')."},
    {"debe estar entre", "Ese número se sale de lo permitido. La Guía de campos dice entre qué valores va.",
     "That number is out of range. The Field guide says which values it takes."},
    {"fuera de rango",
     "Algún número se sale de lo permitido. La Guía de campos dice entre qué valores va cada uno.",
     "Some number is out of range. The Field guide says which values each one takes."},
    {"ausente o inválido",
     "Falta el \"id\" o lleva algo no permitido: sólo minúsculas, cifras y _ (sin espacios ni tildes).",
     "The \"id\" is missing or has something not allowed: only lowercase letters, digits and _ (no spaces or "
     "accents)."},
};

}  // namespace

// Row order decides when several phrases fit: an error holding both "bioma desconocido" and "fuera
// de rango" gets the biome advice, because that row comes first. A new row with a broad phrase
// belongs after the narrower ones.
std::string engine_error_advice(const std::string& error) {
    for (const EngineErrorHint& hint : kEngineErrorHints)
        if (error.find(hint.phrase) != std::string::npos) return lang_text(hint.spanish, hint.english);
    return {};
}

// Warnings alone still give a success headline, worded to point at them.
void report_findings(const CheckFindings& findings, Report& report) {
    const size_t error_count = findings.errors.size();
    if (error_count == 0) {
        report.push_back({ReportKind::Success,
                          findings.warnings.empty()
                              ? lang_text("Todo bien: el juego lo carga sin ningún aviso.",
                                          "All good: the game loads it with no warnings.")
                              : lang_text("Sin errores. Echa un vistazo a los avisos por si acaso.",
                                          "No errors. Have a look at the warnings just in case.")});
    } else {
        report.push_back({ReportKind::Failure,
                          std::to_string(error_count) +
                              lang_text(" error(es): el juego se saltará lo que esté mal. Arréglalo y vuelve a revisar.",
                                        " error(s): the game will skip whatever is wrong. Fix it and check again.")});
    }
    // Advice lines do not count towards the limit, so 60 errors can take up to 120 lines.
    for (size_t i = 0; i < error_count && i < kReportedErrorLimit; ++i) {
        report.push_back({ReportKind::Error, findings.errors[i].text});
        // Errors of the checker's own rules are searched as well; an empty result means no advice
        // line at all.
        if (std::string advice = engine_error_advice(findings.errors[i].text); !advice.empty())
            report.push_back({ReportKind::Advice, std::move(advice)});
    }
    // With 75 errors, 60 are listed and this line says 15 more; with exactly 60 it is left out.
    // The test also keeps the unsigned subtraction from wrapping around.
    if (error_count > kReportedErrorLimit) {
        const std::string more = std::to_string(error_count - kReportedErrorLimit);
        report.push_back({ReportKind::Note,
                          lang_text("... y ", "... and ") + more +
                              lang_text(" errores más. Arregla estos primero y vuelve a revisar.",
                                        " more errors. Fix these first and check again.")});
    }
    // These follow even when there are errors, in the order the rules found them.
    for (const Finding& warning : findings.warnings) report.push_back({ReportKind::Warning, warning.text});
    for (const Finding& note : findings.notes) report.push_back({ReportKind::Note, note.text});
}
