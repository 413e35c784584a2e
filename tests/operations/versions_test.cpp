/*
 * Checks how version texts are parsed, compared, worded and matched to engine libraries, ending
 * with a scan of a kit folder on disk. Most tests run a table of cases in a loop and print the
 * input, so a failing row can be told from the rest. Tests of worded results set the interface
 * language first and switch it midway, so the order of their lines matters.
 */
#include "operations/versions.h"

#include <gtest/gtest.h>

#include "foundation/lang.h"
#include "tests/support/interface_language.h"
#include "tests/support/temp_folder.h"

namespace {

// Newest first, the order the folder scan is also expected to return.
const std::vector<std::string> kAll = {"0.8", "0.7.2", "0.6.2", "0.5.2.1", "0.2.5.2", "0.2.3.1"};

// Text before the first digit is skipped and the run ends at the first break: "ab2.3c.4" gives 2
// and 3, "1..2" only 1. A number too large for int32_t stops at 2147483647.
TEST(Versions, ParseReadsTheFirstDottedRun) {
    const std::pair<std::string, std::vector<int32_t>> cases[] = {
        {"Alfa 0.8.1", {0, 8, 1}},  {"0.5.2.1", {0, 5, 2, 1}}, {"1..2", {1}},       {"ab2.3c.4", {2, 3}},
        {"sin números", {}},        {"", {}},                  {"0.8.", {0, 8}},    {"Alfa 0.08", {0, 8}},
        {"99999999999999999999.1", {2147483647, 1}},
    };
    for (const auto& [text, numbers] : cases) EXPECT_EQ(parse_version(text), numbers) << text;
}

// Two numbers are needed for a major.minor or an edition: "Alfa 3" gives an empty text and "Alfa
// 0" is Unknown. An unknown edition adds no parenthesis.
TEST(Versions, MajorMinorEditionAndNewer) {
    InterfaceLanguage language(true);
    EXPECT_EQ(major_minor("0.5.2.1"), "0.5");
    EXPECT_EQ(major_minor("Alfa 0.08"), "0.8");
    EXPECT_EQ(major_minor("Alfa 3"), "");
    EXPECT_EQ(game_edition("0.2.3.1"), GameEdition::Free);
    EXPECT_EQ(game_edition("0.3"), GameEdition::Paid);
    EXPECT_EQ(game_edition("1.0"), GameEdition::Unknown);
    EXPECT_EQ(game_edition("Alfa 0"), GameEdition::Unknown);
    EXPECT_EQ(edition_text(GameEdition::Paid), "paid");
    EXPECT_EQ(version_with_edition("Alfa 0.8.1"), "Alfa 0.8.1 (paid)");
    EXPECT_EQ(version_with_edition("Beta"), "Beta");
    language.use(false);
    EXPECT_EQ(edition_text(game_edition("0.3")), "de pago");
    EXPECT_EQ(edition_text(game_edition("0.1")), "gratis");
    EXPECT_EQ(edition_text(GameEdition::Unknown), "");

    // Parts compare as numbers, so 0.10 is newer than 0.9; when one version leads the other, the
    // longer is newer. An empty version is never newer.
    struct Case { const char* a; const char* b; bool newer; };
    const Case cases[] = {
        {"Alfa 0.8.1", "0.8", true}, {"0.8", "0.8", false}, {"0.8", "0.8.1", false},
        {"0.10", "0.9", true},       {"0.9", "", false},    {"", "0.9", false},
    };
    for (const Case& c : cases) EXPECT_EQ(version_newer(c.a, c.b), c.newer) << c.a << " vs " << c.b;
}

TEST(Versions, EngineChoiceWithEveryLibrary) {
    const std::pair<const char*, const char*> cases[] = {
        {"Alfa 0.8", "0.8"},         {"Alfa 0.8.1", "0.8"},     {"Alfa 0.7", "0.7.2"},   {"Alfa 0.5.3", "0.5.2.1"},
        {"Alfa 0.2.4", "0.2.5.2"},   {"Alfa 0.2.3.1", "0.2.3.1"}, {"Alfa 0.3.2", "0.5.2.1"}, {"Alfa 0.4", "0.5.2.1"},
        {"Alfa 0.1.5", "0.2.3.1"},   {"Alfa 0.9", "0.8"},       {"", "0.2.3.1"},         {"Alfa 0", "0.8"},
    };
    for (const auto& [game, engine] : cases) EXPECT_EQ(choose_engine_version(game, kAll), engine) << game;
}

TEST(Versions, EngineChoiceWithSomeLibraries) {
    const std::vector<std::string> only_newest = {"0.8"};
    for (const char* game : {"", "Alfa 0.1", "Alfa 0.2.3.1", "Alfa 0.8.1"})
        EXPECT_EQ(choose_engine_version(game, only_newest), "0.8") << game;
    const std::vector<std::string> two = {"0.8", "0.2.5.2"};
    EXPECT_EQ(choose_engine_version("Alfa 0.3", two), "0.8");
    EXPECT_EQ(choose_engine_version("Alfa 0.1", two), "0.2.5.2");
    EXPECT_EQ(fallback_free_engine(two), "0.2.5.2");
    EXPECT_EQ(fallback_free_engine(only_newest), "0.8");
}

// The engine's numbers lead the game's: "0.8" stands inside "0.10.8" as
// text, but those are other rules.
TEST(Versions, EngineMatchesGameWhenItsNumbersLead) {
    struct Case {
        const char* game;
        const char* engine;
        bool matches;
    };
    const Case cases[] = {
        {"Alfa 0.8.1", "0.8", true},    {"Alfa 0.8", "0.8", true},        {"Alfa 0.10.8", "0.8", false},
        {"Alfa 0.9", "0.8", false},     {"Alfa 0.2.5.2", "0.2.5.2", true}, {"Alfa 0.2.5", "0.2.5.2", false},
        {"", "0.8", false},             {"Alfa 0.8", "", false},           {"Alfa 0.80", "0.8", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine_matches_game_version(c.game, c.engine), c.matches) << c.game << " / " << c.engine;
}

TEST(Versions, SupportedVersionsText) {
    // The list is given newest first but read out oldest first, with "and" or "y" only before the
    // last of several.
    InterfaceLanguage language(true);
    EXPECT_EQ(supported_versions_text(kAll), "Alpha 0.2.3.1, 0.2.5.2, 0.5.2.1, 0.6.2, 0.7.2 and 0.8");
    EXPECT_EQ(supported_versions_text({"0.8"}), "Alpha 0.8");
    language.use(false);
    EXPECT_EQ(supported_versions_text(kAll), "Alfa 0.2.3.1, 0.2.5.2, 0.5.2.1, 0.6.2, 0.7.2 y 0.8");
    EXPECT_EQ(supported_versions_text({"0.8", "0.7.2"}), "Alfa 0.7.2 y 0.8");
}

TEST(Versions, AvailableEnginesAreTheLibrariesInTheKit) {
    TempFolder kit;
    // Must run before the files are put: a kit without libraries yields the full list. Afterwards
    // only those found count, and 0.9, which is not in that list, is left out.
    EXPECT_EQ(scan_available_engines(kit.path()), kAll);
    put_file(kit / L"kit\\motores\\motor_0.2.5.2.dll", "");
    put_file(kit / L"kit\\motores\\motor_0.8.dll", "");
    put_file(kit / L"kit\\motores\\motor_0.9.dll", "");
    EXPECT_EQ(scan_available_engines(kit.path()), (std::vector<std::string>{"0.8", "0.2.5.2"}));
}

}  // namespace
