/*
 * Writes, reads and interprets the text record kept for each installed mod, and answers from it
 * whose install it is, whether the game's copies still match the mod, and where the game's own
 * version of a file is. Text goes through parse_install_manifest into an InstallManifest, and
 * list_install_records gathers these for questions that span several mods. A record under a mod's
 * id isn't enough to call the mod installed: is_own_install_record also weighs the folder it
 * names. Records that are there but can't be read travel beside the others as UnreadRecord, so
 * that "unknown" stays apart from "not installed". No state is kept here between calls; what is
 * remembered lives in the caller's InstallStatusMemo.
 */
#include "operations/install_store.h"

#include <algorithm>
#include <set>

#include "foundation/folder_identity.h"
#include "foundation/folder_tree.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"

namespace {

// Tabs and line breaks are what separates fields and lines in a record. A name such as "Axe", a
// line break and "nuevo", a tab and "x" would read back as an extra installed file, so each of
// these characters becomes a space.
std::string clean_name(std::string name) {
    for (char& c : name)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return name;
}

// Brings its own leading tab, so that a path without a hash leaves no empty field behind: its line
// simply ends after the path. The lookup must use path_key, the key parse_install_manifest stores
// the hashes under.
std::string hash_suffix(const InstallManifest& manifest, const std::wstring& path) {
    auto found = manifest.file_hashes.find(path_key(path));
    if (found == manifest.file_hashes.end() || found->second.empty()) return {};
    return "\t" + found->second;
}

// files_equal, answered from the memo while neither file was written since
// the last comparison. Files of different sizes are never read.
bool files_equal_remembered(const std::wstring& a, const std::wstring& b, InstallStatusMemo& memo) {
    // The stamps are taken before the contents are read. A write that lands in between leaves the
    // older stamp in the memo, so the next call sees a different one and compares again; stamps
    // taken afterwards could tie an old answer to new contents.
    FileStamp first_stamp, second_stamp;
    if (!read_file_stamp(a, first_stamp) || !read_file_stamp(b, second_stamp)) return false;
    if (first_stamp.size != second_stamp.size) return false;
    // A Windows file name can't hold a line break, so two different pairs of paths never join into
    // one key. The order counts: the mod's file first, the game's copy second, as the stamps in
    // Comparison.
    const std::wstring key = path_key(a) + L'\n' + path_key(b);
    const auto known = memo.comparisons.find(key);
    // One new stamp on either side is enough to drop the remembered answer.
    if (known != memo.comparisons.end() && known->second.mod == first_stamp && known->second.game == second_stamp)
        return known->second.equal;
    std::string first, second;
    if (!read_file_64m(a, first) || !read_file_64m(b, second)) {
        // Unreadable now (held by another program, too large): asked again next time.
        memo.comparisons.erase(key);
        return false;
    }
    const bool equal = first == second;
    // A "different" answer is remembered as well as an "equal" one, and replaces whatever an older
    // pair of stamps had left under the key.
    memo.comparisons[key] = {first_stamp, second_stamp, equal};
    return equal;
}

}  // namespace

// The file is hashed piece by piece, so it is never held whole in memory. The hash is taken only
// once the whole reading succeeded: a failure halfway leaves it empty, not the hash of the first
// part.
FileResult hash_file(const std::wstring& path, std::string& hash) {
    hash.clear();
    FileHasher hasher;
    const FileResult read = read_file_pieces(path, kReadCap64M, [&](std::string_view piece) { hasher.add(piece); });
    if (read) hash = hasher.text();
    return read;
}

std::string file_hash(const std::wstring& path) {
    std::string hash;
    hash_file(path, hash);
    return hash;
}

// False covers more than different contents: a file that is missing, held or over the cap also
// makes the pair unequal.
bool files_equal(const std::wstring& a, const std::wstring& b) {
    std::string first, second;
    return read_file_64m(a, first) && read_file_64m(b, second) && first == second;
}

