#pragma once
// The program's colours, one name for each use, shared by the main window,
// its dialogs and the editor. Plain data: the window code turns a colour into
// a COLORREF or a brush (ui/look.h).
#include <cstdint>

namespace ui {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

namespace palette {
// Texts.
constexpr Rgb dark_text{30, 34, 42};
constexpr Rgb grey_text{96, 104, 118};
constexpr Rgb heading_text{28, 64, 112};  // the header band's blue, for titles inside the windows
constexpr Rgb link_text{20, 90, 200};
// States: installed or done, changed or a warning, an error.
constexpr Rgb green{22, 128, 60};
constexpr Rgb orange{176, 104, 0};
constexpr Rgb red{196, 32, 40};
// Backgrounds.
constexpr Rgb body{246, 247, 250};
constexpr Rgb footer{233, 236, 242};
constexpr Rgb pane{255, 255, 255};  // the report pane, the editor's form and notes
constexpr Rgb table_heading{238, 242, 248};
// The header band and its two lines.
constexpr Rgb header{28, 64, 112};
constexpr Rgb header_title{255, 255, 255};
constexpr Rgb header_subtitle{190, 214, 245};
}  // namespace palette

}  // namespace ui
