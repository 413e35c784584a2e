/*
 * Produces the 54 header bytes of a 24-bit BMP by appending each field in file order, lowest byte
 * first. The position of a field follows only from the calls before it, so none can be moved or
 * resized alone.
 */
#include "ui/bmp_image.h"

namespace ui {
namespace {
void put_u16(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}
void put_u32(std::string& out, uint32_t value) {
    put_u16(out, value & 0xFFFF);
    put_u16(out, value >> 16);
}
}  // namespace

// Adding 3 and clearing the two lowest bits rounds up: width 5 gives 15, then 18, then 16.
uint32_t bmp_row_size(int32_t width) { return (static_cast<uint32_t>(width) * 3 + 3) & ~3u; }

std::string bmp_headers(int32_t width, int32_t height) {
    std::string out;
    out.reserve(54);
    out += "BM";
    put_u32(out, 54 + bmp_row_size(width) * static_cast<uint32_t>(height));
    put_u16(out, 0);
    put_u16(out, 0);
    put_u32(out, 54);
    put_u32(out, 40);
    put_u32(out, static_cast<uint32_t>(width));
    put_u32(out, static_cast<uint32_t>(height));
    put_u16(out, 1);
    put_u16(out, 24);
    for (int field = 0; field < 6; ++field) put_u32(out, 0);  // compression .. important colours
    return out;
}

}  // namespace ui
