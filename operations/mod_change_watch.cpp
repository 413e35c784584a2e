#include "operations/mod_change_watch.h"

#include "foundation/json_writer.h"
#include "operations/install_store.h"

namespace {

// The watcher of the run that watches; empty when none does.
ModChangeWatcher& current_watcher() {
    static ModChangeWatcher watcher;
    return watcher;
}

bool tell(const ModChange& change) {
    const ModChangeWatcher& watcher = current_watcher();
    return !watcher || watcher(change);
}

}  // namespace

FileLook look_of_bytes(const std::string& bytes) { return FileLook{bytes.size(), bytes_hash(bytes)}; }

FileResult look_at_file(const std::wstring& path, FileLook& look) {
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

ModChangeWatch::ModChangeWatch(ModChangeWatcher watcher) { current_watcher() = std::move(watcher); }

ModChangeWatch::~ModChangeWatch() { current_watcher() = nullptr; }

bool before_mod_write(const std::wstring& path, const std::string& bytes) {
    if (!current_watcher()) return true;
    return tell(ModChange{path, false, look_of_bytes(bytes)});
}

bool before_mod_copy(const std::wstring& path, const std::wstring& source) {
    if (!current_watcher()) return true;
    ModChange change{path, false, {}};
    return look_at_file(source, change.look) && tell(change);
}

bool before_mod_delete(const std::wstring& path) { return tell(ModChange{path, true, {}}); }

bool save_json_told(const std::wstring& path, const JsonValue& value) {
    const std::string text = to_pretty_json(value);
    return before_mod_write(path, text) && save_whole_file(path, text);
}
