#include "foundation/zip_format.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "foundation/crc32.h"
#include "foundation/deflate.h"
#include "foundation/name_rules.h"

namespace {

constexpr uint32_t kLocalSignature = 0x04034B50;
constexpr uint32_t kCentralSignature = 0x02014B50;
constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint64_t kLocalHeaderSize = 30;
constexpr uint64_t kCentralHeaderSize = 46;
constexpr uint64_t kEndRecordSize = 22;
// The end record plus the longest comment that may follow it.
constexpr uint64_t kEndSearchSpan = kEndRecordSize + 65535 + 1;
constexpr uint16_t kFlagEncrypted = 0x0001;
constexpr uint16_t kFlagUtf8 = 0x0800;
// The Unicode path extra field: a version byte (1), the CRC-32 of the
// header's name, then the name in UTF-8.
constexpr uint16_t kUnicodePathExtra = 0x7075;
// The most a deflate stream can expand: a 258-byte copy in two 1-bit codes.
constexpr uint64_t kDeflateMaxRatio = 1032;

uint16_t get16(std::string_view bytes, uint64_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t get32(std::string_view bytes, uint64_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void put16(std::string& out, uint64_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, uint64_t value) {
    put16(out, value & 0xFFFF);
    put16(out, (value >> 16) & 0xFFFF);
}

bool is_folder_name(const std::string& name) { return !name.empty() && name.back() == '/'; }

std::string quoted(const std::string& name) { return "\xC2\xAB" + name + "\xC2\xBB"; }

// The UTF-16 length of the longest file or folder name in a cleaned path.
size_t longest_name_units(const std::string& path) {
    size_t longest = 0, units = 0;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/') {
            units = 0;
            continue;
        }
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;  // beyond the BMP: a surrogate pair
        longest = std::max(longest, units);
    }
    return longest;
}

bool fail(std::string& message, std::string text) {
    message = std::move(text);
    return false;
}

ZipRefusal refusal_of(ZipFailure failure, const std::string& member, const std::string& other_member = {}) {
    ZipRefusal refusal;
    refusal.failure = failure;
    refusal.member = member;
    refusal.other_member = other_member;
    return refusal;
}

bool has_byte_above_ascii(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The UTF-8 name of a Unicode path extra field made from `raw_name`; empty
// when the extra field holds none, or one made from another name.
std::string unicode_path_of(std::string_view extra, const std::string& raw_name) {
    // Blocks of a 16-bit id, a 16-bit size and that many bytes; a block that
    // overruns the field ends the walk.
    while (extra.size() >= 4) {
        const uint16_t id = get16(extra, 0);
        const size_t size = get16(extra, 2);
        if (extra.size() - 4 < size) break;
        const std::string_view data = extra.substr(4, size);
        extra.remove_prefix(4 + size);
        if (id != kUnicodePathExtra || data.size() <= 5 || data[0] != 1) continue;
        if (get32(data, 1) != zip_crc32(raw_name)) continue;
        return std::string(data.substr(5));
    }
    return {};
}

bool is_drive(std::string_view segment) {
    const unsigned char letter = segment.empty() ? 0 : static_cast<unsigned char>(segment[0]) | 0x20;
    return segment.size() >= 2 && segment[1] == ':' && letter >= 'a' && letter <= 'z';
}

// Of a name that clean_zip_path refuses, the first file or folder name that
// Windows can't hold, when that is why: false for a path that would reach
// outside the folder it is unpacked into (empty, rooted, a ".." or a drive
// at its start), whatever else it holds. `is_folder` tells whether more
// follows the name, or the member is a folder.
bool name_windows_cant_hold(const std::string& path, std::string& name, bool& is_folder) {
    if (path.empty() || path[0] == '/') return false;
    std::vector<std::string_view> segments;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        segments.push_back(std::string_view(path).substr(start, end - start));
        start = end + 1;
    }
    bool first = true;
    for (const std::string_view segment : segments) {
        if (segment == ".." || (first && is_drive(segment))) return false;
        if (!segment.empty() && segment != ".") first = false;
    }
    for (size_t i = 0; i < segments.size(); ++i) {
        const std::string_view segment = segments[i];
        if (segment.empty() || segment == "." || is_plain_name(segment)) continue;
        name = std::string(segment);
        is_folder = i + 1 < segments.size();
        return true;
    }
    return false;
}

}  // namespace

