// Times the check of a generated mod installed in the game against the same
// mod not installed, each in a kit of its own (both laid out by
// fixtures/make_fixture_kit.sh), taking turns. Not part of the test run:
//   wine check_bench.exe <kit beside game, for the installed mod> <the same, not installed> <files> <rounds>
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
#include "operations/mod_checker.h"

namespace {

double seconds_since(LARGE_INTEGER start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

// A mod of item files, one item each, the way a large mod of many small files looks.
bool make_mod(const std::wstring& top, int files, KitEnvironment& environment, ModRecord& mod) {
    environment = make_kit_environment(join_path(top, L"Talleron"));
    if (!set_game_folder(environment, join_path(top, L"Vastrelle"))) return false;
    const std::wstring folder = join_path(environment.my_mods_folder, L"banco");
    for (int i = 0; i < files; ++i) {
        const std::string id = "banco_" + std::to_string(i);
        const std::wstring path = join_path(mod_mods_folder(folder), L"items\\" + utf8_to_wide(id) + L".json");
        make_folders(parent_folder(path), nullptr);
        if (!write_whole_file(path, "[{\"id\": \"" + id + "\", \"name\": \"Cosa " + std::to_string(i) +
                                        "\", \"category\": \"tool\", \"maxStack\": 1}]\r\n"))
            return false;
    }
    write_whole_file(join_path(folder, L"mod.json"), "{\"nombre\": \"Banco\", \"juego\": \"Alfa 0.5.2.1\"}");
    return read_mod_folder(folder, mod) && int(mod.files.size()) == files;
}

struct Times {
    std::vector<double> seconds;
    double min() const { return *std::min_element(seconds.begin(), seconds.end()); }
    double median() const {
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
};

double timed_check(const KitEnvironment& environment, const ModRecord& mod, size_t& findings) {
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    const CheckFindings result = check_mod(environment, mod);
    const double seconds = seconds_since(start);
    findings = result.errors.size() + result.warnings.size() + result.notes.size();
    return seconds;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 5) return 2;
    const int files = _wtoi(argv[3]), rounds = _wtoi(argv[4]);
    KitEnvironment installed_environment, plain_environment;
    ModRecord installed_mod, plain_mod;
    if (!make_mod(argv[1], files, installed_environment, installed_mod) ||
        !make_mod(argv[2], files, plain_environment, plain_mod)) {
        std::printf("could not lay out the mods\n");
        return 1;
    }
    CheckFindings clean;
    Report report;
    if (install_mod(installed_environment, installed_mod, clean, false, report) != InstallResult::Installed) {
        std::printf("could not install the mod\n");
        return 1;
    }

    Times installed, plain;
    size_t installed_findings = 0, plain_findings = 0;
    for (int round = 0; round < rounds; ++round) {
        // Taking turns, each side first in every other round.
        if (round % 2 == 0) {
            installed.seconds.push_back(timed_check(installed_environment, installed_mod, installed_findings));
            plain.seconds.push_back(timed_check(plain_environment, plain_mod, plain_findings));
        } else {
            plain.seconds.push_back(timed_check(plain_environment, plain_mod, plain_findings));
            installed.seconds.push_back(timed_check(installed_environment, installed_mod, installed_findings));
        }
    }
    std::printf("files %d, rounds %d: installed min %.2f s median %.2f s (%zu findings); "
                "not installed min %.2f s median %.2f s (%zu findings); median ratio %.2f\n",
                files, rounds, installed.min(), installed.median(), installed_findings, plain.min(), plain.median(),
                plain_findings, installed.median() / plain.median());
    return 0;
}
