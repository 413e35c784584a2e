#pragma once
// A settings file of the game seen through one mod: the game's version and
// the mod's whole copy, each with its English file. The mod keeps a copy
// only where it differs from the game's.
#include <string>
#include <vector>

#include "content/settings_paths.h"
#include "foundation/json_value.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"

struct SettingsDocument {
    std::wstring path;  // relative to a content folder, such as world\time.json
    JsonValue game;     // null when the game has no version
    JsonValue mod;      // the mod's copy, else a copy of `game`
    JsonValue game_en;
    JsonValue mod_en;
    bool mod_has_copy = false;
    bool mod_has_en_copy = false;
};

bool open_settings_file(const KitEnvironment& environment, const ModRecord& mod, const std::wstring& relative,
                        SettingsDocument& document, std::string& message);
bool save_settings_file(const ModRecord& mod, const SettingsDocument& document, std::string& message);
bool revert_settings_file(const ModRecord& mod, const std::wstring& relative, std::string& message);
// Makes sure the mod holds a copy of the file (a writable one).
bool copy_game_file_to_mod(const KitEnvironment& environment, const ModRecord& mod, const std::wstring& relative,
                           std::string& message);
// Writes the document into the mod, or deletes the mod's copy when the
// document is null or (with compare) equal to the game's.
bool write_mod_document(const ModRecord& mod, const std::wstring& relative, const JsonValue& document,
                        const JsonValue& game_document, bool compare, std::string& message);
// Deletes one file of the content folder and the folders that this empties,
// never the content folder itself; false when the file stays.
bool delete_mod_copy(const ModRecord& mod, const std::wstring& relative);
// A missing file (or an empty path) gives a null value and true.
bool load_json_or_null(const std::wstring& path, JsonValue& value, std::string& message,
                       const std::wstring& shown_path);
