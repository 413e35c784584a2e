#pragma once
// Whole JSON files: read and parsed, or written pretty through "<path>.tmp".
#include <string>

#include "foundation/json_value.h"
#include "foundation/platform.h"

// False when the file can't be read (64 MiB cap) or doesn't parse; the value
// is untouched on failure. The message, when asked for, says why: the read's
// failure in the interface language (read_failure_text; a path that names no
// file is Missing), or the parser's complaint with line and column, in
// Spanish. `read_failure` gets the read's failure, None for text that was
// read and doesn't parse: only such a file is broken.
bool load_json_file(const std::wstring& path, JsonValue& value, std::string* message = nullptr,
                    FileFailure* read_failure = nullptr);
// Writes the pretty text to the path with ".tmp" added, then moves it over
// the path; on failure the temporary file is deleted and the target is left
// as it was.
bool save_json_file(const std::wstring& path, const JsonValue& value);
