#pragma once
// A run that must be able to undo its changes to a mod (a self-check) is told
// of each change to a file of the mod before it is made: what the file will
// hold, or that it goes. The run writes that down, so that a later look can
// tell a file as the run left it from one changed since; when it can't write
// it down, the change is not made. With no run watching, every change goes
// ahead untold.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/json_value.h"
#include "foundation/platform.h"

// What a file holds, told by its size and the hash of its bytes (bytes_hash,
// foundation/bytes_hash.h).
struct FileLook {
    uint64_t size = 0;
    std::string hash;
    bool operator==(const FileLook&) const = default;
};
FileLook look_of_bytes(const std::string& bytes);
// The look of the file at the path, or why it can't be read (Missing when
// there is none).
FileResult look_at_file(const std::wstring& path, FileLook& look);

// One change about to be made: the file's whole path as the writer names it,
// and the look it will have, or none when it is deleted.
struct ModChange {
    std::wstring path;
    bool deleted = false;
    FileLook look;
};
using ModChangeWatcher = std::function<bool(const ModChange&)>;

// Held by a run for as long as it watches. Every watch in force is told of
// each change, and the change is made only when each could write it down;
// a watch's end takes away only its own watcher.
class ModChangeWatch {
public:
    explicit ModChangeWatch(ModChangeWatcher watcher);
    ~ModChangeWatch();
    ModChangeWatch(const ModChangeWatch&) = delete;
    ModChangeWatch& operator=(const ModChangeWatch&) = delete;

    // Whether this watch's run wrote the change down.
    bool wrote_down(const ModChange& change) const { return watcher_(change); }

private:
    ModChangeWatcher watcher_;
};

// Each tells the watching run of a change before it is made; false when the
// run couldn't write it down, and the change must then not be made.
bool before_mod_write(const std::wstring& path, const std::string& bytes);
bool before_mod_copy(const std::wstring& path, const std::wstring& source);
bool before_mod_delete(const std::wstring& path);

// save_json_file (foundation/json_file.h) for a file of a mod, told first.
bool save_json_told(const std::wstring& path, const JsonValue& value);
