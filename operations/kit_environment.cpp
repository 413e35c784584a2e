#include "operations/kit_environment.h"

#include <set>

#include "foundation/folder_tree.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"
#include "operations/versions.h"

namespace {

bool is_path_trim_end(wchar_t c) { return c == L' ' || c == L'"' || c == L'\'' || c == L'\\' || c == L'/'; }
bool is_path_trim_start(wchar_t c) { return c == L' ' || c == L'"' || c == L'\'' || c == L'&'; }

std::string cut_line_ends(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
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

std::wstring clean_game_path(const std::wstring& path) {
    std::wstring cleaned = path;
    while (!cleaned.empty() && is_path_trim_end(cleaned.back())) cleaned.pop_back();
    size_t start = 0;
    while (start < cleaned.size() && is_path_trim_start(cleaned[start])) ++start;
    cleaned.erase(0, start);
    if (is_file(cleaned)) cleaned = parent_folder(cleaned);
    if (path_key(file_name_of(cleaned)) == L"mods") cleaned = parent_folder(cleaned);
    return cleaned;
}

bool is_game_folder(const std::wstring& path) {
    return !path.empty() && is_file(game_exe_in(path)) && is_folder(join_path(path, L"mods"));
}

bool set_game_folder(KitEnvironment& environment, const std::wstring& path) {
    const std::wstring folder = clean_game_path(path);
    if (!is_game_folder(folder)) return false;
    environment.game_folder = folder;
    environment.game_mods_folder = join_path(folder, L"mods");
    environment.installed_folder = join_path(folder, L"mods_instalados");
    environment.game_version = read_game_version(environment);
    environment.engine_version = choose_engine_version(environment.game_version, environment.available_engines);
    make_folders(parent_folder(environment.game_choice_file));
    write_whole_file(environment.game_choice_file, wide_to_utf8(folder) + "\r\n");
    return true;
}

std::vector<std::wstring> game_folder_candidates(const KitEnvironment& environment) {
    std::vector<std::wstring> candidates;
    std::string remembered;
    if (read_file_64m(environment.game_choice_file, remembered))
        candidates.push_back(utf8_to_wide(cut_line_ends(remembered)));
    std::wstring folder = environment.kit_folder;
    for (int level = 0; level < 4 && !folder.empty(); ++level) {
        candidates.push_back(folder);
        for (const FolderEntry& entry : list_folder(folder))
            if (entry.is_folder) candidates.push_back(join_path(folder, entry.name));
        folder = parent_folder(folder);
    }
    return candidates;
}

bool detect_game(KitEnvironment& environment) {
    for (const std::wstring& candidate : game_folder_candidates(environment))
        if (is_game_folder(candidate)) return set_game_folder(environment, candidate);
    return false;
}

std::vector<GameInstallation> list_game_installations(const KitEnvironment& environment) {
    std::vector<GameInstallation> installations;
    std::set<std::wstring> seen;
    for (const std::wstring& candidate : game_folder_candidates(environment)) {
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

bool start_game(const KitEnvironment& environment, Report& report) {
    if (start_process(game_exe_path(environment), environment.game_folder)) {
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
