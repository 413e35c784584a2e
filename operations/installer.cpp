#include "operations/installer.h"

#include <algorithm>
#include <map>
#include <set>

#include "foundation/folder_tree.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "foundation/name_rules.h"
#include "foundation/pause_for_tests.h"
#include "operations/install_store.h"
#include "operations/kit_places.h"
#include "operations/mod_files.h"

namespace {

constexpr size_t kFilesRecordedAhead = 256;

// ---- Wording ---------------------------------------------------------------

std::string game_path_text(const std::wstring& relative) { return "mods\\" + wide_to_utf8(relative); }

void add_access_advice(Report& report) {
    report.push_back(
        {ReportKind::Advice,
         lang_text("Windows no deja escribir en la carpeta del juego. Si está en «Archivos de programa», muévela a "
                   "otra carpeta (por ejemplo Documentos o Descargas) y vuelve a elegirla con «Cambiar el juego».",
                   "Windows won't let the kit write to the game folder. If it's in 'Program Files', move it to "
                   "another folder (for example Documents or Downloads) and pick it again with 'Change game'.")});
}

struct CopyTally {
    size_t failures = 0;
    bool access_denied = false;
    // The first file that failed, and why; empty when only the record failed.
    std::wstring first_file;
    FileFailure first_failure = FileFailure::None;
    void count(const FileResult& failed, const std::wstring& relative) {
        if (failures++ == 0) {
            first_file = relative;
            first_failure = failed.failure;
        }
        access_denied = access_denied || failed.failure == FileFailure::AccessDenied;
    }
};

void add_copy_failure_lines(Report& report, const CopyTally& tally) {
    std::string text = lang_text("No se pudieron copiar ", "Couldn't copy ") + std::to_string(tally.failures) +
                       lang_text(" archivo(s)", " file(s)");
    if (!tally.first_file.empty()) {
        text += lang_text(", el primero ", ", the first ") + game_path_text(tally.first_file);
        if (tally.first_failure == FileFailure::InUse)
            text += lang_text(" (otro programa lo tiene abierto: ciérralo y vuelve a intentarlo)",
                              " (another program has it open: close it and try again)");
    }
    text += lang_text(". Lo copiado se puede quitar con «Quitar del juego».",
                      ". What was copied can be removed with 'Remove from game'.");
    report.push_back({ReportKind::Failure, std::move(text)});
    if (tally.access_denied) add_access_advice(report);
}

void add_refusal(Report& report, const std::string& spanish, const std::string& english) {
    report.push_back({ReportKind::Failure, lang_text("No se instala: ", "Not installed: ") +
                                               lang_text(spanish.c_str(), english.c_str())});
}

// A refusal already worded in the interface language.
void add_refusal(Report& report, const std::string& text) {
    report.push_back({ReportKind::Failure, lang_text("No se instala: ", "Not installed: ") + text});
}

// An install that can't tell what a record that can't be read now holds.
void add_unread_refusal(Report& report, const UnreadRecord& record, bool may_be_own) {
    add_refusal(report, unread_record_text(record, may_be_own ? lang_text("para saber si este mod ya está en el juego",
                                                                          "to tell whether this mod is in the game already")
                                                              : lang_text("para saber si choca con este mod",
                                                                          "to tell whether it clashes with this mod")) +
                            ".");
}

void add_clash_line(Report& report) {
    report.push_back({ReportKind::Failure, lang_text("No se instala: choca con otro mod instalado.",
                                                     "Not installed: it clashes with another installed mod.")});
}

void add_lock_lines(Report& report, LockOutcome outcome) {
    if (outcome == LockOutcome::Busy) {
        report.push_back({ReportKind::Failure,
                          lang_text("Otro Talleron está instalando o quitando un mod en este juego; no se ha cambiado "
                                    "nada. Espera a que termine y vuelve a intentarlo.",
                                    "Another Talleron is installing or removing a mod in this game; nothing was "
                                    "changed. Wait until it ends and try again.")});
        return;
    }
    report.push_back({ReportKind::Failure, lang_text("No se pudo escribir en la carpeta del juego; no se ha cambiado nada.",
                                                     "Couldn't write in the game folder; nothing was changed.")});
    add_access_advice(report);
}

void add_outside_entry_warning(Report& report, const std::wstring& entry) {
    report.push_back({ReportKind::Warning,
                      lang_text("mods_instalados: la entrada ", "mods_instalados: the entry ") +
                          quoted_name(wide_to_utf8(entry)) +
                          lang_text(" apunta fuera de la carpeta mods del juego; no se toca",
                                    " points outside the game's mods folder; it's left alone")});
}

void report_installed(Report& report, const ModRecord& mod, const InstallManifest& manifest, bool game_open) {
    std::string done = lang_text("Instalado ", "Installed ") + quoted_name(mod.name) + lang_text(" en el juego: ", " into the game: ") +
                       std::to_string(manifest.new_files.size()) + lang_text(" archivo(s) nuevos", " new file(s)");
    if (!manifest.replaced_files.empty())
        done += ", " + std::to_string(manifest.replaced_files.size()) + lang_text(" sustituidos", " replaced");
    report.push_back({ReportKind::Success, done + "."});
    if (game_open)
        report.push_back({ReportKind::Warning,
                          lang_text("El juego está abierto: ciérralo y vuelve a abrirlo para ver los cambios.",
                                    "The game is open: close it and start it again to see the changes.")});
    report.push_back({ReportKind::Note, lang_text("En LAN, todos los jugadores necesitan los mismos mods instalados.",
                                                  "On LAN, every player needs the same mods installed.")});
}

// A file left in the game because it changed since the install; `original`
// names the backup kept for it, if any.
void add_left_file_warning(Report& report, const std::wstring& relative, const std::wstring& original) {
    std::string text = game_path_text(relative) +
                       lang_text(": ha cambiado desde que se instaló (¿un juego nuevo?); se deja como está",
                                 ": it changed since it was installed (a new game version?); it's left as it is");
    if (!original.empty())
        text += lang_text(". El original del juego se guarda en ", ". The game's original is kept in ") +
                wide_to_utf8(original);
    report.push_back({ReportKind::Warning, text});
}

void report_removed(Report& report, const InstallManifest& manifest) {
    std::string done = lang_text("Quitado ", "Removed ") + quoted_name(manifest.name) + lang_text(" del juego: ", " from the game: ") +
                       std::to_string(manifest.new_files.size()) + lang_text(" archivo(s) borrados", " file(s) deleted");
    if (!manifest.replaced_files.empty())
        done += lang_text(" y ", " and ") + std::to_string(manifest.replaced_files.size()) +
                lang_text(" del juego restaurados", " game file(s) restored");
    report.push_back({ReportKind::Success, done + "."});
}

// ---- Validation ------------------------------------------------------------

// Whether the mod can go into the game at all, looked at before the game is
// touched: its id must name its record, and every file must land on a file of
// its own.
bool mod_can_be_installed(const ModRecord& mod, Report& report) {
    if (!is_safe_mod_id(mod.id)) {
        add_refusal(report, quoted_name(mod.id) + lang_text(" no sirve como id de mod.", " can't be a mod id."));
        return false;
    }
    // Installing part of a mod would leave the game with half of it, forced or not.
    if (!mod.unlisted_folder.empty()) {
        add_refusal(report, unlisted_folder_text(mod.unlisted_folder));
        return false;
    }
    std::map<std::wstring, std::wstring> by_key;
    for (const std::wstring& relative : mod.files) {
        const std::string shown = game_path_text(relative);
        if (!device_name_in(relative).empty()) {
            add_refusal(report,
                        shown + " lleva un nombre que Windows reserva para un dispositivo (CON, AUX, COM1...). "
                                "Cámbiale el nombre.",
                        shown + " has a name that Windows keeps for a device (CON, AUX, COM1...). Rename it.");
            return false;
        }
        if (!is_safe_relative_path(relative)) {
            add_refusal(report, shown + " no queda dentro de la carpeta mods del juego.",
                        shown + " doesn't stay inside the game's mods folder.");
            return false;
        }
        const auto [found, fresh] = by_key.emplace(path_key(relative), relative);
        if (!fresh) {
            const std::string other = game_path_text(found->second);
            add_refusal(report,
                        other + " y " + shown +
                            " solo se distinguen por mayúsculas, y para Windows son el mismo archivo. Deja uno.",
                        other + " and " + shown +
                            " differ only in capital letters, and Windows takes them for one file. Keep one.");
            return false;
        }
    }
    return true;
}

// ---- Copying into the game -------------------------------------------------

// Deletes or makes room for a file that may be read-only.
FileResult delete_any_file(const std::wstring& path) {
    clear_file_attributes(path);
    return delete_file(path);
}

// Keeps the game's file in the mod's backup folder, whole before it gets its
// name: a removal never restores half a game file. A backup already there is
// the game's original, kept by a removal that had to leave a changed file in
// its place: it stays the original.
FileResult back_up_game_file(const KitEnvironment& environment, const std::string& id, const std::wstring& relative) {
    const std::wstring backup = backup_file(environment, id, relative);
    if (is_file(backup)) return {};
    make_folders(parent_folder(backup));
    const std::wstring temporary = temporary_path_of(backup);
    delete_any_file(temporary);
    FileResult made = copy_file_through(game_file(environment, relative), temporary, {}, true);
    if (made) made = replace_file(temporary, backup);
    if (!made) delete_any_file(temporary);
    return made;
}

// Copies a mod file over its place in the game and hashes the bytes on the
// way. A file too large to be hashed again at removal gets no hash.
FileResult copy_mod_file(const ModRecord& mod, const std::wstring& relative, const std::wstring& target,
                         bool replacing, std::string& hash) {
    if (replacing) clear_file_attributes(target);
    FileHasher hasher;
    uint64_t size = 0;
    const FileResult copied = copy_file_through(mod_file(mod, relative), target, [&](std::string_view piece) {
        hasher.add(piece);
        size += piece.size();
    }, false);
    hash = copied && size <= kReadCap64M ? hasher.text() : std::string();
    return copied;
}

struct InstallWork {
    const KitEnvironment& environment;
    const ModRecord& mod;
    InstallManifest manifest;
    std::vector<bool> replacing;
    std::set<std::wstring> folders_there;  // path keys of folders known to stand in the game
    std::set<std::wstring> folders_made;   // path keys of target folders made (or found) by the copies
    size_t recorded = 0;                   // files recorded in the manifest on disk
    CopyTally tally;
};

// Records the folders between the game's mods folder and the file that don't
// exist yet, outermost first, relative to the mods folder.
void record_missing_folders(InstallWork& work, const std::wstring& relative) {
    std::vector<std::wstring> missing;
    for (std::wstring folder = parent_folder(relative); !folder.empty(); folder = parent_folder(folder)) {
        const std::wstring key = path_key(folder);
        if (work.folders_there.count(key)) break;
        work.folders_there.insert(key);  // there once the file's copy has made it
        if (is_folder(game_file(work.environment, folder))) break;
        missing.push_back(folder);
    }
    work.manifest.created_folders.insert(work.manifest.created_folders.end(), missing.rbegin(), missing.rend());
}

// Records the next files, a batch ahead of the copies, as rewriting the
// record for every file would cost more than the copies themselves: whenever
// the kit is stopped, the manifest on disk covers everything done so far.
bool record_ahead(InstallWork& work) {
    const std::vector<std::wstring>& files = work.mod.files;
    const size_t batch_end = std::min(files.size(), work.recorded + kFilesRecordedAhead);
    for (size_t ahead = work.recorded; ahead < batch_end; ++ahead) {
        const std::wstring& file = files[ahead];
        record_missing_folders(work, file);
        work.replacing[ahead] = is_file(game_file(work.environment, file));
        (work.replacing[ahead] ? work.manifest.replaced_files : work.manifest.new_files).push_back(file);
    }
    work.recorded = batch_end;
    return write_install_manifest(work.environment, work.manifest);
}

void install_one_file(InstallWork& work, size_t index) {
    const std::wstring& relative = work.mod.files[index];
    const std::wstring target = game_file(work.environment, relative);
    if (const std::wstring folder = parent_folder(target); work.folders_made.insert(path_key(folder)).second)
        make_folders(folder);
    if (work.replacing[index]) {
        if (const FileResult kept = back_up_game_file(work.environment, work.mod.id, relative); !kept) {
            work.tally.count(kept, relative);
            // The game file stays as it was: nothing about it is recorded.
            auto& replaced = work.manifest.replaced_files;
            replaced.erase(std::find(replaced.begin(), replaced.end(), relative));
            return;
        }
    }
    std::string hash;
    if (const FileResult copied = copy_mod_file(work.mod, relative, target, work.replacing[index], hash); copied)
        work.manifest.file_hashes[path_key(relative)] = hash;
    else
        work.tally.count(copied, relative);
}

// Copies every file of the mod into the game with backups of the game files
// it replaces. False when the record could not be kept ahead of the copies.
bool copy_into_game(InstallWork& work) {
    const size_t count = work.mod.files.size();
    for (size_t index = 0; index < count; ++index) {
        if (index == work.recorded && !record_ahead(work)) {
            work.tally.failures += count - index;
            return false;
        }
        install_one_file(work, index);
    }
    // The last record goes to the disk before the install says it is done.
    if (count != 0 && !write_install_manifest(work.environment, work.manifest, true)) ++work.tally.failures;
    return true;
}

// ---- Removal ---------------------------------------------------------------

// Whether an installed file is still the one the install put there. A file
// that is there but can't be read (held open by the game, say) is neither:
// taking it for changed would leave the mod's file in the game for good. One
// too large to be hashed is not the installed one: it has changed.
enum class InstalledState { Unchanged, Changed, Unreadable };

bool has_recorded_hash(const InstallManifest& manifest, const std::wstring& relative) {
    auto found = manifest.file_hashes.find(path_key(relative));
    return found != manifest.file_hashes.end() && !found->second.empty();
}

InstalledState installed_state(const InstallManifest& manifest, const KitEnvironment& environment,
                               const std::wstring& relative) {
    if (!has_recorded_hash(manifest, relative)) return InstalledState::Unchanged;
    std::string hash;
    const FileResult read = hash_file(game_file(environment, relative), hash);
    if (read) return hash == manifest.file_hashes.at(path_key(relative)) ? InstalledState::Unchanged
                                                                          : InstalledState::Changed;
    if (read.failure == FileFailure::Missing || read.failure == FileFailure::TooLarge) return InstalledState::Changed;
    return InstalledState::Unreadable;
}

struct RemovalWork {
    std::vector<std::wstring> left;        // changed since the install: they stay
    std::set<std::wstring> kept_backups;   // the originals of left game files
    size_t failures = 0;
};

void remove_new_files(const KitEnvironment& environment, const InstallManifest& manifest, RemovalWork& work,
                      Report& report) {
    for (const std::wstring& relative : manifest.new_files) {
        if (!is_safe_relative_path(relative)) {
            add_outside_entry_warning(report, relative);
            continue;
        }
        const std::wstring target = game_file(environment, relative);
        if (!is_file(target)) continue;
        switch (installed_state(manifest, environment, relative)) {
        case InstalledState::Unchanged:
            if (!delete_any_file(target)) ++work.failures;
            break;
        case InstalledState::Unreadable: ++work.failures; break;
        case InstalledState::Changed: work.left.push_back(relative); break;
        }
    }
}

// A backup goes only once its game file is back: while a changed file stays
// in the original's place, the original stays in the store.
void restore_replaced_files(const KitEnvironment& environment, const InstallManifest& manifest, RemovalWork& work,
                            Report& report) {
    for (const std::wstring& relative : manifest.replaced_files) {
        if (!is_safe_relative_path(relative)) {
            add_outside_entry_warning(report, relative);
            continue;
        }
        const std::wstring backup = backup_file(environment, manifest.id, relative);
        const std::wstring target = game_file(environment, relative);
        const bool has_backup = is_file(backup);
        const InstalledState state = installed_state(manifest, environment, relative);
        if (state == InstalledState::Unreadable) {
            ++work.failures;
        } else if (state == InstalledState::Changed) {
            // An earlier removal that failed half-way may have put it back already.
            if (has_backup && files_equal(backup, target)) continue;
            work.left.push_back(relative);
            if (has_backup) work.kept_backups.insert(relative);
        } else if (!has_backup) {
            // Without a hash the install never reached the file: the game's
            // file was never touched.
            if (has_recorded_hash(manifest, relative)) work.left.push_back(relative);
        } else {
            if (is_file(target)) clear_file_attributes(target);
            if (!copy_file_through(backup, target, {}, false)) ++work.failures;
        }
    }
}

// After a successful removal: the manifest, then the backups of restored
// files, half-made backups and the store folder when empty. Only the backups
// this manifest names go: an original kept by an earlier removal stays until
// its game file is back. A manifest that can't be deleted (a read-only mark
// is cleared first) keeps the backups with it, so that the next removal finds
// the game as it says and finishes; its failure is the result.
FileResult clean_store(const KitEnvironment& environment, const InstallManifest& manifest, const RemovalWork& work) {
    delete_any_file(manifest_temp_path(environment, manifest.id));
    if (const FileResult deleted = delete_any_file(manifest_path(environment, manifest.id));
        !deleted && deleted.failure != FileFailure::Missing)
        return deleted;
    for (const std::wstring& relative : manifest.replaced_files) {
        if (!is_safe_relative_path(relative)) continue;
        const std::wstring backup = backup_file(environment, manifest.id, relative);
        if (!work.kept_backups.count(relative)) delete_any_file(backup);
        delete_any_file(temporary_path_of(backup));
    }
    remove_empty_folders(install_store_folder(environment, manifest.id));
    return {};
}

std::string nothing_removed_text(const std::string& name) {
    return lang_text("No se ha quitado nada de ", "Nothing of ") + quoted_name(name) +
           lang_text(": ", " was removed: ");
}

void add_record_kept_failure(Report& report, const InstallManifest& manifest, FileFailure failure) {
    std::string text = quoted_name(manifest.name.empty() ? manifest.id : manifest.name) +
                       lang_text(" ya no está en el juego, pero su registro de instalación ",
                                 " is out of the game, but its install record ") +
                       install_record_name(manifest.id) + lang_text(" no se puede borrar", " can't be deleted");
    if (failure == FileFailure::InUse)
        text += lang_text(": otro programa lo tiene abierto: ciérralo y vuelve a quitar el mod.",
                          ": another program has it open: close it and remove the mod again.");
    else if (failure == FileFailure::AccessDenied)
        text += lang_text(" (sin permiso).", " (no permission).");
    else
        text += ".";
    report.push_back({ReportKind::Failure, std::move(text)});
}

// Puts into the other install's record the folders it holds files in and
// doesn't list yet, each parent before its children as an install records
// them; whether it put any. Names the file system folds to one are one folder.
bool take_over_folders(InstallManifest& other, const std::vector<std::wstring>& folders) {
    std::set<std::wstring> listed;
    for (const std::wstring& folder : other.created_folders) listed.insert(file_system_key(folder));
    const auto holds_files_in = [&other](const std::wstring& folder) {
        for (const auto* files : {&other.new_files, &other.replaced_files})
            for (const std::wstring& file : *files)
                if (!file_system_path_below(file, folder).empty()) return true;
        return false;
    };
    const size_t before = other.created_folders.size();
    for (const std::wstring& folder : folders)
        if (!listed.count(file_system_key(folder)) && holds_files_in(folder)) other.created_folders.push_back(folder);
    if (other.created_folders.size() == before) return false;
    const auto depth = [](const std::wstring& folder) {
        const std::wstring spelt = with_backslashes(folder);
        return std::count(spelt.begin(), spelt.end(), L'\\');
    };
    std::stable_sort(other.created_folders.begin(), other.created_folders.end(),
                     [&depth](const std::wstring& a, const std::wstring& b) { return depth(a) < depth(b); });
    return true;
}

void add_hand_over_refusal(Report& report, const InstallManifest& manifest, const std::string& other_id,
                           FileFailure failure) {
    const std::string name = manifest.name.empty() ? manifest.id : manifest.name;
    std::string text = nothing_removed_text(name) +
                       lang_text("el registro de instalación ", "the install record ") + install_record_name(other_id) +
                       lang_text(" tiene que hacerse cargo de las carpetas que ", " must take over the folders ") +
                       quoted_name(name) + lang_text(" hizo en el juego", " made in the game");
    if (failure == FileFailure::InUse)
        text += lang_text(", y otro programa lo tiene abierto: ciérralo y vuelve a intentarlo.",
                          ", and another program has it open: close it and try again.");
    else
        text += lang_text(", y no se puede escribir.", ", and it can't be written.");
    report.push_back({ReportKind::Failure, std::move(text)});
    if (failure == FileFailure::AccessDenied) add_access_advice(report);
}

// The folders this install made go, before the removal deletes anything,
// into the records of the other installs whose files lie in them, so that
// whichever of them is removed last takes them away: once every install is
// gone, so are the folders they made, in whatever order they came and went.
// A record that can't take them (held open by another program, or not to be
// written) stops the removal first: a folder in no record would stay in the
// game for good. Whether a record that can't be read now needs them can't be
// told: it stops the removal too.
bool hand_over_made_folders(const KitEnvironment& environment, const InstallManifest& manifest, Report& report) {
    std::vector<std::wstring> made;
    for (const std::wstring& folder : manifest.created_folders)
        if (is_safe_relative_path(folder) && is_folder(game_file(environment, folder))) made.push_back(folder);
    if (made.empty()) return true;
    InstallRecords records = list_install_records(environment);
    for (const UnreadRecord& other : records.unread)
        if (other.id != manifest.id) {
            const std::string name = manifest.name.empty() ? manifest.id : manifest.name;
            report.push_back(
                {ReportKind::Failure,
                 nothing_removed_text(name) +
                     unread_record_text(other, lang_text("para saber si necesita las carpetas que ",
                                                         "to tell whether it needs the folders ") +
                                                   quoted_name(name) +
                                                   lang_text(" hizo en el juego", " made in the game")) +
                     "."});
            return false;
        }
    for (InstallManifest& other : records.read) {
        if (other.id == manifest.id || !take_over_folders(other, made)) continue;
        if (const FileResult written = write_install_manifest(environment, other, true); !written) {
            add_hand_over_refusal(report, manifest, other.id, written.failure);
            return false;
        }
    }
    return true;
}

// The mod whose install a removal takes out: a record under the id must be
// its own, or with none given, any record under the id.
bool uninstall_locked(const KitEnvironment& environment, const std::string& id, const ModRecord* owner,
                      Report& report) {
    InstallManifest manifest;
    std::optional<UnreadRecord> unread;
    const bool read = read_install_manifest(environment, id, manifest, unread);
    // An install stopped before its first record was whole leaves at most
    // the temporary record behind.
    if (!read && !unread) delete_file(manifest_temp_path(environment, id));
    // Since the mod was listed, another kit may have removed its install and
    // installed another folder that gives the same id.
    if (!read || (owner && !is_own_install_record(environment, manifest, *owner))) {
        // A record that can't be read now may be the one to take out.
        if (!unread && owner) unread = unread_record_of_other_id(environment, *owner);
        if (unread) {
            report.push_back(
                {ReportKind::Failure,
                 nothing_removed_text(owner ? owner->name : id) +
                     unread_record_text(*unread, unread->id == id
                                                     ? lang_text("para saber qué puso su instalación en el juego",
                                                                 "to tell what its install put into the game")
                                                     : lang_text("para saber si es el de su instalación",
                                                                 "to tell whether it's the one of its install")) +
                     "."});
            return false;
        }
        report.push_back({ReportKind::Failure, not_installed_text(id)});
        return false;
    }
    if (!hand_over_made_folders(environment, manifest, report)) return false;
    RemovalWork work;
    remove_new_files(environment, manifest, work, report);
    restore_replaced_files(environment, manifest, work, report);
    std::vector<std::wstring> folders;
    for (const std::wstring& folder : manifest.created_folders)
        if (is_safe_relative_path(folder)) folders.push_back(folder);
    std::stable_sort(folders.begin(), folders.end(),
                     [](const std::wstring& a, const std::wstring& b) { return a.size() > b.size(); });
    for (const std::wstring& folder : folders) remove_folder(game_file(environment, folder));

    if (work.failures != 0) {
        report.push_back({ReportKind::Failure,
                          lang_text("No se pudieron quitar ", "Couldn't remove ") + std::to_string(work.failures) +
                              lang_text(" archivo(s) de ", " file(s) of ") + quoted_name(manifest.name) +
                              lang_text(". ¿Está el juego abierto? Ciérralo y vuelve a intentarlo.",
                                        ". Is the game open? Close it and try again.")});
        return false;
    }
    const FileResult cleaned = clean_store(environment, manifest, work);
    for (const std::wstring& relative : work.left)
        add_left_file_warning(report, relative,
                              work.kept_backups.count(relative) ? backup_file(environment, id, relative) : L"");
    if (!cleaned) {
        add_record_kept_failure(report, manifest, cleaned.failure);
        return false;
    }
    report_removed(report, manifest);
    return true;
}

InstallResult install_locked(const KitEnvironment& environment, const ModRecord& mod, Report& report,
                             const InstallSurroundings& surroundings) {
    // The caller's check may be older than an install that another process
    // finished while this one waited for the lock. A record that can't be
    // read now may clash, or be this mod's earlier install: nothing is done
    // while it can't be told.
    const InstallRecords records = list_install_records(environment);
    if (!records.unread.empty()) {
        const auto own = std::find_if(records.unread.begin(), records.unread.end(),
                                      [&mod](const UnreadRecord& record) { return unread_record_may_be_of(record, mod); });
        add_unread_refusal(report, own != records.unread.end() ? *own : records.unread.front(),
                           own != records.unread.end());
        return InstallResult::Failed;
    }
    if (another_install_holds(records, mod)) {
        add_clash_line(report);
        return InstallResult::Failed;
    }
    InstallManifest earlier;
    std::optional<UnreadRecord> unread;
    const bool installed_before = read_install_manifest(environment, mod.id, earlier, unread);
    if (unread) {
        add_unread_refusal(report, *unread, true);
        return InstallResult::Failed;
    }
    if (installed_before) {
        if (!is_own_install_record(environment, earlier, mod)) {
            add_refusal(report, installed_from_other_folder_text(environment, earlier, mod));
            return InstallResult::Failed;
        }
        Report removal;
        if (!uninstall_locked(environment, mod.id, &mod, removal)) {
            report.insert(report.end(), removal.begin(), removal.end());
            report.push_back({ReportKind::Failure, lang_text("No se pudo quitar la versión anterior; no se instala.",
                                                             "Couldn't remove the previous version; not installed.")});
            return InstallResult::Failed;
        }
    }
    InstallWork work{environment, mod, {}, std::vector<bool>(mod.files.size(), false), {}, {}, 0, {}};
    work.manifest.id = mod.id;
    work.manifest.name = mod.name;
    work.manifest.mod_folder = recorded_folder_text(environment, mod.folder);
    work.manifest.date = local_time_text("%Y-%m-%d %H:%M");
    copy_into_game(work);
    if (work.tally.failures != 0) {
        add_copy_failure_lines(report, work.tally);
        return InstallResult::Failed;
    }
    report_installed(report, mod, work.manifest, surroundings.game_open && surroundings.game_open());
    return InstallResult::Installed;
}

}  // namespace

