/*
 * Opens a top-level window and pumps its messages until it is destroyed. main_window_proc turns
 * WM_DESTROY into the WM_QUIT that ends the loop in run_main_window. In capture mode the window is
 * destroyed before the loop starts, so that WM_QUIT is already waiting and the loop ends by
 * itself.
 */
#include "app/main_window.h"

#include "foundation/lang.h"

namespace {
LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}
}  // namespace

int run_main_window(HINSTANCE instance, const std::wstring&, const std::wstring&) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = main_window_proc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index can stand in for a brush once 1 is added.
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class.lpszClassName = L"TalleronVastrelle";
    RegisterClassExW(&window_class);
    const std::wstring title = lang_text_wide("Vastrelle · Kit de mods", "Vastrelle · Mod kit");
    HWND window = CreateWindowExW(0, window_class.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 900, 640, nullptr, nullptr, instance, nullptr);
    if (!window) return 0;
    // Capture mode exists only to look at windows from scripts: never wait for a user there.
    if (GetEnvironmentVariableW(L"TALLERON_CAPTURA", nullptr, 0) > 0) {
        DestroyWindow(window);
    } else {
        ShowWindow(window, SW_SHOWNORMAL);
    }
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; > 0 stops on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}
