#pragma once
// Images of the program's windows as 24-bit BMP files, for capture mode.
#include <string>

#include <windows.h>

// True under Wine, where windows are copied from the screen (see the README's
// notes on Wine windows).
bool running_under_wine();
// Writes the image of the whole window, frame included. A file that can't be
// made, or an image that can't be taken, is skipped without a message.
void save_window_capture(HWND window, const std::wstring& path);
