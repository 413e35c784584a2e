#pragma once
// Waiting on what a program or a window does, for tests and driver programs:
// a condition tried every 50 ms until it holds. The limit only ends a run
// that hangs: on a loaded machine Wine takes its time.
#include <windows.h>

constexpr DWORD kWaitLimitMs = 180000;

// True once the condition holds; false when the limit passes first.
template <typename Condition>
bool wait_for(Condition condition, DWORD limit_ms = kWaitLimitMs) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() - start >= limit_ms) return false;
        Sleep(50);
    }
}
