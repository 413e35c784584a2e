// Times an install of a generated mod (2,000 files, 100 MB) against copying
// the same files with the system's copy, the two interleaved over several
// rounds; prints the minimum and the median of each. Not part of the test
// run:  wine install_bench.exe <work folder> [rounds]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/check_findings.h"
#include "operations/installer.h"
#include "operations/kit_places.h"

namespace {

// The tick frequency is fixed while the system runs, so asking for it after the end count changes
// nothing and keeps that call out of the measured span.
double seconds_since(LARGE_INTEGER start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

LARGE_INTEGER now() {
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    return start;
}

// The reference time includes creating each file's parent folders, as kit_copy does, so the two
// differ only in how bytes are copied.
double plain_copy(const ModRecord& mod, const std::wstring& target_root) {
    const LARGE_INTEGER start = now();
    for (const std::wstring& file : mod.files) {
        const std::wstring target = join_path(target_root, file);
        make_folders(parent_folder(target), nullptr);
        CopyFileW(mod_file(mod, file).c_str(), target.c_str(), FALSE);
    }
    return seconds_since(start);
}

// The kit's own copy, with the hash taken on the way.
double kit_copy(const ModRecord& mod, const std::wstring& target_root, bool hashed) {
    const LARGE_INTEGER start = now();
    uint64_t sum = 0;
    for (const std::wstring& file : mod.files) {
        const std::wstring target = join_path(target_root, file);
        make_folders(parent_folder(target), nullptr);
        // Without hashing an empty ByteSink is passed, so both variants go through the same copy
        // call.
        copy_file_through(mod_file(mod, file), target, hashed ? ByteSink([&](std::string_view piece) {
            // Each byte is xored in, then multiplied; sum carries on from one file to the next.
            for (unsigned char c : piece) sum = (sum ^ c) * 0x100000001b3ull;
        }) : ByteSink(), false);
    }
    // Using sum gives the hashing a visible effect, so the optimizer cannot drop the loop being
    // timed.
    if (sum == 1) std::printf(" ");
    return seconds_since(start);
}

// Takes its own copy of the values, so sorting leaves the caller's round order alone. The list
// must not be empty. Five values give the third as median, four the mean of the second and third.
void print_figures(const char* label, std::vector<double> values, const char* unit = "s") {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    std::printf("%-22s min %.3f %s  median %.3f %s\n", label, values.front(), unit, median, unit);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const std::wstring work = argv[1];
    // At least one round, even for 0 or text that is no number, because the figures below need a
    // value in every list.
    const int rounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 5;
    const std::wstring game = join_path(work, L"game"), mod_folder = join_path(work, L"kit\\mis_mods\\grande");
    make_folders(join_path(game, L"mods"), nullptr);
    write_whole_file(join_path(game, L"Vastrelle.exe"), "Alfa 0.8.1");
    std::string bytes(50 * 1024, '\0');
    // 131 is odd, so every 256 bytes run through all byte values once: 7, 138, 13 and so on.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 131 + 7);
    for (int i = 0; i < 2000; ++i) {
        // A hundred files to a folder: file 1234 becomes grupo12\s1234.ogg.
        const std::wstring path = join_path(mod_folder, L"mods\\sounds\\grupo" + std::to_wstring(i / 100) + L"\\s" +
                                                            std::to_wstring(i) + L".ogg");
        make_folders(parent_folder(path), nullptr);
        // Neighbouring files differ in this byte alone; the contents repeat after 256 files.
        bytes[0] = char(i);
        write_whole_file(path, bytes);
    }
    KitEnvironment environment = make_kit_environment(join_path(work, L"kit"));
    if (!set_game_folder(environment, game)) return 1;
    ModRecord mod;
    if (!read_mod_folder(mod_folder, mod)) return 1;

    const CheckFindings clean;
    std::vector<double> plain, install, removal, ratios, kit, kit_hashed;
    bool all_done = true;
    for (int round = 0; round < rounds; ++round) {
        const std::wstring plain_root = join_path(work, L"plain" + std::to_wstring(round));
        // Each copy starts with plain_root absent, and the removals between them stay outside the
        // timings.
        kit.push_back(kit_copy(mod, plain_root, false));
        remove_tree(plain_root);
        const double copy_time = plain_copy(mod, plain_root);
        remove_tree(plain_root);
        kit_hashed.push_back(kit_copy(mod, plain_root, true));
        Report report;
        LARGE_INTEGER start = now();
        // The call stands left of && so that it still runs after an earlier round failed.
        all_done = install_mod(environment, mod, clean, false, report) == InstallResult::Installed && all_done;
        const double install_time = seconds_since(start);
        start = now();
        // Uninstalling each round lets the next install start without the mod in place.
        all_done = uninstall_mod(environment, mod.id, report) && all_done;
        removal.push_back(seconds_since(start));
        remove_tree(plain_root);
        plain.push_back(copy_time);
        install.push_back(install_time);
        // Pairs times from the same round, so a slow spell of the machine weighs on both sides.
        ratios.push_back(install_time / copy_time);
    }
    std::printf("files %zu, %d rounds, all installed and removed: %s\n", mod.files.size(), rounds,
                all_done ? "yes" : "NO");
    print_figures("plain copy", plain);
    print_figures("kit copy", kit);
    print_figures("kit copy with hash", kit_hashed);
    print_figures("install", install);
    print_figures("removal", removal);
    print_figures("install / copy, each round", ratios, "x");
    // print_figures sorted only copies; here the minimums must come to the front. They may stem
    // from different rounds, unlike the ratios above.
    std::sort(plain.begin(), plain.end());
    std::sort(install.begin(), install.end());
    std::printf("install / plain copy: min %.2fx\n", install.front() / plain.front());
    return all_done ? 0 : 1;
}
