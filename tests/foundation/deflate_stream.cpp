/*
 * Builds DEFLATE streams bit by bit from chosen tokens and code lengths, and runs the decoder on a
 * stream. Code lengths become codes in canonical_code, put_tokens writes tokens with those codes
 * into a BitWriter, and finish pads the last byte. A block needs its header first, then put_tokens
 * with the same codes the header describes. expand_tokens works out the text of a token list
 * without the decoder, so the two results can be compared.
 */
#include "tests/foundation/deflate_stream.h"

#include "foundation/deflate.h"

// Fills each byte from its low end, lowest bit of value first; a partial byte waits in pending for
// the next call.
void BitWriter::put_bits(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        pending |= static_cast<uint64_t>((value >> i) & 1) << pending_bits;
        if (++pending_bits == 8) {
            bytes += static_cast<char>(pending);
            pending = 0;
            pending_bits = 0;
        }
    }
}

// Huffman codes go highest bit first, unlike plain numbers: code 011 of length 3 in an empty
// writer leaves pending at 6.
void BitWriter::put_code(uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) put_bits((code >> i) & 1, 1);
}

void BitWriter::align_to_byte() {
    if (pending_bits != 0) put_bits(0, 8 - pending_bits);
}

std::string BitWriter::finish() {
    align_to_byte();
    return bytes;
}

// Lengths must be 0 to 15. Length 0 marks an unused symbol, whose code stays 0.
HuffmanCode canonical_code(const std::vector<uint8_t>& lengths) {
    HuffmanCode code{lengths, std::vector<uint32_t>(lengths.size(), 0)};
    uint32_t count[16] = {};
    for (uint8_t len : lengths) ++count[len];
    // Unused symbols must not take up code space, or every first code below would shift.
    count[0] = 0;
    uint32_t next[16] = {};
    uint32_t value = 0;
    // Finds the first code of each length. Lengths {2, 1, 3, 3} give first codes 0, 2 and 6, so
    // the symbols get 10, 0, 110 and 111.
    for (int len = 1; len < 16; ++len) {
        value = (value + count[len - 1]) << 1;
        next[len] = value;
    }
    for (size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s] != 0) code.codes[s] = next[lengths[s]]++;
    return code;
}

// Symbols 286 and 287 stand for no length, but they must be counted: the 9-bit codes start at (48
// + 152) * 2 = 400.
HuffmanCode fixed_literal_code() {
    std::vector<uint8_t> lengths(288, 8);
    for (int s = 144; s < 256; ++s) lengths[s] = 9;
    for (int s = 256; s < 280; ++s) lengths[s] = 7;
    return canonical_code(lengths);
}

HuffmanCode fixed_distance_code() { return canonical_code(std::vector<uint8_t>(32, 5)); }

// The unsigned cast keeps bytes above 0x7f from going negative, since a negative literal marks a
// copy.
Token lit(char c) { return Token{static_cast<unsigned char>(c), 0, 0}; }
Token copy(int length, int distance) { return Token{-1, length, distance}; }

std::vector<Token> literals(const std::string& text) {
    std::vector<Token> tokens;
    for (char c : text) tokens.push_back(lit(c));
    return tokens;
}

// A symbol outside the tables throws; one of length 0 writes no bits.
void put_symbol(BitWriter& out, const HuffmanCode& code, int symbol) {
    out.put_code(code.codes.at(symbol), code.lengths.at(symbol));
}

namespace {

const int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const int kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                               33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

}  // namespace

