// Drives the settings table of the real program as a player would: opens the
// editor from the main window, then carries out its steps in order, each
// printing "ok <step>" or "FAIL <step>" (exit code 1 after any failure), and
// closes the editor and the program.
//   settings_driver.exe <kit folder> <mod id> --en|--es <step>...
// Steps (a row is named by its labels from the top, joined by '>'; a label
// part matches a row's label that is the same or goes on after a space, so
// "2" names the row "2  ·  Haz una mesa" and "Level" the row "Level (1-500)"):
//   archivo:<title>             picks the settings file whose tree node shows the title
//   valor:<row>|<text>[|<en>]   F2 on the row, types the value (and the English text), OK
//   juego:<row>                 F2 on the row, "Use the game's" in the value dialog
//   menu:<row>|<n>              the row's menu (Applications key), its n-th item (from 1)
//   si                          answers the message box that shows with Yes
//   celda:<row>|<column>|<text> the row's cell in that column (0 Setting, 1 Value,
//                               2 In English, 3 In the game) reads the text
//   azul:<row>|si|no            the row is drawn as changed (its text in blue), or not
//   marca:<title>|si|no         the file's tree node shows the changed mark, or not
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/waiting.h"

namespace {
int g_failures = 0;

std::string utf8_of(const std::wstring& text) {
    std::string out(text.size() * 3 + 1, '\0');
    out.resize(size_t(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), int(out.size()),
                                          nullptr, nullptr)));
    return out;
}

void step(bool good, const std::wstring& what, const std::wstring& why = L"") {
    std::printf("%s %s%s%s\n", good ? "ok" : "FAIL", utf8_of(what).c_str(), why.empty() ? "" : ": ",
                utf8_of(why).c_str());
    std::fflush(stdout);
    if (!good) ++g_failures;
}

// Memory in the program's process, for the messages whose parameters point
// at a record or a text: a list view's or a tree view's, read or set from here.
class RemoteBlock {
public:
    RemoteBlock(HWND window, size_t size) : size_(size) {
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id);
        if (process_) address_ = static_cast<char*>(VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE,
                                                                    PAGE_READWRITE));
    }
    ~RemoteBlock() {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;
    char* at(size_t offset) const { return address_ ? address_ + offset : nullptr; }
    bool write(size_t offset, const void* bytes, size_t count) const {
        return address_ && offset + count <= size_ && WriteProcessMemory(process_, address_ + offset, bytes, count, nullptr);
    }
    bool read(size_t offset, void* bytes, size_t count) const {
        return address_ && offset + count <= size_ && ReadProcessMemory(process_, address_ + offset, bytes, count, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    char* address_ = nullptr;
    size_t size_;
};

constexpr size_t kTextChars = 1024;

HWND find_child(HWND parent, const wchar_t* class_name, int id) {
    for (HWND child = FindWindowExW(parent, nullptr, class_name, nullptr); child;
         child = FindWindowExW(parent, child, class_name, nullptr))
        if (id < 0 || GetDlgCtrlID(child) == id) return child;
    return nullptr;
}

// Lets the window's thread finish what it is doing: a sent message is taken
// only once it waits for messages again.
void settle(HWND window) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kWaitLimitMs, &answer);
}

// -- the tree --------------------------------------------------------------------

std::wstring node_text(HWND tree, HTREEITEM node) {
    RemoteBlock block(tree, sizeof(TVITEMW) + kTextChars * sizeof(wchar_t));
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = node;
    item.pszText = reinterpret_cast<wchar_t*>(block.at(sizeof(TVITEMW)));
    item.cchTextMax = int(kTextChars);
    std::wstring text(kTextChars, L'\0');
    if (!block.write(0, &item, sizeof item) || !SendMessageW(tree, TVM_GETITEMW, 0, LPARAM(block.at(0))) ||
        !block.read(sizeof(TVITEMW), text.data(), kTextChars * sizeof(wchar_t)))
        return {};
    text.resize(wcslen(text.c_str()));
    return text;
}

HTREEITEM next_node(HWND tree, UINT relation, HTREEITEM from) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, relation, LPARAM(from)));
}

// Whether the node's text shows the title: the title as a whole word run,
// or a changed file's title cut short ("Danger by d…  (changed)").
bool shows_title(const std::wstring& text, const std::wstring& title) {
    const size_t at = text.find(title);
    const bool starts = at == 0 || (at != std::wstring::npos && text[at - 1] == L' ');
    const size_t end = at + title.size();
    if (starts && (end == text.size() || text[end] == L' ')) return true;
    const size_t cut = text.find(L"\u2026  (");
    return cut != std::wstring::npos && cut > 0 && title.compare(0, cut, text, 0, cut) == 0;
}

