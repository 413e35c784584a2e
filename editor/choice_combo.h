#pragma once
// The editor's drop-down lists of choices (the form's reference and fixed
// lists, the based-on list of a new thing). A choice's text can be longer
// than the list is wide: the editor draws the rows itself, so that a cut
// choice ends in "…", and the list opens as wide as its widest choice.
#include <windows.h>

#include <string>

namespace editor {

struct EditorState;

// The style of such a list; its parent hands it WM_MEASUREITEM and WM_DRAWITEM.
constexpr DWORD kChoiceComboStyle = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL;

// WM_MEASUREITEM of such a list made in `parent`: the heights a list of the
// editor's body font has when the system draws it. False for other controls.
bool measure_choice_item(EditorState& state, HWND parent, MEASUREITEMSTRUCT& item);
// WM_DRAWITEM: a row of the opened list, or the closed list's field. False
// for other controls.
bool draw_choice_item(const DRAWITEMSTRUCT& item);
// As it opens (CBN_DROPDOWN): the opened list as wide as its widest row,
// within the screen's work area. Measured then, not when the form is made.
void fit_choice_list_width(HWND combo);
// What the closed list shows of its choice, cut as it is drawn.
std::wstring choice_field_text(HWND combo);

}  // namespace editor
