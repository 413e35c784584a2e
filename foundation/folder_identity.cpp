/*
 * Turns paths into keys and folders into identities, so that two spellings can be compared. Path
 * keys are built by making the path whole, asking the system for its real place and folding the
 * result; same_folder and is_within compare nothing but those keys. Folder ids come from an open
 * handle instead, or from a parent's listing combined with the parent's volume, and so do not
 * depend on spelling.
 */
#include "foundation/folder_identity.h"

#include <windows.h>

#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "foundation/scoped_handle.h"

namespace {

// A path the system handed back in its "\\?\" form, as a drive or network path.
std::wstring without_long_prefix(const std::wstring& path) {
    // Tested first, since this prefix also begins with the shorter one: \\?\UNC\server\share
    // becomes \\server\share, where cutting only four characters would leave UNC\server\share.
    if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + path.substr(8);
    if (path.starts_with(L"\\\\?\\")) return path.substr(4);
    return path;
}

// The path with its 8.3 short names made long; as given when the system can't.
std::wstring long_names(const std::wstring& path) {
    const std::wstring given = system_path(path);
    // Asked with no buffer, the call returns the size including the terminator; the second call
    // returns the length without it. A length that reaches the size means the path changed in
    // between, and the given path is kept.
    const DWORD size = GetLongPathNameW(given.c_str(), nullptr, 0);
    if (size == 0) return path;
    std::wstring long_form(size, L'\0');
    const DWORD length = GetLongPathNameW(given.c_str(), long_form.data(), size);
    if (length == 0 || length >= size) return path;
    long_form.resize(length);
    return without_long_prefix(long_form);
}

std::wstring parent_of(const std::wstring& path) {
    std::wstring parent = parent_folder(path);
    if (parent.size() == 2 && parent[1] == L':') parent += L'\\';  // a drive's root, not its current folder
    return parent;
}

}  // namespace

std::wstring whole_path(const std::wstring& path) {
    return path.empty() ? path : without_long_prefix(literal_path_form(path));
}

std::wstring whole_path_in(const std::wstring& path, const std::wstring& base) {
    if (path.empty()) return path;
    const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    const bool drive = path.size() >= 2 && path[1] == L':';
    const bool rooted = !drive && separator(path[0]);
    // Whole already: a drive with a separator after it (C:\x), or two leading separators. One
    // leading separator, or C:x, still needs the base.
    if ((drive && path.size() >= 3 && separator(path[2])) || (rooted && path.size() >= 2 && separator(path[1])))
        return whole_path(path);
    const std::wstring whole_base = whole_path(base);
    const bool base_drive = whole_base.size() >= 2 && whole_base[1] == L':';
    // With base D:\kit, \x becomes D:\x. A base without a drive letter lends nothing, and
    // whole_path reads the path alone.
    if (rooted) return whole_path(base_drive ? whole_base.substr(0, 2) + path : path);
    if (drive) {
        // With base C:\kit, c:x drops its own drive and becomes C:\kit\x; letter case does not
        // matter.
        const bool same_drive = base_drive && lower_char(whole_base[0]) == lower_char(path[0]);
        return whole_path(same_drive ? join_path(whole_base, path.substr(2)) : path);
    }
    return whole_path(join_path(whole_base, path));
}

std::wstring folder_identity_key(const std::wstring& path) {
    if (path.empty()) return {};
    const std::wstring whole = whole_path(path);
    std::wstring place = final_path(whole);
    if (place.empty()) {
        // Not there (or not to be opened): the longest part of it that is.
        place = long_names(whole);
        // Climbs one name at a time until a parent resolves. If only D:\a exists, D:\a\b\c gathers
        // c, then b\c, and the real place of D:\a gets b\c added. If nothing resolves, the
        // long-name form stands.
        std::wstring rest;
        for (std::wstring at = place;;) {
            const std::wstring parent = parent_of(at);
            if (parent.size() < 3 || parent.size() >= at.size()) break;
            const std::wstring name = file_name_of(at);
            rest = rest.empty() ? name : name + L"\\" + rest;
            at = parent;
            if (const std::wstring real = final_path(at); !real.empty()) {
                place = join_path(real, rest);
                break;
            }
        }
    }
    while (!place.empty() && (place.back() == L'\\' || place.back() == L'/')) place.pop_back();
    // Trailing separators are gone by now, even a drive root's, which is_within relies on when it
    // adds its own.
    return file_system_key(place);
}

bool same_folder(const std::wstring& a, const std::wstring& b) {
    return folder_identity_key(a) == folder_identity_key(b);
}

bool is_within(const std::wstring& inner, const std::wstring& folder) {
    const std::wstring inner_key = folder_identity_key(inner), folder_key = folder_identity_key(folder);
    // The added separator keeps D:\mods2 from counting as inside D:\mods. An empty folder path
    // contains nothing.
    return !folder_key.empty() && (inner_key == folder_key || inner_key.starts_with(folder_key + L"\\"));
}

std::wstring name_on_disk(const std::wstring& path) {
    std::wstring given = path;
    while (given.size() > 1 && (given.back() == L'\\' || given.back() == L'/')) given.pop_back();
    // The search below would take these characters as a pattern and could return the name of some
    // other entry.
    if (given.find_first_of(L"*?") != std::wstring::npos) return {};
    WIN32_FIND_DATAW data{};
    const HANDLE find = FindFirstFileW(system_path(given).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return {};
    FindClose(find);
    return data.cFileName;
}

namespace {

// A drive's root as a folder ("D:" alone is the drive's current folder).
std::wstring as_folder(const std::wstring& path) {
    return path.size() == 2 && path[1] == L':' ? path + L"\\" : path;
}

}  // namespace

bool read_folder_id(const std::wstring& path, FolderId& id) {
    if (path.empty()) return false;
    // Backup semantics are required to open a folder at all. Full sharing lets others go on
    // reading, writing or deleting in the meantime.
    ScopedHandle folder(CreateFileW(system_path(as_folder(path)).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!folder.valid() || !GetFileInformationByHandle(folder.get(), &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // Widened before the shift, as a 32-bit value can't be shifted by 32: high 1 and low 5 give
    // 4294967301.
    const uint64_t number = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    if (!is_known_file_number(number)) return false;
    id = {info.dwVolumeSerialNumber, number};
    return true;
}

bool list_folders_with_ids(const std::wstring& given, std::vector<FolderWithId>& folders) {
    folders.clear();
    const std::wstring parent = as_folder(given);
    FolderId parent_id;
    std::vector<FolderEntry> entries;
    uint64_t own_number = 0;
    std::wstring parent_place;
    // The parent's id supplies the volume for its children, and its real place is what reparse
    // points are checked against; without either, the list stays empty.
    if (!read_folder_id(parent, parent_id) || !read_folder_numbered(parent, entries, own_number, &parent_place))
        return false;
    for (const FolderEntry& entry : entries) {
        if (!entry.is_folder || entry.is_link) continue;
        const std::wstring path = join_path(parent, entry.name);
        // A reparse point of another kind (a cloud folder's placeholder, or a
        // link as Wine shows it) is taken only where it really stands.
        if (entry.is_reparse_point &&
            file_system_key(final_path(path)) != file_system_key(join_path(parent_place, entry.name)))
            continue;
        // A listing entry carries a file number but no volume. When the number is unusable,
        // read_folder_id replaces both halves.
        FolderId id{parent_id.volume, entry.number};
        // The listing's number is the one the folder's handle gives; where
        // the listing gives none, the folder is asked.
        if (!is_known_file_number(entry.number) && !read_folder_id(path, id)) continue;
        folders.push_back({entry.name, id});
    }
    return true;
}
