/*
 * Splits, joins and rewrites path strings without touching the disk, taking '\' and '/' alike as
 * separators. long_path_form does the most: it picks out the drive or share, then rebuilds the
 * rest segment by segment behind the prefix. A long path it can't rewrite comes back unchanged,
 * and long_form in platform.cpp takes that as its cue to have the system make the path whole and
 * try again.
 */
#include "foundation/paths.h"

std::wstring parent_folder(const std::wstring& path) {
    size_t cut = path.find_last_of(L"\\/");
    // The separator goes too, so C:\a gives C: and not C:\.
    return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut);
}

std::wstring file_name_of(const std::wstring& path) {
    size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

std::wstring temporary_path_of(const std::wstring& target) { return target + kTemporarySuffix; }

std::wstring join_path(const std::wstring& folder, const std::wstring& relative) {
    if (folder.empty()) return relative;
    if (relative.empty()) return folder;
    const bool folder_ends = folder.back() == L'\\' || folder.back() == L'/';
    const bool relative_starts = relative.front() == L'\\' || relative.front() == L'/';
    if (folder_ends && relative_starts) return folder + relative.substr(1);
    if (folder_ends || relative_starts) return folder + relative;
    return folder + L'\\' + relative;
}

namespace {

bool is_separator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool is_drive_letter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

}  // namespace

std::wstring long_path_form(const std::wstring& path) {
    if (path.size() < kLongPathFrom) return path;
    std::wstring prefix;
    size_t rest = 0;  // where the segments after the drive or the share begin
    // The length check above is what makes indexes 0 to 2 valid here and below.
    if (is_drive_letter(path[0]) && path[1] == L':' && is_separator(path[2])) {
        prefix = L"\\\\?\\" + path.substr(0, 2);
        rest = 3;
    } else if (is_separator(path[0]) && is_separator(path[1])) {
        // A device form is passed on as it is.
        if (path[2] == L'?' || path[2] == L'.') return path;
        const size_t server_end = path.find_first_of(L"\\/", 2);
        if (server_end == 2 || server_end == std::wstring::npos) return path;
        size_t share_end = path.find_first_of(L"\\/", server_end + 1);
        if (share_end == std::wstring::npos) share_end = path.size();
        if (share_end == server_end + 1) return path;
        prefix = L"\\\\?\\UNC\\" + path.substr(2, server_end - 2) + L"\\" +
                 path.substr(server_end + 1, share_end - server_end - 1);
        rest = share_end;
    } else {
        return path;  // relative, or rooted without a drive: the system's own rules hold
    }
    std::wstring form = prefix;
    const size_t root_size = form.size();
    size_t start = rest;
    while (start < path.size()) {
        size_t end = start;
        while (end < path.size() && !is_separator(path[end])) ++end;
        const std::wstring segment = path.substr(start, end - start);
        start = end + 1;
        if (segment.empty() || segment == L".") continue;
        if (segment == L"..") {
            // Cuts the last segment together with its separator. At the root nothing is cut, so
            // C:\..\a becomes \\?\C:\a.
            if (form.size() > root_size) form.resize(form.find_last_of(L'\\'));
            continue;
        }
        // Tested after "." and "..", which end in a dot too but have been dealt with by now.
        if (segment.back() == L'.' || segment.back() == L' ') return path;
        form += L'\\';
        form += segment;
    }
    // A final separator is kept, and a bare root gets one: C:\a\.. ends as \\?\C:\, since \\?\C:
    // would name the volume, not its top folder.
    if (is_separator(path.back()) || form.size() == root_size) form += L'\\';
    return form;
}
