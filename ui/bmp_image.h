#pragma once
// The 24-bit BMP file of a window capture: headers and row layout.
#include <cstdint>
#include <string>

namespace ui {

// Bytes of one pixel row: width x 3 rounded up to a multiple of 4.
uint32_t bmp_row_size(int32_t width);
// The 14-byte file header and the 40-byte info header of a bottom-up
// 24-bit image of this size.
std::string bmp_headers(int32_t width, int32_t height);

}  // namespace ui
