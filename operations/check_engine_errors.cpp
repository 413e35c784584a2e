// The engine's load of the game without and with the mod, and what becomes
// of the errors that only the load with the mod gives.
#include <map>

#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/check_wording.h"
#include "operations/check_work.h"
#include "operations/engine_bridge.h"

namespace {

// The "model" texts of the mod's item objects, in file order, repeats kept.
std::vector<std::string> item_models(CheckWork& work) {
    std::vector<std::string> models;
    for (size_t index = 0; index < work.mod.files.size(); ++index) {
        if (parent_folder(path_key(work.mod.files[index])) != L"items") continue;
        const JsonNode* root = mod_document(work, index);
        if (!root) continue;
        auto take = [&](const JsonNode& item) {
            if (item.kind != JsonKind::Object) return;
            if (std::string_view model = json_node_string_or(item, "model", ""); !model.empty())
                models.emplace_back(model);
        };
        if (root->kind == JsonKind::Array)
            for (const JsonNode& item : root->children) take(item);
        else
            take(*root);
    }
    return models;
}

// "sword.json: ..." names a file without its folder; the engine tells the folder apart.
bool names_bare_json_file(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string_view head(text.data(), colon);
    return head.size() > 5 && head.ends_with(".json") && head.find_first_of("/\\ ") == std::string_view::npos;
}

// The engine's word on a file that already failed the checker's own read or
// parse: the checker's says why.
bool about_broken_file(const CheckWork& work, const std::string& text) {
    for (const std::string& name : work.unreadable_json_names)
        if (text.find(name + ": no se puede leer") != std::string::npos) return true;
    for (const std::string& name : work.invalid_json_names) {
        const std::string head = name + ":";
        if (const size_t at = text.find(head);
            at != std::string::npos && at + head.size() < text.size() && text[at + head.size()] >= '0' &&
            text[at + head.size()] <= '9')
            return true;
        if (text.find(name + ": JSON inválido") != std::string::npos) return true;
    }
    return false;
}

}  // namespace

std::string shorten_mods_path(const KitEnvironment& environment, const std::string& message) {
    const std::string path = wide_to_utf8(environment.game_mods_folder);
    // A path no longer than its replacement could never stop being found.
    if (path.size() <= 4) return message;
    std::string text = message;
    for (size_t at = text.find(path); at != std::string::npos; at = text.find(path)) text.replace(at, path.size(), "mods");
    return text;
}

bool check_engine_loads(CheckWork& work) {
    const std::vector<std::string> models = item_models(work);
    const InstallManifest* own = work.has_own_manifest ? &work.own_manifest : nullptr;
    std::string error;
    bool loaded = engine_load_game(work.environment, build_load_plan(work.environment, nullptr, own), {},
                                   work.baseline, error);
    if (loaded)
        loaded = engine_load_game(work.environment, build_load_plan(work.environment, &work.mod, own), models,
                                  work.with_mod, error);
    if (!loaded) {
        work.findings.errors.push_back(
            {FindingCode::EngineUnavailable,
             lang_text("No se pudo revisar con el código del juego: ", "Couldn't check with the game's code: ") + error});
        return false;
    }
    for (const std::string& note : work.baseline.notes) work.findings.notes.push_back({FindingCode::EngineNote, note});

    // Errors that the game gives without the mod too are not the mod's doing.
    std::map<std::string, size_t> baseline_errors;
    for (const std::string& text : work.baseline.errors) ++baseline_errors[text];
    for (size_t i = 0; i < work.with_mod.errors.size(); ++i) {
        const std::string& text = work.with_mod.errors[i];
        if (auto found = baseline_errors.find(text); found != baseline_errors.end() && found->second > 0) {
            --found->second;
            continue;
        }
        if (names_bare_json_file(text) && i < work.with_mod.error_folders.size() &&
            !work.with_mod.error_folders[i].empty())
            work.engine_errors.push_back("mods\\" + work.with_mod.error_folders[i] + "\\" + text);
        else
            work.engine_errors.push_back(text);
    }
    return true;
}

void add_engine_errors(CheckWork& work) {
    std::vector<std::string> remaining;
    for (const std::string& text : work.engine_errors)
        if (!about_broken_file(work, text)) remaining.push_back(shorten_mods_path(work.environment, text));
    if (english_interface() && !remaining.empty()) remaining = engine_translate(work.environment, remaining);
    for (std::string& text : remaining) work.findings.errors.push_back({FindingCode::EngineError, std::move(text)});
}
