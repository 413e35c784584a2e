#include "operations/new_mod.h"

#include <cwchar>

#include "foundation/folder_identity.h"
#include "foundation/folder_tree.h"
#include "foundation/json_writer.h"
#include "operations/mod_files.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/install_store.h"
#include "operations/kit_places.h"
#include "operations/versions.h"
#include "operations/work_folders.h"

namespace {

bool has_text_extension(const std::wstring& path) {
    std::wstring name = path_key(file_name_of(path));
    return name.ends_with(L".json") || name.ends_with(L".txt");
}

// A name put between the quotes of a template's JSON string: line ends, tabs
// and other control bytes dropped, quotes and backslashes escaped.
std::string json_template_text(const std::string& text) { return json_string_text(without_control_bytes(text)); }

std::string folder_taken_text(const std::string& folder_name) {
    return lang_text("Ya tienes una carpeta ", "You already have a folder ") + quoted_name(folder_name) +
           lang_text(" en mis_mods. Bórrala o cámbiale el nombre antes.", " in mis_mods. Delete or rename it first.");
}

std::string mod_taken_text(const std::string& id) {
    return lang_text("Ya tienes un mod en mis_mods\\", "You already have a mod in mis_mods\\") + id +
           lang_text(". Elige otro nombre.", ". Pick another name.");
}

// Why a folder can't come into mis_mods under its own name; empty when it can.
std::string unusable_name_text(const std::wstring& name) {
    const std::string shown = quoted_name(wide_to_utf8(name));
    if (is_work_folder_name(name, kImportWorkPrefix))
        return shown + lang_text(" se llama como las carpetas de trabajo del kit, que el kit borra: cámbiale el "
                                 "nombre antes de importarlo.",
                                 " is named like the kit's work folders, which the kit deletes: rename it before "
                                 "importing it.");
    if (!is_plain_name(name))
        return shown + lang_text(" no vale como nombre de carpeta en Windows (acaba en espacio o en punto, o es un "
                                 "nombre que Windows se reserva): cámbiale el nombre antes de importarlo.",
                                 " won't do as a folder name on Windows (it ends in a space or a dot, or it's a name "
                                 "Windows keeps for itself): rename it before importing it.");
    return {};
}

// The folder's own name as given: the system's clean-up of a path would cut
// a space or a dot that ends it, and such a name is refused. Empty for a
// drive's root.
std::wstring given_folder_name(const std::wstring& folder) {
    const std::wstring name = file_name_of(folder);
    if (name.empty() || name == L"." || name == L"..") return file_name_of(literal_path_form(folder));
    return name;
}

// What is said of a folder whose name is taken in mis_mods: when the mod in
// it is installed, the player removes it from the game before the folder
// goes, so that deleting it leaves no install behind that would refuse the
// import next.
std::string folder_taken_by_text(const KitEnvironment& environment, const std::wstring& target,
                                 const std::string& folder_name) {
    ModRecord there;
    InstallManifest record;
    if (!read_mod_as_installed(environment, target, there, ModFiles::Later) ||
        !read_own_install_record(environment, there, record))
        return folder_taken_text(folder_name);
    return lang_text("Ya tienes una carpeta ", "You already have a folder ") + quoted_name(folder_name) +
           lang_text(" en mis_mods, y su mod ", " in mis_mods, and its mod ") + quoted_name(shown_mod_text(there.name)) +
           lang_text(" está instalado en el juego: quítalo del juego primero, y luego borra la carpeta o cámbiale "
                     "el nombre.",
                     " is installed in the game: remove it from the game first, then delete or rename the folder.");
}

// A file the player gives that the kit can't take, named for what it is: a
// download a browser hasn't finished, or an archive of a kind the kit
// doesn't read. Empty for any other file.
std::string file_not_taken_text(const std::wstring& path) {
    static const wchar_t* const kUnfinishedDownloads[] = {L".crdownload", L".part", L".partial", L".download",
                                                          L".opdownload"};
    static const wchar_t* const kOtherArchives[] = {L".rar", L".7z", L".tar", L".gz", L".tgz", L".bz2", L".xz"};
    const std::wstring name = file_name_of(path);
    const std::wstring key = path_key(name);
    const std::string shown = quoted_name(wide_to_utf8(name));
    for (const wchar_t* extension : kUnfinishedDownloads)
        if (key.size() > wcslen(extension) && key.ends_with(extension))
            return shown + lang_text(" es una descarga que aún no ha terminado: el kit no puede leerla. Espera a que "
                                     "termine y añade luego lo descargado.",
                                     " is a download that hasn't finished: the kit can't read it. Wait until it "
                                     "ends, then add what it downloaded.");
    for (const wchar_t* extension : kOtherArchives)
        if (key.size() > wcslen(extension) && key.ends_with(extension))
            return shown + lang_text(" es un archivo comprimido que el kit no lee (", " is an archive the kit can't read (") +
                   wide_to_utf8(name.substr(name.size() - wcslen(extension))) +
                   lang_text("): descomprímelo y añade su carpeta, o haz con él un .zip.",
                             "): unpack it and add its folder, or make a .zip of it.");
    return {};
}

// A hidden work folder beside the mods, where a mod is made or copied whole
// before one rename puts it in place: mis_mods never holds half a mod,
// whatever stops the work. `keep` is what the caller copies from, which the
// clearing of stopped work leaves alone.
bool make_staging_folder(const KitEnvironment& environment, const std::wstring& keep, WorkFolder& work) {
    clear_stopped_work(environment.my_mods_folder, kImportWorkPrefix, keep);
    if (!make_folders(environment.my_mods_folder, nullptr) ||
        !make_work_folder(environment.my_mods_folder, kImportWorkPrefix, work))
        return false;
    hide_path(work.path);
    return true;
}

}  // namespace

