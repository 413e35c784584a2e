/*
 * Finds which files of a mod hold content and turns them into one sorted list of entries. A path's
 * folder decides its kind through a fixed table; each file that matches is then loaded and split
 * into entries, and a file that doesn't load still yields one entry whose name tells why. The
 * listing walks the mod's file list as it stands, while loads and existence checks go to the disk.
 * The path helpers and the byte-wise name order serve both this listing and other callers.
 */
#include "content/content_files.h"

#include <algorithm>

#include "foundation/json_file.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"

namespace {

struct KindFolder {
    const wchar_t* folder;
    ContentKind kind;
};

// Three folders share the Creature kind, so a kind alone doesn't tell the folder. Folders must be
// lower case with '\' separators, because they are matched against normalised paths.
constexpr KindFolder kKindFolders[] = {
    {L"items", ContentKind::Item},        {L"recipes", ContentKind::Recipe},
    {L"mobs", ContentKind::Creature},     {L"factions", ContentKind::Creature},
    {L"villagers", ContentKind::Creature}, {L"horde\\hordes", ContentKind::Horde},
    {L"dungeons", ContentKind::Dungeon},  {L"races", ContentKind::Race},
};

}  // namespace

std::wstring mod_content_path(const ModRecord& mod, const std::wstring& relative) { return mod_file(mod, relative); }

std::wstring english_copy_path(const std::wstring& relative) { return join_path(L"lang\\en", relative); }

// Separators are turned after joining, so "props/tree" gives models\props\tree.vox.
std::wstring model_file_path(const std::string& model) {
    return with_backslashes(L"models\\" + utf8_to_wide(model) + L".vox");
}

bool is_in_kind_folder(const std::wstring& relative, const std::wstring& kind_folder) {
    const std::wstring name = path_key(path_below(relative, kind_folder));
    // The name ".json" alone has 5 characters and is refused, as is an empty one. For
    // "items\old\sword.json" the rest is "old\sword.json", and its separator rules it out:
    // subfolders don't count.
    return name.size() > 5 && name.find(L'\\') == std::wstring::npos && name.ends_with(L".json");
}

std::string no_folder_message() { return lang_text("el mod no tiene carpeta", "the mod has no folder"); }

bool mod_lacks_folder(const ModRecord& mod, std::string& message) {
    if (!mod.folder.empty() && is_folder(mod_mods_folder(mod.folder))) return false;
    message = no_folder_message();
    return true;
}

std::wstring collection_file_for(const ModRecord& mod, const std::wstring& kind_folder) {
    const std::wstring own = join_path(kind_folder, utf8_to_wide(mod.id) + L".json");
    // Asks the disk, not mod.files, so a file made since the list was filled is found too.
    if (is_file(mod_content_path(mod, own))) return own;
    for (const std::wstring& path : mod.files)
        if (is_in_kind_folder(path, kind_folder)) return path;
    return own;
}

// On false, kind is left as it was; callers must not read it then.
bool content_kind_of_path(const std::wstring& relative, ContentKind& kind) {
    for (const KindFolder& folder : kKindFolders) {
        if (is_in_kind_folder(relative, folder.folder)) {
            kind = folder.kind;
            return true;
        }
    }
    return false;
}

std::string broken_entry_name(const std::wstring& relative) {
    return wide_to_utf8(relative) + lang_text(" (mal escrito)", " (broken)");
}

std::string too_large_entry_name(const std::wstring& relative) {
    return wide_to_utf8(relative) + lang_text(" (demasiado grande)", " (too large)");
}

std::string unloaded_entry_name(const std::wstring& relative, FileFailure read_failure) {
    switch (read_failure) {
        case FileFailure::None: return broken_entry_name(relative);
        case FileFailure::TooLarge: return too_large_entry_name(relative);
        case FileFailure::InUse: return wide_to_utf8(relative) + lang_text(" (en uso)", " (in use)");
        default: return wide_to_utf8(relative) + lang_text(" (no se puede leer)", " (can't be read)");
    }
}

FileFailure content_file_read_failure(const ModRecord& mod, const std::wstring& relative) {
    // A file under the cap is read through once more; only files that
    // failed to load are asked about.
    return read_file_pieces(mod_content_path(mod, relative), kReadCap64M, [](std::string_view) {}).failure;
}

bool content_file_too_large(const ModRecord& mod, const std::wstring& relative) {
    return content_file_read_failure(mod, relative) == FileFailure::TooLarge;
}

bool bytes_less(const std::string& a, const std::string& b) {
    // std::string compares as char, which is signed here; UTF-8 needs unsigned bytes.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return uint8_t(x) < uint8_t(y); });
}

std::vector<ContentEntry> entries_of_content_file(const ModRecord& mod, const std::wstring& path, ContentKind kind) {
    JsonValue document;
    // Stays None when the file was read but didn't parse, which is how the entry's name tells
    // broken text from a failed read.
    FileFailure read_failure = FileFailure::None;
    if (load_json_file(mod_content_path(mod, path), document, nullptr, &read_failure))
        return entries_of_document(kind, path, document);
    ContentEntry broken;
    broken.kind = kind;
    broken.path = path;
    broken.name = unloaded_entry_name(path, read_failure);
    return {std::move(broken)};
}

bool content_entry_less(const ContentEntry& a, const ContentEntry& b) {
    // Kinds sort by their enum values, so reordering the enumerators reorders the listing.
    if (a.kind != b.kind) return int32_t(a.kind) < int32_t(b.kind);
    return bytes_less(a.name, b.name);
}

std::vector<ContentEntry> list_mod_content(const ModRecord& mod) {
    std::vector<ContentEntry> entries;
    for (const std::wstring& path : mod.files) {
        ContentKind kind;
        // kind has no value until the call returns true, so this skip must come before its first
        // use.
        if (!content_kind_of_path(path, kind)) continue;
        for (ContentEntry& entry : entries_of_content_file(mod, path, kind)) entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(), content_entry_less);
    return entries;
}
