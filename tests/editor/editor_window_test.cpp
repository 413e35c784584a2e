// The editor's run on a small mod in a temporary folder, without a game.
#include "editor/editor_window.h"

#include <gtest/gtest.h>

#include "tests/support/owner_at_destroy.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace editor;

int g_quit_code = 0;

// Once the editor shows, the program ends.
void CALLBACK post_quit(HWND, UINT, UINT_PTR timer, DWORD) {
    if (!FindWindowW(L"TalleronEditor", nullptr)) return;
    KillTimer(nullptr, timer);
    PostQuitMessage(g_quit_code);
}

// The program ending while the editor is open: the editor's window goes with
// it, the quit message reaches the loop that owns it, and a second run (its
// classes registered already, its table's image list destroyed once) works.
TEST(EditorWindow, QuitMessageEndsTheRunAndIsPassedOn) {
    TempFolder mod;
    put_file(mod / L"mods\\items\\prueba.json", "[{\"id\": \"prueba_lanza\", \"name\": \"Lanza\"}]");
    EditorUiContext context;
    context.instance = GetModuleHandleW(nullptr);
    for (int run = 0; run < 2; ++run) {
        g_quit_code = 40 + run;
        ASSERT_NE(SetTimer(nullptr, 0, 50, post_quit), 0u);
        EXPECT_FALSE(run_editor_window(context, nullptr, KitEnvironment{}, mod.path()));
        EXPECT_EQ(FindWindowW(kEditorWindowClass, nullptr), nullptr) << "run " << run;
        MSG message{};
        ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "run " << run;
        EXPECT_EQ(int(message.wParam), 40 + run);
    }
}

// Closed by the user or by the program's end, the editor enables the main
// window before its own window goes, and leaves it enabled.
bool g_close_by_quit = false;
void CALLBACK end_editor(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND editor = FindWindowW(kEditorWindowClass, nullptr);
    if (!editor || IsWindowEnabled(GetWindow(editor, GW_OWNER))) return;
    KillTimer(nullptr, timer);
    if (g_close_by_quit)
        PostQuitMessage(0);
    else
        PostMessageW(editor, WM_CLOSE, 0, 0);
}

TEST(EditorWindow, OwnerEnabledBeforeTheEditorGoes) {
    TempFolder mod;
    put_file(mod / L"mods\\items\\prueba.json", "[{\"id\": \"prueba_lanza\", \"name\": \"Lanza\"}]");
    EditorUiContext context;
    context.instance = GetModuleHandleW(nullptr);
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(owner);
    for (const bool by_quit : {false, true}) {
        OwnerAtDestroy watch(kEditorWindowClass);
        ASSERT_TRUE(watch.watching());
        g_close_by_quit = by_quit;
        ASSERT_NE(SetTimer(nullptr, 0, 100, end_editor), 0u);
        EXPECT_FALSE(run_editor_window(context, owner, KitEnvironment{}, mod.path()));
        EXPECT_EQ(watch.owner_enabled(), std::vector<bool>{true}) << (by_quit ? "quit" : "close");
        EXPECT_TRUE(IsWindowEnabled(owner));
        MSG quit{};
        EXPECT_EQ(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, by_quit);
    }
    DestroyWindow(owner);
}

TEST(EditorWindow, FolderWithoutModsFolderOpensNothing) {
    TempFolder folder;
    EditorUiContext context;
    EXPECT_FALSE(run_editor_window(context, nullptr, KitEnvironment{}, folder.path()));
    EXPECT_EQ(FindWindowW(kEditorWindowClass, nullptr), nullptr);
}

}  // namespace
