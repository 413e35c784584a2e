#pragma once
// What the main window hands the editor window when it opens it: the
// program's instance and icon (the editor never destroys it), the screen's
// DPI, and the capture path and action of an automated run. The editor makes
// the program's fonts at that DPI itself.
#include <windows.h>

#include <cstdint>
#include <string>

#include "ui/capture_action.h"

namespace editor {

struct EditorUiContext {
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    int32_t dpi = 96;
    std::wstring capture_path;   // from TALLERON_CAPTURA; empty outside capture mode
    ui::CaptureRequest capture;  // what TALLERON_ACCION asks for
};

}  // namespace editor
