/*
 * Blocks the calling thread between tries, up to 100 of them 50 ms apart; a destroyed window ends
 * them early.
 */
#include "ui/post_to_window.h"

#include <chrono>
#include <thread>

namespace ui {

bool post_with_retries(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    for (int attempt = 0; attempt < 100 && IsWindow(window); ++attempt) {
        if (PostMessageW(window, message, wparam, lparam)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace ui
