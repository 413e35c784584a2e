// The editor's shared services, on the controls of an editor window made as
// the program makes it (not shown), over a small mod.
#include "editor/editor_state.h"

#include <gtest/gtest.h>

#include "editor/editor_window.h"
#include "foundation/platform.h"
#include "tests/editor/editor_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace editor;

// An editor window on a mod of one item; its record for one test.
struct EditorWindow {
    // Declared before made, so it is destroyed after it: the window is gone by the time the folder
    // goes.
    TempFolder mod;
    // Null when no window could be made, which is why the tests assert it before they call
    // state().
    std::unique_ptr<EditorState> made;
    EditorWindow() {
        // Registers the common control classes, which must exist before a window can create
        // controls of them.
        InitCommonControls();
        // Written before the window is made, since make_editor_window is given the mod's path.
        put_file(mod / L"mods\\items\\prueba.json", R"([{"id": "prueba_lanza", "name": "Lanza"}])");
        EditorUiContext context;
        context.instance = GetModuleHandleW(nullptr);
        made = make_editor_window(context, nullptr, KitEnvironment{}, mod.path());
    }
    // Dereferences made, so it must not be called on a null one or after made.reset().
    EditorState& state() { return *made; }
};

// Reads the window's own style bit. IsWindowVisible also looks at the parents, and would be false
// for each control here because the frame is never shown.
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

TEST(EditorState, TheWindowLeadsToItsRecordAndGoesWithIt) {
    EditorWindow editor;
    ASSERT_TRUE(editor.made);
    // Copied out because the record that holds the handle is destroyed by the reset below.
    HWND frame = editor.state().frame;
    EXPECT_EQ(editor_state_of(frame), &editor.state());
    EXPECT_EQ(editor_state_of(editor.state().form_pane), &editor.state()) << "the form pane reaches it too";
    editor.made.reset();
    EXPECT_FALSE(IsWindow(frame));
}

TEST(EditorState, ScaleForDpiRoundsToTheNearestPixel) {
    EditorState state;
    // Pixels are value * dpi / 96, rounded: 13 at 120 is 16.25 and gives 16, 1 at 144 is 1.5 and
    // gives 2. The negative case catches rounding that adds a half and truncates, which would turn
    // -16.25 into -15 instead of -16.
    const struct {
        int dpi, value, pixels;
    } cases[] = {{144, 60, 90}, {120, 13, 16}, {96, 13, 13}, {144, 1, 2}, {120, -13, -16}, {192, 0, 0}};
    for (const auto& c : cases) {
        state.dpi = c.dpi;
        EXPECT_EQ(scale_for_dpi(state, c.value), c.pixels) << c.value << " at " << c.dpi;
    }
}

TEST(EditorState, StatusLineKeepsTextAndColour) {
    EditorWindow editor;
    ASSERT_TRUE(editor.made) << "no window could be made";
    EditorState& state = editor.state();
    set_editor_status(state, "Guardado «Lanza de hielo»", kStatusSuccess);
    EXPECT_EQ(state.status_text, "Guardado «Lanza de hielo»");
    EXPECT_EQ(state.status_colour, RGB(22, 128, 60));
    // The record keeps UTF-8 while the control holds UTF-16, so the text is converted back before
    // comparing.
    EXPECT_EQ(wide_to_utf8(get_window_text(state.status_line)), "Guardado «Lanza de hielo»");
    // An empty text must clear the line and still change the colour.
    set_editor_status(state, "", kStatusFailure);
    EXPECT_EQ(get_window_text(state.status_line), L"");
    EXPECT_EQ(state.status_colour, RGB(196, 32, 40));
}

TEST(EditorState, WindowTextOfAnyLength) {
    EditorWindow editor;
    ASSERT_TRUE(editor.made) << "no window could be made";
    // Long enough to overrun a small fixed buffer, and not ASCII, so a lossy conversion would show
    // too.
    const std::wstring long_text(5000, L'ñ');
    SetWindowTextW(editor.state().table_title, long_text.c_str());
    const std::wstring read_back = get_window_text(editor.state().table_title);
    EXPECT_EQ(read_back.size(), long_text.size());
    // Compared as a bool so that a failure does not print both 5000-character strings.
    EXPECT_TRUE(read_back == long_text);
    EXPECT_EQ(get_window_text(nullptr), L"");
}