std::string installed_name_of(const InstallManifest& manifest) {
    return shown_mod_text(manifest.name.empty() ? manifest.id : manifest.name);
}

std::string folder_of_installed_text(const std::string& folder_name, const std::string& installed_name) {
    return "mis_mods\\" + folder_name +
           lang_text(" sigue siendo la carpeta de ", " is still the folder of ") + quoted_name(installed_name) +
           lang_text(", que está instalado en el juego aunque la carpeta ya no está",
                     ", which is installed in the game though the folder is gone");
}

std::string unread_record_of_folder_text(const std::string& folder_name, const UnreadRecord& record) {
    return unread_record_text(record, lang_text("para saber si mis_mods\\", "to tell whether mis_mods\\") + folder_name +
                                          lang_text(" sigue siendo la carpeta de un mod instalado",
                                                    " is still the folder of an installed mod")) +
           ".";
}

NewModPlace new_mod_place(const KitEnvironment& environment, const std::string& name) {
    NewModPlace place;
    place.slug = name_to_slug(name);
    if (place.slug.empty()) return place;
    place.slug_taken = is_folder(join_path(environment.my_mods_folder, utf8_to_wide(place.slug)));
    if (place.slug_taken) return place;
    for (int number = 1;; ++number) {
        const std::string candidate = numbered_name(place.slug, number);
        const std::wstring folder = join_path(environment.my_mods_folder, utf8_to_wide(candidate));
        if (number > 1 && (is_folder(folder) || is_file(folder))) continue;
        InstallManifest record;
        if (!install_record_of_new_folder(environment, folder, record, place.unread_record)) {
            place.folder_name = candidate;
            place.id = listing_id_of_new_folder(environment, utf8_to_wide(candidate));
            return place;
        }
        if (number == 1) place.installed_name = installed_name_of(record);
    }
}

