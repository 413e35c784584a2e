/*
 * Checks the one-line text that tells what a mod holds, in both interface languages. Each case
 * builds a mod from a list of files and compares mod_content_summary with the English and the
 * Spanish text. The folder a file lies in decides its kind, and some kinds count the entries
 * inside the file instead of the files.
 */
#include "operations/mod_summary.h"

#include <gtest/gtest.h>

#include "tests/support/kit_beside_game.h"

namespace {

struct SummaryCase {
    const char* label;
    FileList files;
    const char* english;
    const char* spanish;
};

TEST(ModContentSummary, CountsByKindAndJoins) {
    // Items and recipes are counted as JSON entries: an array of three gives 3 and a lone object
    // 1, while [] or a broken file adds nothing. Other kinds count files: villagers, mobs and
    // factions give one creature each, hence 3. The two other files in the full case are
    // world\time.json and horde\h.json, which lies outside horde\hordes.
    const std::vector<SummaryCase> cases = {
        {"empty", {}, "nothing yet", "nada todavía"},
        {"items counted inside files",
         {{L"items\\a.json", R"([{"id":"a"},{"id":"b"},{"id":"c"}])"}, {L"Items\\B.JSON", R"({"id":"d"})"}},
         "4 items", "4 objetos"},
        {"broken item file", {{L"items\\a.json", "[{"}}, "nothing yet", "nada todavía"},
        {"deeper folder is another file", {{L"items\\extra\\swords.json", "[1,2]"}}, "1 other file", "1 archivo más"},
        {"translations", {{L"lang\\en\\items.json", "{}"}, {L"lang\\en\\sounds.txt", "x"}}, "2 translations",
         "2 traducciones"},
        {"language folder", {{L"language\\x.json", "{}"}}, "1 translation", "1 traducción"},
        {"models",
         {{L"structures\\castle.vox", "v"}, {L"lang\\en\\castle.vox", "v"}},
         "1 model and 1 translation", "1 modelo y 1 traducción"},
        {"one recipe", {{L"recipes\\r.json", R"([{"id":"r"}])"}}, "1 recipe", "1 receta"},
        {"zero recipes", {{L"recipes\\r.json", "[]"}, {L"x.txt", "x"}}, "1 other file", "1 archivo más"},
        {"every kind in order",
         {{L"villagers\\v.json", "{}"}, {L"mobs\\m.json", "{}"}, {L"factions\\f.json", "{}"},
          {L"horde\\hordes\\h.json", "{}"}, {L"dungeons\\d.json", "{}"}, {L"races\\r.json", "{}"},
          {L"recipes\\r.json", "[1,2,3]"}, {L"items\\i.json", "[1,2]"}, {L"models\\m\\a.vox", "v"},
          {L"lang\\en\\i.json", "{}"}, {L"world\\time.json", "{}"}, {L"horde\\h.json", "{}"}},
         "2 items, 3 recipes, 3 creatures, 1 horde, 1 dungeon, 1 race, 1 model, 1 translation and 2 other files",
         "2 objetos, 3 recetas, 3 criaturas, 1 horda, 1 mazmorra, 1 raza, 1 modelo, 1 traducción y 2 archivos más"},
        {"four phrases",
         {{L"items\\i.json", "[1,2,3,4,5,6,7,8,9,10,11,12]"}, {L"recipes\\r.json", "[1,2,3]"},
          {L"mobs\\m.json", "{}"}, {L"a.txt", "x"}, {L"b.txt", "x"}},
         "12 items, 3 recipes, 1 creature and 2 other files", "12 objetos, 3 recetas, 1 criatura y 2 archivos más"},
    };
    int n = 0;
    for (const SummaryCase& c : cases) {
        KitBesideGame kit;
        const ModRecord mod = kit.mod(L"m" + std::to_wstring(n++), c.files);
        {
            // The block ends the English setting before the Spanish one begins.
            InterfaceLanguage english(true);
            EXPECT_EQ(mod_content_summary(mod), c.english) << c.label;
        }
        InterfaceLanguage spanish(false);
        EXPECT_EQ(mod_content_summary(mod), c.spanish) << c.label;
    }
}

}  // namespace
