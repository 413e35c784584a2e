/*
 * Gives the phases of a check their access to the mod's documents and to the game's files as they
 * are without a given mod. Documents are parsed on demand and kept in work.documents; the path
 * sets of other mods are kept in work.other_paths.
 */
#include "operations/check_work.h"

#include "foundation/platform.h"
#include "operations/kit_places.h"

std::string mod_file_text(const std::wstring& relative_path) { return "mods\\" + wide_to_utf8(relative_path); }

const JsonNode* mod_document(CheckWork& work, size_t index) {
    ModDocument& document = work.documents[index];
    // The state leaves Unread on success and failure alike, so a file that failed isn't read
    // again.
    if (document.state == ModDocument::State::Unread) {
        std::string bytes;
        JsonError error;
        const bool parsed = read_file_64m(mod_file(work.mod, work.mod.files[index]), bytes) &&
                            parse_json(bytes, document.root, error);
        document.state = parsed ? ModDocument::State::Parsed : ModDocument::State::Unusable;
    }
    return document.state == ModDocument::State::Parsed ? &document.root : nullptr;
}

void keep_mod_document(CheckWork& work, size_t index, bool parsed, JsonNode&& root) {
    ModDocument& document = work.documents[index];
    document.state = parsed ? ModDocument::State::Parsed : ModDocument::State::Unusable;
    // Whatever root holds after a failed parse is dropped.
    document.root = parsed ? std::move(root) : JsonNode();
}

void leave_unopened(CheckWork& work, size_t index) { keep_mod_document(work, index, false, JsonNode()); }

std::wstring own_game_base_file(const CheckWork& work, const std::wstring& relative_path) {
    // Without an own record it passes null, so own_paths is never used unfilled.
    return game_base_file(work.environment, work.has_own_manifest ? &work.own_paths : nullptr, relative_path);
}

std::wstring other_game_base_file(CheckWork& work, size_t manifest, const std::wstring& relative_path) {
    auto paths = work.other_paths.find(manifest);
    if (paths == work.other_paths.end())
        paths = work.other_paths.emplace(manifest, manifest_paths(work.installed[manifest])).first;
    return game_base_file(work.environment, &paths->second, relative_path);
}
