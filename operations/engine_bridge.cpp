#include "operations/engine_bridge.h"

#include <algorithm>
#include <mutex>

#include <windows.h>

#include "foundation/paths.h"
#include "foundation/json_parser.h"
#include "foundation/json_writer.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "foundation/name_rules.h"
#include "operations/kit_places.h"

namespace {

using EngineEntry = const char* (*)(const char*);

// What the engine border keeps for the life of the process: the loaded
// libraries, behind the engine lock, and the lists asked for once per engine
// version, behind a lock of their own. The engine lock is held for each whole
// exchange (library lookup and loading, the call, copying and parsing the
// answer); a list already asked for is read without it, so a long request
// on one thread doesn't hold up another that only needs a list. The list
// lock is only ever taken last, and neither is taken twice by one thread.
// The window threads and the background job reach them, and so may a
// thread of the editor's still waiting for an answer while the process ends:
// the state is never destroyed.
struct EngineState {
    std::mutex mutex;
    std::map<std::wstring, EngineEntry> libraries;  // full path (exact) -> entry; loads that worked, never unloaded
    std::mutex lists_mutex;
    std::map<std::string, std::vector<std::string>> block_names;  // by engine version
    std::map<std::string, std::vector<std::string>> known_keys;   // by engine version, sorted
};
EngineState& g_engine = *new EngineState;

std::string missing_engine_text(const std::string& version) {
    return lang_text("falta el motor de la ", "the engine for ") + version +
           lang_text(" (kit\\motores\\motor_", " is missing (kit\\motores\\motor_") + version + ".dll" +
           lang_text("): vuelve a descomprimir el kit entero", "): unzip the whole kit again");
}

// With the engine lock held.
EngineEntry load_engine_entry(const KitEnvironment& environment, std::string& error) {
    if (environment.engine_version.empty()) {
        error = lang_text("no hay motor para esta versión del juego", "there's no engine for this game version");
        return nullptr;
    }
    const std::wstring path = engine_library_path(environment.kit_folder, environment.engine_version);
    if (auto found = g_engine.libraries.find(path); found != g_engine.libraries.end()) return found->second;
    EngineEntry entry = nullptr;
    if (HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
        entry = reinterpret_cast<EngineEntry>(reinterpret_cast<void*>(GetProcAddress(module, "TallerMotor")));
        // A library without the entry is let go, so that a corrected one put
        // at the same path is really loaded by the next request.
        if (!entry) FreeLibrary(module);
    }
    if (!entry) {
        error = missing_engine_text(environment.engine_version);
        return nullptr;
    }
    g_engine.libraries.emplace(path, entry);
    return entry;
}

JsonValue string_array(const std::vector<std::string>& texts) {
    JsonValue array = json_value_empty_array();
    for (const std::string& text : texts) array.items.push_back(json_value_string(text));
    return array;
}

JsonValue request_of(const char* op) {
    JsonValue request = json_value_empty_object();
    json_at_key(request, "op") = json_value_string(op);
    return request;
}

// One exchange, with the engine lock held.
bool exchange(const KitEnvironment& environment, const JsonValue& request, JsonValue& answer, std::string& error) {
    const EngineEntry entry = load_engine_entry(environment, error);
    if (!entry) return false;
    const std::string request_text = to_pretty_json(request);
    const char* reply = entry(request_text.c_str());
    JsonValue parsed;
    JsonError parse_error;
    if (!reply || !parse_json_value(std::string(reply), parsed, parse_error) || parsed.kind != JsonKind::Object) {
        error = lang_text("el motor no responde", "the engine doesn't answer");
        return false;
    }
    answer = std::move(parsed);
    if (const JsonValue* failure = json_find(answer, "error")) {
        error = failure->kind == JsonKind::String ? failure->text : std::string();
        return false;
    }
    return true;
}

// The cached list of one engine version; empty when it hasn't been filled.
std::vector<std::string> list_in_cache(const std::map<std::string, std::vector<std::string>>& cache,
                                       const KitEnvironment& environment) {
    std::lock_guard<std::mutex> lists_lock(g_engine.lists_mutex);
    const auto found = cache.find(environment.engine_version);
    return found == cache.end() ? std::vector<std::string>() : found->second;
}

// A copy of the cached list of one engine version, asked for while it is
// still empty. A thread that finds it empty asks under the engine lock, and
// looks again once it holds it: two threads asking at once make one request.
// An empty list gives the failure's text in `error`.
std::vector<std::string> cached_list(std::map<std::string, std::vector<std::string>>& cache,
                                     const KitEnvironment& environment, const char* op, bool sort,
                                     std::string& error) {
    if (std::vector<std::string> list = list_in_cache(cache, environment); !list.empty()) return list;
    std::lock_guard<std::mutex> lock(g_engine.mutex);
    std::vector<std::string> list = list_in_cache(cache, environment);
    if (!list.empty()) return list;
    JsonValue answer;
    if (!exchange(environment, request_of(op), answer, error)) {
        if (error.empty()) error = lang_text("el motor no responde", "the engine doesn't answer");
        return list;
    }
    list = json_string_list(json_find(answer, op));
    if (list.empty()) {
        error = lang_text("el motor dio una lista vacía", "the engine gave an empty list");
        return list;
    }
    if (sort) std::sort(list.begin(), list.end());
    std::lock_guard<std::mutex> lists_lock(g_engine.lists_mutex);
    cache[environment.engine_version] = list;
    return list;
}

}  // namespace

