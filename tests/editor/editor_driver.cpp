// Drives the real program as a player would: opens the editor from the main
// window, types a new name into the shown entry, picks another entry in the
// tree, closes the editor and then the program. Prints one line per step
// ("ok ..." or "FAIL ..."); exit code 1 after any failure.
//   editor_driver.exe <kit folder> <mod id>
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

namespace {
int g_failures = 0;

void step(bool good, const char* what) {
    std::printf("%s %s\n", good ? "ok" : "FAIL", what);
    std::fflush(stdout);
    if (!good) ++g_failures;
}

template <typename Test>
bool wait_for(Test test, int milliseconds = 30000) {
    for (int waited = 0; waited < milliseconds; waited += 50) {
        if (test()) return true;
        Sleep(50);
    }
    return false;
}

HWND find_child(HWND parent, const wchar_t* class_name, int id) {
    for (HWND child = FindWindowExW(parent, nullptr, class_name, nullptr); child;
         child = FindWindowExW(parent, child, class_name, nullptr))
        if (id < 0 || GetDlgCtrlID(child) == id) return child;
    return nullptr;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    const std::wstring kit = argv[1];
    SetEnvironmentVariableW(L"TALLERON_MOD", argv[2]);
    std::wstring command = L"\"" + kit + L"\\Talleron.exe\" --en";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, kit.c_str(), &startup, &process)) {
        step(false, "start Talleron.exe");
        return 1;
    }
    HWND main_window = nullptr;
    step(wait_for([&] { return (main_window = FindWindowW(L"TalleronVastrelle", nullptr)) != nullptr; }),
         "the main window opens");
    HWND editor = nullptr;
    if (main_window) {
        PostMessageW(main_window, WM_COMMAND, MAKEWPARAM(109, BN_CLICKED), 0);
        step(wait_for([&] { return (editor = FindWindowW(L"TalleronEditor", nullptr)) != nullptr; }),
             "\"Edit my mod\" opens the editor");
    }
    HWND form = editor ? find_child(editor, L"TalleronForm", -1) : nullptr;
    HWND name_box = nullptr;
    if (form) wait_for([&] { return (name_box = find_child(form, L"Edit", 1000)) != nullptr; });
    step(name_box != nullptr, "the first entry's form shows its name box");
    step(main_window && !IsWindowEnabled(main_window), "the main window is disabled while the editor is open");
    if (name_box) {
        SendMessageW(name_box, WM_SETTEXT, 0, LPARAM(L"Changed by the driver"));
        HWND tree = find_child(editor, WC_TREEVIEWW, 300);
        HTREEITEM first = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
        HTREEITEM next = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(first)));
        step(next != nullptr, "the tree has a second entry of the first kind");
        SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(next));
        Sleep(500);
        PostMessageW(editor, WM_CLOSE, 0, 0);
        step(wait_for([&] { return !IsWindow(editor); }), "Close ends the editor");
        step(wait_for([&] { return IsWindowEnabled(main_window) != FALSE; }), "the main window takes input again");
    }
    if (main_window) PostMessageW(main_window, WM_CLOSE, 0, 0);
    const bool ended = WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process.hProcess, 1);
    step(ended, "the program ends");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return g_failures ? 1 : 0;
}
