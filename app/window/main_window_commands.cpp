#include "app/window/main_window_commands.h"

#include <optional>
#include <vector>

#include "app/window/main_window_editor.h"
#include "app/window/main_window_state.h"
#include "app/window/main_window_texts.h"
#include "app/window/mod_dialogs.h"
#include "app/window/mod_job.h"
#include "foundation/folder_identity.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/platform.h"
#include "operations/install_store.h"
#include "operations/installer.h"
#include "operations/kit_places.h"
#include "operations/mod_details.h"
#include "operations/new_mod.h"
#include "operations/versions.h"
#include "ui/gdi_holders.h"

namespace app {
namespace {
void show_report(MainWindowState& state, const Report& report) {
    clear_report_pane(state);
    render_report(state, report);
}

// Boxes of the commands, answered by themselves in capture mode.
int command_box(MainWindowState& state, const std::string& text, UINT flags) {
    return main_window_box(state, utf8_to_wide(text), L"Vastrelle", flags);
}

// An imported mod, found by its folder in the list as last read and
// selected: its id is the one the list gives it (another folder may give
// the same id, or an install record may hold it), which it may not have had
// when it came in.
std::optional<ModRecord> select_imported(MainWindowState& state, const std::wstring& folder) {
    const std::optional<ModRecord> mod = listed_mod_of_folder(state, folder);
    if (!mod) return std::nullopt;
    state.selected_orphan_id.clear();
    state.selected_mod_id = mod->id;
    select_list_row(state);
    show_mod_details(state);
    return selected_mod(state);
}

// After a batch's imports: with a game, each new mod to be selected and
// checked in turn, its check shown under the imports' lines (a refusal among
// them stays in sight); without one, the lines alone, the last new mod
// selected.
void after_imports(MainWindowState& state) {
    std::vector<std::wstring> folders;
    for (const ModRecord& mod : state.batch.added_mods) folders.push_back(mod.folder);
    // mis_mods is read once for the whole batch, whatever it holds: the new
    // mods' ids are the ones they have among all the others.
    if (!folders.empty()) {
        fill_mod_list(state);
        give_walked_files(state, state.batch.added_mods);
    }
    state.batch.added_mods.clear();
    if (folders.empty() || !state.game_found) {
        if (!folders.empty()) select_imported(state, folders.back());
        show_report(state, state.import_report);
        state.import_report.clear();
        return;
    }
    state.import_checks = std::move(folders);
}

// A picked path is taken as what was picked; a dropped one as a .zip by its
// name, else as the game when it is a game folder (or a file in one, such as
// the game's executable), else as a mod folder.
enum class TakenAs { Zip, Game, ModFolder };
TakenAs taken_as(const GivenPath& given) {
    if (given.as == GivenAs::Zip) return TakenAs::Zip;
    if (given.as == GivenAs::Folder) return TakenAs::ModFolder;
    if (names_zip_archive(given.path)) return TakenAs::Zip;
    if (is_game_folder(clean_game_path(given.path))) return TakenAs::Game;
    return TakenAs::ModFolder;
}

bool use_game_folder(MainWindowState& state, const std::wstring& path);

// The batch's next path: a game is taken at once, an import goes to the
// background job. Past the last path, what follows the imports.
void take_next_batch_path(MainWindowState& state) {
    PathBatch& batch = state.batch;
    if (batch.left.empty()) {
        batch.open = false;
        if (batch.imported) after_imports(state);
        return;
    }
    const GivenPath given = batch.left.front();
    batch.left.erase(batch.left.begin());
    if (given.path.empty()) return;
    const TakenAs as = taken_as(given);
    if (as == TakenAs::Game) {
        use_game_folder(state, given.path);
        return;
    }
    batch.imported = true;
    // A job that can't start says so in the pane; the rest of the batch goes with it.
    if (!start_import_job(state, given.path, as == TakenAs::Zip)) {
        state.batch = {};
        state.import_report.clear();
    }
}

// The pane's line for each path that waits its turn.
void show_waiting(MainWindowState& state, const std::vector<GivenPath>& paths) {
    for (const GivenPath& given : paths) {
        if (given.path.empty()) continue;
        const std::string text = waiting_path_text(wide_to_utf8(given_path_name(given.path)));
        append_report_text(state, utf8_to_wide(text) + L"\n", ui::palette::grey_text, false, 11);
    }
}

// Paths given while the window is at work wait their turn, and the pane
// says so at once; otherwise they are taken now.
void open_paths(MainWindowState& state, std::vector<GivenPath> paths) {
    if (paths.empty()) return;
    const bool at_work = state.busy || state.batch.open || !state.waiting_paths.empty();
    if (at_work) show_waiting(state, paths);
    state.waiting_paths.push_back(std::move(paths));
    if (!at_work) go_on_with_given_paths(state);
}

// The whole path, however long.
std::wstring dropped_path(HDROP drop, UINT index) {
    const UINT length = DragQueryFileW(drop, index, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    const UINT copied = DragQueryFileW(drop, index, path.data(), length + 1);
    path.resize(copied);
    return path;
}
}  // namespace

void refresh_after_new_game(MainWindowState& state) {
    state.game_found = true;
    state.reports.clear();
    show_game_line(state);
    fill_mod_list(state);
    show_mod_details(state);
    if (const std::optional<ModRecord> mod = selected_mod(state)) show_mod_hint(state, *mod);
    // The header's subtitle names the game's version.
    InvalidateRect(state.main_window, nullptr, TRUE);
}

namespace {
// A game folder that couldn't be remembered is said in the report pane.
bool use_game_folder(MainWindowState& state, const std::wstring& path) {
    Report not_remembered;
    if (!set_game_folder(state.environment, path, &not_remembered)) return false;
    refresh_after_new_game(state);
    if (!not_remembered.empty()) show_report(state, not_remembered);
    return true;
}
}  // namespace

void pick_game_folder(MainWindowState& state) {
    std::wstring path;
    if (!pick_folder(state,
                     lang_text_wide("Elige la carpeta de Vastrelle (la que tiene Vastrelle.exe)",
                                    "Pick the Vastrelle folder (the one with Vastrelle.exe)"),
                     path))
        return;
    if (use_game_folder(state, path)) return;
    command_box(state,
                lang_text("En esa carpeta no está Vastrelle.exe con su carpeta mods. Elige la carpeta del juego.",
                          "Vastrelle.exe and its mods folder aren't in that folder. Pick the game folder."),
                MB_ICONWARNING | MB_OK);
}

void game_menu(MainWindowState& state) {
    const std::vector<GameInstallation> installations = list_game_installations(state.environment);
    const ui::ScopedMenu held(CreatePopupMenu());
    HMENU menu = held.get();
    for (size_t i = 0; i < installations.size(); ++i) {
        const GameInstallation& installation = installations[i];
        const std::wstring item = utf8_to_wide(installation_menu_text(installation)) + L"\t" + installation.folder;
        const bool current = _wcsicmp(installation.folder.c_str(), state.environment.game_folder.c_str()) == 0;
        AppendMenuW(menu, MF_STRING | (current ? MF_CHECKED : 0), 100 + i, item.c_str());
    }
    if (!installations.empty()) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 1, lang_text_wide("Buscar otra carpeta…", "Find another folder…").c_str());
    RECT anchor{};
    GetWindowRect(state.game_button, &anchor);
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_BOTTOMALIGN | TPM_RIGHTALIGN, anchor.right,
                                       anchor.top, 0, state.main_window, nullptr);
    if (chosen == 1) {
        pick_game_folder(state);
    } else if (chosen >= 100 && chosen < 100 + installations.size()) {
        use_game_folder(state, installations[chosen - 100].folder);
    }
}

