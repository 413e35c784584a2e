// Raw deflate decoding on hand-made bit streams; also runs in the host build.
#include "foundation/deflate.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/foundation/deflate_stream.h"

namespace {

// One row of a decoding table. `limit` is the output cap handed to the decoder, and `expected` is
// compared only when the row should succeed and does, so rejected rows leave it empty.
struct StreamCase {
    const char* label;
    std::string stream;
    uint64_t limit;
    bool ok;
    std::string expected;
};

// Runs each row with a fresh output string, so nothing carries over between rows. The expectations
// are non-fatal: one bad row is reported by its label and the remaining rows still run.
void check_cases(const std::vector<StreamCase>& cases) {
    for (const StreamCase& c : cases) {
        std::string output;
        const bool ok = inflate_stream(c.stream, c.limit, output);
        EXPECT_EQ(ok, c.ok) << c.label;
        if (ok && c.ok) {
            EXPECT_EQ(output, c.expected) << c.label;
        }
        // This holds for failed rows too: a decoder may have written some bytes before it found
        // the error, but not more than the limit.
        EXPECT_LE(output.size(), c.limit) << c.label;
    }
}

// Builds a byte-aligned stored block: a header byte, LEN and NLEN with the low byte first, then
// the data. "abc" gives 01 03 00 FC FF 61 62 63. A nonzero `nlen_flip` damages NLEN: 0x0100 turns
// FFFC into FEFC. The data must not exceed 65535 bytes, because LEN is cut to 16 bits. Blocks can
// be joined as strings only because each starts and ends on a byte boundary.
std::string stored_block(bool final_block, const std::string& data, uint16_t nlen_flip = 0) {
    const uint16_t len = static_cast<uint16_t>(data.size());
    const uint16_t nlen = static_cast<uint16_t>(~len ^ nlen_flip);
    // The final flag is bit 0 and the two type bits above it are zero; the other five bits are the
    // padding before LEN.
    std::string block(1, final_block ? '\x01' : '\x00');
    block += static_cast<char>(len & 0xFF);
    block += static_cast<char>(len >> 8);
    block += static_cast<char>(nlen & 0xFF);
    block += static_cast<char>(nlen >> 8);
    return block + data;
}

// The fixed block header followed by whatever the case writes.
BitWriter fixed_block(bool final_block) {
    BitWriter out;
    // The final flag goes first and then the type, 1 for fixed codes. The writer is returned three
    // bits into a byte, so callers must go on with this same writer.
    out.put_bits(final_block ? 1 : 0, 1);
    out.put_bits(1, 2);
    return out;
}

// The rows sit on the edges of the stored format. `substr(0, 7)` keeps the five header bytes and
// two of the three data bytes, and the four-byte string lacks the high byte of NLEN. In "more
// bytes than declared" it is the limit of 3 that is passed, since LEN itself correctly says 4.
// 65535 is the largest LEN that 16 bits can hold.
TEST(DeflateStored, LengthsAndLimits) {
    check_cases({
        {"empty stored block", stored_block(true, ""), 0, true, ""},
        {"three bytes", stored_block(true, "abc"), 3, true, "abc"},
        {"two blocks", stored_block(false, "ab") + stored_block(true, "cd"), 10, true, "abcd"},
        {"NLEN not the inverse of LEN", stored_block(true, "abc", 0x0100), 3, false, ""},
        {"LEN runs past the input", stored_block(true, "abc").substr(0, 7), 3, false, ""},
        {"LEN and NLEN cut short", std::string("\x01\x03\x00\xFC", 4), 3, false, ""},
        {"more bytes than declared", stored_block(true, "abcd"), 3, false, ""},
        {"the whole 65535 bytes", stored_block(true, std::string(65535, 'q')), 65535, true, std::string(65535, 'q')},
    });
}

TEST(DeflateStored, StartsAtTheByteAfterAHuffmanBlock) {
    // A fixed block ends in the middle of a byte; the stored block header
    // follows in the same byte and its LEN at the next one, with more input
    // after it than the decoder reads ahead.
    BitWriter out = fixed_block(false);
    // Three header bits, five 8-bit literals and the 7-bit end of block make 50 bits, so the next
    // header starts at bit 2 of the seventh byte.
    put_tokens(out, fixed_literal_code(), fixed_distance_code(), literals("hello"));
    out.put_bits(1, 1);  // final stored block, header in the same byte
    out.put_bits(0, 2);
    const std::string data = "stored part, long enough to be read ahead of";
    // The stored header's three bits are already written and `finish` pads the rest of that byte,
    // so the header byte of `stored_block` is dropped and LEN follows directly.
    const std::string stream = out.finish() + stored_block(true, data).substr(1) + "trailing bytes";
    std::string output;
    ASSERT_TRUE(inflate_stream(stream, 1000, output));
    EXPECT_EQ(output, "hello" + data);
}

// Covers fixed codes and the ways a block can be malformed. The five bytes of "every byte value"
// straddle the point where literal codes grow from 8 to 9 bits, between 0x8F and 0x90. `copy(5,
// 2)` after "ab" reads bytes it has just written, giving "abababa". In "end of block missing", 24
// of the 34 bits remain, so the input stops inside the code of 'c'.
TEST(DeflateBlocks, FixedCodeCases) {
    // Writes bare symbols without extra bits, so it can send symbols that no token stands for.
    // Symbol 257 is length 3 and has no extra bits, which lets the distance symbol follow at once;
    // -1 leaves the distance out.
    auto with_symbols = [](const std::vector<int>& literal_symbols, int distance_symbol) {
        BitWriter out = fixed_block(true);
        for (int s : literal_symbols) put_symbol(out, fixed_literal_code(), s);
        if (distance_symbol >= 0) put_symbol(out, fixed_distance_code(), distance_symbol);
        put_symbol(out, fixed_literal_code(), 256);
        return out.finish();
    };
    // Without the final flag the decoder must look for another block header after "ab", and there
    // the input is over.
    std::string not_final = stored_block(false, "ab");
    check_cases({
        {"literals", fixed_stream(literals("abc")), 3, true, "abc"},
        {"every byte value", fixed_stream(literals(std::string("\x00\x7F\x8F\x90\xFF", 5))), 5, true,
         std::string("\x00\x7F\x8F\x90\xFF", 5)},
        {"overlapping copy", fixed_stream({lit('a'), lit('b'), copy(5, 2)}), 7, true, "abababa"},
        {"length 258 at distance 1", fixed_stream({lit('x'), copy(258, 1)}), 259, true, std::string(259, 'x')},
        {"distance to the first byte", fixed_stream({lit('a'), lit('b'), lit('c'), copy(3, 3)}), 6, true, "abcabc"},
        {"distance before the first byte", fixed_stream({lit('a'), lit('b'), copy(3, 3)}), 10, false, ""},
        {"distance with nothing decoded yet", fixed_stream({copy(3, 1)}), 10, false, ""},
        {"literal/length symbol 286", with_symbols({'a', 286}, -1), 10, false, ""},
        {"literal/length symbol 287", with_symbols({'a', 287}, -1), 10, false, ""},
        {"distance symbol 30", with_symbols({'a', 'b', 257}, 30), 10, false, ""},
        {"distance symbol 31", with_symbols({'a', 'b', 257}, 31), 10, false, ""},
        {"bytes after the final block", fixed_stream(literals("ok")) + "\xFF\xFF garbage", 2, true, "ok"},
        {"empty input", "", 10, false, ""},
        {"block type 3", std::string("\x07\x00\x00\x00", 4), 10, false, ""},
        {"no final block before the input ends", not_final, 10, false, ""},
        {"end of block missing", fixed_stream(literals("abc")).substr(0, 3), 10, false, ""},
    });
}

// Reaching the limit is not an error, only passing it is: after the last allowed byte the decoder
// still has to read the end-of-block symbol. "ab" plus a copy of 10 makes 12 bytes, so a limit of
// 12 succeeds and 11 fails inside the copy.
TEST(DeflateBlocks, OutputNeverPassesTheDeclaredSize) {
    const std::string text = expand_tokens({lit('a'), lit('b'), copy(10, 2)});
    check_cases({
        {"literal one past the limit", fixed_stream(literals("abc")), 2, false, ""},
        {"copy ending exactly at the limit", fixed_stream({lit('a'), lit('b'), copy(10, 2)}), 12, true, text},
        {"copy one past the limit", fixed_stream({lit('a'), lit('b'), copy(10, 2)}), 11, false, ""},
        {"stored block one past the limit", stored_block(true, "abcdef"), 5, false, ""},
        {"limit zero, nothing to write", fixed_stream({}), 0, true, ""},
        {"limit zero, one literal", fixed_stream(literals("a")), 0, false, ""},
        {"room to spare", fixed_stream(literals("abc")), 1u << 30, true, "abc"},
    });
}

// Literals 'a' and 'b', end of block and the length-3 symbol, all 2 bits.
std::vector<uint8_t> small_literal_lengths() {
    // 258 entries cover symbols 0 to 257, just enough to include the first length symbol.
    std::vector<uint8_t> lengths(258, 0);
    // Four 2-bit codes fill the code space exactly (4 × 1/4 = 1). Numbered in symbol order they
    // are 'a' 00, 'b' 01, 256 10 and 257 11.
    lengths['a'] = lengths['b'] = lengths[256] = lengths[257] = 2;
    return lengths;
}

// Writes one final block. The same lengths go into the header and into `canonical_code`, so the
// tokens are written with the code that the decoder rebuilds from the header.
std::string dynamic_stream(const std::vector<uint8_t>& literal_lengths, const std::vector<uint8_t>& distance_lengths,
                           const std::vector<Token>& tokens) {
    BitWriter out;
    put_dynamic_header(out, true, literal_lengths, distance_lengths);
    put_tokens(out, canonical_code(literal_lengths), canonical_code(distance_lengths), tokens);
    return out.finish();
}

// A dynamic header as given, then "a" and the end of block in the literal
// code of `tail_lengths`.
std::string raw_header_stream(int hlit, int hdist, const std::vector<uint8_t>& code_length_lengths, int hclen,
                              const std::vector<LengthSymbol>& sequence,
                              const std::vector<uint8_t>& tail_lengths = small_literal_lengths()) {
    // `tail_lengths` has to agree with what `sequence` describes if the stream is to be accepted;
    // it is not derived from it.
    BitWriter out;
    put_dynamic_header_raw(out, true, hlit, hdist, code_length_lengths, hclen, sequence);
    const HuffmanCode code = canonical_code(tail_lengths);
    put_symbol(out, code, 'a');
    put_symbol(out, code, 256);
    return out.finish();
}

// Encodes `n` zero lengths. Symbol 18 stands for 11 to 138 zeros with the count minus 11 in its
// extra bits, and a remainder below 11 is sent as single zeros. 158 becomes {18, 127} for 138
// zeros and {18, 9} for 20. Zero or a negative `n` gives an empty sequence.
std::vector<LengthSymbol> zero_run(int n) {
    std::vector<LengthSymbol> sequence;
    while (n >= 11) {
        const int take = std::min(n, 138);
        sequence.push_back({18, static_cast<uint32_t>(take - 11)});
        n -= take;
    }
    while (n-- > 0) sequence.push_back({0});
    return sequence;
}

// Appends the parts in order. Positions in the result decide which symbol gets a length: 97 zeros
// put the next length on 'a', and 158 more put the one after that on 256.
std::vector<LengthSymbol> joined(const std::vector<std::vector<LengthSymbol>>& parts) {
    std::vector<LengthSymbol> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(DeflateDynamic, CodeDescriptions) {
    // Code-length code over 0, 2, 3, 16, 17 and 18.
    std::vector<uint8_t> cl(19, 0);
    // Two 2-bit and four 3-bit codes add up to 1, so this code is complete and the rows using it
    // test only the sequence and the counts.
    cl[0] = cl[18] = 2;
    cl[2] = cl[3] = cl[16] = cl[17] = 3;
    // 'a' is 2 bits, 256 and 257 are 3; then 16 repeats the 3 into all three
    // distance lengths: the lengths are one sequence across both codes.
    const std::vector<LengthSymbol> across = joined({zero_run(97), {{2}}, zero_run(158), {{3}, {3}, {16, 0}}});
    // Must mirror `across` by hand. The 3-bit codes leave part of the literal code unused (1/4 +
    // 1/8 + 1/8 = 1/2), so the accepted row also relies on incomplete codes being allowed.
    std::vector<uint8_t> across_lengths(258, 0);
    across_lengths['a'] = 2;
    across_lengths[256] = across_lengths[257] = 3;

    // 'a', 256 and 257 are 2 bits; then a run of three zeros for the
    // distance lengths, which fits three of them but not two.
    const std::vector<LengthSymbol> three_zeros = joined({zero_run(97), {{2}}, zero_run(158), {{2}, {2}, {17, 0}}});
    // Symbol 17 with extra 0 means three zeros, so `three_zeros` describes 258 + 3 = 261 lengths:
    // exact with HDIST 3, one too many with HDIST 2.
    std::vector<uint8_t> run_lengths(258, 0);
    run_lengths['a'] = run_lengths[256] = run_lengths[257] = 2;
    // Valid but for their counts: one length too many for the format.
    const std::vector<LengthSymbol> widest =
        joined({zero_run(97), {{2}}, zero_run(158), {{2}, {2}}, zero_run(28), {{2}}, {{0}}});
    // The literal part has 258 lengths, followed by one distance length of 2 and 30 zeros, 31
    // distances in all. In `widest` the additional literal is symbol 286; it sorts after the
    // others and leaves their codes unchanged, so `run_lengths` still writes a matching tail.
    const std::vector<LengthSymbol> widest_distances =
        joined({zero_run(97), {{2}}, zero_run(158), {{2}, {2}}, {{2}}, zero_run(30)});

    std::vector<uint8_t> over(19, 0);
    // Four 1-bit codes claim twice the available space. These are the first four symbols in the
    // order the format sends, so an `hclen` of 4 is enough to transmit them.
    over[16] = over[17] = over[18] = over[0] = 1;
    const std::vector<uint8_t> empty_cl(19, 0);
    // With HLIT 258 and HDIST 1 there are 259 lengths to fill. 250 zeros plus 138 overrun that,
    // and so do 255 plus 10. A leading 16 has no earlier length to repeat. After `zero_run(100)`
    // the few tail bits cannot supply the 159 lengths still due.
    check_cases({
        {"repeat across the two codes", raw_header_stream(258, 3, cl, 19, across, across_lengths), 10, true, "a"},
        {"first code-length symbol is 16", raw_header_stream(258, 1, cl, 19, {{16, 0}}), 10, false, ""},
        {"zeros run past the code lengths", raw_header_stream(258, 1, cl, 19, joined({zero_run(250), {{18, 127}}})),
         10, false, ""},
        {"17 runs past the code lengths", raw_header_stream(258, 1, cl, 19, joined({zero_run(255), {{17, 7}}})), 10,
         false, ""},
        {"input ends inside the code lengths", raw_header_stream(258, 1, cl, 19, zero_run(100)), 10, false, ""},
        {"code-length code over-subscribed", raw_header_stream(258, 1, over, 4, {{0}}), 10, false, ""},
        {"code-length code empty", raw_header_stream(258, 1, empty_cl, 4, {}), 10, false, ""},
        {"run fills the code lengths exactly", raw_header_stream(258, 3, cl, 19, three_zeros, run_lengths), 10, true,
         "a"},
        {"run one past the code lengths", raw_header_stream(258, 2, cl, 19, three_zeros, run_lengths), 10, false, ""},
        {"HLIT 287", raw_header_stream(287, 1, cl, 19, widest, run_lengths), 10, false, ""},
        {"HDIST 31", raw_header_stream(258, 31, cl, 19, widest_distances, run_lengths), 10, false, ""},
    });
}

// Tries complete, incomplete, over-subscribed and absent codes. An incomplete code is acceptable
// as long as the stream uses only its assigned patterns, so each such code appears both in an
// accepted stream and in a rejected one.
TEST(DeflateDynamic, LiteralAndDistanceCodes) {
    std::vector<uint8_t> no_end = small_literal_lengths();
    // Only the end-of-block code is removed; without it a block could not be ended.
    no_end[256] = 0;
    std::vector<uint8_t> oversubscribed = small_literal_lengths();
    // The small code is already full, so a 1-bit 'c' brings the total to 1.5.
    oversubscribed['c'] = 1;
    std::vector<uint8_t> incomplete(258, 0);
    incomplete['a'] = 1;
    incomplete[256] = 2;  // "11" is left unused
    // Distance symbol 0 alone, meaning distance 1, with the 1-bit code 0.
    const std::vector<uint8_t> one_distance = {1};
    // At least one distance length must be sent, so a single zero is how a block says it has no
    // distance code.
    const std::vector<uint8_t> no_distance = {0};
    std::vector<uint8_t> widest_literal(286, 0);
    // 286 literal lengths and 30 distance lengths are the largest counts allowed. Symbol 285 is
    // length 258 without extra bits. Thirty 5-bit distance codes leave two of the 32 patterns
    // unused.
    widest_literal['a'] = widest_literal['b'] = widest_literal[256] = widest_literal[285] = 2;
    const std::vector<uint8_t> widest_distance(30, 5);

    // Written bit by bit because `put_symbol` writes only codes that belong to a symbol.
    BitWriter unused_pattern;
    put_dynamic_header(unused_pattern, true, incomplete, one_distance);
    unused_pattern.put_code(0, 1);   // 'a'
    unused_pattern.put_code(3, 2);   // no symbol
    BitWriter unused_distance;
    put_dynamic_header(unused_distance, true, small_literal_lengths(), one_distance);
    const HuffmanCode small = canonical_code(small_literal_lengths());
    put_symbol(unused_distance, small, 'a');
    put_symbol(unused_distance, small, 257);
    unused_distance.put_code(1, 1);  // distance code "1" is unused
    // Input continues after the bad distance, so the failure comes from the pattern and not from
    // running out of bits.
    put_symbol(unused_distance, small, 256);

    check_cases({
        {"small code", dynamic_stream(small_literal_lengths(), one_distance, {lit('a'), lit('b'), copy(3, 1)}), 5,
         true, "abbbb"},
        {"end of block without a code", dynamic_stream(no_end, one_distance, {}), 10, false, ""},
        {"literal code over-subscribed", dynamic_stream(oversubscribed, one_distance, {}), 10, false, ""},
        {"incomplete code, used patterns only", dynamic_stream(incomplete, one_distance, literals("aaa")), 10, true,
         "aaa"},
        {"incomplete code, unused pattern", unused_pattern.finish(), 10, false, ""},
        {"incomplete distance code, unused pattern", unused_distance.finish(), 10, false, ""},
        {"no distance code, literals only", dynamic_stream(small_literal_lengths(), no_distance, literals("ab")), 10,
         true, "ab"},
        {"HLIT 286 and HDIST 30", dynamic_stream(widest_literal, widest_distance, {lit('a'), lit('b'), copy(258, 2)}),
         300, true, expand_tokens({lit('a'), lit('b'), copy(258, 2)})},
    });

    // A copy with no distance code to decode it.
    BitWriter no_code;
    put_dynamic_header(no_code, true, small_literal_lengths(), no_distance);
    put_symbol(no_code, small, 'a');
    put_symbol(no_code, small, 257);
    // Sixteen bits are more than the longest code, 15, so the decoder has input left and must fail
    // for lack of a distance code.
    no_code.put_bits(0, 16);
    std::string output;
    EXPECT_FALSE(inflate_stream(no_code.finish(), 10, output));
}

TEST(DeflateDynamic, FifteenBitCodes) {
    // Literals 'A'..'N' take 1 to 14 bits, end of block and length 3 take
    // 15; distance symbols 0..13 take 1 to 14 bits, 14 and 15 take 15.
    std::vector<uint8_t> literal_lengths(258, 0);
    // Lengths 1 to 14 leave 1/16384 of the code space, which the two 15-bit codes fill exactly.
    // The distance code below is built the same way.
    for (int i = 0; i < 14; ++i) literal_lengths['A' + i] = static_cast<uint8_t>(i + 1);
    literal_lengths[256] = literal_lengths[257] = 15;
    std::vector<uint8_t> distance_lengths(16, 0);
    for (int i = 0; i < 14; ++i) distance_lengths[i] = static_cast<uint8_t>(i + 1);
    distance_lengths[14] = distance_lengths[15] = 15;

    std::vector<Token> tokens;
    // `i * 7` alone would alternate between two letters; `i / 14` shifts the pair by one every 14
    // tokens, so all 14 letters occur. These 300 literals also give the copies below enough
    // history for distance 256.
    for (int i = 0; i < 300; ++i) tokens.push_back(lit(static_cast<char>('A' + (i * 7 + i / 14) % 14)));
    // Each of the distance symbols 0 to 15 is used at least once, at the first or last distance it
    // covers, so codes of every length from 1 to 15 are read.
    const int distances[] = {1, 2, 3, 4, 5, 8, 9, 16, 17, 32, 33, 64, 65, 128, 129, 192, 193, 256};
    for (int d : distances) tokens.push_back(copy(3, d));
    tokens.push_back(lit('N'));
    const std::string expected = expand_tokens(tokens);
    std::string output;
    ASSERT_TRUE(inflate_stream(dynamic_stream(literal_lengths, distance_lengths, tokens), expected.size(), output));
    EXPECT_EQ(output, expected);
}

// Code lengths of a random complete prefix code with `count` symbols, none
// longer than 15 bits: leaves split at random until there are enough.
std::vector<uint8_t> random_complete_lengths(std::mt19937& rng, size_t count) {
    // Each entry is the depth of a leaf. Splitting a leaf of depth d into two of depth d + 1 keeps
    // the sum of 2^-depth at 1, so the code stays complete: {0}, {1, 1}, {2, 1, 2}.
    std::vector<uint8_t> leaves = {0};
    while (leaves.size() < count) {
        const size_t pick = rng() % leaves.size();
        // A leaf at depth 15 cannot be split, so another is picked. If all are that deep the loop
        // ends with fewer leaves than asked instead of spinning forever.
        if (leaves[pick] >= 15) {
            bool any = false;
            for (uint8_t d : leaves) any = any || d < 15;
            if (!any) break;
            continue;
        }
        ++leaves[pick];
        leaves.push_back(leaves[pick]);
    }
    if (leaves.size() == 1) leaves[0] = 1;  // a lone symbol still needs one bit
    return leaves;
}

// The tokens fit only these lengths: they use symbols that have a code here, and the lengths are
// indexed by symbol.
struct RandomBlock {
    std::vector<uint8_t> literal_lengths, distance_lengths;
    std::vector<Token> tokens;
};

// Random codes (some incomplete) over random symbols, and random tokens that
// use only coded symbols and reach back no further than `history` allows.
RandomBlock random_block(std::mt19937& rng, size_t history) {
    RandomBlock block;
    // Half the blocks get 2 to 41 literal/length codes, the others 2 to 286, so both small and
    // large codes are tried.
    const size_t literal_count = 2 + rng() % (rng() % 2 ? 40 : 285);
    std::vector<int> symbols(286);
    for (int s = 0; s < 286; ++s) symbols[s] = s;
    std::shuffle(symbols.begin(), symbols.end(), rng);
    // End of block takes the first slot, which always receives a length; dropping the last length
    // below cannot remove it because more than two are required.
    std::swap(*std::find(symbols.begin(), symbols.end(), 256), symbols[0]);
    std::vector<uint8_t> lengths = random_complete_lengths(rng, literal_count);
    if (rng() % 3 == 0 && lengths.size() > 2) lengths.pop_back();  // incomplete
    int highest = 256;
    block.literal_lengths.assign(286, 0);
    for (size_t i = 0; i < lengths.size(); ++i) {
        block.literal_lengths[symbols[i]] = lengths[i];
        highest = std::max(highest, symbols[i]);
    }
    // Trailing zeros are cut so that HLIT varies from block to block, but 256 is kept, since 257
    // lengths are the least a header can declare.
    block.literal_lengths.resize(highest + 1);

    std::vector<int> distance_symbols(30);
    for (int s = 0; s < 30; ++s) distance_symbols[s] = s;
    std::shuffle(distance_symbols.begin(), distance_symbols.end(), rng);
    std::vector<uint8_t> dl = random_complete_lengths(rng, 1 + rng() % 30);
    if (rng() % 3 == 0 && dl.size() > 1) dl.pop_back();
    block.distance_lengths.assign(30, 0);
    for (size_t i = 0; i < dl.size(); ++i) block.distance_lengths[distance_symbols[i]] = dl[i];

    // Indexed by symbol minus 257. The entry after a symbol's base ends its range, so 259 is there
    // only to close the range of symbol 285. Symbol 284 thus yields 227 to 257, and 258 belongs to
    // 285 alone.
    static const int length_base[30] = {3,  4,  5,  6,  7,  8,  9,  10,  11,  13,  15,  17,  19,  23,  27,
                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258, 259};
    // The last entry closes the range of symbol 29, which covers 24577 to 32768.
    static const int distance_base[31] = {1,    2,    3,    4,    5,    7,    9,     13,    17,    25,   33,
                                          49,   65,   97,   129,  193,  257,  385,   513,   769,   1025, 1537,
                                          2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769};
    std::vector<int> coded_literals, coded_lengths, coded_distances;
    for (size_t s = 0; s < block.literal_lengths.size(); ++s) {
        if (block.literal_lengths[s] == 0) continue;
        if (s < 256) coded_literals.push_back(static_cast<int>(s));
        // 256 goes into neither list, as `put_tokens` writes the end of block itself.
        if (s > 256) coded_lengths.push_back(static_cast<int>(s));
    }
    for (int s = 0; s < 30; ++s)
        if (block.distance_lengths[s] != 0) coded_distances.push_back(s);

    const size_t token_count = rng() % 400;
    for (size_t i = 0; i < token_count; ++i) {
        bool copied = false;
        // Roughly half the rounds try a copy. If no coded distance is reachable, a literal is used
        // instead, and with no coded literal either the round adds nothing.
        if (!coded_lengths.empty() && rng() % 2) {
            std::vector<int> reachable;
            for (int s : coded_distances)
                if (static_cast<size_t>(distance_base[s]) <= history) reachable.push_back(s);
            if (!reachable.empty()) {
                const int ls = coded_lengths[rng() % coded_lengths.size()] - 257;
                const int ds = reachable[rng() % reachable.size()];
                const int length = length_base[ls] + static_cast<int>(rng() % (length_base[ls + 1] - length_base[ls]));
                // Clips the symbol's range to the bytes that exist. With 5 bytes of history,
                // symbol 4 (distances 5 and 6) can give only 5. The filter above ensures the base
                // is within history, so the modulus below is at least 1.
                const int far = std::min<int>(distance_base[ds + 1] - 1, static_cast<int>(history));
                const int distance = distance_base[ds] + static_cast<int>(rng() % (far - distance_base[ds] + 1));
                block.tokens.push_back(copy(ls == 28 ? 258 : length, distance));
                // The copied bytes count as history at once, so later copies can reach into them.
                history += ls == 28 ? 258 : length;
                copied = true;
            }
        }
        if (!copied && !coded_literals.empty()) {
            block.tokens.push_back(lit(static_cast<char>(coded_literals[rng() % coded_literals.size()])));
            ++history;
        }
    }
    return block;
}

// Encodes one to three random blocks, back to back in one bit stream, and decodes them again. The
// seed is printed on failure, so a bad case can be run alone.
TEST(DeflateDynamic, RandomCodesDecodeToWhatTheyEncode) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        std::mt19937 rng(seed);
        BitWriter out;
        std::vector<Token> all;
        const int blocks = 1 + static_cast<int>(rng() % 3);
        for (int b = 0; b < blocks; ++b) {
            const bool final_block = b + 1 == blocks;
            // Copies may reach back into earlier blocks, so the history passed in is the whole
            // output so far.
            const RandomBlock block = random_block(rng, expand_tokens(all).size());
            put_dynamic_header(out, final_block, block.literal_lengths, block.distance_lengths);
            put_tokens(out, canonical_code(block.literal_lengths), canonical_code(block.distance_lengths),
                       block.tokens);
            all.insert(all.end(), block.tokens.begin(), block.tokens.end());
        }
        const std::string stream = out.finish();
        const std::string expected = expand_tokens(all);
        std::string output;
        ASSERT_TRUE(inflate_stream(stream, expected.size(), output)) << "seed " << seed;
        ASSERT_EQ(output, expected) << "seed " << seed;
        // With an empty expected output, `size() - 1` would wrap round to a huge limit and the
        // decode would succeed.
        if (!expected.empty()) {
            EXPECT_FALSE(inflate_stream(stream, expected.size() - 1, output)) << "seed " << seed;
        }
        // Cut anywhere, the stream is incomplete.
        for (size_t cut : {size_t(0), stream.size() / 2, stream.size() - 1})
            EXPECT_FALSE(inflate_stream(stream.substr(0, cut), expected.size(), output)) << "seed " << seed;
    }
}

