/*
 * Loads a settings file as four documents, the game's and the mod's, each with its English twin,
 * and writes the mod's side back. open_settings_file fills a missing mod copy from the game's
 * version, so an editor has a whole document to change; save_settings_file then compares the two
 * and keeps a file in the mod only where they differ. Saving, reverting and copying first check
 * that the mod has its folder, and deletions go through delete_mod_copy, which also tidies up
 * emptied folders.
 */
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

}  // namespace

bool load_json_or_null(const std::wstring& path, JsonValue& value, std::string& message,
                       const std::wstring& shown_path) {
    // Cleared first, so a missing file can't leave the caller with the value of an earlier load.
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
    if (!load_json_or_null(game_base_file(environment, mod, relative), document.game, message, relative))
        return false;
    if (!load_json_or_null(game_base_file(environment, mod, english), document.game_en, message, english))
        return false;
    const std::wstring copy = mod_content_path(mod, relative);
    const std::wstring english_copy = mod_content_path(mod, english);
    // Without a mod folder both flags stay false and the game's version is shown, whatever path
    // mod_content_path builds from the empty folder.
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
    // The value is still null when neither the mod nor the game supplied one. A missing English
    // file is no error: its documents just stay null.
    if (document.mod.kind == JsonKind::Null) {
        message = cannot_find_message(relative);
        return false;
    }
    return true;
}

bool delete_mod_copy(const ModRecord& mod, const std::wstring& relative) {
    if (!delete_file_in_mod(mod_content_path(mod, relative))) return false;
    // Climbs from the file's folder and stops at the first one that can't be removed, such as one
    // that still holds files. For a\b\c.json it tries a\b, then a; the parent of a is empty, which
    // ends the loop before the content folder. A folder that stays doesn't make the result false.
    for (std::wstring folder = parent_folder(relative); !folder.empty(); folder = parent_folder(folder))
        if (!remove_folder(mod_content_path(mod, folder))) break;
    return true;
}

bool write_mod_document(const ModRecord& mod, const std::wstring& relative, const JsonValue& document,
                        const JsonValue& game_document, bool compare, std::string& message) {
    if (mod_lacks_folder(mod, message)) return false;
    const std::wstring target = mod_content_path(mod, relative);
    if (document.kind == JsonKind::Null || (compare && json_equal(document, game_document))) {
        // A copy that was never there counts as deleted, so saving an unchanged document succeeds
        // without touching the disk.
        if (!is_file(target) || delete_mod_copy(mod, relative)) return true;
        message = cannot_delete_message(relative);
        return false;
    }
    if (!save_json_in_mod(target, document)) {
        message = cannot_write_message(relative);
        return false;
    }
    return true;
}

bool save_settings_file(const ModRecord& mod, const SettingsDocument& document, std::string& message) {
    if (mod_lacks_folder(mod, message)) return false;
    // The main file goes first, and if it fails the English one is not tried. If the English one
    // fails, the main file's change stays.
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
    // An existing copy is kept as it is, even when it differs from the game's, so the mod's own
    // edits are not overwritten.
    if (is_file(copy)) return true;
    const std::wstring source = game_base_file(environment, mod, relative);
    if (source.empty()) {
        message = cannot_find_message(relative);
        return false;
    }
    if (!copy_file_into_mod(source, copy)) {
        message = lang_text("no se pudo copiar ", "couldn't copy ") + wide_to_utf8(relative);
        return false;
    }
    return true;
}
