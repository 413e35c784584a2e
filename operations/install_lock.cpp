#include "operations/install_lock.h"

#include "foundation/folder_tree.h"
#include "operations/kit_places.h"

LockOutcome take_lock_file(const std::wstring& folder, const std::wstring& path, HeldFile& lock, uint32_t wait_ms) {
    constexpr uint32_t kPollMs = 100;
    bool seen_holder = false;
    // By the clock: a call may itself wait a moment for another program.
    const uint64_t start = tick_count();
    for (;;) {
        // The lock's folder may go as another process ends (mods_instalados
        // with the last removal), and Windows refuses to make it again while
        // it is still being deleted: that passes within the wait like the
        // lock file's refusals.
        bool may_pass = true;
        if (make_folders(folder, nullptr)) {
            const FileResult held = hold_file(path, lock);
            if (held) return LockOutcome::Taken;
            // A lock file that its last holder is deleting refuses as denied, and
            // the folder may vanish between the two calls above.
            seen_holder = seen_holder || held.failure == FileFailure::InUse;
            may_pass = held.failure == FileFailure::InUse || held.failure == FileFailure::AccessDenied ||
                       held.failure == FileFailure::Missing;
        }
        if (!may_pass || tick_count() - start >= wait_ms) break;
        sleep_milliseconds(kPollMs);
    }
    return seen_holder ? LockOutcome::Busy : LockOutcome::CantWrite;
}

LockOutcome take_install_lock(const KitEnvironment& environment, HeldFile& lock, uint32_t wait_ms) {
    if (environment.installed_folder.empty()) return LockOutcome::CantWrite;
    const LockOutcome outcome =
        take_lock_file(environment.installed_folder, install_lock_path(environment), lock, wait_ms);
    if (outcome != LockOutcome::Taken) remove_folder(environment.installed_folder);
    return outcome;
}

void let_go_install_lock(const KitEnvironment& environment, HeldFile& lock) {
    lock.let_go();
    remove_folder(environment.installed_folder);
}
