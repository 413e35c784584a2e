#pragma once
// Hand-made raw deflate streams for tests: bits, canonical codes, block
// headers and literal/copy tokens written exactly as a test asks, valid or not.
#include <cstdint>
#include <string>
#include <vector>

struct BitWriter {
    std::string bytes;
    uint64_t pending = 0;
    int pending_bits = 0;

    // Least significant bit first, as deflate packs header fields and extra bits.
    void put_bits(uint32_t value, int count);
    // A Huffman code, most significant bit first.
    void put_code(uint32_t code, int length);
    void align_to_byte();
    // The bytes written, the last one padded with zero bits.
    std::string finish();
};

struct HuffmanCode {
    std::vector<uint8_t> lengths;
    std::vector<uint32_t> codes;
};
HuffmanCode canonical_code(const std::vector<uint8_t>& lengths);
HuffmanCode fixed_literal_code();
HuffmanCode fixed_distance_code();

// A literal byte, or a copy of `length` bytes from `distance` back.
struct Token {
    int literal = -1;
    int length = 0;
    int distance = 0;
};
Token lit(char c);
Token copy(int length, int distance);
std::vector<Token> literals(const std::string& text);

// Writes a symbol by its code.
void put_symbol(BitWriter& out, const HuffmanCode& code, int symbol);
// Writes each token (symbols and extra bits) and then the end-of-block symbol.
void put_tokens(BitWriter& out, const HuffmanCode& literal_code, const HuffmanCode& distance_code,
                const std::vector<Token>& tokens);
// One symbol of a dynamic block's code-length sequence, with the value of
// its extra bits (16, 17 and 18 only).
struct LengthSymbol {
    int symbol;
    uint32_t extra = 0;
};
// A dynamic block header as given: HLIT and HDIST as counts, the first
// `hclen` code-length code lengths (indexed by symbol, sent in the format's
// order) and the sequence of code-length symbols.
void put_dynamic_header_raw(BitWriter& out, bool final_block, int hlit, int hdist,
                            const std::vector<uint8_t>& code_length_lengths, int hclen,
                            const std::vector<LengthSymbol>& sequence);
// The header of a dynamic block with the given lengths, sent through a
// code-length code in which 0 to 15 all have 4-bit codes.
void put_dynamic_header(BitWriter& out, bool final_block, const std::vector<uint8_t>& literal_lengths,
                        const std::vector<uint8_t>& distance_lengths);
// A whole stream of one fixed-code final block.
std::string fixed_stream(const std::vector<Token>& tokens);
// The bytes the tokens stand for.
std::string expand_tokens(const std::vector<Token>& tokens);

// decode_deflate over the stream with the given output limit.
bool inflate_stream(const std::string& stream, uint64_t limit, std::string& output);
