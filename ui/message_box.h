#pragma once
// Message boxes, and how they answer in capture mode, where nobody would
// click them: as the player pressing Enter would, except that a box with
// three answers says No.
//   OK only                      OK
//   Yes/No                       its default button: Yes, or No where the
//                                asker made No the default (MB_DEFBUTTON2)
//   Yes/No/Cancel                No
//   any other set                Yes
// Capture mode starts nothing outside the program (no game, no Explorer), so
// a Yes that would do so stays inside it.
#include <string>

#include <windows.h>

namespace ui {

int capture_box_answer(UINT style);
// The box over its owner; in capture mode none is shown and the answer above
// comes back.
int message_box(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style, bool capture);

}  // namespace ui
