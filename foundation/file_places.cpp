#include "foundation/file_places.h"

#include <windows.h>

#include "foundation/platform.h"

namespace {
bool starts_with(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

bool folder_takes_new_files(const std::wstring& folder) {
    // A name of its own, never opened over a file that is there already: the
    // try deletes what it made and nothing else.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::wstring probe = folder + L"\\~talleron_prueba_" + std::to_wstring(attempt) + L".tmp";
        HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return true;
        }
        const DWORD error = GetLastError();
        // Another kit's try of the same name, at the same moment, or a file a
        // user left with that name: the next name.
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS && error != ERROR_SHARING_VIOLATION)
            return false;
    }
    return false;
}

bool on_network_drive(const std::wstring& path) {
    if (starts_with(path, L"\\\\?\\UNC\\")) return true;
    if (starts_with(path, L"\\\\?\\") || starts_with(path, L"\\\\.\\")) {
        const std::wstring rest = path.substr(4);
        return rest.size() >= 2 && rest[1] == L':' && on_network_drive(rest);
    }
    if (starts_with(path, L"\\\\") || starts_with(path, L"//")) return true;
    if (path.size() < 2 || path[1] != L':') return false;
    const wchar_t root[] = {path[0], L':', L'\\', L'\0'};
    return GetDriveTypeW(root) == DRIVE_REMOTE;
}

bool read_file_stamp(const std::wstring& path, FileStamp& stamp) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(system_path(path).c_str(), GetFileExInfoStandard, &data)) return false;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    stamp.size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.write_time = (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    return true;
}
