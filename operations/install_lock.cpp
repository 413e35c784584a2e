#include "operations/install_lock.h"

#include "foundation/folder_tree.h"
#include "operations/kit_places.h"

LockOutcome take_install_lock(const KitEnvironment& environment, HeldFile& lock, uint32_t wait_ms) {
    constexpr uint32_t kPollMs = 100;
    if (environment.installed_folder.empty()) return LockOutcome::CantWrite;
    const std::wstring path = install_lock_path(environment);
    bool seen_holder = false;
    for (uint32_t waited = 0;; waited += kPollMs) {
        // The folder goes with the last removal, perhaps another process's.
        if (!make_folders(environment.installed_folder, nullptr)) return LockOutcome::CantWrite;
        const FileResult held = hold_file(path, lock);
        if (held) return LockOutcome::Taken;
        // A lock file that its last holder is deleting refuses as denied, and
        // the folder may vanish between the two calls above.
        seen_holder = seen_holder || held.failure == FileFailure::InUse;
        const bool may_pass = held.failure == FileFailure::InUse || held.failure == FileFailure::AccessDenied ||
                              held.failure == FileFailure::Missing;
        if (!may_pass || waited >= wait_ms) break;
        sleep_milliseconds(kPollMs);
    }
    remove_folder(environment.installed_folder);
    return seen_holder ? LockOutcome::Busy : LockOutcome::CantWrite;
}

void let_go_install_lock(const KitEnvironment& environment, HeldFile& lock) {
    lock.let_go();
    remove_folder(environment.installed_folder);
}
