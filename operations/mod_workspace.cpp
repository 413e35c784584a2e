/*
 * Finds mods on disk and makes a ModRecord of each. read_mod_folder handles one folder; list_mods
 * tries the given folder as a mod and otherwise reads its subfolders, and mods_in_download goes
 * one level deeper when that finds nothing. An id starts as the slug of the folder's name, and
 * give_listing_ids then swaps it for an installed id or numbers it, so that ids in that listing
 * differ. File lists can be put off, and then list_record_files must run before the files are
 * used.
 */
#include "operations/mod_workspace.h"

#include <algorithm>
#include <set>

#include "foundation/folder_identity.h"
#include "foundation/folder_tree.h"
#include "operations/mod_files.h"
#include "foundation/json_parser.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"
#include "operations/kit_environment.h"

namespace {

// Goes on to the second key also when the first holds something other than a string. A null second
// key means there is no other spelling.
std::string first_string_member(const JsonNode& root, const char* first, const char* second) {
    if (const JsonNode* node = json_node_find(root, first); node && node->kind == JsonKind::String)
        return node->text;
    if (!second) return {};
    if (const JsonNode* node = json_node_find(root, second); node && node->kind == JsonKind::String)
        return node->text;
    return {};
}

}  // namespace

bool is_inside_game(const std::wstring& folder) {
    return is_game_folder(folder) || !game_whose_mods_hold(folder).empty();
}

bool read_mod_folder(const std::wstring& given_folder, ModRecord& record, ModFiles files) {
    const std::wstring folder = given_folder;  // may be the record's own field, reset below
    // The only refusal, made before the record is touched. Past this point a missing or broken
    // mod.json still gives a record, named by its id.
    if (!is_folder(mod_mods_folder(folder)) || is_inside_game(folder)) return false;
    record = ModRecord{};
    record.folder = folder;
    std::string bytes;
    JsonNode root;
    JsonError error;
    if (read_file_64m(mod_details_file(folder), bytes) && parse_json(bytes, root, error) &&
        root.kind == JsonKind::Object) {
        record.name = first_string_member(root, "nombre", "name");
        record.author = first_string_member(root, "autor", "author");
        record.version = first_string_member(root, "version", nullptr);
        record.summary = first_string_member(root, "resumen", "summary");
        record.game = first_string_member(root, "juego", "game");
    }
    // Taken from the folder's name: an "id" member in mod.json isn't read here.
    record.id = own_id_of_folder(folder);
    if (record.name.empty()) record.name = record.id;
    record.files_listed = false;
    if (files == ModFiles::Listed) list_record_files(record);
    return true;
}

std::string own_id_of_folder(const std::wstring& folder) {
    const std::string id = name_to_slug(wide_to_utf8(file_name_of(folder)));
    // A name with no letter or digit the slug can keep, such as "!!!", gives an empty slug.
    return id.empty() ? "mod" : id;
}

bool read_mod_again(ModRecord& record) {
    ModRecord again;
    if (!read_mod_folder(record.folder, again)) return false;
    // The old id is kept because a listing may have numbered it, which the folder's name alone
    // can't give back. When the read fails, the record stays as it was.
    again.id = std::move(record.id);
    record = std::move(again);
    return true;
}

void list_record_files(ModRecord& record) {
    if (record.files_listed) return;
    record.files.clear();
    record.unlisted_folder.clear();
    // The walk names the folder relative to where it began, so "mods" is put in front. A short
    // list still counts as listed: unlisted_folder is what shows that files are absent.
    if (std::wstring unlisted; !list_mod_files(mod_mods_folder(record.folder), L"", record.files, &unlisted))
        record.unlisted_folder = join_path(L"mods", unlisted);
    record.files_listed = true;
}

