#include "foundation/platform.h"

#include <algorithm>

#include <windows.h>
#include <tlhelp32.h>

#include "foundation/paths.h"
#include "foundation/scoped_handle.h"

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

// ---- Paths of any length ----------------------------------------------------

// A long path made whole (a relative one as the system would) and put in the
// form Windows takes at any length; empty when the system can't make it whole.
std::wstring long_form(const std::wstring& path) {
    const std::wstring form = long_path_form(path);
    if (form != path) return form;
    // Relative, or with a segment the system trims: the system's own rules first.
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return {};
    std::wstring full(size, L'\0');
    size = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (size == 0 || size >= full.size()) return {};
    full.resize(size);
    return long_path_form(full);
}

// A path as every wrapper hands it to the system: as given while it is
// short, else in its long form (see long_path_form).
class SystemPath {
public:
    explicit SystemPath(const std::wstring& path) : given_(path) {
        if (path.size() >= kLongPathFrom) long_ = long_form(path);
    }
    SystemPath(const SystemPath&) = delete;
    SystemPath& operator=(const SystemPath&) = delete;
    const wchar_t* c_str() const { return long_.empty() ? given_.c_str() : long_.c_str(); }

private:
    const std::wstring& given_;
    std::wstring long_;
};

// ---- Files another program holds for a moment --------------------------------

// The status behind the last error: only it tells a file that is being
// deleted (and goes once its last holder lets go) from one the kit may not touch.
using LastNtStatus = LONG(WINAPI*)();
const LastNtStatus last_nt_status = reinterpret_cast<LastNtStatus>(
    reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetLastNtStatus")));
constexpr LONG kStatusDeletePending = LONG(0xC0000056);

// A call as the retry sees it: the system's error, and whether it may pass
// once another program lets go of the file.
struct Outcome {
    DWORD error = ERROR_SUCCESS;
    bool passing = false;
    bool ok() const { return error == ERROR_SUCCESS; }
};

// The outcome of the call that has just failed on this thread: a sharing or
// lock violation, or access denied to a file being deleted, may pass.
Outcome failed_now() {
    const DWORD error = GetLastError();
    const bool deleting = error == ERROR_ACCESS_DENIED && last_nt_status && last_nt_status() == kStatusDeletePending;
    return {error, error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || deleting};
}

Outcome outcome_of(BOOL succeeded) { return succeeded ? Outcome{} : failed_now(); }

// Windows denies renaming, replacing or deleting a file (or renaming a folder
// with a file inside) that another program has open, in the same words as it
// denies a user without the right. When the kit could open the file for
// deleting, or another program holds it without sharing, the denial is such
// a hold and may pass; a read-only file, and a folder where a file belongs,
// are no hold.
Outcome with_denial_checked(Outcome outcome, const SystemPath& path, bool folder_expected) {
    if (outcome.ok() || outcome.passing || outcome.error != ERROR_ACCESS_DENIED) return outcome;
    ScopedHandle file(CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid()) {
        outcome.passing = failed_now().passing;
        return outcome;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info)) return outcome;
    const bool folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    outcome.passing = folder ? folder_expected : !(info.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
    return outcome;
}

// A scanner, the search indexer or a sync client opens a file for a moment,
// most often one just written: a call that fails only because of such a
// hold is tried again for about a second.
constexpr uint64_t kHoldWaitMs = 1000;
constexpr DWORD kHoldPollMs = 50;

template <class Attempt>
Outcome retrying(Attempt attempt) {
    Outcome outcome = attempt();
    const uint64_t start = GetTickCount64();
    while (!outcome.ok() && outcome.passing && GetTickCount64() - start < kHoldWaitMs) {
        Sleep(kHoldPollMs);
        outcome = attempt();
    }
    return outcome;
}

// A hold that outlasted the retry is worded as a file in use, whatever the
// system called it.
FileResult result_of(const Outcome& outcome) {
    if (outcome.ok()) return {};
    if (outcome.passing) return {FileFailure::InUse};
    return failure_from(outcome.error);
}

// CreateFileW, tried again while another program holds the file.
HANDLE open_file(const SystemPath& path, DWORD access, DWORD share, DWORD disposition, DWORD flags,
                 Outcome& outcome) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    outcome = retrying([&] {
        handle = CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
        return outcome_of(handle != INVALID_HANDLE_VALUE);
    });
    return handle;
}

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


