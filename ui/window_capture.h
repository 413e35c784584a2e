#pragma once
// Capture mode's pictures: where a captured window stands and its image as a
// 24-bit BMP file.
#include <cstdint>
#include <string>

#include <windows.h>

namespace ui {

// Where a captured window's top left corner goes, on both axes: off every
// screen, so that nobody sees it; under Wine, where a window there copies as
// black, at the visible screen's corner.
int32_t capture_corner();
// Moves a window to the capture corner and shows it without activating it.
void place_for_capture(HWND window);
// Writes the image of the whole window, frame included. A file that can't be
// made, or an image that can't be taken, is skipped without a message.
void save_window_capture(HWND window, const std::wstring& path);
// For a window just shown: lets its queued painting happen for a moment
// (a WM_QUIT met meanwhile is posted again), redraws it whole and saves it.
void save_capture_when_settled(HWND window, const std::wstring& path);

}  // namespace ui
