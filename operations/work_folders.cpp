#include "operations/work_folders.h"

#include "foundation/folder_identity.h"
#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "foundation/pause_for_tests.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"

namespace {

constexpr const char* kMarkerText =
    "Carpeta de trabajo de Talleron: se borra sola. / Talleron's work folder: it goes by itself.\r\n";

bool all_digits(const std::wstring& text) {
    if (text.empty()) return false;
    for (wchar_t c : text)
        if (c < L'0' || c > L'9') return false;
    return true;
}

}  // namespace

bool is_work_folder_name(const std::wstring& name, const std::wstring& prefix) {
    if (name.size() <= prefix.size() || path_key(name.substr(0, prefix.size())) != path_key(prefix)) return false;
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
            work.path = path;  // removed again if the marker can't be written
            return write_whole_file(work_marker_path(path), kMarkerText);
        }
        // Another run clearing stopped work took it before its lock was held.
        remove_folder(path);
    }
    return false;
}

WorkFolder::~WorkFolder() {
    if (path.empty()) {
        lock.let_go();
        return;
    }
    // What the run left in the folder goes while its lock is held: a run
    // that takes the folder once it is let go finds nothing of this one's to
    // finish. The lock's file goes as the lock is let go, and the marker
    // last: a removal stopped half-way leaves a folder that the next run
    // still knows for the kit's own.
    const std::wstring marker = work_marker_path(path);
    const std::wstring lock_file = work_lock_path(path);
    for (const FolderEntry& entry : list_folder(path)) {
        const std::wstring inner = join_path(path, entry.name);
        if (same_path(inner, marker) || same_path(inner, lock_file)) continue;
        if (entry.is_folder && !entry.is_link) remove_tree(inner);
        else if (entry.is_folder) remove_folder(inner);
        else delete_file(inner);
    }
    lock.let_go();
    pause_when_asked(L"soltar");
    delete_file(marker);
    remove_folder(path);
}

namespace {

// Each stopped folder of the kit's making in `parent` (none that holds
// `keep`), its lock held while `finish` looks at it; removed afterwards when
// `finish` says so, else left (its lock let go) for a later run.
void visit_stopped_work(const std::wstring& parent, const std::wstring& prefix, const std::wstring& keep,
                        const std::function<bool(const std::wstring& folder)>& finish) {
    if (parent.empty()) return;
    for (const FolderEntry& entry : list_folder(parent)) {
        if (!entry.is_folder || entry.is_link || !is_work_folder_name(entry.name, prefix)) continue;
        const std::wstring path = join_path(parent, entry.name);
        if (!keep.empty() && is_within(keep, path)) continue;
        if (!is_file(work_marker_path(path))) {
            remove_folder(path);  // only when empty
            continue;
        }
        // A run at work holds its lock (or is letting it go): its folder stays.
        WorkFolder stopped;
        if (!hold_file(work_lock_path(path), stopped.lock)) continue;
        if (finish(path)) stopped.path = path;  // removed as it goes
    }
}

}  // namespace

void clear_stopped_work(const std::wstring& parent, const std::wstring& prefix, const std::wstring& keep) {
    visit_stopped_work(parent, prefix, keep, [](const std::wstring&) { return true; });
}

void finish_stopped_work(const std::wstring& parent, const std::wstring& prefix,
                         const std::function<bool(const std::wstring& folder)>& finish) {
    visit_stopped_work(parent, prefix, L"", finish);
}
