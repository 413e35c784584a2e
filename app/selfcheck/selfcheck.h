#pragma once
// The self-check commands: fixed scripts run against the first selected mod
// and the real game, one line per step ("ok    " or "MAL   "). The step
// texts are Spanish whatever the interface language; the error texts that
// operations hand back follow it.
#include <string>

#include "app/console/console_run.h"
#include "app/selfcheck/self_check_undo.h"
#include "foundation/json_value.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"

// What one script carries from step to step.
struct SelfCheck {
    ModRecord mod;        // the working copy of the first selected mod
    std::string message;  // the latest error of a fallible operation; never emptied
    int failures = 0;     // MAL lines so far
    const HeldNotes* held = nullptr;  // the run's notes once held: a failed step says when its folder was swapped
};

// "ok    " or "MAL   ", the text and, for a failure with a detail, "  (detail)".
void print_check_line(int& failures, bool ok, const std::string& text, const std::string& detail);
// A step whose failure shows no detail / shows the latest error text.
void check_step(SelfCheck& check, bool ok, const std::string& text);
void check_step_with_message(SelfCheck& check, bool ok, const std::string& text);
// Whether <mod folder>\mods\<relative> is a file.
bool mod_has_game_file_copy(const ModRecord& mod, const std::wstring& relative);
// Writes the value at a dotted path such as "stats.health", making what is missing.
void set_at_path(JsonValue& document, const char* path, JsonValue value);
// Writes the script's notes of what to put back before its first change to
// the mod; when they can't be written, or something keeps the script off the
// mod (another self-check on it, a kit's or the game's folder), says so and
// gives false: the script then changes nothing.
bool begin_notes(const ConsoleRun& run, const ModRecord& mod, SelfCheckNotes notes, HeldNotes& held);
// The exit code after the last step: 1 after any MAL line, else 0.
int self_check_result(const SelfCheck& check);
// The script's end: the mod put back as the notes say when `put_back`
// (end_notes), what isn't back yet printed with why, and the exit code: 1
// after any MAL line or when something isn't back yet, else 0.
int end_self_check(const ConsoleRun& run, const SelfCheck& check, HeldNotes& held, bool put_back);
// The detail of a step that couldn't write down a change in its notes.
std::string notes_unwritten_text();

// editor-prueba, ajustes-prueba and raza-prueba; 2 with no mod to work on.
int run_editor_self_check(ConsoleRun& run);
int run_settings_self_check(ConsoleRun& run);
int run_race_self_check(ConsoleRun& run);
