// Drives the kit's main window from outside, as a user would: finds it by
// class, posts commands, drops and closes, answers message boxes and reads
// control texts. Each step is one argument list:
//   window_driver STEP [ARG...] [-- STEP [ARG...]]...
// Steps: wait-window, command ID (posted), click ID (handled by the window
// before the next step: a job it starts is running then), open ID (a command
// that opens a box or a dialog: handled while the next steps answer it),
// wait-handled (the window has handled the last open), close, drop PATH...
// (handled before the next step), answer yes|no|cancel|ok, wait-box PART (a
// box of the kit whose text holds PART), wait-enabled ID, wait-gone, text ID,
// dialog-texts (each control's text of the open create or rename dialog),
// wait-text ID PART, lacks-text ID PART, rename NAME [tick] [summary TEXT]
// [append TEXT] (the summary replaced, or added to as the edit shows it), create NAME,
// type NAME (the name typed into the open create or rename dialog, which then
// says what it gives), cancel (waits for the create or rename dialog, and for it to go),
// expect-window, menu-item N (the Nth item of the pop-up menu the window
// shows), pick PATH (the system's file or folder picker the window shows,
// answered with PATH), select ROW, wait-rows N, activate (the program activated
// again), screenshot PATH (the window as the screen shows it, a 24-bit BMP),
// rect ID (where a control stands in that screenshot: left top right bottom),
// wait-process NAME, wait-process-gone NAME, sleep MS (only to give a fault
// the time to show), start FOLDER COMMAND_LINE (the program started in FOLDER
// with that command line as it is, then its window waited for), post-drop
// PATH... (the drop posted: the next step runs while the window takes it),
// answering-until ID PART MS (the window is asked again and again, and
// answers each time within MS milliseconds, until control ID's text holds
// PART; the longest answer goes to the output). Exit code 1 when a step
// times out or fails.
#include <windows.h>
#include <shlobj.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/waiting.h"

namespace {
HWND main_window() { return FindWindowW(L"TalleronVastrelle", nullptr); }

// A window of that class that the kit's process shows, if any (the last
// one listed, when several are).
HWND find_shown_of_kit(const wchar_t* window_class) {
    HWND main = main_window();
    if (!main) return nullptr;
    DWORD process = 0;
    GetWindowThreadProcessId(main, &process);
    HWND found = nullptr;
    HWND candidate = nullptr;
    while ((candidate = FindWindowExW(nullptr, candidate, window_class, nullptr))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(candidate, &owner);
        if (owner == process && IsWindowVisible(candidate)) found = candidate;
    }
    return found;
}

// The message box (or the system's picker) that the kit's process shows, if any.
HWND find_box() { return find_shown_of_kit(L"#32770"); }

// Sends a message and returns once the window has handled it.
bool send_and_wait(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    DWORD_PTR result = 0;
    return window && SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL, kWaitLimitMs, &result) != 0;
}

// The command sent by "open", handled while the steps after it answer what it opens.
std::thread g_opened;
bool g_opened_handled = false;

bool open_command(int id) {
    if (g_opened.joinable()) g_opened.join();
    HWND window = main_window();
    if (!window) return false;
    g_opened_handled = false;
    g_opened = std::thread([window, id] {
        g_opened_handled = send_and_wait(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    });
    return true;
}

bool wait_handled() {
    if (!g_opened.joinable()) return false;
    g_opened.join();
    return g_opened_handled;
}

// A drop handle is memory of the receiving process: the DROPFILES block is
// written there, as fixed memory, whose handle is its address. Sent, the drop
// is handled when this returns; posted, it is on its way.
bool drop(const std::vector<std::wstring>& paths, bool posted) {
    std::vector<wchar_t> names;
    for (const std::wstring& path : paths) names.insert(names.end(), path.c_str(), path.c_str() + path.size() + 1);
    names.push_back(L'\0');
    std::vector<char> block(sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    auto* header = reinterpret_cast<DROPFILES*>(block.data());
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::copy(names.begin(), names.end(), reinterpret_cast<wchar_t*>(block.data() + sizeof(DROPFILES)));
    HWND window = main_window();
    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process_id);
    if (!process) return false;
    void* remote = VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    const bool written = remote && WriteProcessMemory(process, remote, block.data(), block.size(), nullptr);
    CloseHandle(process);
    if (!written) return false;
    if (posted) return PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0) != 0;
    return send_and_wait(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0);
}

