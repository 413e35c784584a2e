// The self-checks recognise the checker's findings by its own words, in the
// interface language the check ran in: each phrase test against the real
// check_mod's findings, with a look-alike mod that must not match.
#include <gtest/gtest.h>

#include "app/selfcheck/checker_phrases.h"
#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"
#include "operations/mod_checker.h"
#include "tests/support/kit_beside_game.h"
#include "tests/operations/engine_support.h"

namespace {

using Texts = std::vector<std::string>;

// A kit beside a game of that version, with the stand-in engine in place.
struct GameWithEngine : KitBesideGame {
    GameWithEngine(const std::string& version, bool reads_world_shape) : KitBesideGame(version, reads_world_shape) {
        const std::wstring library = engine_library_path(environment.kit_folder, environment.engine_version);
        make_folders(parent_folder(library), nullptr);
        EXPECT_TRUE(copy_file(fixture_library(L"motor.dll"), library, true));
    }
};

enum class Found { Warning, Note };

struct PhraseCase {
    const char* name;
    bool (*says)(const std::string&);
    Found where;
    const char* game;
    bool reads_world_shape;
    FileList files;       // the finding comes with these
    FileList look_alike;  // and not with these
};

const Texts& findings_of(const CheckFindings& findings, Found where) {
    return where == Found::Warning ? findings.warnings : findings.notes;
}

TEST(CheckerPhrases, EachFindsTheCheckersFindingInBothLanguages) {
    const PhraseCase cases[] = {
        {"file not read", says_file_is_not_read, Found::Warning, "Alfa 0.8.1", true,
         {{L"item\\cosas.json", R"([{"id":"mio_palo","name":"Palo"}])"}},
         {{L"items\\cosas.json", R"([{"id":"mio_palo","name":"Palo"}])"}}},
        {"game older than the world's shape", says_game_predates_world_shape, Found::Warning, "Alfa 0.8.1", false,
         {{L"world\\generation.json", R"({"shape":"island"})"}},
         {{L"world\\other.json", R"({"shape":"island"})"}}},
        {"race description hidden", says_race_description_hidden, Found::Note, "Alfa 0.5.2.1", true,
         {{L"races\\mio_pato.json", R"({"id":"mio_pato","name":"Pato","description":"Flota."})"}},
         {{L"races\\mio_pato.json", R"({"id":"mio_pato","name":"Pato","description":""})"}}},
    };
    for (const PhraseCase& c : cases) {
        for (bool english : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (english ? " (en)" : " (es)"));
            InterfaceLanguage language(english);
            GameWithEngine game(c.game, c.reads_world_shape);
            const CheckFindings with = check_mod(game.environment, game.mod(L"mio", c.files));
            EXPECT_TRUE(any_finding(findings_of(with, c.where), c.says));
            const CheckFindings without = check_mod(game.environment, game.mod(L"otro", c.look_alike));
            EXPECT_FALSE(any_finding(findings_of(without, c.where), c.says));
        }
    }
}

}  // namespace
