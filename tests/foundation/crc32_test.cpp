// CRC-32 of the .zip format; also runs in the host build.
#include "foundation/crc32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Bit at a time, straight from the polynomial.
uint32_t slow_crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    }
    return ~c;
}

TEST(ZipCrc32, KnownValues) {
    const std::pair<std::string, uint32_t> cases[] = {
        {"", 0u},
        {"a", 0xE8B7BE43u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
        {std::string(1, '\0'), 0xD202EF8Du},
    };
    for (const auto& [text, crc] : cases) EXPECT_EQ(zip_crc32(text), crc) << text;
}

TEST(ZipCrc32, EveryLengthAndAlignmentMatchesTheBitwiseCrc) {
    std::string data;
    for (int i = 0; i < 400; ++i) data += static_cast<char>((i * 131 + 7) ^ (i >> 3));
    for (size_t start = 0; start < 8; ++start)
        for (size_t length = 0; start + length <= 300; ++length) {
            const std::string_view piece(data.data() + start, length);
            ASSERT_EQ(zip_crc32(piece), slow_crc32(piece)) << start << "+" << length;
        }
    EXPECT_EQ(zip_crc32(data), slow_crc32(data));
}

TEST(ZipCrc32, PiecesContinueTheCrc) {
    std::string data;
    for (int i = 0; i < 1000; ++i) data += static_cast<char>(i * 37);
    for (size_t cut : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(500), size_t(999), size_t(1000)}) {
        const uint32_t first = zip_crc32(std::string_view(data).substr(0, cut));
        EXPECT_EQ(zip_crc32_update(first, data.data() + cut, data.size() - cut), zip_crc32(data)) << cut;
    }
}

// Bytes that look like noise, the same on every run.
std::string noise(size_t size, uint32_t seed) {
    std::string data(size, '\0');
    uint32_t state = seed;
    for (char& c : data) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    return data;
}

// Long inputs take another way than short ones; lengths on both sides of the
// switch, at every remainder of a batch of 16 words and of a word, and long
// enough to go round the kept words many times.
TEST(ZipCrc32, LongInputsMatchTheBitwiseCrc) {
    const std::string data = noise((1u << 20) + 64, 7);
    const size_t lengths[] = {8191, 8192, 8193, 8199, 8200, 8192 + 8 * 15, 8192 + 8 * 16 + 3, 8192 + 8 * 300 + 5,
                              12345, 40000, 65536 + 7, 1u << 20};
    for (size_t length : lengths)
        for (size_t start : {size_t(0), size_t(3)}) {
            const std::string_view piece(data.data() + start, length);
            EXPECT_EQ(zip_crc32(piece), slow_crc32(piece)) << start << "+" << length;
        }
    // Runs of one byte value, where words cancel one another exactly.
    for (char fill : {'\0', '\xFF', 'a'}) {
        const std::string run(20000, fill);
        EXPECT_EQ(zip_crc32(run), slow_crc32(run)) << int(fill);
    }
}

TEST(ZipCrc32, LongPiecesContinueTheCrc) {
    const std::string data = noise(100000, 11);
    const uint32_t whole = slow_crc32(data);
    const size_t cuts[] = {1, 100, 8191, 8192, 50001, 91807, 99999};
    for (size_t cut : cuts) {
        const uint32_t first = zip_crc32(std::string_view(data).substr(0, cut));
        EXPECT_EQ(zip_crc32_update(first, data.data() + cut, data.size() - cut), whole) << cut;
    }
}

}  // namespace
