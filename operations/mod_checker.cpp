/*
 * Runs the checks in order over one shared CheckWork and returns its findings; a failed setup or
 * engine load skips what follows it.
 */
#include "operations/mod_checker.h"

#include "operations/check_work.h"

CheckFindings check_mod(const KitEnvironment& environment, const ModRecord& mod) {
    CheckWork work{environment, mod};
    if (check_setup(work)) {
        check_game_version(work);
        check_each_file(work);
        if (check_engine_loads(work)) {
            check_content_rules(work);
            add_engine_errors(work);
        }
    }
    return std::move(work.findings);
}
