/*
 * Builds the rows of settings files that the editor offers for one mod. list_settings_files fills
 * a SettingsListing with the mod's file keys, its install record and the catalogue's keys, then
 * hands first the game's JSON files and then the mod's own to add_uncatalogued_entry, which turns
 * down what those sets already cover. The catalogue's keys must therefore be complete before the
 * first uncatalogued file comes. Catalogue rows lead the result in table order; the others follow,
 * sorted by folder rank, group and title. Paths are compared by path_key, while a row keeps its
 * path as given.
 */
#include "content/settings_file_list.h"

#include <algorithm>

#include "content/content_files.h"
#include "content/settings_catalogue.h"
#include "foundation/folder_tree.h"
#include "operations/mod_files.h"
#include "foundation/json_file.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/install_store.h"

namespace {

// Above the rank of an unknown folder, so rows of files the game lacks sort after those of every
// game folder.
constexpr int32_t kModOnlyRank = 2000;

// Six characters are ".json" and at least one before it, so file_title can cut five off the end
// and still have a title.
bool is_json_name(const std::wstring& name) { return name.size() >= 6 && path_key(name).ends_with(L".json"); }

// English twins of files in subfolders (lang\en\items\swords.json) are not
// listed by themselves; lang\en\ui.json is.
bool is_nested_english_file(const std::wstring& key) {
    return !path_below(key, L"lang").empty() && std::count(key.begin(), key.end(), L'\\') >= 3;
}

// The "name" text of an object file; empty when it has none or doesn't load.
bool object_name(const std::wstring& path, std::string& name) {
    JsonValue document;
    // On failure `name` stays as the caller had it; an object without a name clears it and still
    // gives true.
    if (path.empty() || !load_json_file(path, document) || document.kind != JsonKind::Object) return false;
    name = json_string_or(document, "name", "");
    return true;
}

std::string file_title(const std::wstring& relative) {
    const std::wstring name = file_name_of(relative);
    return wide_to_utf8(name.substr(0, name.size() - 5));
}

// game_base_file with the install record the listing read.
std::wstring base_file(const SettingsListing& listing, const std::wstring& relative) {
    // Without a record that was read, game_base_file gets null rather than an empty set of paths.
    return game_base_file(*listing.environment, listing.installed ? &listing.installed_paths : nullptr, relative);
}

int32_t row_rank(const SettingsFileEntry& row) {
    return row.in_game ? folder_kind_index(path_key(parent_folder(row.path))) : kModOnlyRank;
}

}  // namespace

void list_json_files(const std::wstring& root, const std::wstring& relative_folder, std::vector<std::wstring>& out) {
    if (root.empty()) return;
    std::vector<std::wstring> files;
    list_mod_files(root, relative_folder, files);
    for (std::wstring& relative : files)
        if (is_json_name(file_name_of(relative))) out.push_back(std::move(relative));
}

int32_t folder_kind_index(const std::wstring& folder) {
    // The position in kFolderKinds is both the sort rank and the index of the label. The match is
    // exact, so a subfolder of a known folder is unknown unless it has a row of its own.
    for (int32_t rank = 0; rank < int32_t(std::size(kFolderKinds)); ++rank)
        if (folder == kFolderKinds[rank].folder) return rank;
    return kUnknownFolderRank;
}

bool is_content_folder(const std::wstring& path_key) {
    static const wchar_t* const kContentFolders[] = {L"items",     L"recipes",      L"mobs",     L"factions",
                                                     L"villagers", L"horde\\hordes", L"dungeons", L"races"};
    // Only the direct parent counts: items\swords.json is content, items\old\swords.json is not.
    const std::wstring folder = parent_folder(path_key);
    for (const wchar_t* content : kContentFolders)
        if (folder == content) return true;
    return false;
}

