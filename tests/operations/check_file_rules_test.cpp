// The checker's setting up and its rules on each file; the engine is left out
// (no engine version), so every check ends with that one error.
#include <gtest/gtest.h>

#include "foundation/platform.h"
#include "operations/mod_checker.h"
#include "tests/support/finding_texts.h"
#include "tests/support/kit_beside_game.h"

namespace {

// The Spanish wording is written out in Kit::check, which picks one by the interface language at
// the time of the call.
const char* const kNoEngineEn = "Couldn't check with the game's code: there's no engine for this game version";

// Lets a test compare the file rules' findings alone. The tests call check() in place of
// check_mod, except where the check stops before it reaches the engine.
struct Kit : KitBesideGame {
    explicit Kit(const std::string& version = "Alfa 0.8.1", bool reads_world_shape = true)
        : KitBesideGame(version, reads_world_shape) {
        // Cleared after the base has set up the environment; a test can still give it a value
        // afterwards, as the one on the empty folder does.
        environment.engine_version.clear();
    }
    // The findings without the closing engine error, which must be there.
    CheckFindings check(const ModRecord& mod) {
        // The language must be set before this call, since both the findings and the text expected
        // below depend on it.
        CheckFindings findings = check_mod(environment, mod);
        EXPECT_FALSE(findings.errors.empty());
        // EXPECT_FALSE lets the test go on after a failure, so without this test back() and
        // pop_back() would run on an empty list.
        if (!findings.errors.empty()) {
            EXPECT_EQ(findings.errors.back().text, english_interface()
                                                  ? kNoEngineEn
                                                  : "No se pudo revisar con el código del juego: no hay motor para "
                                                    "esta versión del juego");
            // Removed even if its text was wrong; that failure is already recorded, and the
            // caller's comparison isn't upset by the same cause.
            findings.errors.pop_back();
        }
        return findings;
    }
};

using Texts = std::vector<std::string>;

// With nothing to install the check stops early: its one error is about the folder and no engine
// error follows. That is why this test calls check_mod directly; Kit::check would take the
// folder's error for the closing one.
TEST(CheckSetup, EmptyModsFolderEndsTheCheck) {
    InterfaceLanguage english(true);
    Kit kit;
    kit.environment.engine_version = "0.7.2";  // older than the game: the newer-game warning
    const ModRecord mod = kit.mod(L"vacio", {});
    const CheckFindings findings = check_mod(kit.environment, mod);
    EXPECT_EQ(texts_of(findings.errors), Texts{"The mod's mods folder is empty: nothing to install."});
    ASSERT_EQ(findings.warnings.size(), 1u);
    // The expected text comes from the function that builds it, so what is tested here is that the
    // warning is given, even when the check ends early.
    EXPECT_EQ(findings.warnings[0].text, game_newer_warning(kit.environment));
    EXPECT_TRUE(findings.notes.empty());
    EXPECT_FALSE(findings.clash);
    InterfaceLanguage spanish(false);
    EXPECT_EQ(texts_of(check_mod(kit.environment, mod).errors),
              Texts{"La carpeta mods del mod está vacía: no hay nada que instalar."});
}

// One scene, changed step by step, for the choice of the mod to name, the choice between the two
// wordings, and the note on changed files. A file that the game has of its own can't be solved by
// a rename, so its message differs.
TEST(CheckSetup, ClashWithAnotherInstalledMod) {
    InterfaceLanguage english(true);
    Kit kit;
    // As the installs left them: a's new file and b's copy of a game file in
    // the game, the game's own file in b's backup.
    kit.game_file(L"items\\x.json", "[]");
    kit.game_file(L"world\\time.json", "{}");
    // The backup is what marks time.json as the game's own file, although the copy now in the game
    // folder is b's.
    put_file(backup_folder(kit.environment, "b") + L"\\world\\time.json", "{}");
    const ModRecord mine = kit.mod(L"mio", {{L"items\\x.json", "[]"}, {L"world\\time.json", "{}"}});
    const ModRecord a = kit.mod(L"a", {{L"a.txt", "x"}});
    kit.installed("a", "", a.folder, {L"items\\x.json"});
    // b's list spells the file Items\X.json, and it must still match the mod's items\x.json. Its
    // folder is given in the record but never created, which brings the remark in brackets.
    kit.installed("b", "", kit.environment.my_mods_folder + L"\\b", {L"Items\\X.json"}, {L"world\\time.json"});
    const CheckFindings findings = kit.check(mine);
    EXPECT_TRUE(findings.clash);
    // The later manifest in id order names the file; b's folder is gone.
    const std::string b = "b' (no folder in mis_mods: if it's an old version of this mod, remove it from the game)";
    EXPECT_EQ(texts_of(findings.errors),
              (Texts{"mods\\items\\x.json: the mod '" + b +
                         " already installed it. Two mods can't ship the same file; rename one.",
                     "mods\\world\\time.json: the mod '" + b +
                         " already installed it. Two mods can't change the same game file; remove one from the "
                         "game or put both changes in one mod."}));
    // The file that a added is a's in the game folder, not the game's; b's
    // copy stands over a file the game has.
    EXPECT_EQ(texts_of(findings.notes),
              Texts{"mods\\world\\time.json: changes the game's file (a copy is kept and restored when the mod is "
                    "removed)"});

    InterfaceLanguage spanish(false);
    // Written again under the same id, b no longer lists x.json, so that clash now falls to a. It
    // also has a name now, and the message shows Viejo in place of the id; a still has none and is
    // shown by its id.
    kit.installed("b", "Viejo", kit.environment.my_mods_folder + L"\\b", {}, {L"world\\time.json"});
    const CheckFindings es = kit.check(mine);
    EXPECT_EQ(texts_of(es.errors),
              (Texts{"mods\\items\\x.json: ya lo instaló el mod «a». Dos mods no pueden traer el mismo archivo; "
                     "cambia el nombre de uno.",
                     "mods\\world\\time.json: ya lo instaló el mod «Viejo» (sin carpeta en mis_mods: si es una "
                     "versión antigua de este mod, quítala del juego). Dos mods no pueden cambiar el mismo archivo "
                     "del juego; quita uno del juego o junta sus cambios en un mod."}));

    // A new file of the game's own (a reference copy in the kit) is a game file too.
    put_file(kit.environment.kit_folder + L"\\kit\\juego\\items\\x.json", "[]");
    // The clash is still with a, but the advice changes from renaming to joining the changes,
    // since the game now counts as having x.json.
    EXPECT_EQ(kit.check(mine).errors[0].text,
              "mods\\items\\x.json: ya lo instaló el mod «a». Dos mods no pueden cambiar el mismo archivo del juego; "
              "quita uno del juego o junta sus cambios en un mod.");
}

// Names that the file system takes for one file are one game file, also
// when they differ in a letter beyond ASCII; the other mod's own spelling
// tells whether the game has the file of its own.
TEST(CheckSetup, ClashOverNamesTheFileSystemFoldsToOne) {
    // Three pairs of names: ñu and Ñu, épée and Épée differ in case alone and clash. The third,
    // straße and STRASSE, are different files to Windows, which compares letter by letter and
    // doesn't turn ß into two letters, so it must bring no error.
    InterfaceLanguage english(true);
    Kit kit;
    kit.game_file(L"items\\Ñu.json", "[]");
    // The backup shows that Ñu.json was the game's before a changed it.
    put_file(backup_folder(kit.environment, "a") + L"\\items\\Ñu.json", "[]");
    // a's record lists Épée.json as a file it added, yet this reference copy, found by a's
    // spelling, makes it a game file and gives it the same wording as ñu.
    put_file(kit.environment.kit_folder + L"\\kit\\juego\\items\\Épée.json", "[]");
    const ModRecord mine = kit.mod(L"mio", {{L"items\\ñu.json", "[]"}, {L"items\\épée.json", "[]"},
                                           {L"items\\straße.json", "[]"}});
    const ModRecord a = kit.mod(L"a", {{L"a.txt", "x"}});
    kit.installed("a", "", a.folder, {L"items\\Épée.json", L"items\\STRASSE.json"}, {L"items\\Ñu.json"});
    const CheckFindings findings = kit.check(mine);
    EXPECT_TRUE(findings.clash);
    const std::string over_a_game_file =
        "' already installed it. Two mods can't change the same game file; remove one from the game or put both "
        "changes in one mod.";
    // The order is that of the names, é before ñ, not the order in which the mod was written
    // above.
    EXPECT_EQ(texts_of(findings.errors), (Texts{"mods\\items\\épée.json: the mod 'a" + over_a_game_file,
                                      "mods\\items\\ñu.json: the mod 'a" + over_a_game_file}));
}

// A mod that is checked again while installed finds its own copies in the game. They must not
// count as another mod's files or as files of the game, or each new check would report a clash or
// a change that isn't there.
TEST(CheckSetup, OwnInstallIsNoClashAndNoChangedGameFile) {
    InterfaceLanguage english(true);
    Kit kit;
    const ModRecord mod = kit.mod(L"mio", {{L"items\\mine.json", "[]"}, {L"stuff\\mine.json", "{}"}});
    kit.game_file(L"items\\mine.json", "[]");
    kit.game_file(L"stuff\\mine.json", "{}");
    // The record has the mod's own id and folder and lists both files as added, with none changed.
    kit.installed("mio", "Mio", mod.folder, {L"items\\mine.json", L"stuff\\mine.json"});
    const CheckFindings findings = kit.check(mod);
    EXPECT_FALSE(findings.clash);
    EXPECT_TRUE(findings.errors.empty());
    EXPECT_TRUE(findings.notes.empty());
    // Rule d still looks at the file that the last install added.
    EXPECT_EQ(texts_of(findings.warnings), Texts{"mods\\stuff\\mine.json: the game doesn't read this file in that folder"});
}

// The match with the game's file ignores letter case, World\Time.json against world\time.json,
// while the note keeps the mod's spelling. Where the game has a file of its own, the place needs
// no further check.
TEST(CheckFileRules, ChangedGameFileIsANoteAndSkipsThePlaceRule) {
    InterfaceLanguage english(true);
    Kit kit;
    kit.game_file(L"world\\time.json", "{}");
    const ModRecord mod = kit.mod(L"mio", {{L"World\\Time.json", "{\"day\":1}"}});
    const CheckFindings findings = kit.check(mod);
    EXPECT_EQ(texts_of(findings.notes),
              Texts{"mods\\World\\Time.json: changes the game's file (a copy is kept and restored when the mod is "
                    "removed)"});
    EXPECT_TRUE(findings.warnings.empty());
    EXPECT_TRUE(findings.errors.empty());
}

// The place of an error is checked in both languages, along with the hint added to it. One broken
// file must not keep the others from being checked.
TEST(CheckFileRules, JsonThatDoesNotParse) {
    Kit kit;
    const ModRecord mod = kit.mod(L"mio", {{L"items\\Sword.json", "[\n  {\"id\": \"a\"\n    \"name\": 1}\n]"},
                                           {L"item\\bad.json", "{\"a\": 1.}"},
                                           {L"items\\deep.json", std::string(70, '[') + std::string(70, ']')}});
    {
        InterfaceLanguage english(true);
        const CheckFindings findings = kit.check(mod);
        // The message on the nesting is expected as it comes from the parser, with neither
        // translation nor hint.
        EXPECT_EQ(texts_of(findings.errors),
                  (Texts{"mods\\item\\bad.json, line 1, column 9: missing decimals after the dot (write 1.0 or 1, "
                         "not 1.)",
                         "mods\\items\\Sword.json, line 3, column 5: expected ',' or '}' in the object (is a comma "
                         "missing at the end of the previous line?)",
                         "mods\\items\\deep.json, line 1, column 66: anidamiento demasiado profundo"}));
        // A broken file in a wrong place gets both findings.
        EXPECT_EQ(texts_of(findings.warnings),
                  Texts{"mods\\item\\bad.json: the game doesn't read this file in that folder (did you mean "
                        "mods\\items?)"});
    }
    InterfaceLanguage spanish(false);
    const CheckFindings findings = kit.check(mod);
    // Guards the read of errors[1], the one on Sword.json; item\bad.json sorts before it.
    ASSERT_EQ(findings.errors.size(), 3u);
    EXPECT_EQ(findings.errors[1].text,
              "mods\\items\\Sword.json, línea 3, columna 5: se esperaba ',' o '}' en el objeto (¿falta una coma al "
              "final de la línea anterior?)");
    EXPECT_EQ(texts_of(findings.warnings),
              Texts{"mods\\item\\bad.json: el juego no lee este archivo en esa carpeta (¿quisiste decir "
                    "mods\\items?)"});
}

// The limit is inclusive: 1048576 bytes (1024 x 1024) pass and 1048577 don't.
TEST(CheckFileRules, OneMebibyteIsTheLimit) {
    InterfaceLanguage english(true);
    Kit kit;
    // The two brackets count, hence the 2 taken off the spaces. Spaces inside an array are valid
    // JSON, so the size is the one thing that can be wrong with these files.
    const std::string exact = "[" + std::string(1048576 - 2, ' ') + "]";
    const std::string over = "[" + std::string(1048577 - 2, ' ') + "]";
    const ModRecord mod = kit.mod(L"mio", {{L"items\\exact.json", exact}, {L"items\\over.json", over}});
    const CheckFindings findings = kit.check(mod);
    EXPECT_EQ(texts_of(findings.errors),
              Texts{"mods\\items\\over.json: over 1 MB, the game won't read it; split it into several files"});
    InterfaceLanguage spanish(false);
    EXPECT_EQ(texts_of(kit.check(mod).errors),
              Texts{"mods\\items\\over.json: pasa de 1 MB y el juego no lo lee; pártelo en varios archivos"});
}

// All the paths go into one mod and are checked together, because some depend on others: the
// translation Own.json is accepted thanks to items\own.json.
TEST(CheckFileRules, PlaceOfEachFile) {
    struct Case {
        const wchar_t* path;
        // The full texts in the order they are given; both lists empty means that the file must
        // pass without a finding.
        Texts warnings;
        Texts notes;
    };
    const std::string wrong = ": the game doesn't read this file in that folder";
    // A folder name close to a known one gets a suggestion, modles for models; pics is near none
    // and gets the plain warning. A right folder isn't enough: items takes no subfolder, while a
    // model needs one, models\my_mod\car.vox. Extensions match in any case, as bang.WAV shows. A
    // new structure or sound is in the right place but does nothing by itself, so it gets a note,
    // not a warning.
    const std::vector<Case> cases = {
        {L"item\\sword.json", {"mods\\item\\sword.json" + wrong + " (did you mean mods\\items?)"}, {}},
        {L"items\\weapons\\sword.json", {"mods\\items\\weapons\\sword.json" + wrong}, {}},
        {L"Hordes\\h.json", {"mods\\Hordes\\h.json" + wrong + " (did you mean mods\\horde?)"}, {}},
        {L"horde\\hordes\\h.json", {}, {}},
        {L"dungeon\\d.json", {"mods\\dungeon\\d.json" + wrong + " (did you mean mods\\dungeons?)"}, {}},
        {L"modles\\x\\car.vox", {"mods\\modles\\x\\car.vox" + wrong + " (did you mean mods\\models?)"}, {}},
        {L"lang\\en\\items.json", {}, {}},
        {L"lang\\en\\items\\base.json", {}, {}},  // the game has items\base.json
        {L"lang\\en\\items\\Own.json", {}, {}},   // the mod has items\own.json
        {L"lang\\en\\items\\ghost.json",
         {"mods\\lang\\en\\items\\ghost.json: is a translation of mods\\items\\ghost.json, which doesn't exist "
          "(neither in the game nor in the mod)"},
         {}},
        {L"items\\own.json", {}, {}},
        {L"models\\my_mod\\car.vox", {}, {}},
        {L"models\\car.vox", {"mods\\models\\car.vox" + wrong}, {}},
        {L"car.vox", {"mods\\car.vox" + wrong}, {}},
        {L"structures\\tower.vox", {},
         {"mods\\structures\\tower.vox: a new structure needs its entry in mods\\structures\\meta\\structures.json"}},
        {L"audio\\sfx\\bang.ogg", {}, {"mods\\audio\\sfx\\bang.ogg: a sound with a new name only plays if an audio .json names it"}},
        {L"audio\\sfx\\bang.WAV", {}, {"mods\\audio\\sfx\\bang.WAV: a sound with a new name only plays if an audio .json names it"}},
        {L"audio\\bang.ogg", {"mods\\audio\\bang.ogg" + wrong}, {}},
        {L"stickers\\a.png", {}, {}},
        {L"stickers2\\a.png", {}, {}},
        {L"pics\\a.png", {"mods\\pics\\a.png" + wrong}, {}},
        {L"readme", {"mods\\readme" + wrong}, {}},
        {L"items\\notes.txt", {"mods\\items\\notes.txt" + wrong}, {}},
        // The game's executable reads the world's shape: nothing.
        {L"world\\generation.json", {}, {}},
    };
    InterfaceLanguage english(true);
    Kit kit;
    FileList files;
    // The wstring makes the comparison one of text; two plain wchar_t pointers would be compared
    // by address. The models, sounds and images hold "{}" too, and no error comes of it.
    for (const Case& c : cases) files.push_back({c.path, c.path == std::wstring(L"items\\own.json") ? "[]" : "{}"});
    const ModRecord mod = kit.mod(L"mio", files);
    const CheckFindings findings = kit.check(mod);
    Texts warnings, notes;
    // The findings follow the order of mod.files, not that of the table, so the expected lists are
    // put together by walking the files and finding the row of each.
    for (const std::wstring& file : mod.files)
        for (const Case& c : cases)
            if (file == c.path) {
                warnings.insert(warnings.end(), c.warnings.begin(), c.warnings.end());
                notes.insert(notes.end(), c.notes.begin(), c.notes.end());
            }
    EXPECT_EQ(texts_of(findings.warnings), warnings);
    EXPECT_EQ(texts_of(findings.notes), notes);
    EXPECT_TRUE(findings.errors.empty());
}

// Windows opens these names as devices whatever the extension: the check
// names each as an error of its own and never opens it (no read, no game file
// it would change, no place rule).
TEST(CheckFileRules, DeviceNamesAreErrorsAndNeverOpened) {
    InterfaceLanguage english(true);
    Kit kit;
    ModRecord mod = kit.mod(L"mio", {{L"items\\ok.json", "[]"}});
    // The list is written by hand because Windows wouldn't create such files. Of these,
    // items\ok.json is the one that exists on disk, and it shows that an ordinary name among them
    // passes.
    mod.files = {L"CON.json", L"com1.json", L"con\\x.json", L"items\\aux.json", L"items\\ok.json", L"Nul .txt"};
    const CheckFindings findings = kit.check(mod);
    EXPECT_EQ(texts_of(findings.errors),
              (Texts{"mods\\CON.json: Windows reserves the name 'CON.json' for a device and won't open it as a file; "
                     "rename it",
                     "mods\\com1.json: Windows reserves the name 'com1.json' for a device and won't open it as a "
                     "file; rename it",
                     "mods\\con\\x.json: Windows reserves the name 'con' for a device and won't open it as a file; "
                     "rename it",
                     "mods\\items\\aux.json: Windows reserves the name 'aux.json' for a device and won't open it as "
                     "a file; rename it",
                     "mods\\Nul .txt: Windows reserves the name 'Nul .txt' for a device and won't open it as a file; "
                     "rename it"}));
    EXPECT_TRUE(findings.warnings.empty());
    EXPECT_TRUE(findings.notes.empty());

    InterfaceLanguage spanish(false);
    // The record's list alone decides what is checked, so the kit needs no new files for the
    // Spanish text.
    mod.files = {L"aux.json"};
    EXPECT_EQ(texts_of(kit.check(mod).errors),
              Texts{"mods\\aux.json: Windows reserva el nombre «aux.json» para un dispositivo y no lo abre como "
                    "archivo; cámbiale el nombre"});
}

// Windows takes two paths that differ only in letter case for one file: the
// second is an error that names the first.
TEST(CheckFileRules, LetterCaseTwins) {
    InterfaceLanguage english(true);
    Kit kit;
    ModRecord mod = kit.mod(L"mio", {{L"items\\cosa.json", "[]"}, {L"items\\otra.json", "[]"}});
    // Three spellings of one file give two errors, and both name the first, Items\COSA.json,
    // rather than the one just before. The file otra.json in between shows that the twins needn't
    // be neighbours.
    mod.files = {L"Items\\COSA.json", L"items\\cosa.json", L"items\\otra.json", L"items\\Cosa.json"};
    const std::string tail = "; Windows takes both for the same file and the game reads only one: rename or remove one";
    EXPECT_EQ(texts_of(kit.check(mod).errors),
              (Texts{"mods\\items\\cosa.json: only letter case tells it apart from mods\\Items\\COSA.json" + tail,
                     "mods\\items\\Cosa.json: only letter case tells it apart from mods\\Items\\COSA.json" + tail}));
    InterfaceLanguage spanish(false);
    // With the order turned round, the lower-case name is now the second and so the one reported:
    // position decides, not spelling.
    mod.files = {L"items\\Cosa.json", L"items\\cosa.json"};
    EXPECT_EQ(texts_of(kit.check(mod).errors),
              Texts{"mods\\items\\cosa.json: sólo las mayúsculas lo distinguen de mods\\items\\Cosa.json; Windows "
                    "los toma por el mismo archivo y el juego lee sólo uno: cambia el nombre de uno o bórralo"});
}

// The second argument makes this game one that doesn't read the world's shape. The version number
// can't tell, so the rule goes by what the executable does; the table of places above has the same
// file with a game that reads it, and expects nothing.
TEST(CheckFileRules, WorldShapeNeedsANewerGame) {
    Kit kit("Alfa 0.2.1", false);
    // The mod is made for the very version of the game, so no warning about versions mixes with
    // the one expected.
    const ModRecord mod = kit.mod(L"mundo", {{L"world\\generation.json", "{}"}}, R"({"juego":"Alfa 0.2.1"})");
    {
        InterfaceLanguage english(true);
        EXPECT_EQ(texts_of(kit.check(mod).warnings),
                  Texts{"mods\\world\\generation.json: your Vastrelle is older than October 19, 2026 and doesn't "
                        "read the world's shape; download Alpha 0.2.1 again so it applies"});
    }
    InterfaceLanguage spanish(false);
    EXPECT_EQ(texts_of(kit.check(mod).warnings),
              Texts{"mods\\world\\generation.json: tu Vastrelle es anterior al 19 de octubre de 2026 y no lee la "
                    "forma del mundo; descarga otra vez la Alfa 0.2.1 para que se aplique"});
}

// Two reasons for the warning: the mod is for a later version (0.8 on 0.7), or for the other
// edition, even if its number is lower (0.2, free, on 0.5, paid). An older mod of the same edition
// passes, 0.7 on 0.8.
TEST(CheckGameVersion, WarnsForNewerModOrOtherEdition) {
    struct Case {
        const char* game;
        const char* made_for;
        const char* warning;  // empty: none
    };
    // The first case, 0.2.3 on 0.2.1, gives nothing: a difference in the last number isn't enough.
    // Nor do the last two, where the mod names no version or one that can't be read, "pronto".
    const Case cases[] = {
        {"Alfa 0.2.1", "Alfa 0.2.3", ""},
        {"Alfa 0.7", "Alfa 0.8",
         "This mod was made for Alfa 0.8 (paid) and your game is Alfa 0.7 (paid): if it names something that "
         "doesn't exist here, it shows below as an error."},
        {"Alfa 0.8", "Alfa 0.7", ""},
        {"Alfa 0.5", "Alfa 0.2",
         "This mod was made for Alfa 0.2 (free) and your game is Alfa 0.5 (paid): if it names something that "
         "doesn't exist here, it shows below as an error."},
        {"Alfa 0.8", "", ""},
        {"Alfa 0.8", "pronto", ""},
    };
    InterfaceLanguage english(true);
    for (const Case& c : cases) {
        // A new kit for each case, since the game's version is fixed when the kit is made.
        Kit kit(c.game);
        // With no version the details are left out altogether, rather than written with an empty
        // "juego".
        const std::string details = *c.made_for ? std::string(R"({"juego":")") + c.made_for + "\"}" : "";
        const CheckFindings findings = kit.check(kit.mod(L"mio", {{L"items\\a.json", "[]"}}, details));
        EXPECT_EQ(texts_of(findings.warnings), *c.warning ? Texts{c.warning} : Texts{}) << c.game << " / " << c.made_for;
    }
    InterfaceLanguage spanish(false);
    Kit kit("Alfa 0.5");
    EXPECT_EQ(texts_of(kit.check(kit.mod(L"mio", {{L"items\\a.json", "[]"}}, R"({"juego":"Alfa 0.2"})")).warnings),
              Texts{"Este mod se hizo para la Alfa 0.2 (gratis) y tu juego es la Alfa 0.5 (de pago): si nombra algo "
                    "que aquí no existe, sale abajo como error."});
}

// Gives the error of a text that must fail to parse. If it does parse, the test is marked as
// failed and the error is returned as parse_json left it.
JsonError parse_error_of(const std::string& text) {
    JsonNode node;
    JsonError error;
    EXPECT_FALSE(parse_json(text, node, error)) << text;
    return error;
}

// Takes real errors from the parser, so the codes are the ones it gives. The hint in brackets is
// added to the translated message; the nesting error has neither and comes out as the parser wrote
// it.
TEST(FriendlyJsonError, TranslatedWithHint) {
    {
        InterfaceLanguage english(true);
        EXPECT_EQ(friendly_json_error(parse_error_of("\"abc")), "unclosed string (a closing quote \" is missing)");
        EXPECT_EQ(friendly_json_error(parse_error_of("\"\\q\"")),
                  "unknown escape sequence (for a backslash \\ in a text write \\\\)");
        EXPECT_EQ(friendly_json_error(parse_error_of(std::string(66, '[') + std::string(66, ']'))),
                  "anidamiento demasiado profundo");
        // The position is a text of its own, made from line and column alone, so an error filled
        // in by hand will do.
        JsonError error;
        error.line = 12;
        error.column = 3;
        EXPECT_EQ(json_error_position_text(error), "line 12, column 3");
    }
    InterfaceLanguage spanish(false);
    EXPECT_EQ(friendly_json_error(parse_error_of("{\"a\" 1}")),
              "se esperaba ':' tras la clave (cada campo es \"nombre\": valor)");
    JsonError error;
    error.line = 1;
    error.column = 40;
    EXPECT_EQ(json_error_position_text(error), "línea 1, columna 40");
}

// The hint goes by the error's code, never by the words of its message.
TEST(FriendlyJsonError, KeyedByCode) {
    InterfaceLanguage english(true);
    // The code stays and the words change: the answer must be the same as for the untouched error.
    JsonError reworded = parse_error_of("\"abc");
    reworded.message = "la cadena no se cierra";
    EXPECT_EQ(friendly_json_error(reworded), "unclosed string (a closing quote \" is missing)");
    // The reverse case: an error that has a message but was given no code comes back word for
    // word, in Spanish even with the English interface.
    JsonError no_code;
    no_code.message = "cadena sin cerrar";
    EXPECT_EQ(friendly_json_error(no_code), "cadena sin cerrar");
}

// Needs no kit on disk, because the function works on the text and one field of the environment.
TEST(ShortenModsPath, EveryOccurrence) {
    KitEnvironment environment;
    environment.game_mods_folder = L"C:\\Juegos\\Vastrelle\\mods";
    // Both paths in the one text are cut, and what stands between them stays. The last folder,
    // mods, is kept, so that the result reads like the other findings.
    EXPECT_EQ(shorten_mods_path(environment, "C:\\Juegos\\Vastrelle\\mods\\items\\a.json: x; C:\\Juegos\\Vastrelle\\mods\\b"),
              "mods\\items\\a.json: x; mods\\b");
    // The search is exact as to letter case, unlike the comparison of file names: a path spelled
    // otherwise is left whole.
    EXPECT_EQ(shorten_mods_path(environment, "c:\\juegos\\vastrelle\\mods\\a"), "c:\\juegos\\vastrelle\\mods\\a");
    // With no folder set there is nothing to look for, and the text must come back as it went in.
    environment.game_mods_folder.clear();
    EXPECT_EQ(shorten_mods_path(environment, "C:\\x"), "C:\\x");
}

}  // namespace
