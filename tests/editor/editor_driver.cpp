// Drives the real program as a player would: opens the editor from the main
// window, types a new name into the shown entry, picks another entry in the
// tree, closes the editor (after which the main window checks the mod) and
// then the program. Prints one line per step
// ("ok ..." or "FAIL ..."); exit code 1 after any failure.
// With a file, another program changes that file (the shown entry's) after
// the name was typed: the editor must refuse to save over it, keep its
// selection, and close only when told to drop the change.
// With --entrada=R:C (repeatable), the name of entry C under the tree's root
// R (both from 0) is changed instead, each saved with Save; with --rechazo as
// well, the save must be refused with a warning (printed as "box: <its
// text>"), and the editor closed dropping the change.
// With --cierre=ventana, the program is asked to close (WM_CLOSE to its
// main window, as the task bar's "Close window" or taskkill do) while the
// typed name is unsaved: first with a number field holding a text, which the
// editor can't save, so that the program stays open when the player keeps
// it; then with the number put back, and the program ends with the name
// saved. With --cierre=sesion, the session ends instead (WM_QUERYENDSESSION
// and WM_ENDSESSION to each of the program's windows, then the process is
// ended as Windows would end it). With --cierre=quit, WM_QUIT is posted to
// the program's window thread and the program ends with the name saved; with
// --rechazo as well, a number field holds a text, and the save's warning
// must show (printed as "box: <its text>") before the program ends. With --dos-veces,
// "Edit my mod" is sent twice at once: one editor opens.
//   editor_driver.exe <kit folder> <mod id> [--entrada=R:C ...] [--rechazo] [--cierre=ventana|sesion|quit]
//                     [--dos-veces] [<file of the shown entry>]
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/support/waiting.h"

namespace {
int g_failures = 0;

void step(bool good, const char* what) {
    std::printf("%s %s\n", good ? "ok" : "FAIL", what);
    std::fflush(stdout);
    if (!good) ++g_failures;
}

// Answers the next message box the program shows; false when none comes.
bool answer_message_box(int answer) {
    HWND box = nullptr;
    if (!wait_for([&] { return (box = FindWindowW(L"#32770", nullptr)) != nullptr; })) return false;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    return wait_for([&] { return !IsWindow(box); });
}

// Writes the bytes as another program would, with a write time two seconds
// past the file's own, so that the change shows in the time as in the size.
bool write_as_another_program(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    FILETIME written{};
    DWORD count = 0;
    bool done = GetFileTime(file, nullptr, nullptr, &written) &&
                WriteFile(file, bytes.data(), DWORD(bytes.size()), &count, nullptr) && count == bytes.size() &&
                SetEndOfFile(file);
    ULARGE_INTEGER later{};
    later.LowPart = written.dwLowDateTime;
    later.HighPart = written.dwHighDateTime;
    later.QuadPart += 20000000;  // 100-nanosecond units
    written.dwLowDateTime = later.LowPart;
    written.dwHighDateTime = later.HighPart;
    done = SetFileTime(file, nullptr, nullptr, &written) && done;
    return CloseHandle(file) && done;
}

std::string read_bytes(const std::wstring& path) {
    std::string bytes;
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
        std::fclose(file);
    }
    return bytes;
}

constexpr int kReportPaneId = 113;

// The text of another process's control: GetWindowText would give only a
// caption, WM_GETTEXT is carried across.
std::wstring window_text(HWND window) {
    std::wstring text(size_t(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(size_t(SendMessageW(window, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()))));
    return text;
}

HWND find_child(HWND parent, const wchar_t* class_name, int id) {
    for (HWND child = FindWindowExW(parent, nullptr, class_name, nullptr); child;
         child = FindWindowExW(parent, child, class_name, nullptr))
        if (id < 0 || GetDlgCtrlID(child) == id) return child;
    return nullptr;
}

std::string utf8_of(const std::wstring& text) {
    std::string out(text.size() * 3 + 1, '\0');
    out.resize(size_t(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), int(out.size()),
                                          nullptr, nullptr)));
    return out;
}

