#pragma once
// What one console command works with, made by the preparation common to all
// commands, and the commands themselves.
#include <string>
#include <vector>

#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"
#include "operations/report.h"

struct ConsoleRun {
    std::wstring command;
    KitEnvironment environment;
    std::vector<ModRecord> selection;  // in the order list_mods gives
    Report report;
    std::wstring positional;
    std::string new_mod_name;
    std::string new_mod_author;
    bool yes = false;
    bool keep = false;
};

enum class LoopMode { Check, Install };

// revisar, instalar and nuevo (after its creation): every mod of the selection.
int run_check_or_install_loop(ConsoleRun& run, LoopMode mode);
int run_motor(ConsoleRun& run);
int run_status(ConsoleRun& run);
int run_play(ConsoleRun& run);
int run_remove(ConsoleRun& run);
// nuevo: false (after printing why) when the mod could not be made.
bool create_new_mod(ConsoleRun& run);
int run_import(ConsoleRun& run);
int run_share(ConsoleRun& run);
