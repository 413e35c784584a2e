#include "foundation/deflate.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <version>

namespace {

// A decoding table entry, one 32-bit word:
//   bits 0-3   bits of the code to drop
//   bits 4-7   kind
//   bits 8-15  extra bits that follow the code (lengths, distances), or the
//              index bits of the second-level table a link points to
//   bits 16-31 literal byte, base length or distance, or second-level offset
enum EntryKind : uint32_t { kLiteral = 0, kMatch = 1, kEnd = 2, kLink = 3, kInvalid = 4 };

constexpr uint32_t make_entry(uint32_t kind, uint32_t value, uint32_t extra) {
    return value << 16 | extra << 8 | kind << 4;
}
constexpr uint32_t kind_of(uint32_t e) { return (e >> 4) & 0xF; }
constexpr uint32_t bits_of(uint32_t e) { return e & 0xF; }
constexpr uint32_t extra_of(uint32_t e) { return (e >> 8) & 0xFF; }
constexpr uint32_t value_of(uint32_t e) { return e >> 16; }
constexpr uint32_t kInvalidEntry = make_entry(kInvalid, 0, 0);

constexpr int kMaxCodeBits = 15;
constexpr int kLiteralRootBits = 10;
constexpr int kDistanceRootBits = 8;
constexpr int kCodeLengthRootBits = 7;  // code-length codes are at most 7 bits long

// Room for the first level and every second-level table a code can ask for:
// each long code opens at most one, of at most 2^(15 - root) entries.
constexpr int table_room(int root_bits, int symbols) {
    return (1 << root_bits) + symbols * (1 << (kMaxCodeBits - root_bits));
}

struct HuffmanTable {
    int root_bits = 0;
    uint32_t entries[table_room(kLiteralRootBits, 288)];
};
struct DistanceTable {
    int root_bits = 0;
    uint32_t entries[table_room(kDistanceRootBits, 32)];
};

// What each symbol decodes to, before the code length is put in.
struct SymbolPayloads {
    uint32_t literal_length[288];
    uint32_t distance[32];
    uint32_t code_length[19];
};

SymbolPayloads make_payloads() {
    static const uint16_t length_base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const uint8_t length_extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const uint16_t distance_base[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                               33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                               1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};
    static const uint8_t distance_extra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    SymbolPayloads p{};
    for (uint32_t s = 0; s < 256; ++s) p.literal_length[s] = make_entry(kLiteral, s, 0);
    p.literal_length[256] = make_entry(kEnd, 0, 0);
    for (uint32_t s = 257; s < 286; ++s)
        p.literal_length[s] = make_entry(kMatch, length_base[s - 257], length_extra[s - 257]);
    // 286 and 287 have codes in the fixed code but stand for nothing.
    p.literal_length[286] = p.literal_length[287] = kInvalidEntry;
    for (uint32_t s = 0; s < 30; ++s) p.distance[s] = make_entry(kMatch, distance_base[s], distance_extra[s]);
    p.distance[30] = p.distance[31] = kInvalidEntry;
    for (uint32_t s = 0; s < 19; ++s) p.code_length[s] = make_entry(kLiteral, s, 0);
    return p;
}

const SymbolPayloads& payloads() {
    static const SymbolPayloads p = make_payloads();
    return p;
}

uint32_t reverse_bits(uint32_t code, int length) {
    uint32_t r = 0;
    for (int i = 0; i < length; ++i, code >>= 1) r = (r << 1) | (code & 1);
    return r;
}

// Builds the canonical code of the given lengths (0 to 15) into a two-level
// table indexed by the next input bits. False when the lengths over-subscribe
// the code space; incomplete codes are accepted, their unused bit patterns
// decode as invalid. An empty code gives a table in which nothing decodes.
bool build_huffman_table(uint32_t* table, int root_bits, const uint8_t* lengths, int symbols,
                         const uint32_t* payload) {
    int count[kMaxCodeBits + 1] = {};
    for (int s = 0; s < symbols; ++s) ++count[lengths[s]];
    const uint32_t root_size = 1u << root_bits;
    std::fill(table, table + root_size, kInvalidEntry);
    if (count[0] == symbols) return true;

    int left = 1;
    for (int len = 1; len <= kMaxCodeBits; ++len) {
        left = left * 2 - count[len];
        if (left < 0) return false;
    }

    // Symbols ordered by code length, then by value: canonical order.
    int offset[kMaxCodeBits + 2] = {};
    for (int len = 1; len <= kMaxCodeBits; ++len) offset[len + 1] = offset[len] + count[len];
    uint16_t sorted[288];
    for (int s = 0; s < symbols; ++s)
        if (lengths[s] != 0) sorted[offset[lengths[s]]++] = static_cast<uint16_t>(s);
    const int coded = symbols - count[0];

    uint32_t next_code[kMaxCodeBits + 1] = {};
    uint32_t code = 0;
    count[0] = 0;
    for (int len = 1; len <= kMaxCodeBits; ++len) {
        code = (code + count[len - 1]) << 1;
        next_code[len] = code;
    }

    uint32_t used = root_size;
    int i = 0;
    // Codes that fit the first level fill every entry whose low bits match.
    for (; i < coded; ++i) {
        const int s = sorted[i];
        const int len = lengths[s];
        if (len > root_bits) break;
        const uint32_t entry = payload[s] | static_cast<uint32_t>(len);
        for (uint32_t at = reverse_bits(next_code[len]++, len); at < root_size; at += 1u << len) table[at] = entry;
    }
    // Longer codes share a second-level table per first-level prefix; in
    // canonical order the codes of one prefix follow each other.
    while (i < coded) {
        const uint32_t first_code = reverse_bits(next_code[lengths[sorted[i]]], lengths[sorted[i]]);
        const uint32_t prefix = first_code & (root_size - 1);
        int end = i;
        int longest = 0;
        {
            uint32_t probe[kMaxCodeBits + 1];
            std::copy(next_code, next_code + kMaxCodeBits + 1, probe);
            while (end < coded) {
                const int len = lengths[sorted[end]];
                if ((reverse_bits(probe[len], len) & (root_size - 1)) != prefix) break;
                ++probe[len];
                longest = std::max(longest, len);
                ++end;
            }
        }
        const int sub_bits = longest - root_bits;
        const uint32_t sub_size = 1u << sub_bits;
        uint32_t* sub = table + used;
        std::fill(sub, sub + sub_size, kInvalidEntry);
        table[prefix] = make_entry(kLink, used, static_cast<uint32_t>(sub_bits)) | static_cast<uint32_t>(root_bits);
        for (; i < end; ++i) {
            const int s = sorted[i];
            const int len = lengths[s];
            const uint32_t entry = payload[s] | static_cast<uint32_t>(len - root_bits);
            const uint32_t rest = reverse_bits(next_code[len]++, len) >> root_bits;
            for (uint32_t at = rest; at < sub_size; at += 1u << (len - root_bits)) sub[at] = entry;
        }
        used += sub_size;
    }
    return true;
}

struct FixedTables {
    HuffmanTable literal_length;
    DistanceTable distance;
};

std::unique_ptr<FixedTables> make_fixed_tables() {
    auto fixed = std::make_unique<FixedTables>();
    uint8_t lengths[288];
    std::fill(lengths, lengths + 144, 8);
    std::fill(lengths + 144, lengths + 256, 9);
    std::fill(lengths + 256, lengths + 280, 7);
    std::fill(lengths + 280, lengths + 288, 8);
    fixed->literal_length.root_bits = kLiteralRootBits;
    build_huffman_table(fixed->literal_length.entries, kLiteralRootBits, lengths, 288, payloads().literal_length);
    std::fill(lengths, lengths + 30, 5);
    fixed->distance.root_bits = kDistanceRootBits;
    build_huffman_table(fixed->distance.entries, kDistanceRootBits, lengths, 30, payloads().distance);
    return fixed;
}

const FixedTables& fixed_tables() {
    static const std::unique_ptr<FixedTables> fixed = make_fixed_tables();
    return *fixed;
}

uint64_t load_le64(const unsigned char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

// Bits are taken least significant first. Bits of the buffer above `count`
// are either zero or the true next bits of the input, so whole words can be
// loaded over them. Past the end of the input, zero bits are appended and
// counted in `padding`: using any of them means the input ran out.
struct BitReader {
    const unsigned char* next;
    const unsigned char* end;
    uint64_t buffer = 0;
    unsigned count = 0;
    unsigned padding = 0;

    bool ran_out() const { return count < padding; }

    // Afterwards at least 56 bits are buffered.
    void refill() {
        if (end - next >= 8) {
            buffer |= load_le64(next) << count;
            next += (63 - count) >> 3;
            count |= 56;
            return;
        }
        while (count <= 56) {
            if (next < end) buffer |= static_cast<uint64_t>(*next++) << count;
            else padding += 8;
            count += 8;
        }
    }
    uint32_t peek(unsigned n) const { return static_cast<uint32_t>(buffer & ((uint64_t(1) << n) - 1)); }
    void drop(unsigned n) {
        buffer >>= n;
        count -= n;
    }
    // n at most 32, and no more than are buffered.
    uint32_t read_bits(unsigned n) {
        const uint32_t v = peek(n);
        drop(n);
        return v;
    }
};

// Grows the text to `size` bytes and leaves the new ones as they are: the
// decoder writes every byte it keeps, and filling them first would cost about
// half as much again as decoding them.
void grow_unfilled(std::string& text, size_t size) {
#if defined(__cpp_lib_string_resize_and_overwrite)
    text.resize_and_overwrite(size, [](char*, size_t length) { return length; });
#else
    text.resize(size);
#endif
}

// Decoded bytes go straight into the caller's text, which grows in steps up
// to the limit; its final length is set when decoding ends.
struct Output {
    std::string* text;
    unsigned char* data;
    uint64_t position;
    uint64_t size;
    uint64_t limit;

    // Makes room for n more bytes; false when they would pass the limit.
    [[gnu::always_inline]] bool make_room(uint64_t n) {
        if (n > limit - position) return false;
        if (n <= size - position) return true;
        const uint64_t wanted = std::max<uint64_t>({position + n, size * 2, 64 * 1024});
        size = std::min(limit, wanted);
        grow_unfilled(*text, static_cast<size_t>(size));
        data = reinterpret_cast<unsigned char*>(text->data());
        return true;
    }
};

[[gnu::always_inline]] inline uint32_t decode_symbol(BitReader& in, const uint32_t* table, int root_bits) {
    uint32_t e = table[in.peek(static_cast<unsigned>(root_bits))];
    if (kind_of(e) == kLink) {
        in.drop(bits_of(e));
        e = table[value_of(e) + in.peek(extra_of(e))];
    }
    in.drop(bits_of(e));
    return e;
}

[[gnu::always_inline]] inline bool inflate_codes_here(BitReader& in, Output& out, const HuffmanTable& literal_length,
                                                     const DistanceTable& distance) {
    const uint32_t* lit = literal_length.entries;
    const uint32_t* dist = distance.entries;
    const int lit_root = literal_length.root_bits;
    const int dist_root = distance.root_bits;
    for (;;) {
        if (in.padding != 0 && in.ran_out()) return false;
        in.refill();
        uint32_t e = decode_symbol(in, lit, lit_root);
        uint32_t kind = kind_of(e);
        if (kind == kLiteral) {
            // Up to three literals per refill: each takes at most 15 of the
            // 56 bits buffered.
            if (out.position >= out.size && !out.make_room(1)) return false;
            out.data[out.position++] = static_cast<unsigned char>(value_of(e));
            e = decode_symbol(in, lit, lit_root);
            kind = kind_of(e);
            if (kind == kLiteral) {
                if (out.position >= out.size && !out.make_room(1)) return false;
                out.data[out.position++] = static_cast<unsigned char>(value_of(e));
                e = decode_symbol(in, lit, lit_root);
                kind = kind_of(e);
                if (kind == kLiteral) {
                    if (out.position >= out.size && !out.make_room(1)) return false;
                    out.data[out.position++] = static_cast<unsigned char>(value_of(e));
                    continue;
                }
            }
            // A match needs 5 + 15 + 13 more bits.
            if (in.padding != 0 && in.ran_out()) return false;
            in.refill();
        }
        if (kind == kEnd) return !in.ran_out();
        if (kind != kMatch) return false;
        const uint32_t length = value_of(e) + in.read_bits(extra_of(e));
        e = decode_symbol(in, dist, dist_root);
        if (kind_of(e) != kMatch) return false;
        const uint64_t distance_back = value_of(e) + in.read_bits(extra_of(e));
        if (in.ran_out()) return false;
        if (distance_back > out.position) return false;
        if (!out.make_room(length)) return false;
        unsigned char* to = out.data + out.position;
        const unsigned char* from = to - distance_back;
        if (distance_back >= 8 && out.size - out.position >= length + 8) {
            // Whole words; each reads bytes already written, and the overshoot
            // lands in room that later bytes overwrite or the final size cuts.
            unsigned char* const stop = to + length;
            do {
                std::memcpy(to, from, 8);
                to += 8;
                from += 8;
            } while (to < stop);
        } else if (distance_back == 1) {
            std::memset(to, *from, length);
        } else if (out.size - out.position >= length + 8) {
            // A short period (2 to 7 bytes): the first word byte by byte,
            // then whole words, each a whole number of periods after one
            // already written.
            for (unsigned k = 0; k < 8; ++k) to[k] = from[k];
            const unsigned step = 8 - 8 % static_cast<unsigned>(distance_back);
            unsigned char* const stop = to + length;
            for (unsigned char* at = to + step; at < stop; at += step) {
                uint64_t word;
                std::memcpy(&word, at - step, 8);
                std::memcpy(at, &word, 8);
            }
        } else {
            for (uint32_t k = 0; k < length; ++k) to[k] = from[k];
        }
        out.position += length;
    }
}

// Decodes in copies of the reader and the output that live in registers: as
// far as the compiler knows, a byte stored into the output could land on
// their fields, which would otherwise go back to memory after every byte.
bool inflate_codes(BitReader& reader, Output& output, const HuffmanTable& literal_length,
                   const DistanceTable& distance) {
    BitReader in = reader;
    Output out = output;
    const bool ok = inflate_codes_here(in, out, literal_length, distance);
    reader = in;
    output = out;
    return ok;
}

bool inflate_stored_block(BitReader& in, Output& out) {
    // The block starts at the next byte boundary: give back the whole bytes
    // already buffered and read straight from the input.
    in.drop(in.count & 7);
    if (in.ran_out()) return false;
    in.next -= (in.count - in.padding) / 8;
    in.buffer = 0;
    in.count = 0;
    in.padding = 0;
    if (in.end - in.next < 4) return false;
    const uint32_t len = in.next[0] | uint32_t(in.next[1]) << 8;
    const uint32_t nlen = in.next[2] | uint32_t(in.next[3]) << 8;
    in.next += 4;
    if (len != (~nlen & 0xFFFF)) return false;
    if (static_cast<size_t>(in.end - in.next) < len) return false;
    if (!out.make_room(len)) return false;
    if (len != 0) std::memcpy(out.data + out.position, in.next, len);
    out.position += len;
    in.next += len;
    return true;
}

struct DynamicTables {
    HuffmanTable literal_length;
    DistanceTable distance;
};

bool inflate_dynamic_block(BitReader& in, Output& out, DynamicTables& tables) {
    static const uint8_t order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    in.refill();
    const unsigned hlit = in.read_bits(5) + 257;
    const unsigned hdist = in.read_bits(5) + 1;
    const unsigned hclen = in.read_bits(4) + 4;
    if (in.ran_out() || hlit > 286 || hdist > 30) return false;

    uint8_t code_length_lengths[19] = {};
    for (unsigned i = 0; i < hclen; ++i) {
        in.refill();
        code_length_lengths[order[i]] = static_cast<uint8_t>(in.read_bits(3));
    }
    if (in.ran_out()) return false;
    uint32_t code_length_table[1 << kCodeLengthRootBits];
    if (!build_huffman_table(code_length_table, kCodeLengthRootBits, code_length_lengths, 19,
                             payloads().code_length))
        return false;

    uint8_t lengths[286 + 30];
    const unsigned total = hlit + hdist;
    unsigned n = 0;
    while (n < total) {
        if (in.padding != 0 && in.ran_out()) return false;
        in.refill();
        const uint32_t e = decode_symbol(in, code_length_table, kCodeLengthRootBits);
        if (kind_of(e) != kLiteral) return false;
        const uint32_t symbol = value_of(e);
        if (symbol < 16) {
            lengths[n++] = static_cast<uint8_t>(symbol);
            continue;
        }
        uint8_t value = 0;
        unsigned repeat = 0;
        if (symbol == 16) {
            if (n == 0) return false;
            value = lengths[n - 1];
            repeat = 3 + in.read_bits(2);
        } else if (symbol == 17) {
            repeat = 3 + in.read_bits(3);
        } else {
            repeat = 11 + in.read_bits(7);
        }
        if (repeat > total - n) return false;
        std::fill(lengths + n, lengths + n + repeat, value);
        n += repeat;
    }
    if (in.ran_out()) return false;
    if (lengths[256] == 0) return false;
    tables.literal_length.root_bits = kLiteralRootBits;
    tables.distance.root_bits = kDistanceRootBits;
    if (!build_huffman_table(tables.literal_length.entries, kLiteralRootBits, lengths, static_cast<int>(hlit),
                             payloads().literal_length))
        return false;
    if (!build_huffman_table(tables.distance.entries, kDistanceRootBits, lengths + hlit, static_cast<int>(hdist),
                             payloads().distance))
        return false;
    return inflate_codes(in, out, tables.literal_length, tables.distance);
}

bool decode_blocks(BitReader& in, Output& out) {
    std::unique_ptr<DynamicTables> dynamic;
    for (;;) {
        in.refill();
        const uint32_t final_block = in.read_bits(1);
        const uint32_t type = in.read_bits(2);
        if (in.ran_out()) return false;
        bool ok = false;
        if (type == 0) {
            ok = inflate_stored_block(in, out);
        } else if (type == 1) {
            const FixedTables& fixed = fixed_tables();
            ok = inflate_codes(in, out, fixed.literal_length, fixed.distance);
        } else if (type == 2) {
            if (!dynamic) dynamic.reset(new DynamicTables);
            ok = inflate_dynamic_block(in, out, *dynamic);
        }
        if (!ok || in.ran_out()) return false;
        if (final_block) return true;
    }
}

}  // namespace

bool decode_deflate(InflateState& state) {
    if (state.error || state.output == nullptr || state.input_position > state.input_length) {
        state.error = true;
        return false;
    }
    BitReader in{state.input + state.input_position, state.input + state.input_length};
    std::string& text = *state.output;
    Output out{&text, reinterpret_cast<unsigned char*>(text.data()), text.size(), text.size(), state.output_limit};
    const bool ok = out.position <= out.limit && decode_blocks(in, out);
    text.resize(static_cast<size_t>(out.position));

    // Leave the state as a bit-at-a-time reader would: the partly used byte
    // counted as read, its unused bits in the buffer.
    const unsigned real_bits = in.ran_out() ? 0 : in.count - in.padding;
    const size_t buffered_bytes = real_bits / 8;
    state.input_position = static_cast<size_t>(in.next - state.input) - buffered_bytes;
    state.bit_count = static_cast<int>(real_bits % 8);
    state.bit_buffer = in.buffer & ((uint64_t(1) << state.bit_count) - 1);
    state.error = !ok;
    return ok;
}
