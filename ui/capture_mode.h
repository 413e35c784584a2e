#pragma once
// Capture mode, for scripts and tests: TALLERON_CAPTURA names the picture's
// path and TALLERON_ACCION what the run does. Read once at start; windows
// take it from their owner.
#include <string>

#include "ui/capture_action.h"

namespace ui {

struct CaptureMode {
    std::wstring path;  // empty outside capture mode
    CaptureRequest request;
    std::string word;  // TALLERON_ACCION as given, for a window that still reads the word itself
    bool on() const { return !path.empty(); }
};

CaptureMode read_capture_mode();

}  // namespace ui
