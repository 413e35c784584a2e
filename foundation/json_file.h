#pragma once
// Whole JSON files: read and parsed, or written pretty through "<path>.tmp".
#include <string>

#include "foundation/json_value.h"

// False when the file can't be opened or read (64 MiB cap) or doesn't parse;
// the message (Spanish, when asked for) says which, with line and column for
// a syntax error. The value is untouched on failure.
bool load_json_file(const std::wstring& path, JsonValue& value, std::string* message = nullptr);
// Writes the pretty text to the path with ".tmp" added, then moves it over
// the path; on failure the temporary file is deleted and the target is left
// as it was.
bool save_json_file(const std::wstring& path, const JsonValue& value);
