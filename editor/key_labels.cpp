/*
 * Gives the text shown for a settings key. label_for_key looks the whole key up in a fixed table
 * by binary search and hands the row's two texts to lang_text; a key with no row goes to
 * label_from_key_words, which makes a label out of the key's own words. The table is written in
 * reading order, so the first lookup makes a sorted copy that later ones share. A lookup gets the
 * key alone, not the object around it, so one row serves that key wherever it occurs.
 */
#include "editor/key_labels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/lang.h"

namespace editor {

namespace {

// One row of the label table. The key is a string_view so that < and == compare its characters;
// with plain pointers they would compare addresses. The two labels are only passed on, so pointers
// are enough for them. All three refer to string literals, which last as long as the process, so a
// row can be copied freely without owning any text. A new row can go anywhere in the table, but
// its key must not be there already.
struct KeyLabel {
    std::string_view key;
    const char* spanish;
    const char* english;
};

// The keys that the game's settings files use. Labels say what the value
// means to a player, with its unit or range in parentheses.
constexpr KeyLabel kKeyLabelRows[] = {
    {"id", "Id", "Id"},
    {"name", "Nombre", "Name"},
    {"description", "Descripción", "Description"},
    {"desc", "Descripción", "Description"},
    {"title", "Título", "Heading"},
    {"text", "Texto que se lee", "Text shown"},
    {"hint", "Pista para el jugador", "Hint for the player"},
    {"count", "Cantidad", "Count"},
    {"amount", "Cantidad", "Amount"},
    {"chance", "Probabilidad (0-1)", "Chance (0-1)"},
    {"weight", "Peso (cuánto sale)", "Weight (how often)"},
    {"min", "Mínimo", "Minimum"},
    {"max", "Máximo", "Maximum"},
    {"item", "Objeto (id)", "Item (id)"},
    {"items", "Objetos", "Item list"},
    {"block", "Bloque (id)", "Block (id)"},
    {"biomes", "Biomas", "Biome list"},
    {"biome", "Bioma (id)", "Biome (id)"},
    {"level", "Nivel (1-500)", "Level (1-500)"},
    {"levels", "Niveles", "Level list"},
    {"color", "Color (un bloque)", "Color (a block)"},
    {"reward", "Recompensa", "Prize"},
    {"rewards", "Recompensas", "Prizes"},
    {"xp", "Experiencia", "XP"},
    {"health", "Vida (puntos)", "Health (points)"},
    {"armor", "Armadura (puntos)", "Armor (points)"},
    {"damage", "Daño (puntos de vida)", "Damage (health points)"},
    {"regen", "Se cura por segundo", "Heals per second"},
    {"speed", "Velocidad (bloques por segundo)", "Speed (blocks per second)"},
    {"stats", "Fuerza", "Strength"},
    {"mana", "Maná (puntos)", "Mana (points)"},
    {"manaRegen", "Maná que recupera por segundo", "Mana regained per second"},
    {"stamina", "Aguante (puntos)", "Stamina (points)"},
    {"staminaRegen", "Aguante que recupera por segundo", "Stamina regained per second"},
    {"staminaDelay", "Espera antes de recuperar aguante (segundos)", "Wait before stamina returns (seconds)"},
    {"sprintCost", "Aguante por segundo al correr", "Stamina per second when sprinting"},
    {"sprintResume", "Aguante para volver a correr", "Stamina needed to sprint again"},
    {"flyCost", "Aguante por segundo al volar", "Stamina per second when flying"},
    {"air", "Aire bajo el agua (segundos)", "Air underwater (seconds)"},
    {"drownFraction", "Vida perdida por segundo al ahogarse (fracción)", "Health lost per second when drowning (fraction)"},
    {"airRefill", "Aire que recupera por segundo", "Air regained per second"},
    {"calmDelay", "Segundos sin luchar para estar tranquilo", "Seconds out of combat to be calm"},
    {"calmManaFactor", "Maná extra tranquilo (veces)", "Extra mana when calm (times)"},
    {"dayMinutes", "Minutos reales que dura un día", "Real minutes a day lasts"},
    {"sleepFrom", "Se puede dormir desde (hora)", "Can sleep from (hour)"},
    {"wakeAt", "Se despierta a las (hora)", "Wake up at (hour)"},
    {"sleepInStorm", "Dormir de día con tormenta", "Sleep by day in a storm"},
    {"sleepFadeSeconds", "Fundido al dormir (segundos)", "Fade when sleeping (seconds)"},
    {"maxLevel", "Nivel máximo", "Level cap"},
    {"curve", "Curva de experiencia", "XP curve"},
    {"base", "Base (experiencia del primer nivel)", "Base (XP of the first level)"},
    {"exponent", "Exponente (cuánto crece)", "Exponent (how fast it grows)"},
    {"sources", "De dónde sale la experiencia", "Where XP comes from"},
    {"kill", "Matar", "Killing"},
    {"craft", "Fabricar", "Crafting"},
    {"mine", "Picar", "Mining"},
    {"discover", "Descubrir sitios", "Discovering places"},
    {"structure", "Encontrar una estructura", "Finding a structure"},
    {"levelsPerPoint", "Niveles por punto de habilidad", "Levels per skill point"},
    {"perLevelOfTarget", "Extra por nivel del enemigo (fracción)", "Extra per enemy level (fraction)"},
    {"coinLoss", "Monedas que se pierden al morir (fracción)", "Coins lost on death (fraction)"},
    {"mediumItems", "Se pierden los objetos medianos al morir", "Lose medium items on death"},
    {"deathDropMinutes", "Minutos que dura lo que sueltas al morir", "Minutes your dropped items last"},
    {"coins", "Monedas (cobre)", "Coins (copper)"},
    {"tomb", "Tumba al morir", "Grave on death"},
    {"bands", "Franjas por distancia", "Distance bands"},
    {"fromKm", "Desde (km del inicio)", "From (km from spawn)"},
    {"toKm", "Hasta (km del inicio)", "Up to (km from spawn)"},
    {"minLevel", "Nivel mínimo", "Lowest level"},
    {"night", "De noche", "At night"},
    {"yMin", "Altura mínima (capa)", "Lowest height (layer)"},
    {"yMax", "Altura máxima (capa)", "Highest height (layer)"},
    {"emptyWeight", "Peso de no encontrar nada", "Weight of finding nothing"},
    {"ores", "Minerales", "Ore list"},
    {"armorConstant", "Constante de armadura (más alta, protege menos)", "Armor constant (higher protects less)"},
    {"ranks", "Rangos de los enemigos (multiplicador)", "Enemy ranks (multiplier)"},
    {"normal", "Normal (veces)", "Normal (times)"},
    {"veteran", "Veterano (veces)", "Veteran (times)"},
    {"elite", "Élite (veces)", "Elite (times)"},
    {"champion", "Campeón (veces)", "Champion (times)"},
    {"legendary", "Legendario (veces)", "Legendary (times)"},
    {"safeFallSpeed", "Velocidad de caída sin daño", "Safe falling speed"},
    {"fallDamagePerSpeed", "Daño por cada punto de velocidad de caída", "Damage per unit of fall speed"},
    {"regenDelay", "Segundos sin daño antes de curarse", "Seconds unhurt before healing"},
    {"respawnGrace", "Segundos a salvo al reaparecer", "Safe seconds after respawning"},
    {"effects", "Efectos del golpe", "Hit effects"},
    {"secondary", "Efectos secundarios", "Secondary effects"},
    {"critMultiplier", "Daño del crítico (veces)", "Critical damage (times)"},
    {"critChanceMax", "Probabilidad máxima de crítico (0-1)", "Max critical chance (0-1)"},
    {"dodgeMax", "Esquiva máxima (0-1)", "Max dodge (0-1)"},
    {"resistMax", "Resistencia máxima (0-1)", "Max resistance (0-1)"},
    {"maxUnits", "Enemigos como mucho", "Max enemies at once"},
    {"countByLevel", "Cuántos por nivel [nivel, cantidad]", "How many by level [level, count]"},
    {"enabled", "Activado", "Turned on"},
    {"radius", "Radio (bloques)", "Radius (blocks)"},
    {"seconds", "Duración (segundos)", "Duration (seconds)"},
    {"checkMinutes", "Cada cuántos minutos se comprueba", "Minutes between checks"},
    {"minDanger", "Peligro mínimo de la zona", "Lowest zone danger"},
    {"distance", "Distancia (bloques)", "Distance (blocks)"},
    {"respawnDays", "Días hasta que vuelve a salir", "Days until it returns"},
    {"offers", "Cuántas ofertas", "Number of offers"},
    {"maxActive", "Activos a la vez como mucho", "Max active at once"},
    {"refreshDays", "Días hasta renovarse", "Days until refreshed"},
    {"tips", "Consejos de carga", "Loading tips"},
    {"steps", "Pasos (en orden)", "Steps (in order)"},
    {"achievements", "Logros", "Achievement list"},
    {"groups", "Grupos de encargos", "Quest groups"},
    {"goal", "Objetivo", "Goal"},
    {"event", "Qué hay que hacer", "What to do"},
    {"target", "Objetivo", "Target"},
    {"rarities", "Rarezas", "Rarity levels"},
    {"sets", "Conjuntos", "Gear sets"},
    {"pieces", "Piezas", "Pieces"},
    {"bonus", "Extra que da", "Bonus given"},
    {"type", "Tipo", "Kind"},
    {"value", "Valor", "Worth"},
    {"swimming", "Al nadar", "When swimming"},
    {"climbing", "Al trepar", "When climbing"},
    {"fall", "Al caer", "When falling"},
    {"slots", "Huecos", "Number of slots"},
    {"carriageFare", "Precio del carruaje (cobre)", "Carriage fare (copper)"},
    {"airshipFare", "Precio del dirigible (cobre)", "Airship fare (copper)"},
    {"buyRate", "Compra (fracción del precio)", "Buy rate (fraction of price)"},
    {"sellRate", "Venta (veces el precio)", "Sell rate (times the price)"},
    {"restockDays", "Días hasta reponer", "Days to restock"},
    {"emitters", "Luces", "Light sources"},
    {"glow", "Brillo (0-15)", "Brightness (0-15)"},
    {"boss", "Jefe (criatura)", "Boss (creature)"},
    {"tiers", "Escalones por nivel", "Tiers by level"},
    {"description_en", "Descripción (inglés)", "Description (English)"},
    {"formatVersion", "Versión del formato", "Format version"},
    {"format", "Versión del formato", "Format version"},
    {"movement", "Cómo se mueve", "How it moves"},
    {"parts", "Piezas", "Parts"},
    {"style", "Estilo (id)", "Style (id)"},
    {"width", "Ancho (bloques)", "Width (blocks)"},
    {"height", "Alto (bloques)", "Height (blocks)"},
    {"temper", "Carácter (pacífica, se defiende, agresiva)", "Temper (passive, defensive, hostile)"},
    {"spawn", "Dónde aparece", "Spawning"},
    {"loot", "Botín (lo que suelta)", "Loot (what it drops)"},
    {"model", "Modelo (.vox)", "Model (.vox)"},
    {"voxelSize", "Tamaño de los vóxeles (0.1 lo normal)", "Voxel scale (0.1 is normal)"},
    {"bone", "Hueso del que cuelga", "Bone it hangs from"},
    {"mirror", "Reflejado", "Mirrored"},
    {"pivot", "Punto de giro", "Pivot point"},
    {"at", "Posición", "Position"},
    {"category", "Tipo de objeto", "Item type"},
    {"maxStack", "Cuántos caben en un hueco", "Stack size"},
    {"weapon", "Arma", "As a weapon"},
    {"food", "Comida", "As food"},
    {"tool", "Herramienta", "As a tool"},
    {"cooldown", "Segundos entre golpes", "Seconds between hits"},
    {"reach", "Alcance (metros)", "Reach (meters)"},
    {"arc", "Ancho del barrido (grados)", "Swing width (degrees)"},
    {"station", "Dónde se fabrica", "Where it's made"},
    {"ingredients", "Ingredientes", "Ingredients needed"},
    {"result", "Qué fabrica", "What it makes"},
    {"theme", "Bloques", "Blocks"},
    {"floors", "Pisos (1 a 5)", "Floors (1 to 5)"},
    {"rooms", "Salas (2 a 14)", "Rooms (2 to 14)"},
    {"faction", "Enemigos (horda)", "Enemies (horde)"},
    {"units", "Tropas", "Troops"},
    {"mob", "Criatura", "Creature"},
    {"countScale", "Cuántos salen (multiplicador)", "How many (multiplier)"},
    {"group", "En grupos de", "Group size"},
    {"modifiers", "Fuerza (1 = como un humano)", "Strength (1 = like a human)"},
    {"traits", "Rasgos especiales", "Special traits"},
    {"appearance", "Colores al crear el personaje", "Character creation colors"},
    {"branches", "Ramas del árbol", "Tree branches"},
    {"race", "Raza (id)", "Race (id)"},
    {"abilities", "Habilidades", "Skills"},
    {"grip", "Dónde se agarra", "Grip point"},
    {"icon", "Icono (imagen)", "Icon (picture)"},
    {"price", "Precio (cobre)", "Price (copper)"},
    {"seats", "Plazas", "Passengers"},
    {"size", "Tamaño (bloques)", "Size (blocks)"},
    {"collection", "Colección (grupo)", "Collection (set)"},
    {"materials", "Materiales que usa", "Materials used"},
    {"crops", "Cosecha", "Harvest"},
    {"fish", "Peces", "Fish caught"},
    {"treasure", "Tesoros", "Treasure finds"},
    {"junk", "Basura", "Junk finds"},
    {"rules", "Reglas", "Rule set"},
    {"grades", "Niveles de herramienta", "Tool grades"},
    {"grade", "Nivel de herramienta (0 a 6)", "Tool grade (0 to 6)"},
    {"km", "Distancia (km)", "Distance (km)"},
    {"danger", "Peligro", "Danger level"},
    {"unique", "Único", "One of a kind"},
    {"critChance", "Probabilidad de crítico (0-1)", "Critical chance (0-1)"},
    {"attackSpeed", "Velocidad de ataque (veces)", "Attack speed (times)"},
    {"dodge", "Esquiva (0-1)", "Dodge (0-1)"},
    {"attackInterval", "Segundos entre ataques", "Seconds between attacks"},
    {"spawnDistance", "Distancia a la que aparecen (bloques)", "Spawn distance (blocks)"},
    {"veteranChance", "Probabilidad de veterano (0-1)", "Veteran chance (0-1)"},
    {"shape", "Forma (normal, isla o llano)", "Shape (normal, island or flat)"},
    {"edgeKm", "Borde del mundo, el abismo (km del inicio)", "World edge, the abyss (km from spawn)"},
    {"islandKm", "Tamaño de la isla (km)", "Island size (km)"},
    {"flatHeight", "Altura del llano (el mar está a 64)", "Flat height (sea is at 64)"},
    {"zoneDistance", "Zonas lejanas a esta fracción (0.1 = 10 veces más cerca)", "Far zones at this fraction (0.1 = 10x closer)"},
    {"reliefScale", "Relieve (0 llano, 1 normal, 2.5 máximo)", "Relief (0 flat, 1 normal, 2.5 max)"},
    {"biomeSize", "Tamaño de los biomas (1 lo normal)", "Biome size (1 is normal)"},
    {"temperatureShift", "Más cálido (+) o frío (-)", "Warmer (+) or colder (-)"},
    {"humidityShift", "Más húmedo (+) o seco (-)", "Wetter (+) or drier (-)"},
    {"caves", "Con cuevas", "With caves"},
    {"villages", "Con aldeas", "With villages"},
    {"cities", "Con ciudades", "With cities"},
    {"roads", "Con caminos", "With roads"},
    {"structures", "Estructuras (campamentos, ruinas...)", "Structures (camps, ruins...)"},
    {"dungeons", "Con mazmorras", "With dungeons"},
    {"drinkSeconds", "Segundos que tarda en beber", "Seconds to drink"},
    {"drinkSlow", "Más lento al beber (fracción)", "Slowdown when drinking (fraction)"},
    {"sicknessSeconds", "Segundos de mareo", "Seconds of sickness"},
    {"fillReach", "Distancia para llenar el frasco (bloques)", "Reach to fill a flask (blocks)"},
    {"cityWell", "Se llena en el pozo de la ciudad", "Fills at the city well"},
    {"emptyFlask", "Frasco vacío (objeto)", "Empty flask (item)"},
    {"herbs", "Hierbas (objetos)", "Herbs (items)"},
    {"waters", "Aguas donde se llena", "Waters to fill from"},
    {"foundLevel", "Nivel para fundarlo", "Level to found it"},
    {"foundCost", "Lo que cuesta fundarlo (cobre)", "Founding cost (copper)"},
    {"maxMembers", "Miembros como mucho (1 a 64)", "Max members (1 to 64)"},
    {"inviteSeconds", "Segundos para aceptar la invitación", "Seconds to accept an invite"},
    {"bastion", "Bastión", "Stronghold"},
    {"war", "Guerra entre clanes", "Clan war"},
    {"factions", "Bandos", "Sides"},
    {"intervalDays", "Cada cuántos días hay asedio", "Days between sieges"},
    {"firstDay", "Primer día que puede pasar", "First day it can happen"},
    {"waves", "Oleadas", "Attack waves"},
    {"profiles", "Perfiles (estaciones o tiempo)", "Profiles (seasons or weather)"},
    {"cosmetics", "Cosméticos", "Cosmetic items"},
    {"lore", "Historia", "Background"},
    {"weakness", "Punto débil", "Weak spot"},
    {"rumors", "Rumores", "Gossip"},
    {"exclamations", "Frases sueltas", "Shouts"},
};

// Sorted once by key on first use, then only read.
const std::vector<KeyLabel>& key_labels() {
    // A local static is built by the first call that gets here, and the language makes other
    // threads wait until it is complete. After that the vector is const and can be read without a
    // lock.
    static const std::vector<KeyLabel> sorted = [] {
        // The constant table can't be sorted in place, so its rows are copied. Only a view and two
        // pointers are copied for each row, not the texts.
        std::vector<KeyLabel> rows(std::begin(kKeyLabelRows), std::end(kKeyLabelRows));
        // The order is by character code, so capitals come before small letters and "item" comes
        // before "items". The search in label_for_key relies on this same order; changing one
        // comparison without the other would make it miss rows that exist. The sort doesn't keep
        // equal keys in their written order, so with a repeated key it would be unclear which
        // label is found.
        std::sort(rows.begin(), rows.end(), [](const KeyLabel& a, const KeyLabel& b) { return a.key < b.key; });
        return rows;
    }();
    // The reference stays valid for later calls, as the vector is never changed or rebuilt.
    return sorted;
}

// These three tests accept ASCII only and don't depend on the locale. Unlike the C library's
// versions, they may be given a negative char, which is what a byte of an accented letter can be;
// such a byte is neither a letter nor a digit here.
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Makes a label from a key that has no row: words are split at underscores and capitals, the first
// character becomes a capital and the other letters small. "fooBar" and "foo_bar" both give "Foo
// bar", and "maxHP" gives "Max hp". A digit doesn't start a word, but a capital after one does:
// "level2Boss" gives "Level2 boss". The result is not translated, so it reads the same in either
// language.
std::string label_from_key_words(std::string_view key) {
    // The whole key is checked before anything is built. One character outside ASCII letters,
    // digits and the underscore, such as a dot, a space or a byte of an accented letter, returns
    // the key unchanged. So "my-key" stays "my-key" and is never half converted, and the case
    // changes below meet ASCII letters only.
    for (char c : key)
        if (!is_upper(c) && !is_lower(c) && !is_digit(c) && c != '_') return std::string(key);
    std::string label;
    // An index is used because the test for a new word looks back at the previous character of the
    // key. It must look at the key and not at the label, where capitals have already been made
    // small.
    for (size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        if (c == '_') {
            // Underscores at the start add nothing, and several in a row add one space: "_a__b"
            // gives "A b". The capital test below also checks for a space at the end of the label,
            // so "foo_Bar" gets one space and not two.
            if (!label.empty() && label.back() != ' ') label += ' ';
            continue;
        }
        // A word starts at a capital after a small letter or a digit; a run of
        // capitals stays one word.
        if (is_upper(c) && i > 0 && !is_upper(key[i - 1]) && !label.empty() && label.back() != ' ') label += ' ';
        // An empty label means that this is the first character kept, which is not always the
        // first of the key: in "_foo" it is the "f" at index 1. A digit in that place stays as it
        // is and uses up the capital, so "2ndWave" gives "2nd wave". Since a run of capitals is
        // one word, "HPMax" becomes "Hpmax". The casts are needed because arithmetic on char gives
        // an int.
        if (label.empty())
            label += is_lower(c) ? static_cast<char>(c - 'a' + 'A') : c;
        else
            label += is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // The label is still empty for an empty key or one made of underscores only. The key itself is
    // returned then, so "__" is shown as "__" and not as a blank.
    return label.empty() ? std::string(key) : label;
}

// The match is on the whole key and on its case: "xp" finds its row, while "XP" doesn't and
// becomes "Xp" through the fallback. Nothing is cached here; lang_text is called anew for each
// lookup.
std::string label_for_key(std::string_view key) {
    const std::vector<KeyLabel>& labels = key_labels();
    // Finds the first row whose key is not less than the one wanted, which is only the place where
    // it would stand. For "crit" that is the row of "critChance". The comparison takes a row and a
    // bare key, so no row has to be made up for the search.
    const auto found = std::lower_bound(labels.begin(), labels.end(), key,
                                        [](const KeyLabel& row, std::string_view k) { return row.key < k; });
    // The end test must come first, because a key after the last row, such as "zzz", leaves no row
    // to read. The equality test then turns down near matches: "crit" is not "critChance", so it
    // goes on to the fallback.
    if (found != labels.end() && found->key == key) return lang_text(found->spanish, found->english);
    // A key added to the settings files without a row here still gets a readable label, but
    // without a unit, a range or a Spanish text. Those need a row in the table.
    return label_from_key_words(key);
}

}  // namespace editor
