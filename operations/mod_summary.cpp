/*
 * Turns a mod's relative paths into one line of counts. Each path goes to a single kind by its
 * folder and extension; item and recipe files are opened as well, because one file can hold many
 * entries. Kinds that count zero are left out and the rest are joined into a phrase list. It reads
 * mod.files as it stands, so the files must be listed beforehand.
 */
#include "operations/mod_summary.h"

#include "foundation/json_parser.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"

namespace {

// The order is that of the phrases in the line and of the rows in kNouns: a new kind goes before
// KindCount, with its row at the same position.
enum Kind { Items, Recipes, Creatures, Hordes, Dungeons, Races, Models, Translations, Others, KindCount };

struct Noun {
    const char* singular_es;
    const char* plural_es;
    const char* singular_en;
    const char* plural_en;
};

const Noun kNouns[KindCount] = {
    {"objeto", "objetos", "item", "items"},
    {"receta", "recetas", "recipe", "recipes"},
    {"criatura", "criaturas", "creature", "creatures"},
    {"horda", "hordas", "horde", "hordes"},
    {"mazmorra", "mazmorras", "dungeon", "dungeons"},
    {"raza", "razas", "race", "races"},
    {"modelo", "modelos", "model", "models"},
    {"traducción", "traducciones", "translation", "translations"},
    {"archivo más", "archivos más", "other file", "other files"},
};

// Items and recipes live many to a file: an array holds one per element.
size_t entries_in(const std::wstring& path) {
    std::string bytes;
    JsonNode root;
    JsonError error;
    // A file that can't be read or parsed adds nothing, and neither does an empty array; an object
    // counts as one.
    if (!read_whole_file(path, bytes, kReadCap64M) || !parse_json(bytes, root, error)) return 0;
    return root.kind == JsonKind::Array ? root.children.size() : 1;
}

bool ends_with_longer(const std::wstring& key, const wchar_t* suffix) {
    const std::wstring tail = suffix;
    return key.size() > tail.size() && key.ends_with(tail);
}

}  // namespace

std::string mod_content_summary(const ModRecord& mod) {
    size_t counts[KindCount] = {};
    for (const std::wstring& relative : mod.files) {
        const std::wstring key = path_key(relative);
        const size_t cut = key.rfind(L'\\');
        // The whole path up to the last backslash, so most tests below want an exact folder:
        // "items\swords\a.json" gives "items\swords", which isn't "items", and ends under Others.
        const std::wstring folder = cut == std::wstring::npos ? std::wstring() : key.substr(0, cut);
        // A prefix test, made first: a .json or .vox file under "lang\es" is a translation too.
        if (folder.starts_with(L"lang")) {
            ++counts[Translations];
        } else if (ends_with_longer(key, L".json") && folder == L"items") {
            counts[Items] += entries_in(mod_file(mod, relative));
        } else if (ends_with_longer(key, L".json") && folder == L"recipes") {
            counts[Recipes] += entries_in(mod_file(mod, relative));
        } else if (ends_with_longer(key, L".json") &&
                   (folder == L"mobs" || folder == L"factions" || folder == L"villagers")) {
            ++counts[Creatures];
        } else if (ends_with_longer(key, L".json") && folder == L"horde\\hordes") {
            ++counts[Hordes];
        } else if (ends_with_longer(key, L".json") && folder == L"dungeons") {
            ++counts[Dungeons];
        } else if (ends_with_longer(key, L".json") && folder == L"races") {
            ++counts[Races];
        } else if (ends_with_longer(key, L".vox")) {
            ++counts[Models];
        } else {
            ++counts[Others];
        }
    }
    std::vector<std::string> phrases;
    for (int kind = 0; kind < KindCount; ++kind) {
        if (counts[kind] == 0) continue;
        const Noun& noun = kNouns[kind];
        phrases.push_back(std::to_string(counts[kind]) + " " +
                          (counts[kind] == 1 ? lang_text(noun.singular_es, noun.singular_en)
                                             : lang_text(noun.plural_es, noun.plural_en)));
    }
    if (phrases.empty()) return lang_text("nada todavía", "nothing yet");
    std::string line = phrases[0];
    // With three phrases, i = 1 gets a comma and i = 2, the last, gets the "and"; two phrases get
    // only the "and".
    for (size_t i = 1; i < phrases.size(); ++i)
        line += (i + 1 == phrases.size() ? lang_text(" y ", " and ") : std::string(", ")) + phrases[i];
    return line;
}
