#pragma once
// The working data of one check, the helpers its phases share, and the
// phases themselves; nothing outlives check_mod.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/json_parser.h"
#include "operations/check_findings.h"
#include "operations/engine_bridge.h"
#include "operations/install_store.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"

// One of the mod's files as the check sees it, at the same position as the
// file in the mod's list. Each file is read and parsed at most once.
struct ModDocument {
    enum class State { Unread, Unusable, Parsed };
    State state = State::Unread;
    JsonNode root;  // when Parsed
};

// The installed mod that put a file into the game.
struct OtherModFile {
    size_t manifest = 0;       // in CheckWork::installed
    bool folder_gone = false;  // it has no folder in mis_mods: gone, or outside it
    std::wstring path;         // the file as that mod's record spells it
};

struct CheckWork {
    CheckWork(const KitEnvironment& environment_in, const ModRecord& mod_in) : environment(environment_in), mod(mod_in) {}
    const KitEnvironment& environment;
    const ModRecord& mod;
    CheckFindings findings;

    // Setting up: every install record is read once.
    std::vector<InstallManifest> installed;  // by id
    bool has_own_manifest = false;
    InstallManifest own_manifest;
    ManifestPaths own_paths;                      // of own_manifest; its new files are no game files
    // file_system_key -> the installed mod that put the file there: names the
    // file system folds to one (Ñ and ñ) are one game file.
    std::map<std::wstring, OtherModFile> other_files;
    std::map<size_t, ManifestPaths> other_paths;  // by position in installed, made on first use

    // The rules on each file.
    std::vector<ModDocument> documents;        // parallel to mod.files
    std::set<std::string> invalid_json_names;     // bare names of the mod's .json that did not parse
    std::set<std::string> unreadable_json_names;  // and of those that couldn't be read

    // The engine's loads and the rules on the parsed content.
    EngineCatalogue baseline;
    EngineCatalogue with_mod;
    std::vector<std::string> engine_errors;
    bool known_keys_asked = false;
    std::vector<std::string> known_keys;  // the engine's, asked for once per check when needed
    // Parsed game documents; the stray-key walk holds pointers into them, so
    // an entry is filled once and never changed afterwards.
    std::map<std::wstring, std::vector<JsonNode>> base_documents;  // by path_key of the game file
    std::map<size_t, std::vector<JsonNode>> folder_documents;      // by row of ContentJsonFolders
    std::set<std::string> dungeon_ids;
};

// "mods\<relative path>" in the mod's own letter case.
std::string mod_file_text(const std::wstring& relative_path);
// The parsed document of the mod's file at that position, read and parsed on
// first use; null when it can't be read, doesn't parse or is left unopened.
const JsonNode* mod_document(CheckWork& work, size_t index);
// Keeps a document that the rules on each file read and parsed (or could
// not), or marks a file that is never to be opened.
void keep_mod_document(CheckWork& work, size_t index, bool parsed, JsonNode&& root);
void leave_unopened(CheckWork& work, size_t index);
// The game's own version of one of the mod's files, as the game is without
// the mod (its own record, read once).
std::wstring own_game_base_file(const CheckWork& work, const std::wstring& relative_path);
// The same as the game is without another installed mod.
std::wstring other_game_base_file(CheckWork& work, size_t manifest, const std::wstring& relative_path);

// Phase 1; false when the check ends there.
bool check_setup(CheckWork& work);
// Phase 2.
void check_game_version(CheckWork& work);
void check_each_file(CheckWork& work);
// Phase 3; false when the engine could not load the game.
bool check_engine_loads(CheckWork& work);
// Phase 4.
void check_content_rules(CheckWork& work);
// Phase 5.
void add_engine_errors(CheckWork& work);
