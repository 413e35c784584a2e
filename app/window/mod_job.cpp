/*
 * Runs checks, installs and imports on a thread of their own and brings each result back to the
 * window. start_mod_job and start_import_job refuse while the window is busy; otherwise start_job
 * shows the busy state and hands a ModJob to a detached thread. run_mod_job works from that job
 * alone and posts a ModJobResult with WM_JOB_DONE; finish_mod_job takes it, ends the busy state,
 * updates what the window keeps and shows, and goes on with the paths that waited. `busy` is thus
 * what keeps jobs to one at a time.
 */
#include "app/window/mod_job.h"

#include <system_error>
#include <thread>

#include <commctrl.h>

#include "app/window/main_window_commands.h"
#include "app/window/main_window_state.h"
#include "app/window/main_window_texts.h"
#include "foundation/folder_identity.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "operations/check_report.h"
#include "operations/mod_checker.h"
#include "operations/new_mod.h"
#include "ui/post_to_window.h"

namespace app {
namespace {

bool is_install(ModJobMode mode) { return mode == ModJobMode::Install || mode == ModJobMode::InstallAnyway; }

std::wstring job_status_text(ModJobMode mode, const std::string& name) {
    if (!is_install(mode))
        return lang_text_wide("Revisando «", "Checking '") + utf8_to_wide(shown_mod_text(name)) +
               lang_text_wide("»… (unos segundos)", "'… (a few seconds)");
    return lang_text_wide("Instalando «", "Installing '") + utf8_to_wide(shown_mod_text(name)) +
           lang_text_wide("»…", "'…");
}

std::string job_heading(ModJobMode mode, const std::string& name) {
    if (!is_install(mode)) return lang_text("Revisión de «", "Check of '") + name + lang_text("»", "'");
    return lang_text("Instalación de «", "Install of '") + name + lang_text("»", "'");
}

// Undoes enter_busy_state, both when a job ends and when its thread couldn't start. The flag falls
// before the buttons are updated, as they are to match an idle window.
void leave_busy_state(MainWindowState& state) {
    state.busy = false;
    ShowWindow(state.progress_bar, SW_HIDE);
    SendMessageW(state.progress_bar, PBM_SETMARQUEE, FALSE, 30);
    show_game_line(state);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    update_button_states(state);
}

void show_job_failure(MainWindowState& state) {
    clear_report_pane(state);
    render_report(state,
                  {{ReportKind::Failure, lang_text("No se pudo terminar el trabajo en segundo plano. Prueba otra vez.",
                                                   "The background work couldn't be finished. Try again.")}});
}

// The pane shows the job's report only while its own mod is selected;
// otherwise it follows the selection.
void show_job_report(MainWindowState& state, const std::wstring& mod_folder, const Report& report) {
    // The selection is read now, not when the job began, and compared by folder, which holds even
    // if the list was filled again meanwhile. With nothing selected the pane stays as it is.
    const std::optional<ModRecord> selected = selected_mod(state);
    if (selected && same_folder(selected->folder, mod_folder)) {
        clear_report_pane(state);
        render_report(state, state.import_report);
        render_report(state, report);
    } else if (selected) {
        show_mod_hint(state, *selected);
    }
}

bool ask(MainWindowState& state, const std::wstring& text, const std::wstring& caption, UINT flags) {
    return main_window_box(state, text, caption, flags) == IDYES;
}

// Called only while the mod is still listed. A yes starts a second job with the findings of the
// first, so the mod isn't checked twice, and the window can be busy again on return.
void finish_refused_install(MainWindowState& state, const ModJobResult& result) {
    show_job_report(state, result.mod_folder, result.report);
    const std::wstring text =
        lang_text_wide("Tu mod tiene ", "Your mod has ") + std::to_wstring(result.findings.errors.size()) +
        lang_text_wide(" error(es). El juego se saltará lo que esté mal y cargará el resto.\n\n¿Lo instalo igualmente?",
                       " error(s). The game will skip whatever is wrong and load the rest.\n\nInstall it anyway?");
    if (!ask(state, text, lang_text_wide("Hay errores", "There are errors"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2))
        return;
    // The list may have been read again while the box was open.
    if (const std::optional<ModRecord> mod = listed_mod_of_folder(state, result.mod_folder))
        start_mod_job(state, ModJobMode::InstallAnyway, *mod, result.findings, result.play_after);
}

void finish_install(MainWindowState& state, const ModJobResult& result) {
    keep_report(state.reports, result.mod_folder, result.report);
    fill_mod_list(state);
    show_mod_details(state);
    show_job_report(state, result.mod_folder, result.report);
    // The user already asked to play, so no question comes up; without that, the question is still
    // skipped while the game runs.
    if (result.play_after) {
        launch_game(state);
        return;
    }
    if (game_running()) return;
    if (ask(state,
            lang_text_wide("Instalado. ¿Abro el juego para probarlo?",
                           "Installed. Shall I start the game so you can try it?"),
            L"Vastrelle", MB_YESNO | MB_ICONINFORMATION))
        launch_game(state);
}

// The busy state: the marquee, the status in the footer and under the lines
// of the imports before it in the pane, and the paths that wait their turn.
void enter_busy_state(MainWindowState& state, const std::wstring& status) {
    state.busy = true;
    ShowWindow(state.progress_bar, SW_SHOW);
    SendMessageW(state.progress_bar, PBM_SETMARQUEE, TRUE, 30);
    SetWindowTextW(state.footer_line, status.c_str());
    SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
    update_button_states(state);
    clear_report_pane(state);
    render_report(state, state.import_report);
    append_report_text(state, status + L"\n", ui::palette::grey_text, false, 11);
    show_waiting_paths(state);
}

bool start_job(MainWindowState& state, std::unique_ptr<ModJob> job, const std::wstring& status) {
    enter_busy_state(state, status);
    // Copied in on the window's thread, so the job never reads MainWindowState from its own.
    job->environment = state.environment;
    job->window = state.main_window;
    try {
        // The thread owns the job; a thread that can't start frees it here. A mod picked from the list may
        // have its files left for later: they are walked on the job's thread.
        std::thread([job = std::move(job)] {
            // An import has no mod yet; run_import walks the ones it brings in.
            if (job->mode != ModJobMode::Import) list_record_files(job->mod);
            run_mod_job(*job);
        }).detach();
    } catch (const std::system_error&) {
        // std::thread throws std::system_error when no thread can be made. No WM_JOB_DONE will
        // come then, so the busy state has to be ended here.
        leave_busy_state(state);
        show_job_failure(state);
        return false;
    }
    return true;
}

ModRecord walked_mod(const std::wstring& folder) {
    ModRecord mod;
    mod.folder = folder;
    mod.files_listed = false;
    list_record_files(mod);
    return mod;
}

// An import's mods come into mis_mods; whether each was new there is told
// by its folder, which a folder already among the mods keeps.
void run_import(const ModJob& job, ModJobResult& result) {
    std::vector<std::wstring> added;
    if (job.import_as_zip) {
        add_mods_from_zip(job.environment, job.import_path, added, result.report);
        // A zip's mods all count as new; a folder can hold mods that are already in place, so
        // there the new ones come in a list of their own.
        result.new_folders = added;
    } else {
        add_mods_from_folder(job.environment, job.import_path, added, result.report, &result.new_folders);
    }
    for (const std::wstring& folder : added) result.added_mods.push_back(walked_mod(folder));
}

// A mod that comes into a folder is a new one: a report kept for a mod that
// was there before (its folder deleted while the program wasn't looking) is
// not its own. Its lines go with those of the imports before it.
void take_import_result(MainWindowState& state, const ModJobResult& result) {
    for (const std::wstring& folder : result.new_folders) forget_report(state.reports, folder);
    // Appended and not replaced: several imports can run one after another, and the pane shows the
    // lines gathered so far above the next job's.
    state.import_report.insert(state.import_report.end(), result.report.begin(), result.report.end());
    state.batch.added_mods.insert(state.batch.added_mods.end(), result.added_mods.begin(), result.added_mods.end());
}
}  // namespace

// False when another job runs or the thread couldn't start; nothing is queued here. Findings given
// by the caller stand in for the check, so they must be of this same mod.
bool start_mod_job(MainWindowState& state, ModJobMode mode, const ModRecord& mod,
                   const std::optional<CheckFindings>& findings, bool play_after) {
    if (state.busy) return false;
    auto job = std::make_unique<ModJob>();
    job->mode = mode;
    job->mod = mod;
    job->play_after = play_after;
    job->has_findings = findings.has_value();
    if (findings) job->findings = *findings;
    return start_job(state, std::move(job), job_status_text(mode, mod.name));
}

bool start_import_job(MainWindowState& state, const std::wstring& path, bool as_zip) {
    if (state.busy) return false;
    auto job = std::make_unique<ModJob>();
    job->mode = ModJobMode::Import;
    job->import_path = path;
    job->import_as_zip = as_zip;
    return start_job(state, std::move(job), utf8_to_wide(import_status_text(wide_to_utf8(given_path_name(path)))));
}

// Runs on the job's thread: it must not touch the window's controls or state, so all it has to say
// goes into the result, whose ownership passes to post_result.
void run_mod_job(const ModJob& job) {
    auto result = std::make_unique<ModJobResult>();
    result->mode = job.mode;
    if (job.mode == ModJobMode::Import) {
        run_import(job, *result);
        ui::post_result(job.window, WM_JOB_DONE, std::move(result));
        return;
    }
    result->mod_folder = job.mod.folder;
    result->play_after = job.play_after;
    result->report.push_back({ReportKind::Heading, job_heading(job.mode, job.mod.name)});
    // A check made earlier is used again as it is; otherwise the mod is checked now. install_mod
    // gets the same findings, so what is reported is also what the install works from.
    result->findings = job.has_findings ? job.findings : check_mod(job.environment, job.mod);
    report_findings(result->findings, result->report);
    if (is_install(job.mode))
        result->install_result = install_mod(job.environment, job.mod, result->findings,
                                             job.mode == ModJobMode::InstallAnyway, result->report);
    ui::post_result(job.window, WM_JOB_DONE, std::move(result));
}

void finish_mod_job(MainWindowState& state, std::unique_ptr<ModJobResult> result) {
    leave_busy_state(state);
    // Without a result there is no telling what the job was, so the batch, its checks and its
    // gathered lines are dropped together; the waiting paths still go on.
    if (!result) {
        state.batch = {};
        state.import_checks.clear();
        state.import_report.clear();
        show_job_failure(state);
        go_on_with_given_paths(state);
        return;
    }
    if (result->mode == ModJobMode::Import) {
        take_import_result(state, *result);
        go_on_with_given_paths(state);
        return;
    }
    const bool listed = listed_mod_of_folder(state, result->mod_folder).has_value();
    // install_result only counts for an install, so both tests ask the mode first. A refused mod
    // that is no longer listed takes the last branch: its report is kept, but no box offers to
    // install it.
    const bool refused = is_install(result->mode) && result->install_result == InstallResult::HasErrors;
    if (is_install(result->mode) && result->install_result == InstallResult::Installed) {
        finish_install(state, *result);
    } else if (refused && listed) {
        finish_refused_install(state, *result);
    } else {
        keep_report(state.reports, result->mod_folder, result->report);
        show_mod_details(state);
        // Shown before the append below: show_job_report draws import_report first and then this
        // report, so the other order would show a check twice.
        show_job_report(state, result->mod_folder, result->report);
    }
    // The next import's check follows this one in the pane.
    if (result->mode == ModJobMode::Check)
        state.import_report.insert(state.import_report.end(), result->report.begin(), result->report.end());
    go_on_with_given_paths(state);
}

}  // namespace app