// One fact per line, key and value split by a tab, such as "nuevo", the path and then its hash if
// there is one. The "mod" line is not read back: parse_install_manifest takes the id from its
// caller. A key added or renamed here needs the same change there.
std::string install_manifest_text(const InstallManifest& manifest) {
    std::string text =
        "# Kit de mods de Vastrelle: lo que instaló este mod en la carpeta mods del juego.\r\n"
        "# No lo borres: «Quitar» lo usa para dejarlo todo como estaba.\r\n";
    text += "mod\t" + manifest.id + "\r\n";
    text += "nombre\t" + clean_name(manifest.name) + "\r\n";
    text += "carpeta\t" + wide_to_utf8(manifest.mod_folder) + "\r\n";
    text += "fecha\t" + manifest.date + "\r\n";
    for (const std::wstring& path : manifest.new_files)
        text += "nuevo\t" + wide_to_utf8(path) + hash_suffix(manifest, path) + "\r\n";
    for (const std::wstring& path : manifest.replaced_files)
        text += "sustituido\t" + wide_to_utf8(path) + hash_suffix(manifest, path) + "\r\n";
    for (const std::wstring& path : manifest.created_folders) text += "carpeta_creada\t" + wide_to_utf8(path) + "\r\n";
    return text;
}

// Has no failure to report: comments, lines without a tab and unknown keys are skipped, and a
// field without a line stays empty. The paths are kept as written, so whoever builds a file name
// from one must check it first.
void parse_install_manifest(const std::string& text, const std::string& id, InstallManifest& manifest) {
    manifest = InstallManifest{};
    manifest.id = id;
    size_t start = 0;
    // The last line counts even without a line break at its end. For a text of 3 characters with
    // none, the first pass takes it whole and sets start to 4, which ends the loop; a text that
    // ends in a line break gives one more, empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() + 1 : end + 1;
        // The records are written with CR LF but cut at LF; without this the CR would stay at the
        // end of the hash or the path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        const std::string key = line.substr(0, tab);
        std::string value = line.substr(tab + 1);
        if (key == "nuevo" || key == "sustituido") {
            // Parts the value at its first tab: "Axes\a.xml", a tab and "H1" leave the path
            // "Axes\a.xml" in value and file H1 under its key. It must come before the lists are
            // filled below, or the hash would become part of the path.
            if (const size_t hash_tab = value.find('\t'); !value.empty() && hash_tab != std::string::npos) {
                std::string hash = value.substr(hash_tab + 1);
                value.resize(hash_tab);
                manifest.file_hashes[path_key(utf8_to_wide(value))] = hash;
            }
        }
        if (key == "nombre") manifest.name = value;
        else if (key == "carpeta") manifest.mod_folder = utf8_to_wide(value);
        else if (key == "fecha") manifest.date = value;
        else if (key == "nuevo") manifest.new_files.push_back(utf8_to_wide(value));
        else if (key == "sustituido") manifest.replaced_files.push_back(utf8_to_wide(value));
        else if (key == "carpeta_creada") manifest.created_folders.push_back(utf8_to_wide(value));
    }
}

namespace {

// Missing has no trouble of its own, since read_install_manifest treats it as "no record" before
// asking here. A failure not named in the switch reads as Unreadable.
RecordTrouble trouble_of(FileFailure failure) {
    switch (failure) {
        case FileFailure::InUse: return RecordTrouble::HeldOpen;
        case FileFailure::TooLarge: return RecordTrouble::TooLarge;
        case FileFailure::AccessDenied: return RecordTrouble::NoPermission;
        default: break;
    }
    return RecordTrouble::Unreadable;
}

}  // namespace

