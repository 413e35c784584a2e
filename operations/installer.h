#pragma once
// Putting a mod into the game and taking it out again, through the install store.
#include <cstdint>
#include <string>

#include "operations/check_findings.h"
#include "operations/install_lock.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"
#include "operations/report.h"

// Busy: nothing was done, since another run held the install lock for the whole wait.
enum class InstallResult : int32_t { Installed = 0, HasErrors = 1, Failed = 2, Busy = 3 };

// What an install or removal asks of the world beyond the game folder; tests
// give their own so that other processes don't change what they see.
struct InstallSurroundings {
    bool (*game_open)() = game_running;
    uint32_t lock_wait_ms = kInstallLockWaitMs;
};

// The caller checks the mod first and hands in what the check found (and
// shows it); the install refuses on a clash, and on errors unless forced.
InstallResult install_mod(const KitEnvironment& environment, const ModRecord& mod, const CheckFindings& findings,
                          bool force, Report& report, const InstallSurroundings& surroundings = {});
// Takes the mod's install out of the game. The record under its id must be
// its own (is_own_install_record) once the removal holds the install lock:
// since the mod was listed another kit may have put another folder's install
// there, which is left alone ("isn't installed").
LockedWork uninstall_mod(const KitEnvironment& environment, const ModRecord& mod, Report& report,
                         const InstallSurroundings& surroundings = {});
// Takes out the install whichever record under the id describes, as
// `quitar <id>` asks.
LockedWork uninstall_mod(const KitEnvironment& environment, const std::string& id, Report& report,
                         const InstallSurroundings& surroundings = {});
// What a removal says of an id that no install record holds.
std::string not_installed_text(const std::string& id);
