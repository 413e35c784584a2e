#pragma once
// What the kit asks of a place on disk before it relies on it: whether new
// files can be made in a folder, whether a path lies on a network drive, and
// what a file looked like when it was last written.
#include <cstdint>
#include <string>

// True when a new file can be made in the folder (one is made and deleted
// at once). False when the folder is missing, is a file, or is read-only to
// this user, as Program Files is.
bool folder_takes_new_files(const std::wstring& folder);

// A UNC path (\\server\share\..., also \\?\UNC\...) or a path on a drive
// letter that names a network drive.
bool on_network_drive(const std::wstring& path);

// A file's size and last-write time: what changes when its bytes are written.
struct FileStamp {
    uint64_t size = 0;
    uint64_t write_time = 0;
    bool operator==(const FileStamp&) const = default;
};
// False when the path is not a readable file's.
bool read_file_stamp(const std::wstring& path, FileStamp& stamp);
