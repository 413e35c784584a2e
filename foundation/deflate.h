#pragma once
// Raw deflate (RFC 1951, no zlib or gzip wrapper) for one .zip member whose
// final size the archive declares. Hostile input is a plain failure: the
// decoder never reads past the input and never grows the output past the limit.
#include <cstddef>
#include <cstdint>
#include <string>

struct InflateState {
    const unsigned char* input = nullptr;
    size_t input_length = 0;
    // After decoding: the bytes used up to the end of the final block.
    size_t input_position = 0;
    // After decoding: the unused bits of the last byte read, least significant first.
    uint64_t bit_buffer = 0;
    int bit_count = 0;
    // Decoded bytes are appended here; its earlier bytes count as the window.
    std::string* output = nullptr;
    // The member's declared size: the output never grows beyond it.
    uint64_t output_limit = 0;
    // Set by the first failure; a state with it set decodes nothing more.
    bool error = false;
};

// True when the final block was decoded without error; bytes after it are not
// looked at. On failure the output holds what was decoded so far.
bool decode_deflate(InflateState& state);
