/*
 * Drives the bridge to the engine library: locating and loading it, sending a JSON request,
 * reading the answer, keeping lists, and planning which files to hide or put. Apart from the path
 * and plan tests, each test makes an EngineKit, often gives it a control text that bends the
 * library's answers, calls the bridge with the kit's environment and compares the results or the
 * logged requests. The control has to be set before the call it is meant for, and tests that read
 * requests() turn on the log there first. The plan comes from paths alone; the last test joins it
 * with a real load.
 */
#include "operations/engine_bridge.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "foundation/json_parser.h"
#include "foundation/json_writer.h"
#include "foundation/platform.h"
#include "tests/support/kit_beside_game.h"
#include "tests/operations/engine_support.h"

namespace {

// The engine's block names, empty when it gave none.
std::vector<std::string> block_names(const KitEnvironment& environment) {
    // The result and the error are dropped, so a failed call and an engine without blocks look the
    // same here.
    std::vector<std::string> names;
    std::string error;
    engine_block_names(environment, names, error);
    return names;
}

// The control file's text for a raw answer to one request.
std::string raw_answer(const std::string& op, const std::string& answer, bool log = false) {
    // For op "load" and answer "{}" the control is {"rawAnswer":{"load":"{}"}}. The answer goes in
    // as a string, so it can be text that isn't JSON at all.
    JsonValue control = json_value_empty_object();
    JsonValue& raw = json_at_key(control, "rawAnswer");
    raw = json_value_empty_object();
    json_at_key(raw, op) = json_value_string(answer);
    if (log) json_at_key(control, "log") = json_value_bool(true);
    return to_pretty_json(control);
}

bool load(const EngineKit& kit, EngineCatalogue& catalogue, std::string& error, const LoadPlan& plan = {},
          const std::vector<std::string>& models = {}) {
    return engine_load_game(kit.environment, plan, models, catalogue, error);
}

TEST(EngineLibraryPath, InTheKitsEngineFolder) {
    EXPECT_EQ(engine_library_path(L"C:\\Kit", "0.5.2.1"), L"C:\\Kit\\kit\\motores\\motor_0.5.2.1.dll");
}

// An answer counts only if its whole text is one JSON object, white space around it aside;
// anything else gives the same "doesn't answer" message. Inside an object the mere presence of
// "error" means failure, even when it is null or a number, and the message is then empty.
TEST(CallEngine, FailureTextsOfOddAnswers) {
    struct Case {
        const char* label;
        std::string control;
        bool ok;
        std::string error;
    };
    const std::string no_answer = "the engine doesn't answer";
    const std::vector<Case> cases = {
        {"null answer", R"({"noAnswer":["load"]})", false, no_answer},
        {"array answer", R"({"notObject":["*"]})", false, no_answer},
        {"trailing text", R"({"trailingText":["load"]})", false, no_answer},
        {"empty text", raw_answer("load", ""), false, no_answer},
        {"not JSON", raw_answer("load", "hola"), false, no_answer},
        {"string answer", raw_answer("load", "\"{}\""), false, no_answer},
        // The engine's own text goes on as it came, also in English.
        {"error text", R"({"errorText":{"load":"no cabe el mundo"}})", false, "no cabe el mundo"},
        {"error number", R"({"errorNumber":["*"]})", false, ""},
        {"error null beside lists", raw_answer("load", R"({"items":[["a","A"]],"error":null})"), false, ""},
        {"empty object", raw_answer("load", "{}"), true, ""},
        {"white space around", raw_answer("load", " \r\n {} \r\n\t"), true, ""},
    };
    InterfaceLanguage english(true);
    for (const Case& c : cases) {
        EngineKit kit;
        kit.control(c.control);
        EngineCatalogue catalogue;
        // Old values are planted in both outputs. On success the old errors must be gone; on
        // failure the catalogue must be untouched and the error overwritten, even by an empty
        // text, which "unchanged" brings to light.
        catalogue.errors = {"from before"};
        std::string error = "unchanged";
        EXPECT_EQ(load(kit, catalogue, error), c.ok) << c.label;
        if (c.ok) {
            EXPECT_TRUE(catalogue.errors.empty()) << c.label;
            EXPECT_TRUE(catalogue.models.empty()) << c.label;
        } else {
            EXPECT_EQ(error, c.error) << c.label;
            EXPECT_EQ(catalogue.errors, std::vector<std::string>{"from before"}) << c.label;
        }
    }
    InterfaceLanguage spanish(false);
    EngineKit kit;
    kit.control(R"({"noAnswer":["*"]})");
    EngineCatalogue catalogue;
    std::string error;
    EXPECT_FALSE(load(kit, catalogue, error));
    EXPECT_EQ(error, "el motor no responde");
}

// A failure reported by the engine still fills the answer, so the caller can read the object and
// not just the message.
TEST(CallEngine, AnswerHoldsTheObjectWithItsError) {
    EngineKit kit;
    kit.control(R"({"errorText":{"keys":"sin claves"}})");
    JsonValue request = json_value_empty_object();
    json_at_key(request, "op") = json_value_string("keys");
    JsonValue answer;
    std::string error;
    EXPECT_FALSE(call_engine(kit.environment, request, answer, error));
    EXPECT_EQ(error, "sin claves");
    EXPECT_EQ(json_string_or(answer, "error", ""), "sin claves");
}

TEST(CallEngine, NoEngineVersion) {
    EngineKit kit;
    kit.environment.engine_version.clear();
    kit.control(R"({"log":true})");
    EngineCatalogue catalogue;
    std::string error;
    {
        InterfaceLanguage english(true);
        EXPECT_FALSE(load(kit, catalogue, error));
        EXPECT_EQ(error, "there's no engine for this game version");
    }
    InterfaceLanguage spanish(false);
    EXPECT_FALSE(load(kit, catalogue, error));
    EXPECT_EQ(error, "no hay motor para esta versión del juego");
    // With no engine these fall back instead of stopping the caller: no keys, no blocks, and the
    // texts as they were given.
    EXPECT_TRUE(engine_known_keys(kit.environment).empty());
    EXPECT_TRUE(block_names(kit.environment).empty());
    EXPECT_EQ(engine_translate(kit.environment, {"uno"}), std::vector<std::string>{"uno"});
}

TEST(CallEngine, MissingLibraryIsTriedAgainEachTime) {
    // nullptr leaves the kit without a library. The first two loads fail; if the bridge remembered
    // that, the one after put_library would fail as well.
    EngineKit kit(nullptr);
    EngineCatalogue catalogue;
    std::string error;
    {
        InterfaceLanguage english(true);
        EXPECT_FALSE(load(kit, catalogue, error));
        EXPECT_EQ(error, "the engine for 0.8 is missing (kit\\motores\\motor_0.8.dll): unzip the whole kit again");
    }
    {
        InterfaceLanguage spanish(false);
        EXPECT_FALSE(load(kit, catalogue, error));
        EXPECT_EQ(error, "falta el motor de la 0.8 (kit\\motores\\motor_0.8.dll): vuelve a descomprimir el kit entero");
    }
    kit.put_library(L"motor.dll");
    EXPECT_TRUE(load(kit, catalogue, error)) << error;
}

// A library without the entry is reported just like a missing one. It must also be let go after
// the failure: Windows doesn't let the file of a loaded DLL be overwritten, so holding on to it
// would block the replacement and the last load.
TEST(CallEngine, LibraryWithoutEntryCanBeReplaced) {
    InterfaceLanguage english(true);
    EngineKit kit(L"motor_sin_entrada.dll", "0.7.2");
    EngineCatalogue catalogue;
    std::string error;
    EXPECT_FALSE(load(kit, catalogue, error));
    EXPECT_EQ(error, "the engine for 0.7.2 is missing (kit\\motores\\motor_0.7.2.dll): unzip the whole kit again");
    EXPECT_FALSE(load(kit, catalogue, error));
    // The kit is unzipped again while the program runs.
    kit.put_library(L"motor.dll");
    EXPECT_TRUE(load(kit, catalogue, error)) << error;
}

// Two loads, one with each list filled and one with none, are compared as whole texts with the
// log, so the name, place and form of each member count. "hacha" is given twice and expected
// twice: repeated models aren't dropped.
TEST(EngineLoadGame, RequestMembersInOrder) {
    EngineKit kit;
    kit.control(R"({"log":true})");
    LoadPlan plan;
    plan.hide = {L"items\\a.json", L"lang\\en\\\u00f1.json"};
    plan.put = {{L"world\\time.json", L"C:\\respaldo\\world\\time.json"}, {L"items\\b.json", L"D:\\m\\items\\b.json"}};
    EngineCatalogue catalogue;
    std::string error;
    EXPECT_TRUE(load(kit, catalogue, error, plan, {"hacha", "hacha"})) << error;
    EXPECT_TRUE(load(kit, catalogue, error)) << error;

    JsonValue expected = json_value_empty_object();
    json_at_key(expected, "op") = json_value_string("load");
    json_at_key(expected, "gameMods") = json_value_string(wide_to_utf8(kit.environment.game_mods_folder));
    JsonValue& hide = json_at_key(expected, "hide");
    hide = json_value_empty_array();
    hide.items = {json_value_string("items\\a.json"), json_value_string("lang\\en\\\xC3\xB1.json")};
    JsonValue& put = json_at_key(expected, "put");
    put = json_value_empty_array();
    // Each entry of put goes out as an array of two: the relative path, then the full one.
    for (const auto& [relative, full] : std::vector<std::pair<std::string, std::string>>{
             {"world\\time.json", "C:\\respaldo\\world\\time.json"}, {"items\\b.json", "D:\\m\\items\\b.json"}}) {
        JsonValue pair = json_value_empty_array();
        pair.items = {json_value_string(relative), json_value_string(full)};
        put.items.push_back(pair);
    }
    JsonValue& models = json_at_key(expected, "models");
    models = json_value_empty_array();
    models.items = {json_value_string("hacha"), json_value_string("hacha")};

    // Empty lists are sent as empty arrays.
    JsonValue plain = json_value_empty_object();
    json_at_key(plain, "op") = json_value_string("load");
    json_at_key(plain, "gameMods") = json_value_string(wide_to_utf8(kit.environment.game_mods_folder));
    for (const char* key : {"hide", "put", "models"}) json_at_key(plain, key) = json_value_empty_array();

    EXPECT_EQ(kit.requests(), (std::vector<std::string>{to_pretty_json(expected), to_pretty_json(plain)}));
}

TEST(EngineLoadGame, ReadsTheAnswer) {
    EngineKit kit;
    kit.control(raw_answer("load", R"({
      "errors": ["uno", "dos", "tres"], "errorFolder": ["items", "recipes"], "notes": ["nota", 4],
      "items": [["solo"], "texto", ["sword", "Sword"], ["axe", "Axe", true, 5]],
      "mobs": [["jefe", "Jefe", true], ["wolf", "Wolf", "true"], [3, 4], ["bat", "Bat", false]],
      "races": {"human": "Human"},
      "hordes": [["undead", "Undead"]],
      "dungeons": ["d1", 2, "d1"],
      "models": {"a": ["p1", "p2"], "b": [], "c": "x", "a": ["p3"], "d": [1, "q"]},
      "unread": true
    })"));
    EngineCatalogue catalogue;
    catalogue.races = {{"old", "Old", false}};
    std::string error;
    ASSERT_TRUE(load(kit, catalogue, error)) << error;
    using Texts = std::vector<std::string>;
    // Three errors against two folders: the lists are taken as they come and not made equal in
    // length, so an index into errors may have no folder.
    EXPECT_EQ(catalogue.errors, (Texts{"uno", "dos", "tres"}));
    EXPECT_EQ(catalogue.error_folders, (Texts{"items", "recipes"}));
    // A value that isn't text becomes "" and keeps its place, so those after it don't shift.
    EXPECT_EQ(catalogue.notes, (Texts{"nota", ""}));
    // Four entries, two kept: ["solo"] has no name and "texto" isn't an array. A missing third
    // value means flag false, and the 5 after axe's flag is ignored.
    ASSERT_EQ(catalogue.items.size(), 2u);
    EXPECT_EQ(catalogue.items[0].id, "sword");
    EXPECT_EQ(catalogue.items[0].name, "Sword");
    EXPECT_FALSE(catalogue.items[0].flag);
    EXPECT_EQ(catalogue.items[1].id, "axe");
    EXPECT_TRUE(catalogue.items[1].flag);
    ASSERT_EQ(catalogue.mobs.size(), 4u);
    EXPECT_TRUE(catalogue.mobs[0].flag);
    EXPECT_FALSE(catalogue.mobs[1].flag);  // the text "true" is no flag
    // [3, 4] has the two values an entry needs, so it stays, with both texts empty.
    EXPECT_EQ(catalogue.mobs[2].id, "");
    EXPECT_EQ(catalogue.mobs[2].name, "");
    EXPECT_FALSE(catalogue.mobs[3].flag);
    EXPECT_TRUE(catalogue.races.empty());  // reset first, then not an array
    ASSERT_EQ(catalogue.hordes.size(), 1u);
    EXPECT_EQ(catalogue.hordes[0].id, "undead");
    EXPECT_EQ(catalogue.dungeons, (Texts{"d1", "", "d1"}));
    // "a" comes twice and the later list wins. "c" isn't an array but keeps its key with an empty
    // list, and the 1 in "d" becomes "".
    const std::map<std::string, Texts> models = {{"a", {"p3"}}, {"b", {}}, {"c", {}}, {"d", {"", "q"}}};
    EXPECT_EQ(catalogue.models, models);
}

TEST(EngineLoadGame, RealLoadOfASmallGame) {
    EngineKit kit;
    // The second "stick" is the one error expected below: the first definition stays, and the
    // error comes with its folder, items.
    put_file(kit.environment.game_mods_folder + L"\\items\\tools.json",
             R"([{"id":"stick","name":"Stick"},{"id":"stick","name":"Again"}])");
    put_file(kit.environment.game_mods_folder + L"\\mobs\\king.json", R"({"id":"king","name":"King","boss":{}})");
    EngineCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(load(kit, catalogue, error, {}, {"no_such_model"})) << error;
    ASSERT_EQ(catalogue.items.size(), 1u);
    EXPECT_EQ(catalogue.items[0].name, "Stick");
    ASSERT_EQ(catalogue.mobs.size(), 1u);
    EXPECT_TRUE(catalogue.mobs[0].flag);
    ASSERT_EQ(catalogue.errors.size(), 1u);
    EXPECT_EQ(catalogue.error_folders, std::vector<std::string>{"items"});
    // A model that doesn't exist still gets its key, so the name asked for can be looked up in the
    // result.
    EXPECT_EQ(catalogue.models.count("no_such_model"), 1u);
}

TEST(EngineCaches, KnownKeysSortedAndAskedOnce) {
    // Lists are kept per engine version, so the cache tests use versions no other test here has
    // (9.1, 9.2, 9.3); a list already filled would spoil the count of requests.
    EngineKit kit(L"motor.dll", "9.1");
    kit.control(raw_answer("keys", R"({"keys":["b","a","B"]})", true));
    // The answer came as b, a, B. Sorting is by character value, which puts the capital before
    // both small letters.
    EXPECT_EQ(engine_known_keys(kit.environment), (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(engine_known_keys(kit.environment), (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(kit.requests().size(), 1u);
}

// Only a list with something in it may be kept: had the failed blocks or the empty keys been
// stored, later calls would get nothing, however well the engine answers by then.
TEST(EngineCaches, EmptyOrFailedListIsAskedForAgain) {
    EngineKit kit(L"motor.dll", "9.2");
    kit.control(R"({"log":true,"blocksFailOnce":true,"rawAnswer":{"keys":"{\"keys\":[]}"}})");
    EXPECT_TRUE(block_names(kit.environment).empty());
    EXPECT_TRUE(engine_known_keys(kit.environment).empty());
    const std::vector<std::string> blocks = block_names(kit.environment);
    EXPECT_FALSE(blocks.empty());
    EXPECT_EQ(block_names(kit.environment), blocks);
    // Takes away the dictated empty keys. The log has to be asked for again, since the new control
    // replaces the old one.
    kit.control(R"({"log":true})");
    const std::vector<std::string> keys = engine_known_keys(kit.environment);
    EXPECT_FALSE(keys.empty());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    engine_known_keys(kit.environment);
    // blocks (failed), keys (empty), blocks, keys: nothing more once filled.
    const std::vector<std::string> requests = kit.requests();
    ASSERT_EQ(requests.size(), 4u);
    JsonValue blocks_request = json_value_empty_object();
    json_at_key(blocks_request, "op") = json_value_string("blocks");
    // The request for the blocks carries its op and nothing else, not even the game's folder.
    EXPECT_EQ(requests[0], to_pretty_json(blocks_request));
    EXPECT_EQ(requests[2], to_pretty_json(blocks_request));

    // Each engine version has its own lists.
    EngineKit other(L"motor.dll", "9.3");
    other.control(raw_answer("blocks", R"({"blocks":["solo_este"]})"));
    EXPECT_EQ(block_names(other.environment), std::vector<std::string>{"solo_este"});
    EXPECT_EQ(block_names(kit.environment), blocks);
}

TEST(EngineTranslate, SameCountOrTheInput) {
    const std::vector<std::string> texts = {"receta 'x': material desconocido 'y'", "sin traducción posible"};
    EngineKit kit;
    kit.control(R"({"log":true})");
    const std::vector<std::string> translated = engine_translate(kit.environment, texts);
    ASSERT_EQ(translated.size(), 2u);
    // Only the first text has to change; of the second nothing but its place in the count is
    // checked.
    EXPECT_NE(translated[0], texts[0]);
    JsonValue expected = json_value_empty_object();
    json_at_key(expected, "op") = json_value_string("translate");
    json_at_key(expected, "gameMods") = json_value_string(wide_to_utf8(kit.environment.game_mods_folder));
    JsonValue& list = json_at_key(expected, "texts");
    list = json_value_empty_array();
    for (const std::string& text : texts) list.items.push_back(json_value_string(text));
    EXPECT_EQ(kit.requests(), std::vector<std::string>{to_pretty_json(expected)});

    // All three give back the texts untouched: a list shorter than the input couldn't be matched
    // to it by position, so no part of it is used.
    for (const char* control : {R"({"fewerTranslations":1})", R"({"errorText":{"translate":"no"}})",
                                R"({"noAnswer":["translate"]})"}) {
        kit.control(control);
        EXPECT_EQ(engine_translate(kit.environment, texts), texts) << control;
    }
}

TEST(BuildLoadPlan, BackupsBeforeTheModsFiles) {
    KitEnvironment environment;
    environment.installed_folder = L"C:\\Juego\\mods_instalados";
    InstallManifest manifest;
    manifest.id = "hachas";
    // Paths that would leave the mods folder are dropped: a leading .., a drive, a rooted
    // \raiz.json, and items\..\..\x.json, which goes in one level and out two. Of five new files
    // two remain, and of three replaced ones, one.
    manifest.new_files = {L"items\\a.json", L"..\\fuera.json", L"C:\\fuera.json", L"items\\..\\..\\x.json",
                          L"lang\\en\\a.json"};
    manifest.replaced_files = {L"world\\time.json", L"\\raiz.json", L"world\\..\\..\\y.json"};
    ModRecord mod;
    mod.folder = L"C:\\Kit\\mis_mods\\hachas";
    mod.files = {L"world\\time.json", L"items\\b.json"};

    const LoadPlan both = build_load_plan(environment, &mod, &manifest);
    EXPECT_EQ(both.hide, (std::vector<std::wstring>{L"items\\a.json", L"lang\\en\\a.json"}));
    // Backups come from the respaldo folder under the manifest's id, the mod's files from its own
    // mods folder. world\time.json is in both and keeps both entries; the backup has to stand
    // first so that the mod's copy comes after it.
    const std::vector<std::pair<std::wstring, std::wstring>> put = {
        {L"world\\time.json", L"C:\\Juego\\mods_instalados\\hachas\\respaldo\\world\\time.json"},
        {L"world\\time.json", L"C:\\Kit\\mis_mods\\hachas\\mods\\world\\time.json"},
        {L"items\\b.json", L"C:\\Kit\\mis_mods\\hachas\\mods\\items\\b.json"},
    };
    EXPECT_EQ(both.put, put);

    // Either pointer may be null and then adds nothing: the manifest alone gives its one valid
    // backup, the mod alone its two files and nothing to hide.
    const LoadPlan installed_only = build_load_plan(environment, nullptr, &manifest);
    EXPECT_EQ(installed_only.put.size(), 1u);
    EXPECT_EQ(build_load_plan(environment, &mod, nullptr).put.size(), 2u);
    EXPECT_TRUE(build_load_plan(environment, &mod, nullptr).hide.empty());
    const LoadPlan neither = build_load_plan(environment, nullptr, nullptr);
    EXPECT_TRUE(neither.hide.empty());
    EXPECT_TRUE(neither.put.empty());

    // Windows would hand the engine a device in place of these files.
    mod.files = {L"CON.json", L"items\\aux.json", L"com1\\x.json", L"items\\console.json"};
    // A reserved name counts in either case, with an extension after it, and as a folder
    // (com1\x.json). The whole name has to match: console.json merely begins with "con" and stays.
    EXPECT_EQ(build_load_plan(environment, &mod, nullptr).put,
              (std::vector<std::pair<std::wstring, std::wstring>>{
                  {L"items\\console.json", L"C:\\Kit\\mis_mods\\hachas\\mods\\items\\console.json"}}));
}

TEST(EngineCatalogueForMod, GameAsItWouldBeWithTheMod) {
    EngineKit kit;
    kit.control(R"({"log":true})");
    put_file(kit.environment.game_mods_folder + L"\\items\\base.json", R"([{"id":"stick","name":"Stick"}])");
    put_file(kit.environment.game_mods_folder + L"\\items\\old.json", R"([{"id":"old_axe","name":"Old axe"}])");
    const std::wstring mod_folder = kit.temp / L"mis_mods\\hachas";
    put_file(mod_folder + L"\\mods\\items\\new.json", R"([{"id":"ice_axe","name":"Ice axe"}])");
    InstallManifest manifest;
    manifest.id = "hachas";
    // Marks old.json as added by the installed mod, so it must be hidden while base.json stays;
    // otherwise old_axe would remain in the catalogue although the mod's folder doesn't bring it.
    manifest.new_files = {L"items\\old.json"};
    // engine_catalogue_for_mod isn't handed the manifest, so it has to be on disk before the call.
    // Its id is the same as the name of the mod's folder.
    ASSERT_TRUE(write_install_manifest(kit.environment, manifest));
    ModRecord mod;
    ASSERT_TRUE(read_mod_folder(mod_folder, mod));

    EngineCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(engine_catalogue_for_mod(kit.environment, mod, catalogue, error)) << error;
    std::vector<std::string> ids;
    for (const CatalogueEntry& item : catalogue.items) ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"stick", "ice_axe"}));
    const std::vector<std::string> requests = kit.requests();
    ASSERT_EQ(requests.size(), 1u);
    JsonValue request;
    JsonError parse_error;
    ASSERT_TRUE(parse_json_value(requests[0], request, parse_error));
    EXPECT_EQ(json_find(request, "models")->items.size(), 0u);
    ASSERT_EQ(json_find(request, "hide")->items.size(), 1u);
    EXPECT_EQ(json_find(request, "hide")->items[0].text, "items\\old.json");
    ASSERT_EQ(json_find(request, "put")->items.size(), 1u);
    // The second value of the pair is the full path, and it must lead into the mod's own folder,
    // not the game's.
    EXPECT_EQ(json_find(request, "put")->items[0].items[1].text, wide_to_utf8(mod_folder) + "\\mods\\items\\new.json");
}

}  // namespace
