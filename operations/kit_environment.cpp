#include "operations/kit_environment.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "foundation/folder_tree.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"
#include "operations/versions.h"

namespace {

// Left around a path pasted from PowerShell (& 'C:\...') or typed with a
// separator at its end.
bool is_path_trim_end(wchar_t c) { return c == L' ' || c == L'\'' || c == L'\\' || c == L'/'; }
bool is_path_trim_start(wchar_t c) { return c == L' ' || c == L'\'' || c == L'&'; }

std::string cut_line_ends(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

// The folder named in kit\juego.txt, when that file can be read.
bool remembered_game_folder(const KitEnvironment& environment, std::wstring& folder) {
    std::string remembered;
    if (!read_file_64m(environment.game_choice_file, remembered)) return false;
    folder = utf8_to_wide(cut_line_ends(remembered));
    return true;
}

// Whether the remembered folder is a game folder; nothing when it lies on a
// network drive and has not answered within the wait (the thread that asks
// is left to finish on its own).
std::optional<bool> look_at_remembered_folder(const std::wstring& folder, const RememberedFolderLook& look) {
    if (!look.on_network_drive(folder)) return look.is_game_folder(folder);
    struct Answer {
        std::mutex mutex;
        std::condition_variable given;
        bool done = false;
        bool game = false;
    };
    auto answer = std::make_shared<Answer>();
    try {
        std::thread([answer, folder, probe = look.is_game_folder] {
            const bool game = probe(folder);
            const std::lock_guard<std::mutex> lock(answer->mutex);
            answer->done = true;
            answer->game = game;
            answer->given.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return look.is_game_folder(folder);
    }
    std::unique_lock<std::mutex> lock(answer->mutex);
    if (!answer->given.wait_for(lock, std::chrono::milliseconds(look.network_wait_ms), [&] { return answer->done; }))
        return std::nullopt;
    return answer->game;
}

// The places near the kit where the game may be: the kit's folder and its
// three nearest parents, each followed by its subfolders.
std::vector<std::wstring> folders_near_kit(const KitEnvironment& environment) {
    std::vector<std::wstring> candidates;
    std::wstring folder = environment.kit_folder;
    for (int level = 0; level < 4 && !folder.empty(); ++level) {
        candidates.push_back(folder);
        for (const FolderEntry& entry : list_folder(folder))
            if (entry.is_folder) candidates.push_back(join_path(folder, entry.name));
        folder = parent_folder(folder);
    }
    return candidates;
}

}  // namespace

KitEnvironment make_kit_environment(const std::wstring& kit_folder) {
    KitEnvironment environment;
    environment.kit_folder = kit_folder;
    environment.my_mods_folder = join_path(kit_folder, L"mis_mods");
    environment.template_folder = join_path(kit_folder, L"kit\\plantilla");
    environment.game_choice_file = join_path(kit_folder, L"kit\\juego.txt");
    environment.available_engines = scan_available_engines(kit_folder);
    make_folders(environment.my_mods_folder);
    return environment;
}

bool my_mods_writable(const KitEnvironment& environment) {
    return is_folder(environment.my_mods_folder) && folder_takes_new_files(environment.my_mods_folder);
}

Report my_mods_unwritable_report(const KitEnvironment& environment) {
    const std::string kit = wide_to_utf8(environment.kit_folder);
    return {
        {ReportKind::Warning,
         lang_text("El kit está en ", "The kit is in ") + kit +
             lang_text(", y ahí Windows no le deja crear ni escribir su carpeta mis_mods: no podrás crear, añadir ni "
                       "guardar mods.",
                       ", where Windows doesn't let it make or write its mis_mods folder: you won't be able to "
                       "create, add or save mods.")},
        {ReportKind::Advice,
         lang_text("Cierra el kit y mueve su carpeta entera a una carpeta tuya (por ejemplo Documentos o el "
                   "Escritorio); luego abre Talleron.exe desde allí.",
                   "Close the kit and move its whole folder to a folder of your own (for example Documents or the "
                   "Desktop), then open Talleron.exe from there.")},
    };
}

std::wstring clean_game_path(const std::wstring& path) {
    std::wstring cleaned = without_quotes(path);
    while (!cleaned.empty() && is_path_trim_end(cleaned.back())) cleaned.pop_back();
    size_t start = 0;
    while (start < cleaned.size() && is_path_trim_start(cleaned[start])) ++start;
    cleaned.erase(0, start);
    if (is_file(cleaned)) cleaned = parent_folder(cleaned);
    if (path_key(file_name_of(cleaned)) == L"mods") cleaned = parent_folder(cleaned);
    return cleaned;
}

namespace {

// Writes kit\juego.txt whole or not at all; a file that already names the
// folder is left as it is.
bool remember_game_folder(const KitEnvironment& environment) {
    const std::string text = wide_to_utf8(environment.game_folder) + "\r\n";
    std::string remembered;
    if (read_file_64m(environment.game_choice_file, remembered) && remembered == text) return true;
    make_folders(parent_folder(environment.game_choice_file));
    return save_whole_file(environment.game_choice_file, text);
}

}  // namespace

bool is_game_folder(const std::wstring& path) {
    return !path.empty() && is_file(game_exe_in(path)) && is_folder(join_path(path, L"mods"));
}

bool set_game_folder(KitEnvironment& environment, const std::wstring& path, Report* report) {
    const std::wstring folder = clean_game_path(path);
    if (!is_game_folder(folder)) return false;
    environment.game_folder = folder;
    environment.game_mods_folder = join_path(folder, L"mods");
    environment.installed_folder = join_path(folder, L"mods_instalados");
    environment.game_version = read_game_version(environment);
    environment.engine_version = choose_engine_version(environment.game_version, environment.available_engines);
    if (!remember_game_folder(environment) && report)
        report->push_back({ReportKind::Warning,
                           lang_text("No se pudo guardar la carpeta del juego en kit\\juego.txt (¿es de sólo lectura, "
                                     "o está abierto en otro programa?): la próxima vez el kit no la recordará.",
                                     "Couldn't save the game folder in kit\\juego.txt (is it read-only, or open in "
                                     "another program?): next time the kit won't remember it.")});
    return true;
}

std::vector<std::wstring> game_folder_candidates(const KitEnvironment& environment) {
    std::vector<std::wstring> candidates;
    std::wstring remembered;
    if (remembered_game_folder(environment, remembered)) candidates.push_back(remembered);
    for (std::wstring& folder : folders_near_kit(environment)) candidates.push_back(std::move(folder));
    return candidates;
}

bool detect_game(KitEnvironment& environment, const RememberedFolderLook& look, Report* report) {
    std::wstring remembered;
    if (remembered_game_folder(environment, remembered)) {
        const std::optional<bool> game = look_at_remembered_folder(remembered, look);
        if (game && *game) return set_game_folder(environment, remembered, report);
    }
    for (const std::wstring& candidate : folders_near_kit(environment))
        if (look.is_game_folder(candidate)) return set_game_folder(environment, candidate, report);
    return false;
}

std::vector<GameInstallation> list_game_installations(const KitEnvironment& environment,
                                                     const RememberedFolderLook& look) {
    std::vector<GameInstallation> installations;
    std::set<std::wstring> seen;
    std::vector<std::wstring> candidates;
    std::wstring remembered;
    // A remembered folder that doesn't answer in time is not listed.
    if (remembered_game_folder(environment, remembered) && look_at_remembered_folder(remembered, look))
        candidates.push_back(remembered);
    for (std::wstring& folder : folders_near_kit(environment)) candidates.push_back(std::move(folder));
    for (const std::wstring& candidate : candidates) {
        const std::wstring folder = clean_game_path(candidate);
        if (!is_game_folder(folder) || !seen.insert(path_key(folder)).second) continue;
        KitEnvironment probe;
        probe.game_folder = folder;
        installations.push_back({folder, read_game_version(probe)});
    }
    return installations;
}

std::string game_version_in_bytes(const std::string& bytes) {
    static const std::string marker = "Alfa 0.";
    const size_t start = bytes.find(marker);
    if (start == std::string::npos) return {};
    size_t end = start + 5;
    while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == '.')) ++end;
    while (end > start && bytes[end - 1] == '.') --end;
    return bytes.substr(start, end - start);
}

std::string read_game_version(const KitEnvironment& environment) {
    std::string bytes;
    if (!read_file_64m(game_exe_path(environment), bytes)) return {};
    return game_version_in_bytes(bytes);
}

bool game_running() { return is_process_running(kGameExeName); }

std::string game_already_open_text() {
    return lang_text("Vastrelle ya está abierto. Si acabas de instalar un mod, ciérralo y vuelve a abrirlo para verlo.",
                     "Vastrelle is already open. If you just installed a mod, close it and start it again to see it.");
}

bool start_game(const KitEnvironment& environment, Report& report, const ProgramStarters& starters) {
    if (start_program(game_exe_path(environment), environment.game_folder, starters)) {
        report.push_back({ReportKind::Note,
                          lang_text("Abriendo el juego... Si al empezar sale un aviso arriba, es de algún mod.",
                                    "Starting the game... If a notice shows up at the top, it comes from a mod.")});
        return true;
    }
    report.push_back({ReportKind::Failure, lang_text("No se pudo abrir el juego.", "Couldn't start the game.")});
    return false;
}

std::string game_newer_warning(const KitEnvironment& environment) {
    if (!version_newer(environment.game_version, environment.engine_version)) return {};
    return lang_text("Tu juego es la ", "Your game is ") + environment.game_version +
           lang_text(" y este kit revisa con el código de la ", " and this kit checks with the code of ") +
           environment.engine_version +
           lang_text(": puede dar errores que en tu juego no lo son. Descarga el kit nuevo de la web.",
                     ": it may report errors that aren't errors in your game. Download the new kit from the website.");
}
