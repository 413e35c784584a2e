#pragma once
// What the main window lends the editor window when it opens it: the
// program's instance, icon and fonts (the editor never deletes them), the
// screen's DPI, and the capture path and action of an automated run.
#include <windows.h>

#include <cstdint>
#include <string>

#include "ui/capture_action.h"

namespace editor {

struct EditorUiContext {
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    int32_t dpi = 96;
    HFONT font_body = nullptr;      // 10 pt
    HFONT font_semibold = nullptr;  // semibold 10 pt
    HFONT font_title = nullptr;     // semibold 15 pt
    HFONT font_small = nullptr;     // 9 pt
    std::wstring capture_path;      // from TALLERON_CAPTURA; empty outside capture mode
    ui::CaptureRequest capture;     // what TALLERON_ACCION asks for
};

}  // namespace editor
