// Where the main window's controls sit, and the painting of its bands.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "app/window/main_window_state.h"
#include "app/window/main_window_texts.h"
#include "app/window/window_geometry.h"
#include "foundation/platform.h"
#include "ui/dialog_window.h"
#include "ui/gdi_holders.h"
#include "ui/look.h"

namespace app {
namespace {
using ui::colour_ref;
namespace palette = ui::palette;

void place(HWND control, const PixelRect& rect) {
    // A control that hasn't been made yet is skipped, because a WM_SIZE can lay the window out
    // before its children exist.
    if (control) MoveWindow(control, rect.x, rect.y, rect.width, rect.height, TRUE);
}

void fill(HDC dc, const PixelRect& rect, HBRUSH brush) {
    // A RECT's right and bottom edges lie just outside the filled area: x 10 with width 20 gives
    // right 30 and fills columns 10 to 29.
    const RECT area{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    FillRect(dc, &area, brush);
}

void text_out(HDC dc, int x, int y, const std::string& utf8) {
    const std::wstring text = utf8_to_wide(utf8);
    // TextOutW counts UTF-16 units, so the length is taken after the conversion, not from the
    // UTF-8 bytes.
    TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

PixelSize client_size(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

// How many lines a static control's text takes when it wraps at `width`
// pixels in the control's own font, as the control draws it.
int32_t wrapped_lines(HWND control, int32_t width) {
    // Whatever can't be measured, including an empty text, still counts as one line, so the layout
    // never gets a count of zero.
    if (!control || width <= 0) return 1;
    const std::wstring text = ui::window_text(control);
    if (text.empty()) return 1;
    ui::ScopedWindowDc dc(control, GetDC(control));
    if (!dc.get()) return 1;
    // A DC from GetDC doesn't start with the control's font, and measuring in another font would
    // give the wrong wrap. Declared after the DC, this selection is undone before the DC is
    // released.
    ui::ScopedSelect font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT bounds{0, 0, width, 0};
    // DT_CALCRECT draws nothing: it wraps at the given width and writes the height needed into
    // bounds.bottom.
    DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    const int32_t line = std::max<int32_t>(metrics.tmHeight, 1);
    // Rounded up, so a partly used line gets its full height: with 16-pixel lines, a height of 32
    // gives 47 / 16 = 2 and a height of 33 gives 48 / 16 = 3.
    return std::max<int32_t>(1, (bounds.bottom - bounds.top + line - 1) / line);
}

// The lines the summary and the status need at the width the layout gives them.
DetailLines detail_lines_needed(const MainWindowState& state, const MainWindowLayout& one_line) {
    return {wrapped_lines(state.detail_line2, one_line.detail_line2.width),
            wrapped_lines(state.status_line, one_line.status_line.width)};
}

// Line counts depend on widths, and the final layout depends on line counts. This first layout,
// made without counts, supplies the widths and breaks that circle.
MainWindowLayout one_line_layout(const MainWindowState& state) {
    const PixelSize client = client_size(state.main_window);
    return layout_for_client(client.width, client.height, state.dpi, GetSystemMetrics(SM_CXVSCROLL));
}
}  // namespace

// For use after the summary or status text changes. Controls are moved and the window repainted
// only when a line count differs from the one the last layout stored.
void fit_detail_lines(MainWindowState& state) {
    if (!state.main_window) return;
    if (detail_lines_needed(state, one_line_layout(state)) != state.detail_lines) layout_main_window(state);
}

void layout_main_window(MainWindowState& state) {
    if (!state.main_window) return;
    const PixelSize client = client_size(state.main_window);
    // The summary and the status are read whole: each takes the lines its
    // text needs at the width it has.
    state.detail_lines = detail_lines_needed(state, one_line_layout(state));
    const MainWindowLayout layout = layout_for_client(client.width, client.height, state.dpi,
                                                      GetSystemMetrics(SM_CXVSCROLL), state.detail_lines);
    place(state.my_mods_label, layout.my_mods_label);
    place(state.mod_list, layout.mod_list);
    if (state.mod_list) {
        // Column 0 holds the name and column 1 the status, the same numbering mod_list_custom_draw
        // relies on for its colours.
        SendMessageW(state.mod_list, LVM_SETCOLUMNWIDTH, 0, layout.name_column_width);
        SendMessageW(state.mod_list, LVM_SETCOLUMNWIDTH, 1, layout.status_column_width);
    }
    place(state.create_button, layout.create_button);
    place(state.add_button, layout.add_button);
    place(state.open_my_mods_button, layout.open_my_mods_button);
    place(state.detail_title, layout.detail_title);
    place(state.open_folder_button, layout.open_folder_button);
    place(state.remove_button, layout.remove_button);
    place(state.detail_line1, layout.detail_line1);
    place(state.rename_button, layout.rename_button);
    place(state.share_button, layout.share_button);
    place(state.detail_line2, layout.detail_line2);
    place(state.status_line, layout.status_line);
    place(state.edit_button, layout.edit_button);
    place(state.check_button, layout.check_button);
    place(state.install_button, layout.install_button);
    place(state.play_button, layout.play_button);
    place(state.report_pane, layout.report_pane);
    place(state.help_button, layout.help_button);
    place(state.field_guide_button, layout.field_guide_button);
    place(state.game_button, layout.game_button);
    place(state.footer_line, layout.footer_line);
    place(state.progress_bar, layout.progress_bar);
    // The bands are worked out from the client size, so a resize can move them and the whole
    // client area has to be painted again.
    InvalidateRect(state.main_window, nullptr, TRUE);
}

// Serves both WM_PAINT and WM_PRINTCLIENT. The window procedure answers WM_ERASEBKGND without
// erasing, so the three fills here are the window's only background and must come before the icon
// and the text.
void paint_header(MainWindowState& state, HDC dc) {
    const PixelSize client = client_size(state.main_window);
    const MainWindowBands bands = bands_for_client(client.width, client.height, state.dpi);
    fill(dc, bands.header, state.header_brush.get());
    fill(dc, bands.body, state.body_brush.get());
    fill(dc, bands.footer, state.footer_brush.get());
    DrawIconEx(dc, bands.icon.x, bands.icon.y, state.icon, bands.icon.width, bands.icon.height, 0, nullptr, DI_NORMAL);

    // Without this, each text would paint a box in the DC's background colour over the header
    // band.
    SetBkMode(dc, TRANSPARENT);
    const ui::ScopedSelect font(dc, state.fonts.header.get());
    SetTextColor(dc, colour_ref(palette::header_title));
    text_out(dc, bands.text_left, bands.title_top, header_title_text());
    // A plain SelectObject is enough here, as the guard above still holds the DC's original font
    // and puts that back at the end.
    SelectObject(dc, state.fonts.body.get());
    SetTextColor(dc, colour_ref(palette::header_subtitle));
    text_out(dc, bands.text_left, bands.subtitle_top, header_subtitle_text(state.environment));
}

// Answers WM_GETMINMAXINFO, with the primary monitor's work area (the screen less the taskbar) as
// one input to the minimum.
void apply_minimum_size(MainWindowState& state, MINMAXINFO& info) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const PixelSize minimum = minimum_window_size(work.right - work.left, work.bottom - work.top, state.dpi);
    info.ptMinTrackSize.x = minimum.width;
    info.ptMinTrackSize.y = minimum.height;
}

// The returned brush fills the control's background while SetBkColor fills behind its letters, so
// both must use the same band's colour. The brush stays owned by the state and must outlive the
// painting.
LRESULT static_control_colours(MainWindowState& state, HDC dc, HWND control) {
    const bool footer = control == state.footer_line;
    SetBkColor(dc, colour_ref(footer ? palette::footer : palette::body));
    Rgb text = palette::dark_text;
    // The colour is read at paint time, so a new selected_status shows only once the status line
    // is redrawn.
    if (control == state.status_line)
        text = status_line_colour(state.selected_status);
    else if (control == state.detail_line1 || control == state.detail_line2 || footer)
        text = palette::grey_text;
    SetTextColor(dc, colour_ref(text));
    return reinterpret_cast<LRESULT>(footer ? state.footer_brush.get() : state.body_brush.get());
}

// The list view asks in stages: each of the first two answers requests the next, finer one, and
// without them the sub-item case would never be reached.
LRESULT mod_list_custom_draw(LPARAM lparam) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lparam);
    switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            // The row's item data carries the status that picks the colour. The name column sets
            // its colour too, as one left over from another cell could otherwise carry into it.
            draw->clrText = colour_ref(draw->iSubItem == 1 ? list_status_colour(static_cast<int32_t>(draw->nmcd.lItemlParam))
                                                           : palette::dark_text);
            return CDRF_DODEFAULT;
        default: return CDRF_DODEFAULT;
    }
}

}  // namespace app
