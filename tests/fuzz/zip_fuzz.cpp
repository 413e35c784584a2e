// read_zip_archive on any bytes: no crash, hang or out-of-bounds access;
// what it accepts keeps its promises, and survives being written back out
// and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "foundation/zip_format.h"
#include "foundation/name_rules.h"

namespace {

// Latin-1 stands in for the OEM code page.
std::string latin1_to_utf8(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool same_entries(const std::vector<ZipEntry>& a, const std::vector<ZipEntry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].data != b[i].data) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string archive(reinterpret_cast<const char*>(data), size);
    std::vector<ZipEntry> entries;
    std::string message;
    if (!read_zip_archive(archive, entries, message, latin1_to_utf8)) {
        if (message.empty()) std::abort();
        return 0;
    }
    if (entries.size() > kZipMemberCap) std::abort();
    std::unordered_set<std::string> keys;
    uint64_t content = 0;
    for (const ZipEntry& entry : entries) {
        // Names come cleaned: cleaning them again changes nothing.
        std::string cleaned;
        if (!clean_zip_path(entry.name, cleaned) || cleaned != entry.name || cleaned.empty()) std::abort();
        if (!keys.insert(name_key(entry.name)).second) std::abort();
        if (entry.name.back() == '/' && !entry.data.empty()) std::abort();
        content += entry.data.size();
    }
    if (content > kZipContentCap) std::abort();

    std::string rebuilt;
    if (!build_zip_archive(entries, dos_stamp(2024, 1, 2, 3, 4, 5), rebuilt)) return 0;
    std::vector<ZipEntry> again;
    if (!read_zip_archive(rebuilt, again, message, latin1_to_utf8)) std::abort();
    if (!same_entries(entries, again)) std::abort();
    return 0;
}
