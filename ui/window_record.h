#pragma once
// A window's own record, reached from the window: the record's address is
// passed as CreateWindowExW's last argument and kept in GWLP_USERDATA from
// WM_NCCREATE until WM_NCDESTROY. The record outlives its window.
#include <windows.h>

namespace ui {

// Called by the window procedure first on every message: the record of the
// window, or null before WM_NCCREATE, after WM_NCDESTROY and for a window
// made without one.
void* window_record(HWND window, UINT message, LPARAM lparam);

template <typename Record>
Record* record_of(HWND window, UINT message, LPARAM lparam) {
    return static_cast<Record*>(window_record(window, message, lparam));
}

}  // namespace ui