bool add_uncatalogued_entry(SettingsListing& listing, const std::wstring& relative, bool in_game) {
    const std::wstring key = path_key(relative);
    if (listing.catalogue_keys.count(key) || listing.added_keys.count(key) || is_nested_english_file(key)) return false;
    // Recorded before the row is built, so a second path with the same key adds nothing.
    listing.added_keys.insert(key);
    const ModRecord& mod = *listing.mod;

    SettingsFileEntry row;
    row.path = relative;
    const std::wstring folder = parent_folder(key);
    const int32_t rank = folder_kind_index(folder);
    // A folder that has no label is shown under its own path.
    row.group = rank == kUnknownFolderRank ? wide_to_utf8(folder)
                                           : lang_text(kFolderKinds[rank].label_es, kFolderKinds[rank].label_en);
    row.title = file_title(relative);

    std::string name;
    // A game row takes its name from the game's base file even when the mod holds a copy; a row
    // only the mod has reads the mod's file.
    const std::wstring source = in_game ? base_file(listing, relative)
                                        : (mod.folder.empty() ? std::wstring() : mod_content_path(mod, relative));
    if (object_name(source, name) && english_interface()) {
        std::string english_name;
        if (object_name(base_file(listing, english_copy_path(relative)), english_name) &&
            !english_name.empty())
            name = english_name;
    }
    // The file title stays visible after the name: swords.json with the name "Blades" becomes
    // "Blades  (swords)". A name equal to the file title isn't repeated.
    if (!name.empty() && name != row.title) row.title = name + "  (" + row.title + ")";

    row.in_catalogue = false;
    row.in_game = in_game;
    row.in_mod = listing.mod_keys.count(key) || listing.mod_keys.count(path_key(english_copy_path(relative)));
    listing.rows.push_back(std::move(row));
    return true;
}

std::vector<SettingsFileEntry> list_settings_files(const KitEnvironment& environment, const ModRecord& mod) {
    SettingsListing listing;
    listing.environment = &environment;
    listing.mod = &mod;
    for (const std::wstring& path : mod.files) listing.mod_keys.insert(path_key(path));
    InstallManifest own_manifest;
    listing.installed = read_own_install_record(environment, mod, own_manifest);
    if (listing.installed) listing.installed_paths = manifest_paths(own_manifest);
    std::set<std::wstring> installed_keys;
    // The files a record that can't be read now added show as the game's:
    // the list only shows, and an install says what it can't tell.
    for (const InstallManifest& manifest : list_install_records(environment).read)
        for (const std::wstring& path : manifest.new_files) installed_keys.insert(path_key(path));

    std::vector<SettingsFileEntry> result;
    for (const SettingsCatalogueRow& catalogued : kSettingsCatalogue) {
        SettingsFileEntry row;
        row.path = catalogued.path;
        row.group = lang_text(catalogued.group_es, catalogued.group_en);
        row.title = lang_text(catalogued.title_es, catalogued.title_en);
        row.description = lang_text(catalogued.description_es, catalogued.description_en);
        row.in_catalogue = true;
        row.in_game = !base_file(listing, row.path).empty();
        const std::wstring key = path_key(row.path);
        row.in_mod = listing.mod_keys.count(key) || listing.mod_keys.count(path_key(english_copy_path(row.path)));
        // Entered even when the row is dropped just below, so a catalogued file can't come back as
        // an uncatalogued one.
        listing.catalogue_keys.insert(key);
        if (row.in_game || row.in_mod) result.push_back(std::move(row));
    }

    std::vector<std::wstring> game_files;
    list_json_files(environment.game_mods_folder, L"", game_files);
    for (const std::wstring& relative : game_files) {
        const std::wstring key = path_key(relative);
        const bool held_by_mod = listing.mod_keys.count(key) > 0;
        // A file that an install added and this mod doesn't hold is not the game's own, so it
        // isn't offered.
        if (installed_keys.count(key) && !held_by_mod) continue;
        // With no base file behind it, a file the mod holds is left to the loop over mod.files.
        if (held_by_mod && base_file(listing, relative).empty()) continue;
        add_uncatalogued_entry(listing, relative, true);
    }

    for (const std::wstring& relative : mod.files) {
        const std::wstring key = path_key(relative);
        if (!is_json_name(key) || is_content_folder(key) || is_nested_english_file(key)) continue;
        if (!base_file(listing, relative).empty()) continue;
        // The group is replaced once the row exists. All these rows share it and the same rank, so
        // their titles alone order them.
        if (add_uncatalogued_entry(listing, relative, false))
            listing.rows.back().group = lang_text("Otros archivos de tu mod", "Other files of your mod");
    }

    std::vector<std::pair<int32_t, SettingsFileEntry>> ranked;
    ranked.reserve(listing.rows.size());
    // row_rank can still read the row here: std::move is only a cast, and the pair is built after
    // both arguments are evaluated.
    for (SettingsFileEntry& row : listing.rows) ranked.emplace_back(row_rank(row), std::move(row));
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        if (a.second.group != b.second.group) return bytes_less(a.second.group, b.second.group);
        return bytes_less(a.second.title, b.second.title);
    });
    for (auto& [rank, row] : ranked) result.push_back(std::move(row));
    return result;
}