void add_mod_menu(MainWindowState& state) {
    const ui::ScopedMenu held(CreatePopupMenu());
    HMENU menu = held.get();
    AppendMenuW(menu, MF_STRING, 1, lang_text_wide("Un .zip descargado…", "A downloaded .zip…").c_str());
    AppendMenuW(menu, MF_STRING, 2,
                lang_text_wide("Una carpeta (ya descomprimida)…", "A folder (already unzipped)…").c_str());
    RECT anchor{};
    GetWindowRect(state.add_button, &anchor);
    const UINT chosen =
        TrackPopupMenu(menu, TPM_RETURNCMD, anchor.left, anchor.bottom, 0, state.main_window, nullptr);
    std::wstring path;
    if (chosen == 1 && pick_zip_file(state, path)) import_mod_zip(state, path);
    if (chosen == 2 && pick_folder(state,
                                   lang_text_wide("Elige la carpeta del mod (la que tiene otra carpeta «mods» dentro)",
                                                  "Pick the mod folder (the one with a 'mods' folder inside)"),
                                   path))
        import_mod_folder(state, path);
}

void import_mod_folder(MainWindowState& state, const std::wstring& folder) {
    open_paths(state, {{folder, GivenAs::Folder}});
}

void import_mod_zip(MainWindowState& state, const std::wstring& zip_path) {
    open_paths(state, {{zip_path, GivenAs::Zip}});
}

namespace {
// The check of the next mod an import added, when one waits; false when
// none waits or it couldn't start.
bool check_next_import(MainWindowState& state) {
    while (!state.import_checks.empty()) {
        const std::wstring folder = state.import_checks.front();
        state.import_checks.erase(state.import_checks.begin());
        // A folder gone since it came in has nothing left to check.
        if (!is_folder(mod_mods_folder(folder))) continue;
        const std::optional<ModRecord> mod = select_imported(state, folder);
        if (!mod) continue;
        if (start_mod_job(state, ModJobMode::Check, *mod)) return true;
        state.import_checks.clear();
    }
    state.import_report.clear();
    return false;
}
}  // namespace

