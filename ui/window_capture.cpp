/*
 * Saves a window's picture as a BMP file: the window is drawn into a 24-bit memory bitmap, whose
 * pixels are written after the headers. save_capture_when_settled first lets pending messages run,
 * while save_window_capture draws the window as it stands. A step that fails ends the capture
 * without a report to the caller.
 */
#include "ui/window_capture.h"

#include "foundation/platform.h"
#include "foundation/scoped_handle.h"
#include "ui/bmp_image.h"
#include "ui/gdi_holders.h"

namespace ui {

// PrintWindow can draw a window that lies off the screen; the copy made under Wine can't.
int32_t capture_corner() { return running_under_wine() ? 0 : -8000; }

void place_for_capture(HWND window) {
    const int32_t corner = capture_corner();
    // Neither the move nor the showing activates the window, so the focus stays where it was.
    SetWindowPos(window, nullptr, corner, corner, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOWNOACTIVATE);
}

namespace {
// Wine's PrintWindow draws neither the frame nor the child controls, so
// there the window (placed on the visible screen in capture mode) is redrawn
// whole and copied from its window DC.
bool draw_window_into(HWND window, HDC target, int width, int height) {
    if (!running_under_wine()) return PrintWindow(window, target, 0) != FALSE;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // A window DC starts at the frame's corner, so copying from 0, 0 matches the size
    // GetWindowRect gave.
    ScopedWindowDc source(window, GetWindowDC(window));
    if (!source.get()) return false;
    return BitBlt(target, 0, 0, width, height, source.get(), 0, 0, SRCCOPY) != FALSE;
}

bool write_all(HANDLE file, const void* bytes, DWORD size) {
    DWORD written = 0;
    // WriteFile can succeed with fewer bytes than asked, so the count is compared too.
    return WriteFile(file, bytes, size, &written, nullptr) && written == size;
}

// A window just shown gets its frame painted through queued messages.
void let_window_settle(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    MSG message;
    // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    while (GetTickCount() - start < milliseconds) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // Posted again so the loop outside still sees the quit.
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Sleeps until input arrives or 20 ms pass, so the deadline is checked without spinning.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}
}  // namespace

void save_window_capture(HWND window, const std::wstring& path) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;

    ScopedWindowDc screen(nullptr, GetDC(nullptr));
    if (!screen.get()) return;
    ScopedMemoryDc memory(CreateCompatibleDC(screen.get()));
    if (!memory) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A positive height stores the rows bottom up, the usual BMP order.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    ScopedBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Without an image there is nothing true to write: no file rather than garbage.
    if (!bitmap || !bits) return;
    bool drawn = false;
    {
        // The inner scope deselects the bitmap before it is destroyed; GDI can't delete one still
        // selected.
        ScopedSelect select(memory.get(), bitmap.get());
        drawn = draw_window_into(window, memory.get(), width, height);
    }
    if (!drawn) return;
    // GDI may batch drawing; the pixels are complete for direct reading only after the flush.
    GdiFlush();

    const ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!file.valid()) return;
    const std::string headers = bmp_headers(width, height);
    // DIB rows are padded to four bytes: 101 pixels take 303 bytes, stored as 304.
    const DWORD pixel_bytes = bmp_row_size(width) * static_cast<DWORD>(height);
    if (write_all(file.get(), headers.data(), static_cast<DWORD>(headers.size())))
        write_all(file.get(), bits, pixel_bytes);
}

void save_capture_when_settled(HWND window, const std::wstring& path) {
    let_window_settle(300);
    // RDW_UPDATENOW paints before the call returns, so the capture doesn't meet a half-painted
    // window.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    save_window_capture(window, path);
}

}  // namespace ui
