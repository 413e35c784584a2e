#include "foundation/bytes_hash.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// The published FNV-1a 64 values, and the same hash fed in pieces of any
// size, empty ones among them, as a file is read.
TEST(BytesHash, Fnv1a64WholeAndInPieces) {
    EXPECT_EQ(bytes_hash(""), "cbf29ce484222325");
    EXPECT_EQ(bytes_hash("a"), "af63dc4c8601ec8c");
    EXPECT_EQ(bytes_hash("foobar"), "85944171f73967e8");
    FileHasher hasher;
    hasher.add("foo");
    hasher.add("");
    hasher.add("bar");
    EXPECT_EQ(hasher.text(), bytes_hash("foobar"));
    // Bytes above 0x7f and zero bytes count as themselves.
    const std::string bytes("\xe9\x00\xff", 3);
    EXPECT_NE(bytes_hash(bytes), bytes_hash(std::string("\xe9\xff")));
    EXPECT_EQ(bytes_hash(bytes).size(), 16u);
}

}  // namespace
