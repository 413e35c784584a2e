#pragma once
// The modal dialog in which one settings value (and its English text) is
// typed, and what it shares with the question dialog: its window class, its
// controls and its modal loop.
#include <windows.h>

#include <string>

#include "editor/editor_state.h"

namespace editor {

constexpr const wchar_t* kValueDialogClass = L"TalleronValor";
// The ids of the dialog's two edits and of its "Use the game's" button.
constexpr int kValueEditId = 101;
constexpr int kEnglishEditId = 102;
constexpr int kUseGameId = 120;

// Registers one of the editor's dialog window classes (the editor's icon, an
// arrow cursor) unless the process has it already.
void register_editor_dialog_class(const EditorState& state, const wchar_t* class_name, WNDPROC procedure);
// Makes a visible child of the dialog, its place and size given in 96-dpi
// units, and sets its font.
HWND create_editor_dialog_control(const EditorState& state, HWND dialog, const wchar_t* class_name,
                                  const std::wstring& text, DWORD style, int x, int y, int width, int height, int id,
                                  HFONT font, DWORD extended_style = 0);
// The dialog's top-left corner: centred over the editor window.
POINT editor_dialog_corner(const EditorState& state, int width, int height);

// The dialog's sizes in 96-dpi units.
struct ValueDialogLayout {
    bool multi_line = false;
    bool english = false;
    int edit_height = 26;
    int value_y = 64;
    int english_label_y = 0;
    int game_line_y = 0;
    int width = 560;
    int height = 0;
};
ValueDialogLayout value_dialog_layout(bool multi_line, bool translatable);

// The place of the row as labels from the document's root.
std::string value_dialog_breadcrumb(const JsonValue& document, const PathSegments& key_path);

// What the dialog shows of the game's value at the row.
struct GameValue {
    bool exists = false;  // without one, "Use the game's" is off
    std::string text;     // as a table cell shows it
};

// Shows the dialog for a row; true when OK or "Use the game's" was pressed,
// and then the two texts are those typed. In capture mode it saves its image
// and counts as cancelled.
bool edit_value_dialog(EditorState& state, const SettingsRow& row, bool translatable, const GameValue& game,
                       std::wstring& value_text, std::wstring& english_text, bool& use_game);

// Shows the dialog over its owner and runs it as a modal window
// (ui/modal_loop.h) until it goes, focus on `first_focus`. With
// `enter_is_ok`, Enter in one of the value dialog's one-line edits is its OK.
void run_editor_dialog(HWND dialog, HWND owner, HWND first_focus, bool enter_is_ok);

}  // namespace editor