std::wstring system_path(const std::wstring& path) { return SystemPath(path).c_str(); }

bool is_folder(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool is_file(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool is_known_file_number(uint64_t number) {
    // Some network redirectors give every file the number 0 (or all ones).
    return number != 0 && number != ~uint64_t(0);
}

std::wstring literal_path_form(const std::wstring& path) {
    if (path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\") || path.starts_with(L"\\??\\")) return path;
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    size = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (size == 0 || size >= full.size()) return path;
    full.resize(size);
    // A drive's root keeps its separator; no other folder ends with one.
    while (full.size() > 3 && full.back() == L'\\') full.pop_back();
    if (full.starts_with(L"\\\\.\\") || full.starts_with(L"\\\\?\\")) return path;  // a device
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

bool running_under_wine() {
    static const bool wine = [] {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll && GetProcAddress(ntdll, "wine_get_version");
    }();
    return wine;
}

bool links_can_look_plain() { return running_under_wine(); }

namespace {

// Where an open file or folder really is; empty when the system can't say.
std::wstring final_path_of(HANDLE file) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(file, buffer.data(), DWORD(buffer.size()), 0);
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

}  // namespace

std::wstring final_path(const std::wstring& path) {
    ScopedHandle file(CreateFileW(SystemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.valid() ? final_path_of(file.get()) : std::wstring();
}


void sleep_milliseconds(uint32_t milliseconds) { Sleep(milliseconds); }

bool is_process_running(const std::wstring& exe_name) {
    ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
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

FileResult read_folder(const std::wstring& folder, std::vector<FolderEntry>& entries, const std::wstring& suffix) {
    entries.clear();
    const std::wstring pattern = folder + L"\\*" + suffix;
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW(SystemPath(pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Nothing matches the suffix in a folder that is there: an empty listing.
        if (error == ERROR_FILE_NOT_FOUND && is_folder(folder)) return {};
        // A file in the folder's place is there, but no folder to list.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return is_file(folder) ? FileResult{FileFailure::Other} : FileResult{FileFailure::Missing};
        return failure_from(error);
    }
    do {
        std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        entries.push_back({name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, is_link_attribute(data)});
    } while (FindNextFileW(find, &data));
    // A listing cut short is no listing.
    const FileResult ended = GetLastError() == ERROR_NO_MORE_FILES ? FileResult{} : last_failure();
    FindClose(find);
    if (!ended) entries.clear();
    return ended;
}

FileResult read_folder_numbered(const std::wstring& folder, std::vector<FolderEntry>& entries, uint64_t& own_number,
                                std::wstring* real_place) {
    entries.clear();
    own_number = 0;
    ScopedHandle handle(CreateFileW(SystemPath(folder).c_str(), FILE_LIST_DIRECTORY,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle.valid()) return last_failure();
    if (real_place) *real_place = final_path_of(handle.get());
    // Entries are 8-byte aligned; 64 KiB holds a few hundred of them.
    thread_local std::vector<uint64_t> buffer(8192);
    FILE_INFO_BY_HANDLE_CLASS request = FileIdBothDirectoryRestartInfo;
    for (;;) {
        if (!GetFileInformationByHandleEx(handle.get(), request, buffer.data(), DWORD(buffer.size() * 8))) {
            const DWORD error = GetLastError();
            if (error == ERROR_NO_MORE_FILES) return {};
            // A file in the folder's place opens, but has no entries to list.
            const FileResult failed = error == ERROR_INVALID_PARAMETER ? FileResult{FileFailure::Other}
                                                                        : failure_from(error);
            entries.clear();  // a listing cut short is no listing
            return failed;
        }
        request = FileIdBothDirectoryInfo;
        const char* at = reinterpret_cast<const char*>(buffer.data());
        for (;;) {
            const auto* info = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(at);
            const std::wstring_view name(info->FileName, info->FileNameLength / sizeof(wchar_t));
            const uint64_t number = uint64_t(info->FileId.QuadPart);
            if (name == L".") {
                own_number = number;
            } else if (name != L"..") {
                const DWORD attributes = info->FileAttributes;
                // For a reparse point the listing gives its tag where the extended attributes' size goes.
                const bool reparse = attributes & FILE_ATTRIBUTE_REPARSE_POINT;
                const bool link = reparse && (info->EaSize == IO_REPARSE_TAG_SYMLINK ||
                                              info->EaSize == IO_REPARSE_TAG_MOUNT_POINT);
                entries.push_back({std::wstring(name), (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, link,
                                   reparse && !link, number});
            }
            if (info->NextEntryOffset == 0) break;
            at += info->NextEntryOffset;
        }
    }
}

std::vector<FolderEntry> list_folder(const std::wstring& folder, const std::wstring& suffix) {
    std::vector<FolderEntry> entries;
    read_folder(folder, entries, suffix);
    return entries;
}

bool make_folder(const std::wstring& path, bool* created) {
    if (created) *created = false;
    const SystemPath system_path(path);
    const Outcome made = retrying([&] { return outcome_of(CreateDirectoryW(system_path.c_str(), nullptr)); });
    if (made.ok()) {
        if (created) *created = true;
        return true;
    }
    // "Already exists" is only a success when what stands there is a folder.
    return made.error == ERROR_ALREADY_EXISTS && is_folder(path);
}

FileResult clear_file_attributes(const std::wstring& path) {
    const SystemPath system_path(path);
    return result_of(
        retrying([&] { return outcome_of(SetFileAttributesW(system_path.c_str(), FILE_ATTRIBUTE_NORMAL)); }));
}

FileResult hide_path(const std::wstring& path) {
    const SystemPath system_path(path);
    const DWORD attributes = GetFileAttributesW(system_path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return last_failure();
    return result_of(outcome_of(SetFileAttributesW(system_path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN)));
}

FileResult replace_file(const std::wstring& source, const std::wstring& target) {
    const SystemPath from(source), to(target);
    return result_of(retrying([&] {
        // Windows won't replace a file that another program has open.
        return with_denial_checked(outcome_of(MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)), to,
                                   false);
    }));
}

FileResult rename_path(const std::wstring& source, const std::wstring& target) {
    const SystemPath from(source), to(target);
    return result_of(retrying([&] {
        // Windows won't rename a folder while a file in it is open.
        return with_denial_checked(outcome_of(MoveFileW(from.c_str(), to.c_str())), from, true);
    }));
}

FileResult copy_file(const std::wstring& source, const std::wstring& target, bool overwrite) {
    const SystemPath from(source), to(target);
    return result_of(
        retrying([&] { return outcome_of(CopyFileW(from.c_str(), to.c_str(), overwrite ? FALSE : TRUE)); }));
}

FileResult copy_file_through(const std::wstring& source, const std::wstring& target, const ByteSink& sink,
                             bool flush) {
    const SystemPath from_path(source), to_path(target);
    // The attributes by path: asking the open handle for them costs more
    // under Wine than the copy of a small file.
    const DWORD attributes = GetFileAttributesW(from_path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return last_failure();
    Outcome opened;
    ScopedHandle from(open_file(from_path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, opened));
    if (!from.valid()) return result_of(opened);
    FileResult result;
    {
        ScopedHandle to(open_file(to_path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, opened));
        if (!to.valid()) return result_of(opened);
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
        DeleteFileW(to_path.c_str());
        return result;
    }
    // The source's attributes, as the system's copy keeps them (a read-only
    // game file comes back read-only); set once the file is whole.
    const DWORD kept = attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    if (kept != 0) SetFileAttributesW(to_path.c_str(), kept);
    return {};
}

FileResult read_file_pieces(const std::wstring& path, uint64_t cap, const ByteSink& sink) {
    Outcome opened;
    ScopedHandle file(open_file(SystemPath(path), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                          opened));
    if (!file.valid()) return result_of(opened);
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

FileResult read_file_pieces_until(const std::wstring& path, const std::function<bool(std::string_view)>& sink) {
    Outcome opened;
    ScopedHandle file(open_file(SystemPath(path), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                          opened));
    if (!file.valid()) return result_of(opened);
    char* piece = piece_buffer();
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.get(), piece, kPieceSize, &read, nullptr)) return last_failure();
        if (read == 0 || !sink(std::string_view(piece, read))) return {};
    }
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
    // No retry here: a holder is what the lock is for, and its taker waits.
    HANDLE handle = CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return last_failure();
    held.handle_ = handle;
    return {};
}

FileResult read_whole_file(const std::wstring& path, std::string& out, uint64_t cap) {
    out.clear();
    Outcome opened;
    ScopedHandle file(open_file(SystemPath(path), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, opened));
    if (!file.valid()) return result_of(opened);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return last_failure();
    const uint64_t total = static_cast<uint64_t>(size.QuadPart);
    if (total > cap) return {FileFailure::TooLarge};
    out.resize(static_cast<size_t>(total));
    uint64_t done = 0;
    while (done < total) {
        DWORD chunk = static_cast<DWORD>(std::min<uint64_t>(total - done, 1u << 30));
        DWORD read = 0;
        if (!ReadFile(file.get(), out.data() + done, chunk, &read, nullptr)) return last_failure();
        if (read == 0) return {FileFailure::Other};  // the file shrank under us
        done += read;
    }
    return {};
}

FileResult read_file_64m(const std::wstring& path, std::string& out) { return read_whole_file(path, out, kReadCap64M); }

namespace {

FileResult write_bytes(const std::wstring& path, const std::string& bytes, bool flush) {
    Outcome opened;
    ScopedHandle file(open_file(SystemPath(path), GENERIC_WRITE, 0, CREATE_ALWAYS, 0, opened));
    if (!file.valid()) return result_of(opened);
    // WriteFile takes 32-bit counts: write in chunks and insist on every byte.
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return {FileFailure::Other};
        done += written;
    }
    // On the handle that wrote: reopening the file to flush it would fail
    // while a scanner looks at it.
    if (flush && !FlushFileBuffers(file.get())) return {FileFailure::Other};
    return {};
}

}  // namespace

bool write_whole_file(const std::wstring& path, const std::string& bytes, bool flush) {
    return write_bytes(path, bytes, flush);
}

FileResult save_whole_file(const std::wstring& path, const std::string& bytes, bool flush) {
    const std::wstring temporary = temporary_path_of(path);
    FileResult saved = write_bytes(temporary, bytes, flush);
    if (saved) saved = replace_file(temporary, path);
    if (!saved) delete_file(temporary);
    return saved;
}

bool remove_folder(const std::wstring& path) {
    const SystemPath system_path(path);
    return retrying([&] { return outcome_of(RemoveDirectoryW(system_path.c_str())); }).ok();
}

FileResult delete_with_retries(const std::function<DeleteTry()>& attempt) {
    bool held = false;
    return result_of(retrying([&] {
        const DeleteTry tried = attempt();
        // Gone after a try that found it held: another program had deleted
        // it, and the system finished that when the file was let go.
        if (held && (tried.error == ERROR_FILE_NOT_FOUND || tried.error == ERROR_PATH_NOT_FOUND)) return Outcome{};
        held = held || tried.held;
        return Outcome{tried.error, tried.held};
    }));
}

FileResult delete_file(const std::wstring& path) {
    const SystemPath system_path(path);
    return delete_with_retries([&] {
        const Outcome outcome =
            with_denial_checked(outcome_of(DeleteFileW(system_path.c_str())), system_path, false);
        return DeleteTry{outcome.error, outcome.passing};
    });
}
