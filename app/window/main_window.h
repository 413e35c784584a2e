#pragma once
#include <string>
#include <vector>

#include <windows.h>

namespace app {

// Runs the main window until it closes, after opening the paths given at
// start; always returns 0.
int run_main_window(HINSTANCE instance, const std::vector<std::wstring>& paths, const std::wstring& game_folder);

}  // namespace app
