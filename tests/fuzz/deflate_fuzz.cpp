// decode_deflate on any bytes: no read or write out of bounds, no output past
// the declared size, and every stream that zlib decodes in full decodes to
// the same bytes here. (The reverse need not hold: incomplete Huffman codes
// are accepted here and refused by zlib.)
#include <cstdint>
#include <cstdlib>
#include <string>

#include <zlib.h>

#include "foundation/deflate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes give the declared size.
    const uint64_t limit = uint64_t(data[0]) | uint64_t(data[1]) << 8;
    data += 2;
    size -= 2;

    std::string output;
    InflateState state;
    state.input = data;
    state.input_length = size;
    state.output = &output;
    state.output_limit = limit;
    const bool ok = decode_deflate(state);
    if (output.size() > limit) std::abort();
    if (ok && state.input_position > size) std::abort();

    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return 0;
    std::string expected(limit + 1, '\0');
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = reinterpret_cast<Bytef*>(expected.data());
    z.avail_out = static_cast<uInt>(expected.size());
    const int result = inflate(&z, Z_FINISH);
    const uint64_t produced = z.total_out;
    inflateEnd(&z);
    if (result == Z_STREAM_END && produced <= limit) {
        expected.resize(produced);
        if (!ok || output != expected) std::abort();
    }
    if (result == Z_STREAM_END && produced > limit && ok) std::abort();
    return 0;
}
