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
//   editor_driver.exe <kit folder> <mod id> [--entrada=R:C ...] [--rechazo] [<file of the shown entry>]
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
    std::wstring changed_file;
    for (int i = 3; i < argc; ++i) {
        const std::wstring word = argv[i];
        TreePlace place;
        if (std::swscanf(word.c_str(), L"--entrada=%d:%d", &place.root, &place.child) == 2)
            places.push_back(place);
        else if (word == L"--rechazo")
            refused = true;
        else
            changed_file = word;
    }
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
