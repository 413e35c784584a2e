/*
 * Fills a CaptureMode from two environment variables. One that can't be read leaves its defaults,
 * so an action without a path leaves on() false.
 */
#include "ui/capture_mode.h"

#include "foundation/environment_variable.h"
#include "foundation/platform.h"

namespace ui {

CaptureMode read_capture_mode() {
    CaptureMode mode;
    std::wstring value;
    if (read_environment_variable(L"TALLERON_CAPTURA", value)) mode.path = value;
    if (read_environment_variable(L"TALLERON_ACCION", value)) {
        mode.word = wide_to_utf8(value);
        mode.request = parse_capture_action(mode.word);
    }
    return mode;
}

}  // namespace ui
