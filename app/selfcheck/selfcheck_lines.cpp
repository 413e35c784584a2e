// What the three self-check scripts share: the check line and the working copy.
#include "app/console/console_output.h"
#include "app/selfcheck/selfcheck.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"

void print_check_line(int& failures, bool ok, const std::string& text, const std::string& detail) {
    std::string line = (ok ? "ok    " : "MAL   ") + text;
    if (!ok && !detail.empty()) line += "  (" + detail + ")";
    console_write(line + "\n");
    if (!ok) ++failures;
}

void check_step(SelfCheck& check, bool ok, const std::string& text) {
    print_check_line(check.failures, ok, text, "");
}

void check_step_with_message(SelfCheck& check, bool ok, const std::string& text) {
    print_check_line(check.failures, ok, text, check.message);
}

void reread_mod(SelfCheck& check) {
    ModRecord fresh;
    if (!read_mod_folder(check.mod.folder, fresh)) return;
    fresh.id = check.mod.id;  // the id the kit gave the folder, not only its name's
    check.mod = std::move(fresh);
}

bool mod_has_game_file_copy(const ModRecord& mod, const std::wstring& relative) {
    return is_file(mod_file(mod, relative));
}

void set_at_path(JsonValue& document, const char* path, JsonValue value) {
    if (JsonValue* place = json_at_path(document, path, true)) *place = std::move(value);
}

int self_check_result(const SelfCheck& check) { return check.failures == 0 ? 0 : 1; }
