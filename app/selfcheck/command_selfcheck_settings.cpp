// ajustes-prueba: the game's settings files seen through the mod (read,
// written back unchanged, changed, reverted, checked by the game), then the
// mod's details and folder changed and put back.
#include <algorithm>
#include <set>

#include "app/console/console_output.h"
#include "app/selfcheck/selfcheck.h"
#include "content/content_files.h"
#include "content/settings_documents.h"
#include "content/settings_file_list.h"
#include "foundation/folder_tree.h"
#include "foundation/json_parser.h"
#include "foundation/json_writer.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/check_report.h"
#include "operations/install_store.h"
#include "operations/kit_places.h"
#include "operations/mod_checker.h"
#include "operations/mod_details.h"

namespace {

// What the game holds at the least: the named settings files it has, and its
// files in all.
constexpr size_t kLeastNamedSettings = 30;
constexpr size_t kLeastSettingsFiles = 401;

constexpr const wchar_t* kTimeFile = L"world\\time.json";
constexpr const wchar_t* kDangerFile = L"world\\danger.json";
constexpr const wchar_t* kDangerEnglishFile = L"lang\\en\\world\\danger.json";
constexpr const wchar_t* kXpFile = L"progression\\xp.json";
constexpr const wchar_t* kGenerationFile = L"world\\generation.json";

const PathSegments kFirstBandName = {"bands", "0", "name"};

// The name the details steps give the mod's folder for a moment.
std::string renamed_folder_name(const std::string& id) { return id + "_x"; }

size_t count_rows(const std::vector<SettingsFileEntry>& list, bool SettingsFileEntry::*flag) {
    return static_cast<size_t>(std::count_if(list.begin(), list.end(),
                                             [&](const SettingsFileEntry& row) { return row.*flag; }));
}

// Every file of the list read, written as the kit writes it and read again;
// a file of the game that the mod lacks is saved unchanged, which must leave
// no copy behind.
void read_and_write_every_file(const KitEnvironment& environment, SelfCheck& check,
                               const std::vector<SettingsFileEntry>& list, size_t& unread, size_t& changed) {
    for (const SettingsFileEntry& row : list) {
        SettingsDocument document;
        const std::string path = wide_to_utf8(row.path);
        if (!open_settings_file(environment, check.mod, row.path, document, check.message)) {
            console_write("      no se lee " + path + ": " + check.message + "\n");
            ++unread;
            continue;
        }
        JsonValue written;
        JsonError error;
        if (!parse_json_value(to_pretty_json(document.mod), written, error) || !json_equal(written, document.mod)) {
            console_write("      cambia al escribirlo: " + path + "\n");
            ++changed;
        }
        if (row.in_game && !row.in_mod && !save_settings_file(check.mod, document, check.message)) ++changed;
    }
}

// The mod's own copy of every settings file the steps may write (each file of
// the list and its English file) or the lack of one, and mod.json. The name
// the details steps give the folder for a while is noted as they give it.
SelfCheckNotes settings_notes(const KitEnvironment& environment, const ModRecord& mod,
                              const std::vector<SettingsFileEntry>& list) {
    SelfCheckNotes notes = start_notes(environment, "ajustes-prueba", mod);
    std::vector<std::wstring> paths = {kTimeFile, kDangerFile, kXpFile, kGenerationFile};
    for (const SettingsFileEntry& row : list) paths.push_back(row.path);
    std::set<std::wstring> seen;
    for (const std::wstring& path : paths)
        for (const std::wstring& relative : {path, english_copy_path(path)})
            if (seen.insert(path_key(relative)).second) note_copy(notes, mod, relative);
    note_detail(notes, mod_details_file(mod.folder));
    return notes;
}

bool open_file(const KitEnvironment& environment, SelfCheck& check, const wchar_t* relative,
               SettingsDocument& document) {
    return open_settings_file(environment, check.mod, relative, document, check.message);
}

// Steps that read a file write into it only when it was read: a value it
// couldn't read is never written.
void settings_steps(ConsoleRun& run, SelfCheck& check, const std::vector<SettingsFileEntry>& list) {
    const KitEnvironment& environment = run.environment;
    const size_t files_before = check.mod.files.size();

    const size_t named = count_rows(list, &SettingsFileEntry::in_catalogue);
    console_write("      " + std::to_string(list.size()) + " archivos, " + std::to_string(named) +
                  " ajustes con nombre, " + std::to_string(count_rows(list, &SettingsFileEntry::in_game)) +
                  " del juego\n");
    check_step(check, named >= kLeastNamedSettings && list.size() >= kLeastSettingsFiles,
               "salen los ajustes con nombre y todo el juego");

    size_t unread = 0, changed = 0;
    read_and_write_every_file(environment, check, list, unread, changed);
    read_mod_again(check.mod);
    check_step(check, unread == 0, "se leen todos los archivos del juego");
    check_step(check, changed == 0, "escribirlos los deja igual (números y textos)");
    check_step(check, check.mod.files.size() == files_before, "guardar sin cambios no deja copias en el mod");

    // A day of 45 minutes: the mod keeps a copy, and going back to the game's
    // value takes it away again.
    SettingsDocument time;
    const bool time_read = open_file(environment, check, kTimeFile, time);
    check_step_with_message(check, time_read, "leer world\\time.json");

    const JsonValue* game_day = time_read ? json_find(time.game, "dayMinutes") : nullptr;
    bool done = false;
    if (time_read) {
        set_at_path(time.mod, "dayMinutes", json_value_number(45));
        done = save_settings_file(check.mod, time, check.message);
    }
    check_step_with_message(check, done && mod_has_game_file_copy(check.mod, kTimeFile),
                            "un día de 45 minutos deja su copia en el mod");

    SettingsDocument time_again;
    const bool time_again_read = open_file(environment, check, kTimeFile, time_again);
    check_step(check, json_number_or(time_again.mod, "dayMinutes", -1) == 45 && time_again.mod_has_copy,
               "se lee de la copia del mod");

    read_mod_again(check.mod);
    check_step(check, check_mod(environment, check.mod).errors.empty(), "el juego lo carga sin errores");

    done = time_again_read && game_day && game_day->kind == JsonKind::Number;
    if (done) {
        set_at_path(time_again.mod, "dayMinutes", *game_day);
        done = save_settings_file(check.mod, time_again, check.message);
    }
    check_step_with_message(check,
                            done && !mod_has_game_file_copy(check.mod, kTimeFile) &&
                                !is_folder(mod_file(check.mod, L"world")),
                            "volver al valor del juego borra la copia (y su carpeta vacía)");

    // Only the English text of a danger band: the mod keeps only the translation.
    SettingsDocument danger;
    done = open_file(environment, check, kDangerFile, danger);
    check_step_with_message(check, done, "leer world\\danger.json");

    const JsonValue* game_name = counterpart_by_id(danger.game, danger.game_en, kFirstBandName);
    console_write("      en inglés en el juego: " +
                  (game_name && game_name->kind == JsonKind::String ? game_name->text : std::string("(nada)")) + "\n");

    if (done) {
        if (JsonValue* name = ensure_counterpart_by_id(danger.mod, danger.mod_en, kFirstBandName))
            *name = json_value_string("The Test Cradle");
        done = save_settings_file(check.mod, danger, check.message);
    }
    check_step_with_message(check,
                            done && mod_has_game_file_copy(check.mod, kDangerEnglishFile) &&
                                !mod_has_game_file_copy(check.mod, kDangerFile),
                            "cambiar sólo el inglés deja sólo la traducción");

    {
        SettingsDocument danger_again;
        open_file(environment, check, kDangerFile, danger_again);
        const JsonValue* name = counterpart_by_id(danger_again.mod, danger_again.mod_en, kFirstBandName);
        check_step(check, name && name->kind == JsonKind::String && name->text == "The Test Cradle",
                   "la traducción se lee en su sitio");
    }

    read_mod_again(check.mod);
    done = revert_settings_file(check.mod, kDangerFile, check.message);
    check_step_with_message(check, done && !mod_has_game_file_copy(check.mod, kDangerEnglishFile),
                            "«como en el juego» borra las copias");

    {
        SettingsDocument xp;
        if (open_file(environment, check, kXpFile, xp)) {
            set_at_path(xp.mod, "maxLevel", json_value_number(100));
            save_settings_file(check.mod, xp, check.message);
        }
        read_mod_again(check.mod);
        const CheckFindings findings = check_mod(environment, check.mod);
        report_findings(findings, run.report);
        check_step(check, findings.errors.empty(), "nivel máximo 100: el juego lo carga sin errores");
        revert_settings_file(check.mod, kXpFile, check.message);
        read_mod_again(check.mod);
    }

    // The world's shape: a file of the kit's own reference copies, which only
    // newer games read.
    const bool listed = std::any_of(list.begin(), list.end(), [](const SettingsFileEntry& row) {
        return row.in_catalogue && same_path(row.path, kGenerationFile);
    });
    check_step(check, listed, "«Forma y tamaño del mundo» sale en los ajustes");

    SettingsDocument generation;
    const bool generation_read = open_file(environment, check, kGenerationFile, generation);
    check_step_with_message(check, generation_read && json_number_or(generation.game, "edgeKm", -1) == 62,
                            "se lee con los valores por defecto del kit");

    done = false;
    if (generation_read) {
        set_at_path(generation.mod, "shape", json_value_string("island"));
        set_at_path(generation.mod, "edgeKm", json_value_number(4));
        done = save_settings_file(check.mod, generation, check.message);
    }
    read_mod_again(check.mod);
    check_step_with_message(check, done && mod_has_game_file_copy(check.mod, kGenerationFile),
                            "una isla con borde a 4 km queda en el mod");

    {
        const CheckFindings findings = check_mod(environment, check.mod);
        const std::string generation_name = "generation.json";
        const bool refused = std::any_of(findings.warnings.begin(), findings.warnings.end(), [&](const Finding& w) {
            return w.code == FindingCode::NotReadThere && w.text.find(generation_name) != std::string::npos;
        });
        const bool older = has_finding(findings.warnings, FindingCode::GameLacksWorldShape);
        console_write(std::string("      juego que ") + (older ? "NO lee" : "lee") + " generation.json\n");
        check_step(check, findings.errors.empty() && !refused, "el juego lo acepta y la revisión sabe que lo lee");
    }

    {
        if (generation_read) {
            set_at_path(generation.mod, "edgeKm", json_value_number(500));
            set_at_path(generation.mod, "shape", json_value_string("redondo"));
            save_settings_file(check.mod, generation, check.message);
        }
        const CheckFindings findings = check_mod(environment, check.mod);
        const size_t errors = static_cast<size_t>(
            std::count_if(findings.errors.begin(), findings.errors.end(),
                          [](const Finding& error) { return error.text.find("generation.json") != std::string::npos; }));
        print_check_line(check.failures, errors == 2, "un borde de 500 km y una forma que no existe son dos errores",
                         std::to_string(errors));
    }

    done = revert_settings_file(check.mod, kGenerationFile, check.message);
    check_step_with_message(check, done && !mod_has_game_file_copy(check.mod, kGenerationFile),
                            "y «como en el juego» lo quita");
}

// The mod's name, version and summary changed and written back; its folder
// renamed and back again unless the mod is installed. The folder ends with
// the name it had (which need not be the id) and mod.json as it was. The name
// the folder is given for a while is written down before any rename is tried.
void details_steps(ConsoleRun& run, SelfCheck& check, HeldNotes& held) {
    const KitEnvironment& environment = run.environment;
    read_mod_again(check.mod);
    const ModRecord noted = check.mod;
    const std::wstring folder_name = file_name_of(noted.folder);
    const std::wstring renamed_name = utf8_to_wide(renamed_folder_name(noted.id));
    const NotedFile* noted_details = noted_detail(held.notes, mod_details_file(noted.folder));
    const NotedFile details = noted_details ? *noted_details : NotedFile{};
    std::wstring folder;
    bool done = edit_mod_details(environment, check.mod, "Nombre de Prueba", noted.author, "2.0", "Un resumen.", "",
                                 folder, check.message);
    check_step_with_message(check, done, "cambiar el nombre");

    ModRecord fresh;
    const bool read = read_mod_as_installed(environment, folder, fresh);
    check_step(check, read && fresh.name == "Nombre de Prueba" && fresh.version == "2.0" && fresh.id == noted.id,
               "el nombre cambia y el id no");

    InstallManifest manifest;
    if (read_own_install_record(environment, noted, manifest)) {
        const bool noted_rename = note_folder_rename(held, renamed_name);
        const bool renamed = noted_rename && edit_mod_details(environment, fresh, noted.name, noted.author,
                                                              noted.version, noted.summary,
                                                              renamed_folder_name(noted.id), folder, check.message);
        edit_mod_details(environment, fresh, noted.name, noted.author, noted.version, noted.summary, "", folder,
                         check.message);
        // Not back now (another program holds it): the run's end puts it
        // back, or says that it isn't.
        put_back_file(held, mod_details_file(folder), details);
        check_step(check, noted_rename && !renamed, "instalado: no deja cambiar la carpeta");
        return;
    }
    done = note_folder_rename(held, renamed_name) &&
           edit_mod_details(environment, fresh, "Nombre de Prueba", noted.author, "2.0", "Un resumen.",
                            renamed_folder_name(noted.id), folder, check.message) &&
           read_mod_as_installed(environment, folder, fresh);
    check_step_with_message(check, done && fresh.id == renamed_folder_name(noted.id), "cambiar también la carpeta");

    // Once the folder has its name back, a later rename is nobody's but the player's.
    done = edit_mod_details(environment, fresh, noted.name, noted.author, noted.version, noted.summary,
                            wide_to_utf8(folder_name), folder, check.message) &&
           note_folder_rename(held, L"") && put_back_file(held, mod_details_file(folder), details) &&
           read_mod_as_installed(environment, folder, fresh);
    check_step_with_message(check,
                            done && file_name_of(fresh.folder) == folder_name && fresh.name == noted.name &&
                                file_as_noted(mod_details_file(fresh.folder), details),
                            "y volver a como estaba");
}

}  // namespace

int run_settings_self_check(ConsoleRun& run) {
    if (run.selection.empty()) return 2;
    SelfCheck check;
    check.mod = run.selection.front();
    const std::vector<SettingsFileEntry> list = list_settings_files(run.environment, check.mod);
    HeldNotes held;
    if (!begin_notes(run, check.mod, settings_notes(run.environment, check.mod, list), held)) return 1;
    check.held = &held;
    settings_steps(run, check, list);
    check_step(check, put_back_copies(run.environment, held), "los ajustes del mod quedan como estaban");
    details_steps(run, check, held);
    print_report(run.report);
    return end_self_check(run, check, held, true);
}
