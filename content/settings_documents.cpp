#include "content/settings_documents.h"

#include <cstdint>

#include "content/content_entries.h"
#include "content/content_files.h"
#include "content/mod_file_writes.h"
#include "foundation/folder_tree.h"
#include "foundation/json_file.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/install_store.h"

namespace {

std::string cannot_find_message(const std::wstring& relative) {
    return lang_text("no encuentro ", "can't find ") + wide_to_utf8(relative);
}

// A digit segment as an array index; false past 4294967295, which indexes
// no array.
bool segment_index(const std::string& segment, size_t& index) {
    if (!is_all_digits(segment)) return false;
    uint64_t value = 0;
    for (char c : segment) {
        value = value * 10 + uint64_t(c - '0');
        if (value > UINT32_MAX) return false;
    }
    index = size_t(value);
    return true;
}

std::string element_id(const JsonValue& element) {
    return element.kind == JsonKind::Object ? json_string_or(element, "id", "") : std::string();
}

}  // namespace

bool is_all_digits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool load_json_or_null(const std::wstring& path, JsonValue& value, std::string& message,
                       const std::wstring& shown_path) {
    value = JsonValue();
    if (path.empty() || !is_file(path)) return true;
    std::string load_message;
    if (!load_json_file(path, value, &load_message)) {
        message = load_failure_message(shown_path, load_message);
        return false;
    }
    return true;
}

bool open_settings_file(const KitEnvironment& environment, const ModRecord& mod, const std::wstring& relative,
                        SettingsDocument& document, std::string& message) {
    document = SettingsDocument();
    document.path = relative;
    const std::wstring english = english_copy_path(relative);
    if (!load_json_or_null(game_base_file(environment, mod.id, relative), document.game, message, relative))
        return false;
    if (!load_json_or_null(game_base_file(environment, mod.id, english), document.game_en, message, english))
        return false;
    const std::wstring copy = mod_content_path(mod, relative);
    const std::wstring english_copy = mod_content_path(mod, english);
    document.mod_has_copy = !mod.folder.empty() && is_file(copy);
    document.mod_has_en_copy = !mod.folder.empty() && is_file(english_copy);
    if (document.mod_has_copy) {
        if (!load_json_or_null(copy, document.mod, message, relative)) return false;
    } else {
        document.mod = document.game;
    }
    if (document.mod_has_en_copy) {
        if (!load_json_or_null(english_copy, document.mod_en, message, english)) return false;
    } else {
        document.mod_en = document.game_en;
    }
    if (document.mod.kind == JsonKind::Null) {
        message = cannot_find_message(relative);
        return false;
    }
    return true;
}

bool delete_mod_copy(const ModRecord& mod, const std::wstring& relative) {
    if (!delete_file_in_mod(mod_content_path(mod, relative))) return false;
    for (std::wstring folder = parent_folder(relative); !folder.empty(); folder = parent_folder(folder))
        if (!remove_folder(mod_content_path(mod, folder))) break;
    return true;
}

bool write_mod_document(const ModRecord& mod, const std::wstring& relative, const JsonValue& document,
                        const JsonValue& game_document, bool compare, std::string& message) {
    if (mod_lacks_folder(mod, message)) return false;
    const std::wstring target = mod_content_path(mod, relative);
    if (document.kind == JsonKind::Null || (compare && json_equal(document, game_document))) {
        if (!is_file(target) || delete_mod_copy(mod, relative)) return true;
        message = cannot_delete_message(relative);
        return false;
    }
    make_folders(parent_folder(target));
    if (!save_json_in_mod(target, document)) {
        message = cannot_write_message(relative);
        return false;
    }
    return true;
}

bool save_settings_file(const ModRecord& mod, const SettingsDocument& document, std::string& message) {
    if (mod_lacks_folder(mod, message)) return false;
    if (!write_mod_document(mod, document.path, document.mod, document.game, document.game.kind != JsonKind::Null,
                            message))
        return false;
    return write_mod_document(mod, english_copy_path(document.path), document.mod_en, document.game_en, true,
                              message);
}