// Prints the text of the message box that is open now, then answers it. The
// box is made before its text: it counts once it shows with its text.
bool print_and_answer_message_box(int answer) {
    HWND box = nullptr;
    wchar_t text[2048] = {};
    const bool shown = wait_for([&] {
        box = FindWindowW(L"#32770", nullptr);
        HWND label = box && IsWindowVisible(box) ? GetDlgItem(box, 0xFFFF) : nullptr;
        return label && GetWindowTextW(label, text, 2048) > 0;
    });
    if (!shown) return false;
    std::printf("box: %s\n", utf8_of(text).c_str());
    return answer_message_box(answer);
}

HTREEITEM tree_node(HWND tree, UINT relation, HTREEITEM from) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, relation, LPARAM(from)));
}

// The program's editor windows, however many there are.
int editor_windows(DWORD process) {
    struct Count {
        DWORD process;
        int count;
    } count{process, 0};
    EnumWindows([](HWND window, LPARAM data) -> BOOL {
        auto* count = reinterpret_cast<Count*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (owner == count->process && lstrcmpW(name, L"TalleronEditor") == 0) ++count->count;
        return TRUE;
    }, reinterpret_cast<LPARAM>(&count));
    return count.count;
}

// The form's first edit box that shows a whole number.
HWND number_box(HWND form) {
    for (HWND child = FindWindowExW(form, nullptr, L"Edit", nullptr); child;
         child = FindWindowExW(form, child, L"Edit", nullptr)) {
        const std::wstring text = window_text(child);
        if (!text.empty() && text.find_first_not_of(L"0123456789") == std::wstring::npos) return child;
    }
    return nullptr;
}

enum class Closing { Window, Session, Quit };

// Asks the program to close while the typed name is unsaved (see above).
void close_with_unsaved_name(HWND main_window, HWND editor, HWND form, HWND name_box, Closing closing,
                             bool refused) {
    SendMessageW(name_box, WM_SETTEXT, 0, LPARAM(L"Changed by the driver"));
    if (closing == Closing::Quit) {
        HWND number = refused ? number_box(form) : nullptr;
        if (refused)
            step(number && SendMessageW(number, WM_SETTEXT, 0, LPARAM(L"many")), "a number field holds a text");
        step(PostThreadMessageW(GetWindowThreadProcessId(main_window, nullptr), WM_QUIT, 0, 0) != FALSE,
             "WM_QUIT is posted to the program's window thread");
        if (refused) step(print_and_answer_message_box(IDOK), "the program ending says the entry can't be saved");
        return;
    }
    if (closing == Closing::Session) {
        DWORD_PTR answer = 0;
        for (HWND window : {main_window, editor}) {
            const bool answered = SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP,
                                                      SMTO_NORMAL, 60000, &answer) != 0;
            step(answered && answer == TRUE, "a window lets the session end");
        }
        for (HWND window : {main_window, editor})
            SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP, SMTO_NORMAL, 60000, &answer);
        return;
    }
    HWND number = number_box(form);
    step(number != nullptr, "the form shows a number field");
    if (!number) return;
    const std::wstring number_text = window_text(number);
    SendMessageW(number, WM_SETTEXT, 0, LPARAM(L"many"));
    PostMessageW(main_window, WM_CLOSE, 0, 0);
    step(print_and_answer_message_box(IDOK), "closing the program says the entry can't be saved");
    step(answer_message_box(IDNO), "and asks whether to drop the change: No");
    Sleep(500);
    step(IsWindow(main_window) && IsWindow(editor), "the program stays open with the editor");
    SendMessageW(number, WM_SETTEXT, 0, LPARAM(number_text.c_str()));
    PostMessageW(main_window, WM_CLOSE, 0, 0);
}

struct TreePlace {
    int root = 0;
    int child = 0;
};

