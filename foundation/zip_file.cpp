#include "foundation/zip_file.h"

#include <windows.h>

#include "foundation/platform.h"

bool read_zip(const std::wstring& path, std::vector<ZipEntry>& entries, std::string& message) {
    entries.clear();
    std::string archive;
    if (!read_whole_file(path, archive, kZipArchiveCap)) {
        message = "no se puede leer el archivo";
        return false;
    }
    return read_zip_archive(archive, entries, message, oem_to_utf8);
}

bool write_zip(const std::wstring& path, const std::vector<ZipEntry>& entries, std::string& message) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const DosStamp stamp = dos_stamp(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    std::string archive;
    if (build_zip_archive(entries, stamp, archive)) {
        const std::wstring temporary = path + L".tmp";
        if (write_whole_file(temporary, archive) && replace_file(temporary, path)) return true;
        delete_file(temporary);
    }
    message = "no se puede escribir el .zip";
    return false;
}
