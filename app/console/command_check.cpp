/*
 * Checks each mod of the selection in turn and, in install mode, hands the findings straight to
 * the installer, so both uses share one loop. The lines gather in run.report and are printed once,
 * after the last mod; only an empty selection is answered directly, with 2. A mod that fails
 * doesn't stop the ones after it.
 */
#include "app/console/console_output.h"
#include "app/console/console_run.h"
#include "foundation/lang.h"
#include "operations/check_report.h"
#include "operations/installer.h"
#include "operations/mod_checker.h"

int run_check_or_install_loop(ConsoleRun& run, LoopMode mode) {
    if (run.selection.empty()) {
        console_write(lang_text("No hay mods.\n", "There are no mods.\n"));
        return 2;
    }
    int result = 0;
    // A mod left out only because another kit held the install lock is
    // "try again" (2), unless another install failed outright (1).
    bool busy = false;
    for (const ModRecord& mod : run.selection) {
        run.report.push_back({ReportKind::Heading, mod.name + "  (" + mod.id + ")  " + std::to_string(mod.files.size()) +
                                                       lang_text(" archivos", " files")});
        const CheckFindings findings = check_mod(run.environment, mod);
        report_findings(findings, run.report);
        if (mode == LoopMode::Install) {
            const InstallResult installed = install_mod(run.environment, mod, findings, run.yes, run.report);
            if (installed == InstallResult::HasErrors)
                run.report.push_back({ReportKind::Failure, lang_text("No se instala (tiene errores; usa --si).",
                                                                     "Not installed (it has errors; use --si).")});
            if (installed == InstallResult::Busy)
                busy = true;
            else if (installed != InstallResult::Installed)
                result = 1;
            // When installing, the installer's result alone decides the exit code: findings with
            // errors don't make it 1 if the mod was installed all the same.
            continue;
        }
        if (!findings.errors.empty()) result = 1;
    }
    print_report(run.report);
    return result == 0 && busy ? 2 : result;
}
