#pragma once
// Hand-made .zip archives for tests: every field as the test sets it, so that
// archives can be damaged, hostile or merely declare what they do not hold.
#include <cstdint>
#include <string>
#include <vector>

struct RawMember {
    std::string name;
    // The member's bytes as they stand in the archive.
    std::string payload;
    uint16_t flags = 0x0800;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t packed_size = 0;
    uint32_t declared_size = 0;
    std::string local_extra;
    std::string central_extra;
    std::string comment;
    // Where the central record says the local header is; -1: where it is.
    int64_t local_offset = -1;
    // The local header holds zero CRC and sizes, as streaming writers leave it.
    bool local_sizes_zero = false;
    uint32_t local_signature = 0x04034B50;
    uint32_t central_signature = 0x02014B50;
};

// A stored member with its true CRC and sizes.
RawMember stored_member(const std::string& name, const std::string& data);
// A member deflated as one fixed-code block of literals.
RawMember deflated_member(const std::string& name, const std::string& data);

struct RawArchive {
    std::vector<RawMember> members;
    // Declared in the end record; -1: the true values.
    int64_t count = -1;
    int64_t directory_offset = -1;
    std::string comment;
    // Bytes after the end record that its comment length does not cover.
    std::string tail;
};
std::string build_raw_archive(const RawArchive& archive);
