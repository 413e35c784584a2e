/*
 * Keeps one pointer in the window's user data, storing before the read so WM_NCCREATE already gets
 * it.
 */
#include "ui/window_record.h"

namespace ui {

void* window_record(HWND window, UINT message, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    void* record = reinterpret_cast<void*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Cleared only after the read, so the WM_NCDESTROY handler still receives the record.
    if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return record;
}

}  // namespace ui
