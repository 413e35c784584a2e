/*
 * Describes, as plain data, the inputs of the form for each kind of content, with labels and hints
 * in Spanish and English. build_field_catalogue picks one builder by kind, and that builder
 * appends FieldDefs to a fresh vector through small helpers that fill in the common members. The
 * order of the appends is the order of the result, so a section heading belongs to what follows it
 * until the next heading. Fixed pick lists, the biome table and the names of the kinds sit beside
 * the builders; a field refers to its list only by id, which builtin_choice_list turns into rows
 * for the lists kept here.
 */
#include "editor/field_catalogue.h"

#include "foundation/json_value.h"
#include "foundation/lang.h"

namespace editor {

// Each row is the stored id, then the Spanish and the English label. The ids are what a biome
// array in an entry is compared with, so a label can be reworded freely, while a changed id no
// longer matches entries already saved with the old one. The row count is tied to kBiomeCount: a
// row too many doesn't compile, but a row too few does and leaves an empty entry at the end, so
// change both together.
const std::array<ChoiceEntry, kBiomeCount> BiomeTable = {{
    {"ocean", "Océano", "Ocean"},
    {"beach", "Playa", "Beach"},
    {"plains", "Llanuras", "Plains"},
    {"forest", "Bosque", "Forest"},
    {"swamp", "Pantano", "Swamp"},
    {"mountains", "Montañas", "Mountains"},
    {"snowy", "Nieve", "Snow"},
    {"river", "Río", "River"},
    {"savanna", "Sabana", "Savanna"},
    {"desert", "Desierto", "Desert"},
    {"jungle", "Selva", "Jungle"},
    {"flower_meadow", "Pradera de flores", "Flower meadow"},
    {"autumn_grove", "Arboleda otoñal", "Autumn grove"},
    {"pine_taiga", "Taiga de pinos", "Pine taiga"},
    {"clay_canyon", "Cañón de arcilla", "Clay canyon"},
    {"bamboo_sanctuary", "Santuario de bambú", "Bamboo sanctuary"},
    {"windy_steppe", "Estepa ventosa", "Windy steppe"},
    {"mangrove_bayou", "Manglar", "Mangrove bayou"},
    {"deep_ocean", "Océano profundo", "Deep ocean"},
    {"fungal_canopy", "Bosque de hongos", "Fungal canopy"},
    {"blue_glacier", "Glaciar azul", "Blue glacier"},
    {"volcanic_ridge", "Cordillera volcánica", "Volcanic ridge"},
    {"darkwood_mire", "Ciénaga oscura", "Darkwood mire"},
    {"mystic_oasis", "Oasis místico", "Mystic oasis"},
    {"cloud_highlands", "Altiplano de nubes", "Cloud highlands"},
    {"toxic_bog", "Pantano tóxico", "Toxic bog"},
    {"ash_wasteland", "Páramo de ceniza", "Ash wasteland"},
    {"primordial_forest", "Bosque primigenio", "Primordial forest"},
    {"permafrost_wastes", "Tundra helada", "Permafrost wastes"},
    {"crystal_spire_forest", "Bosque de cristal", "Crystal spire forest"},
    {"abyssal_trench", "Fosa abisal", "Abyssal trench"},
    {"shadowblight", "Tierra sombría", "Shadowblight"},
    {"celestial_glade", "Claro celestial", "Celestial glade"},
    {"infernal_core", "Núcleo infernal", "Infernal core"},
    {"void_tear_wastes", "Páramo del vacío", "Void tear wastes"},
    {"thunder_spire_peaks", "Picos del trueno", "Thunder spire peaks"},
    {"titans_graveyard", "Cementerio de titanes", "Titans' graveyard"},
    {"floating_sky_islands", "Islas flotantes", "Floating sky islands"},
    {"glass_desert", "Desierto de cristal", "Glass desert"},
    {"worlds_edge", "El fin del mundo", "World's edge"},
}};

namespace {

// Fills only the members that every kind of field shares; list, columns and the flags keep
// FieldDef's defaults until the caller sets them. Ranges such as "1 to 999" exist here only as
// hint text, so a changed limit has to be written into both languages' hints, and the hint by
// itself enforces nothing.
FieldDef field(FieldKind kind, const char* key, const char* label_es, const char* label_en,
                const char* hint_es = "", const char* hint_en = "") {
    FieldDef def;
    def.kind = kind;
    def.key = key;
    def.label_es = label_es;
    def.label_en = label_en;
    def.hint_es = hint_es;
    def.hint_en = hint_en;
    return def;
}

// Takes no hint, so a drop-down that needs one gets it set on the returned definition, as the icon
// color does. The list is stored as an id and not as its rows, which keeps the catalogue
// independent of whether lists such as the item ids have arrived yet.
FieldDef choice(const char* key, ChoiceListId list, const char* label_es, const char* label_en) {
    FieldDef def = field(FieldKind::Choice, key, label_es, label_en);
    def.list = list;
    return def;
}

// The text travels in the label members and the key is empty, so a note names no value in the
// entry. Code that walks the catalogue by key has to expect that for notes.
FieldDef note(const char* spanish, const char* english) { return field(FieldKind::NoteText, "", spanish, english); }

// The key names the array in the entry, while each column's own key names a member inside one
// element of that array. The columns come by value so that a braced list can be written at the
// call and then moved into the definition without a second copy.
FieldDef table(const char* key, const char* label_es, const char* label_en, std::vector<ColumnDef> columns,
                const char* add_es, const char* add_en) {
    FieldDef def = field(FieldKind::Table, key, label_es, label_en);
    def.columns = std::move(columns);
    def.add_label_es = add_es;
    def.add_label_en = add_en;
    return def;
}

// The required name and its English copy, which only the flag tells apart.
void add_names(std::vector<FieldDef>& catalogue) {
    FieldDef name = field(FieldKind::Text, "name", "Nombre", "Name");
    // The flag goes on this copy alone: the English name may stay empty. No other field in the
    // catalogue is marked required.
    name.required = true;
    catalogue.push_back(name);
    FieldDef english = field(FieldKind::Text, "name", "Nombre en inglés", "English name");
    english.english = true;
    catalogue.push_back(english);
}

// The same pairing as in add_names: two fields share the key "description", and the english flag
// says which document the text belongs to. A search by key alone would stop at the first of the
// two. Neither one is required.
void add_descriptions(std::vector<FieldDef>& catalogue) {
    catalogue.push_back(field(FieldKind::MultiLineText, "description", "Descripción", "Description"));
    FieldDef english = field(FieldKind::MultiLineText, "description", "Descripción en inglés", "English description");
    english.english = true;
    catalogue.push_back(english);
}

// The one builder that looks at the entry. The general part gives six definitions; a weapon
// section adds seven, food four and tool three, headings included, so an item that has all of them
// gets 20. An item without one of these members gets no inputs for it, and so the form offers no
// way to turn, say, a plain material into a weapon.
void item_fields(std::vector<FieldDef>& c, const JsonValue& entry) {
    add_section_heading(c, "General", "General");
    add_names(c);
    FieldDef color = choice("color", ChoiceListId::BlockIds, "Color del icono", "Icon color");
    // Set before the push_back, which copies the definition; a hint set on the local variable
    // afterwards would not reach the catalogue.
    color.hint_es = "un bloque con ese color";
    color.hint_en = "a block with that color";
    c.push_back(color);
    c.push_back(field(FieldKind::Integer, "maxStack", "Cuántos caben en un hueco", "How many fit in a slot", "de 1 a 999",
                      "1 to 999"));
    c.push_back(field(FieldKind::Text, "model", "Modelo", "Model", "carpeta/nombre de mods\\models, sin .vox",
                      "folder/name in mods\\models, no .vox"));
    // The three sections are tested separately and not as alternatives, so an item that is both a
    // weapon and a tool shows both. The dotted keys below lead into the member tested here:
    // "weapon.damage" is the damage inside "weapon".
    if (json_find(entry, "weapon")) {
        add_section_heading(c, "Arma", "Weapon");
        c.push_back(choice("weapon.style", ChoiceListId::AttackStyles, "Cómo golpea", "How it hits"));
        c.push_back(choice("weapon.type", ChoiceListId::WeaponTypes, "Tipo de arma", "Weapon type"));
        c.push_back(field(FieldKind::Decimal, "weapon.damage", "Daño", "Damage", "la espada corta de hierro hace 10",
                          "the short iron sword does 10"));
        c.push_back(field(FieldKind::Decimal, "weapon.cooldown", "Segundos entre golpes", "Seconds between hits",
                          "de 0.05 a 10", "0.05 to 10"));
        c.push_back(field(FieldKind::Decimal, "weapon.reach", "Alcance (metros)", "Reach (meters)", "de 0.5 a 8",
                          "0.5 to 8"));
        c.push_back(field(FieldKind::Integer, "weapon.arc", "Ancho del barrido (grados)", "Swing width (degrees)",
                          "de 5 a 360", "5 to 360"));
    }
    if (json_find(entry, "food")) {
        add_section_heading(c, "Comida", "Food");
        c.push_back(field(FieldKind::Decimal, "food.heal", "Vida que cura", "Health it heals", "la carne asada cura 18",
                          "roast meat heals 18"));
        c.push_back(field(FieldKind::Decimal, "food.mana", "Maná", "Mana", "vacío: nada", "empty: none"));
        c.push_back(field(FieldKind::Decimal, "food.stamina", "Aguante", "Stamina", "vacío: nada", "empty: none"));
    }
    if (json_find(entry, "tool")) {
        add_section_heading(c, "Herramienta", "Tool");
        c.push_back(field(FieldKind::Decimal, "tool.mineInterval", "Segundos por golpe al picar",
                          "Seconds per hit when mining", "de 0.05 a 5", "0.05 to 5"));
        c.push_back(field(FieldKind::Integer, "tool.grade", "Nivel", "Grade", "de 0 a 6", "0 to 6"));
    }
}

// A recipe has no name inputs, as it is listed under the name of its result. That is why the tree
// has to refresh recipe nodes from the pick lists (show_recipe_names) and not from a text typed in
// this form.
void recipe_fields(std::vector<FieldDef>& c) {
    add_section_heading(c, "Receta", "Recipe");
    c.push_back(choice("result", ChoiceListId::ItemIds, "Qué fabrica", "What it makes"));
    c.push_back(field(FieldKind::Integer, "count", "Cuántos salen", "How many it makes"));
    c.push_back(choice("station", ChoiceListId::CraftingStations, "Dónde se fabrica", "Where it's made"));
    // One row is one object of the array, for example an item id under "item" and 3 under "count".
    // Only the Choice column names a pick list; number columns carry NoList.
    c.push_back(table("ingredients", "Ingredientes", "Ingredients",
                      {
                          {"Objeto", "Item", "item", FieldKind::Choice, ChoiceListId::ItemIds, 330, 0},
                          {"Cantidad", "Amount", "count", FieldKind::Integer, ChoiceListId::NoList, 70, 1},
                      },
                      "Añadir un ingrediente", "Add an ingredient"));
}

// Unlike an item's sections, these are listed whether or not the entry holds "stats", "movement"
// or "spawn", so a value that is absent still gets an input.
void creature_fields(std::vector<FieldDef>& c) {
    add_section_heading(c, "General", "General");
    add_names(c);
    add_descriptions(c);
    c.push_back(choice("temper", ChoiceListId::Tempers, "Carácter", "Temper"));
    add_section_heading(c, "Fuerza", "Strength");
    c.push_back(field(FieldKind::Integer, "stats.health", "Vida", "Health", "el jabalí del juego tiene 28",
                      "the game's boar has 28"));
    c.push_back(field(FieldKind::Decimal, "stats.armor", "Armadura", "Armor"));
    c.push_back(field(FieldKind::Decimal, "stats.damage", "Daño", "Damage", "por golpe", "per hit"));
    c.push_back(field(FieldKind::Decimal, "stats.regen", "Se cura por segundo", "Heals per second"));
    c.push_back(field(FieldKind::Integer, "stats.level", "Nivel", "Level", "de 1 a 500", "1 to 500"));
    c.push_back(field(FieldKind::Decimal, "movement.speed", "Velocidad", "Speed", "de 0 a 20 (el jabalí: 3.2)",
                      "0 to 20 (the boar: 3.2)"));
    add_section_heading(c, "Dónde vive", "Where it lives");
    // One field stands for the whole array of biome ids; its input is a set of ticks, one per
    // offered biome, and not a single text.
    c.push_back(field(FieldKind::BiomeList, "spawn.biomes", "Biomas", "Biomes"));
    c.push_back(field(FieldKind::Integer, "spawn.count", "Cuántas alrededor del jugador", "How many around the player",
                      "0 = sólo en hordas y mazmorras", "0 = only in hordes and dungeons"));
    c.push_back(field(FieldKind::Integer, "spawn.group", "En grupos de", "In groups of", "de 1 a 16", "1 to 16"));
    add_section_heading(c, "Qué suelta", "What it drops");
    // Rows work as in a recipe's ingredients, but the two counts are separate columns, so a drop
    // of one to three pieces is 1 under "min" and 3 under "max". The chance has its own kind,
    // Percent, and must not be declared as a plain Decimal: the kind is what tells the form how to
    // treat the number.
    c.push_back(table("loot", "Botín", "Loot",
                      {
                          {"Objeto", "Item", "item", FieldKind::Choice, ChoiceListId::ItemIds, 270, 0},
                          {"Mín.", "Min", "min", FieldKind::Integer, ChoiceListId::NoList, 50, 1},
                          {"Máx.", "Max", "max", FieldKind::Integer, ChoiceListId::NoList, 50, 1},
                          {"Prob. %", "Chance %", "chance", FieldKind::Percent, ChoiceListId::NoList, 60, 1},
                      },
                      "Añadir algo que suelta", "Add a drop"));
    // Adjacent string literals join into one, so the comma after the Spanish text is what
    // separates the two arguments. Keep a space at the end of each broken piece, or two words run
    // together.
    c.push_back(note("Su aspecto (piezas y modelos) es el de la criatura que copiaste y no se cambia aquí: está en su "
                     "archivo y en sus modelos .vox.",
                     "Its look (parts and models) is the one of the creature you copied and isn't changed here: it's "
                     "in its file and its .vox models."));
}

void horde_fields(std::vector<FieldDef>& c) {
    add_section_heading(c, "Horda", "Horde");
    add_names(c);
    c.push_back(field(FieldKind::Decimal, "countScale", "Cuántos salen (multiplicador)", "How many (multiplier)",
                      "1 = lo normal; de 0.01 a 20", "1 = normal; 0.01 to 20"));
    // Weights count only against each other: 70 and 30 share out the troops exactly as 7 and 3
    // would. The creature is picked by id from CreatureIds.
    c.push_back(table("units", "Tropas", "Troops",
                      {
                          {"Criatura", "Creature", "mob", FieldKind::Choice, ChoiceListId::CreatureIds, 300, 0},
                          {"Peso", "Weight", "weight", FieldKind::Decimal, ChoiceListId::NoList, 60, 50},
                          {"Desde nivel", "From level", "fromLevel", FieldKind::Integer, ChoiceListId::NoList, 70, 1},
                      },
                      "Añadir una tropa", "Add a troop"));
    c.push_back(note("El peso dice cuántas salen de cada una: con 70 y 30, de cada 10, unas 7 y 3.",
                     "The weight says how many of each show up: with 70 and 30, out of 10, about 7 and 3."));
}

void dungeon_fields(std::vector<FieldDef>& c) {
    add_section_heading(c, "Mazmorra", "Dungeon");
    add_names(c);
    c.push_back(choice("style", ChoiceListId::DungeonStyles, "Estilo", "Style"));
    c.push_back(choice("faction", ChoiceListId::HordeIds, "Enemigos (horda)", "Enemies (horde)"));
    FieldDef boss = choice("boss", ChoiceListId::BossIds, "Jefe", "Boss");
    // The boss may be left out, whereas the faction above is not given this flag and so has no
    // "none" choice. The block pickers further down carry it too.
    boss.may_be_none = true;
    c.push_back(boss);
    c.push_back(field(FieldKind::Integer, "level", "Nivel", "Level", "de 1 a 500", "1 to 500"));
    c.push_back(field(FieldKind::Integer, "floors", "Pisos", "Floors", "de 1 a 5", "1 to 5"));
    c.push_back(field(FieldKind::Integer, "rooms", "Salas", "Rooms", "de 2 a 14", "2 to 14"));
    // The two keys are the ends of one stored range, told apart by the number after the dot: 0 for
    // where it begins and 1 for where it stops.
    c.push_back(field(FieldKind::Decimal, "km.0", "Desde (km del inicio)", "From (km from spawn)"));
    c.push_back(field(FieldKind::Decimal, "km.1", "Hasta (km del inicio)", "Up to (km from spawn)"));
    c.push_back(field(FieldKind::Integer, "weight", "Cuánto sale", "How often",
                      "frente a las demás; de 0 a 1000 (10 lo normal)", "compared to others; 0 to 1000 (10 is normal)"));
    add_section_heading(c, "Dónde sale", "Where it appears");
    FieldDef biomes = field(FieldKind::BiomeList, "biomes", "Biomas", "Biomes");
    // Tells this list apart from a creature's "spawn.biomes", which has the same kind but leaves
    // the flag unset.
    biomes.dungeon_biomes = true;
    c.push_back(biomes);
    add_section_heading(c, "Bloques", "Blocks");
    // The labels come first here and the key last, the reverse of field() and choice(). All three
    // members are const char*, so a row in the wrong order would still compile.
    struct BlockField {
        const char* label_es;
        const char* label_en;
        const char* key;
    };
    static const BlockField blocks[] = {
        {"Pared", "Wall", "theme.wall"},       {"Pared (otra)", "Wall (alt)", "theme.wallAlt"},
        {"Suelo", "Floor", "theme.floor"},     {"Techo", "Ceiling", "theme.ceiling"},
        {"Columnas", "Pillars", "theme.pillar"}, {"Luz", "Light", "theme.light"},
        {"Adorno", "Decoration", "theme.accent"},
    };
    // Each row becomes a drop-down over the block ids; the first one gives the key "theme.wall"
    // with the labels "Pared" and "Wall". A further theme block needs only a new row above.
    for (const BlockField& block : blocks) {
        FieldDef def = choice(block.key, ChoiceListId::BlockIds, block.label_es, block.label_en);
        def.may_be_none = true;
        c.push_back(def);
    }
}

// Numbers in the two groups below are on different scales. A modifier is a factor where 1 changes
// nothing, so 1.2 means 20 % more; a trait is an amount on top, where 0.15 means 15 % more and an
// empty input means the race lacks it. A value moved from one group to the other has to be
// converted.
void race_fields(std::vector<FieldDef>& c) {
    add_section_heading(c, "Raza", "Race");
    add_names(c);
    add_descriptions(c);
    c.push_back(note("Ojo: en la Alfa 0.2.3.1 y la 0.5.2.1, la pantalla de crear personaje sólo enseña el nombre de las "
                     "razas nuevas; desde la 0.6 y la 0.2.4, también su descripción.",
                     "Note: in Alpha 0.2.3.1 and 0.5.2.1 the character creation screen only shows new races' names; "
                     "from 0.6 and 0.2.4, their description too."));
    add_section_heading(c, "Fuerza (1 = como un humano)", "Strength (1 = like a human)");
    c.push_back(field(FieldKind::Decimal, "modifiers.health", "Vida", "Health", "1.2 = +20 %; vacío: 1",
                      "1.2 = +20 %; empty: 1"));
    c.push_back(field(FieldKind::Decimal, "modifiers.damage", "Daño", "Damage", "0.95 = -5 %", "0.95 = -5 %"));
    c.push_back(field(FieldKind::Decimal, "modifiers.armor", "Armadura", "Armor"));
    c.push_back(field(FieldKind::Decimal, "modifiers.regen", "Se cura", "Healing"));
    c.push_back(field(FieldKind::Decimal, "modifiers.speed", "Velocidad", "Speed"));
    add_section_heading(c, "Rasgos (vacío: no lo tiene)", "Traits (empty: doesn't have it)");
    c.push_back(field(FieldKind::Decimal, "traits.xpBonus", "Mente Adaptable (experiencia)", "Adaptable Mind (experience)",
                      "0.15 = +15 %; hasta 1", "0.15 = +15 %; up to 1"));
    c.push_back(field(FieldKind::Decimal, "traits.rangedCooldown", "Disciplina Balística (recarga)",
                      "Ballistic Discipline (reload)", "0.2 = +20 %; hasta 1", "0.2 = +20 %; up to 1"));
    c.push_back(field(FieldKind::Decimal, "traits.swimSpeed", "Anfibio (nado)", "Amphibian (swimming)",
                      "0.6 = +60 %; hasta 3", "0.6 = +60 %; up to 3"));
    c.push_back(field(FieldKind::Decimal, "traits.jumpBoost", "Salto Elástico (salto)", "Elastic Jump (jump)",
                      "0.45 = +45 %; hasta 3", "0.45 = +45 %; up to 3"));
    c.push_back(field(FieldKind::Decimal, "traits.battleThirst", "Sed de Batalla (daño herido)",
                      "Battle Thirst (damage when hurt)", "hasta 2", "up to 2"));
    c.push_back(field(FieldKind::Decimal, "traits.nightVigor", "Vigor Nocturno (de noche)", "Night Vigor (at night)",
                      "hasta 1", "up to 1"));
    // A yes-or-no trait kept as a number like its neighbours, so it uses a Decimal input with 1
    // for yes instead of a tick.
    c.push_back(field(FieldKind::Decimal, "traits.fallImmune", "Alas (sin daño por caída)", "Wings (no fall damage)",
                      "1 = sí", "1 = yes"));
    c.push_back(field(FieldKind::Decimal, "traits.floraRegen", "Sintonía Silvestre (se cura en el bosque)",
                      "Wild Attunement (heals in forests)", "hasta 3", "up to 3"));
    c.push_back(field(FieldKind::Decimal, "traits.breathHold", "Aliento Largo (aire bajo el agua)",
                      "Long Breath (air underwater)", "1 = el doble; hasta 10", "1 = double; up to 10"));
    add_section_heading(c, "Aspecto", "Look");
    c.push_back(field(FieldKind::Decimal, "voxelSize", "Tamaño de los vóxeles", "Voxel size", "0.1 lo normal",
                      "0.1 is normal"));
    c.push_back(note("Sus modelos .vox están en mods\\models\\<tu mod>\\<la raza>: ábrelos con MagicaVoxel. Los colores "
                     "que se eligen al crear el personaje (appearance) se cambian con «Abrir su archivo»; su árbol de "
                     "habilidades está en mods\\skills\\<la raza>.json.",
                     "Its .vox models are in mods\\models\\<your mod>\\<the race>: open them with MagicaVoxel. The "
                     "colors picked when creating the character (appearance) are changed with 'Open its file'; its "
                     "skill tree is in mods\\skills\\<the race>.json."));
}

}  // namespace

// Starts from a bare FieldDef, so key and hints keep their defaults and the heading names no
// value. It appends at the end of the catalogue, so call it before the fields it should head. It
// stands outside the unnamed namespace, which lets other sources add sections of their own to a
// catalogue.
void add_section_heading(std::vector<FieldDef>& catalogue, const char* spanish, const char* english) {
    FieldDef heading;
    heading.kind = FieldKind::SectionHeading;
    heading.label_es = spanish;
    heading.label_en = english;
    catalogue.push_back(heading);
}

// Returns a new vector each time, which the caller may extend or change without affecting other
// forms. The entry matters only for items: once one gains or loses its weapon, food or tool, a
// catalogue built earlier no longer fits it. There is no default case, so a kind without a case of
// its own gives an empty catalogue.
std::vector<FieldDef> build_field_catalogue(ContentKind kind, const JsonValue& entry) {
    std::vector<FieldDef> catalogue;
    switch (kind) {
        case ContentKind::Item: item_fields(catalogue, entry); break;
        case ContentKind::Recipe: recipe_fields(catalogue); break;
        case ContentKind::Creature: creature_fields(catalogue); break;
        case ContentKind::Horde: horde_fields(catalogue); break;
        case ContentKind::Dungeon: dungeon_fields(catalogue); break;
        case ContentKind::Race: race_fields(catalogue); break;
    }
    return catalogue;
}

// The returned reference stays valid until the program ends, because the lists are static and are
// built once, on the first call. In each row the stored value comes first and the two labels after
// it, as in BiomeTable.
const std::vector<ChoiceEntry>& builtin_choice_list(ChoiceListId list) {
    static const std::vector<ChoiceEntry> stations = {
        {"hand", "A mano", "By hand"},
        {"workbench", "Mesa de trabajo", "Workbench"},
        {"forge", "Forja", "Forge"},
        {"anvil", "Yunque", "Anvil"},
        {"cauldron", "Caldero", "Cauldron"},
        {"loom", "Telar", "Loom"},
        {"runic_forge", "Forja rúnica", "Runic forge"},
        {"elven_forge", "Forja élfica", "Elven forge"},
        {"titan_anvil", "Yunque titánico", "Titan anvil"},
        {"creation_altar", "Altar de la creación", "Creation altar"},
        {"campfire", "Hoguera", "Campfire"},
        {"cooking_pot", "Olla", "Cooking pot"},
        {"oven", "Horno", "Oven"},
        {"barrel", "Barril", "Barrel"},
    };
    static const std::vector<ChoiceEntry> tempers = {
        {"passive", "Pacífica (huye)", "Passive (runs away)"},
        {"defensive", "Se defiende si la atacas", "Fights back if attacked"},
        {"hostile", "Agresiva (ataca al verte)", "Hostile (attacks on sight)"},
    };
    static const std::vector<ChoiceEntry> attack_styles = {
        {"slash", "Tajo", "Slash"},
        {"heavy", "Golpe pesado", "Heavy blow"},
        {"thrust", "Estocada", "Thrust"},
    };
    static const std::vector<ChoiceEntry> weapon_types = {
        {"melee", "Cuerpo a cuerpo", "Melee"}, {"bow", "Arco", "Bow"},
        {"staff", "Bastón mágico", "Magic staff"}, {"hitscan", "Arma de fuego", "Firearm"},
        {"rocket", "Lanzacohetes", "Rocket launcher"},
    };
    static const std::vector<ChoiceEntry> dungeon_styles = {
        {"crypt", "Cripta", "Crypt"},
        {"mine", "Mina", "Mine"},
        {"sunken", "Inundada", "Sunken"},
    };
    // Static like the others, since it is returned by reference; an ordinary local would be gone
    // by the time the caller read it.
    static const std::vector<ChoiceEntry> none;
    switch (list) {
        case ChoiceListId::CraftingStations: return stations;
        case ChoiceListId::Tempers: return tempers;
        case ChoiceListId::AttackStyles: return attack_styles;
        case ChoiceListId::WeaponTypes: return weapon_types;
        case ChoiceListId::DungeonStyles: return dungeon_styles;
        // Ids such as ItemIds, BlockIds and CreatureIds land here, as does NoList. An empty result
        // therefore means that this function has no rows for that id, not that the list has no
        // choices at all.
        default: return none;
    }
}

// The plural is capitalized to stand alone, as in a root node reading "Items (12)", which
// kind_root_text builds from it; the singular is lower case to fit inside a sentence.
std::string content_kind_name(ContentKind kind, bool plural) {
    switch (kind) {
        case ContentKind::Item: return plural ? lang_text("Objetos", "Items") : lang_text("objeto", "item");
        case ContentKind::Recipe: return plural ? lang_text("Recetas", "Recipes") : lang_text("receta", "recipe");
        case ContentKind::Creature:
            return plural ? lang_text("Criaturas", "Creatures") : lang_text("criatura", "creature");
        case ContentKind::Horde: return plural ? lang_text("Hordas", "Hordes") : lang_text("horda", "horde");
        case ContentKind::Race: return plural ? lang_text("Razas", "Races") : lang_text("raza", "race");
        // Dungeon has no case of its own and is answered here, so a kind added later needs its own
        // case above or it would be called a dungeon.
        default: return plural ? lang_text("Mazmorras", "Dungeons") : lang_text("mazmorra", "dungeon");
    }
}

}  // namespace editor
