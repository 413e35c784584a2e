// The content forms' field catalogue and the fixed lists, checked on their own
// and against the fixture game's content.
#include "editor/field_catalogue.h"

#include <set>

#include <gtest/gtest.h>

#include "foundation/json_parser.h"
#include "tests/editor/editor_test_support.h"

using namespace editor;

namespace {

// A parse failure is recorded with the text as its message but does not stop the test, so the
// caller then works with whatever the parser left in value.
JsonValue parse(const char* text) {
    JsonValue value;
    JsonError error;
    EXPECT_TRUE(parse_json_value(text, value, error)) << text;
    return value;
}

// Keeps the catalogue's order and repeats, so a comparison also fixes the position of each field.
// Headings take part as empty strings.
std::vector<std::string> keys_of(const std::vector<FieldDef>& catalogue) {
    std::vector<std::string> keys;
    for (const FieldDef& field : catalogue) keys.push_back(field.key);
    return keys;
}

const ContentKind kKinds[] = {ContentKind::Item,  ContentKind::Recipe,  ContentKind::Creature,
                              ContentKind::Horde, ContentKind::Dungeon, ContentKind::Race};

TEST(FieldCatalogue, ItemSectionsFollowTheMembersPresent) {
    // Without weapon, food or tool an item has six fields: a heading, the name, its English copy
    // and three more. The positions used below count on from these six.
    const auto plain = build_field_catalogue(ContentKind::Item, parse(R"({"id": "x", "name": "X"})"));
    EXPECT_EQ(keys_of(plain), (std::vector<std::string>{"", "name", "name", "color", "maxStack", "model"}));

    // A null member still opens its section: what counts is that the member is there, not what it
    // holds. The weapon section adds seven fields, so 6 + 7 = 13, with its heading at index 6 and
    // its last field at 12.
    const auto weapon_null = build_field_catalogue(ContentKind::Item, parse(R"({"weapon": null})"));
    // ASSERT, not EXPECT, because the next lines index the vector and would read past the end of a
    // shorter one.
    ASSERT_EQ(weapon_null.size(), 13u);
    EXPECT_STREQ(weapon_null[6].label_en, "Weapon");
    EXPECT_STREQ(weapon_null[12].key, "weapon.arc");

    // Sections come in a fixed order whatever the order of the members.
    const auto all = build_field_catalogue(ContentKind::Item, parse(R"({"tool": 1, "food": {}, "weapon": []})"));
    // Six common fields, seven for the weapon, four for food and three for the tool make 20, which
    // puts the headings at 6, 13 and 17.
    ASSERT_EQ(all.size(), 20u);
    EXPECT_STREQ(all[6].label_es, "Arma");
    EXPECT_STREQ(all[13].label_es, "Comida");
    EXPECT_STREQ(all[17].label_es, "Herramienta");
    EXPECT_STREQ(all[19].key, "tool.grade");
    EXPECT_EQ(all[19].kind, FieldKind::Integer);

    // Only an object can hold the members that open sections.
    EXPECT_EQ(build_field_catalogue(ContentKind::Item, parse(R"(["weapon", "food"])")).size(), 6u);
}

TEST(FieldCatalogue, ShapeOfEveryKind) {
    const JsonValue nothing;
    EXPECT_EQ(build_field_catalogue(ContentKind::Recipe, nothing).size(), 5u);
    EXPECT_EQ(build_field_catalogue(ContentKind::Creature, nothing).size(), 20u);
    EXPECT_EQ(build_field_catalogue(ContentKind::Horde, nothing).size(), 6u);
    EXPECT_EQ(build_field_catalogue(ContentKind::Dungeon, nothing).size(), 22u);
    EXPECT_EQ(build_field_catalogue(ContentKind::Race, nothing).size(), 25u);
    // Numbers on either side of the enum must give an empty catalogue, not another kind's fields.
    // content_kind_name differs here: it falls back to the dungeon's name.
    EXPECT_TRUE(build_field_catalogue(static_cast<ContentKind>(6), nothing).empty());
    EXPECT_TRUE(build_field_catalogue(static_cast<ContentKind>(-1), nothing).empty());

    for (ContentKind kind : kKinds) {
        const auto catalogue = build_field_catalogue(kind, parse(R"({"weapon": 1, "food": 1, "tool": 1})"));
        ASSERT_FALSE(catalogue.empty());
        EXPECT_EQ(catalogue.front().kind, FieldKind::SectionHeading);
        for (const FieldDef& field : catalogue) {
            // Headings and notes are only shown, so they have no key; the other kinds edit a
            // member and need one. Several checks below compare two booleans like this, so that
            // each condition requires the other: a heading with a key fails, and so does an input
            // without one.
            const bool input = field.kind != FieldKind::SectionHeading && field.kind != FieldKind::NoteText;
            EXPECT_EQ(std::string(field.key).empty(), !input) << field.label_en;
            EXPECT_NE(std::string(field.label_es), "") << field.key;
            EXPECT_NE(std::string(field.label_en), "") << field.key;
            EXPECT_EQ(field.list != ChoiceListId::NoList, field.kind == FieldKind::Choice) << field.key;
            EXPECT_EQ(!field.columns.empty(), field.kind == FieldKind::Table) << field.key;
            EXPECT_EQ(std::string(field.add_label_en).empty(), field.kind != FieldKind::Table) << field.key;
            // A hint may be left out, but it must come in both languages or in neither.
            EXPECT_EQ(std::string(field.hint_es).empty(), std::string(field.hint_en).empty()) << field.key;
            // An English copy is never required, even where its original is, as with name.
            EXPECT_FALSE(field.required && field.english) << field.key;
            for (const ColumnDef& column : field.columns) {
                EXPECT_GT(column.width, 0) << column.key;
                EXPECT_EQ(column.list != ChoiceListId::NoList, column.kind == FieldKind::Choice) << column.key;
            }
        }
    }
}

// Both copies share one key and the english flag tells them apart, so code that looks up a field
// by key has to check the flag too. The game's own text comes first, its English copy second.
TEST(FieldCatalogue, NameAndItsEnglishCopyDifferOnlyByTheFlag) {
    for (ContentKind kind : kKinds) {
        const auto catalogue = build_field_catalogue(kind, JsonValue());
        for (const char* key : {"name", "description"}) {
            std::vector<const FieldDef*> found;
            for (const FieldDef& field : catalogue)
                if (std::string(field.key) == key) found.push_back(&field);
            // A kind may lack these fields. A recipe has no name, as the end of this test
            // confirms, and would fail the size check.
            if (found.empty()) continue;
            ASSERT_EQ(found.size(), 2u) << key;
            EXPECT_FALSE(found[0]->english);
            EXPECT_TRUE(found[1]->english);
            EXPECT_EQ(found[0]->kind, found[1]->kind);
            EXPECT_EQ(found[0]->required, std::string(key) == "name");
            EXPECT_FALSE(found[1]->required);
        }
    }
    const auto recipe = keys_of(build_field_catalogue(ContentKind::Recipe, JsonValue()));
    EXPECT_EQ(std::count(recipe.begin(), recipe.end(), "name"), 0);
}

TEST(FieldCatalogue, TablesAndTheirColumns) {
    const JsonValue nothing;
    // The catalogue is a temporary that dies at the end of this statement, so the field is copied;
    // a reference to element 4 would dangle. The same goes for loot and units below.
    const FieldDef ingredients = build_field_catalogue(ContentKind::Recipe, nothing)[4];
    EXPECT_STREQ(ingredients.key, "ingredients");
    ASSERT_EQ(ingredients.columns.size(), 2u);
    EXPECT_STREQ(ingredients.columns[1].key, "count");  // also the recipe's own key
    EXPECT_EQ(ingredients.columns[0].width, 330);
    EXPECT_EQ(ingredients.columns[1].default_value, 1);
    EXPECT_STREQ(ingredients.add_label_en, "Add an ingredient");

    const FieldDef loot = build_field_catalogue(ContentKind::Creature, nothing)[18];
    EXPECT_STREQ(loot.key, "loot");
    ASSERT_EQ(loot.columns.size(), 4u);
    EXPECT_EQ(loot.columns[3].kind, FieldKind::Percent);
    EXPECT_EQ(loot.columns[3].default_value, 1);
    EXPECT_STREQ(loot.columns[3].label_es, "Prob. %");
    EXPECT_STREQ(loot.add_label_es, "Añadir algo que suelta");

    const FieldDef units = build_field_catalogue(ContentKind::Horde, nothing)[4];
    ASSERT_EQ(units.columns.size(), 3u);
    EXPECT_EQ(units.columns[0].list, ChoiceListId::CreatureIds);
    EXPECT_EQ(units.columns[1].default_value, 50);
    EXPECT_STREQ(units.columns[2].key, "fromLevel");
}

TEST(FieldCatalogue, DungeonFields) {
    const auto dungeon = build_field_catalogue(ContentKind::Dungeon, JsonValue());
    // The two values of km are separate fields, with the index as the last part of the path.
    // EveryKeyIsOneTheFixtureGameUses resolves these same keys with json_find_path.
    EXPECT_STREQ(dungeon[9].key, "km.0");
    EXPECT_STREQ(dungeon[10].key, "km.1");
    EXPECT_TRUE(dungeon[5].may_be_none);   // boss
    EXPECT_FALSE(dungeon[4].may_be_none);  // faction
    // Set here and clear for the creature's field below, in line with the values
    // CoverTheFixtureGame allows them: all biomes for dungeons, the first kCreatureBiomeCount for
    // creatures.
    EXPECT_TRUE(dungeon[13].dungeon_biomes);
    const char* blocks[] = {"theme.wall", "theme.wallAlt", "theme.floor", "theme.ceiling",
                            "theme.pillar", "theme.light", "theme.accent"};
    // Seven blocks from index 15 fill 15 to 21, the last of the dungeon's 22 fields.
    for (size_t i = 0; i < std::size(blocks); ++i) {
        EXPECT_STREQ(dungeon[15 + i].key, blocks[i]);
        EXPECT_EQ(dungeon[15 + i].list, ChoiceListId::BlockIds);
        EXPECT_TRUE(dungeon[15 + i].may_be_none);
    }
    const auto creature = build_field_catalogue(ContentKind::Creature, JsonValue());
    EXPECT_EQ(creature[14].kind, FieldKind::BiomeList);
    EXPECT_FALSE(creature[14].dungeon_biomes);
}

TEST(FixedLists, BiomesAndBuiltInLists) {
    EXPECT_EQ(BiomeTable[0].value, "ocean");
    // The creature biomes are the first part of this table, from ocean to jungle, not a table of
    // their own. A row meant for creatures has to stand before that border and be counted in
    // kCreatureBiomeCount.
    EXPECT_EQ(BiomeTable[kCreatureBiomeCount - 1].value, "jungle");
    EXPECT_EQ(BiomeTable[6].value, "snowy");
    EXPECT_EQ(BiomeTable[6].label_en, "Snow");
    EXPECT_EQ(BiomeTable[kBiomeCount - 1].value, "worlds_edge");
    EXPECT_EQ(BiomeTable[36].label_en, "Titans' graveyard");
    std::set<std::string> biome_values;
    for (const ChoiceEntry& row : BiomeTable) biome_values.insert(row.value);
    // The set drops repeats, so the sizes agree only when no value occurs twice.
    EXPECT_EQ(biome_values.size(), kBiomeCount);

    for (int id : {0, 1, 2, 3, 4, 5, 11, -1}) EXPECT_TRUE(builtin_choice_list(static_cast<ChoiceListId>(id)).empty());
    const std::pair<ChoiceListId, size_t> sizes[] = {{ChoiceListId::CraftingStations, 14}, {ChoiceListId::Tempers, 3},
                                                     {ChoiceListId::AttackStyles, 3}, {ChoiceListId::WeaponTypes, 5},
                                                     {ChoiceListId::DungeonStyles, 3}};
    for (const auto& [id, size] : sizes) EXPECT_EQ(builtin_choice_list(id).size(), size);
    const auto& stations = builtin_choice_list(ChoiceListId::CraftingStations);
    EXPECT_EQ(stations.front().value, "hand");
    EXPECT_EQ(stations.back().value, "barrel");
    // Compares addresses, not contents: both calls must return the same object, so a caller can
    // hold on to a reference as stations does above.
    EXPECT_EQ(&builtin_choice_list(ChoiceListId::Tempers), &builtin_choice_list(ChoiceListId::Tempers));
    EXPECT_EQ(builtin_choice_list(ChoiceListId::WeaponTypes)[3].label_es, "Arma de fuego");
}

TEST(FixedLists, KindNamesInBothLanguages) {
    {
        // content_kind_name takes no language argument; it follows the InterfaceLanguage object in
        // force. The block ends the Spanish one before the English one is made.
        InterfaceLanguage spanish(false);
        EXPECT_EQ(content_kind_name(ContentKind::Creature, true), "Criaturas");
        EXPECT_EQ(content_kind_name(ContentKind::Dungeon, false), "mazmorra");
        EXPECT_EQ(content_kind_name(static_cast<ContentKind>(9), false), "mazmorra");
        EXPECT_EQ(content_kind_name(ContentKind::Race, true), "Razas");
    }
    InterfaceLanguage english(true);
    EXPECT_EQ(content_kind_name(ContentKind::Creature, true), "Creatures");
    EXPECT_EQ(content_kind_name(static_cast<ContentKind>(9), false), "dungeon");
    EXPECT_EQ(content_kind_name(ContentKind::Item, false), "item");
    EXPECT_EQ(content_kind_name(ContentKind::Recipe, true), "Recipes");
    EXPECT_EQ(content_kind_name(ContentKind::Horde, false), "horde");
}

// The fixture game's entries of each kind, its own and their English copies.
struct KindFiles {
    ContentKind kind;
    std::vector<std::string> folders;  // under mods, with '/'
};

// Creatures are spread over three folders, the other kinds have one each. The tests below find a
// row by its kind, so a new kind needs a row here with all its folders.
const KindFiles kKindFolders[] = {
    {ContentKind::Item, {"items/"}},
    {ContentKind::Recipe, {"recipes/"}},
    {ContentKind::Creature, {"mobs/", "factions/", "villagers/"}},
    {ContentKind::Horde, {"horde/hordes/"}},
    {ContentKind::Dungeon, {"dungeons/"}},
    {ContentKind::Race, {"races/"}},
};

// The pointers lead into files, which has to outlive the result and stay unchanged.
std::vector<const JsonValue*> entries_in(const std::vector<FixtureFile>& files, const KindFiles& kind,
                                         bool english) {
    std::vector<const JsonValue*> entries;
    for (const FixtureFile& file : files)
        for (const std::string& folder : kind.folders) {
            const std::string prefix = english ? "lang/en/" + folder : folder;
            // With position 0, rfind can match at the very start alone, so this is a starts-with
            // test. A path such as lang/en/items/a.json does not start with items/, which keeps
            // English copies out of the game's own entries.
            if (file.path.rfind(prefix, 0) != 0) continue;
            // A file may hold one entry or an array of them; callers get single entries either
            // way.
            if (file.value.kind == JsonKind::Array)
                for (const JsonValue& entry : file.value.items) entries.push_back(&entry);
            else
                entries.push_back(&file.value);
        }
    return entries;
}

// Members that the forms offer but that an entry may well leave out, so the
// fixture game need not hold them: a boss, the foods' extras, a race's traits
// and its health factor ("empty" is a value of its own there).
const std::set<std::string> kOptionalMembers = {
    "boss",
    "food.mana",
    "food.stamina",
    "modifiers.health",
    "traits.xpBonus",
    "traits.rangedCooldown",
    "traits.swimSpeed",
    "traits.jumpBoost",
    "traits.battleThirst",
    "traits.nightVigor",
    "traits.fallImmune",
    "traits.floraRegen",
    "traits.breathHold",
};

TEST(FieldCatalogue, EveryKeyIsOneTheFixtureGameUses) {
    const std::vector<FixtureFile> files = fixture_json_files("TALLERON_FIXTURE_GAME");
    const JsonValue every_section = parse(R"({"weapon": {}, "food": {}, "tool": {}})");
    for (const KindFiles& kind : kKindFolders) {
        const auto own = entries_in(files, kind, false);
        const auto english = entries_in(files, kind, true);
        // Without entries, the loop below would report one missing key after another, so the test
        // stops here and names the kind.
        ASSERT_FALSE(own.empty()) << content_kind_name(kind.kind, true);
        for (const FieldDef& field : build_field_catalogue(kind.kind, every_section)) {
            if (std::string(field.key).empty()) continue;
            // An English copy has its original's key, so it must be looked up in the lang/en
            // files. The game's own entries would supply the original and prove nothing about the
            // copy.
            const auto& entries = field.english ? english : own;
            bool found = false;
            for (const JsonValue* entry : entries) {
                const JsonValue* value = json_find_path(*entry, field.key);
                if (!value) continue;
                found = true;
                // In each entry that has the table, every column must occur in at least one row,
                // as single rows may leave members out. A table without rows passes, and fields
                // that are not tables have no columns to check.
                for (const ColumnDef& column : field.columns) {
                    bool in_a_row = false;
                    for (const JsonValue& row : value->items) in_a_row = in_a_row || json_find(row, column.key);
                    EXPECT_TRUE(in_a_row || value->items.empty()) << field.key << "." << column.key;
                }
            }
            // A key that no entry holds passes only if it is listed as optional, such as
            // food.mana. The reverse is not checked: a listed member that the fixture does hold
            // passes too.
            if (!found) {
                EXPECT_TRUE(kOptionalMembers.count(field.key))
                    << field.key << (field.english ? " (English)" : "") << " is in no "
                    << content_kind_name(kind.kind, false) << " of the fixture game";
            }
        }
    }
}

// The lists offer every value the game's own content uses.
TEST(FixedLists, CoverTheFixtureGame) {
    const std::vector<FixtureFile> files = fixture_json_files("TALLERON_FIXTURE_GAME");
    const auto values_of = [](ChoiceListId list) {
        std::set<std::string> values;
        for (const ChoiceEntry& row : builtin_choice_list(list)) values.insert(row.value);
        return values;
    };
    std::set<std::string> creature_biomes, all_biomes;
    for (size_t i = 0; i < kBiomeCount; ++i) {
        all_biomes.insert(BiomeTable[i].value);
        if (i < kCreatureBiomeCount) creature_biomes.insert(BiomeTable[i].value);
    }
    // One member whose values must come from a list: the kind of entry, the path to the member and
    // the values allowed there.
    struct Use {
        ContentKind kind;
        const char* key;
        std::set<std::string> allowed;
    };
    const Use uses[] = {
        {ContentKind::Recipe, "station", values_of(ChoiceListId::CraftingStations)},
        {ContentKind::Creature, "temper", values_of(ChoiceListId::Tempers)},
        {ContentKind::Item, "weapon.style", values_of(ChoiceListId::AttackStyles)},
        {ContentKind::Item, "weapon.type", values_of(ChoiceListId::WeaponTypes)},
        {ContentKind::Dungeon, "style", values_of(ChoiceListId::DungeonStyles)},
        {ContentKind::Creature, "spawn.biomes", creature_biomes},
        {ContentKind::Dungeon, "biomes", all_biomes},
    };
    for (const Use& use : uses) {
        const KindFiles* folders = nullptr;
        for (const KindFiles& kind : kKindFolders)
            if (kind.kind == use.kind) folders = &kind;
        ASSERT_NE(folders, nullptr);
        // Counts the values checked. A misspelt key would find nothing and pass unnoticed; the
        // check after the loop turns that into a failure.
        int seen = 0;
        for (const JsonValue* entry : entries_in(files, *folders, false)) {
            const JsonValue* value = json_find_path(*entry, use.key);
            if (!value) continue;
            std::vector<const JsonValue*> texts;
            // Single values and arrays are brought to one form: a station gives one text, an array
            // of three biomes gives three.
            if (value->kind == JsonKind::Array)
                for (const JsonValue& item : value->items) texts.push_back(&item);
            else
                texts.push_back(value);
            for (const JsonValue* text : texts) {
                ++seen;
                EXPECT_TRUE(use.allowed.count(text->text)) << use.key << ": " << text->text;
            }
        }
        EXPECT_GT(seen, 0) << use.key;
    }
}

}  // namespace

