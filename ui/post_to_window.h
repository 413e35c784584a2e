#pragma once
// The one way work done on another thread comes back to a window: a worker
// never touches the window, it posts its result, and the window thread owns
// the result from then on.
#include <memory>

#include <windows.h>

namespace ui {

// Posts the message, trying again for about five seconds while the queue is
// full; false when the window is gone or the queue stayed full.
bool post_with_retries(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Posts `result` as the lParam of `message`; the window's handler takes it
// back with a unique_ptr. When it can't be handed over, the result is freed
// and the window is still told, with a null lParam, so that it never waits
// for it forever.
template <typename Result>
void post_result(HWND window, UINT message, std::unique_ptr<Result> result) {
    if (post_with_retries(window, message, 0, reinterpret_cast<LPARAM>(result.get()))) {
        result.release();
        return;
    }
    result.reset();
    post_with_retries(window, message, 0, 0);
}

}  // namespace ui
