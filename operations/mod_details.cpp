#include "operations/mod_details.h"

#include "foundation/json_file.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"
#include "operations/mod_change_watch.h"
#include "operations/install_store.h"
#include "operations/new_mod.h"

namespace {

bool fail(std::string& error, const char* spanish, const char* english) {
    error = lang_text(spanish, english);
    return false;
}

// The English key only when the file holds it and not its Spanish twin.
void set_text_member(JsonValue& document, const char* spanish_key, const char* english_key, const std::string& text) {
    const bool english = json_find(document, english_key) && !json_find(document, spanish_key);
    json_at_key(document, english ? english_key : spanish_key) = json_value_string(text);
}

// A rename that changes only the letter case is tried straight; a system
// that reports it done and keeps the old case (Wine) gets it through a
// temporary name, and the folder goes back to its name when the second step
// fails: the folder never stays under the temporary name.
bool rename_folder(const std::wstring& folder, const std::wstring& target) {
    if (!rename_path(folder, target)) return false;
    if (file_system_key(folder) != file_system_key(target) || file_name_of(final_path(target)) == file_name_of(target))
        return true;
    std::wstring step;
    for (int attempt = 0; attempt < 100; ++attempt) {
        step = folder + L".renombrando" + std::to_wstring(attempt);
        if (!is_folder(step) && !is_file(step)) break;
    }
    if (!rename_path(folder, step)) return false;
    if (rename_path(step, target)) return true;
    rename_path(step, folder);
    return false;
}

}  // namespace

bool edit_mod_details(const KitEnvironment& environment, const ModRecord& mod, const std::string& name,
                      const std::string& author, const std::string& version, const std::string& summary,
                      const std::string& new_folder_name, std::wstring& new_folder, std::string& error) {
    new_folder = mod.folder;
    const std::wstring folder = mod.folder;
    if (folder.empty() || !is_folder(mod_mods_folder(folder)))
        return fail(error, "el mod no tiene carpeta", "the mod has no folder");

    const std::wstring details_path = mod_details_file(folder);
    JsonValue document = json_value_empty_object();
    if (is_file(details_path)) {
        std::string message;
        FileFailure read_failure = FileFailure::None;
        if (!load_json_file(details_path, document, &message, &read_failure)) {
            error = "mod.json: " + message;
            // Only a file read whole and found broken is the player's to fix.
            if (read_failure == FileFailure::None)
                error += lang_text(" (arréglalo con el Bloc de notas)", " (fix it with Notepad)");
            return false;
        }
        if (document.kind != JsonKind::Object) document = json_value_empty_object();
    }
    set_text_member(document, "nombre", "name", name);
    set_text_member(document, "autor", "author", author);
    json_at_key(document, "version") = json_value_string(version);
    set_text_member(document, "resumen", "summary", summary);

    std::wstring target = folder;
    if (!new_folder_name.empty()) {
        InstallManifest manifest;
        std::optional<UnreadRecord> unread;
        if (read_own_install_record(environment, mod, manifest, unread))
            return fail(error, "está instalado: quítalo del juego antes de cambiar su carpeta",
                        "it's installed: remove it from the game before renaming its folder");
        // Its install would stay with the folder's old name.
        if (unread) {
            error = unread_record_text(*unread, lang_text("para saber si está instalado", "to tell whether it's installed")) + ".";
            return false;
        }
        const std::wstring wide_name = utf8_to_wide(new_folder_name);
        // A name that is no plain folder name could put the mod outside mis_mods.
        if (!is_plain_name(wide_name)) {
            error = quoted_name(new_folder_name) +
                    lang_text(" no sirve como nombre de carpeta: sin \\ / : * ? \" < > |, sin punto ni espacio al "
                              "final y sin los nombres que Windows reserva (CON, NUL...)",
                              " can't be a folder name: no \\ / : * ? \" < > |, no dot or space at the end and none "
                              "of the names Windows reserves (CON, NUL...)");
            return false;
        }
        target = join_path(parent_folder(folder), wide_name);
        // A name that differs only in letter case names the mod's own folder.
        const bool other_folder = file_system_key(target) != file_system_key(folder);
        if (other_folder && (is_folder(target) || is_file(target))) {
            error = lang_text("ya hay una carpeta mis_mods\\", "there's already a folder mis_mods\\") + new_folder_name;
            return false;
        }
        // The folder of an installed mod that was deleted stays that mod's
        // while it is installed: this mod would take its install.
        if (other_folder && install_record_of_new_folder(environment, target, manifest, unread)) {
            error = folder_of_installed_text(new_folder_name, installed_name_of(manifest)) +
                    lang_text(": quítalo del juego antes de darle esa carpeta a este mod",
                              ": remove it from the game before giving that folder to this mod");
            return false;
        }
        if (other_folder && unread) {
            error = unread_record_of_folder_text(new_folder_name, *unread);
            return false;
        }
        json_at_key(document, "id") = json_value_string(new_folder_name);
    }
    // The folder is renamed before mod.json is written: Windows won't rename
    // a folder while a file in it is open, and the file just written is the
    // one a scanner opens next. A failed rename leaves everything as it was.
    if (target != folder && !rename_folder(folder, target))
        return fail(error, "no se pudo cambiar el nombre de la carpeta (¿está abierta en otro programa?)",
                    "couldn't rename the folder (is it open in another program?)");
    new_folder = target;
    if (!save_json_told(mod_details_file(target), document)) {
        // The folder goes back to its name, so that a failed edit changes nothing.
        if (target != folder && rename_folder(target, folder)) new_folder = folder;
        return fail(error, "no se pudo escribir mod.json", "couldn't write mod.json");
    }
    return true;
}

bool is_placeholder_summary(const std::string& summary) { return summary.find("Escribe aquí") != std::string::npos; }
