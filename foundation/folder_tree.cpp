#include "foundation/folder_tree.h"

#include <algorithm>
#include <cstdio>

#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/platform.h"

namespace {

bool ends_with_colon(const std::wstring& text) { return !text.empty() && text.back() == L':'; }

// True when the real place of the entry lies below the real place of the
// walk's root: a link the system did not show as a link (Wine shows Unix
// links as plain files and folders) must not pull outside files in.
bool stays_inside(const std::wstring& path, const std::wstring& root_key) {
    if (root_key.empty()) return true;
    const std::wstring real = final_path(path);
    if (real.empty()) return true;  // nothing to follow; reading it fails later if it can't be read
    const std::wstring key = path_key(real);
    return key.size() > root_key.size() && key.starts_with(root_key) && key[root_key.size()] == L'\\';
}

struct Walk {
    std::wstring root;
    std::wstring root_key;  // path_key of the root's real place
    SkipFileName skip;
    std::vector<std::wstring>& files;
    std::vector<FileIdentity> ancestors;
    bool whole = true;          // every folder was listed
    std::wstring unlisted;      // the first one that wasn't, relative to the root
};

// `ancestors` holds the folders above this one: a folder met again below
// itself is a link loop that the system did not show as a link. A folder
// without a usable number is never taken for one above it.
void walk(Walk& walk_state, const std::wstring& prefix) {
    std::vector<FileIdentity>& ancestors = walk_state.ancestors;
    if (ancestors.size() > size_t(kMaxWalkDepth)) return;
    const std::wstring folder = join_path(walk_state.root, prefix);
    FileIdentity identity;
    const bool known = folder_identity(folder, identity);
    if (known) {
        for (const FileIdentity& above : ancestors)
            if (above == identity) return;
    }
    std::vector<FolderEntry> entries;
    if (const FileResult listed = read_folder(folder, entries); !listed) {
        // Where the walk starts, a missing folder holds nothing; any other
        // folder that can't be listed leaves the list short.
        if (ancestors.empty() && listed.failure == FileFailure::Missing) return;
        if (walk_state.whole) walk_state.unlisted = prefix;
        walk_state.whole = false;
        return;
    }
    ancestors.push_back(known ? identity : FileIdentity{});
    for (const FolderEntry& entry : entries) {
        if (entry.is_link) continue;  // a link would pull outside files into the mod
        const std::wstring relative = join_path(prefix, entry.name);
        if (!entry.is_folder && walk_state.skip && walk_state.skip(entry.name)) continue;
        // A device name (CON, aux.json...) is listed unopened: opening it would reach the device, and
        // whoever reads the list refuses such a file.
        if (!is_windows_device_name(std::wstring_view(entry.name)) &&
            !stays_inside(join_path(folder, entry.name), walk_state.root_key))
            continue;
        if (entry.is_folder) walk(walk_state, relative);
        else walk_state.files.push_back(relative);
    }
    ancestors.pop_back();
}

}  // namespace

bool make_folders(const std::wstring& path, std::vector<std::wstring>* created) {
    if (path.empty() || is_folder(path)) return true;
    const std::wstring parent = parent_folder(path);
    if (!parent.empty() && !ends_with_colon(parent) && !make_folders(parent, created)) return false;
    bool made = false;
    if (!make_folder(path, &made)) return false;
    if (made && created) created->push_back(path);
    return true;
}

void make_folders(const std::wstring& path) {
    if (path.empty() || is_folder(path)) return;
    const std::wstring parent = parent_folder(path);
    if (!parent.empty()) make_folders(parent);
    make_folder(path);
}

bool list_files_under(const std::wstring& root, const std::wstring& prefix, std::vector<std::wstring>& files,
                      SkipFileName skip, std::wstring* unlisted) {
    Walk walk_state{root, path_key(final_path(root)), skip, files, {}, true, {}};
    walk(walk_state, prefix);
    // wchar_t is unsigned on Windows, so this is the order of UTF-16 code units.
    std::sort(files.begin(), files.end());
    if (unlisted) *unlisted = walk_state.unlisted;
    return walk_state.whole;
}

void remove_tree(const std::wstring& root) {
    std::vector<std::wstring> stack = {root}, folders;
    while (!stack.empty()) {
        std::wstring folder = std::move(stack.back());
        stack.pop_back();
        folders.push_back(folder);
        for (const FolderEntry& entry : list_folder(folder)) {
            const std::wstring path = join_path(folder, entry.name);
            if (entry.is_folder && !entry.is_link && folders.size() < 100000) {
                stack.push_back(path);
            } else if (entry.is_folder) {
                remove_folder(path);
            } else {
                clear_file_attributes(path);
                delete_file(path);
            }
        }
    }
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) remove_folder(*it);
}

std::string local_time_text(const std::string& pattern) {
    const LocalTime now = local_time();
    std::string text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char directive = pattern[i] == '%' && i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        int value = -1;
        int digits = 2;
        if (directive == 'Y') value = now.year, digits = 4;
        else if (directive == 'm') value = now.month;
        else if (directive == 'd') value = now.day;
        else if (directive == 'H') value = now.hour;
        else if (directive == 'M') value = now.minute;
        if (value < 0) {
            text += pattern[i];
            continue;
        }
        char number[16];
        std::snprintf(number, sizeof number, "%0*d", digits, value);
        text += number;
        ++i;
    }
    // The texts it makes are short; a longer one is no date the kit writes.
    return text.size() <= 31 ? text : std::string();
}
