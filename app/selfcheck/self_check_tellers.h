#pragma once
// The words the finish of a stopped self-check and the run's own end share.
#include <string>

#include "app/selfcheck/self_check_put_back.h"
#include "app/selfcheck/self_check_run_folder.h"
#include "operations/report.h"

std::string shown_folder(const std::wstring& folder);
// What the kit does with notes it can't finish yet.
std::string tried_again_text();
// The run's folder left under the name the run gave it, since another
// folder took its own name meanwhile, or the game has it installed from the
// folder under that name.
void tell_name_taken(Report& report, const RunFolder& at);
// What isn't back yet, each with why, and what to do when another program
// holds any of it.
void tell_not_back(Report& report, const Undo& undo);
// What stays as the player has it, after the words that say when it changed.
void tell_left(Report& report, const Undo& undo, const std::string& lead);