// The first node, depth first, that shows the title.
HTREEITEM find_node(HWND tree, HTREEITEM first, const std::wstring& title, std::wstring& text) {
    for (HTREEITEM node = first; node; node = next_node(tree, TVGN_NEXT, node)) {
        text = node_text(tree, node);
        if (shows_title(text, title)) return node;
        if (HTREEITEM child = next_node(tree, TVGN_CHILD, node))
            if (HTREEITEM found = find_node(tree, child, title, text)) return found;
    }
    return nullptr;
}

// -- the table -------------------------------------------------------------------

struct TableRow {
    std::wstring label;
    int depth = 0;
};

std::wstring cell_text(HWND table, int row, int column) {
    RemoteBlock block(table, sizeof(LVITEMW) + kTextChars * sizeof(wchar_t));
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<wchar_t*>(block.at(sizeof(LVITEMW)));
    item.cchTextMax = int(kTextChars);
    std::wstring text(kTextChars, L'\0');
    if (!block.write(0, &item, sizeof item)) return {};
    SendMessageW(table, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(block.at(0)));
    if (!block.read(sizeof(LVITEMW), text.data(), kTextChars * sizeof(wchar_t))) return {};
    text.resize(wcslen(text.c_str()));
    return text;
}

std::vector<TableRow> table_rows(HWND table) {
    std::vector<TableRow> rows;
    const int count = int(SendMessageW(table, LVM_GETITEMCOUNT, 0, 0));
    RemoteBlock block(table, sizeof(LVITEMW));
    for (int i = 0; i < count; ++i) {
        LVITEMW item{};
        item.mask = LVIF_INDENT;
        item.iItem = i;
        int depth = 0;
        if (block.write(0, &item, sizeof item) && SendMessageW(table, LVM_GETITEMW, 0, LPARAM(block.at(0))) &&
            block.read(0, &item, sizeof item))
            depth = item.iIndent;
        rows.push_back({cell_text(table, i, 0), depth});
    }
    return rows;
}

bool label_matches(const std::wstring& label, const std::wstring& part) {
    return label == part || (label.size() > part.size() && label.compare(0, part.size(), part) == 0 &&
                             label[part.size()] == L' ');
}

// The index of the row named by labels joined by '>'; -1 when none.
int find_row(HWND table, const std::wstring& path) {
    std::vector<std::wstring> parts;
    for (size_t start = 0;;) {
        const size_t end = path.find(L'>', start);
        parts.push_back(path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    const std::vector<TableRow> rows = table_rows(table);
    int found = -1, depth = 0;
    size_t from = 0;
    for (const std::wstring& part : parts) {
        found = -1;
        for (size_t i = from; i < rows.size(); ++i) {
            if (rows[i].depth < depth) break;
            if (rows[i].depth == depth && label_matches(rows[i].label, part)) {
                found = int(i);
                break;
            }
        }
        if (found < 0) return -1;
        from = size_t(found) + 1;
        depth = rows[size_t(found)].depth + 1;
    }
    return found;
}

bool set_row_state(HWND table, int row, UINT state) {
    RemoteBlock block(table, sizeof(LVITEMW));
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = state;
    return block.write(0, &item, sizeof item) &&
           SendMessageW(table, LVM_SETITEMSTATE, WPARAM(row), LPARAM(block.at(0))) != 0;
}

// Picks the row alone, asking again until the table reports it picked (in
// runs on a loaded machine a row was seen left unpicked).
bool select_row(HWND table, int row) {
    return wait_for([&] {
        if (SendMessageW(table, LVM_GETSELECTEDCOUNT, 0, 0) == 1 &&
            SendMessageW(table, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED) == row)
            return true;
        set_row_state(table, -1, 0);
        set_row_state(table, row, LVIS_SELECTED | LVIS_FOCUSED);
        Sleep(200);
        return false;
    });
}

bool row_rect(HWND table, int row, RECT& rect) {
    RemoteBlock block(table, sizeof(RECT));
    RECT bounds{};
    bounds.left = LVIR_BOUNDS;
    if (!block.write(0, &bounds, sizeof bounds) || !SendMessageW(table, LVM_GETITEMRECT, WPARAM(row), LPARAM(block.at(0))) ||
        !block.read(0, &rect, sizeof rect))
        return false;
    return true;
}

// How many pixels of the row, as the screen shows it, have the colour of a
// changed row's text.
int changed_text_pixels(HWND table, int row) {
    RECT rect{};
    if (!row_rect(table, row, rect)) return -1;
    POINT corner{rect.left, rect.top};
    ClientToScreen(table, &corner);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return -1;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, corner.x, corner.y, SRCCOPY);
    GdiFlush();
    int count = 0;
    const auto* pixels = static_cast<const unsigned char*>(bits);
    for (int i = 0; bits && i < width * height; ++i)
        if (pixels[4 * i + 2] == 20 && pixels[4 * i + 1] == 90 && pixels[4 * i] == 200) ++count;
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return count;
}

// -- dialogs and menus -----------------------------------------------------------

// The first visible window of the class: Wine may keep hidden ones of it.
HWND visible_window(const wchar_t* class_name) {
    for (HWND window = FindWindowExW(nullptr, nullptr, class_name, nullptr); window;
         window = FindWindowExW(nullptr, window, class_name, nullptr))
        if (IsWindowVisible(window)) return window;
    return nullptr;
}

HWND wait_for_window(const wchar_t* class_name) {
    HWND window = nullptr;
    wait_for([&] { return (window = visible_window(class_name)) != nullptr; });
    return window;
}

bool answer_message_box(int answer) {
    HWND box = wait_for_window(L"#32770");
    if (!box) return false;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    return wait_for([&] { return !IsWindow(box); });
}

// Opens the value dialog on the row (F2, as a player would after picking it).
HWND open_value_dialog(HWND table, int row) {
    if (!select_row(table, row)) return nullptr;
    PostMessageW(table, WM_KEYDOWN, VK_F2, 0);
    return wait_for_window(L"TalleronValor");
}

bool press_dialog_button(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    return wait_for([&] { return !IsWindow(dialog); });
}

// The row's menu, through the Applications key, and its n-th item.
bool choose_from_row_menu(HWND table, int row, int item) {
    if (!select_row(table, row)) return false;
    PostMessageW(table, WM_KEYDOWN, VK_APPS, 0);
    HWND menu = wait_for_window(L"#32768");
    if (!menu) return false;
    for (int i = 0; i < item; ++i) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    return wait_for([&] { return !IsWindowVisible(menu); });
}

std::vector<std::wstring> split(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos) return parts;
        start = end + 1;
    }
}