TEST(EditorState, MessageBoxesAnswerThemselvesInCaptureMode) {
    EditorWindow editor;
    ASSERT_TRUE(editor.made);
    // A path that is not empty is what puts the record in capture mode.
    editor.state().capture_path = L"C:\\captura.bmp";
    // A box shown here would wait for a click and the test would never end.
    const EditorState& state = editor.state();
    EXPECT_EQ(editor_message_box(state, L"¿Guardar?", MB_YESNO | MB_ICONQUESTION), IDYES);
    // With a Cancel button on offer the answer is No, unlike the plain Yes/No box above, so the
    // button bits must be told apart from the icon bits in the same flags.
    EXPECT_EQ(editor_message_box(state, L"¿Guardar?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(editor_message_box(state, L"Hecho", MB_OK | MB_ICONWARNING), IDOK);
    // No button flag is given, and MB_OK is zero, so this counts as an OK box.
    EXPECT_EQ(editor_message_box(state, L"Hecho", MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(editor_message_box(state, L"Reintentar", MB_RETRYCANCEL), IDYES);
}

TEST(EditorState, SettingsViewAndFormPaneTakeTurns) {
    EditorWindow editor;
    ASSERT_TRUE(editor.made) << "no window could be made";
    const EditorState& state = editor.state();
    show_settings_view(state, true);
    EXPECT_TRUE(shown(state.table) && shown(state.table_title) && shown(state.table_info));
    EXPECT_FALSE(shown(state.form_pane));
    show_settings_view(state, false);
    // Joined with "or" under EXPECT_FALSE, so one control left visible is enough to fail.
    EXPECT_FALSE(shown(state.table) || shown(state.table_title) || shown(state.table_info));
    EXPECT_TRUE(shown(state.form_pane));
}

TEST(EditorState, ButtonsFollowWhatIsShown) {
    EditorWindow editor;
    ASSERT_TRUE(editor.made) << "no window could be made";
    const EditorState& state = editor.state();
    // Set after the window was made: the captions below must follow the language at the time the
    // buttons are applied.
    InterfaceLanguage english(true);
    // Applies one combination and compares the buttons with it. Delete and save share one expected
    // value, while add and close must stay enabled in each case.
    const auto check = [&](bool entry, bool file, bool in_mod, bool delete_save, bool undo, bool open,
                           const wchar_t* undo_caption) {
        apply_editor_buttons(state, editor_buttons(entry, file, in_mod));
        // Labels a failure with the three inputs as digits: a file outside the mod reads "010".
        const std::string shown_case = std::to_string(entry) + std::to_string(file) + std::to_string(in_mod);
        EXPECT_TRUE(enabled(state.add_button)) << shown_case;
        EXPECT_TRUE(enabled(state.close_button)) << shown_case;
        EXPECT_EQ(enabled(state.delete_button), delete_save) << shown_case;
        EXPECT_EQ(enabled(state.save_button), delete_save) << shown_case;
        EXPECT_EQ(enabled(state.undo_button), undo) << shown_case;
        EXPECT_EQ(enabled(state.open_button), open) << shown_case;
        EXPECT_EQ(get_window_text(state.undo_button), undo_caption) << shown_case;
    };
    check(false, false, false, false, false, false, L"Undo changes");
    check(true, false, false, true, true, true, L"Undo changes");
    // A file outside the mod can only be opened. The undo button already has its file caption
    // here, although it is disabled until the file is in the mod.
    check(false, true, false, false, false, true, L"As in the game");
    check(false, true, true, false, true, true, L"As in the game");
    // Made while english is still alive; the captions must follow the newer of the two.
    InterfaceLanguage spanish(false);
    check(false, true, true, false, true, true, L"Como en el juego");
    check(false, false, false, false, false, false, L"Deshacer cambios");
}

}  // namespace
