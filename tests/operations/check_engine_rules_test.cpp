// The checker's use of the engine: the loads without and with the mod, the
// rules on the parsed content, and what becomes of the engine's errors.
#include <gtest/gtest.h>

#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/engine_bridge.h"
#include "operations/mod_checker.h"
#include "tests/support/finding_texts.h"
#include "tests/support/kit_beside_game.h"
#include "tests/operations/engine_support.h"

namespace {

using Texts = std::vector<std::string>;

// Messages cancel by count, not as a set. The game alone gives one 'nada' error. With the mod
// there are two 'nada' and one 'otra', so one 'nada' is taken away and one stays beside 'otra'. If
// all equal messages were dropped, an error that the mod repeats would be lost.
TEST(CheckEngine, ErrorsTheGameGivesWithoutTheModAreDropped) {
    InterfaceLanguage spanish(false);
    EngineGame game;
    game.game_file(L"recipes\\basic.json", R"([{"id":"r1","result":"stick","ingredients":[{"item":"nada"}]}])");
    // The mod ships the same relative path as the game's file, so its recipe r1 replaces the
    // game's r1 and the two loads can be compared message by message.
    const ModRecord mod = game.mod(
        L"recetas",
        {{L"recipes\\basic.json",
          R"([{"id":"r1","result":"stick","ingredients":[{"item":"nada"},{"item":"nada"},{"item":"otra"}]}])"}});
    const CheckFindings findings = check_mod(game.environment, mod);
    EXPECT_EQ(texts_of(findings.errors), (Texts{"mods\\recipes\\basic.json: receta 'r1': material desconocido 'nada'",
                                      "mods\\recipes\\basic.json: receta 'r1': material desconocido 'otra'"}));
    EXPECT_TRUE(findings.warnings.empty());
    // This note comes from the shared path, not from the engine: the mod's basic.json stands over
    // a file that the game has.
    EXPECT_EQ(texts_of(findings.notes),
              Texts{"mods\\recipes\\basic.json: cambia el archivo del juego (se guarda una copia y se restaura al "
                    "quitar el mod)"});
}

// Two things must hold in one message: the file is named from mods down, with its folder and its
// own capitals (items\Sword.json), and a full path inside the engine's text is cut to start at
// mods.
TEST(CheckEngine, ErrorsNameTheFileAndItsFolderAndShortenThePath) {
    InterfaceLanguage spanish(false);
    EngineGame game;
    // A model named by the game's full path (escaped for JSON): the engine's message names it.
    std::string model = wide_to_utf8(game.environment.game_mods_folder) + "\\models\\espada";
    // Without the doubling, the JSON string would hold \m, which is no valid escape, and the file
    // would fail to parse before the model was looked at.
    replace_all(model, "\\", "\\\\");
    // The raw strings are cut so that the escaped path can be put between them. The item sword has
    // two problems, a maxStack of 0 and the model; sword2 has no maxStack and so brings the
    // model's problem alone.
    const ModRecord mod = game.mod(
        L"espadas", {{L"items\\Sword.json",
                      R"([{"id":"sword","name":"S","maxStack":0,"model":")" + model + R"("},)"
                      R"({"id":"sword2","name":"T","model":")" + model + R"("}])"}});
    const CheckFindings findings = check_mod(game.environment, mod);
    // Once parsed, the path has single backslashes again, and that is the form the message shows
    // after the shortening.
    const std::string problem =
        "el modelo 'mods\\models\\espada' no es un archivo .vox de mods\\models ni un modelo integrado";
    EXPECT_EQ(texts_of(findings.errors),
              (Texts{"mods\\items\\Sword.json: objeto 'sword': \"maxStack\" debe estar entre 1 y 999 (es 0)",
                     "mods\\items\\Sword.json: 'sword': " + problem, "mods\\items\\Sword.json: 'sword2': " + problem}));
}

// Each broken file must be reported once, with its line and column. An engine message about the
// same file would be a second error for one fault, and the exact comparison below would fail.
TEST(CheckEngine, ErrorsAboutBrokenFilesAreDropped) {
    InterfaceLanguage english(true);
    EngineGame game;
    // Both files are called rota.json, in different folders, so the base name alone can't tell
    // which one a message is about. The texts end where a key should start: column 3 after "[{"
    // and column 2 after "{".
    const ModRecord mod = game.mod(L"rotos", {{L"items\\rota.json", "[{"}, {L"items\\otra\\rota.json", "{"}});
    const CheckFindings findings = check_mod(game.environment, mod);
    EXPECT_EQ(texts_of(findings.errors),
              (Texts{"mods\\items\\otra\\rota.json, line 1, column 2: expected a key name in quotes (is there an "
                     "extra comma before '}' or two in a row?)",
                     "mods\\items\\rota.json, line 1, column 3: expected a key name in quotes (is there an extra "
                     "comma before '}' or two in a row?)"}));
}

// The translation is an operation of the engine, asked for when there are messages to translate.
// The first half shows that a clean mod doesn't cost that call, the second that an error does.
TEST(CheckEngine, EnglishInterfaceHasTheEngineTranslate) {
    InterfaceLanguage english(true);
    EngineGame game;
    const ModRecord clean = game.mod(L"limpio", {{L"items\\good.json", R"([{"id":"good_axe","name":"Good"}])"}});
    const CheckFindings good = check_mod(game.environment, clean);
    EXPECT_TRUE(good.errors.empty());
    EXPECT_TRUE(good.warnings.empty());
    EXPECT_TRUE(good.notes.empty());
    // The log of operations is read before the second check runs; later it would also hold that
    // check's translate.
    for (const std::string& op : game.ops()) EXPECT_NE(op, "translate");

    const ModRecord mod = game.mod(L"malo", {{L"items\\sword.json", R"([{"id":"sword","maxStack":0}])"}});
    EXPECT_EQ(texts_of(check_mod(game.environment, mod).errors),
              Texts{"mods\\items\\sword.json: item 'sword': \"maxStack\" must be between 1 and 999 (it is 0)"});
    // Being last in the log shows the order: the messages are gathered first and translated
    // afterwards.
    EXPECT_EQ(game.ops().back(), "translate");
}

// A missing engine doesn't undo the work of the file rules: the broken a.json is still reported
// first and the engine's error closes the list.
TEST(CheckEngine, WithoutTheEngineTheCheckEndsWithOneError) {
    InterfaceLanguage english(true);
    EngineGame game("Alfa 0.8", false);
    const ModRecord mod = game.mod(L"mio", {{L"items\\a.json", "[{"}, {L"item\\b.json", R"({"id":"b","nmae":1})"}});
    const CheckFindings findings = check_mod(game.environment, mod);
    // An ASSERT, because the next line reads errors[1] and would go past the end of a shorter
    // list.
    ASSERT_EQ(findings.errors.size(), 2u);
    EXPECT_EQ(findings.errors[1].text,
              "Couldn't check with the game's code: the engine for 0.8 is missing (kit\\motores\\motor_0.8.dll): "
              "unzip the whole kit again");
    EXPECT_EQ(findings.warnings.size(), 1u);  // the place of item\b.json only
}

// The notes shown are those of the load without the mod, so an empty file of the game is named and
// the mod's empty nothing.json is not. The engine's text stays as it is here, with no folder
// before empty.json.
TEST(CheckEngine, NotesOfTheLoadWithoutTheMod) {
    InterfaceLanguage spanish(false);
    EngineGame game;
    game.game_file(L"items\\empty.json", "[]");
    const ModRecord mod = game.mod(L"mio", {{L"items\\nothing.json", "[]"}, {L"sounds\\a.txt", "x"}});
    const CheckFindings findings = check_mod(game.environment, mod);
    // The mod's own empty file gives a note only in the load with the mod.
    EXPECT_EQ(texts_of(findings.notes), Texts{"empty.json: no trae nada"});
    EXPECT_TRUE(findings.errors.empty());
}

// The note needs three things together: an older engine, a race the game doesn't have, and a
// description with text. Of the three races only elf2 meets the last two; human replaces the
// game's race and plain has an empty description.
TEST(CheckEngine, NewRaceDescriptionWithOlderEngines) {
    struct Case {
        const char* game;
        bool note;
    };
    for (const Case& c : {Case{"Alfa 0.5.2.1", true}, Case{"Alfa 0.2.3.1", true}, Case{"Alfa 0.8", false}}) {
        InterfaceLanguage english(true);
        EngineGame game(c.game);
        game.game_file(L"races\\human.json", R"({"id":"human","name":"Human","description":"Us"})");
        const ModRecord mod = game.mod(L"razas", {{L"races\\elf2.json", R"({"id":"elf2","name":"Elf","description":"Tall"})"},
                                                  {L"races\\human.json", R"({"id":"human","name":"Human","description":"Them"})"},
                                                  {L"races\\plain.json", R"({"id":"plain","name":"Plain","description":""})"}});
        const CheckFindings findings = check_mod(game.environment, mod);
        // The note on the replaced human.json is expected with all three versions, ahead of the
        // one on elf2.
        Texts notes = {"mods\\races\\human.json: changes the game's file (a copy is kept and restored when the mod is "
                       "removed)"};
        if (c.note)
            notes.push_back("mods\\races\\elf2.json: a new race's description doesn't show on the character creation "
                            "screen yet (its name does); it comes in the next game version");
        // The version is printed on failure, since the same line runs once for each case.
        EXPECT_EQ(texts_of(findings.notes), notes) << c.game;
        EXPECT_TRUE(findings.errors.empty()) << c.game << ": " << (findings.errors.empty() ? "" : findings.errors[0].text);
    }
}

// The dungeons' references are looked up in the game and the mod together: my_horde comes from the
// mod, undead, king and wolf from the game. A name that doesn't exist is an error; a missing
// faction, or a creature that exists but has no boss block, is a warning.
TEST(CheckEngine, DungeonRules) {
    InterfaceLanguage spanish(false);
    EngineGame game;
    // An empty boss object is enough for king to count as a boss; the wolf below has no such
    // block.
    game.game_file(L"mobs\\king.json", R"({"id":"king","name":"King","boss":{}})");
    game.game_file(L"mobs\\wolf.json", R"({"id":"wolf","name":"Wolf"})");
    game.game_file(L"horde\\hordes\\undead.json", R"({"id":"undead","units":[{"mob":"wolf"}]})");
    // Dungeons a and b share an id on purpose. Both get the error about another dungeon with that
    // id, and b, the second, also gets the one about the repetition. Dungeon d has no boss and
    // draws nothing.
    const ModRecord mod = game.mod(
        L"mazmorras",
        {{L"horde\\hordes\\mine.json", R"({"id":"my_horde","units":[{"mob":"wolf"}]})"},
         {L"dungeons\\a.json", R"({"id":"my_dungeon","faction":"my_horde","boss":"king"})"},
         {L"dungeons\\b.json", R"({"id":"my_dungeon","faction":"nadie","boss":"wolf"})"},
         {L"dungeons\\c.json", R"({"id":"c_dungeon","boss":"nobody"})"},
         {L"dungeons\\d.json", R"({"id":"d_dungeon","faction":"undead"})"}});
    const CheckFindings findings = check_mod(game.environment, mod);
    EXPECT_EQ(texts_of(findings.errors),
              (Texts{"mods\\dungeons\\a.json: ya hay otra mazmorra con el id 'my_dungeon'",
                     "mods\\dungeons\\b.json: la mazmorra 'my_dungeon' está repetida",
                     "mods\\dungeons\\b.json: ya hay otra mazmorra con el id 'my_dungeon'",
                     "mods\\dungeons\\b.json: 'faction' es 'nadie', y no hay ninguna horda con ese id en "
                     "mods\\horde\\hordes: la mazmorra saldrá vacía",
                     "mods\\dungeons\\c.json: 'boss' es 'nobody', y no hay ninguna criatura con ese id: la mazmorra "
                     "no tendrá jefe"}));
    EXPECT_EQ(texts_of(findings.warnings),
              (Texts{"mods\\dungeons\\b.json: 'wolf' no tiene bloque \"boss\": saldrá como una criatura normal, sin "
                     "barra de jefe",
                     "mods\\dungeons\\c.json: sin 'faction', la mazmorra no tendrá enemigos"}));

    InterfaceLanguage english(true);
    // Same mod, checked again: the English object made while the Spanish one is alive decides the
    // language, and the findings keep their order, so the indexes below match the lists above.
    const CheckFindings en = check_mod(game.environment, mod);
    EXPECT_EQ(en.errors[1].text, "mods\\dungeons\\b.json: the dungeon 'my_dungeon' is repeated");
    EXPECT_EQ(en.warnings[0].text, "mods\\dungeons\\b.json: 'wolf' has no \"boss\" block: it will show up as a normal "
                              "creature, with no boss bar");
}

// Keys are judged against those in the game's files. A near miss gets a suggestion, with its path
// if nested (weapon.damag); a key near nothing, glitter, gets the other message. A key that starts
// with an underscore is left alone.
TEST(CheckEngine, StrayKeys) {
    InterfaceLanguage english(true);
    EngineGame game;
    game.game_file(L"items\\weapons.json",
                   R"([{"id":"club","name":"Club","maxStack":1,"weapon":{"damage":3,"cooldown":1}}])");
    // Gives the translation files their own reference, where club has a name. In the mod's
    // translation nam is reported, but glitter beside it isn't, unlike in items.
    game.game_file(L"lang\\en\\items.json", R"({"club":{"name":"Club"}})");
    const ModRecord mod = game.mod(
        L"claves", {{L"items\\axes.json",
                     R"([{"id":"axe","name":"Axe","maxStak":2,"weapon":{"damag":4},"glitter":true,"_note":1}])"},
                    {L"lang\\en\\items.json", R"({"club":{"nam":"C","glitter":1}})"}});
    const CheckFindings findings = check_mod(game.environment, mod);
    EXPECT_EQ(texts_of(findings.warnings),
              (Texts{"mods\\items\\axes.json: the game doesn't know 'maxStak' and won't read it (did you mean "
                     "'maxStack'?)",
                     "mods\\items\\axes.json: the game doesn't know 'weapon.damag' and won't read it (did you mean "
                     "'weapon.damage'?)",
                     "mods\\items\\axes.json: the game doesn't read 'glitter': it skips it silently (see "
                     "FIELD_GUIDE.txt for this type's fields)",
                     "mods\\lang\\en\\items.json: the game doesn't know 'club.nam' and won't read it (did you mean "
                     "'club.name'?)"}));
    InterfaceLanguage spanish(false);
    const CheckFindings es = check_mod(game.environment, mod);
    // Guards the reads of warnings[0] and warnings[2] below.
    ASSERT_EQ(es.warnings.size(), 4u);
    EXPECT_EQ(es.warnings[0].text,
              "mods\\items\\axes.json: el juego no conoce «maxStak» y no lo lee (¿quisiste decir «maxStack»?)");
    EXPECT_EQ(es.warnings[2].text, "mods\\items\\axes.json: el juego no lee «glitter»: lo salta sin decir nada (mira en "
                              "GUIA_DE_CAMPOS.txt los campos de este tipo)");
}

// An installed mod is measured against the game as it is without the mod:
// its installed copies are no reference for its own keys, and a game file it
// replaced is read from the backup.
TEST(CheckEngine, InstalledModIsComparedWithTheGameWithoutIt) {
    InterfaceLanguage english(true);
    EngineGame game;
    const std::string weapons = R"([{"id":"club","name":"Club","maxStack":1}])";
    // The mod's version of weapons.json has the misspelled key itself, so once installed it
    // removes the right spelling from the game folder.
    const std::string changed = R"([{"id":"club","name":"Club","maxStak":1}])";
    const std::string axes = R"([{"id":"axe","name":"Axe","maxStak":2}])";
    game.game_file(L"items\\weapons.json", weapons);
    const ModRecord mod = game.mod(L"claves", {{L"items\\axes.json", axes}, {L"items\\weapons.json", changed}});
    const Texts expected = {
        "mods\\items\\axes.json: the game doesn't know 'maxStak' and won't read it (did you mean 'maxStack'?)",
        "mods\\items\\weapons.json: the game doesn't know 'maxStak' and won't read it (did you mean 'maxStack'?)"};
    // The result before the install is the measure: the check after it must give the same two
    // warnings.
    EXPECT_EQ(texts_of(check_mod(game.environment, mod).warnings), expected);

    // As the install leaves it.
    put_file(backup_folder(game.environment, "claves") + L"\\items\\weapons.json", weapons);
    game.game_file(L"items\\weapons.json", changed);
    game.game_file(L"items\\axes.json", axes);
    // The record tells the two kinds apart: axes.json was added by the mod, weapons.json replaced
    // a file of the game and has a backup.
    game.installed("claves", "Claves", mod.folder, {L"items\\axes.json"}, {L"items\\weapons.json"});
    EXPECT_EQ(texts_of(check_mod(game.environment, mod).warnings), expected);
}

}  // namespace
