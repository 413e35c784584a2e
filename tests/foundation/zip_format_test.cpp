// Reading and building .zip archives in memory; also runs in the host build.
#include "foundation/zip_format.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/crc32.h"
#include "tests/foundation/deflate_stream.h"
#include "tests/foundation/zip_raw_archive.h"

namespace {

// Stands in for the OEM code page: bytes above ASCII become %XX, so a test
// sees whether a name went through it.
std::string marked_oem(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Walks the bytes as unsigned: as signed chars, those above ASCII would be negative, pass the
    // test below and come out unmarked.
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // High half first, so 0xA4 becomes %A4.
        out += '%';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// What one in-memory read gave. ok has no default and means nothing until read() has set it.
struct ReadResult {
    bool ok;
    std::vector<ZipEntry> entries;
    std::string message;
};

// Passes marked_oem as the name converter and leaves out the optional ZipRefusal. Tests that check
// failure codes call read_zip_archive themselves.
ReadResult read(const std::string& bytes) {
    ReadResult r;
    r.ok = read_zip_archive(bytes, r.entries, r.message, marked_oem);
    return r;
}

ReadResult read(const RawArchive& archive) { return read(build_raw_archive(archive)); }

// Sets the members alone; a test that needs a comment, a tail or a false count changes those
// fields afterwards.
RawArchive members_of(std::vector<RawMember> members) {
    RawArchive archive;
    archive.members = std::move(members);
    return archive;
}

// The expected texts are spelled out here rather than taken from the reader, so a change of
// wording there shows up as a failing test.
const char* const kNotAZip = "no es un .zip (o est\xC3\xA1 incompleto)";
const char* const kBroken = "el .zip est\xC3\xA1 roto";
const char* const kTooMany = "tiene demasiados archivos";
const char* const kTooBig = "es demasiado grande";
// The literal is split after \xB1 because a hex escape takes in every hex digit that follows, and
// the "a" would become part of it. Other literals in these tests are split for the same reason.
const char* const kEncrypted = "est\xC3\xA1 cifrado (con contrase\xC3\xB1" "a)";
const char* const kMethod = "usa una compresi\xC3\xB3n que el kit no lee (gu\xC3\xA1rdalo como .zip normal)";
// The name is quoted with backslashes already turned into slashes, but otherwise uncleaned:
// "a\..\b" is told as "a/../b", and "./." stays "./.".
std::string dangerous(const std::string& name) {
    return "trae un archivo con una ruta peligrosa (\xC2\xAB" + name + "\xC2\xBB): no se abre";
}
// part is the single file or folder name at fault and name is the whole path, as with "CON.json"
// in "mods/CON.json".
std::string not_for_windows(const std::string& part, const std::string& name) {
    return "trae un nombre que Windows no admite (\xC2\xAB" + part + "\xC2\xBB en \xC2\xAB" + name +
           "\xC2\xBB): no se abre";
}
// Takes the cleaned name, since that is where the two meet: "./a.txt" and "a.txt" are both told as
// "a.txt".
std::string twice(const std::string& name) {
    return "trae dos veces el archivo \xC2\xAB" + name + "\xC2\xBB: no se abre";
}
// Takes the name without a closing slash, in the spelling of the member that is a file: "Mods"
// beside "mods/a.json" is told as "Mods".
std::string file_and_folder(const std::string& name) {
    return "\xC2\xAB" + name + "\xC2\xBB es a la vez un archivo y una carpeta: no se abre";
}
// Both names are cleaned but keep their own case, in archive order.
std::string case_only(const std::string& first, const std::string& second) {
    return "trae dos archivos cuyos nombres s\xC3\xB3lo se distinguen en may\xC3\xBAsculas y min\xC3\xBAsculas (\xC2\xAB" +
           first + "\xC2\xBB y \xC2\xAB" + second + "\xC2\xBB): no se abre";
}
// Names the two members in the order of their data in the archive.
std::string overlapping(const std::string& first, const std::string& second) {
    return "varios archivos comparten los mismos datos (\xC2\xAB" + first + "\xC2\xBB y \xC2\xAB" + second +
           "\xC2\xBB): no se abre";
}
// For content that came out but does not match the directory, by size or by CRC. A deflate stream
// that breaks off, or that holds more than was declared, gets the undecodable text instead.
std::string damaged(const std::string& name) { return "\xC2\xAB" + name + "\xC2\xBB est\xC3\xA1 da\xC3\xB1" "ado"; }
std::string undecodable(const std::string& name) { return "no se puede descomprimir \xC2\xAB" + name + "\xC2\xBB"; }

// Works on a copy, so one good member can serve many cases. The plain function pointer accepts
// just lambdas that capture nothing.
RawMember with(RawMember m, void (*change)(RawMember&)) {
    change(m);
    return m;
}

// One bad archive and the full text it must be refused with. The label is shown when a check
// fails, as the archive bytes would tell a reader little.
struct RefusalCase {
    const char* label;
    std::string archive;
    std::string message;
};

TEST(ZipRead, RefusalsAndTheirMessages) {
    const RawMember good = stored_member("a.txt", "abc");
    auto archive = [](std::vector<RawMember> members) { return build_raw_archive(members_of(std::move(members))); };
    // Builds an archive without members whose end record claims the given count and directory
    // offset, to test those claims on their own.
    auto declaring = [](int64_t count, int64_t directory_offset) {
        RawArchive a;
        a.count = count;
        a.directory_offset = directory_offset;
        return build_raw_archive(a);
    };
    const std::string end_record = declaring(0, 0);
    // A declared size past the cap on its own; one that passes it only
    // together with the member before it; and one that reaches it exactly.
    RawMember huge = deflated_member("big.bin", "x");
    // The largest value the 32-bit size field holds, over the cap without help from another
    // member.
    huge.declared_size = 0xFFFFFFFFu;
    RawMember rest_plus_one = deflated_member("b.bin", "x");
    // Follows "good", which declares 3 bytes: 3 + (cap - 3 + 1) is the cap plus one, though this
    // member alone stays under it.
    rest_plus_one.declared_size = static_cast<uint32_t>(kZipContentCap - 3 + 1);
    RawMember rest = deflated_member("whole.bin", "x");
    // Here the sum is 3 + (cap - 3), exactly the cap, so the size test lets it through. The read
    // then fails later, because the stream unpacks to one byte instead of the declared size.
    rest.declared_size = static_cast<uint32_t>(kZipContentCap - 3);
    // Most cases spoil one thing in a good archive, so the message can come from that fault alone.
    // The case one past the end counts what follows the local header and name of a.txt: 3 bytes of
    // data, a central record of 46 + 5 and an end record of 22, 76 in all. A packed size of 77 is
    // thus the smallest that does not fit.
    const RefusalCase cases[] = {
        {"21 bytes", std::string(21, '\0'), kNotAZip},
        {"22 bytes without an end record", std::string(22, 'x'), kNotAZip},
        {"end record too far from the end", end_record + std::string(65537, ' '), kNotAZip},
        {"more than 20,000 members declared", declaring(20001, 0), kTooMany},
        {"65,535 members declared", declaring(65535, 0), kTooMany},
        {"20,000 members declared, none there", declaring(20000, 0), kBroken},
        {"directory offset past the end", declaring(1, 0xFFFFFFFF), kBroken},
        {"directory offset inside the end record", declaring(1, 4), kBroken},
        {"wrong central signature", archive({with(good, [](RawMember& m) { m.central_signature = 0x02014B51; })}),
         kBroken},
        {"name past the end", [] {
             std::string bytes = build_raw_archive(members_of({stored_member("n", "")}));
             const size_t central = bytes.find("PK\x01\x02");
             // Bytes 28 and 29 of a central record are the name length. Setting both to 0xFF
             // claims 65,535 bytes, far more than the archive has left.
             bytes[central + 28] = bytes[central + 29] = '\xFF';
             return bytes;
         }(),
         kBroken},
        {"local offset past the end", archive({with(good, [](RawMember& m) { m.local_offset = 0xFFFFFFFF; })}),
         kBroken},
        {"local offset near the end", archive({with(good, [](RawMember& m) { m.local_offset = 40; })}), kBroken},
        {"wrong local signature", archive({with(good, [](RawMember& m) { m.local_signature = 0x04034B51; })}),
         kBroken},
        {"local extra pushes the data out",
         archive({with(good, [](RawMember& m) { m.local_extra = std::string(4, 'e'); })}).replace(28, 2, "\xFF\xFF"),
         kBroken},
        {"packed size past the end",
         archive({with(good, [](RawMember& m) { m.packed_size = m.declared_size = 0xFFFFFFFF; })}), kBroken},
        {"packed size one past the end",
         archive({with(good, [](RawMember& m) { m.packed_size = m.declared_size = 3 + 46 + 5 + 22 + 1; })}),
         kBroken},
        {"dangerous name", archive({stored_member("../evil.dll", "x")}), dangerous("../evil.dll")},
        {"dangerous name with backslashes", archive({stored_member("a\\..\\b", "x")}), dangerous("a/../b")},
        {"device name", archive({stored_member("mods/CON.json", "x")}), not_for_windows("CON.json", "mods/CON.json")},
        {"same name twice", archive({good, good}), twice("a.txt")},
        {"same name in another case", archive({good, stored_member("A.TXT", "x")}), case_only("a.txt", "A.TXT")},
        {"same name once cleaned", archive({stored_member("./a.txt", "1"), good}), twice("a.txt")},
        {"same name with other slashes",
         archive({stored_member("d/x", "1"), stored_member("d\\x", "2")}), twice("d/x")},
        {"a file and a folder of one name", archive({stored_member("a", "1"), stored_member("a/", "")}),
         file_and_folder("a")},
        {"a file where another member needs a folder",
         archive({stored_member("mods/items/x.json", "[]"), stored_member("mods/items", "1")}),
         file_and_folder("mods/items")},
        {"a file and a folder differing in case",
         archive({stored_member("Mods", "1"), stored_member("mods/a.json", "[]")}), file_and_folder("Mods")},
        {"same folder twice", archive({stored_member("d/", ""), stored_member("D/", "")}), case_only("d/", "D/")},
        {"names differing in case once cleaned",
         archive({stored_member("./Mods/a.json", "1"), stored_member("mods//a.json", "2")}),
         case_only("Mods/a.json", "mods/a.json")},
        {"a name that cleans to no file", archive({stored_member("./.", "x")}), dangerous("./.")},
        {"members sharing one local header", archive({good, with(stored_member("b.txt", "abc"), [](RawMember& m) {
             // Points b.txt at the header of a.txt, which sits at the start of the archive. The
             // content is the same too, so size and CRC would match and the shared place is the
             // fault left to find.
             m.local_offset = 0;
         })}),
         overlapping("a.txt", "b.txt")},
        {"a member whose data runs into the next header",
         archive({with(stored_member("a.txt", "abc"), [](RawMember& m) { m.packed_size = m.declared_size = 4; }),
                  stored_member("b.txt", "xyz")}),
         overlapping("a.txt", "b.txt")},
        {"broken UTF-8 names that become the same",
         archive({stored_member("a\xFF", "1"), stored_member("a\xFE", "2")}), twice("a\xEF\xBF\xBD")},
        {"encrypted", archive({with(good, [](RawMember& m) { m.flags |= 1; })}), kEncrypted},
        {"declared size past the cap", archive({huge}), kTooBig},
        {"declared sizes past the cap together", archive({good, rest_plus_one}), kTooBig},
        {"declared sizes at the cap", archive({good, rest}), damaged("whole.bin")},
        {"unknown method", archive({with(good, [](RawMember& m) { m.method = 12; })}), kMethod},
        {"deflate stream that fails", archive({with(deflated_member("d.bin", "abc"), [](RawMember& m) {
             // The low three bits of 0x07 mark a final block of type 3, which deflate reserves, so
             // decoding fails at once.
             m.payload = "\x07";
             m.packed_size = 1;
         })}),
         undecodable("d.bin")},
        {"deflate stream cut short", archive({with(deflated_member("d.bin", "abcdef"), [](RawMember& m) {
             // Drops the last packed byte from the declared length, so the stream ends before its
             // final block does.
             m.packed_size -= 1;
         })}),
         undecodable("d.bin")},
        {"deflate stream longer than declared",
         archive({with(deflated_member("d.bin", "abcdef"), [](RawMember& m) { m.declared_size = 5; })}),
         undecodable("d.bin")},
        {"deflate stream shorter than declared",
         archive({with(deflated_member("d.bin", "abcdef"), [](RawMember& m) { m.declared_size = 7; })}),
         damaged("d.bin")},
        {"stored sizes differ", archive({with(stored_member("s.txt", "abcd"), [](RawMember& m) { m.packed_size = 3; })}),
         damaged("s.txt")},
        {"stored sizes differ, declared past the data",
         archive({with(good, [](RawMember& m) { m.declared_size = 1000000; })}), damaged("a.txt")},
        {"wrong CRC", archive({with(good, [](RawMember& m) { m.crc ^= 1; })}), damaged("a.txt")},
        {"wrong CRC, deflated", archive({with(deflated_member("d.bin", "abc"), [](RawMember& m) { m.crc = 0; })}),
         damaged("d.bin")},
    };
    // Uses EXPECT rather than ASSERT, so one wrong case does not hide those after it.
    for (const RefusalCase& c : cases) {
        const ReadResult r = read(c.archive);
        EXPECT_FALSE(r.ok) << c.label;
        EXPECT_EQ(r.message, c.message) << c.label;
    }
}

TEST(ZipRead, OverlappingMembersAreRefusedBeforeAnyIsUnpacked) {
    // Many members reading one deflated block: each small in its own right,
    // together far more than the archive holds. Refused at once, with a code
    // the import words for the player, and naming the first two by place.
    const std::string block(100000, 'v');
    // The first member is the real one; its header stands at offset 0, which the copies below
    // point to.
    std::vector<RawMember> members = {deflated_member("mods/m0.vox", block)};
    for (int i = 1; i < 2000; ++i) {
        RawMember copy = members[0];
        copy.name = "mods/m" + std::to_string(i) + ".vox";
        // All 2,000 members now claim the same 100,000 bytes, which would unpack to 200,000,000.
        copy.local_offset = 0;
        members.push_back(copy);
    }
    std::vector<ZipEntry> entries;
    std::string message;
    ZipRefusal refusal;
    EXPECT_FALSE(read_zip_archive(build_raw_archive(members_of(members)), entries, message, marked_oem, &refusal));
    EXPECT_EQ(message, overlapping("mods/m0.vox", "mods/m1.vox"));
    EXPECT_EQ(refusal.failure, ZipFailure::MembersOverlap);
    EXPECT_EQ(refusal.member, "mods/m0.vox");
    EXPECT_EQ(refusal.other_member, "mods/m1.vox");
    // A refusal hands back no entries, not even those of members that were sound.
    EXPECT_TRUE(entries.empty());

    // Members side by side, a folder's damaged header aside, read as before.
    RawMember folder = stored_member("mods/", "");
    // The folder claims the header of "a" as its own. That is no overlap, since a folder has no
    // data to read and its local offset is not followed.
    folder.local_offset = 0;
    EXPECT_TRUE(read_zip_archive(build_raw_archive(members_of({stored_member("a", "1"), folder, stored_member("b", "")})),
                                 entries, message, marked_oem, &refusal))
        << message;
    // refusal still held MembersOverlap from the first read, so this also shows that a successful
    // read resets it.
    EXPECT_EQ(refusal.failure, ZipFailure::None);
}

// One refusal object goes through all the reads, so each check also shows that the call replaced
// what the last one left. Where two members clash, member is the earlier of the two in these
// archives.
TEST(ZipRead, RefusalCodesOfThePairs) {
    std::vector<ZipEntry> entries;
    std::string message;
    ZipRefusal refusal;
    EXPECT_FALSE(read_zip_archive(build_raw_archive(members_of({stored_member("Items/A.json", "1"),
                                                                stored_member("items/a.JSON", "2")})),
                                  entries, message, marked_oem, &refusal));
    EXPECT_EQ(refusal.failure, ZipFailure::NamesDifferInCaseOnly);
    EXPECT_EQ(refusal.member, "Items/A.json");
    EXPECT_EQ(refusal.other_member, "items/a.JSON");
    EXPECT_FALSE(read_zip_archive(build_raw_archive(members_of({stored_member("../x", "1")})), entries, message,
                                  marked_oem, &refusal));
    EXPECT_EQ(refusal.failure, ZipFailure::DangerousName);
    EXPECT_EQ(refusal.member, "../x");
    EXPECT_FALSE(read_zip_archive(build_raw_archive(members_of({stored_member("a/b", "1"), stored_member("a/b", "2")})),
                                  entries, message, marked_oem, &refusal));
    EXPECT_EQ(refusal.failure, ZipFailure::DuplicateMember);
    // Both names are equal here, so member alone says everything.
    EXPECT_EQ(refusal.member, "a/b");
    EXPECT_FALSE(read_zip_archive(build_raw_archive(members_of({stored_member("a/b", "1"), stored_member("a/b/c", "2")})),
                                  entries, message, marked_oem, &refusal));
    EXPECT_EQ(refusal.failure, ZipFailure::FileAndFolder);
    // The member told is the file "a/b", not "a/b/c", which merely needs a folder of that name.
    EXPECT_EQ(refusal.member, "a/b");
    // One file or folder name of more UTF-16 units than Windows takes; a
    // letter beyond the BMP counts two.
    const std::string emoji = "\xF0\x9F\x98\x80";
    // The limit is 255 units for each part between slashes, not for the whole path. 254 letters
    // and the emoji make 256 and are refused; 253 and the emoji make 255 and pass, although they
    // take 257 bytes in UTF-8.
    for (const auto& [name, refused] : {std::pair{std::string(255, 'n'), false}, {std::string(256, 'n'), true},
                                        {"a/" + std::string(254, 'n') + emoji, true},
                                        {"a/" + std::string(253, 'n') + emoji + "/b", false},
                                        {std::string(256, 'n') + "/b", true}}) {
        EXPECT_EQ(read_zip_archive(build_raw_archive(members_of({stored_member(name, "1")})), entries, message,
                                   marked_oem, &refusal),
                  !refused)
            << name;
        EXPECT_EQ(refusal.failure, refused ? ZipFailure::NameTooLong : ZipFailure::None) << name;
    }
    // Looks at what the last case of the loop left behind, so a case added after it would change
    // the name expected here.
    EXPECT_EQ(refusal.member, std::string(256, 'n') + "/b");
    // Names that share only a beginning are no clash.
    EXPECT_TRUE(read_zip_archive(build_raw_archive(members_of({stored_member("a/b", "1"), stored_member("a/bc/d", "2"),
                                                               stored_member("a/", "")})),
                                 entries, message, marked_oem, &refusal))
        << message;
}

// Letters beyond ASCII fold as the file system folds them: such twins would
// unpack to one file, the second silently over the first.
TEST(ZipRead, TwinsBeyondAscii) {
    // twins tells whether the two names must be taken for one file.
    struct Case {
        const char* first;
        const char* second;
        bool twins;
    };
    // Folding goes letter by letter: a pair counts when a single letter stands for a single
    // letter, so the one-letter ß never meets the two of SS. The folder case shows that the fold
    // covers the whole path and not just the file name.
    const Case cases[] = {
        {"mods/items/\xC3\x91u.json", "mods/items/\xC3\xB1u.json", true},      // Ñu, ñu
        {"\xC3\x89pica/a.json", "\xC3\xA9pica/a.json", true},                  // a folder: Épica, épica
        {"mods/\xCF\x83.json", "mods/\xCE\xA3.json", true},                     // σ, Σ
        {"mods/stra\xC3\x9F" "e.json", "mods/STRASSE.json", false},            // ß stays apart from SS
        {"mods/\xC4\xB1.json", "mods/I.json", false},                           // ı stays apart from I
    };
    for (const Case& c : cases) {
        std::vector<ZipEntry> entries;
        std::string message;
        ZipRefusal refusal;
        // This local hides the read() helpers inside the loop; the full call is needed here for
        // the refusal.
        const bool read = read_zip_archive(
            build_raw_archive(members_of({stored_member(c.first, "1"), stored_member(c.second, "2")})), entries,
            message, marked_oem, &refusal);
        EXPECT_EQ(read, !c.twins) << c.second << ": " << message;
        EXPECT_EQ(refusal.failure, c.twins ? ZipFailure::NamesDifferInCaseOnly : ZipFailure::None) << c.second;
        if (c.twins) {
            // The names come back as the archive spells them, not in their folded form, so a
            // player can find both.
            EXPECT_EQ(refusal.member, c.first);
            EXPECT_EQ(refusal.other_member, c.second);
        }
    }
}

// A Unicode path extra field (0x7075) of the given version, made from
// `made_from`, holding `utf8`.
std::string unicode_path_extra(const std::string& made_from, const std::string& utf8, char version = 1) {
    // The checksum is taken over the name as stored in the record. It ties the field to that name:
    // if a tool renames the member but keeps the field, the two no longer match and the field is
    // ignored.
    const uint32_t crc = zip_crc32(made_from);
    std::string data(1, version);
    // Appends the CRC low byte first, the byte order of zip fields.
    for (int shift = 0; shift < 32; shift += 8) data += static_cast<char>((crc >> shift) & 0xFF);
    data += utf8;
    // The id 0x7075, low byte first.
    std::string extra = "\x75\x70";
    // The length covers the version byte, the CRC and the name, but not the id or the length
    // itself. An empty name gives 1 + 4 = 5.
    extra += static_cast<char>(data.size() & 0xFF);
    extra += static_cast<char>(data.size() >> 8);
    return extra + data;
}

TEST(ZipRead, MemberNamesInEachForm) {
    // "Cañón Élite/lanza_cañón.vox" as the zip tools of each system store it.
    const std::string utf8 = "Ca\xC3\xB1\xC3\xB3n \xC3\x89lite/lanza_ca\xC3\xB1\xC3\xB3n.vox";
    const std::string oem = "Ca\xA4\xA2n \x90lite/lanza_ca\xA4\xA2n.vox";  // code page 850, as Explorer's
    // What marked_oem makes of the bytes above. Seeing the % marks proves that the name was sent
    // through the converter.
    const std::string oem_read = "Ca%A4%A2n %90lite/lanza_ca%A4%A2n.vox";
    // A block of another kind (an extended timestamp) before the one read.
    const std::string timestamp = std::string("\x55\x54\x05\x00\x01", 5) + "\x10\x20\x30\x40";
    // raw_name is what the central record stores, extra is its extra field, and read_as is the
    // name the reader must give.
    struct Case {
        const char* label;
        std::string raw_name;
        uint16_t flags;
        std::string extra;
        std::string read_as;
    };
    // Together the cases fix an order of choice. A Unicode path field wins, even over a flagged
    // name, if its version is 1, its CRC matches and it holds a name. Otherwise a name that is
    // flagged or valid UTF-8 is kept, and the rest go through the code page. The field cut to 12
    // bytes keeps its 9 bytes of id, length, version and CRC and just 3 of the name's 32, while
    // its length still claims them all.
    const Case cases[] = {
        {"flagged UTF-8", utf8, 0x0800, "", utf8},
        {"UTF-8 without the flag, as the zip tools of Linux and macOS store it", utf8, 0, "", utf8},
        {"the OEM code page, as Explorer stores it", oem, 0, "", oem_read},
        {"plain ASCII without the flag", "mods/items/a.json", 0, "", "mods/items/a.json"},
        {"UTF-8 but for one byte is no UTF-8", "Ca\xC3\xB1on\xA4.vox", 0, "", "Ca%C3%B1on%A4.vox"},
        {"an OEM name with a Unicode path field made from it", oem, 0, unicode_path_extra(oem, utf8), utf8},
        {"the field after a block of another kind", oem, 0, timestamp + unicode_path_extra(oem, utf8), utf8},
        {"the field made from another name", oem, 0, unicode_path_extra("other", utf8), oem_read},
        {"the field of an unknown version", oem, 0, unicode_path_extra(oem, utf8, 2), oem_read},
        {"the field cut short by the extra field's end", oem, 0, unicode_path_extra(oem, utf8).substr(0, 12),
         oem_read},
        {"the field with no name in it", oem, 0, unicode_path_extra(oem, ""), oem_read},
        {"the field holding broken UTF-8", oem, 0, unicode_path_extra(oem, "Ca\xFFn.vox"), "Ca\xEF\xBF\xBDn.vox"},
        {"a flagged name with a field made from it", "plain.vox", 0x0800, unicode_path_extra("plain.vox", utf8),
         utf8},
    };
    for (const Case& c : cases) {
        RawMember member = stored_member(c.raw_name, "v");
        member.flags = c.flags;
        // The field goes into the central record, from which the reader takes the name.
        member.central_extra = c.extra;
        const ReadResult r = read(members_of({member}));
        // Stops the test on a refusal, since the checks below index the first entry.
        ASSERT_TRUE(r.ok) << c.label << ": " << r.message;
        ASSERT_EQ(r.entries.size(), 1u) << c.label;
        EXPECT_EQ(r.entries[0].name, c.read_as) << c.label;
        EXPECT_EQ(r.entries[0].data, "v") << c.label;
    }
}

TEST(ZipRead, NamesWindowsCantHoldAreToldFromPathsThatClimbOut) {
    struct Case {
        const char* name;
        ZipFailure failure;
        const char* part;  // the name Windows can't hold
        bool part_is_folder;
    };
    // A path that climbs out or starts at a root or drive is dangerous even if it also holds a
    // name Windows refuses, as "¿Hachas?/../../a.json" does. In those cases no single part is at
    // fault, so part is empty and the folder mark false.
    const Case cases[] = {
        {"\xC2\xBFHachas?/mods/items/a.json", ZipFailure::NameNotForWindows, "\xC2\xBFHachas?", true},
        {"Hachas: Edici\xC3\xB3n/mods/items/a.json", ZipFailure::NameNotForWindows, "Hachas: Edici\xC3\xB3n", true},
        {"Hachas /mods/items/a.json", ZipFailure::NameNotForWindows, "Hachas ", true},
        {"Hachas./", ZipFailure::NameNotForWindows, "Hachas.", true},
        {"mods/items/aux.json", ZipFailure::NameNotForWindows, "aux.json", false},
        {"./mods/a|b.json", ZipFailure::NameNotForWindows, "a|b.json", false},
        {"mods/tab\there/a.json", ZipFailure::NameNotForWindows, "tab\there", true},
        {"../mods/a.json", ZipFailure::DangerousName, "", false},
        {"\xC2\xBFHachas?/../../a.json", ZipFailure::DangerousName, "", false},
        {"/etc/a.json", ZipFailure::DangerousName, "", false},
        {"\\x\\a.json", ZipFailure::DangerousName, "", false},
        {"c:/x.json", ZipFailure::DangerousName, "", false},
        {"C:x.json", ZipFailure::DangerousName, "", false},
        {"./c:/x.json", ZipFailure::DangerousName, "", false},
    };
    for (const Case& c : cases) {
        std::vector<ZipEntry> entries;
        std::string message;
        ZipRefusal refusal;
        EXPECT_FALSE(read_zip_archive(build_raw_archive(members_of({stored_member(c.name, "[]")})), entries, message,
                                      marked_oem, &refusal))
            << c.name;
        EXPECT_EQ(refusal.failure, c.failure) << c.name << ": " << message;
        EXPECT_EQ(refusal.name, c.part) << c.name;
        EXPECT_EQ(refusal.name_is_folder, c.part_is_folder) << c.name;
        std::string member = c.name;
        // The member is reported with slashes turned but not cleaned: "./mods/a|b.json" keeps its
        // "./".
        std::replace(member.begin(), member.end(), '\\', '/');
        EXPECT_EQ(refusal.member, member) << c.name;
    }
}

TEST(ZipRead, TestsRunInOrder) {
    // The first failing test names the fault: broken before dangerous,
    // dangerous before encrypted, the cap before the method.
    RawMember dangerous_encrypted = stored_member("../x", "1");
    // Sets the encryption bit on top of what stored_member chose, leaving the other flags as they
    // were.
    dangerous_encrypted.flags |= 1;
    RawMember big_unknown = stored_member("b", "1");
    big_unknown.method = 99;
    // 300 MiB is over the content cap by itself. The member also has an unknown method and sizes
    // that differ, so three faults compete for the message.
    big_unknown.declared_size = 300 * 1024 * 1024;
    RawMember bad_signature = stored_member("ok", "1");
    // The unreadable record stands between a good member and a dangerous one.
    bad_signature.central_signature = 0;
    EXPECT_EQ(read(members_of({dangerous_encrypted})).message, dangerous("../x"));
    EXPECT_EQ(read(members_of({big_unknown})).message, kTooBig);
    EXPECT_EQ(read(members_of({stored_member("ok", "1"), bad_signature, stored_member("../x", "1")})).message,
              kBroken);
}

TEST(ZipRead, EndRecordSearch) {
    RawArchive a = members_of({stored_member("a.txt", "abc")});
    // The end record no longer closes the archive, so the reader has to search backwards for it.
    a.comment = "a comment after the end record";
    ReadResult r = read(a);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries[0].data, "abc");

    // The comment length is a 16-bit field, so 65,535 is the most it can state.
    a.comment = std::string(65535, 'c');
    EXPECT_TRUE(read(a).ok) << "longest comment";
    a.comment.clear();
    // The comment is empty now, so these bytes follow the end record without being declared by it.
    // The reader accepts such a tail as long as the record is within reach.
    a.tail = std::string(65536, 't');
    EXPECT_TRUE(read(a).ok) << "end record at the farthest place looked at";
    a.tail += "t";
    EXPECT_EQ(read(a).message, kNotAZip) << "one byte farther";
}

TEST(ZipRead, MembersAsTheDirectoryGivesThem) {
    RawMember oem = stored_member("caf\x82/\xA4.txt", "oem");
    oem.flags = 0;
    RawMember local_zero = deflated_member("streamed.json", "{\"k\": 1}");
    // Bit 3 says that the sizes come after the data. With zeros in the local header, the reader
    // must take them from the central directory, or it would unpack nothing.
    local_zero.flags |= 8;
    local_zero.local_sizes_zero = true;
    RawMember damaged_folder = stored_member("folder/", "");
    // Lies far outside the archive. For a file this would be a broken .zip; for a folder there is
    // nothing to fetch from there.
    damaged_folder.local_offset = 0xFFFFFFF0;
    RawMember extras = stored_member("extras.txt", "e");
    // The two extra fields differ in length, 9 bytes here and 5 in the central record. Where the
    // data starts depends on the local one; going by the central length would begin 4 bytes too
    // early.
    extras.local_extra = std::string(9, 'L');
    extras.central_extra = std::string(5, 'C');
    extras.comment = "member comment";
    const RawArchive archive = members_of({
        stored_member("mods\\items\\a.json", "[1]"),
        oem,
        stored_member("utf8/\xC3\xB1" "and\xC3\xBA.json", "u"),
        stored_member("broken \xFF.txt", "b"),
        local_zero,
        damaged_folder,
        extras,
        stored_member("empty.txt", ""),
        deflated_member("deflated.txt", "hello hello hello"),
        // As some tools write every name: the root folder first, then "./" before each name.
        stored_member("./", ""),
        stored_member("./dot/", ""),
        stored_member("./dot//x.json", "x"),
        stored_member(".\\dot\\.\\y.json", "y"),
    });
    const ReadResult r = read(archive);
    ASSERT_TRUE(r.ok) << r.message;
    // Twelve entries for thirteen members: "./" cleans to an empty name and is left out without a
    // refusal. The other names lose their "." parts and doubled slashes, and a flagged name with
    // broken UTF-8 gets U+FFFD in place of the bad byte.
    const std::pair<std::string, std::string> expected[] = {
        {"mods/items/a.json", "[1]"},
        {"caf%82/%A4.txt", "oem"},
        {"utf8/\xC3\xB1" "and\xC3\xBA.json", "u"},
        {"broken \xEF\xBF\xBD.txt", "b"},
        {"streamed.json", "{\"k\": 1}"},
        {"folder/", ""},
        {"extras.txt", "e"},
        {"empty.txt", ""},
        {"deflated.txt", "hello hello hello"},
        {"dot/", ""},
        {"dot/x.json", "x"},
        {"dot/y.json", "y"},
    };
    // Must stop on a mismatch, because the loop indexes expected by the entry number.
    ASSERT_EQ(r.entries.size(), std::size(expected));
    for (size_t i = 0; i < r.entries.size(); ++i) {
        EXPECT_EQ(r.entries[i].name, expected[i].first);
        EXPECT_EQ(r.entries[i].data, expected[i].second) << expected[i].first;
    }
}

TEST(ZipRead, EmptyArchiveAndEntriesEmptiedFirst) {
    // Stale content before both reads shows that the list is emptied on success as well as on
    // refusal.
    std::vector<ZipEntry> entries = {{"stale", "x"}};
    std::string message = "stale";
    EXPECT_TRUE(read_zip_archive(build_raw_archive({}), entries, message, marked_oem));
    EXPECT_TRUE(entries.empty());
    entries = {{"stale", "x"}};
    EXPECT_FALSE(read_zip_archive("short", entries, message, marked_oem));
    EXPECT_TRUE(entries.empty());
}

// A fixed time keeps the built bytes the same on each run. It packs to time 28079 (0x6DAF) and
// date 22705 (0x58B1), seen below as af6d and b158.
const DosStamp kStamp = dos_stamp(2024, 5, 17, 13, 45, 30);

TEST(ZipBuild, DosStamps) {
    struct Case {
        int y, mo, d, h, mi, s;
        uint16_t time, date;
    };
    // Time is hour << 11 | minute << 5 | second / 2, so 13:45:30 gives 26624 + 1440 + 15 = 28079
    // and second 31 gives the same. Years before 1980 become the first moment the format holds,
    // with date 1 << 5 | 1 = 33, and years after 2107 become the last, 23:59:58 on December 31,
    // 2107.
    const Case cases[] = {
        {2024, 5, 17, 13, 45, 30, 28079, 22705},
        {2024, 5, 17, 13, 45, 31, 28079, 22705},
        {1980, 1, 1, 0, 0, 0, 0, 33},
        {1979, 12, 31, 23, 59, 59, 0, 33},
        {1601, 1, 1, 0, 0, 0, 0, 33},
        {2107, 12, 31, 23, 59, 59, 49021, 65439},
        {2108, 1, 1, 0, 0, 0, 49021, 65439},
    };
    for (const Case& c : cases) {
        const DosStamp stamp = dos_stamp(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(stamp.time, c.time) << c.y;
        EXPECT_EQ(stamp.date, c.date) << c.y;
    }
}

// Spaces are there for the eye and are dropped first. The digits stand in file order, so numbers
// are written low byte first. An odd digit at the end would be ignored.
std::string hex_bytes(std::string hex) {
    std::erase(hex, ' ');
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

TEST(ZipBuild, ExactBytesOfAFolderAndAFile) {
    std::string archive;
    ASSERT_TRUE(build_zip_archive({{"a/", ""}, {"a/b.txt", "hi"}}, kStamp, archive));
    const std::string crc = hex_bytes("ac 2a 93 d8");  // zip_crc32("hi") = 0xD8932AAC
    // Checks the CRC typed in by hand above, so that a wrong checksum function is told apart from
    // a wrong layout.
    ASSERT_EQ(zip_crc32("hi"), 0xD8932AACu);
    // The offsets follow from the lengths: a/ takes 30 + 2 = 32 bytes, so the second header is at
    // 0x20, and 30 + 7 + 2 = 39 more put the directory at 71, or 0x47. Its size is 101, or 0x65.
    // In the last central record the first 20000000 is the file attribute and the second the
    // offset; the folder has attribute 0x10 and offset 0. The flag bytes 0008 are 0x0800, which
    // marks the names as UTF-8.
    const std::string expected =
        // local header of a/
        hex_bytes("504b0304 1400 0008 0000 af6d b158 00000000 00000000 00000000 0200 0000") + "a/" +
        // local header of a/b.txt and its bytes
        hex_bytes("504b0304 1400 0008 0000 af6d b158") + crc + hex_bytes("02000000 02000000 0700 0000") + "a/b.txt" +
        "hi" +
        // central records
        hex_bytes("504b0102 1400 1400 0008 0000 af6d b158 00000000 00000000 00000000 0200 0000 0000 0000 0000"
                  "10000000 00000000") +
        "a/" +
        hex_bytes("504b0102 1400 1400 0008 0000 af6d b158") + crc +
        hex_bytes("02000000 02000000 0700 0000 0000 0000 0000 20000000 20000000") + "a/b.txt" +
        // end record: 2 members, directory of 48 + 53 bytes at 32 + 39
        hex_bytes("504b0506 0000 0000 0200 0200 65000000 47000000 0000");
    EXPECT_EQ(archive, expected);

    const ReadResult r = read(archive);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0].name, "a/");
    EXPECT_EQ(r.entries[0].data, "");
    EXPECT_EQ(r.entries[1].name, "a/b.txt");
    EXPECT_EQ(r.entries[1].data, "hi");
}

TEST(ZipBuild, EmptyListIsTheEndRecordAlone) {
    std::string archive = "stale";
    ASSERT_TRUE(build_zip_archive({}, kStamp, archive));
    // 4 bytes of signature and 18 zeros make the 22 of an end record. The stale text is gone, so
    // the builder replaces its output rather than adding to it.
    EXPECT_EQ(archive, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    const ReadResult r = read(archive);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.entries.empty());
}

TEST(ZipBuild, RoundTripOfAwkwardContent) {
    // binary.vox holds the signature of an end record inside its content, which the reader must
    // not take for the real one. Its length is given as 9 because the literal contains zero bytes
    // and would otherwise end at the first.
    std::vector<ZipEntry> entries = {
        {"mods/", ""},
        {"mods/items/", ""},
        {"mods/items/espada_\xC3\xB1" "and\xC3\xBA.json", "{\"id\": \"espada\"}\r\n"},
        {"mods/binary.vox", std::string("\0PK\x05\x06\0\0\0\0", 9)},
        {"mods/empty.txt", ""},
        {"README.txt", std::string(100000, 'r')},
    };
    std::string all;
    // Covers each byte value once. The counter is an int, since an unsigned char would wrap at 255
    // and never end the loop.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    entries.push_back({"mods/all_bytes.bin", all});
    std::string archive;
    ASSERT_TRUE(build_zip_archive(entries, kStamp, archive));
    const ReadResult r = read(archive);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.entries.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(r.entries[i].name, entries[i].name);
        EXPECT_EQ(r.entries[i].data, entries[i].data) << entries[i].name;
    }
}

