/*
 * Computes the editor's rectangles from sizes given at 96 DPI, each scaled to the window's DPI
 * before it is added up. The header band's height of 60 and the footer's of 52 bound the middle,
 * which splits into a fixed left column and a right side that takes the remaining width. The
 * numbers depend on each other, so a changed height or gap must be changed in each sum that uses
 * it.
 */
#include "editor/editor_layout.h"

#include <algorithm>

#include "ui/scale.h"

namespace editor {

using ui::scale_to_dpi;

EditorLayout editor_layout(int32_t W, int32_t H, int32_t dpi) {
    const auto s = [dpi](int32_t n) { return scale_to_dpi(n, dpi); };
    EditorLayout out;
    const int32_t m = s(12);              // margin
    const int32_t footer = s(52);         // the footer band
    const int32_t top = s(60) + m;        // below the header band
    const int32_t left = s(270);          // the left column's width
    const int32_t button = s(32);         // every button's height

    // The tree takes what its buttons leave; "+ Add…" takes three fifths.
    const int32_t add = 3 * (left - s(8)) / 5;
    // At 96 DPI and 1080 x 760 the tree is 580 high and ends at 652, 16 pixels above its buttons
    // at 668.
    out.tree = {m, top, left, H - footer - top - m - s(44)};
    out.add_button = {m, H - footer - s(40), add, button};
    // Delete takes what Add leaves, so rounding never moves the column's right edge: 157 + 8 + 105
    // = 270.
    out.delete_button = {m + add + s(8), H - footer - s(40), left - s(8) - add, button};

    const int32_t right_x = left + 2 * m;
    const int32_t right_w = W - 3 * m - left;
    out.form_pane = {right_x, top, right_w, H - footer - top - m};
    out.table_title = {right_x, top, right_w, s(26)};
    out.table_info = {right_x, top + s(30), right_w, s(104)};
    // The table ends level with the form pane, at 696 in a height of 760. In a low window it keeps
    // a height of 80 and may reach past that edge.
    out.table = {right_x, top + s(30) + s(8) + s(104), right_w,
                 std::max(s(80), H - top - s(104) - footer - m - s(38))};

    // The footer's row of buttons, centred in the band, from the right.
    const int32_t row = H - footer + (footer - button) / 2;
    const int32_t narrow = s(110), wide = s(150);
    out.close_button = {W - narrow - m, row, narrow, button};
    out.save_button = {W - 2 * narrow - m - s(8), row, narrow, button};
    out.undo_button = {W - 2 * narrow - wide - m - s(16), row, wide, button};
    out.open_button = {W - 2 * (wide + narrow) - m - s(24), row, wide, button};
    // The status line stops 12 pixels short of the open button: in a width of 1080 it runs from 12
    // to 512 and the button starts at 524.
    out.status_line = {m, row + s(6), W - 2 * (wide + narrow + m) - s(36), s(22)};
    return out;
}

// The band's 60 must match the header height that editor_layout leaves free above its parts.
EditorHeader editor_header(int32_t client_width, int32_t dpi) {
    const auto s = [dpi](int32_t n) { return scale_to_dpi(n, dpi); };
    EditorHeader out;
    out.band = {0, 0, client_width, s(60)};
    const int32_t icon = s(36);
    out.icon = {s(12), (s(60) - icon) / 2, icon, icon};
    out.text_left = s(12) + s(12) + icon;
    out.title_top = s(8);
    out.subtitle_top = s(36);
    return out;
}

PixelRect editor_design_size(int32_t dpi) { return {0, 0, scale_to_dpi(1080, dpi), scale_to_dpi(760, dpi)}; }

// A work area of 1920 x 1040 at 96 DPI puts the window at 420, 140. A side shorter than the design
// size is filled whole, with no offset.
PixelRect editor_placement(const PixelRect& work_area, int32_t dpi) {
    const PixelRect design = editor_design_size(dpi);
    const int32_t width = std::min(work_area.width, design.width);
    const int32_t height = std::min(work_area.height, design.height);
    return {work_area.x + (work_area.width - width) / 2, work_area.y + (work_area.height - height) / 2, width,
            height};
}

PixelRect editor_minimum_size(int32_t work_width, int32_t work_height, int32_t dpi) {
    return {0, 0, std::min(work_width, scale_to_dpi(860, dpi)), std::min(work_height, scale_to_dpi(560, dpi))};
}

}  // namespace editor
