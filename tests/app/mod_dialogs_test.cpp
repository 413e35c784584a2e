// The create and rename dialogs over a hidden stand-in for the main window:
// however they end, the main window is enabled before the dialog goes.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "app/window/main_window_state.h"
#include "app/window/mod_dialogs.h"
#include "tests/support/owner_at_destroy.h"
#include "tests/support/temp_folder.h"

namespace {
using namespace app;


// The ways a round can end its dialog. Only Accept should make the dialog functions return a
// value.
enum class Ending { Accept, Cancel, CloseBox, Quit };

// A timer procedure takes no argument of the caller's, so the test passes it these through
// globals, set before the dialog opens.
Ending g_ending = Ending::Cancel;
const wchar_t* g_dialog_class = L"";
HWND g_main_window = nullptr;

// Runs inside the dialog's own message loop, since the test is blocked in the call that opened it.
void CALLBACK end_dialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowW(g_dialog_class, nullptr);
    // Returning with the timer still alive means another try about 50 ms later. Ending the dialog
    // before the main window is disabled would leave nothing to check.
    if (!dialog || !IsWindowVisible(dialog) || IsWindowEnabled(g_main_window)) return;
    // Killed before the ending is posted, so that a later tick can't end the same dialog twice.
    KillTimer(nullptr, timer);
    switch (g_ending) {
        case Ending::Accept:
            SetWindowTextW(GetDlgItem(dialog, 121), L"Bestias del Norte");
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            break;
        case Ending::Cancel: PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0); break;
        case Ending::CloseBox: PostMessageW(dialog, WM_CLOSE, 0, 0); break;
        case Ending::Quit: PostQuitMessage(3); break;
    }
}

TEST(ModDialogs, MainWindowEnabledBeforeTheDialogGoes) {
    InitCommonControls();
    TempFolder temp;
    MainWindowState main;
    main.instance = GetModuleHandleW(nullptr);
    main.main_window = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 600, 400, nullptr, nullptr,
                                       main.instance, nullptr);
    ASSERT_TRUE(main.main_window);
    g_main_window = main.main_window;
    main.environment.my_mods_folder = temp / L"mis_mods";
    ModRecord mod;
    mod.id = "uno";
    mod.name = "Uno";
    mod.folder = temp / L"mis_mods\\uno";
    const std::pair<Ending, const char*> endings[] = {
        {Ending::Accept, "accept"}, {Ending::Cancel, "cancel"}, {Ending::CloseBox, "close box"}, {Ending::Quit, "quit"}};
    for (const bool create : {true, false}) {
        for (const auto& [ending, name] : endings) {
            g_dialog_class = create ? L"TalleronCrear" : L"TalleronRenombrar";
            g_ending = ending;
            // Must exist before the dialog does, to see it destroyed.
            OwnerAtDestroy watch(g_dialog_class);
            ASSERT_TRUE(watch.watching());
            ASSERT_NE(SetTimer(nullptr, 0, 50, end_dialog), 0u);
            bool accepted = false;
            if (create)
                accepted = create_mod_dialog(main).has_value();
            else
                accepted = rename_mod_dialog(main, mod).has_value();
            const std::string label = std::string(create ? "create, " : "rename, ") + name;
            EXPECT_EQ(accepted, ending == Ending::Accept) << label;
            // Exactly one entry: the dialog was destroyed once, with its owner already enabled.
            EXPECT_EQ(watch.owner_enabled(), std::vector<bool>{true}) << label;
            EXPECT_TRUE(IsWindowEnabled(main.main_window)) << label;
            // A quit that arrives during the dialog must still be in the queue afterwards, for the
            // program's main loop. Taking it out here also keeps it from ending the next round's
            // dialog.
            MSG quit{};
            EXPECT_EQ(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, ending == Ending::Quit)
                << label;
        }
    }
    DestroyWindow(main.main_window);
    main.main_window = nullptr;
}

}  // namespace
