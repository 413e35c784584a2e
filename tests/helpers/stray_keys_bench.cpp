// Times the stray-key walk of a mod's document beside the game's in four
// shapes (a settings list of N objects; one object of N equal near misses,
// of N different near misses, of N equal unread keys): the walk as it first
// was, as it was before it indexed the mod's objects, and the walk in use,
// taking turns. Not part of the test run:
//   wine stray_keys_bench.exe <rounds> <N>...
// The walk as it first was runs for N up to 2,000 (a list of 5,000 takes it
// seconds), the one before indexing up to 20,000, the walk in use for any N.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "operations/stray_keys.h"
#include "tests/operations/stray_key_shapes.h"
#include "tests/operations/stray_keys_reference.h"

namespace {

// "min 0.0012 s median 0.0013 s" of the rounds' times.
std::string min_and_median(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    const size_t n = seconds.size();
    const double median = n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
    char text[64];
    std::snprintf(text, sizeof text, "min %.4f s median %.4f s", seconds.front(), median);
    return text;
}

struct Timed {
    const char* name;
    WalkFunction walk;
    std::vector<double> seconds;
    size_t findings = 0;
};

void time_walk(Timed& timed, const StrayKeyShape& shape) {
    NearMisses near_misses;
    std::vector<std::string> unread;
    const auto start = std::chrono::steady_clock::now();
    timed.walk(shape.mod, {&shape.game}, "", near_misses, &shape.known, &unread);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    timed.seconds.push_back(took.count());
    timed.findings = near_misses.size() + unread.size();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    const int rounds = _wtoi(argv[1]);
    for (int a = 2; a < argc; ++a) {
        const size_t count = size_t(_wtoi(argv[a]));
        for (const StrayKeyShape& shape : stray_key_shapes(count)) {
            std::vector<Timed> walks = {{"in use", &find_unknown_keys, {}, 0}};
            if (count <= 20000)
                walks.push_back({"before indexing objects", &stray_keys_previous::find_unknown_keys, {}, 0});
            if (count <= 2000) walks.push_back({"first walk", &stray_keys_reference::find_unknown_keys, {}, 0});
            // Taking turns, each walk first in its share of the rounds.
            for (int round = 0; round < rounds; ++round)
                for (size_t w = 0; w < walks.size(); ++w) time_walk(walks[(round + w) % walks.size()], shape);
            std::printf("%s, N %zu, rounds %d", shape.name, count, rounds);
            for (const Timed& timed : walks)
                std::printf("; %s %s (%zu findings)", timed.name, min_and_median(timed.seconds).c_str(),
                            timed.findings);
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