InstallResult install_mod(const KitEnvironment& environment, const ModRecord& mod, const CheckFindings& findings,
                          bool force, Report& report, const InstallSurroundings& surroundings) {
    if (!mod_can_be_installed(mod, report)) return InstallResult::Failed;
    if (findings.clash) {
        add_clash_line(report);
        return InstallResult::Failed;
    }
    if (!findings.errors.empty() && !force) return InstallResult::HasErrors;
    HeldFile lock;
    if (const LockOutcome outcome = take_install_lock(environment, lock, surroundings.lock_wait_ms);
        outcome != LockOutcome::Taken) {
        add_lock_lines(report, outcome);
        return outcome == LockOutcome::Busy ? InstallResult::Busy : InstallResult::Failed;
    }
    const InstallResult result = install_locked(environment, mod, report, surroundings);
    let_go_install_lock(environment, lock);
    return result;
}

namespace {

LockedWork uninstall_under_lock(const KitEnvironment& environment, const std::string& id, const ModRecord* owner,
                                Report& report, const InstallSurroundings& surroundings) {
    if (!is_safe_mod_id(id)) {
        report.push_back({ReportKind::Failure,
                          quoted_name(id) + lang_text(" no es un id de mod.", " isn't a mod id.")});
        return {};
    }
    // Tests hold the removal here, before the lock, to change the records.
    pause_when_asked(L"quitar");
    HeldFile lock;
    if (const LockOutcome outcome = take_install_lock(environment, lock, surroundings.lock_wait_ms);
        outcome != LockOutcome::Taken) {
        add_lock_lines(report, outcome);
        return {false, outcome == LockOutcome::Busy};
    }
    const bool removed = uninstall_locked(environment, id, owner, report);
    let_go_install_lock(environment, lock);
    return {removed, false};
}

}  // namespace

LockedWork uninstall_mod(const KitEnvironment& environment, const ModRecord& mod, Report& report,
                         const InstallSurroundings& surroundings) {
    return uninstall_under_lock(environment, mod.id, &mod, report, surroundings);
}

LockedWork uninstall_mod(const KitEnvironment& environment, const std::string& id, Report& report,
                         const InstallSurroundings& surroundings) {
    return uninstall_under_lock(environment, id, nullptr, report, surroundings);
}

std::string not_installed_text(const std::string& id) {
    return quoted_name(id) + lang_text(" no está instalado.", " isn't installed.");
}
