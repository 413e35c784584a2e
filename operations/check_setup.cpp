#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/check_work.h"

bool check_setup(CheckWork& work) {
    work.installed = list_installed_mods(work.environment);
    if (std::string warning = game_newer_warning(work.environment); !warning.empty())
        work.findings.warnings.push_back(std::move(warning));
    work.has_own_manifest = read_install_manifest(work.environment, work.mod.id, work.own_manifest);

    for (const InstallManifest& manifest : work.installed) {
        if (manifest.id == work.mod.id) continue;
        std::string label = manifest.name.empty() ? manifest.id : manifest.name;
        if (!is_folder(manifest.mod_folder))
            label += lang_text("» (sin carpeta en mis_mods: si es una versión antigua de este mod, quítala del juego",
                               "' (no folder in mis_mods: if it's an old version of this mod, remove it from the game");
        for (const std::wstring& path : manifest.new_files) work.other_files[path_key(path)] = {label, manifest.id};
        for (const std::wstring& path : manifest.replaced_files) work.other_files[path_key(path)] = {label, manifest.id};
    }
    if (work.has_own_manifest)
        for (const std::wstring& path : work.own_manifest.new_files) work.own_new_files.insert(path_key(path));

    if (work.mod.files.empty()) {
        work.findings.errors.push_back(lang_text("La carpeta mods del mod está vacía: no hay nada que instalar.",
                                                 "The mod's mods folder is empty: nothing to install."));
        return false;
    }
    return true;
}
