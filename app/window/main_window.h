#pragma once
#include <string>

#include <windows.h>

namespace app {

// Runs the main window until it closes; always returns 0.
int run_main_window(HINSTANCE instance, const std::wstring& positional, const std::wstring& game_folder);

}  // namespace app