std::string zip_member_name(const std::string& raw_name, bool utf8_flag, std::string_view extra,
                            OemNameConverter oem_to_utf8) {
    // Names that claim UTF-8 are made valid UTF-8, so that names which
    // would become the same file name on disk compare equal.
    if (std::string unicode = unicode_path_of(extra, raw_name); !unicode.empty()) return clean_utf8(unicode);
    if (utf8_flag) return clean_utf8(raw_name);
    if (has_byte_above_ascii(raw_name) && clean_utf8(raw_name) == raw_name) return raw_name;
    return oem_to_utf8(raw_name);
}

bool take_zip_name(ZipNamesSeen& seen, const std::string& given, std::string& cleaned, ZipRefusal& why,
                   std::string& message) {
    std::string name = given;
    std::replace(name.begin(), name.end(), '\\', '/');
    if (!clean_zip_path(name, cleaned)) {
        std::string part;
        bool part_is_folder = false;
        if (name_windows_cant_hold(name, part, part_is_folder)) {
            why = refusal_of(ZipFailure::NameNotForWindows, name);
            why.name = part;
            why.name_is_folder = part_is_folder;
            return fail(message, "trae un nombre que Windows no admite (" + quoted(part) + " en " + quoted(name) +
                                     "): no se abre");
        }
        why = refusal_of(ZipFailure::DangerousName, name);
        return fail(message, "trae un archivo con una ruta peligrosa (" + quoted(name) + "): no se abre");
    }
    if (longest_name_units(cleaned) > kLongestNameUnits) {
        why = refusal_of(ZipFailure::NameTooLong, cleaned);
        return fail(message, "trae un archivo con un nombre demasiado largo para Windows (" + quoted(cleaned) +
                                 "): no se abre");
    }
    if (cleaned.empty()) return true;
    // Two members that unpack to the same file (names the file system folds
    // to one, Ñ and ñ too): one would silently replace the other.
    const auto [known, added] = seen.names_by_key.emplace(file_system_name_key(cleaned), cleaned);
    if (!added && known->second != cleaned) {
        why = refusal_of(ZipFailure::NamesDifferInCaseOnly, known->second, cleaned);
        return fail(message, "trae dos archivos cuyos nombres s\xC3\xB3lo se distinguen en may\xC3\xBAsculas y "
                             "min\xC3\xBAsculas (" + quoted(known->second) + " y " + quoted(cleaned) +
                                 "): no se abre");
    }
    if (!added) {
        why = refusal_of(ZipFailure::DuplicateMember, cleaned);
        return fail(message, "trae dos veces el archivo " + quoted(cleaned) + ": no se abre");
    }
    // Every folder the member lies in, so that a file of the same name is found at the end.
    for (size_t slash = cleaned.find('/'); slash != std::string::npos && slash + 1 < cleaned.size();
         slash = cleaned.find('/', slash + 1))
        seen.folder_keys.insert(name_key(cleaned.substr(0, slash + 1)));
    if (is_folder_name(cleaned)) seen.folder_keys.insert(name_key(cleaned));
    else seen.files.push_back(cleaned);
    return true;
}

bool zip_names_fit(const ZipNamesSeen& seen, ZipRefusal& why, std::string& message) {
    // A file can't be unpacked where another member needs a folder of its name.
    for (const std::string& file : seen.files) {
        if (seen.folder_keys.count(name_key(file + "/")) == 0) continue;
        why = refusal_of(ZipFailure::FileAndFolder, file);
        return fail(message, quoted(file) + " es a la vez un archivo y una carpeta: no se abre");
    }
    return true;
}