// zlib at level 9 over a JSON-like text, with a sync flush in the middle
// (an empty stored block between two dynamic blocks).
std::string reference_text() {
    // Must stay byte for byte the text that `reference_stream` holds in compressed form; changing
    // a format string or a formula here means replacing the hex as well.
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "{\"id\": \"sword_" + std::to_string(i) + "\", \"name\": \"Espada " + std::to_string(i * 7 % 13) +
                "\", \"damage\": " + std::to_string(i * 37 % 101) + ", \"tags\": [\"metal\", \"sharp\"]}\n";
    return text;
}

std::string reference_stream() {
    const char* hex =
        "9494cb0ac2301045f77e45c9da45f34eddfb152232905205aba529b828febbadbb81817077e9140e39e4ce5dd523ab53a3ca"
        "e73de75bab8e8d7ad1d8efa373992853f39f651a69d8a7edf6b1d050b6e3458dfd42cffd77b9d33ca9ebf7b0329c167091e1"
        "6c447846e069c68b0ee1598197184f43be4ee019c67390af17781de325c837083ccb7806f28dd27bf0bc7848380940c7781d"
        "24dc4917e489b158a2a50df10c1820632ded88e6a1b110505a92c0438829db6a29444cd9556b4163cabeda0b1e530ed56248"
        "9872ac3683c19453b51a42fb030000ffff95d4c10d002008c0c095045464ffc51ca1e9024dfa39151cb4619cd58b7128f59c"
        "813ab47ace641eae0a16eab0ddf2661d9e7b3ec843b8e78b3c1cf7dcc8c3b8e5873ca45b1ee4e1aae55ac8432cf55c813e94"
        "7aae441fda3d17fb302ab89187ed960ff3f0dcf3451fc23d37fb70dcf4431fc63d0ffa90f0fc01";
    std::string bytes;
    // Takes two hex digits per byte and stops at the terminator; a lone last digit would be
    // ignored.
    for (const char* p = hex; p[0] && p[1]; p += 2) bytes += static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16));
    return bytes;
}

