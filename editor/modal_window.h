#pragma once
// The end of a modal window (a dialog, the editor): its owner, disabled
// while it ran, is enabled before the window goes. Enabled only afterwards,
// the owner can't take the activation when the window is hidden, and
// Windows hands it to another program's window instead.
#include <windows.h>

void end_modal_window(HWND window);