// Changes the name of each entry in turn and saves it, or sees the save
// refused when `refused`.
void change_names(HWND editor, HWND form, const std::vector<TreePlace>& places, bool refused) {
    HWND tree = find_child(editor, WC_TREEVIEWW, 300);
    for (const TreePlace& place : places) {
        HTREEITEM root = tree_node(tree, TVGN_ROOT, nullptr);
        for (int i = 0; i < place.root && root; ++i) root = tree_node(tree, TVGN_NEXT, root);
        HTREEITEM entry = root ? tree_node(tree, TVGN_CHILD, root) : nullptr;
        for (int i = 0; i < place.child && entry; ++i) entry = tree_node(tree, TVGN_NEXT, entry);
        step(entry != nullptr, "the tree has the entry to change");
        if (!entry) return;
        SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(entry));
        HWND name_box = find_child(form, L"Edit", 1000);
        step(name_box != nullptr && SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) == LPARAM(entry),
             "the entry's form shows its name box");
        if (!name_box) return;
        SendMessageW(name_box, WM_SETTEXT, 0, LPARAM(L"Changed by the driver"));
        if (!refused) {
            SendMessageW(editor, WM_COMMAND, MAKEWPARAM(303, BN_CLICKED), 0);
            continue;
        }
        PostMessageW(editor, WM_COMMAND, MAKEWPARAM(303, BN_CLICKED), 0);
        step(print_and_answer_message_box(IDOK), "Save warns that the entry can't be saved");
        PostMessageW(editor, WM_CLOSE, 0, 0);
        step(answer_message_box(IDOK), "closing warns again");
        step(answer_message_box(IDYES), "closing asks whether to drop the change");
    }
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    const std::wstring kit = argv[1];
    std::vector<TreePlace> places;
    bool refused = false;
    bool twice = false;
    std::wstring closing;
    std::wstring changed_file;
    for (int i = 3; i < argc; ++i) {
        const std::wstring word = argv[i];
        TreePlace place;
        if (std::swscanf(word.c_str(), L"--entrada=%d:%d", &place.root, &place.child) == 2)
            places.push_back(place);
        else if (word == L"--rechazo")
            refused = true;
        else if (word == L"--dos-veces")
            twice = true;
        else if (word.rfind(L"--cierre=", 0) == 0)
            closing = word.substr(9);
        else
            changed_file = word;
    }
    SetEnvironmentVariableW(L"TALLERON_MOD", argv[2]);
    std::wstring command = L"\"" + kit + L"\\Talleron.exe\" --en";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, kit.c_str(), &startup, &process)) {
        // The system's reason, so that a start that fails once can be told apart.
        const std::string why = "start Talleron.exe (error " + std::to_string(GetLastError()) + ")";
        step(false, why.c_str());
        return 1;
    }
    HWND main_window = nullptr;
    step(wait_for([&] { return (main_window = FindWindowW(L"TalleronVastrelle", nullptr)) != nullptr; }),
         "the main window opens");
    HWND editor = nullptr;
    if (main_window) {
        PostMessageW(main_window, WM_COMMAND, MAKEWPARAM(109, BN_CLICKED), 0);
        if (twice) PostMessageW(main_window, WM_COMMAND, MAKEWPARAM(109, BN_CLICKED), 0);
        step(wait_for([&] { return (editor = FindWindowW(L"TalleronEditor", nullptr)) != nullptr; }),
             "\"Edit my mod\" opens the editor");
    }
    if (twice) {
        // Both commands have been handled once the editor answers a message
        // sent after them.
        Sleep(1000);
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(editor, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer);
        step(editor_windows(process.dwProcessId) == 1, "two \"Edit my mod\" commands open one editor");
    }
    // The editor window shows before its form is built and its owner disabled.
    HWND form = nullptr;
    if (editor) wait_for([&] { return (form = find_child(editor, L"TalleronForm", -1)) != nullptr; });
    HWND name_box = nullptr;
    if (form && places.empty()) wait_for([&] { return (name_box = find_child(form, L"Edit", 1000)) != nullptr; });
    if (places.empty()) step(name_box != nullptr, "the first entry's form shows its name box");
    step(main_window && wait_for([&] { return !IsWindowEnabled(main_window); }),
         "the main window is disabled while the editor is open");
    if (!places.empty()) {
        step(form != nullptr, "the editor shows its form pane");
        if (form) change_names(editor, form, places, refused);
        if (!refused) PostMessageW(editor, WM_CLOSE, 0, 0);
        step(wait_for([&] { return !IsWindow(editor); }), "the editor closes");
        step(wait_for([&] { return IsWindowEnabled(main_window) != FALSE; }), "the main window takes input again");
    }
    if (name_box && !closing.empty()) {
        const Closing how = closing == L"sesion" ? Closing::Session
                            : closing == L"quit" ? Closing::Quit
                                                 : Closing::Window;
        close_with_unsaved_name(main_window, editor, form, name_box, how, refused);
        if (how == Closing::Session) {
            // Once the session's end is told, Windows may end the process at any moment.
            TerminateProcess(process.hProcess, 0);
            WaitForSingleObject(process.hProcess, kWaitLimitMs);
            return g_failures ? 1 : 0;
        }
        DWORD code = 1;
        const bool ended = WaitForSingleObject(process.hProcess, kWaitLimitMs) == WAIT_OBJECT_0 &&
                           GetExitCodeProcess(process.hProcess, &code);
        if (!ended) TerminateProcess(process.hProcess, 1);
        step(ended && code == 0, "the program ends");
        return g_failures ? 1 : 0;
    }
    if (name_box) {
        SendMessageW(name_box, WM_SETTEXT, 0,
                     LPARAM(!changed_file.empty() ? L"Changed by the driver 2" : L"Changed by the driver"));
        HWND tree = find_child(editor, WC_TREEVIEWW, 300);
        HTREEITEM first = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
        HTREEITEM next = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(first)));
        step(next != nullptr, "the tree has a second entry of the first kind");
        if (!changed_file.empty()) {
            const std::wstring& file = changed_file;
            const std::string changed = read_bytes(file) + "\r\n";
            step(write_as_another_program(file, changed), "another program changes the file");
            PostMessageW(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(next));
            step(answer_message_box(IDOK), "moving on warns that the file changed on disk");
            step(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) == LPARAM(first),
                 "the tree keeps the entry that couldn't be saved");
            PostMessageW(editor, WM_CLOSE, 0, 0);
            step(answer_message_box(IDOK), "closing warns again");
            step(answer_message_box(IDYES), "closing asks whether to drop the change");
            step(wait_for([&] { return !IsWindow(editor); }), "Yes closes the editor");
            step(read_bytes(file) == changed, "the other program's change is kept");
        } else {
            // The save while the selection moves posts the tree's refill: it
            // comes before the close posted below.
            SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(next));
        }
        PostMessageW(editor, WM_CLOSE, 0, 0);
        step(wait_for([&] { return !IsWindow(editor); }), "Close ends the editor");
        step(wait_for([&] { return IsWindowEnabled(main_window) != FALSE; }), "the main window takes input again");
        if (argc <= 3) {
            // Something was saved: the main window reads its list again and
            // checks the mod, whose report shows in its report pane.
            HWND report = find_child(main_window, nullptr, kReportPaneId);
            const bool checked =
                report && wait_for([&] { return window_text(report).find(L"Check of '") != std::wstring::npos; });
            step(checked, "after a save the main window checks the mod");
            if (!checked && report) std::printf("  the report pane reads: %ls\n", window_text(report).c_str());
        }
    }
    if (main_window) PostMessageW(main_window, WM_CLOSE, 0, 0);
    const bool ended = WaitForSingleObject(process.hProcess, kWaitLimitMs) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process.hProcess, 1);
    step(ended, "the program ends");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return g_failures ? 1 : 0;
}
