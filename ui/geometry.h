#pragma once
// Rectangles and sizes in pixels, as the layout functions of every window
// hand them out. Plain data, no window calls.
#include <cstdint>

namespace ui {

struct PixelRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct PixelSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const PixelSize&) const = default;
};

}  // namespace ui
