// A test engine library that tells whether two calls were ever inside it at
// once: each call stays a while, and every answer holds the most calls seen
// inside together so far and the number of calls so far, beside a list of
// blocks and of keys.
#include <cstdio>

#include <windows.h>

namespace {
volatile LONG g_inside = 0;
volatile LONG g_most = 0;
volatile LONG g_calls = 0;
}  // namespace

extern "C" __declspec(dllexport) const char* TallerMotor(const char*) {
    const LONG calls = InterlockedIncrement(&g_calls);
    const LONG now = InterlockedIncrement(&g_inside);
    for (LONG seen = g_most; seen < now; seen = g_most)
        if (InterlockedCompareExchange(&g_most, now, seen) == seen) break;
    Sleep(5);
    InterlockedDecrement(&g_inside);
    // Each answer has its own memory, so that overlapping calls (the fault
    // this library finds) do not also spoil each other's answers.
    char* answer = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, 160));
    std::snprintf(answer, 160, "{\"mostInside\": %ld, \"calls\": %ld, \"blocks\": [\"stone\"], \"keys\": [\"id\"]}",
                  static_cast<long>(g_most), static_cast<long>(calls));
    return answer;
}
