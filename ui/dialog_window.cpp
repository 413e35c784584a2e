/*
 * Builds a dialog in steps: its class is registered, the window is created at its scaled size, and
 * the table's rows become child controls. DialogLook carries the instance, DPI and fonts through
 * creation; controls keep only font handles, so the FontSet must outlive them. The painting
 * helpers answer the window procedure's messages with a brush the caller keeps, and window_text
 * reads a window's text back.
 */
#include "ui/dialog_window.h"

#include "ui/scale.h"

namespace ui {
namespace {
struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD extended_style;
};

ControlClass control_class(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label: return {L"STATIC", 0, 0};
        case ControlKind::TextLabel: return {L"STATIC", SS_NOPREFIX, 0};
        case ControlKind::EllipsisLabel: return {L"STATIC", SS_NOPREFIX | SS_ENDELLIPSIS, 0};
        case ControlKind::Edit: return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::MultiLineEdit:
            // Without ES_WANTRETURN, dialog navigation would give Enter to the default button.
            return {L"EDIT", WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, WS_EX_CLIENTEDGE};
        case ControlKind::CheckBox: return {L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0};
        case ControlKind::Button: return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0};
        case ControlKind::DefaultButton: return {L"BUTTON", WS_TABSTOP | BS_DEFPUSHBUTTON, 0};
        // The height given to a combo box covers the list it drops, not just the closed field.
        case ControlKind::DropDownList: return {L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    }
    return {L"STATIC", 0, 0};
}
}  // namespace

LRESULT fill_dialog_background(HWND dialog, HDC dc, HBRUSH body_brush) {
    RECT client{};
    GetClientRect(dialog, &client);
    FillRect(dc, &client, body_brush);
    // Nonzero tells Windows the background is already erased.
    return 1;
}

// SetBkColor colours the cells behind the letters and the returned brush the rest of the control,
// so both must be the body colour. Windows doesn't free the brush.
LRESULT dialog_static_colours(HDC dc, HBRUSH body_brush, Rgb text) {
    SetBkColor(dc, colour_ref(palette::body));
    SetTextColor(dc, colour_ref(text));
    return reinterpret_cast<LRESULT>(body_brush);
}

bool register_window_class_once(HINSTANCE instance, const wchar_t* class_name, WNDPROC procedure, HICON icon) {
    WNDCLASSW existing{};
    // A class already registered keeps its first procedure and icon; those passed now are ignored.
    if (GetClassInfoW(instance, class_name, &existing)) return true;
    // No background brush is set, so the procedure has to fill the background at WM_ERASEBKGND.
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.hIcon = icon;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = class_name;
    return RegisterClassW(&window_class) != 0;
}

HWND create_dialog_window(const wchar_t* class_name, const std::wstring& title, HWND owner, PixelSize design,
                          const DialogLook& look, void* record, DWORD style) {
    RECT over{0, 0, 0, 0};
    if (owner) GetWindowRect(owner, &over);
    // The design size is the outer one, with frame and caption.
    const int32_t width = scale_to_dpi(design.width, look.dpi);
    const int32_t height = scale_to_dpi(design.height, look.dpi);
    // An owner from 100 to 1100 and a design width of 400 at 144 DPI: the width is 600 and x is
    // 100 + (1000 - 600) / 2 = 300.
    const int32_t x = over.left + (over.right - over.left - width) / 2;
    const int32_t y = over.top + (over.bottom - over.top - height) / 2;
    return CreateWindowExW(WS_EX_DLGMODALFRAME, class_name, title.c_str(), style, x, y, width, height, owner, nullptr,
                           look.instance, record);
}

HWND make_control(HWND dialog, const ControlRow& row, const DialogLook& look) {
    const ControlClass made = control_class(row.kind);
    const auto s = [&look](int32_t units) { return scale_to_dpi(units, look.dpi); };
    // A multi-line edit lays out its whole text again when its font changes:
    // it gets its text after its font.
    const bool text_after_font = row.kind == ControlKind::MultiLineEdit;
    // For a child window the menu argument carries the control's id. Each length is rounded by
    // itself: 7 units at 120 DPI are 8.75, so 9 pixels.
    HWND control = CreateWindowExW(made.extended_style, made.name, text_after_font ? L"" : row.text.c_str(),
                                   WS_CHILD | WS_VISIBLE | made.style, s(row.box.x), s(row.box.y), s(row.box.width),
                                   s(row.box.height), dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)),
                                   look.instance, nullptr);
    if (look.fonts) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(look.fonts->font(row.font)), TRUE);
    if (text_after_font) SetWindowTextW(control, row.text.c_str());
    return control;
}

std::vector<HWND> make_controls(HWND dialog, std::span<const ControlRow> rows, const DialogLook& look) {
    std::vector<HWND> made;
    made.reserve(rows.size());
    // A control that couldn't be made leaves a null in its place, so positions still match the
    // rows.
    for (const ControlRow& row : rows) made.push_back(make_control(dialog, row, look));
    return made;
}

std::wstring window_text(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    // The length leaves out the terminator and may overstate the text: "abc" gets room for 4, and
    // the string is then cut to what was copied.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

}  // namespace ui
