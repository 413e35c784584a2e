/*
 * Folds bytes into a running value, so pieces added in order hash like the whole.
 */
#include "foundation/bytes_hash.h"

#include <cstdio>

void FileHasher::add(std::string_view bytes) {
    uint64_t hash = value;
    for (unsigned char byte : bytes) {
        // Xor comes before the multiply; the reverse order would be FNV-1.
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    value = hash;
}

std::string FileHasher::text() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string bytes_hash(std::string_view bytes) {
    FileHasher hasher;
    hasher.add(bytes);
    return hasher.text();
}
