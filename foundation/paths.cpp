#include "foundation/paths.h"

std::wstring parent_folder(const std::wstring& path) {
    size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut);
}

std::wstring file_name_of(const std::wstring& path) {
    size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

std::wstring join_path(const std::wstring& folder, const std::wstring& relative) {
    if (folder.empty()) return relative;
    if (relative.empty()) return folder;
    const bool folder_ends = folder.back() == L'\\' || folder.back() == L'/';
    const bool relative_starts = relative.front() == L'\\' || relative.front() == L'/';
    if (folder_ends && relative_starts) return folder + relative.substr(1);
    if (folder_ends || relative_starts) return folder + relative;
    return folder + L'\\' + relative;
}
