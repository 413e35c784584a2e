// The checker's rules on each file of a mod, by its path and, for .json, its text.
#include <map>

#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "foundation/read_failure_text.h"
#include "operations/check_tables.h"
#include "operations/check_wording.h"
#include "operations/check_work.h"
#include "foundation/name_rules.h"
#include "operations/edit_distance.h"
#include "operations/kit_places.h"
#include "operations/versions.h"

namespace {

// The game does not read a .json over this size.
constexpr size_t kGameJsonLimit = 1048576;

// The returned extension keeps its dot: sword.json gives .json and a.b.json gives .json too, since
// the last dot decides. A name without a dot gives an empty string, which check_place treats like
// an extension it does not know. Callers compare the result with lowercase literals, so the name
// has to come out of path_key.
std::wstring extension_of(const std::wstring& name) {
    const size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : name.substr(dot);
}

// A close misspelling of a folder that the game reads (distance 1 or 2).
std::wstring folder_suggestion(const std::wstring& folder) {
    // Only the top folder is compared. Without a backslash, find gives npos and substr keeps the
    // whole text.
    const std::wstring first = folder.substr(0, folder.find(L'\\'));
    std::vector<std::wstring> candidates;
    // Rows that share a top folder add the same candidate again. That changes nothing below,
    // because a later candidate has to be strictly closer to win.
    for (const std::wstring_view row : ContentJsonFolders) candidates.emplace_back(row.substr(0, row.find(L'\\')));
    for (const wchar_t* other : {L"models", L"lang", L"audio", L"structures"}) candidates.push_back(other);
    std::wstring suggestion;
    // Starting one above the largest accepted distance makes a single comparison do both jobs: it
    // refuses 3 or more and keeps the closest. For the folder model, the candidate models is at
    // distance 1 and replaces the 3. On a tie the earlier candidate stays.
    size_t best = 3;
    for (const std::wstring& candidate : candidates) {
        const size_t distance = edit_distance(candidate, first);
        // Distance 0 means the top folder is already spelled right and the trouble lies deeper or
        // in the file type, so suggesting the same name would not help.
        if (distance != 0 && distance < best) {
            best = distance;
            suggestion = candidate;
        }
    }
    return suggestion;
}

// The file still gets its other checks after this, and the finding is a warning, not an error. The
// suggestion is added only when folder_suggestion found a near name.
void warn_wrong_place(CheckWork& work, const std::string& file, const std::wstring& folder) {
    std::string text = file + lang_text(": el juego no lee este archivo en esa carpeta",
                                        ": the game doesn't read this file in that folder");
    if (const std::wstring suggestion = folder_suggestion(folder); !suggestion.empty())
        text += lang_text(" (¿quisiste decir mods\\", " (did you mean mods\\") + wide_to_utf8(suggestion) + "?)";
    work.findings.warnings.push_back({FindingCode::NotReadThere, std::move(text)});
}

// The whole folder has to equal a row. A subfolder of a listed folder does not count unless it has
// a row of its own.
bool is_content_folder(const std::wstring& folder) {
    for (const std::wstring_view row : ContentJsonFolders)
        if (folder == row) return true;
    return false;
}

// The order of the tests matters. Folders that the game reads leave first without a finding, then
// the world's shape file and the translations below lang\en get their own rule and return, so the
// general wrong-folder warning at the end never doubles theirs.
void check_json_place(CheckWork& work, const std::wstring& key, const std::wstring& folder, const std::string& file) {
    if (is_content_folder(folder) || folder == L"lang\\en") return;
    if (key == L"world\\generation.json") {
        std::string exe;
        // The installed program itself is asked, by looking for the path it would have to contain,
        // written with a forward slash. When the exe can't be read, nothing is known and no
        // warning is given.
        if (read_file_64m(game_exe_path(work.environment), exe) &&
            exe.find("world/generation.json") == std::string::npos)
            work.findings.warnings.push_back(
                {FindingCode::GameLacksWorldShape,
                 file + lang_text(": tu Vastrelle es anterior al 19 de octubre de 2026 y no lee la forma del mundo; "
                                  "descarga otra vez la Alfa 0.2.1 para que se aplique",
                                  ": your Vastrelle is older than October 19, 2026 and doesn't read the world's "
                                  "shape; download Alpha 0.2.1 again so it applies")});
        return;
    }
    if (!path_below(folder, L"lang\\en").empty()) {
        // The rest of the path names the original: lang\en\items\sword.json is looked up as
        // items\sword.json. One hit is enough, in the game or in the mod, so a mod may translate
        // its own new files.
        const std::wstring rest = path_below(key, L"lang\\en");
        if (!is_file(game_file(work.environment, rest)) &&
            !is_file(mod_file(work.mod, rest)))
            work.findings.warnings.push_back(
                {FindingCode::TranslationOfNothing,
                 file + lang_text(": es una traducción de mods\\", ": is a translation of mods\\") +
                     wide_to_utf8(rest) +
                     lang_text(", que no existe (ni en el juego ni en el mod)",
                               ", which doesn't exist (neither in the game nor in the mod)")});
        return;
    }
    warn_wrong_place(work, file, folder);
}

// Runs only for files that do not replace one of the game's own, as check_each_file decides. The
// extension picks the rule, and one that no branch names ends in the wrong-folder warning.
void check_place(CheckWork& work, const std::wstring& key, const std::wstring& folder, const std::wstring& extension,
                 const std::string& file) {
    if (extension == L".json") {
        check_json_place(work, key, folder, file);
    } else if (extension == L".vox") {
        // The note is a reminder given for each such file; structures.json is not opened to see
        // whether the entry is there. The comparison is exact, so a .vox in a subfolder of
        // structures goes on to the models test and is warned about.
        if (folder == L"structures")
            work.findings.notes.push_back(
                {FindingCode::StructureNeedsEntry,
                 file + lang_text(": una estructura nueva necesita su entrada en mods\\structures\\meta\\structures.json",
                                  ": a new structure needs its entry in mods\\structures\\meta\\structures.json")});
        else if (path_below(folder, L"models").empty())
            warn_wrong_place(work, file, folder);
    } else if (extension == L".wav" || extension == L".ogg") {
        // As with structures, no audio .json is searched here, so the note appears even when the
        // mod already names the sound.
        if (!path_below(folder, L"audio").empty())
            work.findings.notes.push_back(
                {FindingCode::SoundNeedsAudioEntry,
                 file + lang_text(": un sonido con nombre nuevo sólo suena si un .json de audio lo nombra",
                                  ": a sound with a new name only plays if an audio .json names it")});
        else
            warn_wrong_place(work, file, folder);
    } else if (extension == L".png") {
        // Testing only the start lets subfolders through: stickers\faces passes just as stickers
        // does.
        if (!folder.starts_with(L"stickers")) warn_wrong_place(work, file, folder);
    } else {
        warn_wrong_place(work, file, folder);
    }
}

// Rule c: the file's text. What was read and parsed is kept for the rules
// that need the content; a file over the game's limit is still parsed for them.
void check_json_text(CheckWork& work, size_t index, const std::string& file) {
    const std::wstring& relative = work.mod.files[index];
    std::string bytes;
    if (const FileResult read = read_file_64m(mod_file(work.mod, relative), bytes); !read) {
        work.findings.errors.push_back({FindingCode::UnreadableFile, file + ": " + read_failure_text(read.failure)});
        // The bare file name is kept because about_broken_file looks for it in the engine's
        // messages and drops the engine's complaint about a file that already has an error here.
        work.unreadable_json_names.insert(wide_to_utf8(file_name_of(relative)));
        keep_mod_document(work, index, false, JsonNode());
        return;
    }
    JsonNode root;
    JsonError error;
    const bool parsed = parse_json(bytes, root, error);
    // This has to come before the size test, which returns early; otherwise later rules would get
    // no document for an oversized file. The root is moved away, so only the parsed flag and the
    // bytes may be used from here on.
    keep_mod_document(work, index, parsed, std::move(root));
    // The limit counts bytes and is inclusive: 1048576 passes, 1048577 is an error. An oversized
    // file that also fails to parse gets just this error, and its name is not added to the invalid
    // ones.
    if (bytes.size() > kGameJsonLimit) {
        work.findings.errors.push_back(
            {FindingCode::OverGameSizeLimit,
             file + lang_text(": pasa de 1 MB y el juego no lo lee; pártelo en varios archivos",
                              ": over 1 MB, the game won't read it; split it into several files")});
        return;
    }
    if (parsed) return;
    work.findings.errors.push_back(
        {FindingCode::InvalidJson, file + ", " + json_error_position_text(error) + ": " + friendly_json_error(error)});
    work.invalid_json_names.insert(wide_to_utf8(file_name_of(relative)));
}

// Says which installed mod already put the file into the game; true when
// that mod changed a file the game has of its own (else the file in the
// game folder is that mod's, not the game's).
bool report_clash(CheckWork& work, const OtherModFile& other, const std::string& file) {
    // Set for both kinds of clash, whether the file is the game's or only the other mod's.
    work.findings.clash = true;
    const InstallManifest& manifest = work.installed[other.manifest];
    const std::string name = manifest.name.empty() ? manifest.id : manifest.name;
    // Whether the game has the file of its own is asked of the game without
    // the mod that installed it: the game folder now holds that mod's copy.
    const bool over_a_game_file = !other_game_base_file(work, other.manifest, other.path).empty();
    // The sentence is built in pieces. Spanish has its verb here, while English leaves "already
    // installed it" to the last piece, so the remark on a missing folder falls between name and
    // verb. Both endings must keep that split.
    std::string text = file + lang_text(": ya lo instaló el mod «", ": the mod '") + name + lang_text("»", "'");
    // A mod whose folder is gone comes with a word on what to do.
    if (other.folder_gone)
        text += lang_text(" (sin carpeta en mis_mods: si es una versión antigua de este mod, quítala del juego)",
                          " (no folder in mis_mods: if it's an old version of this mod, remove it from the game)");
    if (over_a_game_file)
        text += lang_text(". Dos mods no pueden cambiar el mismo archivo del juego; quita uno del juego o junta sus "
                          "cambios en un mod.",
                          " already installed it. Two mods can't change the same game file; remove one from the "
                          "game or put both changes in one mod.");
    else
        text += lang_text(". Dos mods no pueden traer el mismo archivo; cambia el nombre de uno.",
                          " already installed it. Two mods can't ship the same file; rename one.");
    work.findings.errors.push_back({FindingCode::OtherModsFile, std::move(text)});
    return over_a_game_file;
}

}  // namespace

