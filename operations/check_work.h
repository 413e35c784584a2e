#pragma once
// The working data of one check and its phases; nothing outlives check_mod.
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

struct CheckWork {
    CheckWork(const KitEnvironment& environment_in, const ModRecord& mod_in) : environment(environment_in), mod(mod_in) {}
    const KitEnvironment& environment;
    const ModRecord& mod;
    CheckFindings findings;

    // Setting up.
    std::vector<InstallManifest> installed;  // by id
    bool has_own_manifest = false;
    InstallManifest own_manifest;
    struct OtherModFile {
        std::string label;  // the installed mod's name, for the user
        std::string id;     // the installed mod's id
    };
    std::map<std::wstring, OtherModFile> other_files;  // path_key -> the installed mod that put it there
    std::set<std::wstring> own_new_files;             // path_keys
    std::set<std::string> invalid_json_names;         // bare names of the mod's .json that did not parse

    // The engine's loads and the rules on the parsed content.
    EngineCatalogue baseline;
    EngineCatalogue with_mod;
    std::vector<std::string> engine_errors;
    // Parsed game documents; the stray-key walk holds pointers into them, so
    // an entry is filled once and never changed afterwards.
    std::map<std::wstring, std::vector<JsonNode>> base_documents;  // by path_key of the game file
    std::map<size_t, std::vector<JsonNode>> folder_documents;      // by row of ContentJsonFolders
    std::set<std::string> dungeon_ids;
};

// "mods\<relative path>" in the mod's own letter case.
std::string mod_file_text(const std::wstring& relative_path);
// Reads and parses one of the mod's files; false when either fails.
bool parse_mod_file(const CheckWork& work, const std::wstring& relative_path, JsonNode& root);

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
