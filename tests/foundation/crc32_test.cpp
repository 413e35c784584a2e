// CRC-32 of the .zip format; also runs in the host build.
#include "foundation/crc32.h"

#include <gtest/gtest.h>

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

}  // namespace
