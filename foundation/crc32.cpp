#include "foundation/crc32.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

// Table k gives the CRC of one byte followed by k zero bytes. Eight of them
// fold a whole 64-bit word in at once (slicing by eight).
//
// Long inputs are braided: five lanes take every fifth 64-bit word, each
// carrying its own partial CRC forward by 40 bytes (tables 32 to 39) with no
// dependency on the other lanes; the lanes are merged over the last block.
constexpr size_t kLanes = 5;
constexpr size_t kBlock = kLanes * 8;

struct CrcTables {
    std::array<std::array<uint32_t, 256>, 8> slice;  // tables 0 to 7
    std::array<std::array<uint32_t, 256>, 8> braid;  // tables kBlock - 8 to kBlock - 1
};

CrcTables make_tables() {
    CrcTables tables{};
    std::array<uint32_t, 256> base{}, current{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        base[i] = current[i] = c;
    }
    for (size_t k = 0; k < kBlock; ++k) {
        if (k < 8) tables.slice[k] = current;
        if (k >= kBlock - 8) tables.braid[k - (kBlock - 8)] = current;
        for (uint32_t i = 0; i < 256; ++i) current[i] = (current[i] >> 8) ^ base[current[i] & 0xFF];
    }
    return tables;
}

const CrcTables& crc_tables() {
    // Built once; the initialisation of a local static is thread-safe.
    static const CrcTables tables = make_tables();
    return tables;
}

uint64_t load_le64(const unsigned char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

uint32_t fold_word(const std::array<std::array<uint32_t, 256>, 8>& t, uint64_t w) {
    return t[7][w & 0xFF] ^ t[6][(w >> 8) & 0xFF] ^ t[5][(w >> 16) & 0xFF] ^ t[4][(w >> 24) & 0xFF] ^
           t[3][(w >> 32) & 0xFF] ^ t[2][(w >> 40) & 0xFF] ^ t[1][(w >> 48) & 0xFF] ^ t[0][w >> 56];
}

}  // namespace

uint32_t zip_crc32_update(uint32_t crc, const void* data, size_t size) {
    const CrcTables& t = crc_tables();
    const unsigned char* p = static_cast<const unsigned char*>(data);
    uint32_t c = ~crc;
    if (size >= 2 * kBlock) {
        const size_t blocks = size / kBlock - 1;
        uint32_t lane[kLanes] = {c};
        for (size_t b = 0; b < blocks; ++b, p += kBlock)
            for (size_t k = 0; k < kLanes; ++k) lane[k] = fold_word(t.braid, load_le64(p + 8 * k) ^ lane[k]);
        // Each lane's CRC stands at the start of its word in the next block.
        c = 0;
        for (size_t k = 0; k < kLanes; ++k) c = fold_word(t.slice, load_le64(p + 8 * k) ^ c ^ lane[k]);
        p += kBlock;
        size -= (blocks + 1) * kBlock;
    }
    for (; size >= 8; size -= 8, p += 8) c = fold_word(t.slice, load_le64(p) ^ c);
    while (size--) c = (c >> 8) ^ t.slice[0][(c ^ *p++) & 0xFF];
    return ~c;
}

uint32_t zip_crc32(std::string_view bytes) { return zip_crc32_update(0, bytes.data(), bytes.size()); }
