// The labels of settings keys, in both languages.
#include "editor/key_labels.h"

#include <set>

#include <gtest/gtest.h>

#include "tests/editor/editor_test_support.h"

using namespace editor;

namespace {

// The keys of the game's settings that have labels of their own.
const char* const kLabelledKeys[] = {
    "id", "name", "description", "desc", "title", "text", "hint", "count", "amount", "chance", "weight", "min",
    "max", "item", "items", "block", "biomes", "biome", "level", "levels", "color", "reward", "rewards", "xp",
    "health", "armor", "damage", "regen", "speed", "stats", "mana", "manaRegen", "stamina", "staminaRegen",
    "staminaDelay", "sprintCost", "sprintResume", "flyCost", "air", "drownFraction", "airRefill", "calmDelay",
    "calmManaFactor", "dayMinutes", "sleepFrom", "wakeAt", "sleepInStorm", "sleepFadeSeconds", "maxLevel", "curve",
    "base", "exponent", "sources", "kill", "craft", "mine", "discover", "structure", "levelsPerPoint",
    "perLevelOfTarget", "coinLoss", "mediumItems", "deathDropMinutes", "coins", "tomb", "bands", "fromKm", "toKm",
    "minLevel", "night", "yMin", "yMax", "emptyWeight", "ores", "armorConstant", "ranks", "normal", "veteran",
    "elite", "champion", "legendary", "safeFallSpeed", "fallDamagePerSpeed", "regenDelay", "respawnGrace",
    "effects", "secondary", "critMultiplier", "critChanceMax", "dodgeMax", "resistMax", "maxUnits",
    "countByLevel", "enabled", "radius", "seconds", "checkMinutes", "minDanger", "distance", "respawnDays",
    "offers", "maxActive", "refreshDays", "tips", "steps", "achievements", "groups", "goal", "event", "target",
    "rarities", "sets", "pieces", "bonus", "type", "value", "swimming", "climbing", "fall", "slots",
    "carriageFare", "airshipFare", "buyRate", "sellRate", "restockDays", "emitters", "glow", "boss", "tiers",
    "description_en", "formatVersion", "format", "movement", "parts", "style", "width", "height", "temper",
    "spawn", "loot", "model", "voxelSize", "bone", "mirror", "pivot", "at", "category", "maxStack", "weapon",
    "food", "tool", "cooldown", "reach", "arc", "station", "ingredients", "result", "theme", "floors", "rooms",
    "faction", "units", "mob", "countScale", "group", "modifiers", "traits", "appearance", "branches", "race",
    "abilities", "grip", "icon", "price", "seats", "size", "collection", "materials", "crops", "fish",
    "treasure", "junk", "rules", "grades", "grade", "km", "danger", "unique", "critChance", "attackSpeed",
    "dodge", "attackInterval", "spawnDistance", "veteranChance", "shape", "edgeKm", "islandKm", "flatHeight",
    "zoneDistance", "reliefScale", "biomeSize", "temperatureShift", "humidityShift", "caves", "villages",
    "cities", "roads", "structures", "dungeons", "drinkSeconds", "drinkSlow", "sicknessSeconds", "fillReach",
    "cityWell", "emptyFlask", "herbs", "waters", "foundLevel", "foundCost", "maxMembers", "inviteSeconds",
    "bastion", "war", "factions", "intervalDays", "firstDay", "waves", "profiles", "cosmetics", "lore",
    "weakness", "rumors", "exclamations",
};

// A key with the exact label expected in each language. The texts are compared byte for byte, so a
// change of wording in the dictionary has to be made here as well.
struct LabelPair {
    const char* key;
    const char* spanish;
    const char* english;
};

// Labels fixed for the game's documents, which players and the guides quote.
const LabelPair kFixedPairs[] = {
    {"id", "Id", "Id"},
    {"name", "Nombre", "Name"},
    {"description", "Descripción", "Description"},
    {"desc", "Descripción", "Description"},
    {"count", "Cantidad", "Count"},
    {"amount", "Cantidad", "Amount"},
    {"chance", "Probabilidad (0-1)", "Chance (0-1)"},
    {"weight", "Peso (cuánto sale)", "Weight (how often)"},
    {"xp", "Experiencia", "XP"},
    {"regen", "Se cura por segundo", "Heals per second"},
    {"drownFraction", "Vida perdida por segundo al ahogarse (fracción)", "Health lost per second when drowning (fraction)"},
    {"calmManaFactor", "Maná extra tranquilo (veces)", "Extra mana when calm (times)"},
    {"dayMinutes", "Minutos reales que dura un día", "Real minutes a day lasts"},
    {"sleepFrom", "Se puede dormir desde (hora)", "Can sleep from (hour)"},
    {"sleepInStorm", "Dormir de día con tormenta", "Sleep by day in a storm"},
    {"kill", "Matar", "Killing"},
    {"coinLoss", "Monedas que se pierden al morir (fracción)", "Coins lost on death (fraction)"},
    {"fromKm", "Desde (km del inicio)", "From (km from spawn)"},
    {"countByLevel", "Cuántos por nivel [nivel, cantidad]", "How many by level [level, count]"},
    {"goal", "Objetivo", "Goal"},
    {"target", "Objetivo", "Target"},
    {"pieces", "Piezas", "Pieces"},
    {"parts", "Piezas", "Parts"},
    {"buyRate", "Compra (fracción del precio)", "Buy rate (fraction of price)"},
    {"description_en", "Descripción (inglés)", "Description (English)"},
    {"formatVersion", "Versión del formato", "Format version"},
    {"format", "Versión del formato", "Format version"},
    {"spawn", "Dónde aparece", "Spawning"},
    {"maxStack", "Cuántos caben en un hueco", "Stack size"},
    {"arc", "Ancho del barrido (grados)", "Swing width (degrees)"},
    {"result", "Qué fabrica", "What it makes"},
    {"theme", "Bloques", "Blocks"},
    {"units", "Tropas", "Troops"},
    {"group", "En grupos de", "Group size"},
    {"km", "Distancia (km)", "Distance (km)"},
    {"shape", "Forma (normal, isla o llano)", "Shape (normal, island or flat)"},
    {"edgeKm", "Borde del mundo, el abismo (km del inicio)", "World edge, the abyss (km from spawn)"},
    {"flatHeight", "Altura del llano (el mar está a 64)", "Flat height (sea is at 64)"},
    {"zoneDistance", "Zonas lejanas a esta fracción (0.1 = 10 veces más cerca)", "Far zones at this fraction (0.1 = 10x closer)"},
    {"reliefScale", "Relieve (0 llano, 1 normal, 2.5 máximo)", "Relief (0 flat, 1 normal, 2.5 max)"},
    {"temperatureShift", "Más cálido (+) o frío (-)", "Warmer (+) or colder (-)"},
    {"structures", "Estructuras (campamentos, ruinas...)", "Structures (camps, ruins...)"},
    {"foundCost", "Lo que cuesta fundarlo (cobre)", "Founding cost (copper)"},
    {"maxMembers", "Miembros como mucho (1 a 64)", "Max members (1 to 64)"},
    {"bastion", "Bastión", "Stronghold"},
    {"intervalDays", "Cada cuántos días hay asedio", "Days between sieges"},
};

// Exact, case-sensitive search. The pointer leads into kFixedPairs and stays valid for the whole
// run; null means that the key's wording is not fixed, which is the usual case for kLabelledKeys.
const LabelPair* fixed_pair(const std::string& key) {
    for (const LabelPair& pair : kFixedPairs)
        if (key == pair.key) return &pair;
    return nullptr;
}

TEST(KeyLabels, FixedPairsInBothLanguages) {
    for (const LabelPair& pair : kFixedPairs) {
        // The Spanish object is still alive when the English one is made further down, so the
        // later one has to take over. Both end with the round, and the next key starts in Spanish
        // again.
        InterfaceLanguage spanish(false);
        EXPECT_EQ(label_for_key(pair.key), pair.spanish) << pair.key;
        InterfaceLanguage english(true);
        EXPECT_EQ(label_for_key(pair.key), pair.english) << pair.key;
    }
}

TEST(KeyLabels, EveryKnownKeyHasRealLabels) {
    // The first check fixes the length of the list, the second shows that no key is listed twice,
    // since a set drops repeats. Adding or removing a key means changing both numbers.
    EXPECT_EQ(std::size(kLabelledKeys), 233u);
    EXPECT_EQ(std::set<std::string>(std::begin(kLabelledKeys), std::end(kLabelledKeys)).size(), 233u);
    for (const char* key : kLabelledKeys) {
        // The label the key would get from its words alone, for instance "Day minutes" for
        // dayMinutes. It is the yardstick for telling a dictionary label from the fallback, and it
        // does not depend on the language.
        const std::string words = label_from_key_words(key);
        const LabelPair* fixed = fixed_pair(key);
        // Each label is fetched in a block of its own, so that one language object is gone before
        // the next is made. The strings are copies and outlive the blocks.
        std::string spanish, english;
        {
            InterfaceLanguage language(false);
            spanish = label_for_key(key);
        }
        {
            InterfaceLanguage language(true);
            english = label_for_key(key);
        }
        EXPECT_FALSE(spanish.empty()) << key;
        EXPECT_FALSE(english.empty()) << key;
        // A label made from the key's words means the key fell out of the
        // dictionary; only fixed labels may happen to read the same.
        if (!fixed || spanish != fixed->spanish) {
            // Skipped when the label equals the fixed one, because the two can coincide: id has
            // the fixed label "Id" in Spanish, and its words give "Id" as well. For a key without
            // a fixed pair, a match with the words always fails.
            EXPECT_NE(spanish, words) << key;
        }
        if (!fixed || english != fixed->english) {
            // The same exception matters more in English, where the key is often the label
            // already: name, count and description read the same from the dictionary and from
            // their words.
            EXPECT_NE(english, words) << key;
        }
        // Plain labels: one line, no stray spaces.
        for (const std::string& label : {spanish, english}) {
            EXPECT_EQ(label.find_first_of("\r\n\t"), std::string::npos) << key;
            EXPECT_NE(label.front(), ' ') << key;
            EXPECT_NE(label.back(), ' ') << key;
            // size() counts bytes, not characters. An accented letter takes two bytes in UTF-8, so
            // a Spanish label reaches the limit of 80 a little sooner than its visible length
            // suggests.
            EXPECT_LE(label.size(), 80u) << key;
        }
    }
}

// Of these keys only sleepInStorm is in kFixedPairs as well. For the others this is the one place
// where the exact Spanish text is checked; the test above merely asks that it differ from the
// key's words.
TEST(KeyLabels, SpanishLabelsKeepTheirAccents) {
    InterfaceLanguage spanish(false);
    const std::pair<const char*, const char*> cases[] = {
        {"sleepInStorm", "Dormir de día con tormenta"},
        {"mana", "Maná (puntos)"},
        {"damage", "Daño (puntos de vida)"},
        {"champion", "Campeón (veces)"},
        {"ores", "Minerales"},
    };
    for (const auto& [key, label] : cases) EXPECT_EQ(label_for_key(key), label);
}

// The cases pin down the fallback's rules. A capital after a small letter or a digit starts a new
// word, but a run of capitals stays together, so maxHP gives "Max hp" and XPBonus gives "Xpbonus".
// Underscores separate words; leading and repeated ones vanish, while a trailing one leaves a
// space, as in "Trail ". Keys made of underscores alone, and keys with other characters such as a
// hyphen, a dot, a space or an accented letter, come back unchanged.
TEST(KeyLabels, KeysOutsideTheDictionaryAreSplitIntoWords) {
    const std::pair<std::string, std::string> cases[] = {
        {"nightMinutes", "Night minutes"},
        {"maxHealthBonus", "Max health bonus"},
        {"spawn_rate", "Spawn rate"},
        {"MAX_LEVEL", "Max level"},
        {"maxHP", "Max hp"},
        {"XPBonus", "Xpbonus"},
        {"level2Boss", "Level2 boss"},
        {"__a__b", "A b"},
        {"x", "X"},
        {"0", "0"},
        {"_Abc", "Abc"},
        {"trail_", "Trail "},
        {"DayMinutes", "Day minutes"},  // lookups are exact
        {"_", "_"},
        {"___", "___"},
        {"", ""},
        {"snake-case", "snake-case"},
        {"a.b", "a.b"},
        {"two words", "two words"},
        {"día", "día"},
    };
    // The fallback does not translate, so each key must give the same label in both languages.
    for (const bool english : {false, true}) {
        InterfaceLanguage language(english);
        for (const auto& [key, label] : cases) EXPECT_EQ(label_for_key(key), label) << key;
    }
}

// The fixture game's settings use the keys, so that the settings table shows
// real labels when the editor runs on it.
TEST(KeyLabels, TheFixtureGameUsesTheKeys) {
    std::set<std::string> used;
    // A lambda cannot name itself in its own initializer, so it is passed to itself as self. The
    // explicit void return type is needed too: the recursive call comes before a return type could
    // be deduced.
    const auto walk = [&](const JsonValue& value, auto& self) -> void {
        // Collects the keys of objects at any depth. Values are visited as well, so an object
        // inside an array inside an object is reached; one without members or items ends the
        // recursion.
        for (const JsonMember& member : value.members) {
            used.insert(member.key);
            self(member.value, self);
        }
        for (const JsonValue& item : value.items) self(item, self);
    };
    // Both fixture trees fill the same set, so a key passes if either of them uses it.
    for (const char* variable : {"TALLERON_FIXTURE_GAME", "TALLERON_FIXTURE_REFERENCE"})
        for (const FixtureFile& file : fixture_json_files(variable)) walk(file.value, walk);
    // The check runs one way: a labelled key must occur in the fixtures, but a fixture key without
    // a label of its own is no failure, since label_for_key then falls back to its words.
    for (const char* key : kLabelledKeys) EXPECT_TRUE(used.count(key)) << key << " is in no file of the fixture game";
}

}  // namespace
