#pragma once
// What the main window lends the editor window when it opens it: the
// program's instance, icon and fonts (the editor never deletes them), the
// screen's DPI, and the capture path, action and picture saver of an
// automated run.
#include <windows.h>

#include <cstdint>
#include <string>

namespace editor {

// Saves a window's picture in capture mode; the program hands in its own.
using WindowCaptureSaver = void (*)(HWND window, const std::wstring& path);

struct EditorUiContext {
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    int32_t dpi = 96;
    HFONT font_body = nullptr;      // 10 pt
    HFONT font_semibold = nullptr;  // semibold 10 pt
    HFONT font_title = nullptr;     // semibold 15 pt
    HFONT font_small = nullptr;     // 9 pt
    std::wstring capture_path;      // from TALLERON_CAPTURA; empty outside capture mode
    std::string capture_action;     // from TALLERON_ACCION
    WindowCaptureSaver capture_saver = nullptr;
    // Whether captured windows must stay on the visible screen to be copied
    // (so under Wine, where off-screen windows copy as black).
    bool capture_on_screen = false;
};

}  // namespace editor