bool process_running(const std::wstring& exe_name) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    bool found = false;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found; more = Process32NextW(snapshot, &entry))
        found = _wcsicmp(entry.szExeFile, exe_name.c_str()) == 0;
    CloseHandle(snapshot);
    return found;
}

// The name box of the system's file and folder pickers.
constexpr int kPickerNameBox = 1152;

// A box's text: its static control with the most text.
std::wstring box_text(HWND box) {
    std::wstring longest;
    HWND child = nullptr;
    while ((child = FindWindowExW(box, child, L"Static", nullptr))) {
        std::wstring text(4096, L'\0');
        text.resize(GetWindowTextW(child, text.data(), static_cast<int>(text.size())));
        if (text.size() > longest.size()) longest = text;
    }
    return longest;
}

// A list view item's state is set through memory of the list's process.
bool select_row(int row) {
    HWND list = GetDlgItem(main_window(), 100);
    DWORD process_id = 0;
    GetWindowThreadProcessId(list, &process_id);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process_id);
    if (!process) return false;
    LVITEMW item{};
    item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    void* remote = VirtualAllocEx(process, nullptr, sizeof(item), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    const bool written = remote && WriteProcessMemory(process, remote, &item, sizeof(item), nullptr);
    CloseHandle(process);
    return written && SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(remote)) != 0;
}

// What the screen shows of the window, frame included, as a bottom-up 24-bit BMP.
bool screenshot(const std::wstring& path) {
    RECT rect{};
    if (!GetWindowRect(main_window(), &rect)) return false;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    GdiFlush();
    const DWORD row = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
    file.bfSize = file.bfOffBits + row * height;
    bool saved = false;
    if (FILE* out = _wfopen(path.c_str(), L"wb")) {
        saved = fwrite(&file, sizeof(file), 1, out) == 1 && fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out) == 1 &&
                fwrite(bits, row * height, 1, out) == 1;
        saved = fclose(out) == 0 && saved;
    }
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return saved;
}

// WM_GETTEXT crosses processes; GetWindowTextW would not ask the control.
std::wstring control_text(int id) {
    std::wstring buffer(8192, L'\0');
    SendMessageW(GetDlgItem(main_window(), id), WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(wcslen(buffer.c_str()));
    return buffer;
}

// The window asked, and a control's text read, each within `limit_ms`, until
// the text holds `part`; false as soon as the window takes longer (it hangs,
// as Windows would call it after 5 s), or when the text never comes.
bool answering_until(int id, const std::wstring& part, DWORD limit_ms) {
    HWND window = main_window();
    HWND control = GetDlgItem(window, id);
    if (!control) return false;
    const ULONGLONG start = GetTickCount64();
    ULONGLONG longest = 0;
    std::wstring buffer(8192, L'\0');
    bool answered = true, found = false;
    while (answered && !found && GetTickCount64() - start < kWaitLimitMs) {
        const ULONGLONG asked = GetTickCount64();
        DWORD_PTR result = 0;
        answered = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, limit_ms, &result) != 0 &&
                   SendMessageTimeoutW(control, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                                       SMTO_NORMAL, limit_ms, &result) != 0;
        longest = std::max(longest, GetTickCount64() - asked);
        found = answered && std::wstring(buffer.c_str()).find(part) != std::wstring::npos;
        Sleep(20);
    }
    std::printf("longest answer %llu ms\n", static_cast<unsigned long long>(longest));
    std::fflush(stdout);
    if (!answered) std::fwprintf(stderr, L"the window didn't answer within %lu ms\n", static_cast<unsigned long>(limit_ms));
    return found;
}

