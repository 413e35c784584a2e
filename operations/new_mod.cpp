#include "operations/new_mod.h"

#include "foundation/folder_tree.h"
#include "foundation/json_writer.h"
#include "operations/mod_files.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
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

}  // namespace

bool create_mod_from_template(const KitEnvironment& environment, const std::string& name, std::string& author,
                              std::wstring& new_folder, Report& report) {
    if (!is_folder(environment.template_folder)) {
        report.push_back({ReportKind::Failure, lang_text("Falta la plantilla (kit\\plantilla). Vuelve a descomprimir el kit.",
                                                         "The template is missing (kit\\plantilla). Unzip the kit again.")});
        return false;
    }
    const std::string id = name_to_slug(name);
    if (id.empty()) {
        report.push_back({ReportKind::Failure, lang_text("Escribe un nombre con alguna letra o cifra.",
                                                         "Type a name with some letters or digits.")});
        return false;
    }
    if (author.empty()) author = lang_text("Anónimo", "Anonymous");
    const std::wstring folder = join_path(environment.my_mods_folder, utf8_to_wide(id));
    if (is_folder(folder)) {
        report.push_back({ReportKind::Failure, lang_text("Ya tienes un mod en mis_mods\\", "You already have a mod in mis_mods\\") +
                                                   id + lang_text(". Elige otro nombre.", ". Pick another name.")});
        return false;
    }
    const std::string date = local_time_text("%Y-%m-%d");
    const std::string game = !environment.game_version.empty() ? environment.game_version
                                                                : "Alfa " + environment.available_engines.back();
    std::vector<std::wstring> files;
    list_mod_files(environment.template_folder, L"", files);
    const std::wstring wide_id = utf8_to_wide(id);
    for (const std::wstring& file : files) {
        std::wstring relative = file;
        replace_all(relative, L"__ID__", wide_id);
        const std::wstring target = join_path(folder, relative);
        bool made = make_folders(parent_folder(target), nullptr);
        if (made && has_text_extension(file)) {
            std::string text;
            read_file_64m(join_path(environment.template_folder, file), text);
            const bool json = path_key(file).ends_with(L".json");
            replace_all(text, "{{ID}}", id);
            replace_all(text, "{{NOMBRE}}", json ? json_template_text(name) : name);
            replace_all(text, "{{AUTOR}}", json ? json_template_text(author) : author);
            replace_all(text, "{{FECHA}}", date);
            replace_all(text, "{{JUEGO}}", game);
            made = write_whole_file(target, text);
        } else if (made) {
            made = copy_file(join_path(environment.template_folder, file), target, true);
        }
        if (!made) {
            // A half-made mod would only stand in the way of the next try.
            remove_tree(folder);
            report.push_back({ReportKind::Failure, lang_text("No se pudo crear mis_mods\\", "Couldn't create mis_mods\\") +
                                                       id + "\\" + wide_to_utf8(relative)});
            return false;
        }
    }
    new_folder = folder;
    report.push_back({ReportKind::Success, lang_text("Creado tu mod ", "Created your mod ") + quoted_name(name) +
                                               lang_text(" en mis_mods\\", " in mis_mods\\") + id + "."});
    return true;
}

bool add_mod_folder(const KitEnvironment& environment, const std::wstring& given_folder, std::wstring& new_folder,
                    Report& report) {
    const std::wstring folder = named_mod_folder(given_folder);
    const std::string folder_name = wide_to_utf8(file_name_of(folder));
    ModRecord mod;
    if (!read_mod_folder(folder, mod)) {
        report.push_back({ReportKind::Failure,
                          quoted_name(folder_name) +
                              lang_text(" no es un mod: un mod es una carpeta con otra carpeta «mods» dentro.",
                                        " isn't a mod: a mod is a folder with a 'mods' folder inside.")});
        return false;
    }
    if (path_key(parent_folder(folder)) == path_key(environment.my_mods_folder)) {
        new_folder = folder;
        return true;
    }
    const std::wstring target = join_path(environment.my_mods_folder, file_name_of(folder));
    if (is_folder(target)) {
        report.push_back({ReportKind::Failure, folder_taken_text(folder_name)});
        return false;
    }
    // The mod is copied whole into a hidden work folder beside the others and
    // then put in place with one rename: mis_mods never holds half a mod,
    // whatever stops the copy.
    clear_stopped_work(environment.my_mods_folder, kImportWorkPrefix);
    WorkFolder work;
    if (!make_folders(environment.my_mods_folder, nullptr) ||
        !make_work_folder(environment.my_mods_folder, kImportWorkPrefix, work)) {
        report.push_back({ReportKind::Failure, lang_text("No se pudo copiar ", "Couldn't copy ") + folder_name});
        return false;
    }
    hide_path(work.path);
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

