// Times the walk over a mod's files (list_mod_files) against a bare
// FindFirstFileW walk of the same trees, the two interleaved over several
// rounds (each round in the other order); prints the minimum and the median
// of each and their ratio. Two trees: copies of a mod as `nuevo` makes it
// (many small folders), and one large mod (2,000 files in 20 folders). Not
// part of the test run; tests/bench/walk_bench.sh runs it for this build and
// an older one in turn:
//   wine walk_bench.exe <work folder> <a mod's mods folder> [rounds] [copies]
// With "bare <folder>" it only walks the folder as the reference does, once,
// and prints how many files it found: the reference process of
// tests/bench/main_window_bench.sh.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/mod_files.h"

namespace {

double seconds_now() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart) / double(frequency.QuadPart);
}

// The reference: every folder listed once, nothing else asked.
void bare_walk(const std::wstring& folder, const std::wstring& prefix, std::vector<std::wstring>& files) {
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileW((join_path(folder, prefix) + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    std::vector<std::wstring> folders;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) folders.push_back(join_path(prefix, name));
        else files.push_back(join_path(prefix, name));
    } while (FindNextFileW(find, &data));
    FindClose(find);
    for (const std::wstring& below : folders) bare_walk(folder, below, files);
}

void copy_tree(const std::wstring& from, const std::wstring& to) {
    std::vector<std::wstring> files;
    list_mod_files(from, L"", files);
    for (const std::wstring& file : files) {
        make_folders(parent_folder(join_path(to, file)), nullptr);
        copy_file(join_path(from, file), join_path(to, file), true);
    }
}

struct Figures {
    std::vector<double> bare, kit, ratio;
};

double median_of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void print_figures(const char* tree, const Figures& figures) {
    const double bare_min = *std::min_element(figures.bare.begin(), figures.bare.end());
    const double kit_min = *std::min_element(figures.kit.begin(), figures.kit.end());
    std::printf("%s\n", tree);
    std::printf("  bare FindFirstFileW walk  min %.4f s  median %.4f s\n", bare_min, median_of(figures.bare));
    std::printf("  list_mod_files            min %.4f s  median %.4f s\n", kit_min, median_of(figures.kit));
    std::printf("  ratio                     of the minimums %.2fx  of the medians %.2fx  median of each round's %.2fx\n",
                kit_min / bare_min, median_of(figures.kit) / median_of(figures.bare), median_of(figures.ratio));
}

std::vector<std::wstring> walked_by_kit(const std::wstring& root) {
    std::vector<std::wstring> files;
    list_mod_files(root, L"", files);
    return files;
}

std::vector<std::wstring> walked_bare(const std::wstring& root) {
    std::vector<std::wstring> files;
    bare_walk(root, L"", files);
    return files;
}

// Every root walked once; the time taken and the files found.
double time_walks(const std::vector<std::wstring>& roots, std::vector<std::wstring> (*walk)(const std::wstring&),
                  size_t& found) {
    const double start = seconds_now();
    for (const std::wstring& root : roots) found += walk(root).size();
    return seconds_now() - start;
}

// One round: every root walked by both, in the given order.
bool time_round(const std::vector<std::wstring>& roots, bool bare_first, Figures& figures) {
    size_t bare_count = 0, kit_count = 0;
    double bare_time = 0, kit_time = 0;
    if (bare_first) bare_time = time_walks(roots, walked_bare, bare_count);
    kit_time = time_walks(roots, walked_by_kit, kit_count);
    if (!bare_first) bare_time = time_walks(roots, walked_bare, bare_count);
    figures.bare.push_back(bare_time);
    figures.kit.push_back(kit_time);
    figures.ratio.push_back(kit_time / bare_time);
    return bare_count == kit_count;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"bare") {
        std::printf("%zu files\n", walked_bare(argv[2]).size());
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "walk_bench.exe <work folder> <a mod's mods folder> [rounds] [copies]\n"
                             "walk_bench.exe bare <folder>\n");
        return 2;
    }
    const std::wstring work = argv[1], model = argv[2];
    const int rounds = argc > 3 ? std::max(1, _wtoi(argv[3])) : 7;
    const int copies = argc > 4 ? std::max(1, _wtoi(argv[4])) : 200;
    std::vector<std::wstring> small_mods;
    for (int i = 0; i < copies; ++i) {
        small_mods.push_back(join_path(work, L"mods_nuevos\\mod" + std::to_wstring(i)));
        if (!is_folder(small_mods.back())) copy_tree(model, small_mods.back());
    }
    const std::wstring large = join_path(work, L"grande");
    for (int i = 0; i < 2000; ++i) {
        const std::wstring path =
            join_path(large, L"sounds\\grupo" + std::to_wstring(i / 100) + L"\\s" + std::to_wstring(i) + L".ogg");
        if (i % 100 == 0) make_folders(parent_folder(path), nullptr);
        if (!is_file(path)) write_whole_file(path, "ogg");
    }
    std::vector<std::wstring> model_files;
    list_mod_files(small_mods.front(), L"", model_files);
    Figures small_figures, large_figures;
    bool same = !model_files.empty();
    for (int round = 0; round < rounds; ++round) {
        same = time_round(small_mods, round % 2 == 0, small_figures) && same;
        same = time_round({large}, round % 2 != 0, large_figures) && same;
    }
    std::printf("%d rounds; both walks found the same files: %s\n", rounds, same ? "yes" : "NO");
    const std::string small_label = std::to_string(copies) + " mods as nuevo makes them (" +
                                    std::to_string(model_files.size()) + " files each)";
    print_figures(small_label.c_str(), small_figures);
    print_figures("one mod of 2,000 files in 20 folders", large_figures);
    return same ? 0 : 1;
}