std::wstring named_mod_folder(const std::wstring& path) {
    std::wstring folder = path;
    while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    // A path to the mods folder inside a mod leads to the mod itself, unless that folder has a
    // mods folder of its own.
    if (path_key(file_name_of(folder)) == L"mods" && !is_folder(mod_mods_folder(folder))) folder = parent_folder(folder);
    return folder;
}

namespace {

// Whether the folder's name gives the id: the id itself, or the id with a
// number. A hand-made record names no id for a folder.
bool name_gives(const ModRecord& mod, const std::string& id) {
    if (id == mod.id) return true;
    // For mod.id "sword" the stem is "sword_": "sword_12" passes, while "sword_" has no digits and
    // "sword_x" has a wrong character.
    const std::string stem = mod.id + "_";
    if (id.size() <= stem.size() || !id.starts_with(stem)) return false;
    return std::all_of(id.begin() + stem.size(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The id of the record made from the mod's folder, when the folder's name
// gives it. The folder's key costs a handle: it is taken only when some
// record holds an id the name gives (such ids sort from the bare id on).
const std::string* installed_id_of(const ModRecord& mod, const InstalledIds& installed) {
    bool any = false;
    for (auto at = installed.held.lower_bound(mod.id); !any && at != installed.held.end() && at->starts_with(mod.id); ++at)
        any = name_gives(mod, *at);
    if (!any) return nullptr;
    const auto found = installed.by_folder.find(folder_identity_key(mod.folder));
    // The name is tested again, since the id that matched above may belong to another folder's
    // record.
    if (found == installed.by_folder.end() || !name_gives(mod, found->second)) return nullptr;
    return &found->second;
}

}  // namespace

std::vector<ModRecord> read_mod_folders(const std::wstring& folder, ModFiles files) {
    std::vector<ModRecord> mods;
    for (const FolderEntry& entry : list_folder(folder)) {
        if (!entry.is_folder) continue;
        ModRecord record;
        if (read_mod_folder(join_path(folder, entry.name), record, files)) mods.push_back(std::move(record));
    }
    return mods;
}

std::string numbered_name(const std::string& name, int number) {
    return number <= 1 ? name : name + "_" + std::to_string(number);
}

void give_listing_ids(std::vector<ModRecord>& mods, const InstalledIds& installed) {
    // Sorted by path first, so that numbers don't depend on the order the mods came in.
    std::sort(mods.begin(), mods.end(),
              [](const ModRecord& a, const ModRecord& b) { return path_key(a.folder) < path_key(b.folder); });
    std::set<std::string> given;
    std::vector<bool> placed(mods.size(), false);
    // Mods with an install record claim its id before the held ids join the given ones; the other
    // way round, these inserts would fail for ids already held. A second claim to one id fails and
    // is numbered below.
    for (size_t index = 0; index < mods.size(); ++index)
        if (const std::string* id = installed_id_of(mods[index], installed); id && given.insert(*id).second) {
            mods[index].id = *id;
            placed[index] = true;
        }
    // The id of a record whose folder is elsewhere, or gone, stays that record's.
    given.insert(installed.held.begin(), installed.held.end());
    for (size_t index = 0; index < mods.size(); ++index) {
        if (placed[index]) continue;
        ModRecord& mod = mods[index];
        if (given.count(mod.id)) {
            // With "sword" and "sword_2" given, number 2 is refused and the mod becomes "sword_3".
            // Numbers start at 2 because numbered_name returns the bare name for 1.
            for (int number = 2;; ++number) {
                std::string candidate = numbered_name(mod.id, number);
                if (!given.count(candidate)) {
                    mod.id = candidate;
                    break;
                }
            }
        }
        given.insert(mod.id);
    }
}

std::vector<ModRecord> list_mods(const std::wstring& given_folder, ModFiles files, const InstalledIds& installed) {
    const std::wstring folder = named_mod_folder(given_folder);
    std::vector<ModRecord> mods;
    ModRecord single;
    if (read_mod_folder(folder, single, files)) {
        if (const std::string* id = installed_id_of(single, installed)) single.id = *id;
        mods.push_back(std::move(single));
        return mods;
    }
    mods = read_mod_folders(folder, files);
    give_listing_ids(mods, installed);
    // std::string compares bytes as unsigned char, a prefix first.
    std::stable_sort(mods.begin(), mods.end(), [](const ModRecord& a, const ModRecord& b) { return a.name < b.name; });
    return mods;
}

std::vector<ModRecord> mods_in_download(const std::wstring& folder, ModFiles files) {
    std::vector<ModRecord> mods = list_mods(folder, files);
    if (!mods.empty()) return mods;
    for (const FolderEntry& entry : list_folder(folder)) {
        if (!entry.is_folder || entry.is_link) continue;
        // Each call numbers its own listing only, so mods from two subfolders can carry the same
        // id.
        for (ModRecord& mod : list_mods(join_path(folder, entry.name), files)) mods.push_back(std::move(mod));
    }
    return mods;
}

// Goes level by level, so a mod found is at the least depth searched. Paths in a level are
// relative to the folder, with the empty one for the folder itself: "a\b\c" is at depth 3, the
// first where a mod is returned. An empty result means none was found or the folder limit was
// passed.
std::wstring mod_farther_down(const std::wstring& folder, const std::wstring& passed_over) {
    // Enough to say where a mod lies that a few folders too many wrap; a
    // folder of a whole disk is not walked through.
    constexpr int kDeepest = 6;
    constexpr size_t kMostFolders = 5000;
    size_t listed = 0;
    std::vector<std::wstring> level{L""};
    for (int depth = 1; depth <= kDeepest && !level.empty(); ++depth) {
        std::vector<std::wstring> next;
        for (const std::wstring& relative : level) {
            for (const FolderEntry& entry : list_folder(relative.empty() ? folder : join_path(folder, relative))) {
                if (!entry.is_folder || entry.is_link) continue;
                const std::wstring below = relative.empty() ? entry.name : relative + L"\\" + entry.name;
                // Only a folder of its name can be it: no handle for the others.
                if (!passed_over.empty() && path_key(entry.name) == path_key(file_name_of(passed_over)) &&
                    same_folder(join_path(folder, below), passed_over))
                    continue;
                // Nearer mods are mods_in_download's.
                if (ModRecord mod; depth > 2 && read_mod_folder(join_path(folder, below), mod, ModFiles::Later))
                    return below;
                if (++listed > kMostFolders) return {};
                next.push_back(below);
            }
        }
        level = std::move(next);
    }
    return {};
}

// "Espada Mágica 2" becomes "espada_magica_2": each run of other characters turns into one
// underscore, with none at either end. The result can be empty, which callers must handle.
std::string name_to_slug(const std::string& text) {
    // Matched by position: both strings must keep the same length and order.
    static const std::wstring accented = L"áàäâãéèëêíìïîóòöôõúùüûñç";
    static const std::wstring plain = L"aaaaaeeeeiiiiooooouuuunc";
    std::string slug;
    for (wchar_t c : utf8_to_wide(text)) {
        c = lower_char(c);
        if (size_t at = accented.find(c); at != std::wstring::npos) c = plain[at];
        if ((c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9')) {
            slug += static_cast<char>(c);
        } else if (!slug.empty() && slug.back() != '_') {
            slug += '_';
        }
    }
    while (!slug.empty() && slug.back() == '_') slug.pop_back();
    // The cut can leave an underscore at the end, hence the second trim. The "mod_" prefix comes
    // later, so a slug can reach 28 characters.
    if (slug.size() > 24) slug.resize(24);
    while (!slug.empty() && slug.back() == '_') slug.pop_back();
    if (!slug.empty() && slug[0] >= '0' && slug[0] <= '9') slug = "mod_" + slug;
    // An id becomes a folder and a file name: "nul" would name a device.
    if (is_windows_device_name(slug)) slug += "_mod";
    return slug;
}