struct Editor {
    HWND frame = nullptr, tree = nullptr, table = nullptr;
};

void run_step(const Editor& editor, const std::wstring& word) {
    const size_t colon = word.find(L':');
    const std::wstring verb = word.substr(0, colon);
    const std::vector<std::wstring> args =
        colon == std::wstring::npos ? std::vector<std::wstring>{} : split(word.substr(colon + 1), L'|');
    const auto row_of = [&](const std::wstring& path) {
        const int row = find_row(editor.table, path);
        if (row < 0) step(false, word, L"no row " + path);
        return row;
    };
    if (verb == L"archivo" && args.size() == 1) {
        // The settings files' nodes come after their root: looked for once a
        // second (reading another process's memory is slow under Wine).
        std::wstring text;
        HTREEITEM node = nullptr;
        wait_for([&] {
            node = find_node(editor.tree, next_node(editor.tree, TVGN_ROOT, nullptr), args[0], text);
            if (!node) Sleep(1000);
            return node != nullptr;
        });
        if (!node) return step(false, word, L"no such node");
        PostMessageW(editor.tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(node));
        // The tree may be filled again meanwhile (the settings files come
        // late): the node is looked up and picked again every few seconds
        // until the picked node shows the title and its table.
        ULONGLONG picked = GetTickCount64();
        const bool shown = wait_for([&] {
            // Each look reads the program's memory: twice a second is enough.
            Sleep(500);
            HTREEITEM caret = next_node(editor.tree, TVGN_CARET, nullptr);
            if (caret && shows_title(node_text(editor.tree, caret), args[0]))
                return IsWindowVisible(editor.table) && SendMessageW(editor.table, LVM_GETITEMCOUNT, 0, 0) > 0;
            if (GetTickCount64() - picked < 3000) return false;
            picked = GetTickCount64();
            node = find_node(editor.tree, next_node(editor.tree, TVGN_ROOT, nullptr), args[0], text);
            if (node) PostMessageW(editor.tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(node));
            return false;
        });
        settle(editor.frame);
        return step(shown, word, shown ? L"" : L"the node \"" + text + L"\" shows no table");
    }
    if (verb == L"valor" && (args.size() == 2 || args.size() == 3)) {
        const int row = row_of(args[0]);
        if (row < 0) return;
        HWND dialog = open_value_dialog(editor.table, row);
        if (!dialog) return step(false, word, L"no value dialog");
        SendMessageW(GetDlgItem(dialog, 101), WM_SETTEXT, 0, LPARAM(args[1].c_str()));
        if (args.size() == 3) SendMessageW(GetDlgItem(dialog, 102), WM_SETTEXT, 0, LPARAM(args[2].c_str()));
        const bool closed = press_dialog_button(dialog, IDOK);
        settle(editor.frame);
        return step(closed, word);
    }
    if (verb == L"juego" && args.size() == 1) {
        const int row = row_of(args[0]);
        if (row < 0) return;
        HWND dialog = open_value_dialog(editor.table, row);
        if (!dialog) return step(false, word, L"no value dialog");
        const bool enabled = IsWindowEnabled(GetDlgItem(dialog, 120)) != FALSE;
        const bool closed = press_dialog_button(dialog, enabled ? 120 : IDCANCEL);
        settle(editor.frame);
        return step(enabled && closed, word, enabled ? L"" : L"\"Use the game's\" is off");
    }
    if (verb == L"menu" && args.size() == 2) {
        const int row = row_of(args[0]);
        if (row < 0) return;
        const bool chosen = choose_from_row_menu(editor.table, row, _wtoi(args[1].c_str()));
        settle(editor.frame);
        return step(chosen, word);
    }
    if (verb == L"si" && args.empty()) {
        const bool answered = answer_message_box(IDYES);
        settle(editor.frame);
        return step(answered, word);
    }
    if (verb == L"celda" && args.size() == 3) {
        const int row = row_of(args[0]);
        if (row < 0) return;
        const std::wstring text = cell_text(editor.table, row, _wtoi(args[1].c_str()));
        return step(text == args[2], word, text == args[2] ? L"" : L"it reads \"" + text + L"\"");
    }
    if (verb == L"azul" && args.size() == 2) {
        const int row = row_of(args[0]);
        if (row < 0) return;
        // No row selected: a selected row is drawn in the selection's colours.
        set_row_state(editor.table, -1, 0);
        SendMessageW(editor.table, LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
        InvalidateRect(editor.table, nullptr, TRUE);
        settle(editor.frame);
        const bool expected = args[1] == L"si";
        int pixels = -1;
        const bool seen = wait_for([&] { return ((pixels = changed_text_pixels(editor.table, row)) > 0) == expected; },
                                   5000);
        return step(seen, word, seen ? L"" : L"blue pixels: " + std::to_wstring(pixels));
    }
    if (verb == L"marca" && args.size() == 2) {
        std::wstring text;
        if (!find_node(editor.tree, next_node(editor.tree, TVGN_ROOT, nullptr), args[0], text))
            return step(false, word, L"no such node");
        const bool marked = text.find(L"(changed)") != std::wstring::npos ||
                            text.find(L"(cambiado)") != std::wstring::npos;
        return step(marked == (args[1] == L"si"), word, L"the node reads \"" + text + L"\"");
    }
    step(false, word, L"a step this driver doesn't know");
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) return 2;
    const std::wstring kit = argv[1];
    SetEnvironmentVariableW(L"TALLERON_MOD", argv[2]);
    std::wstring command = L"\"" + kit + L"\\Talleron.exe\" " + argv[3];
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, kit.c_str(), &startup, &process)) {
        step(false, L"start Talleron.exe", L"error " + std::to_wstring(GetLastError()));
        return 1;
    }
    HWND main_window = nullptr;
    step(wait_for([&] { return (main_window = FindWindowW(L"TalleronVastrelle", nullptr)) != nullptr; }),
         L"the main window opens");
    Editor editor;
    if (main_window) {
        PostMessageW(main_window, WM_COMMAND, MAKEWPARAM(109, BN_CLICKED), 0);
        step(wait_for([&] { return (editor.frame = FindWindowW(L"TalleronEditor", nullptr)) != nullptr; }),
             L"\"Edit my mod\" opens the editor");
    }
    if (editor.frame) {
        editor.tree = find_child(editor.frame, WC_TREEVIEWW, 300);
        editor.table = find_child(editor.frame, WC_LISTVIEWW, 308);
        // The settings files come after the window shows.
        std::wstring text;
        wait_for([&] { return find_node(editor.tree, next_node(editor.tree, TVGN_ROOT, nullptr), L"Game settings", text) ||
                              find_node(editor.tree, next_node(editor.tree, TVGN_ROOT, nullptr), L"Ajustes del juego", text); });
        settle(editor.frame);
        for (int i = 4; i < argc; ++i) run_step(editor, argv[i]);
        PostMessageW(editor.frame, WM_CLOSE, 0, 0);
        step(wait_for([&] { return !IsWindow(editor.frame); }), L"the editor closes");
    }
    if (main_window) PostMessageW(main_window, WM_CLOSE, 0, 0);
    const bool ended = WaitForSingleObject(process.hProcess, kWaitLimitMs) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process.hProcess, 1);
    step(ended, L"the program ends");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return g_failures ? 1 : 0;
}
