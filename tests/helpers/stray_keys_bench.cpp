// Times the stray-key walk of a mod's settings list beside the game's (the
// "pad" list of N objects of xp.json), the walk as it first was and the walk
// in use taking turns. Not part of the test run:
//   wine stray_keys_bench.exe <rounds> <N>...      (N over 20000: the walk in use alone)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/json_parser.h"
#include "operations/stray_keys.h"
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

JsonNode pad_list(size_t count, bool mod) {
    std::string text = "{\"maxLevel\": 50, \"pad\": [";
    for (size_t i = 0; i < count; ++i) {
        if (i) text += ",";
        text += mod ? "{\"a\": 1.5, \"b\": \"relleno\", \"bb\": 2}" : "{\"a\": 1.5, \"b\": \"relleno\"}";
    }
    JsonNode node;
    JsonError error;
    parse_json(text + "]}", node, error);
    return node;
}

double timed_walk(WalkFunction walk, const JsonNode& mod, const JsonNode& game, size_t& findings) {
    const std::vector<std::string> known = {"a", "b", "maxLevel", "pad"};
    NearMisses near_misses;
    std::vector<std::string> unread;
    const auto start = std::chrono::steady_clock::now();
    walk(mod, {&game}, "", near_misses, &known, &unread);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    findings = near_misses.size() + unread.size();
    return took.count();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    const int rounds = _wtoi(argv[1]);
    for (int a = 2; a < argc; ++a) {
        const size_t count = size_t(_wtoi(argv[a]));
        const JsonNode game = pad_list(count, false), mod = pad_list(count, true);
        const bool with_first = count <= 20000;
        std::vector<double> first, now;
        size_t first_findings = 0, now_findings = 0;
        for (int round = 0; round < rounds; ++round) {
            // Taking turns, each walk first in every other round.
            if (round % 2 == 0) now.push_back(timed_walk(&find_unknown_keys, mod, game, now_findings));
            if (with_first)
                first.push_back(timed_walk(&stray_keys_reference::find_unknown_keys, mod, game, first_findings));
            if (round % 2 == 1) now.push_back(timed_walk(&find_unknown_keys, mod, game, now_findings));
        }
        std::printf("N %zu, rounds %d: in use %s (%zu findings)", count, rounds, min_and_median(now).c_str(),
                    now_findings);
        if (with_first)
            std::printf("; first walk %s (%zu findings)", min_and_median(first).c_str(), first_findings);
        std::printf("\n");
    }
    return 0;
}
