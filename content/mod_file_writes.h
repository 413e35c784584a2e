#pragma once
// The one rule for a mod's own files that are read-only: whatever the kit
// changes in a mod it may change, as the installer does in the game, so the
// read-only mark is taken off before a file is replaced or deleted. Windows
// refuses to replace or delete a read-only file while Wine replaces one all
// the same; with the mark off first both behave alike. Each change is told
// first to a run that watches the mod's changes (operations/mod_change_watch.h).
#include <string>

#include "foundation/json_value.h"
#include "foundation/platform.h"

// Deletes the file at the full path; succeeds when no file stands there
// afterwards (also when there was none), else says why it stays.
FileResult delete_file_in_mod(const std::wstring& path);
// Writes the value over the file at the full path (made when missing, with
// the folders above it) through a temporary file; false when the file is
// not replaced.
bool save_json_in_mod(const std::wstring& path, const JsonValue& value);
// Copies the source to the full path, where no file may stand yet (making
// the folders above it), through a temporary file, so that a copy stopped part-way leaves only that behind;
// the copy is left without a read-only mark.
bool copy_file_into_mod(const std::wstring& source, const std::wstring& path);
