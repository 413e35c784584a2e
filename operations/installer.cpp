#include "operations/installer.h"

#include <algorithm>
#include <set>

#include "foundation/folder_tree.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"
#include "operations/check_findings.h"
#include "operations/check_report.h"
#include "operations/mod_checker.h"
#include "operations/install_store.h"

namespace {

constexpr size_t kFilesRecordedAhead = 64;

// The folders between the game's mods folder and the target that don't exist
// yet, outermost first, relative to the mods folder.
std::vector<std::wstring> missing_folders(const std::wstring& mods_folder, const std::wstring& relative) {
    std::vector<std::wstring> missing;
    for (std::wstring folder = parent_folder(relative); !folder.empty(); folder = parent_folder(folder)) {
        if (is_folder(join_path(mods_folder, folder))) break;
        missing.push_back(folder);
    }
    std::reverse(missing.begin(), missing.end());
    return missing;
}

void add_copy_failure_lines(Report& report, size_t failures, bool access_denied) {
    report.push_back({ReportKind::Failure,
                      lang_text("No se pudieron copiar ", "Couldn't copy ") + std::to_string(failures) +
                          lang_text(" archivo(s). Lo copiado se puede quitar con «Quitar del juego».",
                                    " file(s). What was copied can be removed with 'Remove from game'.")});
    if (access_denied)
        report.push_back(
            {ReportKind::Advice,
             lang_text("Windows no deja escribir en la carpeta del juego. Si está en «Archivos de programa», muévela a "
                       "otra carpeta (por ejemplo Documentos o Descargas) y vuelve a elegirla con «Cambiar el juego».",
                       "Windows won't let the kit write to the game folder. If it's in 'Program Files', move it to "
                       "another folder (for example Documents or Downloads) and pick it again with 'Change game'.")});
}

void add_outside_entry_warning(Report& report, const std::wstring& entry) {
    report.push_back({ReportKind::Warning,
                      lang_text("mods_instalados: la entrada «", "mods_instalados: the entry '") + wide_to_utf8(entry) +
                          lang_text("» apunta fuera de la carpeta mods del juego; no se toca",
                                    "' points outside the game's mods folder; it's left alone")});
}

// Whether an installed file is still the one the install put there. A file
// that is there but can't be read (held open by the game, say) is neither:
// taking it for changed would leave the mod's file in the game for good.
enum class InstalledState { Unchanged, Changed, Unreadable };

InstalledState installed_state(const InstallManifest& manifest, const KitEnvironment& environment,
                               const std::wstring& relative) {
    if (installed_file_unchanged(manifest, environment, relative)) return InstalledState::Unchanged;
    const std::wstring path = game_file(environment, relative);
    if (is_file(path) && file_hash(path).empty()) return InstalledState::Unreadable;
    return InstalledState::Changed;
}

}  // namespace

