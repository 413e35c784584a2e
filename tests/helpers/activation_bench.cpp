// Times how long the main window's thread is busy when the program is
// switched back to: WM_ACTIVATEAPP is sent to every open kit window in turn
// (the order alternating between rounds) and the time until each has
// handled it is taken. Prints, for each window by its program's path, the
// minimum and the median. Not part of the test run; see
// tests/app/activation_bench.sh.
//   wine activation_bench.exe [rounds]   (0: only lists the windows)
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include <windows.h>

namespace {

struct KitWindow {
    HWND window;
    std::wstring program;
    std::vector<double> milliseconds;
};

BOOL CALLBACK collect(HWND window, LPARAM list) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wcscmp(name, L"TalleronVastrelle") != 0) return TRUE;
    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    std::wstring program(1024, L'\0');
    DWORD size = DWORD(program.size());
    if (HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id)) {
        if (!QueryFullProcessImageNameW(process, 0, program.data(), &size)) size = 0;
        CloseHandle(process);
    } else {
        size = 0;
    }
    program.resize(size);
    reinterpret_cast<std::vector<KitWindow>*>(list)->push_back({window, program, {}});
    return TRUE;
}

double milliseconds_to_activate(HWND window) {
    LARGE_INTEGER start, end, frequency;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_ACTIVATEAPP, TRUE, 0, SMTO_BLOCK, 300000, &result);
    QueryPerformanceCounter(&end);
    return 1000.0 * double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
    const int rounds = count > 1 ? _wtoi(arguments[1]) : 7;
    std::vector<KitWindow> windows;
    EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));
    if (windows.empty()) {
        std::fprintf(stderr, "no kit window is open\n");
        return 1;
    }
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < windows.size(); ++i) {
            KitWindow& kit = windows[round % 2 ? windows.size() - 1 - i : i];
            kit.milliseconds.push_back(milliseconds_to_activate(kit.window));
            Sleep(200);
        }
    }
    for (KitWindow& kit : windows) {
        std::vector<double>& values = kit.milliseconds;
        if (values.empty()) {
            std::printf("%ls\n", kit.program.c_str());
            continue;
        }
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
        std::printf("%ls\n    min %.1f ms  median %.1f ms  (%zu rounds)\n", kit.program.c_str(), values.front(), median,
                    n);
    }
    return 0;
}
