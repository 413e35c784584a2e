/*
 * Turns palette colours into brushes and font roles into GDI fonts. A set is made for one DPI, so
 * another DPI needs a new set, and the handles font() returns stay owned by the set and end with
 * it.
 */
#include "ui/look.h"

#include "ui/scale.h"

namespace ui {

ScopedBrush make_brush(Rgb colour) { return ScopedBrush(CreateSolidBrush(colour_ref(colour))); }

HFONT FontSet::font(FontRole role) const {
    switch (role) {
        case FontRole::Small: return small_text.get();
        case FontRole::Semibold: return semibold.get();
        case FontRole::Title: return title.get();
        case FontRole::Header: return header.get();
        case FontRole::Body: break;
    }
    return body.get();
}

FontSet make_font_set(int32_t dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    LOGFONTW base = metrics.lfMessageFont;
    lstrcpynW(base.lfFaceName, L"Segoe UI", LF_FACESIZE);
    // 10 points at 96 DPI give a height of -13, the minus asking for character height without
    // internal leading. Weight 0 keeps the message font's own.
    auto make = [&base, dpi](int points, LONG weight) {
        LOGFONTW font = base;
        font.lfHeight = font_height_for_points(points, dpi);
        if (weight) font.lfWeight = weight;
        return ScopedFont(CreateFontIndirectW(&font));
    };
    FontSet fonts;
    fonts.body = make(10, 0);
    fonts.small_text = make(9, 0);
    fonts.semibold = make(10, FW_SEMIBOLD);
    fonts.title = make(15, FW_SEMIBOLD);
    fonts.header = make(17, FW_BOLD);
    return fonts;
}

}  // namespace ui
