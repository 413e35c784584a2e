#pragma once
// The values of a content form without its windows: what an input shows for
// what is stored, and how what it holds goes back into the entry's documents.
// An input the player did not change leaves the stored value exactly as it
// was read (its type, its digits, its line ends, whatever the input can't
// show); only a changed input is rebuilt from what it holds.
#include <cstdint>
#include <string>
#include <vector>

#include "editor/field_catalogue.h"
#include "foundation/json_value.h"

namespace editor {

// What one input holds: the text of an edit box, the selected item of a
// drop-down list (-1 for none), or the ticks of a biome list, one per row.
struct InputReading {
    std::wstring text;
    int32_t choice = -1;
    std::vector<bool> ticks;
};
bool same_reading(const InputReading& a, const InputReading& b);

// The item a drop-down list selects for the stored text: the last option
// equal to it, or -1.
int32_t matching_option(const std::vector<std::string>& options, const std::string& current);
// The text a drop-down list stands on: the stored string, else "".
std::string stored_choice(const JsonValue* value);
// For each offered biome, whether the stored array holds it as a text.
std::vector<bool> stored_biome_ticks(const JsonValue* stored, const std::vector<std::string>& offered);
// Only an object element of a table's array is a row with inputs; any other
// element is shown as it is and kept in its place.
bool is_table_row(const JsonValue& element);

// One input of a plain field back into its document (the entry or its
// English texts). `options` are the stored values of a list's items or rows;
// `shown` is what the input held when the form was built, `now` what it
// holds. False, with the message set, for a value the form can't take.
bool write_plain_input(const FieldDef& field, const std::vector<std::string>& options, const InputReading& shown,
                       const InputReading& now, JsonValue& document, std::string& message);
// One cell of a table field back into the entry, the same way.
bool write_table_cell(const FieldDef& field, uint64_t column, int32_t row, const std::vector<std::string>& options,
                      const InputReading& shown, const InputReading& now, JsonValue& entry, std::string& message);

}  // namespace editor
