/*
 * Builds the paths a kit works with, finds the game that goes with it and reads that game's
 * version out of its executable. make_kit_environment fills the kit's own part first; detect_game
 * or set_game_folder then fills the game part through fill_game_part, which needs the engines
 * already scanned. A remembered folder comes before the folders near the kit, and a slow network
 * drive can hold the check of it only for a set wait. The version search keeps its state between
 * pieces of the file, so a version split across two reads is still found whole.
 */
#include "operations/kit_environment.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "foundation/folder_identity.h"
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
// Slashes are not trimmed at this end, since a network path begins with two backslashes and would
// lose its meaning without them.
bool is_path_trim_start(wchar_t c) { return c == L' ' || c == L'\'' || c == L'&'; }

std::string cut_line_ends(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

// What kit\juego.txt says: nothing (no file, or no folder in it), a folder,
// or nothing that can be read now.
enum class Remembered { Nothing, Folder, Unreadable };

// The folder is meant for use only when the answer is Folder: an unreadable file leaves it
// untouched, and a file with nothing but line ends gives an empty one and counts as Nothing.
Remembered remembered_game_folder(const KitEnvironment& environment, std::wstring& folder) {
    std::string remembered;
    // Missing is told apart from other failures because detect_game saves its first find only on
    // Nothing. Were a locked file taken for a missing one, the player's choice could be written
    // over.
    if (const FileResult read = read_file_64m(environment.game_choice_file, remembered); !read)
        return read.failure == FileFailure::Missing ? Remembered::Nothing : Remembered::Unreadable;
    folder = utf8_to_wide(cut_line_ends(remembered));
    if (folder.empty()) return Remembered::Nothing;
    // The kit writes it whole. One an earlier kit wrote as it was given (a
    // relative --juego) was given from the kit's folder, where players start
    // the kit: read against any other working folder it would name another.
    folder = whole_path_in(folder, environment.kit_folder);
    return Remembered::Folder;
}

// Whether the remembered folder is a game folder; nothing when it lies on a
// network drive and has not answered within the wait (the thread that asks
// is left to finish on its own).
std::optional<bool> look_at_remembered_folder(const std::wstring& folder, const RememberedFolderLook& look) {
    // A folder that isn't on a network drive is asked on the caller's own thread, with no time
    // limit.
    if (!look.on_network_drive(folder)) return look.is_game_folder(folder);
    struct Answer {
        std::mutex mutex;
        std::condition_variable given;
        bool done = false;
        bool game = false;
    };
    // Shared between both threads because the asking one may outlive this call: after a timeout
    // its copy of the pointer keeps the mutex and the flags alive. For the same reason the lambda
    // copies the folder and the probe and holds no reference to this frame.
    auto answer = std::make_shared<Answer>();
    try {
        std::thread([answer, folder, probe = look.is_game_folder] {
            // The probe runs before the lock is taken. With the lock held, wait_for could not take
            // the mutex back at its timeout and would hang for as long as the drive does.
            const bool game = probe(folder);
            const std::lock_guard<std::mutex> lock(answer->mutex);
            answer->done = true;
            answer->game = game;
            answer->given.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // No thread could be started, so the question is asked here after all, without the time
        // limit.
        return look.is_game_folder(folder);
    }
    std::unique_lock<std::mutex> lock(answer->mutex);
    // The predicate covers an answer given before the wait began as well as wakeups with no
    // answer. It is false only when the time ran out and done is still unset.
    if (!answer->given.wait_for(lock, std::chrono::milliseconds(look.network_wait_ms), [&] { return answer->done; }))
        return std::nullopt;
    return answer->game;
}

// The places near the kit where the game may be: the kit's folder and its
// three nearest parents, each followed by its subfolders.
std::vector<std::wstring> folders_near_kit(const KitEnvironment& environment) {
    // Nearer levels come first, and detect_game takes the first game it meets, so the order
    // decides which one wins. Repeats are normal: the kit's folder is listed once for itself and
    // again as a subfolder of its parent.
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

// Leaves the game part unset. The mis_mods path must be set before game_holding_kit is asked,
// since that is the path it looks at.
KitEnvironment make_kit_environment(const std::wstring& kit_folder) {
    KitEnvironment environment;
    environment.kit_folder = kit_folder;
    environment.my_mods_folder = join_path(kit_folder, L"mis_mods");
    environment.template_folder = join_path(kit_folder, L"kit\\plantilla");
    environment.game_choice_file = join_path(kit_folder, L"kit\\juego.txt");
    environment.available_engines = scan_available_engines(kit_folder);
    // Inside a game's mods folder the kit makes nothing (game_holding_kit).
    if (game_holding_kit(environment).empty()) make_folders(environment.my_mods_folder);
    return environment;
}

// Empty when no game's mods folder lies above mis_mods.
std::wstring game_holding_kit(const KitEnvironment& environment) {
    return game_whose_mods_hold(environment.my_mods_folder);
}

Report kit_in_game_mods_report(const KitEnvironment& environment, const std::wstring& game_folder) {
    const std::string kit = wide_to_utf8(environment.kit_folder), game = wide_to_utf8(game_folder);
    return {
        {ReportKind::Warning,
         lang_text("El kit está en ", "The kit is in ") + kit +
             lang_text(", dentro de la carpeta mods del juego: todo lo que hay ahí es contenido del propio juego, así "
                       "que el kit no puede tener ahí tus mods. No ha hecho nada.",
                       ", inside the game's mods folder: everything in there is the game's own content, so the kit "
                       "can't keep your mods there. It has made nothing.")},
        {ReportKind::Advice,
         lang_text("Cierra el kit y sácalo de la carpeta mods: a la carpeta del juego (",
                   "Close the kit and move it out of the mods folder, into the game's folder (") +
             game +
             lang_text(") o junto a ella; luego abre Talleron.exe desde allí.",
                       ") or beside it, then open Talleron.exe from there.")},
    };
}

// A mis_mods that isn't there counts as not writable, which covers the case where make_folders
// could not create it.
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

// Turns what a player typed, pasted or picked into a game folder, without checking that a game is
// there. For example, & 'C:\Juego\mods\' loses the quote and backslash at its end, then the
// ampersand, space and quote at its start, and C:\Juego\mods becomes C:\Juego.
std::wstring clean_game_path(const std::wstring& path) {
    std::wstring cleaned = without_quotes(path);
    while (!cleaned.empty() && is_path_trim_end(cleaned.back())) cleaned.pop_back();
    size_t start = 0;
    while (start < cleaned.size() && is_path_trim_start(cleaned[start])) ++start;
    cleaned.erase(0, start);
    // Whole before it is used, shown or remembered: a relative one means the
    // working folder of the run it was given to, and no other.
    cleaned = whole_path(cleaned);
    // The file step comes before the mods step so that both can apply: C:\Juego\mods\a.txt gives
    // C:\Juego\mods and then C:\Juego. The other way round it would stop at the mods folder.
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
    // The whole text is compared, line end included. A match skips the write, so a read-only file
    // that already holds this text is no failure.
    if (read_file_64m(environment.game_choice_file, remembered) && remembered == text) return true;
    // The result isn't looked at here: if the folder can't be made, the save after it fails and
    // reports that.
    make_folders(parent_folder(environment.game_choice_file));
    return save_whole_file(environment.game_choice_file, text);
}

// The game part of the environment, for the game in the folder; kit\juego.txt
// is left as it is.
bool fill_game_part(KitEnvironment& environment, const std::wstring& path) {
    // The folder is checked before anything is stored, so a false return leaves the environment as
    // it was.
    const std::wstring folder = clean_game_path(path);
    if (!is_game_folder(folder)) return false;
    environment.game_folder = folder;
    environment.game_mods_folder = join_path(folder, L"mods");
    environment.installed_folder = join_path(folder, L"mods_instalados");
    const GameVersionReading reading = read_game_version_in(folder);
    environment.game_version = reading.version;
    environment.game_exe_unreadable = !reading.readable;
    // Has to follow the version reading, as the choice rests on it. The version may be empty here,
    // when the executable couldn't be read or holds no marker.
    environment.engine_version = choose_engine_version(environment.game_version, environment.available_engines);
    return true;
}

// A remembered game that isn't there at this start, and the one used instead
// (none when no game was found).
void tell_remembered_game_away(Report& report, const std::wstring& remembered, const std::wstring& used) {
    std::string text = lang_text("El juego que recuerda el kit, ", "The game the kit remembers, ") +
                       quoted_name(wide_to_utf8(remembered)) +
                       lang_text(", no está ahora (¿un disco desconectado, o una unidad de red que no contesta?)",
                                 ", isn't there now (an unplugged drive, or a network drive that doesn't answer?)");
    // With no other game in use there is nothing to switch to, so the advice about choosing it is
    // left out.
    if (used.empty()) {
        report.push_back({ReportKind::Warning, text + "."});
        return;
    }
    report.push_back({ReportKind::Warning, text + lang_text(": esta vez el kit usa el juego de ",
                                                            ": this time the kit uses the game in ") +
                                               quoted_name(wide_to_utf8(used)) + "."});
    report.push_back(
        {ReportKind::Advice,
         lang_text("kit\\juego.txt lo sigue nombrando: el kit vuelve a él al abrirse cuando esté. Para usar éste "
                   "desde ahora, elígelo con «Cambiar el juego…» (o con --juego en la consola).",
                   "kit\\juego.txt still names it: the kit goes back to it when it's there at a start. To use this "
                   "one from now on, choose it with 'Change game…' (or with --juego in the console).")});
}

}  // namespace

// Both the executable and a mods folder beside it are required; an empty path is turned down
// before any lookup.
bool is_game_folder(const std::wstring& path) {
    return !path.empty() && is_file(game_exe_in(path)) && is_folder(join_path(path, L"mods"));
}

// Climbs from the folder itself towards the root. From C:\Juego\mods\kit\mis_mods it passes two
// levels, stops at mods and gives C:\Juego if that is a game folder. A folder named mods without a
// game around it doesn't end the climb.
std::wstring game_whose_mods_hold(const std::wstring& folder) {
    for (std::wstring at = folder; !at.empty(); at = parent_folder(at)) {
        if (path_key(file_name_of(at)) == L"mods" && is_game_folder(parent_folder(at))) return parent_folder(at);
        // Ends the climb if a root comes back as its own parent; the loop would otherwise never
        // finish.
        if (parent_folder(at) == at) break;
    }
    return {};
}

bool set_game_folder(KitEnvironment& environment, const std::wstring& path, Report* report) {
    if (!fill_game_part(environment, path)) return false;
    if (!remember_game_folder(environment) && report)
        report->push_back({ReportKind::Warning,
                           lang_text("No se pudo guardar la carpeta del juego en kit\\juego.txt (¿es de sólo lectura, "
                                     "o está abierto en otro programa?): la próxima vez el kit no la recordará.",
                                     "Couldn't save the game folder in kit\\juego.txt (is it read-only, or open in "
                                     "another program?): next time the kit won't remember it.")});
    return true;
}

// These are places to look, not games found: nothing here is checked, and the same folder may
// appear more than once.
std::vector<std::wstring> game_folder_candidates(const KitEnvironment& environment) {
    std::vector<std::wstring> candidates;
    std::wstring remembered;
    if (remembered_game_folder(environment, remembered) == Remembered::Folder) candidates.push_back(remembered);
    for (std::wstring& folder : folders_near_kit(environment)) candidates.push_back(std::move(folder));
    return candidates;
}

// What kit\juego.txt said decides what happens to a game found near the kit. With nothing
// remembered it is saved; with a remembered folder that is away it serves this run only and the
// report says so; with an unreadable file it serves this run without a word. In the last two cases
// the file is left alone.
bool detect_game(KitEnvironment& environment, const RememberedFolderLook& look, Report* report) {
    std::wstring remembered;
    const Remembered said = remembered_game_folder(environment, remembered);
    if (said == Remembered::Folder) {
        const std::optional<bool> game = look_at_remembered_folder(remembered, look);
        // No answer in time and an answer of no are treated alike: both go on to the folders near
        // the kit.
        if (game && *game) return fill_game_part(environment, remembered);
    }
    for (const std::wstring& candidate : folders_near_kit(environment)) {
        if (!look.is_game_folder(candidate)) continue;
        // The first find is remembered; after that only the player's choice is.
        if (said == Remembered::Nothing) return set_game_folder(environment, candidate, report);
        if (!fill_game_part(environment, candidate)) return false;
        if (said == Remembered::Folder && report) tell_remembered_game_away(*report, remembered, environment.game_folder);
        return true;
    }
    if (said == Remembered::Folder && report) tell_remembered_game_away(*report, remembered, {});
    return false;
}

// For the remembered folder only the arrival of an answer counts at first, not whether it was yes:
// the loop below cleans the path and checks it again, as it does with the other candidates.
std::vector<GameInstallation> list_game_installations(const KitEnvironment& environment,
                                                     const RememberedFolderLook& look) {
    std::vector<GameInstallation> installations;
    std::set<std::wstring> seen;
    std::vector<std::wstring> candidates;
    std::wstring remembered;
    // A remembered folder that doesn't answer in time is not listed.
    if (remembered_game_folder(environment, remembered) == Remembered::Folder &&
        look_at_remembered_folder(remembered, look))
        candidates.push_back(remembered);
    for (std::wstring& folder : folders_near_kit(environment)) candidates.push_back(std::move(folder));
    for (const std::wstring& candidate : candidates) {
        const std::wstring folder = clean_game_path(candidate);
        // Cleaning can lead several candidates to one game. With the kit in C:\Juego\kit, both
        // C:\Juego and its subfolder C:\Juego\mods come out as C:\Juego, and the second is
        // dropped. The key goes into the set only once the folder has passed as a game.
        if (!is_game_folder(folder) || !seen.insert(path_key(folder)).second) continue;
        const GameVersionReading reading = read_game_version_in(folder);
        installations.push_back({folder, reading.version, !reading.readable});
    }
    return installations;
}

namespace {
constexpr std::string_view kVersionMarker = "Alfa 0.";
bool continues_version(char c) { return (c >= '0' && c <= '9') || c == '.'; }
}  // namespace

// Takes the file piece by piece and returns true while it wants more. Given "xxAlf" and then "a
// 0.12.3 b", the first piece leaves matched at 3; the second completes the seven characters of the
// marker, adds "12.3", stops at the space and returns false, with "Alfa 0.12.3" as the text.
bool search_game_version(GameVersionSearch& search, std::string_view piece) {
    if (search.done) return false;
    size_t at = 0;
    while (!search.found && at < piece.size()) {
        if (search.matched == 0) {
            // Nothing begun: straight to the next byte that may begin it.
            at = piece.find(kVersionMarker[0], at);
            // The rest of the piece can't begin the marker, so nothing needs carrying over to the
            // next one.
            if (at == std::string_view::npos) return true;
        }
        const char c = piece[at++];
        // "A" stands only at the start of the marker, so a mismatch can only
        // begin the marker again.
        if (c == kVersionMarker[search.matched])
            search.found = ++search.matched == kVersionMarker.size();
        else
            search.matched = c == kVersionMarker[0] ? 1 : 0;
    }
    if (!search.found) return true;
    // Only the first time after the marker is complete; later pieces append to what is already
    // there.
    if (search.text.empty()) search.text = kVersionMarker;
    const size_t start = at;
    while (at < piece.size() && continues_version(piece[at])) ++at;
    search.text.append(piece.substr(start, at - start));
    // Only a byte that can't belong to the version ends it. If the piece runs out first, as in
    // "Alfa 0.1" with "2 " still to come, the search stays open so that the next piece can add to
    // the number.
    search.done = at < piece.size();
    return !search.done;
}

// Also works when the file ended in the middle of the version, since done isn't asked for. "Alfa
// 0.12." gives "Alfa 0.12", and a bare marker gives "Alfa 0". Empty means the marker never
// appeared.
std::string game_version_found(const GameVersionSearch& search) {
    if (!search.found) return {};
    std::string text = search.text;
    while (text.back() == '.') text.pop_back();  // stops at the "0" of the marker
    return text;
}

std::string game_version_in_bytes(const std::string& bytes) {
    GameVersionSearch search;
    search_game_version(search, bytes);
    return game_version_found(search);
}

// Keeps two kinds of empty version apart: readable is false when the executable couldn't be read,
// and true when it was read but holds no marker.
GameVersionReading read_game_version_in(const std::wstring& game_folder) {
    GameVersionSearch search;
    const FileResult read = read_file_pieces_until(
        game_exe_in(game_folder), [&](std::string_view piece) { return search_game_version(search, piece); });
    if (!read) return {{}, false};
    return {game_version_found(search), true};
}

// Drops the readable flag, so an empty result doesn't say which of the two happened.
std::string read_game_version(const KitEnvironment& environment) {
    return read_game_version_in(environment.game_folder).version;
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

// Empty when there is nothing to warn of. Both versions come from fill_game_part, so the answer
// means something only once a game has been set.
std::string game_newer_warning(const KitEnvironment& environment) {
    if (!version_newer(environment.game_version, environment.engine_version)) return {};
    return lang_text("Tu juego es la ", "Your game is ") + environment.game_version +
           lang_text(" y este kit revisa con el código de la ", " and this kit checks with the code of ") +
           environment.engine_version +
           lang_text(": puede dar errores que en tu juego no lo son. Descarga el kit nuevo de la web.",
                     ": it may report errors that aren't errors in your game. Download the new kit from the website.");
}
