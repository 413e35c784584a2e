/*
 * Ends a window in two steps; one without an owner is just destroyed.
 */
#include "editor/modal_window.h"

void end_modal_window(HWND window) {
    if (HWND owner = GetWindow(window, GW_OWNER)) EnableWindow(owner, TRUE);
    DestroyWindow(window);
}