bool read_zip_archive(const std::string& archive, std::vector<ZipEntry>& entries, std::string& message,
                      OemNameConverter oem_to_utf8, ZipRefusal* refusal) {
    entries.clear();
    message.clear();
    ZipRefusal ignored;
    ZipRefusal& why = refusal != nullptr ? *refusal : ignored;
    why = ZipRefusal{};
    auto refuse = [&](ZipFailure failure, std::string text) {
        why.failure = failure;
        return fail(message, std::move(text));
    };
    const uint64_t size = archive.size();
    if (size > kZipArchiveCap) return refuse(ZipFailure::Unreadable, "no se puede leer el archivo");
    const char* not_a_zip = "no es un .zip (o est\xC3\xA1 incompleto)";
    if (size < kEndRecordSize) return refuse(ZipFailure::NotAZip, not_a_zip);

    // The end record nearest the end of the file, within reach of a comment.
    const uint64_t lowest = size > kEndSearchSpan ? size - kEndSearchSpan : 0;
    uint64_t end_record = size - kEndRecordSize;
    while (get32(archive, end_record) != kEndSignature) {
        if (end_record == lowest) return refuse(ZipFailure::NotAZip, not_a_zip);
        --end_record;
    }
    const uint64_t members = get16(archive, end_record + 10);
    uint64_t record = get32(archive, end_record + 16);
    if (members > kZipMemberCap) return refuse(ZipFailure::TooManyMembers, "tiene demasiados archivos");

    // The directory is read whole before any member is unpacked, so that an
    // archive whose members share their bytes is refused before it costs
    // any time or memory.
    struct Member {
        std::string name;
        uint16_t method = 0;
        uint32_t crc = 0;
        uint64_t packed_size = 0;
        uint64_t declared_size = 0;
        uint64_t local = 0;       // where its local header starts
        uint64_t data_start = 0;  // where its bytes start
    };
    std::vector<Member> files;
    std::vector<size_t> order;  // index into `files`, or SIZE_MAX for a folder at that place
    std::vector<std::string> folders;
    const char* broken = "el .zip est\xC3\xA1 roto";
    ZipNamesSeen names;
    uint64_t content = 0;
    for (uint64_t i = 0; i < members; ++i) {
        // Every offset and length below is 64-bit and checked against the
        // file's size before use: no declared number can wrap around.
        if (record > size || size - record < kCentralHeaderSize || get32(archive, record) != kCentralSignature)
            return refuse(ZipFailure::Broken, broken);
        Member member;
        const uint16_t flags = get16(archive, record + 8);
        member.method = get16(archive, record + 10);
        member.crc = get32(archive, record + 16);
        member.packed_size = get32(archive, record + 20);
        member.declared_size = get32(archive, record + 24);
        const uint64_t name_length = get16(archive, record + 28);
        const uint64_t extra_length = get16(archive, record + 30);
        const uint64_t comment_length = get16(archive, record + 32);
        member.local = get32(archive, record + 42);
        if (size - record - kCentralHeaderSize < name_length) return refuse(ZipFailure::Broken, broken);

        const std::string raw_name = archive.substr(record + kCentralHeaderSize, name_length);
        // The part of the extra field that lies inside the file.
        const uint64_t extra_start = record + kCentralHeaderSize + name_length;
        const std::string_view extra =
            std::string_view(archive).substr(extra_start, std::min<uint64_t>(extra_length, size - extra_start));
        const std::string name = zip_member_name(raw_name, (flags & kFlagUtf8) != 0, extra, oem_to_utf8);
        if (!take_zip_name(names, name, member.name, why, message)) return false;
        const uint64_t next_record = record + kCentralHeaderSize + name_length + extra_length + comment_length;
        record = next_record;
        // "./" and the like: the folder the archive is unpacked into.
        if (member.name.empty()) continue;
        if (flags & kFlagEncrypted)
            return refuse(ZipFailure::Encrypted, "est\xC3\xA1 cifrado (con contrase\xC3\xB1" "a)");

        if (is_folder_name(member.name)) {
            order.push_back(SIZE_MAX);
            folders.push_back(std::move(member.name));
            continue;
        }

        const uint64_t local = member.local;
        if (local > size || size - local < kLocalHeaderSize || get32(archive, local) != kLocalSignature)
            return refuse(ZipFailure::Broken, broken);
        member.data_start = local + kLocalHeaderSize + get16(archive, local + 26) + get16(archive, local + 28);
        if (member.data_start > size || size - member.data_start < member.packed_size)
            return refuse(ZipFailure::Broken, broken);

        content += member.declared_size;
        if (content > kZipContentCap) return refuse(ZipFailure::TooBig, "es demasiado grande");
        if (member.method != 0 && member.method != 8)
            return refuse(ZipFailure::UnknownMethod,
                          "usa una compresi\xC3\xB3n que el kit no lee (gu\xC3\xA1rdalo como .zip normal)");
        order.push_back(files.size());
        files.push_back(std::move(member));
    }

    if (!zip_names_fit(names, why, message)) return false;

    // Each member's local header and bytes lie apart from every other's: an
    // archive whose members share their bytes unpacks to far more than it
    // holds.
    std::vector<size_t> by_place(files.size());
    for (size_t i = 0; i < files.size(); ++i) by_place[i] = i;
    std::stable_sort(by_place.begin(), by_place.end(),
                     [&](size_t a, size_t b) { return files[a].local < files[b].local; });
    for (size_t i = 1; i < by_place.size(); ++i) {
        const Member& before = files[by_place[i - 1]];
        const Member& after = files[by_place[i]];
        if (after.local < before.data_start + before.packed_size) {
            why.member = before.name;
            why.other_member = after.name;
            return refuse(ZipFailure::MembersOverlap, "varios archivos comparten los mismos datos (" +
                                                          quoted(before.name) + " y " + quoted(after.name) +
                                                          "): no se abre");
        }
    }

    size_t next_folder = 0;
    for (const size_t index : order) {
        if (index == SIZE_MAX) {
            entries.push_back(ZipEntry{std::move(folders[next_folder++]), {}});
            continue;
        }
        Member& member = files[index];
        std::string data;
        if (member.method == 0) {
            // Compared before copying: a stored member's bytes are its size.
            if (member.packed_size != member.declared_size) {
                why.member = member.name;
                return refuse(ZipFailure::Damaged, quoted(member.name) + " est\xC3\xA1 da\xC3\xB1" "ado");
            }
            data.assign(archive, member.data_start, member.packed_size);
        } else {
            // Room for what the member can really decode to, at most its declared size.
            data.reserve(std::min(member.declared_size, member.packed_size * kDeflateMaxRatio + 258));
            InflateState state;
            state.input = reinterpret_cast<const unsigned char*>(archive.data() + member.data_start);
            state.input_length = member.packed_size;
            state.output = &data;
            state.output_limit = member.declared_size;
            if (!decode_deflate(state)) {
                why.member = member.name;
                return refuse(ZipFailure::Undecodable, "no se puede descomprimir " + quoted(member.name));
            }
        }
        if (data.size() != member.declared_size || zip_crc32(data) != member.crc) {
            why.member = member.name;
            return refuse(ZipFailure::Damaged, quoted(member.name) + " est\xC3\xA1 da\xC3\xB1" "ado");
        }
        entries.push_back(ZipEntry{std::move(member.name), std::move(data)});
    }
    return true;
}

