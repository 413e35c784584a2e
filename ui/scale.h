#pragma once
// The one way lengths follow the screen's scaling: every window is designed
// at 96 DPI and each length is scaled by itself where it is used. Pure
// arithmetic, so layouts built on it are tested with tables of sizes.
#include <cstdint>

namespace ui {

// n design units at this DPI, rounded to nearest as MulDiv(n, dpi, 96) does.
int32_t scale_to_dpi(int32_t units, int32_t dpi);
// The other way: pixels at this DPI in design units, MulDiv(pixels, 96, dpi).
int32_t scale_from_dpi(int32_t pixels, int32_t dpi);
// Font height for a point size: -MulDiv(points, dpi, 72).
int32_t font_height_for_points(int32_t points, int32_t dpi);

}  // namespace ui
