/*
 * Gathers what the later phases of a check read from the shared CheckWork: the installed mods, the
 * mod's own record, and which other mod put a game file in place. Problems go into work.findings
 * as they are met, and a warning or a clash doesn't stop the function. Only an unlisted folder or
 * an empty file list makes it return false, after the records have been gone through.
 */
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/check_work.h"
#include "operations/mod_files.h"

bool check_setup(CheckWork& work) {
    InstallRecords records = list_install_records(work.environment);
    // Only the read half is moved out; records.unread is still walked below.
    work.installed = std::move(records.read);
    if (std::string warning = game_newer_warning(work.environment); !warning.empty())
        work.findings.warnings.push_back({FindingCode::GameNewerThanEngine, std::move(warning)});
    // What a record that can't be read now holds is unknown: the check says
    // what it couldn't look at (the install itself refuses while it can't).
    for (const UnreadRecord& record : records.unread) {
        const bool may_be_own = unread_record_may_be_of(record, work.mod);
        work.findings.warnings.push_back(
            {FindingCode::UnreadInstallRecord,
             lang_text("Revisión incompleta: ", "Check incomplete: ") +
                 unread_record_text(record, may_be_own ? lang_text("para saber si este mod ya está en el juego",
                                                                   "to tell whether this mod is in the game already")
                                                       : lang_text("para saber si choca con este mod",
                                                                   "to tell whether it clashes with this mod"))});
    }
    InstallManifest under_id;
    // The mod's own record is tried first, so a record under the same id counts as a clash only
    // when that attempt fails.
    if (read_own_install_record(work.environment, work.mod, work.own_manifest)) {
        work.has_own_manifest = true;
        work.own_paths = manifest_paths(work.own_manifest);
    } else if (read_install_manifest(work.environment, work.mod.id, under_id)) {
        work.findings.clash = true;
        work.findings.errors.push_back({FindingCode::IdInstalledElsewhere,
                                        installed_from_other_folder_text(work.environment, under_id, work.mod)});
    }

    for (size_t index = 0; index < work.installed.size(); ++index) {
        const InstallManifest& manifest = work.installed[index];
        // Skips by id, so a record with this id from another folder is left out too; that case has
        // its own error above.
        if (manifest.id == work.mod.id) continue;
        // No folder in mis_mods: gone, or outside it.
        const bool folder_gone = !is_folder(install_record_folder(work.environment, manifest)) ||
                                 !install_folder_outside_my_mods(work.environment, manifest).empty();
        // Both lists go into one map, and a later record overwrites an earlier one: if records 0
        // and 2 list the same file, the entry points to 2.
        for (const auto* list : {&manifest.new_files, &manifest.replaced_files})
            for (const std::wstring& path : *list)
                work.other_files[file_system_key(path)] = OtherModFile{index, folder_gone, path};
    }

    // A check over part of the mod would pass what it never saw.
    if (!work.mod.unlisted_folder.empty()) {
        work.findings.errors.push_back({FindingCode::UnlistedFolder, unlisted_folder_text(work.mod.unlisted_folder)});
        return false;
    }
    if (work.mod.files.empty()) {
        work.findings.errors.push_back({FindingCode::EmptyModsFolder,
                                        lang_text("La carpeta mods del mod está vacía: no hay nada que instalar.",
                                                  "The mod's mods folder is empty: nothing to install.")});
        return false;
    }
    // mod_document indexes this vector without a bounds check, so it needs one entry per file,
    // each starting as Unread.
    work.documents.resize(work.mod.files.size());
    return true;
}
