#pragma once
// The rows of the settings table for one settings document: what each row
// stands for, its label, and whether the mod's value differs from the game's.
// No windows here.
#include <cstdint>
#include <string>
#include <vector>

#include "content/settings_documents.h"
#include "foundation/json_value.h"

namespace editor {

// What a row of the settings table shows; v and l rows are the editable ones,
// g and a rows head the rows that follow them.
enum class RowKind : char {
    Value = 'v',    // null, boolean, number or text
    List = 'l',     // a list of such values
    Group = 'g',    // an object
    Records = 'a',  // an array of records or of long texts
};

struct SettingsRow {
    // From the document's root: object keys as they stand, array positions as
    // decimal digits from 0.
    std::vector<std::string> key_path;
    int32_t depth = 0;  // members of the root have depth 0
    std::string label;
    RowKind kind = RowKind::Value;
    bool list_entry = false;  // an element of an array
    bool changed = false;     // the mod's value or English text differs from the game's
};

void flatten_settings_document(const JsonValue& node, PathSegments& key_path, int32_t depth,
                               std::vector<SettingsRow>& rows, std::string& notes);
// Whether flatten_settings_document makes at most `most` rows of the node;
// counts no further than that, so a file of a million rows costs no more.
bool settings_rows_at_most(const JsonValue& node, size_t most);
RowKind settings_row_kind(const JsonValue& node);
std::string list_entry_label(const JsonValue& element, uint64_t index);
// The game's value beside the mod's at the row's place, and the game's
// English text for it: list entries that have an id are paired with the
// game's entry of that id wherever it stands, the others by position. Null
// when the game has none.
const JsonValue* game_value_at(const SettingsDocument& document, const PathSegments& key_path);
const JsonValue* game_english_at(const SettingsDocument& document, const PathSegments& key_path);
// Whether the mod's value or English text at the row differs from the game's
// paired one.
bool settings_row_changed(const SettingsDocument& document, const SettingsRow& row);
// The row's key: its last path segment that is not all digits; empty when none.
std::string settings_row_key(const PathSegments& key_path);

}  // namespace editor
