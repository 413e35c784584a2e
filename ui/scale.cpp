#include "ui/scale.h"

namespace ui {
namespace {
// MulDiv: the product in 64 bits, divided and rounded half away from zero; a
// zero denominator gives -1, as MulDiv's does.
int32_t mul_div(int32_t number, int32_t numerator, int32_t denominator) {
    if (denominator == 0) return -1;
    const int64_t product = static_cast<int64_t>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const int64_t size = product < 0 ? -product : product;
    const int64_t divisor = denominator < 0 ? -static_cast<int64_t>(denominator) : denominator;
    const int64_t quotient = (size + divisor / 2) / divisor;
    return static_cast<int32_t>(negative ? -quotient : quotient);
}
}  // namespace

int32_t scale_to_dpi(int32_t units, int32_t dpi) { return mul_div(units, dpi, 96); }

int32_t scale_from_dpi(int32_t pixels, int32_t dpi) { return mul_div(pixels, 96, dpi); }

int32_t font_height_for_points(int32_t points, int32_t dpi) { return -mul_div(points, dpi, 72); }

}  // namespace ui