bool create_mod_from_template(const KitEnvironment& environment, const std::string& name, std::string& author,
                              std::wstring& new_folder, Report& report) {
    if (!is_folder(environment.template_folder)) {
        report.push_back({ReportKind::Failure, lang_text("Falta la plantilla (kit\\plantilla). Vuelve a descomprimir el kit.",
                                                         "The template is missing (kit\\plantilla). Unzip the kit again.")});
        return false;
    }
    const NewModPlace place = new_mod_place(environment, name);
    if (place.slug.empty()) {
        report.push_back({ReportKind::Failure, lang_text("Escribe un nombre con alguna letra o cifra.",
                                                         "Type a name with some letters or digits.")});
        return false;
    }
    if (author.empty()) author = lang_text("Anónimo", "Anonymous");
    if (place.slug_taken) {
        report.push_back({ReportKind::Failure, mod_taken_text(place.slug)});
        return false;
    }
    if (place.unread_record) {
        report.push_back({ReportKind::Failure, lang_text("No se pudo crear tu mod ", "Couldn't create your mod ") +
                                                   quoted_name(name) + ": " +
                                                   unread_record_of_folder_text(place.folder_name, *place.unread_record)});
        return false;
    }
    const std::string& id = place.folder_name;
    const std::wstring folder = join_path(environment.my_mods_folder, utf8_to_wide(id));
    // The content's ids are made from the id the list will give the folder,
    // which another folder or an install record may make other than its name's.
    const std::string& content_id = place.id;
    const std::string not_created = lang_text("No se pudo crear mis_mods\\", "Couldn't create mis_mods\\") + id;
    WorkFolder work;
    if (!make_staging_folder(environment, L"", work)) {
        report.push_back({ReportKind::Failure, not_created});
        return false;
    }
    const std::wstring staged = join_path(work.path, L"mod");
    const std::string date = local_time_text("%Y-%m-%d");
    const std::string game = !environment.game_version.empty() ? environment.game_version
                                                                : "Alfa " + environment.available_engines.back();
    std::vector<std::wstring> files;
    list_mod_files(environment.template_folder, L"", files);
    const std::wstring wide_id = utf8_to_wide(content_id);
    for (const std::wstring& file : files) {
        std::wstring relative = file;
        replace_all(relative, L"__ID__", wide_id);
        const std::wstring target = join_path(staged, relative);
        bool made = make_folders(parent_folder(target), nullptr);
        if (made && has_text_extension(file)) {
            std::string text;
            read_file_64m(join_path(environment.template_folder, file), text);
            const bool json = path_key(file).ends_with(L".json");
            replace_all(text, "{{ID}}", content_id);
            replace_all(text, "{{NOMBRE}}", json ? json_template_text(name) : name);
            replace_all(text, "{{AUTOR}}", json ? json_template_text(author) : author);
            replace_all(text, "{{FECHA}}", date);
            replace_all(text, "{{JUEGO}}", game);
            made = write_whole_file(target, text);
        } else if (made) {
            made = copy_file(join_path(environment.template_folder, file), target, true);
        }
        if (!made) {
            report.push_back({ReportKind::Failure, not_created + "\\" + wide_to_utf8(relative)});
            return false;
        }
    }
    if (!make_folders(staged, nullptr) || !rename_path(staged, folder)) {
        // Another run may have put a folder of that name there meanwhile.
        report.push_back({ReportKind::Failure, is_folder(folder) ? mod_taken_text(id) : not_created});
        return false;
    }
    new_folder = folder;
    report.push_back({ReportKind::Success, lang_text("Creado tu mod ", "Created your mod ") + quoted_name(name) +
                                               lang_text(" en mis_mods\\", " in mis_mods\\") + id + "."});
    if (!place.installed_name.empty())
        report.push_back({ReportKind::Note, folder_of_installed_text(place.slug, place.installed_name) +
                                                lang_text(": quítalo del juego para volver a usar ese nombre.",
                                                          ": remove it from the game to use that name again.")});
    return true;
}

std::string mod_too_far_in_text(const std::string& holder, const std::string& place, bool unpack_first) {
    return quoted_name(shown_mod_text(holder)) +
           lang_text(" trae un mod demasiado adentro para que el kit lo encuentre: ",
                     " holds a mod too far in for the kit to find: ") +
           quoted_name(shown_mod_text(place)) +
           (unpack_first ? lang_text(". Descomprime el .zip y luego añade esa carpeta",
                                     ". Unpack the .zip, then add that folder")
                         : lang_text(". Añade esa carpeta", ". Add that folder itself")) +
           lang_text(" (la que tiene la carpeta «mods» dentro).", " (the one with the 'mods' folder inside).");
}

std::string nothing_there_text(const std::wstring& path) {
    return lang_text("No se encuentra ", "Can't find ") + quoted_name(wide_to_utf8(path)) +
           lang_text(": ahí no hay ningún archivo ni carpeta.", ": there's no file or folder there.");
}

