#pragma once
// The program's dialogs: a window class for each, the dialog window centred
// over its owner with its record attached, and its controls made from a table.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <windows.h>

#include "ui/control_table.h"
#include "ui/geometry.h"
#include "ui/look.h"

namespace ui {

// What a dialog's controls are made with.
struct DialogLook {
    HINSTANCE instance = nullptr;
    int32_t dpi = 96;
    const FontSet* fonts = nullptr;
};

// Registers the class unless this module already has it; true when it is there.
bool register_window_class_once(HINSTANCE instance, const wchar_t* class_name, WNDPROC procedure, HICON icon);

// A framed dialog window (hidden), of its design size at the look's DPI,
// centred over its owner. `record` reaches the procedure at WM_NCCREATE
// (see ui/window_record.h).
HWND create_dialog_window(const wchar_t* class_name, const std::wstring& title, HWND owner, PixelSize design,
                          const DialogLook& look, void* record, DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU);

// One control of the table as a visible child of the dialog, placed at the
// look's DPI, with its font.
HWND make_control(HWND dialog, const ControlRow& row, const DialogLook& look);
// Every control of the table, in its order (the tab order).
std::vector<HWND> make_controls(HWND dialog, std::span<const ControlRow> rows, const DialogLook& look);

// A dialog's painting on its body colour: WM_ERASEBKGND fills the client area
// with the body brush; WM_CTLCOLORSTATIC gives a static control the body
// colour behind text of `text` colour.
LRESULT fill_dialog_background(HWND dialog, HDC dc, HBRUSH body_brush);
LRESULT dialog_static_colours(HDC dc, HBRUSH body_brush, Rgb text);

// The whole text of a window, however long.
std::wstring window_text(HWND window);

}  // namespace ui
