#pragma once
// The main window's one background job: a check, or a check and an install,
// of one mod, or the import of a downloaded .zip or a mod folder, on a worker
// thread, handed back to the window with WM_JOB_DONE.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "operations/check_findings.h"
#include "operations/installer.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"
#include "operations/report.h"

namespace app {

struct MainWindowState;

// The result of a job, posted to the main window (ui::post_result); lParam
// owns a ModJobResult, or is null when the result could not be handed over.
constexpr UINT WM_JOB_DONE = WM_APP + 1;

enum class ModJobMode : int32_t { Check = 0, Install = 1, InstallAnyway = 2, Import = 3 };

struct ModJob {
    ModJobMode mode = ModJobMode::Check;
    ModRecord mod;
    bool play_after = false;
    bool has_findings = false;
    CheckFindings findings;
    KitEnvironment environment;
    HWND window = nullptr;
    // An import: the .zip or the folder, and which of the two it is taken as.
    std::wstring import_path;
    bool import_as_zip = false;
};

struct ModJobResult {
    ModJobMode mode = ModJobMode::Check;
    std::wstring mod_folder;  // whose report it is: the mod's id may change, its folder stays
    Report report;
    CheckFindings findings;
    InstallResult install_result = InstallResult::Failed;
    bool play_after = false;
    // An import: each mod it added, in order, its folder and its files (walked
    // on the job's thread: a big mod's walk would hold up the window), and the
    // folders among them that came into mis_mods new (a folder already there
    // comes as it is).
    std::vector<ModRecord> added_mods;
    std::vector<std::wstring> new_folders;
};

// Window thread. Does nothing while a job runs; true when a job started.
bool start_mod_job(MainWindowState& state, ModJobMode mode, const ModRecord& mod,
                   const std::optional<CheckFindings>& findings = std::nullopt, bool play_after = false);
// Window thread. The import of a .zip (or of a mod folder) into mis_mods,
// its lines in the report: does nothing while a job runs; true when it started.
bool start_import_job(MainWindowState& state, const std::wstring& path, bool as_zip);
// Worker thread: does the work and posts the result to the job's window.
void run_mod_job(const ModJob& job);
// Window thread, on WM_JOB_DONE: leaves the busy state, shows and stores the
// report, asks the follow-up questions (an import's lines wait for the rest
// of its batch), then goes on with the paths given to the window.
void finish_mod_job(MainWindowState& state, std::unique_ptr<ModJobResult> result);

}  // namespace app
