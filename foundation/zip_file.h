#pragma once
// .zip archives on disk. Messages are Spanish whatever the interface language.
#include <string>
#include <vector>

#include "foundation/zip_format.h"

// The members of the archive in central-directory order, or false with the
// reason it is refused (and, when asked, its code). `entries` is emptied first.
bool read_zip(const std::wstring& path, std::vector<ZipEntry>& entries, std::string& message,
              ZipRefusal* refusal = nullptr);

enum class ZipWriteFailure { None, TooLarge, CannotWrite };
// Writes the entries as stored members through a temporary file beside the
// archive; false with "no se puede escribir el .zip" when that fails
// (CannotWrite) or the entries do not fit an archive the kit can read back
// (TooLarge).
bool write_zip(const std::wstring& path, const std::vector<ZipEntry>& entries, std::string& message,
               ZipWriteFailure* failure = nullptr);