DosStamp dos_stamp(int year, int month, int day, int hour, int minute, int second) {
    DosStamp stamp;
    if (year < 1980) return stamp;
    if (year > 2107) year = 2107, month = 12, day = 31, hour = 23, minute = 59, second = 58;
    stamp.time = static_cast<uint16_t>(hour * 2048 + minute * 32 + second / 2);
    stamp.date = static_cast<uint16_t>((year - 1980) * 512 + month * 32 + day);
    return stamp;
}

bool build_zip_archive(const std::vector<ZipEntry>& entries, DosStamp stamp, std::string& archive) {
    archive.clear();
    // Below the reader's caps, which also keep every size and offset far
    // below the format's 32-bit fields and the count below 65,535.
    if (entries.size() > kZipMemberCap) return false;
    uint64_t content = 0;
    uint64_t total = kEndRecordSize;
    for (const ZipEntry& entry : entries) {
        if (entry.name.size() > 0xFFFF) return false;
        const uint64_t data_size = is_folder_name(entry.name) ? 0 : entry.data.size();
        content += data_size;
        total += kLocalHeaderSize + kCentralHeaderSize + 2 * entry.name.size() + data_size;
    }
    if (content > kZipContentCap || total > kZipArchiveCap) return false;

    archive.reserve(static_cast<size_t>(total));
    std::string directory;
    for (const ZipEntry& entry : entries) {
        const bool folder = is_folder_name(entry.name);
        // A folder has no bytes of its own, whatever the entry holds.
        const uint64_t data_size = folder ? 0 : entry.data.size();
        const uint32_t crc = folder ? 0 : zip_crc32(entry.data);
        const uint64_t offset = archive.size();

        put32(archive, kLocalSignature);
        put16(archive, 20);
        put16(archive, kFlagUtf8);
        put16(archive, 0);
        put16(archive, stamp.time);
        put16(archive, stamp.date);
        put32(archive, crc);
        put32(archive, data_size);
        put32(archive, data_size);
        put16(archive, entry.name.size());
        put16(archive, 0);
        archive += entry.name;
        archive.append(entry.data, 0, data_size);

        put32(directory, kCentralSignature);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, kFlagUtf8);
        put16(directory, 0);
        put16(directory, stamp.time);
        put16(directory, stamp.date);
        put32(directory, crc);
        put32(directory, data_size);
        put32(directory, data_size);
        put16(directory, entry.name.size());
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, folder ? 0x10 : 0x20);
        put32(directory, offset);
        directory += entry.name;
    }
    const uint64_t directory_offset = archive.size();
    archive += directory;
    put32(archive, kEndSignature);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, entries.size());
    put16(archive, entries.size());
    put32(archive, directory.size());
    put32(archive, directory_offset);
    put16(archive, 0);
    return true;
}