namespace {

// The pick lists that reference fields offer are the game's own ids: every
// reference in the fixture game's content names an entry of its list.
TEST(FieldCatalogue, ReferenceListsNameTheGamesIds) {
    const std::vector<FixtureFile> files = fixture_json_files("TALLERON_FIXTURE_GAME");
    // With bosses_only a boss member is not enough; it has to be an object for the entry's id to
    // count.
    const auto ids_of = [&](ContentKind kind, bool bosses_only) {
        std::set<std::string> ids;
        for (const KindFiles& folders : kKindFolders)
            if (folders.kind == kind)
                for (const JsonValue* entry : entries_in(files, folders, false)) {
                    const JsonValue* boss = json_find(*entry, "boss");
                    if (!bosses_only || (boss && boss->kind == JsonKind::Object))  // the boss's title and level
                        ids.insert(json_string_or(*entry, "id", ""));
                }
        // Entries without an id add the fallback "". Taking it out keeps a reference with empty
        // text from passing as a known id.
        ids.erase("");
        return ids;
    };
    const std::pair<ChoiceListId, std::set<std::string>> lists[] = {
        {ChoiceListId::ItemIds, ids_of(ContentKind::Item, false)},
        {ChoiceListId::CreatureIds, ids_of(ContentKind::Creature, false)},
        {ChoiceListId::BossIds, ids_of(ContentKind::Creature, true)},
        {ChoiceListId::HordeIds, ids_of(ContentKind::Horde, false)},
    };
    // The pointer stays valid after the loop because the binding refers to the element in lists
    // itself. Null means that the ids of this list are not collected here, and callers then skip
    // the field or column.
    const auto pick_list = [&](ChoiceListId id) -> const std::set<std::string>* {
        for (const auto& [list, ids] : lists)
            if (list == id) return &ids;
        return nullptr;
    };
    for (const auto& [list, ids] : lists) EXPECT_FALSE(ids.empty()) << static_cast<int>(list);

    const JsonValue every_section = parse(R"({"weapon": {}, "food": {}, "tool": {}})");
    int references = 0;
    for (const KindFiles& kind : kKindFolders) {
        const auto entries = entries_in(files, kind, false);
        for (const FieldDef& field : build_field_catalogue(kind.kind, every_section)) {
            if (field.kind == FieldKind::Choice) {
                const auto* ids = pick_list(field.list);
                // Relies on the enum's order: list ids from CraftingStations onwards must have a
                // built-in list.
                if (field.list >= ChoiceListId::CraftingStations) {
                    EXPECT_FALSE(builtin_choice_list(field.list).empty());
                }
                if (!ids) continue;
                for (const JsonValue* entry : entries)
                    if (const JsonValue* value = json_find_path(*entry, field.key)) {
                        ++references;
                        EXPECT_TRUE(ids->count(value->text)) << field.key << ": " << value->text;
                    }
            }
            // References also sit in table cells: units is a Table, not a Choice, yet its first
            // column picks from CreatureIds. Columns that are not choices have NoList, for which
            // pick_list returns null.
            for (const ColumnDef& column : field.columns) {
                const auto* ids = pick_list(column.list);
                if (!ids) continue;
                for (const JsonValue* entry : entries)
                    if (const JsonValue* rows = json_find_path(*entry, field.key))
                        for (const JsonValue& row : rows->items)
                            if (const JsonValue* value = json_find(row, column.key)) {
                                ++references;
                                EXPECT_TRUE(ids->count(value->text))
                                    << field.key << "." << column.key << ": " << value->text;
                            }
            }
        }
    }
    // If no reference were found, the checks above would pass without having run.
    EXPECT_GT(references, 0);
}

}  // namespace