TEST(ZipBuild, FolderBytesAreNotWritten) {
    std::string archive;
    ASSERT_TRUE(build_zip_archive({{"d/", "stray bytes"}}, kStamp, archive));
    // Content is stored uncompressed, so the text would be found if it had been written anywhere.
    EXPECT_EQ(archive.find("stray"), std::string::npos);
    const ReadResult r = read(archive);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries[0].data, "");
}

TEST(ZipBuild, MostMembersTheReaderTakes) {
    std::vector<ZipEntry> entries;
    // Different names, since equal ones would be refused on reading as duplicates.
    for (int i = 0; i < 20000; ++i) entries.push_back({std::to_string(i) + ".txt", ""});
    std::string archive;
    ASSERT_TRUE(build_zip_archive(entries, kStamp, archive));
    const ReadResult r = read(archive);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.entries.size(), 20000u);

    entries.push_back({"one_more", ""});
    // One past the limit the reader keeps, so the builder cannot make an archive that the reader
    // would turn away. The output still held the good archive and must come back empty.
    EXPECT_FALSE(build_zip_archive(entries, kStamp, archive));
    EXPECT_TRUE(archive.empty());
}

TEST(ZipBuild, RefusesWhatTheFormatOrTheReaderCannotHold) {
    std::string archive;
    // The longest name the format holds, in names Windows takes (200 + '/').
    std::string longest;
    while (longest.size() + 201 <= 65535) longest += std::string(200, 'n') + "/";
    // The loop stops after 326 folders of 201 bytes, 65,526 in all, and this adds the missing 9.
    // The name thus ends in a letter and is a file, not a folder.
    longest += std::string(65535 - longest.size(), 'n');
    EXPECT_TRUE(build_zip_archive({{longest, "x"}}, kStamp, archive));
    EXPECT_TRUE(read(archive).ok);
    // 65,536 bytes no longer fit the 16-bit name length.
    EXPECT_FALSE(build_zip_archive({{longest + "n", "x"}}, kStamp, archive));
    EXPECT_TRUE(archive.empty());

    // More content than the reader takes, in one member and in two.
    std::vector<ZipEntry> big;
    big.push_back({"big.bin", std::string(kZipContentCap + 1, 'b')});
    EXPECT_FALSE(build_zip_archive(big, kStamp, archive));
    // Frees the first large string before the next two are made, which keeps the test from holding
    // twice the cap.
    big.clear();
    big.push_back({"half1.bin", std::string(kZipContentCap / 2, 'b')});
    // Each half is under the cap and the sum is one byte over it, so the builder has to add up the
    // sizes rather than test them one by one.
    big.push_back({"half2.bin", std::string(kZipContentCap / 2 + 1, 'b')});
    EXPECT_FALSE(build_zip_archive(big, kStamp, archive));
    EXPECT_TRUE(archive.empty());
}

}  // namespace
