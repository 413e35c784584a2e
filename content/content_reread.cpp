#include "content/content_reread.h"

#include <algorithm>
#include <iterator>

#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/platform.h"

namespace {

// Where the path stands in the file list (sorted by the folder walk); the
// list's end when it is not there.
size_t file_position(const std::vector<std::wstring>& files, const std::wstring& path) {
    const auto found = std::lower_bound(files.begin(), files.end(), path);
    if (found != files.end() && *found == path) return size_t(found - files.begin());
    return size_t(std::find(files.begin(), files.end(), path) - files.begin());
}

// The twin's path with the letters its folders have on disk, taken from a
// file listed in the same folder; empty when no such file is listed.
std::wstring listed_twin_path(const std::vector<std::wstring>& files, const std::wstring& twin) {
    const std::wstring folder_key = path_key(parent_folder(twin));
    for (const std::wstring& file : files)
        if (path_key(parent_folder(file)) == folder_key) return join_path(parent_folder(file), file_name_of(twin));
    return {};
}

void reread_english_twin(ModRecord& mod, const ContentEntry& saved) {
    const std::wstring twin = english_copy_path(saved.path);
    const std::wstring twin_key = path_key(twin);
    const auto held = std::find_if(mod.files.begin(), mod.files.end(),
                                   [&](const std::wstring& file) { return path_key(file) == twin_key; });
    const bool exists = is_file(mod_content_path(mod, held != mod.files.end() ? *held : twin));
    if (held != mod.files.end()) {
        if (!exists) mod.files.erase(held);
        return;
    }
    if (!exists) return;
    const std::wstring listed = listed_twin_path(mod.files, twin);
    if (listed.empty()) {
        // A folder new to the list, or one whose letters nothing listed
        // shows: the list is read again, the content is not.
        ModRecord again;
        if (read_mod_folder(mod.folder, again)) {
            mod.files = std::move(again.files);
            mod.unlisted_folder = std::move(again.unlisted_folder);
        }
        return;
    }
    mod.files.insert(std::upper_bound(mod.files.begin(), mod.files.end(), listed), listed);
}

}  // namespace

void reread_saved_files(ModRecord& mod, std::vector<ContentEntry>& entries, const ContentEntry& saved) {
    reread_english_twin(mod, saved);
    std::erase_if(entries, [&](const ContentEntry& entry) { return entry.path == saved.path; });
    ContentKind kind;
    if (!content_kind_of_path(saved.path, kind)) return;
    std::vector<ContentEntry> fresh = entries_of_content_file(mod, saved.path, kind);
    std::stable_sort(fresh.begin(), fresh.end(), content_entry_less);
    const size_t saved_position = file_position(mod.files, saved.path);
    // The order of list_mod_content: kind and name, then the file list's
    // order, then the file's own.
    const auto first_fresh = [&](const ContentEntry& fresh_entry, const ContentEntry& listed) {
        if (content_entry_less(fresh_entry, listed)) return true;
        if (content_entry_less(listed, fresh_entry)) return false;
        return saved_position < file_position(mod.files, listed.path);
    };
    std::vector<ContentEntry> merged;
    merged.reserve(entries.size() + fresh.size());
    auto listed = entries.begin();
    for (ContentEntry& entry : fresh) {
        while (listed != entries.end() && !first_fresh(entry, *listed)) merged.push_back(std::move(*listed++));
        merged.push_back(std::move(entry));
    }
    std::move(listed, entries.end(), std::back_inserter(merged));
    entries = std::move(merged);
}