// The id becomes part of a file name, so an unsafe one is refused before a path is made of it, and
// counts as no record. The manifest is written only in the last step, so each failure leaves the
// caller's untouched.
bool read_install_manifest(const KitEnvironment& environment, const std::string& id, InstallManifest& manifest,
                           std::optional<UnreadRecord>& unread) {
    unread.reset();
    if (environment.installed_folder.empty() || !is_safe_mod_id(id)) return false;
    const std::wstring path = manifest_path(environment, id);
    std::string text;
    if (const FileResult read = read_file_64m(path, text); !read) {
        // Gone since it was listed, or a folder of that name: no record.
        if (read.failure != FileFailure::Missing && !is_folder(path)) unread = UnreadRecord{id, trouble_of(read.failure)};
        return false;
    }
    // Paths read in another encoding would name other files than the
    // install put there (an older editor saves in the system's code page).
    if (clean_utf8(text) != text) {
        unread = UnreadRecord{id, RecordTrouble::NotUtf8};
        return false;
    }
    parse_install_manifest(text, id, manifest);
    return true;
}

bool read_install_manifest(const KitEnvironment& environment, const std::string& id, InstallManifest& manifest) {
    std::optional<UnreadRecord> unread;
    return read_install_manifest(environment, id, manifest, unread);
}

// An unsafe id or a game without a store folder fails before anything touches the disk. The result
// of make_folders isn't looked at: when the folder can't be made, the save that follows fails and
// its result is what the caller gets.
FileResult write_install_manifest(const KitEnvironment& environment, const InstallManifest& manifest, bool flush) {
    if (environment.installed_folder.empty() || !is_safe_mod_id(manifest.id)) return {FileFailure::Other};
    make_folders(environment.installed_folder, nullptr);
    return save_whole_file(manifest_path(environment, manifest.id), install_manifest_text(manifest), flush);
}

// A file without a recorded hash counts as unchanged, as there is nothing to compare it with. A
// file that has one but is missing or unreadable now hashes to an empty text, which never equals
// the recorded hash, and so counts as changed.
bool installed_file_unchanged(const InstallManifest& manifest, const KitEnvironment& environment,
                              const std::wstring& relative_path) {
    auto found = manifest.file_hashes.find(path_key(relative_path));
    if (found == manifest.file_hashes.end() || found->second.empty()) return true;
    return file_hash(game_file(environment, relative_path)) == found->second;
}

bool another_install_holds(const InstallRecords& records, const ModRecord& mod) {
    // Names the file system folds to one are one game file.
    std::set<std::wstring> keys;
    for (const std::wstring& file : mod.files) keys.insert(file_system_key(file));
    for (const InstallManifest& other : records.read) {
        // The mod's own record is told by its id alone here; the folder it names isn't weighed.
        if (other.id == mod.id) continue;
        for (const auto* list : {&other.new_files, &other.replaced_files})
            for (const std::wstring& path : *list)
                if (keys.count(file_system_key(path))) return true;
    }
    return false;
}

namespace {

// The ids of the records in the store, as their files name them.
std::vector<std::string> record_ids(const KitEnvironment& environment) {
    std::vector<std::string> ids;
    if (environment.installed_folder.empty()) return ids;
    for (const FolderEntry& entry : list_folder(environment.installed_folder, L".txt")) {
        if (entry.is_folder) continue;
        const std::wstring& name = entry.name;
        // Drops the ".txt": "Axes.txt" has 8 characters and keeps the first 4, "Axes". The size
        // test keeps the subtraction from wrapping round on a shorter name.
        ids.push_back(wide_to_utf8(name.size() < 4 ? name : name.substr(0, name.size() - 4)));
    }
    return ids;
}

}  // namespace

// Lists the names first and reads each record after. One that disappears in between comes back
// without a trouble and lands in neither list.
InstallRecords list_install_records(const KitEnvironment& environment) {
    InstallRecords records;
    for (const std::string& id : record_ids(environment)) {
        InstallManifest manifest;
        std::optional<UnreadRecord> unread;
        if (read_install_manifest(environment, id, manifest, unread)) records.read.push_back(std::move(manifest));
        else if (unread) records.unread.push_back(std::move(*unread));
    }
    std::sort(records.read.begin(), records.read.end(),
              [](const InstallManifest& a, const InstallManifest& b) { return a.id < b.id; });
    std::sort(records.unread.begin(), records.unread.end(),
              [](const UnreadRecord& a, const UnreadRecord& b) { return a.id < b.id; });
    return records;
}

