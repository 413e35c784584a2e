/*
 * Builds .zip archives byte by byte from the members and end record a test describes, without
 * checking that the fields agree. The two member helpers fill in a consistent RawMember, which a
 * test may then alter before build_raw_archive writes it. Each member's local header and bytes go
 * straight to the output while its central record gathers in a second string, which is appended
 * once the last member is written, followed by the end record.
 */
#include "tests/foundation/zip_raw_archive.h"

#include "foundation/crc32.h"
#include "tests/foundation/deflate_stream.h"

namespace {

// Low byte first, so 0x0800 goes out as 00 08. Higher bits are dropped without notice, so a length
// above 65535 is written cut.
void put16(std::string& out, uint64_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, uint64_t v) {
    put16(out, v & 0xFFFF);
    put16(out, (v >> 16) & 0xFFFF);
}

}  // namespace

RawMember stored_member(const std::string& name, const std::string& data) {
    RawMember m;
    m.name = name;
    m.payload = data;
    m.crc = zip_crc32(data);
    m.packed_size = m.declared_size = static_cast<uint32_t>(data.size());
    return m;
}

// Starts from the stored member because the CRC and the declared size describe the unpacked data
// and stay as they are. Only the method, the payload and the packed size change.
RawMember deflated_member(const std::string& name, const std::string& data) {
    RawMember m = stored_member(name, data);
    m.method = 8;
    m.payload = fixed_stream(literals(data));
    m.packed_size = static_cast<uint32_t>(m.payload.size());
    return m;
}

std::string build_raw_archive(const RawArchive& archive) {
    std::string out;
    std::string directory;
    for (const RawMember& m : archive.members) {
        // Taken before the header is written, so that it points at the local signature.
        const uint64_t offset = out.size();
        put32(out, m.local_signature);
        put16(out, 20);
        put16(out, m.flags);
        put16(out, m.method);
        put16(out, 0);
        put16(out, 0x21);
        // Only the local header is zeroed; the central record below keeps the member's values. The
        // flags aren't touched, so a test that wants them to match sets them itself.
        put32(out, m.local_sizes_zero ? 0 : m.crc);
        put32(out, m.local_sizes_zero ? 0 : m.packed_size);
        put32(out, m.local_sizes_zero ? 0 : m.declared_size);
        put16(out, m.name.size());
        put16(out, m.local_extra.size());
        out += m.name + m.local_extra + m.payload;

        put32(directory, m.central_signature);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, m.flags);
        put16(directory, m.method);
        put16(directory, 0);
        put16(directory, 0x21);
        put32(directory, m.crc);
        put32(directory, m.packed_size);
        put32(directory, m.declared_size);
        put16(directory, m.name.size());
        put16(directory, m.central_extra.size());
        put16(directory, m.comment.size());
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0x20);
        put32(directory, m.local_offset < 0 ? offset : static_cast<uint64_t>(m.local_offset));
        directory += m.name + m.central_extra + m.comment;
    }
    const uint64_t directory_offset = out.size();
    out += directory;
    const uint64_t count = archive.count < 0 ? archive.members.size() : static_cast<uint64_t>(archive.count);
    put32(out, 0x06054B50);
    put16(out, 0);
    put16(out, 0);
    put16(out, count);
    put16(out, count);
    put32(out, directory.size());
    put32(out, archive.directory_offset < 0 ? directory_offset : static_cast<uint64_t>(archive.directory_offset));
    put16(out, archive.comment.size());
    return out + archive.comment + archive.tail;
}
