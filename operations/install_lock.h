#pragma once
// One install or removal at a time in a game, whichever process runs it (two
// consoles, the window's background job): each holds the lock file in
// mods_instalados for its whole run.
#include <cstdint>

#include "foundation/platform.h"
#include "operations/kit_environment.h"

constexpr uint32_t kInstallLockWaitMs = 5000;

enum class LockOutcome : int32_t {
    Taken = 0,
    Busy = 1,       // another install or removal held it for the whole wait
    CantWrite = 2,  // Windows refuses to let the kit write in the game folder
};

// Waits up to `wait_ms` while another holds the lock.
LockOutcome take_install_lock(const KitEnvironment& environment, HeldFile& lock, uint32_t wait_ms);
// Lets the lock go and drops mods_instalados when nothing else is left in it.
void let_go_install_lock(const KitEnvironment& environment, HeldFile& lock);
