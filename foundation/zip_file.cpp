/*
 * Connects the in-memory zip code to the disk. Reading loads the whole archive before parsing it;
 * writing builds every byte before saving, so entries that don't fit leave the old file untouched.
 */
#include "foundation/zip_file.h"

#include "foundation/platform.h"

bool read_zip(const std::wstring& path, std::vector<ZipEntry>& entries, std::string& message,
              ZipRefusal* refusal) {
    entries.clear();
    std::string archive;
    if (const FileResult read = read_whole_file(path, archive, kZipArchiveCap); !read) {
        // AccessDenied, TooLarge and Other all become Unreadable, so an archive over the cap gets
        // no code of its own.
        const ZipFailure failure = read.failure == FileFailure::Missing ? ZipFailure::Missing
                                   : read.failure == FileFailure::InUse ? ZipFailure::InUse
                                                                        : ZipFailure::Unreadable;
        if (refusal != nullptr) {
            *refusal = ZipRefusal{};
            refusal->failure = failure;
        }
        message = "no se puede leer el archivo";
        return false;
    }
    return read_zip_archive(archive, entries, message, oem_to_utf8, refusal);
}

bool write_zip(const std::wstring& path, const std::vector<ZipEntry>& entries, std::string& message,
               ZipWriteFailure* failure) {
    const LocalTime now = local_time();
    const DosStamp stamp = dos_stamp(now.year, now.month, now.day, now.hour, now.minute, now.second);
    std::string archive;
    // Stands unless the build passes; from then on only the save can fail.
    ZipWriteFailure why = ZipWriteFailure::TooLarge;
    if (build_zip_archive(entries, stamp, archive)) {
        if (save_whole_file(path, archive)) {
            if (failure != nullptr) *failure = ZipWriteFailure::None;
            return true;
        }
        why = ZipWriteFailure::CannotWrite;
    }
    if (failure != nullptr) *failure = why;
    // Both failures share this text; only the code tells them apart.
    message = "no se puede escribir el .zip";
    return false;
}
