#pragma once
// Checking one mod before it goes into the game: clashes with other installed
// mods, files the game reads elsewhere or not at all, JSON that does not
// parse, and every error that the game's own engine gives with the mod and
// not without it. A check reads the mod, the game and the engine; it writes
// nothing.
#include "operations/check_findings.h"
#include "operations/check_tables.h"
#include "operations/check_wording.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"

// Only while a game is set in the environment.
CheckFindings check_mod(const KitEnvironment& environment, const ModRecord& mod);
