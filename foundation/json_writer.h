#pragma once
// JSON text from a JsonValue: one-line form and the pretty layout that every
// saved document shares (two spaces, short containers on one line).
#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/json_value.h"

// The text between double quotes: tab, line feed and carriage return escaped,
// other control bytes as \u00xx, everything from 0x20 up unchanged.
std::string quote_json_string(std::string_view text);
// The same text without the quotes around it, for a value put between the
// quotes of a template.
std::string json_string_text(std::string_view text);
// A number as written: the text it was read with when it keeps one (see
// JsonValue), else the writer's form of its double.
std::string json_number_text(const JsonValue& value);
// Empties out, then writes the one-line form. False when there is none (a
// nested container) or it runs past the budget; out then holds a partial form.
bool write_json_compact(const JsonValue& value, std::string& out, size_t budget);
// Appends the pretty form (line feeds only). indent: spaces in front of the
// line the value starts on; depth: 0 for the root.
void write_json_pretty(const JsonValue& value, std::string& out, int indent, int depth);
// The whole document as saved: pretty, a final line end, CR LF throughout.
std::string to_pretty_json(const JsonValue& value);
