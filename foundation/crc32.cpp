#include "foundation/crc32.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr uint32_t kPolynomial = 0xEDB88320u;  // reflected: bit 31 stands for x^0

using CrcTable = std::array<uint32_t, 256>;

// Tables first to first + count - 1, where table k gives the CRC of one byte
// followed by k zero bytes. Made by the compiler: nothing to build or guard
// at run time.
template <size_t Count>
constexpr std::array<CrcTable, Count> make_tables(size_t first) {
    CrcTable base{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ kPolynomial : c >> 1;
        base[i] = c;
    }
    std::array<CrcTable, Count> tables{};
    CrcTable current = base;
    for (size_t k = 0; k < first + Count; ++k) {
        if (k >= first) tables[k - first] = current;
        for (uint32_t i = 0; i < 256; ++i) current[i] = (current[i] >> 8) ^ base[current[i] & 0xFF];
    }
    return tables;
}

// Eight tables fold a whole 64-bit word in at once (slicing by eight).
//
// Inputs of a few hundred bytes and more are braided: five lanes take every
// fifth 64-bit word, each carrying its own partial CRC forward by 40 bytes
// (tables 32 to 39) with no dependency on the other lanes; the lanes are
// merged over the last block.
constexpr size_t kLanes = 5;
constexpr size_t kBlock = kLanes * 8;
alignas(64) constexpr std::array<CrcTable, 8> kSlice = make_tables<8>(0);
alignas(64) constexpr std::array<CrcTable, 8> kBraid = make_tables<8>(kBlock - 8);