bool call_engine(const KitEnvironment& environment, const JsonValue& request, JsonValue& answer, std::string& error) {
    std::lock_guard<std::mutex> lock(g_engine.mutex);
    return exchange(environment, request, answer, error);
}

std::vector<std::string> json_string_list(const JsonValue* value) {
    std::vector<std::string> texts;
    if (!value || value->kind != JsonKind::Array) return texts;
    for (const JsonValue& item : value->items)
        texts.push_back(item.kind == JsonKind::String ? item.text : std::string());
    return texts;
}

std::vector<CatalogueEntry> read_catalogue_entries(const JsonValue* value) {
    std::vector<CatalogueEntry> entries;
    if (!value || value->kind != JsonKind::Array) return entries;
    for (const JsonValue& item : value->items) {
        if (item.kind != JsonKind::Array || item.items.size() < 2) continue;
        CatalogueEntry entry;
        entry.id = item.items[0].kind == JsonKind::String ? item.items[0].text : std::string();
        entry.name = item.items[1].kind == JsonKind::String ? item.items[1].text : std::string();
        entry.flag = item.items.size() > 2 && item.items[2].kind == JsonKind::Bool && item.items[2].flag;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::map<std::string, std::vector<std::string>> read_model_problems(const JsonValue* value) {
    std::map<std::string, std::vector<std::string>> models;
    if (!value || value->kind != JsonKind::Object) return models;
    for (const JsonMember& member : value->members) models[member.key] = json_string_list(&member.value);
    return models;
}

bool engine_load_game(const KitEnvironment& environment, const LoadPlan& plan, const std::vector<std::string>& models,
                      EngineCatalogue& catalogue, std::string& error) {
    JsonValue request = request_of("load");
    json_at_key(request, "gameMods") = json_value_string(wide_to_utf8(environment.game_mods_folder));
    JsonValue& hide = json_at_key(request, "hide");
    hide = json_value_empty_array();
    for (const std::wstring& path : plan.hide) hide.items.push_back(json_value_string(wide_to_utf8(path)));
    JsonValue& put = json_at_key(request, "put");
    put = json_value_empty_array();
    for (const auto& [relative, full] : plan.put)
        put.items.push_back(string_array({wide_to_utf8(relative), wide_to_utf8(full)}));
    json_at_key(request, "models") = string_array(models);

    JsonValue answer;
    if (!call_engine(environment, request, answer, error)) return false;
    catalogue = EngineCatalogue{};
    catalogue.errors = json_string_list(json_find(answer, "errors"));
    catalogue.error_folders = json_string_list(json_find(answer, "errorFolder"));
    catalogue.notes = json_string_list(json_find(answer, "notes"));
    catalogue.items = read_catalogue_entries(json_find(answer, "items"));
    catalogue.mobs = read_catalogue_entries(json_find(answer, "mobs"));
    catalogue.races = read_catalogue_entries(json_find(answer, "races"));
    catalogue.hordes = read_catalogue_entries(json_find(answer, "hordes"));
    catalogue.dungeons = json_string_list(json_find(answer, "dungeons"));
    catalogue.models = read_model_problems(json_find(answer, "models"));
    return true;
}

bool engine_block_names(const KitEnvironment& environment, std::vector<std::string>& names, std::string& error) {
    names = cached_list(g_engine.block_names, environment, "blocks", false, error);
    return !names.empty();
}

std::vector<std::string> engine_known_keys(const KitEnvironment& environment) {
    std::string error;
    return cached_list(g_engine.known_keys, environment, "keys", true, error);
}

std::vector<std::string> engine_translate(const KitEnvironment& environment, const std::vector<std::string>& texts) {
    JsonValue request = request_of("translate");
    json_at_key(request, "gameMods") = json_value_string(wide_to_utf8(environment.game_mods_folder));
    json_at_key(request, "texts") = string_array(texts);
    JsonValue answer;
    std::string error;
    if (!call_engine(environment, request, answer, error)) return texts;
    std::vector<std::string> translated = json_string_list(json_find(answer, "texts"));
    return translated.size() == texts.size() ? translated : texts;
}

LoadPlan build_load_plan(const KitEnvironment& environment, const ModRecord* mod, const InstallManifest* manifest) {
    LoadPlan plan;
    if (manifest) {
        for (const std::wstring& path : manifest->new_files)
            if (is_safe_relative_path(path)) plan.hide.push_back(path);
        for (const std::wstring& path : manifest->replaced_files)
            if (is_safe_relative_path(path)) plan.put.emplace_back(path, backup_file(environment, manifest->id, path));
    }
    if (mod) {
        // A name that Windows opens as a device is no file the engine could read.
        for (const std::wstring& path : mod->files)
            if (device_name_in(path).empty()) plan.put.emplace_back(path, mod_file(*mod, path));
    }
    return plan;
}

bool engine_catalogue_for_mod(const KitEnvironment& environment, const ModRecord& mod, EngineCatalogue& catalogue,
                              std::string& error) {
    InstallManifest manifest;
    const bool installed = read_own_install_record(environment, mod, manifest);
    const LoadPlan plan = build_load_plan(environment, &mod, installed ? &manifest : nullptr);
    return engine_load_game(environment, plan, {}, catalogue, error);
}