// An edit's whole text, however long, from another process.
std::wstring edit_text(HWND edit) {
    std::wstring text(static_cast<size_t>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(
        SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// A dialog is shown only once all its controls exist.
HWND shown_dialog(const wchar_t* window_class) {
    HWND dialog = FindWindowW(window_class, nullptr);
    return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
}

// Whichever of the create and rename dialogs is open, once it shows.
HWND wait_for_either_dialog() {
    HWND dialog = nullptr;
    wait_for([&] {
        dialog = shown_dialog(L"TalleronCrear");
        if (!dialog) dialog = shown_dialog(L"TalleronRenombrar");
        return dialog != nullptr;
    });
    return dialog;
}

void print_line(const std::wstring& text) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), bytes, nullptr, nullptr);
    std::printf("%s\n", utf8.c_str());
    std::fflush(stdout);
}

bool run_step(const std::vector<std::wstring>& step) {
    const std::wstring& name = step[0];
    const int id = step.size() > 1 ? _wtoi(step[1].c_str()) : 0;
    if (name == L"wait-window") return wait_for([] { return main_window() && IsWindowVisible(main_window()); });
    if (name == L"command") return PostMessageW(main_window(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0) != 0;
    if (name == L"click") return send_and_wait(main_window(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    if (name == L"open") return open_command(id);
    if (name == L"wait-handled") return wait_handled();
    if (name == L"close") return PostMessageW(main_window(), WM_CLOSE, 0, 0) != 0;
    if (name == L"drop") return drop(std::vector<std::wstring>(step.begin() + 1, step.end()), false);
    if (name == L"post-drop") return drop(std::vector<std::wstring>(step.begin() + 1, step.end()), true);
    if (name == L"answering-until") return answering_until(id, step[2], static_cast<DWORD>(_wtoi(step[3].c_str())));
    if (name == L"answer") {
        HWND box = nullptr;
        if (!wait_for([&] { return (box = find_box()) != nullptr; })) return false;
        const int button = step[1] == L"yes" ? IDYES : step[1] == L"cancel" ? IDCANCEL : step[1] == L"ok" ? IDOK : IDNO;
        if (!PostMessageW(box, WM_COMMAND, button, 0)) return false;
        return wait_for([&] { return !IsWindow(box); });
    }
    if (name == L"wait-box") {
        return wait_for([&] {
            HWND box = find_box();
            return box && box_text(box).find(step[1]) != std::wstring::npos;
        });
    }
    if (name == L"menu-item") {
        // The Nth item (from 1) of the pop-up menu the window shows, chosen
        // with the keyboard as a player would.
        HWND menu = nullptr;
        if (!wait_for([&] { return (menu = find_shown_of_kit(L"#32768")) != nullptr; })) return false;
        for (int i = 0; i < id; ++i) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
        return wait_for([&] { return !IsWindowVisible(menu); });
    }
    if (name == L"pick") {
        // The system's picker the kit opened, answered as a player does: the
        // path typed into its name box, then "Open". A folder picker first
        // opens the folder typed (its name box then empties); "Open" again
        // picks it.
        HWND picker = nullptr;
        HWND name_box = nullptr;
        if (!wait_for([&] { return (picker = find_box()) && (name_box = GetDlgItem(picker, kPickerNameBox)); }))
            return false;
        SendMessageW(name_box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(step[1].c_str()));
        PostMessageW(picker, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(picker, IDOK)));
        if (!wait_for([&] { return !IsWindow(picker) || GetWindowTextLengthW(name_box) == 0; })) return false;
        if (IsWindow(picker))
            PostMessageW(picker, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(picker, IDOK)));
        return wait_for([&] { return !IsWindow(picker); });
    }
    if (name == L"select") return select_row(id);
    if (name == L"wait-rows")
        return wait_for([&] { return SendMessageW(GetDlgItem(main_window(), 100), LVM_GETITEMCOUNT, 0, 0) == _wtoi(step[1].c_str()); });
    if (name == L"activate") return PostMessageW(main_window(), WM_ACTIVATEAPP, TRUE, 0) != 0;
    if (name == L"screenshot") return screenshot(step[1]);
    if (name == L"rect") {
        // A control's place in the window's screenshot: left top right bottom.
        RECT window{}, control{};
        if (!GetWindowRect(main_window(), &window) || !GetWindowRect(GetDlgItem(main_window(), id), &control))
            return false;
        print_line(std::to_wstring(control.left - window.left) + L" " + std::to_wstring(control.top - window.top) +
                   L" " + std::to_wstring(control.right - window.left) + L" " +
                   std::to_wstring(control.bottom - window.top));
        return true;
    }
    if (name == L"wait-process") return wait_for([&] { return process_running(step[1]); });
    if (name == L"wait-process-gone") return wait_for([&] { return !process_running(step[1]); });
    if (name == L"lacks-text") return control_text(id).find(step[2]) == std::wstring::npos;
    if (name == L"wait-enabled")
        return wait_for([&] { return IsWindowEnabled(GetDlgItem(main_window(), id)) != FALSE; });
    if (name == L"wait-gone") return wait_for([] { return main_window() == nullptr; });
    if (name == L"wait-text")
        return wait_for([&] { return control_text(id).find(step[2]) != std::wstring::npos; });
    if (name == L"text") {
        print_line(control_text(id));
        return true;
    }
    if (name == L"dialog-texts") {
        // Each control's text of the open dialog, in creation order.
        HWND dialog = wait_for_either_dialog();
        if (!dialog) return false;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            print_line(edit_text(child));
        return true;
    }
    if (name == L"rename") {
        // The rename dialog: a new name, the folder box ticked and the
        // summary changed when asked, then "Save".
        HWND dialog = nullptr;
        if (!wait_for([&] { return (dialog = shown_dialog(L"TalleronRenombrar")) != nullptr; })) return false;
        SendMessageW(GetDlgItem(dialog, 121), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(step[1].c_str()));
        HWND summary = GetDlgItem(dialog, 125);
        for (size_t i = 2; i < step.size(); ++i) {
            if (step[i] == L"tick") SendMessageW(GetDlgItem(dialog, 126), BM_SETCHECK, BST_CHECKED, 0);
            if (i + 1 == step.size() || (step[i] != L"summary" && step[i] != L"append")) continue;
            std::wstring text;
            if (step[i] == L"append") text = edit_text(summary);
            text += step[++i];
            SendMessageW(summary, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0) != 0;
    }
    if (name == L"create") {
        // The create dialog: a name, then "Create".
        HWND dialog = nullptr;
        if (!wait_for([&] { return (dialog = shown_dialog(L"TalleronCrear")) != nullptr; })) return false;
        SendMessageW(GetDlgItem(dialog, 121), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(step[1].c_str()));
        return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0) != 0;
    }
    if (name == L"type") {
        HWND dialog = wait_for_either_dialog();
        return dialog && SendMessageW(GetDlgItem(dialog, 121), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(step[1].c_str()));
    }
    if (name == L"cancel") {
        // "Cancel" in whichever of the two dialogs is open, once it shows.
        HWND dialog = wait_for_either_dialog();
        if (!dialog) return false;
        if (!PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0)) return false;
        return wait_for([&] { return !IsWindow(dialog); });
    }
    if (name == L"start") {
        // The program started with a command line as given, as Explorer or a
        // shortcut starts it (no quoting added); its window is waited for.
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION started{};
        std::wstring line = step[2];
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, step[1].c_str(), &startup,
                            &started))
            return false;
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        return wait_for([] { return main_window() && IsWindowVisible(main_window()); });
    }
    if (name == L"expect-window") return main_window() != nullptr;
    if (name == L"sleep") {
        Sleep(static_cast<DWORD>(id));
        return true;
    }
    std::fwprintf(stderr, L"unknown step %ls\n", name.c_str());
    return false;
}
}  // namespace

int wmain(int count, wchar_t** arguments) {
    std::vector<std::wstring> step;
    for (int i = 1; i <= count; ++i) {
        if (i == count || std::wstring(arguments[i]) == L"--") {
            if (!step.empty() && !run_step(step)) {
                std::fwprintf(stderr, L"step failed: %ls\n", step[0].c_str());
                if (g_opened.joinable()) g_opened.detach();
                return 1;
            }
            step.clear();
            continue;
        }
        step.push_back(arguments[i]);
    }
    // What an "open" started is handled before the driver ends.
    if (g_opened.joinable() && !wait_handled()) {
        std::fwprintf(stderr, L"step failed: the window did not handle the opened command\n");
        return 1;
    }
    return 0;
}
