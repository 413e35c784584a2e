#pragma once
// Sizes of the main window in pixels from its 96-DPI design units. Pure
// arithmetic, no window calls, so it is tested with tables of sizes.
#include <cstdint>

#include "ui/geometry.h"

namespace app {

using ui::PixelRect;
using ui::PixelSize;

// Where every control of the main window sits for a client area and DPI.
struct MainWindowLayout {
    PixelRect my_mods_label, mod_list, create_button, add_button, open_my_mods_button;
    PixelRect detail_title, open_folder_button, remove_button, detail_line1, rename_button, share_button;
    PixelRect detail_line2, status_line;
    PixelRect edit_button, check_button, install_button, play_button, report_pane;
    PixelRect help_button, field_guide_button, game_button, footer_line, progress_bar;
    int32_t name_column_width = 0;
    int32_t status_column_width = 0;
};

// How many lines the detail pane gives the mod's summary and its status:
// one each, or more for a text that would not fit on one line, with the
// step buttons and the report pane moved down under them.
struct DetailLines {
    int32_t summary = 1;
    int32_t status = 1;
    bool operator==(const DetailLines&) const = default;
};

// `scroll_bar_width` is the system's vertical scroll bar width in pixels.
MainWindowLayout layout_for_client(int32_t client_width, int32_t client_height, int32_t dpi,
                                   int32_t scroll_bar_width, DetailLines lines = {});

// The three painted bands of the client area (header, body, footer).
struct MainWindowBands {
    PixelRect header, body, footer;
    PixelRect icon;
    int32_t text_left = 0;
    int32_t title_top = 0;
    int32_t subtitle_top = 0;
};
MainWindowBands bands_for_client(int32_t client_width, int32_t client_height, int32_t dpi);

// The window's design size (1060 x 720) at this DPI.
PixelSize main_window_design_size(int32_t dpi);
// The window's rectangle outside capture mode: its design size within the
// work area, centred in it.
PixelRect main_window_placement(const PixelRect& work_area, int32_t dpi);
// The smallest size the user can drag the window to.
PixelSize minimum_window_size(int32_t work_width, int32_t work_height, int32_t dpi);

}  // namespace app