// The first row with the error's code gives the message and, in parentheses, a hint. A code
// without a row falls back to the parser's own message, with no hint.
std::string friendly_json_error(const JsonError& error) {
    for (const JsonErrorHint& row : JsonErrorHints)
        if (row.code == error.code)
            return lang_text(json_error_message(row.code), row.message_en) + " (" + lang_text(row.hint_es, row.hint_en) +
                   ")";
    return error.message;
}

std::string json_error_position_text(const JsonError& error) {
    return lang_text("línea ", "line ") + std::to_string(error.line) + lang_text(", columna ", ", column ") +
           std::to_string(error.column);
}

// Gives at most one warning, and none when either version is unknown. Only major and minor count
// for newer: a mod made for 0.2.5 on game 0.2.1 compares 0.2 with 0.2 and passes, while one made
// for 0.3 is warned about. A mod for an older version of the same edition passes, but another
// edition warns whatever the numbers.
void check_game_version(CheckWork& work) {
    const std::string& made_for = work.mod.game;
    const std::string& game = work.environment.game_version;
    if (made_for.empty() || game.empty() || major_minor(made_for).empty()) return;
    const bool other_edition = game_edition(made_for) != game_edition(game);
    const bool newer = parse_version(major_minor(made_for)) > parse_version(major_minor(game));
    if (!other_edition && !newer) return;
    work.findings.warnings.push_back(
        {FindingCode::MadeForOtherGame,
         lang_text("Este mod se hizo para la ", "This mod was made for ") + version_with_edition(made_for) +
             lang_text(" y tu juego es la ", " and your game is ") + version_with_edition(game) +
             lang_text(": si nombra algo que aquí no existe, sale abajo como error.",
                       ": if it names something that doesn't exist here, it shows below as an error.")});
}

