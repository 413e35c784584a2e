#pragma once
// The border with the game's own engine libraries (kit\motores\motor_<version>.dll):
// loading them, the one lock around every exchange, the requests and the
// reading of their answers.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/json_value.h"
#include "operations/install_store.h"
#include "operations/kit_environment.h"
#include "operations/kit_places.h"
#include "operations/mod_workspace.h"

struct CatalogueEntry {
    std::string id;
    std::string name;
    bool flag = false;  // a creature: is a boss
};

// The answer of a "load" request.
struct EngineCatalogue {
    std::vector<std::string> errors;
    std::vector<std::string> error_folders;  // parallel to errors, as far as the engine gave them
    std::vector<std::string> notes;
    std::vector<CatalogueEntry> items;
    std::vector<CatalogueEntry> mobs;
    std::vector<CatalogueEntry> races;
    std::vector<CatalogueEntry> hordes;
    std::vector<std::string> dungeons;
    std::map<std::string, std::vector<std::string>> models;  // model name -> its problems
};

// What a "load" request changes in the game's mods folder before loading.
struct LoadPlan {
    std::vector<std::wstring> hide;                            // relative paths treated as absent
    std::vector<std::pair<std::wstring, std::wstring>> put;  // (relative path, full path read in its place)
};

// True when the engine answered with an object without an "error" member.
// Loading, the call and the parsing of the answer all happen under the one
// process-wide engine lock.
bool call_engine(const KitEnvironment& environment, const JsonValue& request, JsonValue& answer, std::string& error);

// On failure the catalogue is left as it was.
bool engine_load_game(const KitEnvironment& environment, const LoadPlan& plan, const std::vector<std::string>& models,
                      EngineCatalogue& catalogue, std::string& error);
// Asked once per engine version (again while the list is still empty) and
// kept until the process ends; any thread may ask, and gets its own copy.
// False with the failure's text when the list is empty.
bool engine_block_names(const KitEnvironment& environment, std::vector<std::string>& names, std::string& error);
// Sorted by bytes.
std::vector<std::string> engine_known_keys(const KitEnvironment& environment);
// The texts in English, or the input unchanged when the engine can't.
std::vector<std::string> engine_translate(const KitEnvironment& environment, const std::vector<std::string>& texts);

// The game with the mod's installed copy taken out (manifest) and, when a mod
// is given, its current files laid over it. Manifest paths that would leave
// the game's mods folder, and mod files that Windows would open as devices,
// are skipped.
LoadPlan build_load_plan(const KitEnvironment& environment, const ModRecord* mod, const InstallManifest* manifest);
// The game's catalogue as it would be with the mod installed.
bool engine_catalogue_for_mod(const KitEnvironment& environment, const ModRecord& mod, EngineCatalogue& catalogue,
                              std::string& error);

// Readers of answer members; a missing member (null) reads as empty.
std::vector<std::string> json_string_list(const JsonValue* value);
std::vector<CatalogueEntry> read_catalogue_entries(const JsonValue* value);
std::map<std::string, std::vector<std::string>> read_model_problems(const JsonValue* value);