bool add_mod_folder(const KitEnvironment& environment, const std::wstring& given_folder, std::wstring& new_folder,
                    Report& report) {
    const std::wstring folder = named_mod_folder(given_folder);
    const std::wstring name = given_folder_name(folder);
    const std::string folder_name = wide_to_utf8(name);
    // Asked first of a name: the system may not even open a folder of such a
    // name (it cuts a final dot), and then it would read as no mod at all.
    // A drive's root has none; it is asked below, once it reads as a mod.
    if (const std::string unusable = name.empty() ? std::string() : unusable_name_text(name); !unusable.empty()) {
        report.push_back({ReportKind::Failure, unusable});
        return false;
    }
    ModRecord mod;
    if (!read_mod_folder(folder, mod)) {
        report.push_back({ReportKind::Failure,
                          quoted_name(folder_name) +
                              lang_text(" no es un mod: un mod es una carpeta con otra carpeta «mods» dentro.",
                                        " isn't a mod: a mod is a folder with a 'mods' folder inside.")});
        return false;
    }
    // However the path was given (relative, through a link...).
    if (same_folder(parent_folder(literal_path_form(folder)), environment.my_mods_folder)) {
        new_folder = join_path(environment.my_mods_folder, name);
        report.push_back({ReportKind::Success, quoted_name(mod.name) +
                                                   lang_text(" ya está en tus mods: no hay nada que importar.",
                                                             " is already among your mods: there's nothing to import.")});
        return true;
    }
    if (const std::string unusable = unusable_name_text(name); !unusable.empty()) {
        report.push_back({ReportKind::Failure, unusable});
        return false;
    }
    const std::wstring target = join_path(environment.my_mods_folder, name);
    if (is_folder(target)) {
        report.push_back({ReportKind::Failure, folder_taken_by_text(environment, target, folder_name)});
        return false;
    }
    // The mod keeps its folder's name, and never takes another mod's install with it.
    InstallManifest record;
    std::optional<UnreadRecord> unread;
    if (install_record_of_new_folder(environment, target, record, unread)) {
        report.push_back({ReportKind::Failure,
                          folder_of_installed_text(folder_name, installed_name_of(record)) +
                              lang_text(": quítalo del juego antes de importar éste.",
                                        ": remove it from the game before importing this one.")});
        return false;
    }
    if (unread) {
        report.push_back({ReportKind::Failure, lang_text("No se pudo importar ", "Couldn't import ") +
                                                   quoted_name(mod.name) + ": " +
                                                   unread_record_of_folder_text(folder_name, *unread)});
        return false;
    }
    WorkFolder work;
    if (!make_staging_folder(environment, folder, work)) {
        report.push_back({ReportKind::Failure, lang_text("No se pudo copiar ", "Couldn't copy ") + folder_name});
        return false;
    }
    const std::wstring staged = join_path(work.path, L"mod");
    make_folders(mod_mods_folder(staged));
    std::vector<std::wstring> files;
    if (std::wstring unlisted; !list_mod_files(folder, L"", files, &unlisted)) {
        // An empty name is the folder itself.
        const std::wstring shown = unlisted.empty() ? file_name_of(folder) : unlisted;
        report.push_back({ReportKind::Failure, unlisted_folder_text(shown)});
        return false;
    }
    for (const std::wstring& file : files) {
        const std::wstring copy = join_path(staged, file);
        make_folders(parent_folder(copy));
        if (!copy_file(join_path(folder, file), copy, false)) {
            report.push_back({ReportKind::Failure,
                              lang_text("No se pudo copiar ", "Couldn't copy ") + wide_to_utf8(file)});
            return false;
        }
    }
    if (!rename_path(staged, target)) {
        // Another run may have put a folder of that name there meanwhile.
        report.push_back({ReportKind::Failure, is_folder(target) ? folder_taken_text(folder_name)
                                                                 : lang_text("No se pudo copiar ", "Couldn't copy ") +
                                                                       folder_name});
        return false;
    }
    new_folder = target;
    report.push_back({ReportKind::Success, lang_text("Añadido ", "Added ") + quoted_name(mod.name) +
                                               lang_text(" a tus mods.", " to your mods.")});
    return true;
}

bool add_mods_from_folder(const KitEnvironment& environment, const std::wstring& given_folder,
                          std::vector<std::wstring>& added_folders, Report& report,
                          std::vector<std::wstring>* made_folders, bool* every_one) {
    if (every_one) *every_one = false;
    const std::wstring folder = named_mod_folder(given_folder);
    const std::wstring name = given_folder_name(folder);
    // A mod, and a name add_mod_folder refuses before it looks inside, go
    // there as they are.
    auto add_one = [&](const std::wstring& mod_folder) {
        std::wstring new_folder;
        if (!add_mod_folder(environment, mod_folder, new_folder, report)) return false;
        added_folders.push_back(new_folder);
        if (made_folders != nullptr && !same_folder(named_mod_folder(mod_folder), new_folder))
            made_folders->push_back(new_folder);
        return true;
    };
    auto only_one = [&](const std::wstring& mod_folder) {
        const bool added = add_one(mod_folder);
        if (every_one) *every_one = added;
        return added;
    };
    ModRecord mod;
    if ((!name.empty() && !unusable_name_text(name).empty()) || read_mod_folder(folder, mod, ModFiles::Later))
        return only_one(given_folder);
    if (!is_folder(folder)) {
        const std::string not_taken = is_file(folder) ? file_not_taken_text(folder) : nothing_there_text(given_folder);
        if (not_taken.empty()) return only_one(given_folder);
        report.push_back({ReportKind::Failure, not_taken});
        return false;
    }
    std::vector<ModRecord> mods = mods_in_download(folder, ModFiles::Later);
    // What the kit's own folder holds is the kit's already (mis_mods) or its
    // template: a folder that holds it, the kit's own among them, brings
    // none of it in. Only a mod given itself is answered for.
    std::erase_if(mods, [&](const ModRecord& found) { return is_within(found.folder, environment.kit_folder); });
    if (mods.empty()) {
        const std::wstring deep = mod_farther_down(folder, environment.kit_folder);
        if (deep.empty()) return only_one(given_folder);
        report.push_back({ReportKind::Failure, mod_too_far_in_text(wide_to_utf8(name.empty() ? folder : name),
                                                                   wide_to_utf8(join_path(folder, deep)), false)});
        return false;
    }
    bool added = false, all = true;
    for (const ModRecord& found : mods) {
        const bool this_one = add_one(found.folder);
        added = added || this_one;
        all = all && this_one;
    }
    if (every_one) *every_one = all;
    return added;
}