uint64_t load_le64(const unsigned char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

void store_le64(unsigned char* p, uint64_t v) {
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    std::memcpy(p, &v, 8);
}

uint32_t fold_word(const std::array<CrcTable, 8>& t, uint64_t w) {
    // Four independent pairs, so the lookups don't wait on one another.
    const uint32_t a = t[7][w & 0xFF] ^ t[6][(w >> 8) & 0xFF];
    const uint32_t b = t[5][(w >> 16) & 0xFF] ^ t[4][(w >> 24) & 0xFF];
    const uint32_t c = t[3][(w >> 32) & 0xFF] ^ t[2][(w >> 40) & 0xFF];
    const uint32_t d = t[1][(w >> 48) & 0xFF] ^ t[0][w >> 56];
    return (a ^ b) ^ (c ^ d);
}

// The CRC register (not inverted) carried over the bytes through the tables.
uint32_t crc_by_tables(uint32_t c, const unsigned char* p, size_t size) {
    if (size >= 2 * kBlock) {
        const size_t blocks = size / kBlock - 1;
        uint32_t lane[kLanes] = {c};
        for (size_t b = 0; b < blocks; ++b, p += kBlock)
            for (size_t k = 0; k < kLanes; ++k) lane[k] = fold_word(kBraid, load_le64(p + 8 * k) ^ lane[k]);
        // Each lane's CRC stands at the start of its word in the next block.
        c = 0;
        for (size_t k = 0; k < kLanes; ++k) c = fold_word(kSlice, load_le64(p + 8 * k) ^ c ^ lane[k]);
        p += kBlock;
        size -= (blocks + 1) * kBlock;
    }
    for (; size >= 8; size -= 8, p += 8) c = fold_word(kSlice, load_le64(p) ^ c);
    while (size--) c = (c >> 8) ^ kSlice[0][(c ^ *p++) & 0xFF];
    return c;
}

// Long inputs without tables. A message's CRC is its remainder by the
// polynomial, so adding any multiple of the polynomial leaves it unchanged.
// With y = x^64 the polynomial divides y^300 + y^155 + y^117 + y^89 + 1, a
// multiple with five terms only, each a whole number of 64-bit words apart.
// Adding it where its top term meets a word cancels that word and puts it
// into the words 145, 183, 211 and 300 further on: five loads and four
// exclusive-ors a word, which the compiler spreads over vector registers.
// Every word but the last 300 is cancelled so; those then hold a message with
// the same CRC, which goes through the tables.
constexpr size_t kSpan = 300;
constexpr size_t kReach[] = {kSpan - 155, kSpan - 117, kSpan - 89, kSpan};

constexpr uint32_t multiply_mod(uint32_t a, uint32_t b) {
    // Reflected: shifting right multiplies by x.
    uint32_t product = 0;
    for (int bit = 31; bit >= 0; --bit) {
        if ((b >> bit) & 1) product ^= a;
        a = (a & 1) ? (a >> 1) ^ kPolynomial : a >> 1;
    }
    return product;
}

constexpr uint32_t power_of_x(unsigned exponent) {
    uint32_t result = 0x80000000u, square = 0x40000000u;  // 1 and x
    for (; exponent; exponent >>= 1, square = multiply_mod(square, square))
        if (exponent & 1) result = multiply_mod(result, square);
    return result;
}

constexpr bool multiple_holds() {
    uint32_t sum = 0;
    for (size_t reach : kReach) sum ^= power_of_x(static_cast<unsigned>(64 * (kSpan - reach)));
    return sum == power_of_x(static_cast<unsigned>(64 * kSpan));
}
static_assert(multiple_holds(), "the five-term multiple must be a multiple of the CRC polynomial");

// Cancelled words are kept in a ring of the last kRing; the first kBatch
// slots are repeated after its end, so a batch read from any slot stays in
// one piece.
constexpr size_t kBatch = 16;
constexpr size_t kRing = 512;
static_assert(kBatch <= kReach[0] && kSpan + kBatch <= kRing && (kRing & (kRing - 1)) == 0);
constexpr size_t kLongInput = 8192;  // below this the tables are quicker
// So many that the words left never reach back before the first.
static_assert(kLongInput / 8 >= 2 * kSpan + kBatch);

uint32_t crc_by_multiple(uint32_t c, const unsigned char* p, size_t size) {
    constexpr size_t mask = kRing - 1;
    alignas(64) uint64_t ring[kRing + kBatch] = {};  // the words before the first count as zero
    const size_t words = size / 8;
    const size_t cancelled = (words - kSpan) / kBatch * kBatch;
    for (size_t first = 0; first < cancelled; first += kBatch) {
        const uint64_t* reached[4];
        for (size_t r = 0; r < 4; ++r) reached[r] = ring + ((first - kReach[r]) & mask);
        uint64_t batch[kBatch];
        for (size_t j = 0; j < kBatch; ++j)
            batch[j] = load_le64(p + 8 * (first + j)) ^ reached[0][j] ^ reached[1][j] ^ reached[2][j] ^ reached[3][j];
        // The register stands for the first 32 bits of the message.
        if (first == 0) batch[0] ^= c;
        const size_t slot = first & mask;
        std::memcpy(ring + slot, batch, sizeof batch);
        if (slot == 0) std::memcpy(ring + kRing, batch, sizeof batch);
    }
    // The words left take in only what the cancelled ones put into them.
    unsigned char rest[8 * (kSpan + kBatch)];
    const size_t left = words - cancelled;
    for (size_t j = 0; j < left; ++j) {
        const size_t k = cancelled + j;
        uint64_t word = load_le64(p + 8 * k);
        for (size_t reach : kReach)
            if (j < reach) word ^= ring[(k - reach) & mask];
        store_le64(rest + 8 * j, word);
    }
    c = crc_by_tables(0, rest, 8 * left);
    return crc_by_tables(c, p + 8 * words, size % 8);
}

}  // namespace

uint32_t zip_crc32_update(uint32_t crc, const void* data, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    const uint32_t c = size >= kLongInput ? crc_by_multiple(~crc, p, size) : crc_by_tables(~crc, p, size);
    return ~c;
}

uint32_t zip_crc32(std::string_view bytes) { return zip_crc32_update(0, bytes.data(), bytes.size()); }
