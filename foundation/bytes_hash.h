#pragma once
// The 64-bit FNV-1a hash by which the kit tells files apart: install records
// keep it for each installed file, a self-check for each file it writes.
#include <cstdint>
#include <string>
#include <string_view>

// Fed a piece at a time, as a file is read.
struct FileHasher {
    uint64_t value = 0xcbf29ce484222325ull;
    void add(std::string_view bytes);
    // 16 lower-case hex digits.
    std::string text() const;
};
// The hash of the bytes as 16 lower-case hex digits.
std::string bytes_hash(std::string_view bytes);
