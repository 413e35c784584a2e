#include "foundation/folder_tree.h"

#include <algorithm>
#include <cstdio>

#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/platform.h"

namespace {

bool ends_with_colon(const std::wstring& text) { return !text.empty() && text.back() == L':'; }

// A folder above the one being walked, by its file number. Numbers are
// compared only within one volume: a walk enters another only through a
// reparse point, which starts a new count.
struct FolderAbove {
    uint64_t number = 0;
    int volume = 0;
};

// An entry a walk meets and doesn't follow.
struct PassedEntry {
    std::wstring relative;
    bool shown_as_link = false;  // a junction or symbolic link the system shows as one
    bool is_folder = false;
};

struct Walk {
    Walk(std::wstring root_form, SkipFileName skip_name, std::vector<std::wstring>& listed)
        : root(std::move(root_form)), skip(skip_name), files(listed) {}
    std::wstring root;  // in its literal form, so that listed names join it as they are
    SkipFileName skip;
    std::vector<std::wstring>& files;
    std::vector<std::wstring>* folders = nullptr;  // when asked: the folders entered, outermost first
    std::vector<PassedEntry>* passed = nullptr;    // when asked: the entries not followed
    std::wstring root_key;  // path_key of the root's real place, found when first needed
    bool root_known = false;
    int volumes = 0;
    std::vector<FolderAbove> above;
    bool whole = true;          // every folder was listed
    std::wstring unlisted;      // the first one that wasn't, relative to the root
};

// True when the entry really is where the walk meets it, below the real
// place of the root: a link the system did not show as a link (Wine shows
// Unix links as plain files and folders) must pull nothing in, not even
// from elsewhere inside the root.
bool really_here(Walk& walk_state, const std::wstring& relative) {
    if (!walk_state.root_known) {
        walk_state.root_key = path_key(final_path(walk_state.root));
        walk_state.root_known = true;
    }
    if (walk_state.root_key.empty()) return true;
    const std::wstring real = final_path(join_path(walk_state.root, relative));
    if (real.empty()) return true;  // nothing to follow; reading it fails later if it can't be read
    return path_key(real) == join_path(walk_state.root_key, path_key(relative));
}

// Whether a folder named below the root is reached from it through no link.
bool reaches(Walk& walk_state, const std::wstring& prefix) {
    return prefix.empty() || really_here(walk_state, prefix);
}

// Which entries may lead elsewhere without showing as links, and so are
// asked where they really are: reparse points that are no links and, where
// the system shows links as plain files (Wine), every file. A folder such a
// system shows plainly is reached only through a link to a folder, which it
// marks as a reparse point; a folder it does not mark still ends, as no file
// from outside passes the file's own check and the depth is bounded.
bool may_lead_elsewhere(const FolderEntry& entry) {
    return entry.is_reparse_point || (!entry.is_folder && links_can_look_plain());
}

// The one rule of every walk: whether it follows the entry it meets at
// root\relative. Never a link the system shows as one, and an entry that
// may lead elsewhere only when it really is where it is met.
bool follows(Walk& walk_state, const FolderEntry& entry, const std::wstring& relative) {
    if (entry.is_link) return false;  // a link would pull outside files in
    if (!may_lead_elsewhere(entry)) return true;
    // A file with a device name (CON, aux.json...) is met unopened: opening
    // it would reach the device, and whoever reads the list refuses it.
    if (!entry.is_folder && is_windows_device_name(std::wstring_view(entry.name))) return true;
    return really_here(walk_state, relative);
}

// One handle per folder lists it with the file numbers of its entries: a
// folder met again below itself (a mount that the system shows as a plain
// folder) ends there. A folder without a usable number is never taken for
// one above it.
void walk(Walk& walk_state, const std::wstring& prefix, int volume) {
    std::vector<FolderAbove>& above = walk_state.above;
    if (above.size() > size_t(kMaxWalkDepth)) return;
    std::vector<FolderEntry> entries;
    uint64_t number = 0;
    // Where links can look plain, every file is checked: the root's real place comes with its listing.
    const bool root_place_wanted = prefix.empty() && !walk_state.root_known && links_can_look_plain();
    std::wstring real_place;
    if (const FileResult listed = read_folder_numbered(join_path(walk_state.root, prefix), entries, number,
                                                       root_place_wanted ? &real_place : nullptr);
        !listed) {
        // Where the walk starts, a missing folder below the root holds
        // nothing; a root that isn't there is no empty folder but a failure
        // (its path may name another one), and so is any other folder that
        // can't be listed.
        if (above.empty() && listed.failure == FileFailure::Missing) {
            if (!prefix.empty() && is_folder(walk_state.root)) return;
            walk_state.whole = false;  // `unlisted` stays empty: the root itself
            return;
        }
        if (walk_state.whole) walk_state.unlisted = prefix;
        walk_state.whole = false;
        return;
    }
    if (root_place_wanted) {
        walk_state.root_key = path_key(real_place);
        walk_state.root_known = true;
    }
    if (is_known_file_number(number)) {
        for (const FolderAbove& folder : above)
            if (folder.volume == volume && folder.number == number) return;
    }
    above.push_back({number, volume});
    if (walk_state.folders) walk_state.folders->push_back(prefix);
    for (const FolderEntry& entry : entries) {
        if (!entry.is_folder && walk_state.skip && walk_state.skip(entry.name)) continue;
        const std::wstring relative = join_path(prefix, entry.name);
        if (!follows(walk_state, entry, relative)) {
            if (walk_state.passed) walk_state.passed->push_back({relative, entry.is_link, entry.is_folder});
            continue;
        }
        if (entry.is_folder) walk(walk_state, relative, entry.is_reparse_point ? ++walk_state.volumes : volume);
        else walk_state.files.push_back(relative);
    }
    above.pop_back();
}

// The folder's parent in its literal form, as the root of a walk that meets
// the folder by its name.
std::wstring literal_parent(const std::wstring& literal) {
    const std::wstring parent = parent_folder(literal);
    return ends_with_colon(parent) ? parent + L'\\' : parent;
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
    Walk walk_state(literal_path_form(root), skip, files);
    // A folder named below the root is met as the walk would meet it.
    if (reaches(walk_state, prefix)) walk(walk_state, prefix, 0);
    // wchar_t is unsigned on Windows, so this is the order of UTF-16 code units.
    std::sort(files.begin(), files.end());
    if (unlisted) *unlisted = walk_state.unlisted;
    return walk_state.whole;
}

std::vector<std::wstring> entries_not_followed_under(const std::wstring& root, const std::wstring& prefix) {
    std::vector<std::wstring> files;
    std::vector<PassedEntry> passed;
    Walk walk_state(literal_path_form(root), nullptr, files);
    walk_state.passed = &passed;
    if (!reaches(walk_state, prefix)) return {prefix};
    walk(walk_state, prefix, 0);
    std::vector<std::wstring> links;
    for (const PassedEntry& entry : passed) links.push_back(entry.relative);
    std::sort(links.begin(), links.end());
    return links;
}

bool remove_tree(const std::wstring& folder) {
    const std::wstring whole = literal_path_form(folder);
    const std::wstring parent = literal_parent(whole);
    const std::wstring name = file_name_of(whole);
    // A path that ends in a separator, or a drive's root, names no folder
    // by its last name: the walk would start at the one above it.
    if (name.empty()) return false;
    // The walk starts beside the folder, so that the folder itself is met
    // as any folder inside it is.
    std::vector<std::wstring> files, folders;
    std::vector<PassedEntry> passed;
    Walk walk_state(parent, nullptr, files);
    walk_state.folders = &folders;
    walk_state.passed = &passed;
    if (reaches(walk_state, name)) walk(walk_state, name, 0);
    for (const std::wstring& file : files) {
        const std::wstring path = join_path(parent, file);
        clear_file_attributes(path);
        delete_file(path);
    }
    // A link the system shows as one goes as a link, which leaves what it
    // leads to as it is; what leads elsewhere unshown (Wine's Unix links,
    // whose delete would reach what they lead to) stays.
    for (const PassedEntry& entry : passed) {
        if (!entry.shown_as_link) continue;
        const std::wstring path = join_path(parent, entry.relative);
        if (entry.is_folder) remove_folder(path);
        else delete_file(path);
    }
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) remove_folder(join_path(parent, *it));
    return !is_folder(whole);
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
