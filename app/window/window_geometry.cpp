/*
 * Computes pixel rectangles for the main window's controls and painted bands, and for the window
 * itself. Each design length is scaled by itself and the results are added, so the layout and the
 * bands must use the same units for shared edges, such as the 70-unit header and the 48-unit
 * footer. Only sizes are passed in and no state is kept.
 */
#include "app/window/window_geometry.h"

#include <algorithm>

#include "ui/scale.h"

namespace app {
using ui::scale_to_dpi;

MainWindowLayout layout_for_client(int32_t W, int32_t H, int32_t dpi, int32_t scroll_bar_width, DetailLines lines) {
    auto s = [dpi](int32_t n) { return scale_to_dpi(n, dpi); };
    MainWindowLayout out;
    const int32_t m = s(14);
    const int32_t top = s(14) + s(70);
    const int32_t F = s(48);
    const int32_t L = s(300);

    // Left column: the list takes what the three buttons below it leave.
    out.my_mods_label = {m, top, L, s(22)};
    // The left column is measured up from the bottom. At 96 DPI with H = 720, B is 510: the list
    // ends there, the buttons start at 520, 588 and 626, and the last ends at 658, one margin
    // above the footer.
    const int32_t B = H - (s(6) + s(32) + s(32) + s(8) + s(60) + F + m + s(10));
    out.mod_list = {m, top + s(26), L, std::max(s(60), B - (top + s(26)))};
    // Together with the status column and the scroll bar this leaves 4 units of the list's width
    // free.
    out.name_column_width = L - s(112) - scroll_bar_width;
    out.status_column_width = s(108);
    out.create_button = {m, B + s(10), L, s(60)};
    out.add_button = {m, B + s(10) + s(68), L, s(32)};
    out.open_my_mods_button = {m, B + s(10) + s(68) + s(38), L, s(32)};

    // Right column.
    const int32_t X = L + 2 * m;
    const int32_t R = W - X - m;
    out.detail_title = {X, top - s(4), R - 2 * s(150) - s(16), s(34)};
    out.open_folder_button = {W - 2 * s(150) - m - s(8), top, s(150), s(30)};
    out.remove_button = {W - s(150) - m, top, s(150), s(30)};
    out.detail_line1 = {X, top + s(32), R - s(170) - s(8), s(20)};
    out.rename_button = {W - (s(170) + m), top + s(34), s(170), s(26)};
    out.share_button = {W - (s(170) + m), top + s(64), s(170), s(26)};
    // Each line past the first of the summary or the status is one more
    // 20-unit row, and what lies below moves down by it.
    const int32_t summary_more = (std::max(lines.summary, 1) - 1) * s(20);
    // With 3 summary lines and 2 status lines at 96 DPI, the additions are 40 and 20, so the step
    // buttons move from 184 to 244.
    const int32_t status_more = (std::max(lines.status, 1) - 1) * s(20);
    out.detail_line2 = {X, top + s(52), R - s(170) - s(8), s(20) + summary_more};
    out.status_line = {X, top + s(72) + summary_more, R - s(170) - s(8), s(20) + status_more};

    const int32_t Y = top + s(100) + summary_more + status_more;
    const int32_t g = s(8);
    const int32_t h = s(64);
    const int32_t w = (R - 3 * g) / 4;
    out.edit_button = {X, Y, w, h};
    out.check_button = {X + (g + w), Y, w, h};
    out.install_button = {X + 2 * (g + w), Y, w, h};
    // The last button takes what the division left over: for R = 718 the others are 173 wide and
    // this one 175, so it ends at the column's right edge.
    out.play_button = {X + 3 * (g + w), Y, R - 3 * (g + w), h};
    // Extra detail lines shrink the pane down to 60 units; beyond that it keeps its height.
    out.report_pane = {X, Y + s(12) + h, R, std::max(s(60), H - Y - s(12) - h - F - m)};

    // Footer: a 30-unit row centred in the band.
    const int32_t Yf = H - F + (F - s(30)) / 2;
    out.help_button = {W - s(90) - m, Yf, s(90), s(30)};
    out.field_guide_button = {W - s(90) - s(130) - m - s(8), Yf, s(130), s(30)};
    out.game_button = {W - s(90) - s(130) - s(150) - m - s(16), Yf, s(150), s(30)};
    // The footer text gets what the three buttons, the progress bar and the gaps leave: 492 of
    // 1060 pixels at 96 DPI.
    const int32_t T = W - s(90) - s(130) - 2 * m - s(40) - s(150) - s(130);
    out.footer_line = {m, Yf + s(6), T, s(20)};
    out.progress_bar = {m + T + s(8), Yf + s(8), s(120), s(14)};
    return out;
}

MainWindowBands bands_for_client(int32_t W, int32_t H, int32_t dpi) {
    auto s = [dpi](int32_t n) { return scale_to_dpi(n, dpi); };
    MainWindowBands out;
    out.header = {0, 0, W, s(70)};
    out.body = {0, s(70), W, H - s(48) - s(70)};
    out.footer = {0, H - s(48), W, s(48)};
    const int32_t i = s(44);
    out.icon = {s(14), (s(70) - i) / 2, i, i};
    // Margin, icon and a gap as wide as the margin: 72 at 96 DPI.
    out.text_left = s(14) + s(14) + i;
    out.title_top = s(12);
    out.subtitle_top = s(42);
    return out;
}

PixelSize main_window_design_size(int32_t dpi) { return {scale_to_dpi(1060, dpi), scale_to_dpi(720, dpi)}; }

PixelRect main_window_placement(const PixelRect& work, int32_t dpi) {
    const PixelSize design = main_window_design_size(dpi);
    const int32_t width = std::min(work.width, design.width);
    const int32_t height = std::min(work.height, design.height);
    // The work area's origin is added because it needn't be 0, 0.
    return {work.x + (work.width - width) / 2, work.y + (work.height - height) / 2, width, height};
}

// Capped at the work area, so the minimum is never larger than the screen space there is.
PixelSize minimum_window_size(int32_t work_width, int32_t work_height, int32_t dpi) {
    return {std::min(work_width, scale_to_dpi(900, dpi)), std::min(work_height, scale_to_dpi(600, dpi))};
}

}  // namespace app