void put_tokens(BitWriter& out, const HuffmanCode& literal_code, const HuffmanCode& distance_code,
                const std::vector<Token>& tokens) {
    for (const Token& t : tokens) {
        if (t.literal >= 0) {
            put_symbol(out, literal_code, t.literal);
            continue;
        }
        // Searching downwards gives length 258 its own symbol, 285, instead of 284 with extra
        // bits. Length 20 becomes symbol 269 and extra value 1 in 2 bits. Lengths start at 3; a
        // smaller one would run off the table.
        int ls = 28;
        while (kLengthBase[ls] > t.length) --ls;
        put_symbol(out, literal_code, 257 + ls);
        out.put_bits(static_cast<uint32_t>(t.length - kLengthBase[ls]), kLengthExtra[ls]);
        // Distance 100 becomes symbol 13 (base 97) and extra value 3 in 5 bits. Distances start at
        // 1.
        int ds = 29;
        while (kDistanceBase[ds] > t.distance) --ds;
        put_symbol(out, distance_code, ds);
        out.put_bits(static_cast<uint32_t>(t.distance - kDistanceBase[ds]), kDistanceExtra[ds]);
    }
    put_symbol(out, literal_code, 256);
}

// The counts are written as given and not compared with sequence, so a caller can make a header
// whose parts disagree.
void put_dynamic_header_raw(BitWriter& out, bool final_block, int hlit, int hdist,
                            const std::vector<uint8_t>& code_length_lengths, int hclen,
                            const std::vector<LengthSymbol>& sequence) {
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    out.put_bits(final_block ? 1 : 0, 1);
    out.put_bits(2, 2);
    out.put_bits(static_cast<uint32_t>(hlit - 257), 5);
    out.put_bits(static_cast<uint32_t>(hdist - 1), 5);
    out.put_bits(static_cast<uint32_t>(hclen - 4), 4);
    for (int i = 0; i < hclen; ++i) out.put_bits(code_length_lengths.at(order[i]), 3);
    const HuffmanCode code = canonical_code(code_length_lengths);
    for (const LengthSymbol& s : sequence) {
        put_symbol(out, code, s.symbol);
        if (s.symbol == 16) out.put_bits(s.extra, 2);
        if (s.symbol == 17) out.put_bits(s.extra, 3);
        if (s.symbol == 18) out.put_bits(s.extra, 7);
    }
}

void put_dynamic_header(BitWriter& out, bool final_block, const std::vector<uint8_t>& literal_lengths,
                        const std::vector<uint8_t>& distance_lengths) {
    // Sixteen 4-bit codes fill the code space exactly, so each length from 0 to 15 is its own code
    // and no repeat symbols are needed.
    std::vector<uint8_t> code_length_lengths(19, 4);
    code_length_lengths[16] = code_length_lengths[17] = code_length_lengths[18] = 0;
    std::vector<LengthSymbol> sequence;
    for (uint8_t len : literal_lengths) sequence.push_back({len});
    for (uint8_t len : distance_lengths) sequence.push_back({len});
    put_dynamic_header_raw(out, final_block, static_cast<int>(literal_lengths.size()),
                           static_cast<int>(distance_lengths.size()), code_length_lengths, 19, sequence);
}

std::string fixed_stream(const std::vector<Token>& tokens) {
    BitWriter out;
    out.put_bits(1, 1);
    out.put_bits(1, 2);
    put_tokens(out, fixed_literal_code(), fixed_distance_code(), tokens);
    return out.finish();
}

std::string expand_tokens(const std::vector<Token>& tokens) {
    std::string text;
    for (const Token& t : tokens) {
        if (t.literal >= 0) {
            text += static_cast<char>(t.literal);
            continue;
        }
        // Goes byte by byte because a copy may read what it has just written: "a" then copy(3, 1)
        // gives "aaaa". The distance must not exceed the text so far.
        for (int i = 0; i < t.length; ++i) text += text[text.size() - t.distance];
    }
    return text;
}

bool inflate_stream(const std::string& stream, uint64_t limit, std::string& output) {
    output.clear();
    InflateState state;
    state.input = reinterpret_cast<const unsigned char*>(stream.data());
    state.input_length = stream.size();
    state.output = &output;
    state.output_limit = limit;
    return decode_deflate(state);
}
