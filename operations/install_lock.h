#pragma once
// Locks between processes, each a file held open for the whole of a run: one
// install or removal at a time in a game, whichever process runs it (two
// consoles, the window's background job), by the lock file in
// mods_instalados; one share at a time in a kit, by the one in para_compartir.
#include <cstdint>
#include <string>

#include "foundation/platform.h"
#include "operations/kit_environment.h"

constexpr uint32_t kInstallLockWaitMs = 5000;
// A share takes a moment: a second share waits for the first.
constexpr uint32_t kShareLockWaitMs = 30000;

enum class LockOutcome : int32_t {
    Taken = 0,
    Busy = 1,       // another run held it for the whole wait
    CantWrite = 2,  // Windows refuses to let the kit write in the lock's folder
};

// What a piece of work done under one of these locks came to. It reads as
// the plain success flag; `busy` tells that nothing was done only because
// another run held the lock (a caller may then say "try again").
struct LockedWork {
    bool done = false;
    bool busy = false;
    operator bool() const { return done; }
};

// Holds the lock file at `path`, making its folder first; waits up to
// `wait_ms` while another holds it.
LockOutcome take_lock_file(const std::wstring& folder, const std::wstring& path, HeldFile& lock, uint32_t wait_ms);
// The install lock of the environment's game.
LockOutcome take_install_lock(const KitEnvironment& environment, HeldFile& lock, uint32_t wait_ms);
// Lets the lock go and drops mods_instalados when nothing else is left in it.
void let_go_install_lock(const KitEnvironment& environment, HeldFile& lock);
