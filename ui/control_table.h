#pragma once
// A dialog's controls as a table: what each one is, its text, where it sits
// in 96-DPI design units and which of the program's fonts it uses. Plain
// data, so a dialog's layout is tested without a window; ui/dialog_window.h
// makes the controls from it.
#include <cstdint>
#include <string>

#include "ui/geometry.h"

namespace ui {

enum class ControlKind : int32_t {
    Label,           // a static text
    TextLabel,       // a static text that shows "&" as it is
    EllipsisLabel,   // a static text that shows "&" and ends in "…" when it doesn't fit
    Edit,            // one line, scrolling sideways
    MultiLineEdit,   // several lines, Enter starts a new one
    CheckBox,
    Button,
    DefaultButton,   // the button Enter presses
    DropDownList,
};

enum class FontRole : int32_t { Body, Small, Semibold, Title, Header };

struct ControlRow {
    int32_t id = -1;  // -1 for a control nothing refers to
    ControlKind kind = ControlKind::Label;
    std::wstring text;
    PixelRect box;  // design units
    FontRole font = FontRole::Body;
};

}  // namespace ui
