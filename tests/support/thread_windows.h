#pragma once
// The windows of the calling thread, for tests and benchmarks that run the
// editor in their own process.
#include <windows.h>

// The first visible window of the class that the calling thread owns, or null.
inline HWND thread_window_of_class(const wchar_t* wanted) {
    struct Search {
        const wchar_t* wanted;
        HWND found;
    } search{wanted, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM data) -> BOOL {
        auto* search = reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (lstrcmpW(name, search->wanted) != 0 || !IsWindowVisible(window)) return TRUE;
        search->found = window;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
