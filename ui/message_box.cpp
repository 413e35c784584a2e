/*
 * Answers from the style bits alone in capture mode, so a run never waits for a click.
 */
#include "ui/message_box.h"

namespace ui {

int capture_box_answer(UINT style) {
    // The mask drops the icon and default-button bits, which share the value.
    switch (style & MB_TYPEMASK) {
        case MB_OK: return IDOK;
        case MB_YESNO: return (style & MB_DEFMASK) == MB_DEFBUTTON2 ? IDNO : IDYES;
        case MB_YESNOCANCEL: return IDNO;
        default: return IDYES;
    }
}

int message_box(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style, bool capture) {
    if (capture) return capture_box_answer(style);
    return MessageBoxW(owner, text.c_str(), caption.c_str(), style);
}

}  // namespace ui
