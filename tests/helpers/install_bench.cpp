// Times an install and a removal of a generated mod (2,000 files, 100 MB)
// against copying the same files with the system's copy. Not part of the
// test run:  wine install_bench.exe <work folder>
#include <cstdio>
#include <string>

#include <windows.h>

#include "foundation/folder_tree.h"
#include "foundation/platform.h"
#include "operations/check_findings.h"
#include "operations/installer.h"
#include "foundation/paths.h"

namespace {
double seconds_since(LARGE_INTEGER start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const std::wstring work = argv[1];
    const std::wstring game = work + L"\\game", mod_folder = work + L"\\kit\\mis_mods\\grande";
    write_whole_file((make_folders(game + L"\\mods", nullptr), game + L"\\Vastrelle.exe"), "Alfa 0.8.1");
    std::string bytes(50 * 1024, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 131 + 7);
    for (int i = 0; i < 2000; ++i) {
        const std::wstring path = mod_folder + L"\\mods\\sounds\\grupo" + std::to_wstring(i / 100) + L"\\s" +
                                  std::to_wstring(i) + L".ogg";
        make_folders(parent_folder(path), nullptr);
        bytes[0] = char(i);
        write_whole_file(path, bytes);
    }
    KitEnvironment environment = make_kit_environment(work + L"\\kit");
    if (!set_game_folder(environment, game)) return 1;
    ModRecord mod;
    if (!read_mod_folder(mod_folder, mod)) return 1;

    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    for (const std::wstring& file : mod.files) {
        const std::wstring target = work + L"\\plain\\" + file;
        make_folders(parent_folder(target), nullptr);
        CopyFileW((mod_folder + L"\\mods\\" + file).c_str(), target.c_str(), FALSE);
    }
    const double plain = seconds_since(start);

    CheckFindings clean;
    Report report;
    QueryPerformanceCounter(&start);
    const InstallResult result = install_mod(environment, mod, clean, false, report);
    const double install = seconds_since(start);
    QueryPerformanceCounter(&start);
    const bool removed = uninstall_mod(environment, mod.id, report);
    const double removal = seconds_since(start);
    std::printf("files %zu, plain copy %.2f s, install %.2f s (%.2fx), removal %.2f s, installed %d, removed %d\n",
                mod.files.size(), plain, install, install / plain, removal, int(result), int(removed));
    return 0;
}
