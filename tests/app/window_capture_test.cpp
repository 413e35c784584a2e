// Window captures that can't be taken leave no file behind.
#include <gtest/gtest.h>

#include <windows.h>

#include "ui/window_capture.h"
#include "foundation/platform.h"
#include "tests/support/temp_folder.h"

namespace {
HWND hidden_window(int width, int height) {
    return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

TEST(WindowCapture, NoImageNoFile) {
    TempFolder temp;
    // Too big for any bitmap (over 4 GB of pixels): the bitmap can't be made.
    HWND huge = hidden_window(40000, 40000);
    ASSERT_TRUE(huge);
    RECT rect{};
    GetWindowRect(huge, &rect);
    ASSERT_GT(static_cast<int64_t>(rect.right - rect.left) * (rect.bottom - rect.top) * 3, 0x7FFFFFFFll);
    const std::wstring path = temp / L"enorme.bmp";
    ui::save_window_capture(huge, path);
    EXPECT_FALSE(is_file(path));
    DestroyWindow(huge);

    HWND empty = hidden_window(0, 0);
    ASSERT_TRUE(empty);
    ui::save_window_capture(empty, temp / L"vacia.bmp");
    EXPECT_FALSE(is_file(temp / L"vacia.bmp"));
    DestroyWindow(empty);

    // A path that can't be made: nothing written, nothing thrown.
    HWND small = hidden_window(20, 10);
    ASSERT_TRUE(small);
    ui::save_window_capture(small, temp / L"no\\existe\\captura.bmp");
    EXPECT_FALSE(is_file(temp / L"no\\existe\\captura.bmp"));
    DestroyWindow(small);
}
}  // namespace
