#pragma once
// The one rule for a mod's own files that are read-only: whatever the kit
// changes in a mod it may change, as the installer does in the game, so the
// read-only mark is taken off before a file is replaced or deleted. Windows
// refuses to replace or delete a read-only file while Wine replaces one all
// the same; with the mark off first both behave alike.
#include <string>

#include "foundation/json_value.h"

// Deletes the file at the full path; true when no file stands there
// afterwards (also when there was none).
bool delete_file_in_mod(const std::wstring& path);
// Writes the value over the file at the full path (made when missing)
// through a temporary file; false when the file is not replaced.
bool save_json_in_mod(const std::wstring& path, const JsonValue& value);