void go_on_with_given_paths(MainWindowState& state) {
    while (!state.busy) {
        if (state.batch.open) {
            take_next_batch_path(state);
            continue;
        }
        if (check_next_import(state) || state.waiting_paths.empty()) return;
        state.batch = PathBatch{true, std::move(state.waiting_paths.front())};
        state.waiting_paths.pop_front();
    }
}

void show_waiting_paths(MainWindowState& state) {
    for (const std::vector<GivenPath>& paths : state.waiting_paths) show_waiting(state, paths);
}

void cmd_edit_mod(MainWindowState& state) {
    const std::optional<ModRecord> mod = selected_mod(state);
    if (!mod || state.busy || !state.game_found) return;
    // The list can be read again while the editor runs: only copies are used.
    const std::wstring folder = mod->folder;
    if (!open_editor_for_mod(state, folder) || state.capture.on()) return;
    forget_report(state.reports, folder);
    fill_mod_list(state);
    show_mod_details(state);
    if (const std::optional<ModRecord> edited = selected_mod(state)) start_mod_job(state, ModJobMode::Check, *edited);
}

void cmd_play(MainWindowState& state) {
    const std::optional<ModRecord> mod = selected_mod(state);
    // An install that can't be told now is not offered again: it would refuse.
    if (!mod || state.selected_status == static_cast<int32_t>(InstallStatus::Installed) ||
        state.selected_status == static_cast<int32_t>(InstallStatus::Unknown)) {
        launch_game(state);
        return;
    }
    const std::string question =
        state.selected_status == static_cast<int32_t>(InstallStatus::Changed)
            ? lang_text("Has cambiado «", "You changed '") + shown_mod_text(mod->name) +
                  lang_text("» desde que lo instalaste. ¿Lo instalo otra vez antes de jugar?",
                            "' since you installed it. Install it again before playing?")
            : lang_text("«", "'") + shown_mod_text(mod->name) +
                  lang_text("» no está instalado. ¿Lo instalo antes de jugar?",
                            "' isn't installed. Install it before playing?");
    const int answer = command_box(state, question, MB_ICONQUESTION | MB_YESNOCANCEL);
    if (answer == IDNO) launch_game(state);
    if (answer != IDYES) return;
    if (const std::optional<ModRecord> again = selected_mod(state))
        start_mod_job(state, ModJobMode::Install, *again, std::nullopt, true);
}

void launch_game(MainWindowState& state) {
    // Capture mode starts nothing outside the program.
    if (state.capture.on()) return;
    if (game_running()) {
        command_box(state, game_already_open_text(), MB_ICONINFORMATION | MB_OK);
        return;
    }
    Report report;
    if (start_game(state.environment, report)) return;
    // A game that doesn't start is told, with the start's own lines.
    std::string text;
    for (const ReportLine& line : report) text += (text.empty() ? "" : "\n") + line.text;
    command_box(state, text, MB_ICONWARNING | MB_OK);
}

