/*
 * Keeps one process-wide list of watches and passes each announced write, copy or delete to it
 * before the caller touches the disk. A ModChangeWatch joins the list when constructed and leaves
 * it when destroyed. The before_mod_ functions build a ModChange and return false when a watcher
 * did, which tells the caller to stop. One mutex guards the list.
 */
#include "operations/mod_change_watch.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "foundation/bytes_hash.h"
#include "foundation/json_writer.h"

namespace {

// The watches in force, in the order they began. A change is told under the
// lock, so that no watch ends while it is being told.
struct Watches {
    std::mutex lock;
    std::vector<const ModChangeWatch*> list;
};

Watches& watches() {
    static Watches all;
    return all;
}

bool anyone_watching() {
    Watches& all = watches();
    const std::lock_guard<std::mutex> held(all.lock);
    return !all.list.empty();
}

// Watchers run with the lock held, and std::mutex isn't recursive: a watcher must not create or
// end a ModChangeWatch, nor call a before_mod_ function.
bool tell_watches(const ModChange& change) {
    Watches& all = watches();
    const std::lock_guard<std::mutex> held(all.lock);
    // Every watch is told, even after one couldn't write the change down.
    bool all_wrote = true;
    // The call stands left of && so that short-circuiting can't skip it once all_wrote is false.
    for (const ModChangeWatch* watch : all.list) all_wrote = watch->wrote_down(change) && all_wrote;
    return all_wrote;
}

}  // namespace

FileLook look_of_bytes(const std::string& bytes) { return FileLook{bytes.size(), bytes_hash(bytes)}; }

FileResult look_at_file(const std::wstring& path, FileLook& look) {
    // Cleared first, so a failed read leaves an empty look and not the caller's old one.
    look = FileLook{};
    FileHasher hasher;
    uint64_t size = 0;
    const FileResult read = read_file_pieces(path, kReadCap64M, [&](std::string_view piece) {
        hasher.add(piece);
        size += piece.size();
    });
    if (read) look = FileLook{size, hasher.text()};
    return read;
}

ModChangeWatch::ModChangeWatch(ModChangeWatcher watcher) : watcher_(std::move(watcher)) {
    Watches& all = watches();
    const std::lock_guard<std::mutex> held(all.lock);
    all.list.push_back(this);
}

ModChangeWatch::~ModChangeWatch() {
    Watches& all = watches();
    const std::lock_guard<std::mutex> held(all.lock);
    all.list.erase(std::remove(all.list.begin(), all.list.end(), this), all.list.end());
}

bool before_mod_write(const std::wstring& path, const std::string& bytes) {
    if (!anyone_watching()) return true;
    return tell_watches(ModChange{path, false, look_of_bytes(bytes)});
}

bool before_mod_copy(const std::wstring& path, const std::wstring& source) {
    if (!anyone_watching()) return true;
    ModChange change{path, false, {}};
    // A source that can't be read stops the copy before any watch is told.
    return look_at_file(source, change.look) && tell_watches(change);
}

bool before_mod_delete(const std::wstring& path) { return tell_watches(ModChange{path, true, {}}); }

bool save_json_told(const std::wstring& path, const JsonValue& value) {
    const std::string text = to_pretty_json(value);
    return before_mod_write(path, text) && save_whole_file(path, text);
}
