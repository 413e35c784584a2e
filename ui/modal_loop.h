#pragma once
// The message loops of the window thread: the program's main loop, and the
// one loop every modal window (a dialog, the editor) runs in.
#include <functional>

#include <windows.h>

namespace ui {

// The program's loop, until WM_QUIT; keyboard navigation goes to the main
// window's controls. The quit message's exit code.
int run_main_message_loop(HWND main_window);

struct ModalWindow {
    HWND window = nullptr;
    // Disabled while the window runs and given back before it goes; null
    // for a window that leaves its owner as it is (capture mode's).
    HWND owner = nullptr;
    HWND first_focus = nullptr;  // null: focus where showing puts it
    // Sees each message first; true when it took it (Enter as OK in one-line edits).
    std::function<bool(const MSG&)> take_message;
    // Runs when the program's end (WM_QUIT) or a failed queue ends the
    // window, before it goes: its last word, such as saving what was typed.
    std::function<void()> before_quit = {};
};

enum class ModalEnd { Closed, Quit };

// Shows the window when it is hidden and runs until it is destroyed, or its
// owner is. A WM_QUIT met meanwhile ends the window (`before_quit` first,
// then the owner given back) and is posted again for the loop outside, so
// the program still ends; the result is then Quit, as when the queue itself
// fails. Afterwards the owner, when still there, is enabled and brought to
// the front.
ModalEnd run_modal_window(const ModalWindow& modal);

// The end of a modal window: its owner, disabled while it ran, is enabled
// before the window goes. Enabled only afterwards, the owner can't take the
// activation when the window is hidden, and Windows hands it to another
// program's window instead.
void end_modal_window(HWND window);

}  // namespace ui
