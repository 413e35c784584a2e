#include "operations/mod_checker.h"

#include "foundation/platform.h"
#include "operations/kit_places.h"
#include "operations/check_work.h"

std::string mod_file_text(const std::wstring& relative_path) { return "mods\\" + wide_to_utf8(relative_path); }

bool parse_mod_file(const CheckWork& work, const std::wstring& relative_path, JsonNode& root) {
    std::string bytes;
    JsonError error;
    return read_file_64m(mod_file(work.mod, relative_path), bytes) && parse_json(bytes, root, error);
}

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
