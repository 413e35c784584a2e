// The rules that need a mod file's parsed content: keys the game does not
// read, a new race's description, the problems of item models, dungeons.
#include <algorithm>

#include "foundation/folder_tree.h"
#include "operations/mod_files.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/check_tables.h"
#include "operations/check_work.h"
#include "operations/kit_places.h"
#include "operations/stray_keys.h"
#include "operations/versions.h"

namespace {

// False for a file that can't be read as well as for one that doesn't parse; the parse error is
// dropped, and callers simply go without that document.
bool parse_game_file(const std::wstring& path, JsonNode& root) {
    std::string bytes;
    JsonError error;
    return read_file_64m(path, bytes) && parse_json(bytes, root, error);
}

// The pointers lead into the vector itself, so it must be completely filled before this is called
// and must not grow while they are in use.
std::vector<const JsonNode*> pointers_to(const std::vector<JsonNode>& documents) {
    std::vector<const JsonNode*> pointers;
    for (const JsonNode& document : documents) pointers.push_back(&document);
    return pointers;
}

// The game's documents at the same place as the mod's file, as the game is
// without the mod: the game file it changes, else every document of the
// content folder it lies in (the mod's own installed copies left out, the
// game's files that it replaced read from their backups).
std::vector<const JsonNode*> references_for(CheckWork& work, const std::wstring& relative, const std::wstring& folder) {
    if (const std::wstring base = own_game_base_file(work, relative); !base.empty()) {
        // Kept in the work under the file's key, so that several checks against one game file
        // parse it once. A file that failed to parse leaves the list empty and is tried again at
        // the next request.
        std::vector<JsonNode>& documents = work.base_documents[path_key(base)];
        if (documents.empty()) {
            JsonNode root;
            if (parse_game_file(base, root)) documents.push_back(std::move(root));
        }
        return pointers_to(documents);
    }
    // The first content folder that matches decides. The row number also picks the cache in
    // folder_documents, so the two must stay in the same order.
    for (size_t row = 0; row < ContentJsonFolders.size(); ++row) {
        const std::wstring content_folder(ContentJsonFolders[row]);
        // Takes the content folder itself and whatever lies below it, at any depth.
        if (!same_path(folder, content_folder) && path_below(folder, content_folder).empty()) continue;
        std::vector<JsonNode>& documents = work.folder_documents[row];
        if (documents.empty()) {
            std::vector<std::wstring> files;
            list_mod_files(game_file(work.environment, content_folder), L"", files);
            for (const std::wstring& file : files) {
                const std::wstring key = path_key(file);
                // ".json" has five characters, so a length of six asks for at least one more in
                // front of it. The test is made on the key, where ASCII capitals are already
                // lowered, so "A.JSON" passes too.
                if (key.size() < 6 || !key.ends_with(L".json")) continue;
                // The listed paths are relative to the content folder, so they are joined to it
                // before asking for the game's version. An empty answer leaves the file out of the
                // references.
                const std::wstring game_version = own_game_base_file(work, join_path(content_folder, file));
                JsonNode root;
                if (!game_version.empty() && parse_game_file(game_version, root)) documents.push_back(std::move(root));
            }
        }
        return pointers_to(documents);
    }
    // A file outside every content folder has nothing to be compared with.
    return {};
}

// Asks the engine at most once per check. A flag marks that it was asked, rather than the list
// being non-empty, so an empty answer is kept as well and not asked for again.
const std::vector<std::string>& known_keys(CheckWork& work) {
    if (!work.known_keys_asked) {
        work.known_keys = engine_known_keys(work.environment);
        work.known_keys_asked = true;
    }
    return work.known_keys;
}

// Compares the keys of one document with those of the game's documents and turns the result into
// warnings: near misses come with the key that was probably meant, unread keys stand alone. `key`
// is the path_key form of `relative`, which the folder tests need.
void check_stray_keys(CheckWork& work, const JsonNode& root, const std::wstring& relative, const std::wstring& key,
                      const std::wstring& folder, const std::string& file) {
    const std::vector<const JsonNode*> references = references_for(work, relative, folder);
    NearMisses near_misses;
    std::vector<std::string> unread;
    // Language files and those under a "meta" folder are compared with the references alone.
    // Without the engine's list no unread keys are gathered, so they can only give near misses,
    // and the engine isn't asked on their account. "\meta\" needs a folder before it, so a "meta"
    // at the top of the mod doesn't count.
    if (!path_below(key, L"lang").empty() || key.find(L"\\meta\\") != std::wstring::npos)
        find_unknown_keys(root, references, "", near_misses, nullptr, nullptr);
    else
        find_unknown_keys(root, references, "", near_misses, &known_keys(work), &unread);
    // The limit holds for each list separately, so one file can give up to twice kStrayKeyLimit
    // warnings.
    for (size_t i = 0; i < near_misses.size() && i < kStrayKeyLimit; ++i)
        work.findings.warnings.push_back(
            {FindingCode::UnknownKeyNearMiss,
             file + lang_text(": el juego no conoce ", ": the game doesn't know ") + quoted_name(near_misses[i].first) +
                 lang_text(" y no lo lee (¿quisiste decir ", " and won't read it (did you mean ") +
                 quoted_name(near_misses[i].second) + lang_text("?)", "?)")});
    for (size_t i = 0; i < unread.size() && i < kStrayKeyLimit; ++i)
        work.findings.warnings.push_back(
            {FindingCode::UnreadKey,
             file + lang_text(": el juego no lee ", ": the game doesn't read ") + quoted_name(unread[i]) +
                 lang_text(": lo salta sin decir nada (mira en GUIA_DE_CAMPOS.txt los campos de este tipo)",
                           ": it skips it silently (see FIELD_GUIDE.txt for this type's fields)")});
}

void check_new_race(CheckWork& work, const JsonNode& root, const std::wstring& relative, const std::string& file) {
    if (!engine_hides_new_race_description(work.environment.engine_version)) return;
    // A race with a game file behind it is a change to an existing one, not a new race, and gets
    // no note.
    if (root.kind != JsonKind::Object || !own_game_base_file(work, relative).empty()) return;
    if (json_node_string_or(root, "description", "").empty()) return;
    work.findings.notes.push_back(
        {FindingCode::RaceDescriptionHidden,
         file + lang_text(": la descripción de una raza nueva aún no sale en la pantalla de crear personaje (sí su "
                          "nombre); sale en la próxima versión del juego",
                          ": a new race's description doesn't show on the character creation screen yet (its name "
                          "does); it comes in the next game version")});
}

// The model problems were gathered beforehand in with_mod.models, by model name; here they are
// only tied to the items that use them. Two items sharing a model with three problems give six
// messages, each with its own item id.
void check_item_models(CheckWork& work, const JsonNode& root, const std::string& file) {
    auto check = [&](const JsonNode& item) {
        if (item.kind != JsonKind::Object) return;
        const std::string id(json_node_string_or(item, "id", ""));
        const std::string model(json_node_string_or(item, "model", ""));
        if (model.empty()) return;
        auto problems = work.with_mod.models.find(model);
        // A model without an entry has no problem to report.
        if (problems == work.with_mod.models.end()) return;
        for (const std::string& problem : problems->second)
            work.engine_errors.push_back(file + ": '" + id + "': " + problem);
    };
    // An item file may hold a list of items or a single one; elements that aren't objects are
    // passed over by the lambda.
    if (root.kind == JsonKind::Array)
        for (const JsonNode& item : root.children) check(item);
    else
        check(root);
}

// Checks a dungeon against the catalogue of the game with the mod in place (with_mod), and its id
// against the dungeons already seen in this run.
void check_dungeon(CheckWork& work, const JsonNode& root, const std::string& file) {
    if (root.kind != JsonKind::Object) return;
    const std::string id(json_node_string_or(root, "id", ""));
    const std::string faction(json_node_string_or(root, "faction", ""));
    const std::string boss(json_node_string_or(root, "boss", ""));
    CheckFindings& findings = work.findings;
    if (!id.empty()) {
        // dungeon_ids is shared by all the files of the run: the first file with an id inserts it,
        // and the error falls on each later one that brings it again.
        if (!work.dungeon_ids.insert(id).second)
            findings.errors.push_back({FindingCode::RepeatedDungeon, file + lang_text(": la mazmorra '", ": the dungeon '") +
                                                                         id + lang_text("' está repetida", "' is repeated")});
    }
    // The catalogue is taken with the mod in it, so one entry is this dungeon itself; only a
    // second one means that the id is taken.
    if (std::count(work.with_mod.dungeons.begin(), work.with_mod.dungeons.end(), id) >= 2)
        findings.errors.push_back(
            {FindingCode::DungeonIdTaken,
             file + lang_text(": ya hay otra mazmorra con el id '", ": another dungeon already has the id '") + id + "'"});
    // A missing faction is only a warning, while one that names no known horde is an error.
    if (faction.empty()) {
        findings.warnings.push_back({FindingCode::DungeonWithoutFaction,
                                     file + lang_text(": sin 'faction', la mazmorra no tendrá enemigos",
                                                      ": without 'faction', the dungeon will have no enemies")});
    } else if (std::none_of(work.with_mod.hordes.begin(), work.with_mod.hordes.end(),
                            [&](const CatalogueEntry& horde) { return horde.id == faction; })) {
        findings.errors.push_back(
            {FindingCode::UnknownFaction,
             file + lang_text(": 'faction' es '", ": 'faction' is '") + faction +
                 lang_text("', y no hay ninguna horda con ese id en mods\\horde\\hordes: la mazmorra saldrá vacía",
                           "', and there's no horde with that id in mods\\horde\\hordes: the dungeon will be empty")});
    }
    // A dungeon may go without a boss. This leaves the function, so checks that don't concern the
    // boss belong above it.
    if (boss.empty()) return;
    const CatalogueEntry* creature = nullptr;
    // The search doesn't stop at the first match: if two creatures share the id, the last one
    // listed decides whether there is a boss block.
    for (const CatalogueEntry& mob : work.with_mod.mobs)
        if (mob.id == boss) creature = &mob;
    if (!creature)
        findings.errors.push_back(
            {FindingCode::UnknownBoss,
             file + lang_text(": 'boss' es '", ": 'boss' is '") + boss +
                 lang_text("', y no hay ninguna criatura con ese id: la mazmorra no tendrá jefe",
                           "', and there's no creature with that id: the dungeon will have no boss")});
    else if (!creature->flag)
        findings.warnings.push_back(
            {FindingCode::BossWithoutBossBlock,
             file + ": '" + boss +
                 lang_text("' no tiene bloque \"boss\": saldrá como una criatura normal, sin barra de jefe",
                           "' has no \"boss\" block: it will show up as a normal creature, with no boss bar")});
}

}  // namespace

// Runs the rules over each file of the mod that has a parsed document. The stray-key check comes
// first and applies to all of them; the others depend on the folder.
void check_content_rules(CheckWork& work) {
    for (size_t index = 0; index < work.mod.files.size(); ++index) {
        const std::wstring& relative = work.mod.files[index];
        const std::wstring key = path_key(relative);
        const std::wstring folder = parent_folder(key);
        const JsonNode* root = mod_document(work, index);
        if (!root) continue;
        const std::string file = mod_file_text(relative);
        check_stray_keys(work, *root, relative, key, folder, file);
        // The folder comes from the key, so "Races\Elf.json" counts as "races". These three
        // comparisons are exact: a file in "races\north" gets only the stray-key check, which does
        // accept subfolders.
        if (folder == L"races") check_new_race(work, *root, relative, file);
        if (folder == L"items") check_item_models(work, *root, file);
        if (folder == L"dungeons") check_dungeon(work, *root, file);
    }
}
