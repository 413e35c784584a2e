// Each rule of the checker tags its finding with its own code: a mod that
// draws the finding gets the code in the right list, and a look-alike mod
// that doesn't, doesn't get it. Callers (the self-checks among them) act on
// these codes, never on the words, so a code must not depend on the
// interface language: the cases alternate between the two.
#include <gtest/gtest.h>

#include "operations/mod_checker.h"
#include "tests/operations/engine_support.h"

namespace {

// The three lists of CheckFindings as a value, so that a row of the table can name the one its
// code belongs in.
enum class List { Errors, Warnings, Notes };

// Hands back a reference into findings, so the CheckFindings has to outlive its use; the test
// keeps both results in named constants. A value that is neither Errors nor Warnings falls through
// to the notes.
const std::vector<Finding>& list_of(const CheckFindings& findings, List list) {
    return list == List::Errors ? findings.errors : list == List::Warnings ? findings.warnings : findings.notes;
}

// Rows are filled in member order and may stop early: one that ends after look_alike runs without
// the engine, on "Alfa 0.8", with a game that reads the world shape. A new member belongs at the
// end, or the rows shift.
struct CodeCase {
    FindingCode code;
    List list;
    FileList files;       // the finding comes with these
    FileList look_alike;  // and not with these
    bool engine = false;  // the rule needs the game's code to load the mod
    const char* game = "Alfa 0.8";
    bool reads_world_shape = true;
};

// Compared by content with a file's bytes, so a faulty file whose whole text is "large" is swapped
// too.
const char* const kLargeJson = "large";  // stands for a .json over the game's limit

TEST(FindingCodes, EachRuleTagsItsFindingInEitherLanguage) {
    const std::string item = R"([{"id":"mio_palo","name":"Palo"}])";
    // The horde names the wolf, so the row that uses it as a good faction brings the wolf's file
    // too.
    const std::string horde = R"({"id":"mio_horda","units":[{"mob":"mio_lobo"}]})";
    const std::string wolf = R"({"id":"mio_lobo","name":"Lobo"})";
    // Differs from the wolf in having a boss block; an empty one is enough to keep
    // BossWithoutBossBlock away.
    const std::string king = R"({"id":"mio_rey","name":"Rey","boss":{}})";
    // RepeatedDungeon and DungeonIdTaken share the same files: two dungeons with one id draw both
    // codes, and each code needs its own row.
    const CodeCase cases[] = {
        {FindingCode::EmptyModsFolder, List::Errors, {}, {{L"items\\cosas.json", item}}},
        {FindingCode::InvalidJson, List::Errors, {{L"items\\cosas.json", "[{"}}, {{L"items\\cosas.json", item}}},
        {FindingCode::OverGameSizeLimit, List::Errors, {{L"items\\cosas.json", kLargeJson}},
         {{L"items\\cosas.json", item}}},
        {FindingCode::EngineError, List::Errors, {{L"items\\cosas.json", R"([{"id":"mio_palo","maxStack":0}])"}},
         {{L"items\\cosas.json", R"([{"id":"mio_palo","maxStack":1}])"}}, true},
        {FindingCode::RepeatedDungeon, List::Errors,
         {{L"dungeons\\a.json", R"({"id":"mio_cripta"})"}, {L"dungeons\\b.json", R"({"id":"mio_cripta"})"}},
         {{L"dungeons\\a.json", R"({"id":"mio_cripta"})"}, {L"dungeons\\b.json", R"({"id":"mio_cueva"})"}}, true},
        {FindingCode::DungeonIdTaken, List::Errors,
         {{L"dungeons\\a.json", R"({"id":"mio_cripta"})"}, {L"dungeons\\b.json", R"({"id":"mio_cripta"})"}},
         {{L"dungeons\\a.json", R"({"id":"mio_cripta"})"}, {L"dungeons\\b.json", R"({"id":"mio_cueva"})"}}, true},
        {FindingCode::UnknownFaction, List::Errors, {{L"dungeons\\a.json", R"({"id":"mio_cripta","faction":"nadie"})"}},
         {{L"horde\\hordes\\h.json", horde}, {L"mobs\\lobo.json", wolf},
          {L"dungeons\\a.json", R"({"id":"mio_cripta","faction":"mio_horda"})"}}, true},
        {FindingCode::UnknownBoss, List::Errors, {{L"dungeons\\a.json", R"({"id":"mio_cripta","boss":"nadie"})"}},
         {{L"dungeons\\a.json", R"({"id":"mio_cripta"})"}}, true},
        {FindingCode::NotReadThere, List::Warnings, {{L"item\\cosas.json", item}}, {{L"items\\cosas.json", item}}},
        {FindingCode::GameLacksWorldShape, List::Warnings, {{L"world\\generation.json", R"({"shape":"island"})"}},
         {{L"world\\other.json", R"({"shape":"island"})"}}, false, "Alfa 0.8", false},
        {FindingCode::TranslationOfNothing, List::Warnings, {{L"lang\\en\\items\\ghost.json", "{}"}},
         {{L"lang\\en\\items\\base.json", "{}"}}},
        {FindingCode::UnknownKeyNearMiss, List::Warnings, {{L"items\\cosas.json", R"([{"id":"mio_palo","nam":"P"}])"}},
         {{L"items\\cosas.json", item}}, true},
        {FindingCode::UnreadKey, List::Warnings, {{L"items\\cosas.json", R"([{"id":"mio_palo","glitter":true}])"}},
         {{L"items\\cosas.json", item}}, true},
        {FindingCode::DungeonWithoutFaction, List::Warnings, {{L"dungeons\\a.json", R"({"id":"mio_cripta"})"}},
         {{L"dungeons\\a.json", R"({"id":"mio_cripta","faction":"nadie"})"}}, true},
        {FindingCode::BossWithoutBossBlock, List::Warnings,
         {{L"mobs\\lobo.json", wolf}, {L"dungeons\\a.json", R"({"id":"mio_cripta","boss":"mio_lobo"})"}},
         {{L"mobs\\rey.json", king}, {L"dungeons\\a.json", R"({"id":"mio_cripta","boss":"mio_rey"})"}}, true},
        {FindingCode::ReplacesGameFile, List::Notes, {{L"items\\base.json", item}}, {{L"items\\cosas.json", item}}},
        {FindingCode::StructureNeedsEntry, List::Notes, {{L"structures\\torre.vox", "VOX "}},
         {{L"models\\mio\\torre.vox", "VOX "}}},
        {FindingCode::SoundNeedsAudioEntry, List::Notes, {{L"audio\\sfx\\golpe.ogg", "OggS"}},
         {{L"audio\\golpe.ogg", "OggS"}}},
        {FindingCode::RaceDescriptionHidden, List::Notes,
         {{L"races\\mio_pato.json", R"({"id":"mio_pato","name":"Pato","description":"Flota."})"}},
         {{L"races\\mio_pato.json", R"({"id":"mio_pato","name":"Pato","description":""})"}}, true, "Alfa 0.5.2.1"},
    };
    // Takes the list by value, so the swap changes a copy and the table stays as written.
    const auto with_large = [](FileList files) {
        // The padding is white space inside the brackets, so the file is valid JSON of 1,048,578
        // bytes and only its size is wrong.
        for (auto& [path, bytes] : files)
            if (bytes == kLargeJson) bytes = "[" + std::string(1048576, ' ') + "]";
        return files;
    };
    bool english = false;
    for (const CodeCase& c : cases) {
        // Flipped before use: the first row runs in English, the second in Spanish. A row sees one
        // language only, and one put in the middle changes the language of all those after it.
        english = !english;
        SCOPED_TRACE("code " + std::to_string(static_cast<int32_t>(c.code)) + (english ? " (en)" : " (es)"));
        InterfaceLanguage language(english);
        // Without the game's code the check ends after the rules on each file.
        EngineGame game(c.game, c.engine, c.reads_world_shape);
        const CheckFindings with = check_mod(game.environment, game.mod(L"mio", with_large(c.files)));
        EXPECT_TRUE(has_finding(list_of(with, c.list), c.code));
        // The look-alike doesn't go through with_large, so kLargeJson there would be the plain
        // text "large".
        const CheckFindings without = check_mod(game.environment, game.mod(L"otro", c.look_alike));
        EXPECT_FALSE(has_finding(list_of(without, c.list), c.code));
        // Looking at the right list alone would miss a code that also turns up in a second one.
        for (const List other : {List::Errors, List::Warnings, List::Notes}) {
            if (other != c.list) {
                EXPECT_FALSE(has_finding(list_of(with, other), c.code));
            }
        }
    }
}

}  // namespace
