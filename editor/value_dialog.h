#pragma once
// The modal dialog in which one settings value (and its English text) is
// typed, and what it shares with the question dialog: its window class, its
// controls and its modal loop.
#include <windows.h>

#include <string>

#include "editor/editor_state.h"
#include "ui/dialog_window.h"

namespace editor {

constexpr const wchar_t* kValueDialogClass = L"TalleronValor";
// The ids of the dialog's two edits and of its "Use the game's" button.
constexpr int kValueEditId = 101;
constexpr int kEnglishEditId = 102;
constexpr int kUseGameId = 120;

// One of the editor's dialogs (hidden), of its design size, centred over the
// editor window, its class registered once with the editor's icon; `record`
// reaches its procedure (ui/window_record.h).
HWND make_editor_dialog(const EditorState& state, const wchar_t* class_name, WNDPROC procedure,
                        const std::wstring& title, ui::PixelSize design, void* record);
// What its controls are made with (ui::make_controls): the editor's fonts at its DPI.
ui::DialogLook editor_dialog_look(const EditorState& state);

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