std::vector<InstallManifest> list_installed_mods(const KitEnvironment& environment) {
    return list_install_records(environment).read;
}

// Only the id can be judged, since the contents are unknown, so the answer leans towards yes.
bool unread_record_may_be_of(const UnreadRecord& record, const ModRecord& mod) {
    if (record.id == mod.id) return true;
    if (mod.folder.empty()) return false;
    const std::string own = own_id_of_folder(mod.folder);
    if (record.id == own) return true;
    // own_2, own_3...: the number a second folder of that id gets.
    if (!record.id.starts_with(own + "_") || record.id.size() == own.size() + 1) return false;
    // With an own id of "Axes", "Axes_2" and "Axes_10" match, while "Axes_old" fails here and a
    // bare "Axes_" has already failed on its length.
    return std::all_of(record.id.begin() + static_cast<std::ptrdiff_t>(own.size() + 1), record.id.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The record under the mod's own id is passed over in both branches: read_own_install_record has
// tried that one before it asks here. The first match is enough, as one doubtful record already
// keeps the answer open.
std::optional<UnreadRecord> unread_record_of_other_id(const KitEnvironment& environment, const ModRecord& mod,
                                                      const std::vector<UnreadRecord>* unread_records) {
    if (unread_records) {
        for (const UnreadRecord& record : *unread_records)
            if (record.id != mod.id && unread_record_may_be_of(record, mod)) return record;
        return std::nullopt;
    }
    // Only the records whose ids may be the mod's are read.
    for (const std::string& id : record_ids(environment)) {
        if (id == mod.id || !unread_record_may_be_of(UnreadRecord{id}, mod)) continue;
        InstallManifest manifest;
        std::optional<UnreadRecord> unread;
        if (!read_install_manifest(environment, id, manifest, unread) && unread) return unread;
    }
    return std::nullopt;
}

std::string install_record_name(const std::string& id) { return "mods_instalados\\" + id + ".txt"; }

std::string unread_record_reason(const UnreadRecord& record) {
    switch (record.trouble) {
        case RecordTrouble::HeldOpen:
            return lang_text("otro programa lo tiene abierto: ciérralo y vuelve a intentarlo",
                             "another program has it open: close it and try again");
        case RecordTrouble::TooLarge:
            return lang_text("no se puede leer: pasa de 64 MiB", "it can't be read: it's larger than 64 MiB");
        case RecordTrouble::NotUtf8:
            return lang_text("no se puede leer: no está en UTF-8 (¿lo volvió a guardar un editor?): guárdalo en UTF-8 "
                             "y vuelve a intentarlo",
                             "it can't be read: it isn't UTF-8 text (did an editor save it again?): save it as "
                             "UTF-8 and try again");
        case RecordTrouble::NoPermission:
            return lang_text("no se puede leer (sin permiso)", "it can't be read (no permission)");
        case RecordTrouble::Unreadable: break;
    }
    return lang_text("no se puede leer", "it can't be read");
}

std::string unread_record_text(const UnreadRecord& record, const std::string& purpose) {
    return lang_text("el kit tiene que leer el registro de instalación ",
                     "the kit must read the install record ") +
           install_record_name(record.id) + " " + purpose + lang_text(", y ", ", and ") +
           unread_record_reason(record);
}

namespace {

// Only a direct child of mis_mods counts, because it is the parent that is compared: mis_mods\Axes
// lies in it, mis_mods\Axes\textures and mis_mods itself don't.
bool lies_in_my_mods(const KitEnvironment& environment, const std::wstring& folder) {
    return !environment.my_mods_folder.empty() &&
           same_folder(parent_folder(whole_path(folder)), environment.my_mods_folder);
}

// The id the listing of mis_mods gives a mod whose folder lies there.
void give_listing_id(const KitEnvironment& environment, const InstalledIds& installed, ModRecord& mod) {
    if (!lies_in_my_mods(environment, mod.folder)) return;
    const std::wstring key = folder_identity_key(mod.folder);
    // Only the ids matter here, so the files are left for later. When no listed folder has the
    // same key, the mod keeps the id it came with.
    for (const ModRecord& listed : list_mods(environment.my_mods_folder, ModFiles::Later, installed))
        if (folder_identity_key(listed.folder) == key) {
            mod.id = listed.id;
            return;
        }
}

}  // namespace

std::wstring recorded_folder_text(const KitEnvironment& environment, const std::wstring& folder) {
    const std::wstring whole = whole_path(folder);
    if (lies_in_my_mods(environment, folder)) {
        std::wstring name = name_on_disk(folder);
        // Without a spelling from the disk, the name in the given path stands in, so the record
        // still names a folder.
        if (name.empty()) name = file_name_of(whole);
        return join_path(file_name_of(environment.my_mods_folder), name);
    }
    const std::wstring real = final_path(folder);
    return real.empty() ? whole : real;
}

std::wstring whole_path_in_kit(const KitEnvironment& environment, const std::wstring& text) {
    return whole_path_in(text, environment.kit_folder);
}

std::wstring recorded_folder(const KitEnvironment& environment, const InstallManifest& manifest) {
    return whole_path_in_kit(environment, manifest.mod_folder);
}

// The recorded folder wins as long as it exists. Otherwise D:\Old\mis_mods\Axes, with the kit now
// in E:\Kit, becomes E:\Kit\mis_mods\Axes, because its parent bears the name of the kit's own mods
// folder. The result isn't checked for existence, so it may name a folder that is gone too.
std::wstring install_record_folder(const KitEnvironment& environment, const InstallManifest& manifest) {
    const std::wstring recorded = recorded_folder(environment, manifest);
    if (recorded.empty() || environment.my_mods_folder.empty() || is_folder(recorded)) return recorded;
    // An earlier kit recorded a folder of its mis_mods by its whole path:
    // once the kit has moved, that mod is the kit's mis_mods\<name>.
    const std::wstring parent_name = file_name_of(parent_folder(recorded));
    if (file_system_key(parent_name) != file_system_key(file_name_of(environment.my_mods_folder))) return recorded;
    return join_path(environment.my_mods_folder, file_name_of(recorded));
}

bool is_own_install_record(const KitEnvironment& environment, const InstallManifest& manifest, const ModRecord& mod) {
    // A record that names no folder (made by hand) is the record of the mod
    // whose id it bears.
    if (manifest.mod_folder.empty()) return manifest.id == mod.id;
    // The id plays no part once a folder is named: a record under another id is still the mod's
    // own if its folder is. Callers that need both to agree compare the id themselves, as
    // list_orphan_installs does.
    return same_folder(install_record_folder(environment, manifest), mod.folder);
}

bool read_own_install_record(const KitEnvironment& environment, const ModRecord& mod, InstallManifest& manifest,
                             std::optional<UnreadRecord>& unread, const std::vector<UnreadRecord>* unread_records) {
    // Read into a local, because the record under this id may read well and still belong to
    // another folder; the caller's manifest must not change then.
    InstallManifest read;
    if (read_install_manifest(environment, mod.id, read, unread) && is_own_install_record(environment, read, mod)) {
        manifest = std::move(read);
        return true;
    }
    // A doubtful record under the mod's own id comes first. The search goes on even when the
    // record under that id reads but is another folder's, since the mod's own may lie unread under
    // a numbered id.
    if (!unread) unread = unread_record_of_other_id(environment, mod, unread_records);
    return false;
}

bool read_own_install_record(const KitEnvironment& environment, const ModRecord& mod, InstallManifest& manifest) {
    InstallManifest read;
    if (!read_install_manifest(environment, mod.id, read) || !is_own_install_record(environment, read, mod)) return false;
    manifest = std::move(read);
    return true;
}

std::wstring install_folder_outside_my_mods(const KitEnvironment& environment, const InstallManifest& manifest) {
    const std::wstring folder = recorded_folder(environment, manifest);
    if (folder.empty() || !is_folder(folder) || lies_in_my_mods(environment, folder)) return {};
    return folder;
}

InstalledIds installed_ids(const KitEnvironment& environment) {
    InstalledIds ids;
    // A record that can't be read now names no folder that could keep its
    // id: folders get the ids their names give, and whatever may be such a
    // record's mod says it can't tell (unread_record_may_be_of).
    for (const InstallManifest& manifest : list_install_records(environment).read) {
        // A record that names no folder ties its id to none, so it neither gives a folder its id
        // nor keeps others from taking it.
        if (manifest.mod_folder.empty()) continue;
        ids.by_folder.emplace(folder_identity_key(install_record_folder(environment, manifest)), manifest.id);
        ids.held.insert(manifest.id);
    }
    return ids;
}

std::vector<ModRecord> list_mods_as_installed(const KitEnvironment& environment, const std::wstring& folder,
                                              ModFiles files) {
    // The same set of ids serves the listing and the single folder below, so both go by one
    // reading of the store.
    const InstalledIds installed = installed_ids(environment);
    std::vector<ModRecord> mods = list_mods(folder, files, installed);
    // The folder itself is the mod: it has the id it has among its neighbours.
    if (mods.size() == 1 && mods.front().folder == named_mod_folder(folder))
        give_listing_id(environment, installed, mods.front());
    return mods;
}

bool read_mod_as_installed(const KitEnvironment& environment, const std::wstring& folder, ModRecord& mod,
                           ModFiles files) {
    const std::wstring named = named_mod_folder(folder);
    std::vector<ModRecord> mods = list_mods_as_installed(environment, named, files);
    // A folder that holds exactly one mod in a subfolder passes the count, and only the second
    // test turns it away. Both sides are in the form named_mod_folder gives, which is why the
    // folder is put through it first.
    if (mods.size() != 1 || mods.front().folder != named) return false;  // no mod, or a folder of mods
    mod = std::move(mods.front());
    return true;
}

// Adds a record for the folder, which need not exist yet, to those already in mis_mods and lets
// give_listing_ids number them all together. The new folder thus gets its id by the same rules as
// the real listing, clashes with its neighbours and with installed ids included.
std::string listing_id_of_new_folder(const KitEnvironment& environment, const std::wstring& name) {
    const std::wstring folder = join_path(environment.my_mods_folder, name);
    std::vector<ModRecord> mods = read_mod_folders(environment.my_mods_folder, ModFiles::Later);
    ModRecord made;
    made.folder = folder;
    made.id = own_id_of_folder(folder);
    mods.push_back(made);
    give_listing_ids(mods, installed_ids(environment));
    for (const ModRecord& mod : mods)
        if (mod.folder == folder) return mod.id;
    return made.id;
}

// Two passes: first the records that read, where an owner settles the matter, then those that
// can't be read, where a mere possibility is reported. A doubtful record therefore never hides one
// that surely is the folder's.
bool install_record_of_new_folder(const KitEnvironment& environment, const std::wstring& folder,
                                  InstallManifest& manifest, std::optional<UnreadRecord>& unread) {
    unread.reset();
    ModRecord made;
    made.folder = folder;
    bool id_given = false;
    // The id goes by a record that names no folder, or one that can't be read,
    // and costs a reading of mis_mods: it is given once one is met.
    const auto give_id = [&] {
        if (id_given) return;
        made.id = lies_in_my_mods(environment, folder) ? listing_id_of_new_folder(environment, file_name_of(folder))
                                                       : own_id_of_folder(folder);
        id_given = true;
    };
    InstallRecords records = list_install_records(environment);
    for (InstallManifest& record : records.read) {
        // is_own_install_record looks at the id only for a record without a folder, so for the
        // others made.id may still be empty.
        if (record.mod_folder.empty()) give_id();
        if (is_own_install_record(environment, record, made)) {
            manifest = std::move(record);
            return true;
        }
    }
    for (const UnreadRecord& record : records.unread) {
        give_id();
        if (unread_record_may_be_of(record, made)) {
            unread = record;
            return false;
        }
    }
    return false;
}

std::string installed_from_other_folder_text(const KitEnvironment& environment, const InstallManifest& manifest,
                                             const ModRecord& mod) {
    return quoted_name(manifest.id) +
           lang_text(" ya está instalado desde otra carpeta (", " is already installed from another folder (") +
           wide_to_utf8(recorded_folder(environment, manifest)) +
           lang_text("), y esta carpeta (", "), and this folder (") +
           wide_to_utf8(whole_path(mod.folder)) +
           lang_text(") da el mismo id. Cambia el nombre de una de las dos.",
                     ") gives the same id. Rename one of the two.");
}

std::vector<InstallManifest> list_orphan_installs(const KitEnvironment& environment,
                                                  const std::vector<ModRecord>& mods) {
    std::vector<InstallManifest> orphans;
    // Those that can't be read now: list_unread_installs.
    for (InstallManifest& manifest : list_install_records(environment).read) {
        // Id and folder must both match. A record made from a listed mod's folder but under
        // another id than the mod has now is an orphan too.
        const bool known = std::any_of(mods.begin(), mods.end(), [&](const ModRecord& mod) {
            return mod.id == manifest.id && is_own_install_record(environment, manifest, mod);
        });
        if (!known) orphans.push_back(std::move(manifest));
    }
    return orphans;
}

std::vector<UnreadRecord> list_unread_installs(const KitEnvironment& environment, const std::vector<ModRecord>& mods) {
    std::vector<UnreadRecord> unknown;
    for (UnreadRecord& record : list_install_records(environment).unread) {
        // A record that may be some listed mod's is left out here: install_status can answer
        // Unknown for that mod.
        const bool some_mods = std::any_of(mods.begin(), mods.end(),
                                           [&](const ModRecord& mod) { return unread_record_may_be_of(record, mod); });
        if (!some_mods) unknown.push_back(std::move(record));
    }
    return unknown;
}

// The cheap tests come first: whose record it is, then the number of files, then their names, and
// contents last. The first difference ends it with Changed, and a file that can't be read on
// either side counts as a difference.
InstallStatus install_status(const KitEnvironment& environment, const ModRecord& given, InstallStatusMemo* memo,
                             const std::vector<UnreadRecord>* unread_records) {
    InstallManifest manifest;
    std::optional<UnreadRecord> unread;
    if (!read_own_install_record(environment, given, manifest, unread, unread_records))
        return unread ? InstallStatus::Unknown : InstallStatus::NotInstalled;
    // Only an installed mod needs its files: a record that left them for later has them walked here.
    ModRecord listed;
    // The given record can't be altered, so its files are listed in a copy. The copy is declared
    // outside this block because mod refers to it until the end of the method.
    if (!given.files_listed) {
        listed = given;
        list_record_files(listed);
    }
    const ModRecord& mod = given.files_listed ? given : listed;
    std::set<std::wstring> installed;
    for (const std::wstring& path : manifest.new_files) installed.insert(path_key(path));
    for (const std::wstring& path : manifest.replaced_files) installed.insert(path_key(path));
    // With equal counts, finding each of the mod's files in the set also shows that the record has
    // none left over, provided no two of the mod's files share a key. A mod that lost one of 3
    // files stops here, 2 against 3, without a file being read.
    if (mod.files.size() != installed.size()) return InstallStatus::Changed;
    for (const std::wstring& file : mod.files) {
        if (!installed.count(path_key(file))) return InstallStatus::Changed;
        const std::wstring mod_copy = mod_file(mod, file), game_copy = game_file(environment, file);
        if (!(memo ? files_equal_remembered(mod_copy, game_copy, *memo) : files_equal(mod_copy, game_copy)))
            return InstallStatus::Changed;
    }
    return InstallStatus::Installed;
}

ManifestPaths manifest_paths(const InstallManifest& manifest) {
    ManifestPaths paths;
    paths.id = manifest.id;
    for (const std::wstring& path : manifest.new_files) paths.new_files.insert(path_key(path));
    // A key that comes twice keeps its first spelling, since emplace doesn't overwrite. The
    // spelling is kept because game_base_file builds the backup's path from it.
    for (const std::wstring& path : manifest.replaced_files) paths.replaced_files.emplace(path_key(path), path);
    return paths;
}

// Where the game's own version lies depends on what the install did to the path. In the two
// recorded cases the copy in the game's mods folder came with the mod, so it is never the answer,
// even when the reference or the backup is missing.
std::wstring game_base_file(const KitEnvironment& environment, const ManifestPaths* installed,
                            const std::wstring& relative_path) {
    if (environment.game_mods_folder.empty() || !is_safe_relative_path(relative_path)) return {};
    const std::wstring reference = reference_game_file(environment, relative_path);
    if (installed) {
        const std::wstring key = path_key(relative_path);
        // A file the install added had no earlier copy in the mods folder, so only the reference
        // can hold a version of it.
        if (installed->new_files.count(key)) return is_file(reference) ? reference : std::wstring();
        if (auto entry = installed->replaced_files.find(key); entry != installed->replaced_files.end()) {
            // This path comes from the record, not from the parameter checked above, so it needs
            // its own check before a file name is made of it.
            if (!is_safe_relative_path(entry->second)) return {};
            const std::wstring backup = backup_file(environment, installed->id, entry->second);
            return is_file(backup) ? backup : std::wstring();
        }
    }
    // The install didn't touch this path, so the copy in the game stands as it is and goes before
    // the reference.
    const std::wstring in_game = game_file(environment, relative_path);
    if (is_file(in_game)) return in_game;
    return is_file(reference) ? reference : std::wstring();
}

std::wstring game_base_file(const KitEnvironment& environment, const ModRecord& mod,
                            const std::wstring& relative_path) {
    // The same test as in the other overload, made early so that a path that will be refused
    // doesn't cost a reading of the record.
    if (environment.game_mods_folder.empty() || !is_safe_relative_path(relative_path)) return {};
    InstallManifest manifest;
    if (!read_own_install_record(environment, mod, manifest)) return game_base_file(environment, nullptr, relative_path);
    const ManifestPaths paths = manifest_paths(manifest);
    return game_base_file(environment, &paths, relative_path);
}

// Each folder is noted before its subfolders, so going backwards removes children before their
// parents: root, A, A\B are tried as A\B, A, root. A parent left empty by its children can then go
// as well. It relies on remove_folder leaving alone a folder that still holds something.
void remove_empty_folders(const std::wstring& root) {
    std::vector<std::wstring> stack = {root}, visited;
    while (!stack.empty()) {
        std::wstring folder = std::move(stack.back());
        stack.pop_back();
        visited.push_back(folder);
        // Ends only the search: the folders noted so far are still tried below.
        if (visited.size() > 100000) break;  // a link loop the system shows as a folder
        // Links are not followed, so the walk doesn't leave root through one.
        for (const FolderEntry& entry : list_folder(folder))
            if (entry.is_folder && !entry.is_link) stack.push_back(join_path(folder, entry.name));
    }
    for (auto it = visited.rbegin(); it != visited.rend(); ++it) remove_folder(*it);
}