void cmd_remove_from_game(MainWindowState& state) {
    if (const std::optional<InstallManifest> orphan = selected_orphan(state)) {
        // The orphan's install is the one made from the folder its record
        // names: by the click another may stand under its id.
        ModRecord gone;
        gone.id = orphan->id;
        gone.folder = install_record_folder(state.environment, *orphan);
        const std::string name = orphan_display_name(*orphan);
        if (command_box(state,
                        lang_text("¿Quitar «", "Remove '") + name + lang_text("» del juego?", "' from the game?"),
                        MB_ICONQUESTION | MB_YESNO) != IDYES)
            return;
        Report report{{ReportKind::Heading, lang_text("Quitar «", "Remove '") + name + lang_text("»", "'")}};
        uninstall_mod(state.environment, gone, report);
        state.selected_orphan_id.clear();
        fill_mod_list(state);
        show_mod_details(state);
        show_report(state, report);
        return;
    }
    const std::optional<ModRecord> mod = selected_mod(state);
    if (!mod) return;
    const std::wstring folder = mod->folder;
    const std::string name = shown_mod_text(mod->name);
    if (command_box(state,
                    lang_text("¿Quitar «", "Remove '") + name +
                        lang_text("» del juego?\n\nTu mod no se borra: sigue en mis_mods y puedes volver a instalarlo "
                                  "cuando quieras.",
                                  "' from the game?\n\nYour mod isn't deleted: it stays in mis_mods and you can "
                                  "install it again any time."),
                    MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    Report report{{ReportKind::Heading, lang_text("Quitar «", "Remove '") + name + lang_text("»", "'")}};
    // Only the mod's own install: the list may be older than the records.
    uninstall_mod(state.environment, *mod, report);
    if (game_running())
        report.push_back({ReportKind::Warning, lang_text("El juego está abierto: reinícialo para que deje de cargar el mod.",
                                                         "The game is open: restart it so it stops loading the mod.")});
    keep_report(state.reports, folder, report);
    fill_mod_list(state);
    show_mod_details(state);
    show_report(state, report);
}

void cmd_rename_mod(MainWindowState& state) {
    const std::optional<ModRecord> mod = selected_mod(state);
    if (!mod || state.busy) return;
    const std::optional<ModDetailsAnswers> answers = rename_mod_dialog(state, *mod);
    if (!answers) return;
    const std::string new_folder_name = answers->rename_folder ? name_to_slug(answers->name) : std::string();
    std::wstring folder;
    std::string error;
    if (!edit_mod_details(state.environment, *mod, answers->name, answers->author, answers->version, answers->summary,
                          new_folder_name, folder, error)) {
        command_box(state, lang_text("No se pudo cambiar: ", "Couldn't change it: ") + error, MB_ICONWARNING | MB_OK);
        return;
    }
    // The renamed folder's id is the one the list gives it now, which another
    // folder or an install record may make other than its name's.
    ModRecord renamed;
    if (!read_mod_as_installed(state.environment, folder, renamed, ModFiles::Later)) renamed = *mod;
    forget_report(state.reports, mod->folder);
    state.selected_orphan_id.clear();
    state.selected_mod_id = renamed.id;
    fill_mod_list(state);
    show_mod_details(state);
    Report report{{ReportKind::Heading, renamed.name}, {ReportKind::Success, lang_text("Guardado.", "Saved.")}};
    if (!new_folder_name.empty())
        report.push_back({ReportKind::Plain, lang_text("Su carpeta ahora es mis_mods\\", "Its folder is now mis_mods\\") +
                                                 folder_name_on_disk(folder)});
    keep_report(state.reports, folder, report);
    show_report(state, report);
}

void cmd_create_mod(MainWindowState& state) {
    std::optional<NewModAnswers> answers = create_mod_dialog(state);
    if (!answers) return;
    std::wstring folder;
    Report report;
    if (!create_mod_from_template(state.environment, answers->name, answers->author, folder, report)) {
        show_report(state, report);
        return;
    }
    // The new folder may give the id of a folder already there: the list
    // gives it another, and its row and report go by that.
    ModRecord mod;
    if (!read_mod_as_installed(state.environment, folder, mod, ModFiles::Later)) {
        show_report(state, report);
        return;
    }
    state.selected_orphan_id.clear();
    state.selected_mod_id = mod.id;
    fill_mod_list(state);
    show_mod_details(state);
    report.push_back({ReportKind::Plain, lang_text("Ya funciona tal cual. Ahora puedes:", "It already works as it is. Now you can:")});
    report.push_back({ReportKind::Plain, lang_text("  ·  pulsar «3. Instalar» y «4. Jugar» para verlo,",
                                                   "  ·  press '3. Install' and '4. Play' to see it,")});
    report.push_back({ReportKind::Plain, lang_text("  ·  o pulsar «1. Editar mi mod» para cambiarlo con casillas.",
                                                   "  ·  or press '1. Edit my mod' to change it with fields.")});
    keep_report(state.reports, mod.folder, report);
    show_report(state, report);
}

void cmd_share_mod(MainWindowState& state) {
    const std::optional<ModRecord> mod = selected_mod(state);
    if (!mod || state.busy) return;
    Report report{{ReportKind::Heading, lang_text("Compartir «", "Share '") + mod->name + lang_text("»", "'")}};
    std::wstring zip_path;
    if (share_mod_zip(state.environment, *mod, zip_path, report) && !state.capture.on()) {
        const std::wstring parameters = L"/select,\"" + zip_path + L"\"";
        ShellExecuteW(state.main_window, L"open", L"explorer.exe", parameters.c_str(), nullptr, SW_SHOWNORMAL);
    }
    keep_report(state.reports, mod->folder, report);
    show_report(state, report);
}

void open_mod_folder(MainWindowState& state, const ModRecord& mod) {
    ShellExecuteW(state.main_window, L"open", mod.folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void open_given_paths(MainWindowState& state, const std::vector<std::wstring>& paths) {
    std::vector<GivenPath> given;
    for (const std::wstring& path : paths) given.push_back({path, GivenAs::Dropped});
    open_paths(state, std::move(given));
}

void handle_dropped_files(MainWindowState& state, HDROP drop) {
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::wstring> paths;
    for (UINT index = 0; index < count; ++index) paths.push_back(dropped_path(drop, index));
    DragFinish(drop);
    open_given_paths(state, paths);
}

}  // namespace app
