#include "foundation/platform.h"

#include <algorithm>

#include <windows.h>
#include <tlhelp32.h>

namespace {

std::wstring multibyte_to_wide(UINT code_page, const std::string& text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    int units = MultiByteToWideChar(code_page, 0, text.data(), length, nullptr, 0);
    if (units <= 0) return {};
    std::wstring out(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(code_page, 0, text.data(), length, out.data(), units);
    return out;
}

class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() { if (valid()) CloseHandle(h_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return h_ != nullptr && h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }
private:
    HANDLE h_;
};

FileResult failure_from(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED: return {FileFailure::AccessDenied};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return {FileFailure::InUse};
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return {FileFailure::Missing};
    default: return {FileFailure::Other};
    }
}

// The reason of the call that has just failed on this thread.
FileResult last_failure() { return failure_from(GetLastError()); }

FileResult result_of(BOOL succeeded) { return succeeded ? FileResult{} : last_failure(); }

constexpr DWORD kPieceSize = 64u << 10;

// One buffer per thread for copies and piecewise reads: allocating it for
// every file costs more than the copy of a small file.
char* piece_buffer() {
    thread_local std::vector<char> buffer(kPieceSize);
    return buffer.data();
}

bool is_link_attribute(const WIN32_FIND_DATAW& data) {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    return data.dwReserved0 == IO_REPARSE_TAG_SYMLINK || data.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT;
}

}  // namespace

std::wstring utf8_to_wide(const std::string& text) { return multibyte_to_wide(CP_UTF8, text); }

std::string wide_to_utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), bytes, nullptr, nullptr);
    return out;
}

std::string oem_to_utf8(const std::string& text) {
    return wide_to_utf8(multibyte_to_wide(CP_OEMCP, text));
}

wchar_t lower_char(wchar_t c) {
    wchar_t buffer[1] = {c};
    CharLowerBuffW(buffer, 1);
    return buffer[0];
}

std::wstring program_path() {
    // Grow the buffer until the whole path fits: a cut path would point elsewhere.
    for (DWORD size = MAX_PATH; size <= 65536; size *= 2) {
        std::wstring buffer(size, L'\0');
        SetLastError(ERROR_SUCCESS);
        DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
        if (length == 0) return {};
        if (length < size && GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            buffer.resize(length);
            return buffer;
        }
    }
    return {};
}

LocalTime local_time() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return LocalTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

std::wstring temp_folder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    if (length == 0 || length > MAX_PATH) return {};
    return std::wstring(buffer, length);
}

uint64_t tick_count() { return GetTickCount64(); }


bool is_folder(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool is_file(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool folder_identity(const std::wstring& path, FileIdentity& identity) {
    Handle folder(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!folder.valid()) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(folder.get(), &info)) return false;
    identity.volume = info.dwVolumeSerialNumber;
    identity.index = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

std::wstring final_path(const std::wstring& path) {
    Handle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) return {};
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(file.get(), buffer.data(), DWORD(buffer.size()), 0);
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(length + 1);
    }
    if (buffer.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + buffer.substr(8);
    if (buffer.starts_with(L"\\\\?\\")) return buffer.substr(4);
    return buffer;
}


void sleep_milliseconds(uint32_t milliseconds) { Sleep(milliseconds); }

bool start_process(const std::wstring& program, const std::wstring& working_folder) {
    std::wstring command_line = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        working_folder.empty() ? nullptr : working_folder.c_str(), &startup, &info))
        return false;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}

bool is_process_running(const std::wstring& exe_name) {
    Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    auto ascii_lower = [](wchar_t c) { return (c >= L'A' && c <= L'Z') ? wchar_t(c + 32) : c; };
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        std::wstring name = entry.szExeFile;
        if (name.size() != exe_name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) same = ascii_lower(name[i]) == ascii_lower(exe_name[i]);
        if (same) return true;
    }
    return false;
}

std::vector<FolderEntry> list_folder(const std::wstring& folder, const std::wstring& suffix) {
    std::vector<FolderEntry> entries;
    std::wstring pattern = folder + L"\\*" + suffix;
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return entries;
    do {
        std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        entries.push_back({name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, is_link_attribute(data)});
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return entries;
}

bool make_folder(const std::wstring& path, bool* created) {
    if (created) *created = false;
    if (CreateDirectoryW(path.c_str(), nullptr)) {
        if (created) *created = true;
        return true;
    }
    // "Already exists" is only a success when what stands there is a folder.
    return GetLastError() == ERROR_ALREADY_EXISTS && is_folder(path);
}

FileResult clear_file_attributes(const std::wstring& path) {
    return result_of(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL));
}

FileResult hide_path(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return last_failure();
    return result_of(SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN));
}

