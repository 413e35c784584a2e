/*
 * Checks or installs a mod on a worker thread so that the window keeps answering. start_mod_job
 * marks the state busy and copies what the work needs into a ModJob; the detached thread runs
 * run_mod_job, which builds a ModJobResult and posts its pointer to the window with WM_JOB_DONE.
 * finish_mod_job takes that result, clears the busy state, updates what the window shows, and may
 * start a second job or the game. The main window's state is left to the window thread; the worker
 * uses only its own copies.
 */
#include "app/mod_job.h"

#include <chrono>
#include <system_error>
#include <thread>

#include <commctrl.h>

#include "app/main_window_commands.h"
#include "app/main_window_state.h"
#include "app/main_window_texts.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "operations/check_report.h"
#include "operations/mod_checker.h"

namespace {
constexpr COLORREF kStatusGrey = RGB(96, 104, 118);

// Counts InstallAnyway as an install too, not just Install.
bool is_install(ModJobMode mode) { return mode != ModJobMode::Check; }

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

// The one way a job's result reaches the window thread. A queue that stays
// full for seconds, or a window that is gone, drops the result; the window
// is then still told, with no result, so that it never stays busy.
void post_job_result(HWND window, ModJobResult* result) {
    // 100 tries with 50 ms between them give up after about 5 seconds; the second loop has the
    // same limit.
    for (int attempt = 0; attempt < 100 && IsWindow(window); ++attempt) {
        // Once posted, the result belongs to the receiver, so it must not be touched here again.
        if (PostMessageW(window, WM_JOB_DONE, 0, reinterpret_cast<LPARAM>(result))) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    delete result;
    for (int attempt = 0; attempt < 100 && IsWindow(window); ++attempt) {
        if (PostMessageW(window, WM_JOB_DONE, 0, 0)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void leave_busy_state() {
    MainWindowState& state = main_state();
    state.busy = false;
    ShowWindow(state.progress_bar, SW_HIDE);
    SendMessageW(state.progress_bar, PBM_SETMARQUEE, FALSE, 30);
    show_game_line();
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    update_button_states();
}

void show_job_failure() {
    clear_report_pane();
    render_report({{ReportKind::Failure, lang_text("No se pudo terminar el trabajo en segundo plano. Prueba otra vez.",
                                                   "The background work couldn't be finished. Try again.")}});
}

// Gives a copy, which stays valid when the list is read again; empty when the mod is gone.
std::optional<ModRecord> listed_mod(const std::string& id) {
    std::optional<ModRecord> found;
    for (const ModRecord& mod : main_state().mods)
        if (mod.id == id) found = mod;
    return found;
}

// The pane shows the job's report only while its own mod is selected;
// otherwise it follows the selection.
void show_job_report(const std::string& mod_id, const Report& report) {
    const MainWindowState& state = main_state();
    if (state.selected_orphan_id.empty() && state.selected_mod_id == mod_id) {
        clear_report_pane();
        render_report(report);
    } else if (const std::optional<ModRecord> selected = selected_mod()) {
        show_mod_hint(*selected);
    }
}

bool ask(const std::wstring& text, const std::wstring& caption, UINT flags) {
    const MainWindowState& state = main_state();
    // A box would wait for a user, so in capture mode the answer is no.
    if (!state.capture_path.empty()) return false;
    return MessageBoxW(state.main_window, text.c_str(), caption.c_str(), flags) == IDYES;
}

// Asks whether to install in spite of errors; with 2 of them the box says the mod has 2 error(s),
// and No is the default button. On Yes the findings go along, so the second job needs no new
// check.
void finish_refused_install(const ModJobResult& result) {
    show_job_report(result.mod_id, result.report);
    const std::wstring text =
        lang_text_wide("Tu mod tiene ", "Your mod has ") + std::to_wstring(result.findings.errors.size()) +
        lang_text_wide(" error(es). El juego se saltará lo que esté mal y cargará el resto.\n\n¿Lo instalo igualmente?",
                       " error(s). The game will skip whatever is wrong and load the rest.\n\nInstall it anyway?");
    if (!ask(text, lang_text_wide("Hay errores", "There are errors"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2))
        return;
    // The list may have been read again while the box was open.
    if (const std::optional<ModRecord> mod = listed_mod(result.mod_id))
        start_mod_job(ModJobMode::InstallAnyway, *mod, result.findings, result.play_after);
}

// The report is stored before the list and the details are refreshed. With play_after the game
// starts without a question; otherwise the offer is made only when the game isn't running yet.
void finish_install(const ModJobResult& result) {
    MainWindowState& state = main_state();
    state.reports[result.mod_id] = result.report;
    fill_mod_list();
    show_mod_details();
    show_job_report(result.mod_id, result.report);
    if (result.play_after) {
        launch_game();
        return;
    }
    if (game_running()) return;
    if (ask(lang_text_wide("Instalado. ¿Abro el juego para probarlo?", "Installed. Shall I start the game so you can try it?"),
            L"Vastrelle", MB_YESNO | MB_ICONINFORMATION))
        launch_game();
}
}  // namespace

bool start_mod_job(ModJobMode mode, const ModRecord& mod, const std::optional<CheckFindings>& findings,
                   bool play_after) {
    MainWindowState& state = main_state();
    // One job at a time: a call made while busy changes nothing and gives false.
    if (state.busy) return false;
    const std::wstring status = job_status_text(mode, mod.name);
    state.busy = true;
    ShowWindow(state.progress_bar, SW_SHOW);
    SendMessageW(state.progress_bar, PBM_SETMARQUEE, TRUE, 30);
    SetWindowTextW(state.footer_line, status.c_str());
    SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
    update_button_states();
    clear_report_pane();
    append_report_text(status + L"\n", kStatusGrey, false, 11);

    // The job holds its own copies, because the state may be touched only by the window thread and
    // can change meanwhile.
    auto* job = new ModJob;
    job->mode = mode;
    job->mod = mod;
    job->play_after = play_after;
    job->has_findings = findings.has_value();
    if (findings) job->findings = *findings;
    job->environment = state.environment;
    job->window = state.main_window;
    try {
        std::thread([job] {
            list_record_files(job->mod);  // a mod picked from the list may have its files left for later
            run_mod_job(*job);
            delete job;
        }).detach();
    } catch (const std::system_error&) {
        // The thread never started, so nothing else will free the job.
        delete job;
        leave_busy_state();
        show_job_failure();
        return false;
    }
    return true;
}

// Runs on the worker thread. Findings handed over are used again, otherwise check_mod makes them,
// for an install as well. The report gets the heading, then the findings, and then goes to
// install_mod for an install.
void run_mod_job(const ModJob& job) {
    auto* result = new ModJobResult;
    result->mode = job.mode;
    result->mod_id = job.mod.id;
    result->play_after = job.play_after;
    result->report.push_back({ReportKind::Heading, job_heading(job.mode, job.mod.name)});
    result->findings = job.has_findings ? job.findings : check_mod(job.environment, job.mod);
    report_findings(result->findings, result->report);
    if (is_install(job.mode))
        result->install_result = install_mod(job.environment, job.mod, result->findings,
                                             job.mode == ModJobMode::InstallAnyway, result->report);
    post_job_result(job.window, result);
}

void finish_mod_job(ModJobResult* result) {
    // Must come first: finish_refused_install may start another job, and start_mod_job refuses
    // while busy is set.
    leave_busy_state();
    if (!result) {
        show_job_failure();
        return;
    }
    MainWindowState& state = main_state();
    // A refused install of a mod no longer in the list goes to the last branch: its report is
    // kept, but nothing is asked.
    const bool listed = listed_mod(result->mod_id).has_value();
    const bool refused = is_install(result->mode) && result->install_result == InstallResult::HasErrors;
    if (is_install(result->mode) && result->install_result == InstallResult::Installed) {
        finish_install(*result);
    } else if (refused && listed) {
        finish_refused_install(*result);
    } else {
        state.reports[result->mod_id] = result->report;
        show_mod_details();
        show_job_report(result->mod_id, result->report);
    }
    delete result;
}

// Frees a result that will not go through finish_mod_job; a null pointer does no harm.
void drop_mod_job_result(ModJobResult* result) { delete result; }
