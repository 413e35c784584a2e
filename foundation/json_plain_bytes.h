#pragma once
// Bytes that stand as they are inside a JSON string, in text read and written
// alike: everything but the quote, the backslash and the control bytes.
#include <array>
#include <cstddef>

constexpr std::array<bool, 256> make_json_plain_table() {
    std::array<bool, 256> table{};
    for (int c = 0x20; c < 256; ++c) table[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return table;
}
inline constexpr std::array<bool, 256> kJsonPlainBytes = make_json_plain_table();
