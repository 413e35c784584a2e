// A test engine library that tells whether two calls were ever inside it at
// once: each call stays a while, and every answer holds the most calls seen
// inside together so far.
#include <cstdio>

#include <windows.h>

namespace {
volatile LONG g_inside = 0;
volatile LONG g_most = 0;
}  // namespace

extern "C" __declspec(dllexport) const char* TallerMotor(const char*) {
    const LONG now = InterlockedIncrement(&g_inside);
    for (LONG seen = g_most; seen < now; seen = g_most)
        if (InterlockedCompareExchange(&g_most, now, seen) == seen) break;
    Sleep(5);
    InterlockedDecrement(&g_inside);
    // Each answer has its own memory, so that overlapping calls (the fault
    // this library finds) do not also spoil each other's answers.
    char* answer = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, 64));
    std::snprintf(answer, 64, "{\"mostInside\": %ld}", static_cast<long>(g_most));
    return answer;
}
