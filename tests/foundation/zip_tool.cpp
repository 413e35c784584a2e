// Host command-line driver of the deflate and .zip code, for the scripts that
// check it against other zip tools:
//   zip_tool extract ARCHIVE FOLDER   members as FOLDER/<n>, names in FOLDER/index.txt
//   zip_tool make ARCHIVE FOLDER      an archive of the folder's tree
//   zip_tool inflate (INPUT OUTPUT SIZE)...  raw deflate streams of declared sizes,
//                                     printing "ok" or "failed" for each
// Failures print the message on standard error and exit with 1.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "foundation/deflate.h"
#include "foundation/zip_format.h"

namespace fs = std::filesystem;

namespace {

// Code page 437, the OEM code page of an English Windows, above ASCII.
const uint16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Bytes below 0x80 are kept and the others go through the table, whose 16-bit values need at most
// three UTF-8 bytes. 0x80 maps to 0x00C7 and gives C3 87; 0x9E maps to 0x20A7 and gives E2 82 A7.
std::string cp437_to_utf8(const std::string& text) {
    std::string out;
    // The unsigned type matters: where char is signed, a byte such as 0x80 would be negative and
    // pass for ASCII.
    for (unsigned char c : text) {
        const uint32_t u = c < 0x80 ? c : kCp437High[c - 0x80];
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | u >> 6);
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | u >> 12);
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// Returns false when the file can't be opened. An empty file leaves bytes empty and still
// succeeds. Binary mode keeps Windows from changing line ends.
bool read_file(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return true;
}

// A file that couldn't be opened gives false too, because the stream stays in its failed state
// through the write.
bool write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Returns the exit code, so that a command can end with "return fail(...)".
int fail(const std::string& message) {
    std::cerr << message << "\n";
    return 1;
}

// Members are written under their position in the archive, so their own names never become paths
// and two members of the same name don't overwrite each other. The names go to the index as lines
// such as "0", a tab and "a/b.txt".
int extract(const fs::path& archive_path, const fs::path& folder) {
    std::string archive;
    if (!read_file(archive_path, archive)) return fail("can't read " + archive_path.string());
    std::vector<ZipEntry> entries;
    std::string message;
    if (!read_zip_archive(archive, entries, message, cp437_to_utf8)) return fail(message);
    fs::create_directories(folder);
    std::string index;
    for (size_t i = 0; i < entries.size(); ++i) {
        index += std::to_string(i) + "\t" + entries[i].name + "\n";
        if (!write_file(folder / std::to_string(i), entries[i].data)) return fail("can't write a member");
    }
    return write_file(folder / "index.txt", index) ? 0 : fail("can't write the index");
}

int make(const fs::path& archive_path, const fs::path& folder) {
    std::vector<fs::path> paths;
    for (const auto& item : fs::recursive_directory_iterator(folder)) paths.push_back(item.path());
    // Directory iteration has no set order; sorting gives the same member order on each run and
    // puts a folder before what it holds.
    std::sort(paths.begin(), paths.end());
    std::vector<ZipEntry> entries;
    for (const fs::path& path : paths) {
        ZipEntry entry;
        // generic_string separates with "/" on Windows too. FOLDER/a/b.txt becomes "a/b.txt", and
        // the folder itself "a/" with no data.
        entry.name = fs::relative(path, folder).generic_string();
        if (fs::is_directory(path)) entry.name += "/";
        else if (!read_file(path, entry.data)) return fail("can't read " + path.string());
        entries.push_back(std::move(entry));
    }
    std::string archive;
    // A fixed time stamp instead of the files' own, so the archive doesn't depend on when they
    // were written.
    if (!build_zip_archive(entries, dos_stamp(2024, 5, 17, 13, 45, 30), archive))
        return fail("no se puede escribir el .zip");
    return write_file(archive_path, archive) ? 0 : fail("can't write " + archive_path.string());
}

// Each stream on its own line of output: "ok" or "failed".
int inflate(int count, char** triples) {
    // Takes the arguments in threes: input path, output path, size. A stream that doesn't decode
    // is reported and the loop goes on, with 0 still returned; a file that can't be read or
    // written ends the whole run with 1.
    for (int i = 0; i + 2 < count; i += 3) {
        std::string input;
        if (!read_file(triples[i], input)) return fail(std::string("can't read ") + triples[i]);
        std::string output;
        InflateState state;
        state.input = reinterpret_cast<const unsigned char*>(input.data());
        state.input_length = input.size();
        state.output = &output;
        // The declared size is handed over as the limit on the output. Text that isn't a number
        // reads as 0.
        state.output_limit = std::strtoull(triples[i + 2], nullptr, 10);
        const bool ok = decode_deflate(state);
        // Nothing is written for a failed stream, so an output file from an earlier run would stay
        // as it was.
        if (ok && !write_file(triples[i + 1], output)) return fail(std::string("can't write ") + triples[i + 1]);
        std::cout << (ok ? "ok" : "failed") << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "extract" && argc == 4) return extract(argv[2], argv[3]);
    if (command == "make" && argc == 4) return make(argv[2], argv[3]);
    // The count after the command must be a multiple of three, at least one triple: argc 5 is one
    // stream, argc 8 two.
    if (command == "inflate" && argc >= 5 && (argc - 2) % 3 == 0) return inflate(argc - 2, argv + 2);
    std::cerr << "usage: zip_tool extract|make ARCHIVE FOLDER | inflate (INPUT OUTPUT SIZE)...\n";
    // 2 for wrong usage, to tell it from the 1 of a command that failed.
    return 2;
}
