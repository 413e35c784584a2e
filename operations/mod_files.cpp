#include "operations/mod_files.h"

#include "foundation/folder_tree.h"
#include "foundation/paths.h"

bool is_clutter_file(const std::wstring& name) {
    const std::wstring lower = path_key(name);  // a bare name: only its ASCII letters fold
    if (lower == L"thumbs.db" || lower == L"desktop.ini" || lower == L".ds_store") return true;
    if (lower.starts_with(L".") || lower.starts_with(L"~$")) return true;
    return lower.ends_with(L".tmp");
}

void list_mod_files(const std::wstring& root, const std::wstring& prefix, std::vector<std::wstring>& files) {
    list_files_under(root, prefix, files, is_clutter_file);
}
