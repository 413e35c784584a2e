/*
 * Checks how a set of findings becomes the lines of a report, and which advice goes with an engine
 * error. The tests fill CheckFindings by hand, without a game or an engine, and pass it through
 * report_of. The result is read by position: headline first, then the errors, with any advice
 * straight after the error it belongs to, then warnings, then notes. The advice is also tested
 * apart, by calling engine_error_advice directly. The language has to be set before a report is
 * made, since the expected words depend on it.
 */
#include "operations/check_report.h"

#include <gtest/gtest.h>

#include "tests/support/kit_beside_game.h"

namespace {

Report report_of(const CheckFindings& findings) {
    Report report;
    report_findings(findings, report);
    return report;
}

// The report goes by the lists a finding is in, whatever its code.
std::vector<Finding> findings_of(const std::vector<std::string>& texts) {
    std::vector<Finding> findings;
    for (const std::string& text : texts) findings.push_back({FindingCode::EngineError, text});
    return findings;
}

// Texts run from e1 up to the count, so errors[59] is e60. "roto" matches no advice phrase, which
// keeps it to one line per error and lets the tests count lines.
std::vector<Finding> numbered(size_t count) {
    std::vector<std::string> texts;
    for (size_t i = 1; i <= count; ++i) texts.push_back("mods\\items\\e" + std::to_string(i) + ".json: roto");
    return findings_of(texts);
}

TEST(ReportFindings, HeadlineByWhatWasFound) {
    InterfaceLanguage english(true);
    CheckFindings notes_only;
    notes_only.notes = findings_of({"n1", "n2", "n3"});
    const Report clean = report_of(notes_only);
    // One headline and three notes: notes alone don't take away the "All good".
    ASSERT_EQ(clean.size(), 4u);
    EXPECT_EQ(clean[0].kind, ReportKind::Success);
    EXPECT_EQ(clean[0].text, "All good: the game loads it with no warnings.");
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(clean[i].kind, ReportKind::Note);
    EXPECT_EQ(clean[3].text, "n3");

    CheckFindings warned;
    warned.warnings = findings_of({"w"});
    warned.notes = findings_of({"n"});
    const Report warning = report_of(warned);
    ASSERT_EQ(warning.size(), 3u);
    EXPECT_EQ(warning[0].kind, ReportKind::Success);
    EXPECT_EQ(warning[0].text, "No errors. Have a look at the warnings just in case.");
    EXPECT_EQ(warning[1].kind, ReportKind::Warning);
    EXPECT_EQ(warning[2].kind, ReportKind::Note);

    // The clash flag alone shows nothing.
    CheckFindings clash;
    clash.clash = true;
    EXPECT_EQ(report_of(clash).size(), 1u);

    // Made while the English one is still in scope: the expectations below need the newest to
    // decide the language. The same findings are reported again, so only the words differ.
    InterfaceLanguage spanish(false);
    EXPECT_EQ(report_of(notes_only)[0].text, "Todo bien: el juego lo carga sin ningún aviso.");
    EXPECT_EQ(report_of(warned)[0].text, "Sin errores. Echa un vistazo a los avisos por si acaso.");
}

TEST(ReportFindings, ErrorsThenWarningsThenNotesWithAdvice) {
    InterfaceLanguage spanish(false);
    CheckFindings findings;
    findings.errors = findings_of({"mods\\recipes\\r.json: material desconocido 'x'", "mods\\a.json: algo raro"});
    findings.warnings = findings_of({"w"});
    findings.notes = findings_of({"n"});
    const Report report = report_of(findings);
    // Two errors give three lines: the first contains "material desconocido" and is followed by
    // its advice, the second matches no phrase and stands alone. The headline counts errors, not
    // lines.
    const std::vector<std::pair<ReportKind, std::string>> expected = {
        {ReportKind::Failure,
         "2 error(es): el juego se saltará lo que esté mal. Arréglalo y vuelve a revisar."},
        {ReportKind::Error, "mods\\recipes\\r.json: material desconocido 'x'"},
        {ReportKind::Advice,
         "Ese ingrediente no existe. Escribe el id exacto de un objeto (los del juego están en su carpeta mods\\items "
         "y en la wiki)."},
        {ReportKind::Error, "mods\\a.json: algo raro"},
        {ReportKind::Warning, "w"},
        {ReportKind::Note, "n"},
    };
    ASSERT_EQ(report.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(report[i].kind, expected[i].first) << i;
        EXPECT_EQ(report[i].text, expected[i].second) << i;
    }
}

TEST(ReportFindings, AtMostSixtyErrorsListed) {
    InterfaceLanguage english(true);
    CheckFindings sixty;
    sixty.errors = numbered(60);
    const Report exact = report_of(sixty);
    // The limit is inclusive: 60 errors make 1 + 60 lines with no "more errors" note, and the last
    // line is e60 itself.
    ASSERT_EQ(exact.size(), 61u);
    EXPECT_EQ(exact.back().text, "mods\\items\\e60.json: roto");

    CheckFindings many;
    many.errors = numbered(61);
    many.errors[59].text += " bloque desconocido";  // the 60th keeps its advice before the note
    many.warnings = findings_of({"w"});
    const Report report = report_of(many);
    // Headline, 60 errors, the advice of the 60th, the note on the rest and the warning make 64
    // lines, so the advice is at 61, the note at 62 and the warning at 63. The cut is on errors,
    // not on lines: advice doesn't use up the sixty.
    ASSERT_EQ(report.size(), 1u + 60u + 1u + 1u + 1u);
    EXPECT_EQ(report[0].kind, ReportKind::Failure);
    EXPECT_EQ(report[0].text, "61 error(s): the game will skip whatever is wrong. Fix it and check again.");
    EXPECT_EQ(report[60].kind, ReportKind::Error);
    EXPECT_EQ(report[61].kind, ReportKind::Advice);
    EXPECT_EQ(report[62].kind, ReportKind::Note);
    EXPECT_EQ(report[62].text, "... and 1 more errors. Fix these first and check again.");
    EXPECT_EQ(report[63].kind, ReportKind::Warning);
    // The 61st counts in the headline, but its own text must not show up in any line.
    for (const ReportLine& line : report) EXPECT_NE(line.text, "mods\\items\\e61.json: roto");

    many.errors = numbered(75);
    // Without warnings the note on the errors left out comes last, so back() finds it: 75 - 60 =
    // 15.
    many.warnings.clear();
    InterfaceLanguage spanish(false);
    const Report spanish_report = report_of(many);
    EXPECT_EQ(spanish_report[0].text,
              "75 error(es): el juego se saltará lo que esté mal. Arréglalo y vuelve a revisar.");
    EXPECT_EQ(spanish_report.back().text, "... y 15 errores más. Arregla estos primero y vuelve a revisar.");
}

// The order of the phrases decides, not their place in the text: in the first case "repetida"
// stands before "material desconocido", yet the ingredient advice is given. Moving a phrase in the
// search order can therefore change the advice of errors that hold two.
TEST(EngineErrorAdvice, FirstMatchingPhraseWinsAndPhrasesAreSpanish) {
    struct Case {
        const char* error;
        const char* english_advice;  // empty: no advice
    };
    const Case cases[] = {
        {"r.json: repetida; material desconocido 'x'",
         "That ingredient doesn't exist. Write the exact id of an item (the game's are in its mods\\items folder and "
         "on the wiki)."},
        {"receta 'a': 'b' no es un objeto conocido",
         "The recipe makes an item that doesn't exist: \"result\" must be the id of an item in mods\\items."},
        {"loot: el objeto 'x' no existe",
         "The creature drops an item that doesn't exist: in \"loot\", \"item\" must be the id of an item."},
        {"horda: tropa desconocida 'x'",
         "The horde names a creature that doesn't exist: use the id of a creature from mods\\mobs or mods\\factions."},
        {"bioma desconocido 'x'", "That biome doesn't exist. The list is in the Field guide (button at the bottom)."},
        {"'x' ya estaba definido",
         "That id is already used by the game or another file. Change it: start ids with your mod's prefix."},
        {"id repetida",
         "That id is already used by the game or another file. Change it: start ids with your mod's prefix."},
        {"'ore' debe nombrar un bloque", "That block name doesn't exist. Copy one from a game file (stone, iron_ore...)."},
        {"bloque desconocido 'x'", "That block name doesn't exist. Copy one from a game file (stone, iron_ore...)."},
        {"'x' no es un archivo ni un modelo integrado",
         "The model can't be found. Check the .vox is in mods\\models with that name (the field goes without '.vox')."},
        {"'speed' debe estar entre 0 y 1",
         "That number is out of range. The Field guide says which values it takes."},
        {"valor fuera de rango", "Some number is out of range. The Field guide says which values each one takes."},
        {"\"id\" ausente o inválido",
         "The \"id\" is missing or has something not allowed: only lowercase letters, digits and _ (no spaces or "
         "accents)."},
        // Translated by the engine: no Spanish phrase left, no advice.
        {"unknown block 'x'", ""},
        // The search is case-sensitive.
        {"Bloque Desconocido 'x'", ""},
    };
    // The errors stay Spanish while the advice comes in English: the interface language picks the
    // words of the advice, not the phrases searched for.
    InterfaceLanguage english(true);
    for (const Case& c : cases) EXPECT_EQ(engine_error_advice(c.error), c.english_advice) << c.error;
    InterfaceLanguage spanish(false);
    EXPECT_EQ(engine_error_advice("bloque desconocido 'x'"),
              "Ese nombre de bloque no existe. Copia uno de un archivo del juego (stone, iron_ore...).");
    EXPECT_EQ(engine_error_advice("\"id\" ausente o inválido"),
              "Falta el \"id\" o lleva algo no permitido: sólo minúsculas, cifras y _ (sin espacios ni tildes).");
}

}  // namespace
