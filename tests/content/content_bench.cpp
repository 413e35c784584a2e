// Not a test: the content listing and the settings file list against the
// floor of reading and parsing the same files once with the kit's JSON code.
//   content_bench.exe [repetitions]   (TALLERON_FIXTURES names the fixtures folder)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "content/content_files.h"
#include "content/settings_file_list.h"
#include "foundation/folder_tree.h"
#include "foundation/json_file.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "tests/content/content_support.h"

namespace {

// Measures elapsed time on a monotonic clock, so a change of the system time can't distort it. The
// work hands its results out through captured references.
double seconds_of(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes the times by value, so sorting leaves the caller's order alone. The vector must not be
// empty. With an even count the median is the upper of the two middle values: 4 times give index
// 2.
void report(const char* label, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-34s min %8.1f ms   median %8.1f ms\n", label, times.front() * 1000, times[times.size() / 2] * 1000);
}

// A file that fails to load is skipped and not counted, so the printed total shows whether the
// floor covered every file.
size_t parse_all(const std::wstring& root, const std::vector<std::wstring>& files) {
    size_t parsed = 0;
    for (const std::wstring& relative : files) {
        JsonValue value;
        if (load_json_file(join_path(root, relative), value)) ++parsed;
    }
    return parsed;
}

// Each file holds an array of two items, so a count of 2500 writes 5000 entries. The count is in
// the folder name, which keeps both sizes apart in one temporary folder.
ModRecord mod_of_files(const std::wstring& parent, int count) {
    const std::wstring root = parent + L"\\bench_" + std::to_wstring(count);
    make_folders(root + L"\\mods\\items", nullptr);
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        const std::string text = "[\r\n  {\"id\": \"it" + n + "a\", \"name\": \"Item " + n +
                                 " A\", \"maxStack\": 64, \"color\": \"stone\"},\r\n  {\"id\": \"it" + n +
                                 "b\", \"name\": \"Item " + n + " B\", \"category\": \"material\"}\r\n]\r\n";
        write_whole_file(root + L"\\mods\\items\\f" + std::to_wstring(i) + L".json", text);
    }
    ModRecord mod;
    read_mod_folder(root, mod);
    return mod;
}

}  // namespace

int main(int argc, char** argv) {
    // Text that isn't a number gives 0 from atoi and is raised to 1, so report gets at least one
    // time.
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    TempFolder temp;
    for (int count : {2500, 10000}) {
        const ModRecord mod = mod_of_files(temp.path(), count);
        const std::wstring content = mod.folder + L"\\mods";
        std::vector<double> floor, ours;
        size_t listed = 0, parsed = 0;
        for (int r = 0; r < repetitions; ++r) {
            // Both measurements alternate within each repetition, so a drift in the machine's load
            // touches both alike.
            floor.push_back(seconds_of([&] { parsed = parse_all(content, mod.files); }));
            ours.push_back(seconds_of([&] { listed = list_mod_content(mod).size(); }));
        }
        std::printf("mod of %d content files (%zu parsed, %zu entries)\n", count, parsed, listed);
        report("  read and parse once", floor);
        report("  list_mod_content", ours);
    }

    KitEnvironment environment;
    environment.game_mods_folder = fixture_game_mods_folder();
    const ModRecord mod = make_mod(temp.path(), L"empty", {});
    std::vector<double> floor, ours;
    size_t rows = 0, parsed = 0;
    for (int r = 0; r < repetitions; ++r) {
        // The walk is inside the timed part here, unlike the floor above, where mod.files was
        // filled before the clock started.
        floor.push_back(seconds_of([&] {
            std::vector<std::wstring> files;
            list_json_files(environment.game_mods_folder, L"", files);
            parsed = parse_all(environment.game_mods_folder, files);
        }));
        ours.push_back(seconds_of([&] { rows = list_settings_files(environment, mod).size(); }));
    }
    std::printf("fixture game (%zu files walked and parsed, %zu rows)\n", parsed, rows);
    report("  walk, read and parse once", floor);
    report("  list_settings_files", ours);
    return 0;
}
