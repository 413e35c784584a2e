#pragma once
// Where every part of the editor window sits, in pixels, for a client area
// and a DPI. Pure arithmetic, no window touched: tested with tables of sizes.
#include <cstdint>

#include "ui/geometry.h"

namespace editor {

using ui::PixelRect;

struct EditorLayout {
    // The left column: the tree over its two buttons.
    PixelRect tree, add_button, delete_button;
    // The right side: the form pane, or the settings table under its title
    // and information box, in the same place.
    PixelRect form_pane, table_title, table_info, table;
    // The footer: the status line, then the four buttons.
    PixelRect status_line, open_button, undo_button, save_button, close_button;
};
EditorLayout editor_layout(int32_t client_width, int32_t client_height, int32_t dpi);

// The painted header band across the top, its icon and its two lines of text.
struct EditorHeader {
    PixelRect band;
    PixelRect icon;
    int32_t text_left = 0;
    int32_t title_top = 0;
    int32_t subtitle_top = 0;
};
EditorHeader editor_header(int32_t client_width, int32_t dpi);

// The window's design size (1080 x 760) at this DPI.
PixelRect editor_design_size(int32_t dpi);
// The window's rectangle outside capture mode: its design size within the
// work area, centred in it.
PixelRect editor_placement(const PixelRect& work_area, int32_t dpi);
// The smallest size the user can drag the window to: 860 x 560 within the
// work area.
PixelRect editor_minimum_size(int32_t work_width, int32_t work_height, int32_t dpi);

}  // namespace editor
