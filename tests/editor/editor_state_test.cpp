// The editor's shared services, on small hidden windows standing in for the
// editor's own.
#include "editor/editor_state.h"

#include <gtest/gtest.h>

#include "foundation/platform.h"
#include "tests/editor/editor_test_support.h"

namespace {

// An editor state with a frame, a status line, the six buttons, a form pane
// and the settings table's three windows, all hidden; active for one test.
struct EditorWindows {
    EditorState state;
    EditorWindows() {
        InitCommonControls();
        state.frame = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        const auto child = [&](const wchar_t* type, int id) {
            return CreateWindowExW(0, type, L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, state.frame,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        };
        state.status_line = child(L"STATIC", 400);
        state.add_button = child(L"BUTTON", kAddButtonId);
        state.delete_button = child(L"BUTTON", kDeleteButtonId);
        state.save_button = child(L"BUTTON", kSaveButtonId);
        state.undo_button = child(L"BUTTON", kUndoButtonId);
        state.close_button = child(L"BUTTON", kCloseButtonId);
        state.open_button = child(L"BUTTON", kOpenButtonId);
        state.form_pane = child(L"STATIC", 500);
        state.table = child(L"STATIC", 501);
        state.table_title = child(L"STATIC", 502);
        state.table_info = child(L"STATIC", 503);
        set_active_editor(&state);
    }
    bool made() const { return state.frame && state.open_button && state.table_info; }
    ~EditorWindows() {
        set_active_editor(nullptr);
        DestroyWindow(state.frame);
    }
};

bool shown(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }
bool enabled(HWND window) { return IsWindowEnabled(window) != FALSE; }

TEST(EditorState, NewStateIsEmpty) {
    const EditorState state;
    EXPECT_EQ(state.dpi, 96);
    EXPECT_EQ(state.selected_entry, -1);
    EXPECT_EQ(state.selected_file, -1);
    EXPECT_EQ(state.status_colour, RGB(96, 104, 118));
    EXPECT_EQ(state.entry_json.kind, JsonKind::Null);
    EXPECT_FALSE(state.dirty || state.busy || state.saved || state.closed);
    EXPECT_EQ(static_cast<char>(RowKind::Records), 'a');
    EXPECT_EQ(FormControl().row, -1);
}

TEST(EditorState, ScaleForDpiRoundsToTheNearestPixel) {
    EditorWindows editor;
    const struct {
        int dpi, value, pixels;
    } cases[] = {{144, 60, 90}, {120, 13, 16}, {96, 13, 13}, {144, 1, 2}, {120, -13, -16}, {192, 0, 0}};
    for (const auto& c : cases) {
        editor.state.dpi = c.dpi;
        EXPECT_EQ(scale_for_dpi(c.value), c.pixels) << c.value << " at " << c.dpi;
    }
}

TEST(EditorState, StatusLineKeepsTextAndColour) {
    EditorWindows editor;
    ASSERT_TRUE(editor.made()) << "no window could be made";
    set_editor_status("Guardado «Lanza de hielo»", kStatusSuccess);
    EXPECT_EQ(editor.state.status_text, "Guardado «Lanza de hielo»");
    EXPECT_EQ(editor.state.status_colour, RGB(22, 128, 60));
    EXPECT_EQ(wide_to_utf8(get_window_text(editor.state.status_line)), "Guardado «Lanza de hielo»");
    set_editor_status("", kStatusFailure);
    EXPECT_EQ(get_window_text(editor.state.status_line), L"");
    EXPECT_EQ(editor.state.status_colour, RGB(196, 32, 40));
}

TEST(EditorState, WindowTextOfAnyLength) {
    EditorWindows editor;
    ASSERT_TRUE(editor.made()) << "no window could be made";
    const std::wstring long_text(5000, L'ñ');
    SetWindowTextW(editor.state.table_title, long_text.c_str());
    const std::wstring read_back = get_window_text(editor.state.table_title);
    EXPECT_EQ(read_back.size(), long_text.size());
    EXPECT_TRUE(read_back == long_text);
    EXPECT_EQ(get_window_text(nullptr), L"");
}

TEST(EditorState, MessageBoxesAnswerThemselvesInCaptureMode) {
    EditorWindows editor;
    editor.state.capture_path = L"C:\\captura.bmp";
    // A box shown here would wait for a click and the test would never end.
    EXPECT_EQ(editor_message_box(L"¿Guardar?", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(editor_message_box(L"¿Guardar?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(editor_message_box(L"Hecho", MB_OK | MB_ICONWARNING), IDOK);
    EXPECT_EQ(editor_message_box(L"Hecho", MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(editor_message_box(L"Reintentar", MB_RETRYCANCEL), IDYES);
}

TEST(EditorState, SettingsViewAndFormPaneTakeTurns) {
    EditorWindows editor;
    ASSERT_TRUE(editor.made()) << "no window could be made";
    show_settings_view(true);
    EXPECT_TRUE(shown(editor.state.table) && shown(editor.state.table_title) && shown(editor.state.table_info));
    EXPECT_FALSE(shown(editor.state.form_pane));
    show_settings_view(false);
    EXPECT_FALSE(shown(editor.state.table) || shown(editor.state.table_title) || shown(editor.state.table_info));
    EXPECT_TRUE(shown(editor.state.form_pane));
}

TEST(EditorState, ButtonsFollowWhatIsShown) {
    EditorWindows editor;
    ASSERT_TRUE(editor.made()) << "no window could be made";
    InterfaceLanguage english(true);
    const auto check = [&](bool entry, bool file, bool in_mod, bool delete_save, bool undo, bool open,
                           const wchar_t* undo_caption) {
        apply_editor_buttons(editor_buttons(entry, file, in_mod));
        const std::string shown_case = std::to_string(entry) + std::to_string(file) + std::to_string(in_mod);
        EXPECT_TRUE(enabled(editor.state.add_button)) << shown_case;
        EXPECT_TRUE(enabled(editor.state.close_button)) << shown_case;
        EXPECT_EQ(enabled(editor.state.delete_button), delete_save) << shown_case;
        EXPECT_EQ(enabled(editor.state.save_button), delete_save) << shown_case;
        EXPECT_EQ(enabled(editor.state.undo_button), undo) << shown_case;
        EXPECT_EQ(enabled(editor.state.open_button), open) << shown_case;
        EXPECT_EQ(get_window_text(editor.state.undo_button), undo_caption) << shown_case;
    };
    check(false, false, false, false, false, false, L"Undo changes");
    check(true, false, false, true, true, true, L"Undo changes");
    check(false, true, false, false, false, true, L"As in the game");
    check(false, true, true, false, true, true, L"As in the game");
    InterfaceLanguage spanish(false);
    check(false, true, true, false, true, true, L"Como en el juego");
    check(false, false, false, false, false, false, L"Deshacer cambios");
}

}  // namespace
