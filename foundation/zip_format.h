#pragma once
// The .zip format in memory: the members of an archive held as bytes, and
// the bytes of an archive of stored members. No ZIP64, no multi-disk
// archives, no encryption; members stored or deflated.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct ZipEntry {
    // UTF-8 with '/' separators; a folder's name ends with '/'.
    std::string name;
    // Empty for a folder.
    std::string data;
};

// What one import may take: the archive, the declared size of its members
// together, and their number.
constexpr uint64_t kZipArchiveCap = 512ull * 1024 * 1024;
constexpr uint64_t kZipContentCap = 256ull * 1024 * 1024;
constexpr uint64_t kZipMemberCap = 20000;

// Turns a member name in the OEM code page into UTF-8.
using OemNameConverter = std::string (*)(const std::string& oem_text);

// Why an archive was refused, for callers that word some refusals in the
// interface language; the Spanish message says the same.
enum class ZipFailure {
    None,
    Unreadable,
    Missing,  // no file at the path
    InUse,    // another program holds the file
    NotAZip,
    TooManyMembers,
    Broken,
    DangerousName,          // a path that would reach outside the folder it is unpacked into
    NameNotForWindows,      // a file or folder name Windows can't hold (¿Hachas?, a: b, a final space)
    NameTooLong,            // a file or folder name longer than Windows takes
    DuplicateMember,        // the same name twice: one would silently replace the other
    NamesDifferInCaseOnly,  // two members that Windows would make one file
    FileAndFolder,          // a name that is a file and, by another member, a folder
    Encrypted,
    TooBig,
    UnknownMethod,
    MembersOverlap,  // members that share their bytes, as archives made to fill a disk do
    Undecodable,
    Damaged,
};
struct ZipRefusal {
    ZipFailure failure = ZipFailure::None;
    std::string member;        // the member concerned, where there is one
    std::string other_member;  // the second one, for the two refusals about a pair
    // For a name Windows can't hold: that one file or folder name of the
    // member, and whether it names a folder.
    std::string name;
    bool name_is_folder = false;
};

// The most UTF-16 units Windows takes in one file or folder name.
constexpr size_t kLongestNameUnits = 255;

// The rules on the member names of one archive, each name taken in the
// archive's order: it cleans to a path that stays inside the folder it is
// unpacked into (clean_zip_path) with no name longer than Windows takes, no
// two land on one file, and no file stands where another member needs a
// folder. The reader refuses an archive by them, and sharing refuses a mod
// whose archive they would refuse. What the names taken so far hold:
struct ZipNamesSeen {
    std::unordered_map<std::string, std::string> names_by_key;  // file_system_name_key -> the name
    std::unordered_set<std::string> folder_keys;               // name_key of every folder, '/' at its end
    std::vector<std::string> files;
};
// False, with the refusal and its Spanish message, when the name is refused;
// else `cleaned` is the name as it is unpacked (empty for the folder the
// archive is unpacked into, which is passed over).
bool take_zip_name(ZipNamesSeen& seen, const std::string& name, std::string& cleaned, ZipRefusal& why,
                   std::string& message);
// Once every name is taken: false when a file is named where another member
// needs a folder.
bool zip_names_fit(const ZipNamesSeen& seen, ZipRefusal& why, std::string& message);

// A member's name as UTF-8, from its central record: the Unicode path extra
// field (0x7075) when it is there and was made from this very name (its
// CRC-32 matches the name's bytes); else the name as UTF-8 when the UTF-8
// flag says so, or when it is valid UTF-8 holding bytes above ASCII (as zip
// tools of other systems store names without the flag, where a name in a
// Windows code page is almost never valid UTF-8); else the name converted
// from the OEM code page. `extra` is the record's extra field.
std::string zip_member_name(const std::string& raw_name, bool utf8_flag, std::string_view extra,
                            OemNameConverter oem_to_utf8);

// Every member in central-directory order, or false with a Spanish message
// saying why the archive is refused. `entries` is emptied first. Member names
// are read by zip_member_name and come cleaned by clean_zip_path
// (foundation/name_rules.h); a member that cleans to nothing ("./") is left
// out. The whole directory is checked
// (names, headers, caps, methods, members lying apart) before any member is
// unpacked, so a fault found there is reported before a damaged member.
bool read_zip_archive(const std::string& archive, std::vector<ZipEntry>& entries, std::string& message,
                      OemNameConverter oem_to_utf8, ZipRefusal* refusal = nullptr);

struct DosStamp {
    uint16_t time = 0;
    uint16_t date = (1 << 5) | 1;  // 1 January 1980
};
// Clocks before 1980 give the format's first moment, after 2107 its last.
DosStamp dos_stamp(int year, int month, int day, int hour, int minute, int second);

// The archive of the entries as stored members with UTF-8 names, every
// member stamped alike. False, with `archive` empty, when the entries do not
// fit the format's fields or would make an archive the reader refuses
// (more members, content or bytes than its caps).
bool build_zip_archive(const std::vector<ZipEntry>& entries, DosStamp stamp, std::string& archive);