bool revert_settings_file(const ModRecord& mod, const std::wstring& relative, std::string& message) {
    if (mod_lacks_folder(mod, message)) return false;
    // Both copies are tried; the first that stays is reported.
    bool reverted = true;
    for (const std::wstring& path : {relative, english_copy_path(relative)}) {
        if (!is_file(mod_content_path(mod, path)) || delete_mod_copy(mod, path)) continue;
        if (reverted) message = cannot_delete_message(path);
        reverted = false;
    }
    return reverted;
}

bool copy_game_file_to_mod(const KitEnvironment& environment, const ModRecord& mod, const std::wstring& relative,
                           std::string& message) {
    if (mod_lacks_folder(mod, message)) return false;
    const std::wstring copy = mod_content_path(mod, relative);
    if (is_file(copy)) return true;
    const std::wstring source = game_base_file(environment, mod.id, relative);
    if (source.empty()) {
        message = cannot_find_message(relative);
        return false;
    }
    make_folders(parent_folder(copy));
    if (!copy_file(source, copy, false)) {
        message = lang_text("no se pudo copiar ", "couldn't copy ") + wide_to_utf8(relative);
        return false;
    }
    clear_file_attributes(copy);
    return true;
}

const JsonValue* json_at_segments(const JsonValue& document, const PathSegments& segments) {
    const JsonValue* here = &document;
    for (const std::string& segment : segments) {
        if (here->kind == JsonKind::Array) {
            size_t index = 0;
            if (!segment_index(segment, index) || index >= here->items.size()) return nullptr;
            here = &here->items[index];
        } else if (here->kind == JsonKind::Object) {
            here = json_find(*here, segment);
            if (!here) return nullptr;
        } else {
            return nullptr;
        }
    }
    return here;
}

const JsonValue* counterpart_by_id(const JsonValue& main, const JsonValue& second, const PathSegments& segments) {
    const JsonValue* main_here = &main;
    const JsonValue* second_here = &second;
    for (const std::string& segment : segments) {
        if (!second_here) return nullptr;
        if (main_here->kind == JsonKind::Object) {
            main_here = json_find(*main_here, segment);
            if (!main_here) return nullptr;
            second_here = second_here->kind == JsonKind::Object ? json_find(*second_here, segment) : nullptr;
            continue;
        }
        size_t index = 0;
        if (main_here->kind != JsonKind::Array || !segment_index(segment, index)) return nullptr;
        if (index >= main_here->items.size()) return nullptr;
        main_here = &main_here->items[index];
        if (second_here->kind != JsonKind::Array) {
            second_here = nullptr;
            continue;
        }
        const std::string id = element_id(*main_here);
        const JsonValue* match = nullptr;
        if (!id.empty()) {
            for (const JsonValue& element : second_here->items)
                if (element.kind == JsonKind::Object && element_id(element) == id) {
                    match = &element;
                    break;
                }
        } else if (index < second_here->items.size() && element_id(second_here->items[index]).empty()) {
            match = &second_here->items[index];
        }
        second_here = match;
    }
    return second_here;
}

JsonValue* ensure_counterpart_by_id(const JsonValue& main, JsonValue& second, const PathSegments& segments) {
    const JsonValue* main_here = &main;
    JsonValue* second_here = &second;
    for (const std::string& segment : segments) {
        if (main_here->kind == JsonKind::Object) {
            if (second_here->kind != JsonKind::Object) *second_here = json_value_empty_object();
            main_here = json_find(*main_here, segment);
            if (!main_here) return nullptr;
            second_here = &json_at_key(*second_here, segment);
            continue;
        }
        size_t index = 0;
        if (main_here->kind != JsonKind::Array || !segment_index(segment, index)) return nullptr;
        if (index >= main_here->items.size()) return nullptr;
        if (second_here->kind != JsonKind::Array) *second_here = json_value_empty_array();
        main_here = &main_here->items[index];
        const std::string id = element_id(*main_here);
        std::vector<JsonValue>& items = second_here->items;
        if (!id.empty()) {
            JsonValue* match = nullptr;
            for (JsonValue& element : items)
                if (element.kind == JsonKind::Object && element_id(element) == id) {
                    match = &element;
                    break;
                }
            if (!match) {
                JsonValue fresh = json_value_empty_object();
                json_at_key(fresh, "id") = json_value_string(id);
                items.push_back(std::move(fresh));
                match = &items.back();
            }
            second_here = match;
        } else {
            while (items.size() <= index) items.push_back(JsonValue());
            second_here = &items[index];
        }
    }
    return second_here;
}