TEST(DeflateReference, ZlibStreamAndEveryCutOfIt) {
    const std::string text = reference_text();
    const std::string stream = reference_stream();
    std::string output;
    ASSERT_TRUE(inflate_stream(stream, text.size(), output));
    EXPECT_EQ(output, text);
    // Every proper prefix has to be refused, the empty one included, wherever the cut falls in a
    // header, a code or the stored block.
    for (size_t cut = 0; cut < stream.size(); ++cut)
        EXPECT_FALSE(inflate_stream(stream.substr(0, cut), text.size(), output)) << "cut at " << cut;
}

// Drives `InflateState` directly, because `inflate_stream` does not report how much input was
// used.
TEST(DeflateReference, StopsAfterTheFinalBlock) {
    const std::string stream = reference_stream();
    std::string output;
    InflateState state;
    const std::string with_tail = stream + "PK\x01\x02 and more";
    // The state points into `with_tail`, which must outlive the decoding.
    state.input = reinterpret_cast<const unsigned char*>(with_tail.data());
    state.input_length = with_tail.size();
    state.output = &output;
    // Well above the size of the text, so it is the final block that stops the decoder and not the
    // limit.
    state.output_limit = 1 << 20;
    ASSERT_TRUE(decode_deflate(state));
    EXPECT_EQ(output, reference_text());
    // The position must be exactly the end of the stream, even if the decoder read ahead into the
    // tail.
    EXPECT_EQ(state.input_position, stream.size());
    EXPECT_FALSE(state.error);

    // A failed state stays failed.
    state.error = true;
    // Input is rewound and output cleared, so the call has a good stream before it again and only
    // the error flag gives it a reason to fail.
    state.input_position = 0;
    output.clear();
    EXPECT_FALSE(decode_deflate(state));
    EXPECT_TRUE(output.empty());
}

}  // namespace