InstallResult install_mod(const KitEnvironment& environment, const ModRecord& mod, bool force, Report& report,
                          const CheckFindings* given_findings) {
    CheckFindings findings;
    if (given_findings) {
        findings = *given_findings;
    } else {
        findings = check_mod(environment, mod);
        report_findings(findings, report);
    }
    if (findings.clash) {
        report.push_back({ReportKind::Failure, lang_text("No se instala: choca con otro mod instalado.",
                                                         "Not installed: it clashes with another installed mod.")});
        return InstallResult::Failed;
    }
    if (!findings.errors.empty() && !force) return InstallResult::HasErrors;

    InstallManifest earlier;
    if (read_install_manifest(environment, mod.id, earlier)) {
        Report removal;
        if (!uninstall_mod(environment, mod.id, removal)) {
            report.insert(report.end(), removal.begin(), removal.end());
            report.push_back({ReportKind::Failure, lang_text("No se pudo quitar la versión anterior; no se instala.",
                                                             "Couldn't remove the previous version; not installed.")});
            return InstallResult::Failed;
        }
    }
    if (!is_safe_mod_id(mod.id)) {
        add_copy_failure_lines(report, mod.files.size(), false);
        return InstallResult::Failed;
    }

    InstallManifest manifest;
    manifest.id = mod.id;
    manifest.name = mod.name;
    manifest.mod_folder = mod.folder;
    manifest.date = local_time_text("%Y-%m-%d %H:%M");
    size_t failures = 0;
    bool access_denied = false;
    std::set<std::wstring> recorded_folders;
    std::vector<bool> replacing(mod.files.size(), false);
    size_t recorded = 0;
    for (size_t index = 0; index < mod.files.size(); ++index) {
        const std::wstring& relative = mod.files[index];
        const std::wstring target = game_file(environment, relative);
        // Record first, then touch the game: whenever the kit is stopped, the
        // manifest on disk covers everything done to the game so far. Files
        // are recorded a batch ahead, as rewriting the record for every file
        // would cost more than the copies themselves.
        if (index == recorded) {
            const size_t batch_end = std::min(mod.files.size(), index + kFilesRecordedAhead);
            for (size_t ahead = index; ahead < batch_end; ++ahead) {
                const std::wstring& file = mod.files[ahead];
                for (const std::wstring& folder : missing_folders(environment.game_mods_folder, file))
                    if (recorded_folders.insert(path_key(folder)).second) manifest.created_folders.push_back(folder);
                replacing[ahead] = is_file(game_file(environment, file));
                (replacing[ahead] ? manifest.replaced_files : manifest.new_files).push_back(file);
            }
            if (!write_install_manifest(environment, manifest)) {
                add_copy_failure_lines(report, failures + mod.files.size() - index, access_denied);
                return InstallResult::Failed;
            }
            recorded = batch_end;
        }
        make_folders(parent_folder(target), nullptr);
        if (replacing[index]) {
            // The backup gets its name only once it is whole: a removal never
            // restores half a game file.
            const std::wstring backup = backup_file(environment, mod.id, relative);
            make_folders(parent_folder(backup));
            delete_file(backup);
            bool backed_up = copy_file(target, backup + L".tmp", true);
            if (!backed_up) access_denied = access_denied || last_error_was_access_denied();
            if (backed_up) backed_up = replace_file(backup + L".tmp", backup);
            if (!backed_up) {
                ++failures;
                delete_file(backup + L".tmp");
                // The game file stays as it was: nothing about it is recorded.
                auto& replaced = manifest.replaced_files;
                replaced.erase(std::find(replaced.begin(), replaced.end(), relative));
                continue;
            }
        }
        if (copy_file(mod_file(mod, relative), target, true)) {
            manifest.file_hashes[path_key(relative)] = file_hash(target);
        } else {
            ++failures;
            access_denied = access_denied || last_error_was_access_denied();
        }
    }
    // The last write goes to the disk before the install says it is done.
    if (!mod.files.empty() && !write_install_manifest(environment, manifest, true)) ++failures;
    if (failures != 0) {
        add_copy_failure_lines(report, failures, access_denied);
        return InstallResult::Failed;
    }
    std::string done = lang_text("Instalado «", "Installed '") + mod.name + lang_text("» en el juego: ", "' into the game: ") +
                       std::to_string(manifest.new_files.size()) + lang_text(" archivo(s) nuevos", " new file(s)");
    if (!manifest.replaced_files.empty())
        done += ", " + std::to_string(manifest.replaced_files.size()) + lang_text(" sustituidos", " replaced");
    report.push_back({ReportKind::Success, done + "."});
    if (game_running())
        report.push_back({ReportKind::Warning,
                          lang_text("El juego está abierto: ciérralo y vuelve a abrirlo para ver los cambios.",
                                    "The game is open: close it and start it again to see the changes.")});
    report.push_back({ReportKind::Note, lang_text("En LAN, todos los jugadores necesitan los mismos mods instalados.",
                                                  "On LAN, every player needs the same mods installed.")});
    return InstallResult::Installed;
}

