#pragma once
// The program's look in GDI terms: its five fonts at one DPI, brushes and
// colour references of the palette.
#include <cstdint>

#include <windows.h>

#include "ui/control_table.h"
#include "ui/gdi_holders.h"
#include "ui/palette.h"

namespace ui {

constexpr COLORREF colour_ref(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

ScopedBrush make_brush(Rgb colour);

// Segoe UI (the system's message font otherwise) in the program's five styles.
struct FontSet {
    ScopedFont body;      // 10 pt
    ScopedFont small_text;    // 9 pt
    ScopedFont semibold;  // semibold 10 pt
    ScopedFont title;     // semibold 15 pt
    ScopedFont header;    // bold 17 pt
    HFONT font(FontRole role) const;
};
FontSet make_font_set(int32_t dpi);

}  // namespace ui
