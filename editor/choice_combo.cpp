/*
 * Draws and measures owner-drawn drop-down lists with GDI. The parent passes on WM_MEASUREITEM
 * first, whose heights are measured once and kept in EditorState, then WM_DRAWITEM for each row or
 * field to paint. Cutting a text, drawing it, sizing the opened list and reporting the field's
 * text share the same margin and width helpers, so they must stay in step: a margin changed in one
 * place only would cut texts that fit.
 */
#include "editor/choice_combo.h"

#include <algorithm>

#include "editor/editor_state.h"
#include "ui/gdi_holders.h"
#include "ui/text_fit.h"

namespace editor {
namespace {

// An item with no text, or an index the list doesn't have, gives an empty string.
std::wstring row_text(HWND combo, int index) {
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, WPARAM(index), 0);
    if (length == CB_ERR || length <= 0) return {};
    // CB_GETLBTEXT also writes a terminating null, hence the extra character. The resize below
    // drops it and keeps the count really copied, since the length asked for first may be larger.
    std::wstring text(size_t(length) + 1, L'\0');
    const LRESULT got = SendMessageW(combo, CB_GETLBTEXT, WPARAM(index), LPARAM(text.data()));
    text.resize(got == CB_ERR ? 0 : size_t(got));
    return text;
}

int32_t text_width(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    return size.cx;
}

// The room left and right of a row's text: half an average character.
int32_t text_margin(HDC dc) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return std::max<int32_t>(metrics.tmAveCharWidth / 2, 1);
}

// The row's text as it fits `width` pixels in the font selected in `dc`.
std::wstring shown_text(HDC dc, const std::wstring& text, int32_t width) {
    // Both margins come off before the cut: with a margin of 3, a 200-pixel row leaves 194 for the
    // text.
    return ui::cut_to_width(text, width - 2 * text_margin(dc), [dc](const std::wstring& part) { return text_width(dc, part); });
}

HFONT font_of(HWND control) { return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)); }

}  // namespace

// The heights are measured at the first call and reused while the field height is above zero. The
// temporary list has no owner-draw style, so making it sends no WM_MEASUREITEM back here. A
// measured field of 21 pixels is answered as 15, and no answer goes below 1.
bool measure_choice_item(EditorState& state, HWND parent, MEASUREITEMSTRUCT& item) {
    if (item.CtlType != ODT_COMBOBOX) return false;
    if (state.choice_field_height <= 0) {
        // A list the system draws, in the same font, says how tall it is:
        // the editor's lists look as the system's do.
        HWND plain = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL, 0, 0, 100, 200,
                                     parent, nullptr, state.instance, nullptr);
        if (!plain) return false;
        SendMessageW(plain, WM_SETFONT, WPARAM(state.fonts.body.get()), FALSE);
        // Index -1 asks for the height of the closed field, index 0 for that of the rows.
        state.choice_field_height = int32_t(SendMessageW(plain, CB_GETITEMHEIGHT, WPARAM(-1), 0));
        state.choice_row_height = int32_t(SendMessageW(plain, CB_GETITEMHEIGHT, 0, 0));
        DestroyWindow(plain);
    }
    // The closed list's field is asked for less the 6 pixels its frame adds.
    item.itemHeight =
        UINT(std::max(item.itemID == UINT(-1) ? state.choice_field_height - 6 : state.choice_row_height, 1));
    return true;
}

bool draw_choice_item(const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_COMBOBOX) return false;
    HDC dc = item.hDC;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    RECT area = item.rcItem;
    SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An opaque text call without text fills the whole rectangle with the background colour just
    // set.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    // An itemID of -1 means there is no item, as in a field with no choice: only the background
    // and focus are drawn.
    if (int(item.itemID) >= 0) {
        ui::ScopedSelect font(dc, font_of(item.hwndItem));
        const std::wstring text =
            shown_text(dc, row_text(item.hwndItem, int(item.itemID)), int32_t(area.right - area.left));
        RECT inner = area;
        inner.left += text_margin(dc);
        SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        SetBkMode(dc, TRANSPARENT);
        // DT_NOPREFIX keeps an ampersand in a choice as a character instead of an underline mark.
        DrawTextW(dc, text.c_str(), int(text.size()), &inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    // The focus rectangle is drawn by XOR, so it has to come after the fill.
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) DrawFocusRect(dc, &area);
    return true;
}

void fit_choice_list_width(HWND combo) {
    if (!combo) return;
    ui::ScopedWindowDc dc(combo, GetDC(combo));
    if (!dc.get()) return;
    // A DC from GetDC starts with the system font; without the list's own font the widths would be
    // wrong.
    ui::ScopedSelect font(dc.get(), font_of(combo));
    int32_t widest = 0;
    const int count = int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) widest = std::max(widest, text_width(dc.get(), row_text(combo, i)));
    // These bounds stay in use if the work area can't be read.
    RECT area{0, 0, 1280, 1024};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT place{};
    GetWindowRect(combo, &place);
    const int32_t wanted = widest + 2 * text_margin(dc.get()) + GetSystemMetrics(SM_CXVSCROLL) +
                           4 * GetSystemMetrics(SM_CXEDGE);
    // The work area caps the wanted width, but the list never gets narrower than the closed
    // control. A widest text of 300 with margins of 3, a scroll bar of 17 and edges of 2 wants 300
    // + 6 + 17 + 8 = 331; a 200-pixel control then opens at 331, a 400-pixel one at 400.
    const int32_t width = std::max<int32_t>(place.right - place.left, std::min<int32_t>(wanted, area.right - area.left));
    SendMessageW(combo, CB_SETDROPPEDWIDTH, WPARAM(width), 0);
}

std::wstring choice_field_text(HWND combo) {
    const int index = int(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    if (index < 0) return {};
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(combo, &info)) return {};
    ui::ScopedWindowDc dc(combo, GetDC(combo));
    if (!dc.get()) return {};
    ui::ScopedSelect font(dc.get(), font_of(combo));
    return shown_text(dc.get(), row_text(combo, index), int32_t(info.rcItem.right - info.rcItem.left));
}

}  // namespace editor