FileResult replace_file(const std::wstring& source, const std::wstring& target, bool flush) {
    if (flush) {
        // A read-only file can't be opened for writing, and flushing needs a
        // writable handle: the attributes come back once it is flushed.
        const DWORD attributes = GetFileAttributesW(source.c_str());
        const bool read_only = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
        if (read_only) SetFileAttributesW(source.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
        FileResult flushed;
        {
            Handle file(CreateFileW(source.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
            flushed = file.valid() && FlushFileBuffers(file.get()) ? FileResult{} : last_failure();
        }
        if (read_only) SetFileAttributesW(source.c_str(), attributes);
        if (!flushed) return flushed;
    }
    return result_of(MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING));
}

FileResult rename_path(const std::wstring& source, const std::wstring& target) {
    return result_of(MoveFileW(source.c_str(), target.c_str()));
}

FileResult copy_file(const std::wstring& source, const std::wstring& target, bool overwrite) {
    return result_of(CopyFileW(source.c_str(), target.c_str(), overwrite ? FALSE : TRUE));
}

FileResult copy_file_through(const std::wstring& source, const std::wstring& target, const ByteSink& sink,
                             bool flush) {
    // The attributes by path: asking the open handle for them costs more
    // under Wine than the copy of a small file.
    const DWORD attributes = GetFileAttributesW(source.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return last_failure();
    Handle from(CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!from.valid()) return last_failure();
    FileResult result;
    {
        Handle to(CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr));
        if (!to.valid()) return last_failure();
        char* piece = piece_buffer();
        for (;;) {
            DWORD read = 0;
            if (!ReadFile(from.get(), piece, kPieceSize, &read, nullptr)) {
                result = last_failure();
                break;
            }
            if (read == 0) break;
            DWORD written = 0;
            if (!WriteFile(to.get(), piece, read, &written, nullptr) || written != read) {
                result = last_failure();
                if (result) result = {FileFailure::Other};
                break;
            }
            if (sink) sink(std::string_view(piece, read));
        }
        if (result) {
            FILETIME written{};
            if (GetFileTime(from.get(), nullptr, nullptr, &written)) SetFileTime(to.get(), nullptr, nullptr, &written);
            if (flush && !FlushFileBuffers(to.get())) result = last_failure();
        }
    }
    if (!result) {
        DeleteFileW(target.c_str());
        return result;
    }
    // The source's attributes, as the system's copy keeps them (a read-only
    // game file comes back read-only); set once the file is whole.
    const DWORD kept = attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    if (kept != 0) SetFileAttributesW(target.c_str(), kept);
    return {};
}

FileResult read_file_pieces(const std::wstring& path, uint64_t cap, const ByteSink& sink) {
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) return last_failure();
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return last_failure();
    const uint64_t total = static_cast<uint64_t>(size.QuadPart);
    if (total > cap) return {FileFailure::TooLarge};
    char* piece = piece_buffer();
    uint64_t done = 0;
    while (done < total) {
        const DWORD chunk = static_cast<DWORD>(std::min<uint64_t>(total - done, kPieceSize));
        DWORD read = 0;
        if (!ReadFile(file.get(), piece, chunk, &read, nullptr)) return last_failure();
        if (read == 0) return {FileFailure::Other};  // the file shrank under us
        sink(std::string_view(piece, read));
        done += read;
    }
    return {};
}

HeldFile::~HeldFile() { let_go(); }

HeldFile::HeldFile(HeldFile&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
    if (this != &other) {
        let_go();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

void HeldFile::let_go() {
    if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
}

FileResult hold_file(const std::wstring& path, HeldFile& held) {
    held.let_go();
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return last_failure();
    held.handle_ = handle;
    return {};
}

bool read_whole_file(const std::wstring& path, std::string& out, uint64_t cap) {
    out.clear();
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.valid()) return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return false;
    const uint64_t total = static_cast<uint64_t>(size.QuadPart);
    if (total > cap) return false;
    out.resize(static_cast<size_t>(total));
    uint64_t done = 0;
    while (done < total) {
        DWORD chunk = static_cast<DWORD>(std::min<uint64_t>(total - done, 1u << 30));
        DWORD read = 0;
        if (!ReadFile(file.get(), out.data() + done, chunk, &read, nullptr) || read == 0) return false;
        done += read;
    }
    return true;
}

bool read_file_64m(const std::wstring& path, std::string& out) { return read_whole_file(path, out, kReadCap64M); }

bool write_whole_file(const std::wstring& path, const std::string& bytes) {
    Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!file.valid()) return false;
    // WriteFile takes 32-bit counts: write in chunks and insist on every byte.
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

bool remove_folder(const std::wstring& path) { return RemoveDirectoryW(path.c_str()) != 0; }

FileResult delete_file(const std::wstring& path) { return result_of(DeleteFileW(path.c_str())); }