// A letter-case twin or a clash is reported and the file is still checked further; only a device
// name ends its checks.
void check_each_file(CheckWork& work) {
    std::map<std::wstring, size_t> first_by_key;  // path_key -> the first file with it
    for (size_t index = 0; index < work.mod.files.size(); ++index) {
        const std::wstring& relative = work.mod.files[index];
        // The key serves comparisons only. Opening files and showing them to the user go through
        // the path as the mod writes it.
        const std::wstring key = path_key(relative);
        const std::wstring folder = parent_folder(key);
        const std::wstring name = file_name_of(key);
        const std::wstring extension = extension_of(name);
        const std::string file = mod_file_text(relative);

        // Windows would open a device in its place: nothing else is asked of it.
        if (const std::wstring device = device_name_in(relative); !device.empty()) {
            leave_unopened(work, index);
            work.findings.errors.push_back(
                {FindingCode::DeviceName,
                 file + lang_text(": Windows reserva el nombre ", ": Windows reserves the name ") +
                     quoted_name(wide_to_utf8(device)) +
                     lang_text(" para un dispositivo y no lo abre como archivo; cámbiale el nombre",
                               " for a device and won't open it as a file; rename it")});
            continue;
        }

        // Windows takes two paths that differ only in letter case for one file.
        if (auto [first, added] = first_by_key.emplace(key, index); !added)
            work.findings.errors.push_back(
                {FindingCode::LetterCaseTwin,
                 file + lang_text(": sólo las mayúsculas lo distinguen de ", ": only letter case tells it apart from ") +
                     mod_file_text(work.mod.files[first->second]) +
                     lang_text("; Windows los toma por el mismo archivo y el juego lee sólo uno: cambia el nombre de "
                               "uno o bórralo",
                               "; Windows takes both for the same file and the game reads only one: rename or remove "
                               "one")});

        // A file that another mod added is in the game folder, but it is no
        // file of the game's.
        bool game_has_it = true;
        if (auto other = work.other_files.find(file_system_key(relative)); other != work.other_files.end())
            game_has_it = report_clash(work, other->second, file);

        // The last test matters when this mod is already installed: a file it added itself is then
        // in the game folder, and would otherwise pass for one of the game's. Such a file still
        // has its place checked.
        const bool replaces_game_file =
            game_has_it && is_file(game_file(work.environment, relative)) && !work.own_paths.new_files.count(key);
        if (replaces_game_file)
            work.findings.notes.push_back(
                {FindingCode::ReplacesGameFile,
                 file + lang_text(": cambia el archivo del juego (se guarda una copia y se restaura al quitar el mod)",
                                  ": changes the game's file (a copy is kept and restored when the mod is removed)")});

        if (extension == L".json") check_json_text(work, index, file);
        // A replaced file needs no check of its place, since the game has a file of its own at
        // that path.
        if (!replaces_game_file) check_place(work, key, folder, extension, file);
    }
}
