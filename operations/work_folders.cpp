#include "operations/work_folders.h"

#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "operations/kit_places.h"

namespace {
bool all_digits(const std::wstring& text) {
    if (text.empty()) return false;
    for (wchar_t c : text)
        if (c < L'0' || c > L'9') return false;
    return true;
}
}  // namespace

bool is_work_folder_name(const std::wstring& name, const std::wstring& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    const std::wstring number = name.substr(prefix.size());
    const size_t underscore = number.find(L'_');
    if (underscore == std::wstring::npos) return all_digits(number);
    return all_digits(number.substr(0, underscore)) && all_digits(number.substr(underscore + 1));
}

bool make_work_folder(const std::wstring& parent, const std::wstring& prefix, WorkFolder& work) {
    if (parent.empty()) return false;
    const std::wstring base = join_path(parent, prefix + std::to_wstring(tick_count()));
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::wstring path = attempt == 1 ? base : base + L"_" + std::to_wstring(attempt);
        bool created = false;
        if (!make_folder(path, &created) || !created) continue;
        if (hold_file(work_lock_path(path), work.lock)) {
            work.path = path;
            return true;
        }
        // Another run clearing stopped work took it before its lock was held.
        remove_folder(path);
    }
    return false;
}

WorkFolder::~WorkFolder() {
    lock.let_go();
    if (!path.empty()) remove_tree(path);
}

void clear_stopped_work(const std::wstring& parent, const std::wstring& prefix) {
    if (parent.empty()) return;
    for (const FolderEntry& entry : list_folder(parent)) {
        if (!entry.is_folder || entry.is_link || !is_work_folder_name(entry.name, prefix)) continue;
        const std::wstring path = join_path(parent, entry.name);
        // A run at work holds its lock (or is letting it go): its folder stays.
        WorkFolder stopped;
        if (!hold_file(work_lock_path(path), stopped.lock)) continue;
        stopped.path = path;  // removed as it goes
    }
}