bool uninstall_mod(const KitEnvironment& environment, const std::string& id, Report& report) {
    if (!is_safe_mod_id(id)) {
        report.push_back({ReportKind::Failure,
                          lang_text("«", "'") + id + lang_text("» no es un id de mod.", "' isn't a mod id.")});
        return false;
    }
    InstallManifest manifest;
    if (!read_install_manifest(environment, id, manifest)) {
        // An install stopped before its first record was whole leaves at most
        // the temporary record behind.
        delete_file(manifest_temp_path(environment, id));
        remove_folder(environment.installed_folder);
        report.push_back({ReportKind::Failure,
                          lang_text("«", "'") + id + lang_text("» no está instalado.", "' isn't installed.")});
        return false;
    }
    std::vector<std::string> left;
    size_t failures = 0;
    for (const std::wstring& relative : manifest.new_files) {
        if (!is_safe_relative_path(relative)) {
            add_outside_entry_warning(report, relative);
            continue;
        }
        const std::wstring target = game_file(environment, relative);
        if (!is_file(target)) continue;
        const InstalledState state = installed_state(manifest, environment, relative);
        if (state == InstalledState::Unchanged) {
            if (!delete_file(target)) ++failures;
        } else if (state == InstalledState::Unreadable) {
            ++failures;
        } else {
            left.push_back(wide_to_utf8(relative));
        }
    }
    for (const std::wstring& relative : manifest.replaced_files) {
        if (!is_safe_relative_path(relative)) {
            add_outside_entry_warning(report, relative);
            continue;
        }
        const std::wstring backup = backup_file(environment, id, relative);
        const InstalledState state = installed_state(manifest, environment, relative);
        if (state == InstalledState::Unreadable) {
            ++failures;
        } else if (state == InstalledState::Changed || !is_file(backup)) {
            left.push_back(wide_to_utf8(relative));
        } else if (!copy_file(backup, game_file(environment, relative), true)) {
            ++failures;
        }
    }
    std::vector<std::wstring> folders;
    for (const std::wstring& folder : manifest.created_folders)
        if (is_safe_relative_path(folder)) folders.push_back(folder);
    std::stable_sort(folders.begin(), folders.end(),
                     [](const std::wstring& a, const std::wstring& b) { return a.size() > b.size(); });
    for (const std::wstring& folder : folders) remove_folder(game_file(environment, folder));

    if (failures != 0) {
        report.push_back({ReportKind::Failure,
                          lang_text("No se pudieron quitar ", "Couldn't remove ") + std::to_string(failures) +
                              lang_text(" archivo(s) de «", " file(s) of '") + manifest.name +
                              lang_text("». ¿Está el juego abierto? Ciérralo y vuelve a intentarlo.",
                                        "'. Is the game open? Close it and try again.")});
        return false;
    }
    const std::wstring store = install_store_folder(environment, id);
    remove_tree(store);  // backups, half-made backups and all
    delete_file(manifest_path(environment, id));
    delete_file(manifest_temp_path(environment, id));
    remove_folder(environment.installed_folder);

    for (const std::string& path : left)
        report.push_back({ReportKind::Warning,
                          "mods\\" + path +
                              lang_text(": ha cambiado desde que se instaló (¿un juego nuevo?); se deja como está",
                                        ": it changed since it was installed (a new game version?); it's left as it is")});
    std::string done = lang_text("Quitado «", "Removed '") + manifest.name + lang_text("» del juego: ", "' from the game: ") +
                       std::to_string(manifest.new_files.size()) + lang_text(" archivo(s) borrados", " file(s) deleted");
    if (!manifest.replaced_files.empty())
        done += lang_text(" y ", " and ") + std::to_string(manifest.replaced_files.size()) +
                lang_text(" del juego restaurados", " game file(s) restored");
    report.push_back({ReportKind::Success, done + "."});
    return true;
}
