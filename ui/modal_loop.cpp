/*
 * Pumps the window thread's messages: one loop for the program, and a nested one for each modal
 * window that ends once the window is destroyed. Both offer messages to IsDialogMessageW before
 * dispatching them.
 */
#include "ui/modal_loop.h"

namespace ui {

int run_main_message_loop(HWND main_window) {
    MSG message{};
    BOOL got = 0;
    // GetMessageW returns -1 on failure, which a plain truth test would take for a message.
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        if (IsDialogMessageW(main_window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return got == 0 ? static_cast<int>(message.wParam) : 0;
}

void end_modal_window(HWND window) {
    if (HWND owner = GetWindow(window, GW_OWNER)) EnableWindow(owner, TRUE);
    DestroyWindow(window);
}

ModalEnd run_modal_window(const ModalWindow& modal) {
    HWND window = modal.window;
    if (modal.owner) EnableWindow(modal.owner, FALSE);
    if (!IsWindowVisible(window)) ShowWindow(window, SW_SHOW);
    if (modal.first_focus) SetFocus(modal.first_focus);
    ModalEnd end = ModalEnd::Closed;
    MSG message{};
    // Checked again after each message, since a handler may have destroyed the window.
    while (IsWindow(window)) {
        if (modal.owner && !IsWindow(modal.owner)) {
            DestroyWindow(window);
            break;
        }
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            // Taken off the queue, the quit lets a box of the last word run.
            if (modal.before_quit) modal.before_quit();
            end_modal_window(window);
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            end = ModalEnd::Quit;
            break;
        }
        // Comes before IsDialogMessageW, which would otherwise use up keys such as Enter and Tab.
        if (modal.take_message && modal.take_message(message)) continue;
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Covers a window destroyed without end_modal_window; enabling the owner twice does no harm.
    if (modal.owner && IsWindow(modal.owner)) {
        EnableWindow(modal.owner, TRUE);
        SetForegroundWindow(modal.owner);
    }
    return end;
}

}  // namespace ui
