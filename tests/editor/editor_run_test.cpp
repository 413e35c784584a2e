// The editor window as the program builds it (run_editor_window, with its
// own tree, settings table, forms and their hooks), over a kit beside a
// small game, driven from inside its modal loop by a script that a timer
// starts once the window is up: keys, clicks and commands sent to its
// controls, its message boxes and menus answered as a player would.
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include "content/choice_lists.h"
#include "ui/window_capture.h"
#include "content/content_files.h"
#include "editor/add_delete.h"
#include "editor/choice_combo.h"
#include "editor/editor_self_check.h"
#include "editor/question_dialog.h"
#include "editor/editor_state.h"
#include "editor/editor_tree.h"
#include "editor/editor_window.h"
#include "editor/settings_editing.h"
#include "editor/settings_selftest.h"
#include "editor/value_dialog.h"
#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/engine_bridge.h"
#include "operations/kit_places.h"
#include "operations/mod_checker.h"
#include "tests/content/content_support.h"
#include "tests/operations/engine_support.h"
#include "tests/support/finding_texts.h"
#include "tests/support/held_by_another.h"
#include "tests/support/thread_windows.h"
#include "tests/support/waiting.h"

namespace {

using namespace editor;

// ---- Driving the window from inside its loop ------------------------------

// The record of the editor window that runs now.
EditorState& editor_now() { return *editor_state_of(FindWindowW(kEditorWindowClass, nullptr)); }

std::function<void()> g_script;
bool g_script_ran = false;

template <typename Test>
bool wait_pumping(Test test);

// The editor reads the game's files after its first view, on threads of
// their own; the window has taken in both answers.
bool game_reads_taken_in(const EditorState& state) {
    return state.game_reads_started && !state.files_on_their_way.valid() && !state.catalogue_on_its_way.valid() &&
           !state.block_list_on_its_way.valid();
}

void CALLBACK start_script(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    std::function<void()> script = std::move(g_script);
    g_script = nullptr;
    g_script_ran = true;
    // A script acts as a player would, on the whole window.
    EXPECT_TRUE(wait_pumping([] { return game_reads_taken_in(editor_now()); }));
    if (script) script();
    // Whatever the script left open, the run ends here, without a save.
    if (HWND frame = FindWindowW(kEditorWindowClass, nullptr)) DestroyWindow(frame);
}

// Handles what is waiting in the thread's queue, as the editor's loop would.
void pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(int(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The thread's own windows work only while its queue is handled.
template <typename Test>
bool wait_pumping(Test test) {
    return wait_for([&] {
        pump();
        return test();
    });
}

std::wstring texts_of_children(HWND window) {
    std::wstring texts;
    EnumChildWindows(window, [](HWND child, LPARAM data) -> BOOL {
        *reinterpret_cast<std::wstring*>(data) += get_window_text(child) + L"\n";
        return TRUE;
    }, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// The next message box is answered; `while_open` runs while it stands.
struct BoxAnswer {
    int answer = IDOK;
    std::function<void()> while_open;
    bool seen = false;
    std::wstring text;
    UINT_PTR timer = 0;
};
BoxAnswer g_box;

void CALLBACK answer_box(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = thread_window_of_class(L"#32770");
    if (!box) return;
    KillTimer(nullptr, timer);
    g_box.timer = 0;
    g_box.seen = true;
    g_box.text = texts_of_children(box);
    if (g_box.while_open) g_box.while_open();
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(g_box.answer, BN_CLICKED), 0);
}

void answer_next_box(int answer, std::function<void()> while_open = {}) {
    if (g_box.timer) KillTimer(nullptr, g_box.timer);
    g_box = BoxAnswer{};
    g_box.answer = answer;
    g_box.while_open = std::move(while_open);
    g_box.timer = SetTimer(nullptr, 0, 50, answer_box);
}

void stop_answering() {
    if (g_box.timer) KillTimer(nullptr, g_box.timer);
    g_box.timer = 0;
}

// The next popup menu: its items are read, then the one with `pick` is
// chosen with the keys (0: the menu is dismissed).
struct MenuAnswer {
    int pick = 0;
    bool seen = false;
    RECT place{};
    std::vector<UINT> ids;
    std::vector<bool> greyed;
    UINT_PTR timer = 0;
};
MenuAnswer g_menu;

void CALLBACK answer_menu(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND window = thread_window_of_class(L"#32768");
    if (!window) return;
    KillTimer(nullptr, timer);
    g_menu.timer = 0;
    g_menu.seen = true;
    GetWindowRect(window, &g_menu.place);
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(window, 0x01E1 /* MN_GETHMENU */, 0, 0));
    int steps = 0;
    for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
        const UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR) continue;
        const UINT id = GetMenuItemID(menu, i);
        g_menu.ids.push_back(id);
        g_menu.greyed.push_back((state & MF_GRAYED) != 0);
        if (g_menu.pick && steps == 0 && int(id) == g_menu.pick) steps = int(g_menu.ids.size());
    }
    if (steps == 0) {
        PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
        return;
    }
    for (int i = 0; i < steps; ++i) PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(window, WM_CHAR, L'\r', 0);
}

void answer_next_menu(int pick) {
    if (g_menu.timer) KillTimer(nullptr, g_menu.timer);
    g_menu = MenuAnswer{};
    g_menu.pick = pick;
    g_menu.timer = SetTimer(nullptr, 0, 50, answer_menu);
}

// ---- Looking at the window ------------------------------------------------

std::wstring node_text(HWND tree, HTREEITEM node) {
    wchar_t buffer[256] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = node;
    item.pszText = buffer;
    item.cchTextMax = 256;
    SendMessageW(tree, TVM_GETITEMW, 0, LPARAM(&item));
    return buffer;
}

bool node_bold(HWND tree, HTREEITEM node) {
    return (SendMessageW(tree, TVM_GETITEMSTATE, WPARAM(node), TVIS_BOLD) & TVIS_BOLD) != 0;
}

// The first node, depth first, whose text begins with the prefix.
HTREEITEM find_node(HWND tree, const std::wstring& prefix, HTREEITEM from = TVI_ROOT) {
    HTREEITEM child = from == TVI_ROOT ? TreeView_GetRoot(tree) : TreeView_GetChild(tree, from);
    for (; child; child = TreeView_GetNextSibling(tree, child)) {
        if (node_text(tree, child).rfind(prefix, 0) == 0) return child;
        if (HTREEITEM inner = find_node(tree, prefix, child)) return inner;
    }
    return nullptr;
}

void press(int button_id) {
    const EditorState& state = editor_now();
    SendMessageW(state.frame, WM_COMMAND, MAKEWPARAM(button_id, BN_CLICKED),
                 LPARAM(GetDlgItem(state.frame, button_id)));
}

void select_row(int32_t row) {
    LVITEMW select{};
    select.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    select.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(editor_now().table, LVM_SETITEMSTATE, WPARAM(row), LPARAM(&select));
}

// Where a child of the form pane stands inside the pane.
POINT place_in_pane(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, editor_now().form_pane, reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top};
}

HWND form_title() {
    for (HWND window : editor_now().form_windows) {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (lstrcmpiW(name, L"Static") == 0) return window;
    }
    return nullptr;
}

std::vector<HWND> form_buttons(const wchar_t* text) {
    std::vector<HWND> found;
    for (HWND window : editor_now().form_windows)
        if (get_window_text(window) == text) found.push_back(window);
    return found;
}

std::string status() { return editor_now().status_text; }

// A file that didn't load: its node in the tree reads `shown`, and picking
// it shows `why` in the status line.
void expect_unloaded_file(const wchar_t* path, const wchar_t* shown, const std::string& why) {
    EditorState& state = editor_now();
    HTREEITEM node = find_node(state.tree, path);
    ASSERT_TRUE(node) << wide_to_utf8(path);
    EXPECT_EQ(node_text(state.tree, node), shown);
    TreeView_SelectItem(state.tree, node);
    EXPECT_EQ(status(), why);
}

// ---- The fixture ----------------------------------------------------------

const char* const kTime = R"({"dayMinutes":20,"sleepFrom":19,"sleepInStorm":true})";
const char* const kTips = R"({"tips":[{"text":"uno"},{"text":"dos"},{"text":"tres"}],"yMin":20})";
const char* const kTipsEnglish = R"({"tips":[{"text":"one"},{"text":"two"},{"text":"three"}]})";
const char* const kSword = R"([{"id":"sword","name":"Sword","maxStack":1}])";

struct EditorRun : ::testing::Test {
    KitBesideGame kit;
    InterfaceLanguage language{true};
    std::wstring mod_folder;
    EditorUiContext context;

    void SetUp() override {
        InitCommonControls();
        kit.game_file(L"world\\time.json", kTime);
        kit.game_file(L"world\\danger.json", kTips);
        kit.game_file(L"lang\\en\\world\\danger.json", kTipsEnglish);
        context.instance = GetModuleHandleW(nullptr);
    }
    void TearDown() override { stop_answering(); }
    // Runs the editor on mis_mods\mymod holding these files, with the
    // script (none in capture mode, whose action runs by itself); what the
    // run returns (whether anything was saved).
    bool run(const FileList& files, std::function<void()> script) {
        const ModRecord mod = kit.mod(L"mymod", files);
        mod_folder = mod.folder;
        g_script_ran = false;
        if (script) {
            g_script = std::move(script);
            SetTimer(nullptr, 0, 100, start_script);
        }
        const bool saved = run_editor_window(context, nullptr, kit.environment, mod.folder);
        if (context.capture_path.empty()) EXPECT_TRUE(g_script_ran);
        return saved;
    }
    std::string mod_text(const std::wstring& relative) const {
        std::string bytes;
        read_file_64m(mod_folder + L"\\mods\\" + relative, bytes);
        return bytes;
    }
    JsonValue mod_json(const std::wstring& relative) const { return json_of(mod_text(relative)); }
};

// ---- The settings table inside the editor ---------------------------------

// The file's tree node follows what the mod holds after every save, at once.
TEST_F(EditorRun, TheTreeMarkFollowsEverySaveAndRevert) {
    const bool saved = run({}, [] {
        EditorState& state = editor_now();
        HTREEITEM node = find_node(state.tree, L"Day and night");
        ASSERT_TRUE(node);
        TreeView_SelectItem(state.tree, node);
        ASSERT_TRUE(IsWindowVisible(state.table));
        const int32_t storm = find_settings_row(state, {"sleepInStorm"});
        ASSERT_GE(storm, 0);
        select_row(storm);
        const auto expect_mark = [&](bool changed, const char* step) {
            EXPECT_EQ(mod_file_exists(state, L"world\\time.json"), changed) << step;
            EXPECT_EQ(node_text(state.tree, node), changed ? L"Day and night  (changed)" : L"Day and night") << step;
            EXPECT_EQ(node_bold(state.tree, node), changed) << step;
        };
        SendMessageW(state.table, WM_KEYDOWN, VK_SPACE, 0);
        expect_mark(true, "toggled");
        EXPECT_EQ(status(), "Saved in your mod. To see it in the game: '3. Install' in the kit window.");
        SendMessageW(state.table, WM_KEYDOWN, VK_F2, 0);
        expect_mark(false, "toggled back");
        EXPECT_EQ(status(), "It's as in the game: your mod no longer changes this file.");
        SendMessageW(state.table, WM_KEYDOWN, VK_SPACE, 0);
        expect_mark(true, "toggled again");
        answer_next_box(IDYES);
        press(kUndoButtonId);
        EXPECT_TRUE(g_box.seen) << "\"As in the game\" asks first";
        expect_mark(false, "as in the game");
        EXPECT_FALSE(IsWindowEnabled(state.undo_button));
    });
    EXPECT_TRUE(saved);
}

// Deleting a list entry asks first; when the file is read again meanwhile
// (another program wrote it, and the window became active), the delete
// works on the document as it is now, English list included.
TEST_F(EditorRun, DeletingAListEntryWhileItsFileIsReadAgain) {
    const struct {
        const char* written;        // what the other program writes while the question is open
        const char* mod_after;      // the mod's document after the answer Yes
        const char* english_after;  // and its English document
    } cases[] = {
        {R"({"tips":[{"text":"uno"},{"text":"dos"},{"text":"tres"}],"yMin":21})",
         R"({"tips":[{"text":"uno"},{"text":"tres"}],"yMin":21})", R"({"tips":[{"text":"one"},{"text":"three"}]})"},
        // The entry asked about is no longer at its place: nothing goes.
        {R"({"tips":[{"text":"uno"},{"text":"otro"},{"text":"tres"}],"yMin":21})",
         R"({"tips":[{"text":"uno"},{"text":"otro"},{"text":"tres"}],"yMin":21})", kTipsEnglish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        run({}, [&] {
            EditorState& state = editor_now();
            ASSERT_TRUE(select_settings_file_by_path(state, L"world\\danger.json"));
            const int32_t row = find_settings_row(state, {"tips", "1"});
            ASSERT_GE(row, 0);
            const std::wstring copy = mod_folder + L"\\mods\\world\\danger.json";
            answer_next_box(IDYES, [&] {
                put_file(copy, c.written);
                SendMessageW(state.frame, WM_ACTIVATE, WA_ACTIVE, 0);
                EXPECT_EQ(state.status_text, "Read again from the file.");
            });
            edit_settings_list(state, row, kDeleteEntryCommand);
            EXPECT_TRUE(g_box.seen);
            EXPECT_NE(wide_to_utf8(g_box.text).find("Delete '2  \xC2\xB7  dos' from this list?"), std::string::npos)
                << wide_to_utf8(g_box.text);
            EXPECT_EQ(json_text(state.document.mod), c.mod_after);
            EXPECT_EQ(json_text(state.document.mod_en), c.english_after);
            EXPECT_EQ(json_text(mod_json(L"world\\danger.json")), c.mod_after);
        });
        remove_tree(mod_folder);
    }
}

// The row menu from a right click and from the Applications key: where it
// opens, what it offers, and "Use the game's value".
TEST_F(EditorRun, RowMenuAndTheGamesValue) {
    run({{L"world\\time.json", R"({"dayMinutes":30,"sleepFrom":19,"sleepInStorm":true})"}}, [] {
        EditorState& state = editor_now();
        HTREEITEM node = find_node(state.tree, L"Day and night  (changed)");
        ASSERT_TRUE(node);
        TreeView_SelectItem(state.tree, node);
        const int32_t minutes = find_settings_row(state, {"dayMinutes"});
        const int32_t sleep = find_settings_row(state, {"sleepFrom"});
        ASSERT_GE(minutes, 0);
        ASSERT_GE(sleep, 0);

        // The Applications key on an unchanged row: the menu opens at the
        // selection's left + 20 and its bottom; the game's value is greyed.
        select_row(sleep);
        RECT bounds{};
        bounds.left = LVIR_SELECTBOUNDS;
        SendMessageW(state.table, LVM_GETITEMRECT, WPARAM(sleep), LPARAM(&bounds));
        POINT corner{bounds.left + scale_for_dpi(editor_now(), 20), bounds.bottom};
        ClientToScreen(state.table, &corner);
        answer_next_menu(0);
        SendMessageW(state.table, WM_KEYDOWN, VK_APPS, 0);
        ASSERT_TRUE(g_menu.seen);
        EXPECT_EQ(g_menu.place.left, corner.x);
        EXPECT_EQ(g_menu.place.top, corner.y);
        EXPECT_EQ(g_menu.ids, (std::vector<UINT>{kChangeValueCommand, kUseGameValueCommand}));
        EXPECT_EQ(g_menu.greyed, (std::vector<bool>{false, true}));

        // A right click on the changed row selects it and offers the game's
        // value, which puts the game's 20 back: the copy goes.
        RECT cell{};
        cell.left = LVIR_LABEL;
        SendMessageW(state.table, LVM_GETITEMRECT, WPARAM(minutes), LPARAM(&cell));
        const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        answer_next_menu(kUseGameValueCommand);
        PostMessageW(state.table, WM_RBUTTONUP, 0, at);
        SendMessageW(state.table, WM_RBUTTONDOWN, MK_RBUTTON, at);
        wait_pumping([] { return g_menu.seen && !thread_window_of_class(L"#32768"); });
        ASSERT_TRUE(g_menu.seen);
        EXPECT_EQ(g_menu.greyed, (std::vector<bool>{false, false}));
        EXPECT_EQ(SendMessageW(state.table, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), minutes);
        EXPECT_EQ(json_number_or(state.document.mod, "dayMinutes", 0), 20);
        EXPECT_FALSE(mod_file_exists(state, L"world\\time.json"));
        EXPECT_EQ(node_text(state.tree, node), L"Day and night");
        EXPECT_EQ(status(), "It's as in the game: your mod no longer changes this file.");
    });
}

// A settings copy saved in another encoding than UTF-8 takes no text it
// didn't hold beyond ASCII from any way of changing it: "Use the game's
// value" from the row menu or from the value dialog, on the copy or on its
// English copy, is refused as a typed text is, and the copy stays byte for
// byte. A number still takes the game's value and an entry is still
// duplicated under a new id, the copy's letters kept as they were.
TEST_F(EditorRun, TheGamesValueIsNotMixedIntoACopyThatIsNotUtf8) {
    kit.game_file(L"ui\\tips.json", "{\"tips\": [\"Un ca\xC3\xB1\xC3\xB3n dispara m\xC3\xA1s lejos de lo que parece.\", "
                                    "\"Los lobos huyen del fuego m\xC3\xA1s que de nada cuando cae la noche.\"], "
                                    "\"every\": 30, \"bands\": [{\"id\": \"cradle\", \"name\": \"La Cuna\"}]}");
    kit.game_file(L"lang\\en\\ui\\tips.json", "{\"tips\": [\"A cannon shoots farther than it seems \xE2\x80\x94 mind it.\", "
                                              "\"Wolves run from fire when night falls \xE2\x80\x94 more than from anything.\"]}");
    const std::string latin1 = "{\"tips\": [\"Un ca\xF1\xF3n dispara m\xE1s lejos de lo que parece.\", "
                               "\"Los lobos temen al fuego cuando cae la noche, m\xE1s o menos.\"], \"every\": 45, "
                               "\"bands\": [{\"id\": \"cradle\", \"name\": \"La Cu\xF1" "a\"}]}";
    const std::string english_latin1 = "{\"tips\": [\"A cannon shoots farther than it seems \x97 mind it.\", "
                                       "\"Wolves fear fire when night falls, more or less.\"]}";
    const std::string refusal =
        " isn't saved as UTF-8, and the editor won't rewrite it and lose its letters: open it with 'Open its file', "
        "save it with 'Save as' and the UTF-8 encoding, and try again";
    const std::wstring copy = L"ui\\tips.json", english_copy = L"lang\\en\\ui\\tips.json";
    const struct {
        const char* what;
        FileList files;
        PathSegments row;
        int pick;             // the row menu's item; "Change…" presses the dialog's "Use the game's"
        const char* refused;  // the copy named by the refusal, "" for a save
        const char* saved;    // what the saved copy holds
    } cases[] = {
        {"row menu", {{copy, latin1}}, {"tips", "1"}, kUseGameValueCommand, "ui\\tips.json", ""},
        {"value dialog", {{copy, latin1}}, {"tips", "1"}, kChangeValueCommand, "ui\\tips.json", ""},
        {"English copy", {{english_copy, english_latin1}}, {"tips", "1"}, kUseGameValueCommand,
         "lang\\en\\ui\\tips.json", ""},
        {"a number", {{copy, latin1}}, {"every"}, kUseGameValueCommand, "", "\"every\": 30"},
        {"a new id", {{copy, latin1}}, {"bands", "0"}, kDuplicateEntryCommand, "", "\"cradle_2\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run(c.files, [&] {
            EditorState& state = editor_now();
            ASSERT_TRUE(select_settings_file_by_path(state, L"ui\\tips.json"));
            const int32_t row = find_settings_row(state, c.row);
            ASSERT_GE(row, 0);
            select_row(row);
            answer_next_box(IDOK);
            answer_next_menu(c.pick);
            UINT_PTR press_use_game = 0;
            if (c.pick == kChangeValueCommand)
                press_use_game = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR timer, DWORD) {
                    HWND dialog = thread_window_of_class(kValueDialogClass);
                    if (!dialog) return;
                    KillTimer(nullptr, timer);
                    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(kUseGameId, 0), 0);
                });
            SendMessageW(state.table, WM_KEYDOWN, VK_APPS, 0);
            if (press_use_game) KillTimer(nullptr, press_use_game);
            ASSERT_TRUE(g_menu.seen);
            for (const auto& [relative, bytes] : c.files) EXPECT_EQ(mod_text(relative) == bytes, *c.refused != 0);
            if (*c.refused) {
                const std::string message = "'" + std::string(c.refused) + "'" + refusal;
                EXPECT_TRUE(g_box.seen);
                EXPECT_NE(wide_to_utf8(g_box.text).find(message), std::string::npos) << wide_to_utf8(g_box.text);
                EXPECT_EQ(status(), "Couldn't save: " + message);
                EXPECT_TRUE(state.rows[size_t(row)].changed) << "the table still shows the copy's value";
                EXPECT_FALSE(mod_file_exists(state, c.files[0].first == copy ? english_copy : copy));
            } else {
                EXPECT_FALSE(g_box.seen) << wide_to_utf8(g_box.text);
                EXPECT_EQ(status(), "Saved in your mod. To see it in the game: '3. Install' in the kit window.");
                const std::string saved = mod_text(copy);
                for (const char* kept : {"\"Un ca\xF1\xF3n dispara m\xE1s lejos de lo que parece.\"",
                                         "\"Los lobos temen al fuego cuando cae la noche, m\xE1s o menos.\"",
                                         "\"La Cu\xF1" "a\"", c.saved})
                    EXPECT_NE(saved.find(kept), std::string::npos) << kept << " in " << saved;
            }
        });
        remove_tree(mod_folder);
    }
}

// "Open its file" on a settings file the mod lacks copies the game's file
// into the mod, marks it and opens the copy in Notepad; on an entry it saves
// the form first and opens the entry's file.
TEST_F(EditorRun, OpenItsFile) {
    const auto close_notepad_on = [](const wchar_t* file_name) {
        HWND notepad = nullptr;
        const bool opened = wait_pumping([&] {
            notepad = FindWindowW(L"Notepad", nullptr);
            return notepad && get_window_text(notepad).find(file_name) != std::wstring::npos;
        });
        EXPECT_TRUE(opened) << "Notepad shows " << wide_to_utf8(file_name);
        if (notepad) PostMessageW(notepad, WM_CLOSE, 0, 0);
        wait_pumping([&] { return !IsWindow(notepad); });
    };
    const bool saved = run({{L"items\\mymod.json", kSword}, {L"mobs\\broken.json", R"({"id": "wolf", )"}}, [&] {
        EditorState& state = editor_now();
        // The broken file's message points to the button: it opens the file.
        TreeView_SelectItem(state.tree, find_node(state.tree, L"mobs\\broken.json (broken)"));
        EXPECT_EQ(status(), "That file is broken: fix it with 'Open its file' or check the kit window's report.");
        EXPECT_TRUE(IsWindowEnabled(state.open_button));
        press(kOpenButtonId);
        EXPECT_EQ(status(), "Opened in Notepad. Once you have fixed it there, close the editor and open it again to "
                            "edit it here.");
        close_notepad_on(L"broken.json");

        HTREEITEM node = find_node(state.tree, L"Day and night");
        TreeView_SelectItem(state.tree, node);
        press(kOpenButtonId);
        EXPECT_EQ(mod_text(L"world\\time.json"), kTime);
        EXPECT_EQ(node_text(state.tree, node), L"Day and night  (changed)");
        EXPECT_TRUE(IsWindowEnabled(state.undo_button));
        EXPECT_EQ(status(), "Your mod's copy is open in Notepad: when you save there and come back, the table updates.");
        close_notepad_on(L"time.json");

        TreeView_SelectItem(state.tree, find_node(state.tree, L"Sword"));
        ASSERT_GE(state.selected_entry, 0);
        SetWindowTextW(find_form_control(state, "name", false), L"Sharp");
        press(kOpenButtonId);
        EXPECT_EQ(json_string_or(mod_json(L"items\\mymod.json").items[0], "name", ""), "Sharp");
        EXPECT_EQ(status(), "Opened in Notepad. When you come back, press 'Undo changes' to see what you changed there.");
        close_notepad_on(L"mymod.json");
    });
    EXPECT_TRUE(saved);
}

// ---- Forms ----------------------------------------------------------------

std::string boar_with_loot(int rows, int extra_members) {
    std::string loot;
    for (int i = 0; i < rows; ++i)
        loot += std::string(i ? "," : "") + R"({"item":"stick","chance":0.5,"min":1,"max":2})";
    std::string extras;
    for (int i = 0; i < extra_members; ++i) extras += ",\"kept_member_" + std::to_string(i) + "\":1";
    return R"({"id":"boar","name":"Boar","stats":{"health":28},"loot":[)" + loot + "]" + extras + "}";
}

// Scrolling, a taller window and Remove near the bottom: the form's children
// always stand where the scroll position says, so the top is reachable.
TEST_F(EditorRun, FormChildrenFollowTheScrollPosition) {
    run({{L"mobs\\boar.json", boar_with_loot(30, 0)}}, [] {
        EditorState& state = editor_now();
        TreeView_SelectItem(state.tree, find_node(state.tree, L"Boar"));
        ASSERT_GE(state.selected_entry, 0);
        HWND pane = state.form_pane;
        const auto expect_in_step = [&](const char* step) {
            pump();
            EXPECT_EQ(place_in_pane(form_title()).y, scale_for_dpi(editor_now(), 14) - state.scroll_y) << step;
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_POS;
            GetScrollInfo(pane, SB_VERT, &info);
            EXPECT_EQ(info.nPos, state.scroll_y) << step;
        };
        const auto to_the_end = [&](WPARAM request) {
            for (int i = 0; i < 40; ++i) SendMessageW(pane, WM_VSCROLL, request, 0);
        };
        to_the_end(SB_PAGEDOWN);
        ASSERT_GT(state.scroll_y, 0);
        expect_in_step("at the bottom");
        SendMessageW(pane, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        expect_in_step("a wheel notch up");

        RECT frame{};
        GetWindowRect(state.frame, &frame);
        to_the_end(SB_PAGEDOWN);
        SetWindowPos(state.frame, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + 200,
                     SWP_NOMOVE | SWP_NOZORDER);
        expect_in_step("grown taller");
        to_the_end(SB_PAGEUP);
        EXPECT_EQ(state.scroll_y, 0);
        EXPECT_EQ(place_in_pane(form_title()).y, scale_for_dpi(editor_now(), 14)) << "back at the top after growing";

        to_the_end(SB_PAGEDOWN);
        std::vector<HWND> removes = form_buttons(L"Remove");
        ASSERT_EQ(removes.size(), 30u);
        SendMessageW(pane, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(removes.back()), BN_CLICKED), LPARAM(removes.back()));
        EXPECT_EQ(form_buttons(L"Remove").size(), 29u);
        expect_in_step("a row removed at the bottom");
        to_the_end(SB_PAGEUP);
        EXPECT_EQ(place_in_pane(form_title()).y, scale_for_dpi(editor_now(), 14)) << "back at the top after Remove";
    });
}

// Narrowing the window lays the form out again keeping what was typed and
// the unsaved state; "Undo changes" then shows the entry as its file has it.
TEST_F(EditorRun, ResizeKeepsTypedTextAndUndoPutsTheFileBack) {
    run({{L"items\\mymod.json", kSword}}, [&] {
        EditorState& state = editor_now();
        ASSERT_GE(state.selected_entry, 0) << "the first entry shows when the editor opens";
        SetWindowTextW(find_form_control(state, "name", false), L"Typed");
        EXPECT_TRUE(state.dirty);
        EXPECT_EQ(status(), "Not saved yet…");
        const HWND before = find_form_control(state, "name", false);
        RECT frame{};
        GetWindowRect(state.frame, &frame);
        SetWindowPos(state.frame, nullptr, 0, 0, frame.right - frame.left - scale_for_dpi(editor_now(), 60),
                     frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_NE(find_form_control(state, "name", false), before) << "the form was laid out again";
        EXPECT_EQ(get_window_text(find_form_control(state, "name", false)), L"Typed");
        EXPECT_TRUE(state.dirty);
        press(kUndoButtonId);
        EXPECT_EQ(get_window_text(find_form_control(state, "name", false)), L"Sword");
        EXPECT_FALSE(state.dirty);
        EXPECT_EQ(status(), "Changes undone: it's as in the file.");
        EXPECT_EQ(mod_text(L"items\\mymod.json"), kSword);
    });
}

// The members no field shows are all named, the note as tall as its lines.
TEST_F(EditorRun, KeptMembersNoteShowsEveryMember) {
    run({{L"mobs\\boar.json", boar_with_loot(1, 40)}}, [] {
        EditorState& state = editor_now();
        TreeView_SelectItem(state.tree, find_node(state.tree, L"Boar"));
        HWND note = nullptr;
        for (HWND window : state.form_windows)
            if (get_window_text(window).rfind(L"It also has", 0) == 0) note = window;
        ASSERT_TRUE(note);
        const std::wstring text = get_window_text(note);
        EXPECT_NE(text.find(L"kept_member_0, kept_member_1,"), std::wstring::npos);
        EXPECT_NE(text.find(L"kept_member_39"), std::wstring::npos);
        EXPECT_EQ(GetWindowLongW(note, GWL_STYLE) & SS_ENDELLIPSIS, 0);
        RECT client{};
        GetClientRect(note, &client);
        HDC dc = GetDC(note);
        HGDIOBJ old = SelectObject(dc, HFONT(SendMessageW(note, WM_GETFONT, 0, 0)));
        RECT needed{0, 0, client.right, 0};
        DrawTextW(dc, text.c_str(), int(text.size()), &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old);
        ReleaseDC(note, dc);
        EXPECT_GT(needed.bottom, scale_for_dpi(editor_now(), 44)) << "so many members take more than two lines";
        EXPECT_LE(needed.bottom, client.bottom) << "every line of the note shows";
    });
}

// ---- Saving, deleting ----------------------------------------------------

// The English file fails after the entry's file was written: the entry is
// not locked as if another program had changed it, and the next save of
// the same form writes the English text.
TEST_F(EditorRun, AHalfDoneSaveDoesNotLockTheEntry) {
    run({{L"items\\mymod.json", kSword}, {L"lang\\en\\items\\mymod.json", R"([{"id":"sword","name":"Sword"}])"}},
        [&] {
            EditorState& state = editor_now();
            ASSERT_GE(state.selected_entry, 0);
            SetWindowTextW(find_form_control(state, "maxStack", false), L"5");
            SetWindowTextW(find_form_control(state, "name", true), L"Blade");
            {
                HeldByAnother scanner(mod_folder + L"\\mods\\lang\\en\\items\\mymod.json", HeldByAnother::Sharing::ReadWrite);
                answer_next_box(IDOK);
                press(kSaveButtonId);
                EXPECT_TRUE(g_box.seen);
                EXPECT_EQ(status(), "Couldn't save: couldn't write lang\\en\\items\\mymod.json");
            }
            EXPECT_EQ(json_number_or(mod_json(L"items\\mymod.json").items[0], "maxStack", 0), 5);
            answer_next_box(IDOK);
            press(kSaveButtonId);
            EXPECT_FALSE(g_box.seen) << wide_to_utf8(g_box.text);
            stop_answering();
            EXPECT_EQ(status(), "Saved. To see it in the game: '3. Install' in the kit window.");
            EXPECT_EQ(json_text(mod_json(L"lang\\en\\items\\mymod.json")), R"([{"id":"sword","name":"Blade"}])");
        });
}

// A number typed where the file holds a text on the way to it is refused
// with the field's name: nothing is made up in its place, nothing saved.
TEST_F(EditorRun, ANumberWhereTheFileHoldsATextIsNotSaved) {
    const std::string dungeon = R"({"id":"cueva","name":"Cueva","km":"lejos","biomes":["forest"]})";
    const bool saved = run({{L"dungeons\\cueva.json", dungeon}}, [&] {
        EditorState& state = editor_now();
        ASSERT_GE(state.selected_entry, 0);
        SetWindowTextW(find_form_control(state, "km.0", false), L"3");
        answer_next_box(IDOK);
        press(kSaveButtonId);
        EXPECT_TRUE(g_box.seen);
        EXPECT_EQ(status(), "Not saved: 'From (km from spawn)' can't be saved: in the file, 'km' holds a text where a "
                            "list goes; fix it with 'Open its file'");
        EXPECT_EQ(mod_text(L"dungeons\\cueva.json"), dungeon);
        // Left as it was shown: nothing for a later save to write.
        SetWindowTextW(find_form_control(state, "km.0", false), L"");
    });
    EXPECT_FALSE(saved);
}

// Save writes what the form shows or says why it can't: an emptied end of a
// range (held in a list, which can't lose it) is refused, not called saved;
// a whole-number box saves the whole number nearest the digits typed,
// however large.
TEST_F(EditorRun, SaveWritesWhatTheFormShowsOrSaysWhyNot) {
    const struct {
        const wchar_t* path;
        const char* file;
        const char* key;
        const wchar_t* typed;
        const char* said;   // the status line after Save
        const char* saved;  // the file afterwards; null: as it was
    } cases[] = {
        {L"dungeons\\cueva.json", R"({"id":"cueva","name":"Cueva","km":[2,4],"biomes":["forest"]})", "km.0", L"",
         "Not saved: 'From (km from spawn)' can't be empty", nullptr},
        {L"dungeons\\cueva.json", R"({"id":"cueva","name":"Cueva","km":[2,4],"biomes":["forest"]})", "km.1", L"",
         "Not saved: 'Up to (km from spawn)' can't be empty", nullptr},
        {L"dungeons\\cueva.json", R"({"id":"cueva","name":"Cueva","biomes":["forest"]})", "km.1", L"4",
         "Not saved: 'Up to (km from spawn)' can't be saved: the list 'km' has nothing in the places before it; fill "
         "in the box before it first",
         nullptr},
        {L"items\\mymod.json", kSword, "maxStack", L"9007199254740993.4",
         "Saved. To see it in the game: '3. Install' in the kit window.",
         R"([{"id":"sword","name":"Sword","maxStack":9007199254740993}])"},
        {L"items\\mymod.json", kSword, "maxStack", L"4503599627370496.5",
         "Saved. To see it in the game: '3. Install' in the kit window.",
         R"([{"id":"sword","name":"Sword","maxStack":4503599627370497}])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        run({{c.path, c.file}}, [&] {
            EditorState& state = editor_now();
            ASSERT_GE(state.selected_entry, 0);
            SetWindowTextW(find_form_control(state, c.key, false), c.typed);
            answer_next_box(IDOK);
            press(kSaveButtonId);
            EXPECT_EQ(g_box.seen, c.saved == nullptr);
            stop_answering();
            EXPECT_EQ(status(), c.said);
            if (c.saved) EXPECT_EQ(json_text(mod_json(c.path)), c.saved);
            else EXPECT_EQ(mod_text(c.path), c.file);
        });
    }
}

// Two things of one file share an id: each shows and saves as itself,
// found by its place in the file, also after a rename moves it before the
// other in the tree and when the form is saved on the way to the other.
TEST_F(EditorRun, ThingsSharingAnIdEachShowAndSaveThemselves) {
    const bool saved = run(
        {{L"items\\gemas.json", R"([{"id":"prueba_gem","name":"Gema A","maxStack":5},)"
                                R"({"id":"prueba_gem","name":"Gema B","maxStack":9}])"}},
        [&] {
            EditorState& state = editor_now();
            const auto stacks = [&] {
                const JsonValue file = mod_json(L"items\\gemas.json");
                std::string out;
                for (const JsonValue& item : file.items)
                    out += json_string_or(item, "name", "") + "=" +
                           std::to_string(int(json_number_or(item, "maxStack", 0))) + " ";
                return out;
            };
            const auto shown = [&](const char* key) {
                return wide_to_utf8(get_window_text(find_form_control(state, key, false)));
            };
            TreeView_SelectItem(state.tree, find_node(state.tree, L"Gema B"));
            pump();
            EXPECT_EQ(shown("name"), "Gema B");
            EXPECT_EQ(shown("maxStack"), "9");
            SetWindowTextW(find_form_control(state, "maxStack", false), L"10");
            press(kSaveButtonId);
            EXPECT_EQ(status(), "Saved. To see it in the game: '3. Install' in the kit window.");
            EXPECT_EQ(stacks(), "Gema A=5 Gema B=10 ");
            // Renamed so that it comes first in the tree: still the second
            // object of the file.
            SetWindowTextW(find_form_control(state, "name", false), L"Ámbar B");
            press(kSaveButtonId);
            EXPECT_EQ(stacks(), "Gema A=5 \xC3\x81mbar B=10 ");
            EXPECT_EQ(node_text(state.tree, TreeView_GetSelection(state.tree)), L"\u00C1mbar B");
            SetWindowTextW(find_form_control(state, "maxStack", false), L"11");
            press(kSaveButtonId);
            EXPECT_EQ(stacks(), "Gema A=5 \xC3\x81mbar B=11 ");
            // The first, changed and saved on the way back to the second.
            TreeView_SelectItem(state.tree, find_node(state.tree, L"Gema A"));
            pump();
            EXPECT_EQ(shown("maxStack"), "5");
            SetWindowTextW(find_form_control(state, "maxStack", false), L"6");
            TreeView_SelectItem(state.tree, find_node(state.tree, L"\u00C1mbar B"));
            pump();
            EXPECT_EQ(stacks(), "Gema A=6 \xC3\x81mbar B=11 ");
            EXPECT_EQ(shown("name"), "\xC3\x81mbar B");
            EXPECT_EQ(shown("maxStack"), "11");
        });
    EXPECT_TRUE(saved);
}

// Every node of the tree, depth first: its depth, text, what it stands for
// (a content node the index of its entry, others their value) and boldness.
void picture_of_tree(const EditorState& state, HTREEITEM from, int depth, std::vector<std::wstring>& out) {
    HWND tree = state.tree;
    for (HTREEITEM node = from == TVI_ROOT ? TreeView_GetRoot(tree) : TreeView_GetChild(tree, from); node;
         node = TreeView_GetNextSibling(tree, node)) {
        TVITEMW item{};
        item.mask = TVIF_PARAM;
        item.hItem = node;
        SendMessageW(tree, TVM_GETITEMW, 0, LPARAM(&item));
        const bool content = item.lParam > 0 && item.lParam < kFileNodeBase;
        const std::wstring stands_for = content ? L"entry " + std::to_wstring(entry_index_of_node(state.entry_nodes, item.lParam))
                                                : std::to_wstring(item.lParam);
        out.push_back(std::to_wstring(depth) + L" " + node_text(tree, node) + L" " + stands_for +
                      (node_bold(tree, node) ? L" bold" : L""));
        picture_of_tree(state, node, depth + 1, out);
    }
}

// The tree as built anew gives it, with the same selection.
void expect_tree_as_built_anew(EditorState& state) {
    std::vector<std::wstring> in_place, anew;
    picture_of_tree(state, TVI_ROOT, 0, in_place);
    const std::wstring selected = node_text(state.tree, TreeView_GetSelection(state.tree));
    state.busy = true;
    fill_editor_tree(state, state.selected_entry);
    state.busy = false;
    picture_of_tree(state, TVI_ROOT, 0, anew);
    EXPECT_EQ(in_place, anew);
    EXPECT_EQ(selected, node_text(state.tree, TreeView_GetSelection(state.tree)));
}

// After saves made in place, the file list, the content list, the pick
// lists and the tree (selection included) are what reading the whole mod
// again and building the tree anew give; only the saved files were read.
TEST_F(EditorRun, ASaveUpdatesTheTreeAndPickListsInPlace) {
    // The pick lists come from the stand-in engine.
    ASSERT_TRUE(make_folders(kit.environment.kit_folder + L"\\kit\\motores", nullptr));
    ASSERT_TRUE(copy_file(fixture_library(L"motor.dll"),
                          engine_library_path(kit.environment.kit_folder, kit.environment.engine_version), true));
    const bool saved = run(
        {{L"items\\a.json", R"([{"id":"sword","name":"Sword"},{"id":"axe","name":"Axe"},{"id":"club","name":"Club"}])"},
         {L"items\\b.json", R"([{"id":"bow","name":"Bow"}])"},
         {L"recipes\\r.json", R"([{"id":"sword","result":"sword"}])"}},
        [&] {
            EditorState& state = editor_now();
            ASSERT_EQ(state.choice_lists.error, "");
            const auto expect_as_whole = [&](const char* step) {
                SCOPED_TRACE(step);
                // A save that changed more than a name has the engine asked again.
                EXPECT_TRUE(wait_pumping([&] { return !choice_lists_on_their_way(state); }));
                ModRecord whole;
                ASSERT_TRUE(read_mod_folder(state.mod.folder, whole));
                EXPECT_EQ(state.mod.files, whole.files);
                EXPECT_EQ(entries_text(state.entries), entries_text(list_mod_content(whole)));
                EXPECT_EQ(choice_lists_text(state.choice_lists),
                          choice_lists_text(build_choice_lists(state.environment, whole)));
                expect_tree_as_built_anew(state);
            };
            // Renamed inside a file it shares with others, with its first
            // English text: it moves to the end of its kind, its recipe
            // and its pick-list row show the new name, the twin is listed.
            TreeView_SelectItem(state.tree, find_node(state.tree, L"Sword"));
            SetWindowTextW(find_form_control(state, "name", false), L"Zweihander");
            SetWindowTextW(find_form_control(state, "name", true), L"Two-hander");
            press(kSaveButtonId);
            EXPECT_EQ(status(), "Saved. To see it in the game: '3. Install' in the kit window.");
            expect_as_whole("renamed");
            EXPECT_EQ(node_text(state.tree, find_node(state.tree, L"Recipe: ")), L"Recipe: Zweihander");
            EXPECT_EQ(node_text(state.tree, TreeView_GetSelection(state.tree)), L"Zweihander");
            // Saved on the way to another entry: the tree follows once the
            // selection has moved, and the new selection stays.
            SetWindowTextW(find_form_control(state, "name", false), L"Aardvark");
            TreeView_SelectItem(state.tree, find_node(state.tree, L"Bow"));
            pump();
            expect_as_whole("saved on the way to another");
            EXPECT_EQ(node_text(state.tree, TreeView_GetSelection(state.tree)), L"Bow");
            EXPECT_EQ(get_window_text(find_form_control(state, "name", false)), L"Bow");
            // Another program changes a file the save doesn't write: the
            // save doesn't read it.
            put_file(mod_folder + L"\\mods\\items\\a.json",
                     R"([{"id":"sword","name":"Aardvark"},{"id":"axe","name":"Hatchet"},{"id":"club","name":"Club"}])");
            SetWindowTextW(find_form_control(state, "name", false), L"Longbow");
            press(kSaveButtonId);
            EXPECT_TRUE(find_node(state.tree, L"Axe"));
            EXPECT_FALSE(find_node(state.tree, L"Hatchet"));
            EXPECT_TRUE(find_node(state.tree, L"Longbow"));
        });
    EXPECT_TRUE(saved);
}

// The first view is the mod's own content and waits for none of the game's
// files: the settings files and the pick lists come after it, from threads
// of their own, and the tree then is what building it at once gives. Until
// the pick lists come, a recipe of a game item shows the item's id.
TEST_F(EditorRun, TheGamesFilesComeAfterTheFirstView) {
    ASSERT_TRUE(make_folders(kit.environment.kit_folder + L"\\kit\\motores", nullptr));
    ASSERT_TRUE(copy_file(fixture_library(L"motor.dll"),
                          engine_library_path(kit.environment.kit_folder, kit.environment.engine_version), true));
    kit.game_file(L"items\\base.json", R"([{"id":"iron","name":"Iron bar"}])");
    const ModRecord mod = kit.mod(L"mymod", {{L"items\\a.json", R"([{"id":"sword","name":"Sword"}])"},
                                            {L"recipes\\r.json", R"([{"id":"bar","result":"iron"},{"id":"blade","result":"sword"}])"}});
    std::unique_ptr<EditorState> made = make_editor_window(context, nullptr, kit.environment, mod.folder);
    ASSERT_TRUE(made);
    EditorState& state = *made;
    EXPECT_FALSE(state.game_reads_started);
    EXPECT_TRUE(state.choice_lists.items.empty());
    EXPECT_TRUE(state.files.empty());
    EXPECT_TRUE(find_node(state.tree, L"Recipe: iron"));
    EXPECT_TRUE(find_node(state.tree, L"Recipe: Sword"));
    EXPECT_FALSE(find_node(state.tree, L"Game settings"));

    start_game_reads(state);
    ASSERT_TRUE(wait_pumping([&] { return game_reads_taken_in(state); }));
    EXPECT_EQ(state.choice_lists.error, "");
    EXPECT_TRUE(find_node(state.tree, L"Recipe: Iron bar"));
    EXPECT_TRUE(find_node(state.tree, L"Recipe: Sword"));
    EXPECT_TRUE(find_node(state.tree, L"Day and night"));
    expect_tree_as_built_anew(state);
}

// The tree's messages that make, change or delete nodes, counted while the
// counter stands.
struct TreeOperationCounter {
    static inline int count = 0;
    static inline WNDPROC before = nullptr;
    // Runs at the first operation, when the window is at work.
    static inline std::function<void()> at_first;
    HWND tree;
    explicit TreeOperationCounter(HWND counted, std::function<void()> first = {}) : tree(counted) {
        count = 0;
        at_first = std::move(first);
        before = WNDPROC(SetWindowLongPtrW(tree, GWLP_WNDPROC, LONG_PTR(&counting)));
    }
    ~TreeOperationCounter() {
        SetWindowLongPtrW(tree, GWLP_WNDPROC, LONG_PTR(before));
        at_first = nullptr;
    }
    static LRESULT CALLBACK counting(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        if (message == TVM_SETITEMW || message == TVM_INSERTITEMW || message == TVM_DELETEITEM) {
            if (++count == 1 && at_first) at_first();
        }
        return CallWindowProcW(before, window, message, wparam, lparam);
    }
};

// A rename that moves a thing across a big file's others, both ways, with
// and without the English file: the tree's update touches the thing's own
// node and its kind's, not the hundreds whose place in the list moved (each
// operation on a tree of thousands costs the window milliseconds).
TEST_F(EditorRun, ARenameThatMovesAThingTouchesOnlyItsOwnNode) {
    // The recipe shows its result's name from the stand-in engine's list.
    ASSERT_TRUE(make_folders(kit.environment.kit_folder + L"\\kit\\motores", nullptr));
    ASSERT_TRUE(copy_file(fixture_library(L"motor.dll"),
                          engine_library_path(kit.environment.kit_folder, kit.environment.engine_version), true));
    std::string items = "[", english = "[";
    for (int i = 1; i <= 300; ++i) {
        const std::string id = "\"cosa_" + std::to_string(i) + "\"";
        items += (i > 1 ? "," : "") + ("{\"id\":" + id + ",\"name\":\"Cosa " + std::to_string(i) + "\"}");
        english += (i > 1 ? "," : "") + ("{\"id\":" + id + ",\"name\":\"Thing " + std::to_string(i) + "\"}");
    }
    for (const bool with_english : {false, true}) {
        SCOPED_TRACE(with_english ? "with its English file" : "alone");
        FileList files = {{L"items\\prueba.json", items + "]"}, {L"recipes\\r.json", R"([{"id":"r","result":"cosa_150"}])"}};
        if (with_english) files.push_back({L"lang\\en\\items\\prueba.json", english + "]"});
        run(files, [&] {
            EditorState& state = editor_now();
            // Moved: its node made anew, the old one deleted, the recipe's
            // text; renamed in place: its text and the recipe's.
            struct Rename {
                const wchar_t* from;
                const wchar_t* to;
                int most_operations;
            };
            for (const auto& [from, to, most] : {Rename{L"Cosa 150", L"Cosa cambiada", 3}, Rename{L"Cosa cambiada", L"Aaa", 3},
                                                 Rename{L"Aaa", L"Cosa 150 otra", 3}, Rename{L"Cosa 150 otra", L"Cosa 150 otro", 2}}) {
                SCOPED_TRACE(wide_to_utf8(to));
                TreeView_SelectItem(state.tree, find_node(state.tree, from));
                SetWindowTextW(find_form_control(state, "name", false), to);
                {
                    TreeOperationCounter counter(state.tree);
                    press(kSaveButtonId);
                    EXPECT_LE(TreeOperationCounter::count, most);
                }
                EXPECT_EQ(status(), "Saved. To see it in the game: '3. Install' in the kit window.");
                EXPECT_EQ(node_text(state.tree, TreeView_GetSelection(state.tree)), to);
                EXPECT_EQ(node_text(state.tree, find_node(state.tree, L"Recipe: ")), L"Recipe: " + std::wstring(to));
                expect_tree_as_built_anew(state);
            }
        });
    }
}

// ---- What the window shows after a change ----------------------------------

// The row stands inside the tree's client area, its text's start in view.
bool row_in_view(HWND tree, HTREEITEM node) {
    RECT row{};
    RECT client{};
    GetClientRect(tree, &client);
    return node && TreeView_GetItemRect(tree, node, &row, TRUE) && row.top >= client.top &&
           row.bottom <= client.bottom && row.left >= client.left && row.left < client.right;
}
bool selection_in_view(HWND tree) { return row_in_view(tree, TreeView_GetSelection(tree)); }

// The name dialog of the next add is given this name and accepted.
std::wstring g_name_to_type;
void CALLBACK type_name(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = thread_window_of_class(kQuestionDialogClass);
    if (!dialog) return;
    KillTimer(nullptr, timer);
    SetWindowTextW(GetDlgItem(dialog, kNameEditId), g_name_to_type.c_str());
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// Many settings files, and a changed one whose group opens: the tree is far
// taller than its window. The selected entry's row is in view at the first
// view, once the settings files have come, and after every selection the
// program makes (a save that moves the entry, an add, a settings file
// picked for the player).
TEST_F(EditorRun, TheSelectedEntryStaysInView) {
    const wchar_t* const world[] = {L"generation", L"climate",  L"ores",         L"mining",     L"light",
                                    L"meteors",    L"incursions", L"uniques",    L"bounties",   L"dungeon_loot",
                                    L"chest_loot", L"zone_loot",  L"biomes",     L"village_sieges"};
    for (const wchar_t* name : world) kit.game_file(L"world\\" + std::wstring(name) + L".json", R"({"a":1})");
    for (const wchar_t* name : {L"stats", L"vitals", L"movement", L"difficulty", L"pets", L"thermals"})
        kit.game_file(L"player\\" + std::wstring(name) + L".json", R"({"a":1})");
    std::string items = "[";
    for (int i = 1; i <= 6; ++i)
        items += (i > 1 ? "," : "") + ("{\"id\":\"cosa_" + std::to_string(i) + "\",\"name\":\"Cosa " + std::to_string(i) + "\"}");
    const FileList files = {{L"items\\cosas.json", items + "]"},
                            {L"world\\time.json", R"({"dayMinutes":30,"sleepFrom":19,"sleepInStorm":true})"},
                            {L"player\\stats.json", R"({"a":2})"}};
    run(files, [&] {
        EditorState& state = editor_now();
        ASSERT_TRUE(find_node(state.tree, L"Day and night  (changed)"));
        EXPECT_EQ(node_text(state.tree, TreeView_GetSelection(state.tree)), L"Cosa 1");
        EXPECT_TRUE(selection_in_view(state.tree)) << "first view";
        // Saved under a name that moves it to the end of its kind, and that
        // is wider than the tree: the tree doesn't scroll sideways to it.
        const std::wstring long_name = L"Zz cosa de nombre tan largo que su fila no cabe a lo ancho del \u00e1rbol";
        SetWindowTextW(find_form_control(state, "name", false), long_name.c_str());
        press(kSaveButtonId);
        EXPECT_EQ(node_text(state.tree, TreeView_GetSelection(state.tree)), long_name);
        EXPECT_TRUE(selection_in_view(state.tree)) << "after a save";
        // A settings file picked by the program, far down the tree.
        ASSERT_TRUE(select_settings_file_by_path(state, L"player\\thermals.json"));
        EXPECT_TRUE(selection_in_view(state.tree)) << "a settings file";
        // An add from there shows the new thing, high up the tree.
        g_name_to_type = L"Aa nueva";
        SetTimer(nullptr, 0, 50, type_name);
        ask_and_create_entry(state, kAddMaterial);
        EXPECT_EQ(node_text(state.tree, TreeView_GetSelection(state.tree)), L"Aa nueva");
        EXPECT_TRUE(selection_in_view(state.tree)) << "after an add";
    });
}

// The window's messages handled for a while, as its loop would.
void pump_for(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        pump();
        Sleep(10);
    }
}

// What the screen shows at a point, as the player sees it.
COLORREF screen_colour(POINT at) {
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

// Points inside a window's rectangle, a grid of them.
std::vector<POINT> points_in(const RECT& place) {
    std::vector<POINT> points;
    for (int i = 1; i < 8; ++i)
        for (int j = 1; j < 6; ++j)
            points.push_back({place.left + (place.right - place.left) * i / 8, place.top + (place.bottom - place.top) * j / 6});
    return points;
}

// A list edit at work, once its dialog or question was answered: what the
// screen shows where the closed box stood, and the cursor.
struct EditAtWork {
    RECT box{};
    std::vector<COLORREF> box_shown;  // the screen with the box open
    std::vector<COLORREF> at_work;    // the same points while the edit works
    bool wait_cursor = false;
};
EditAtWork g_work;

void remember_box(HWND box) {
    GetWindowRect(box, &g_work.box);
    g_work.box_shown.clear();
    for (const POINT& at : points_in(g_work.box)) g_work.box_shown.push_back(screen_colour(at));
}

void note_edit_at_work() {
    g_work.wait_cursor = GetCursor() == LoadCursorW(nullptr, IDC_WAIT);
    g_work.at_work.clear();
    for (const POINT& at : points_in(g_work.box)) g_work.at_work.push_back(screen_colour(at));
}

// Once the window has painted itself again: the points where the editor
// shows something else than the box did; the edit painted them over at once
// when it showed them then already.
void expect_painted_at_once(const char* edit) {
    pump_for(300);
    RedrawWindow(editor_now().frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pump_for(300);
    const std::vector<POINT> points = points_in(g_work.box);
    int differing = 0, painted = 0;
    for (size_t i = 0; i < points.size() && i < g_work.at_work.size(); ++i) {
        const COLORREF editor_there = screen_colour(points[i]);
        if (editor_there == g_work.box_shown[i]) continue;
        ++differing;
        if (g_work.at_work[i] == editor_there) ++painted;
    }
    EXPECT_GT(differing, 0) << edit << ": the box looked like the editor under it";
    EXPECT_EQ(painted, differing) << edit << ": the closed box still showed while the edit worked";
    EXPECT_TRUE(g_work.wait_cursor) << edit;
}

// "+ Add…", "Delete" and "As in the game" on a mod beside many settings
// files: the tree changes only the nodes of the thing added or deleted (and
// a file's mark), not the hundreds of the settings files; while the edit
// works, the closed box is painted over and the wait cursor shows.
TEST_F(EditorRun, ListEditsTouchOnlyTheirNodesAndShowTheWait) {
    for (int i = 0; i < 120; ++i) kit.game_file(L"items\\juego_" + std::to_wstring(i) + L".json", R"([{"id":"x"}])");
    run({{L"items\\cosas.json", R"([{"id":"cosa","name":"Cosa"}])"}, {L"world\\time.json", R"({"dayMinutes":30})"}}, [] {
        EditorState& state = editor_now();
        ASSERT_TRUE(find_node(state.tree, L"Everything in the game (advanced)"));
        // "+ Add…" a material: its node and its kind's count.
        g_name_to_type = L"Colmillo";
        SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR timer, DWORD) {
            HWND dialog = thread_window_of_class(kQuestionDialogClass);
            if (!dialog) return;
            KillTimer(nullptr, timer);
            remember_box(dialog);
            SetWindowTextW(GetDlgItem(dialog, kNameEditId), g_name_to_type.c_str());
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        {
            TreeOperationCounter counter(state.tree, note_edit_at_work);
            ask_and_create_entry(state, kAddMaterial);
            EXPECT_LE(TreeOperationCounter::count, 3) << "add";
        }
        EXPECT_EQ(node_text(state.tree, TreeView_GetSelection(state.tree)), L"Colmillo");
        expect_tree_as_built_anew(state);
        expect_painted_at_once("add");
        // "Delete" it: its node goes, and its kind's count changes.
        answer_next_box(IDYES, [] { remember_box(thread_window_of_class(L"#32770")); });
        {
            TreeOperationCounter counter(state.tree, note_edit_at_work);
            press(kDeleteButtonId);
            EXPECT_LE(TreeOperationCounter::count, 2) << "delete";
        }
        EXPECT_TRUE(g_box.seen);
        EXPECT_FALSE(find_node(state.tree, L"Colmillo"));
        expect_tree_as_built_anew(state);
        expect_painted_at_once("delete");
        // "As in the game": the file's mark alone.
        ASSERT_TRUE(select_settings_file_by_path(state, L"world\\time.json"));
        answer_next_box(IDYES, [] { remember_box(thread_window_of_class(L"#32770")); });
        {
            TreeOperationCounter counter(state.tree, note_edit_at_work);
            press(kUndoButtonId);
            EXPECT_EQ(TreeOperationCounter::count, 1) << "as in the game";
        }
        EXPECT_TRUE(g_box.seen);
        EXPECT_EQ(node_text(state.tree, TreeView_GetSelection(state.tree)), L"Day and night");
        expect_painted_at_once("as in the game");
    });
}

// A choice longer than its drop-down list: the closed list shows it cut,
// ending in "…", and the list opens wide enough to show it whole.
TEST_F(EditorRun, ALongChoiceIsCutWithAnEllipsisAndOpensWhole) {
    ASSERT_TRUE(make_folders(kit.environment.kit_folder + L"\\kit\\motores", nullptr));
    ASSERT_TRUE(copy_file(fixture_library(L"motor.dll"),
                          engine_library_path(kit.environment.kit_folder, kit.environment.engine_version), true));
    const std::string long_name = "Colmillo de jabal\xC3\xAD de ceniza muy afilado y pulido";
    run({{L"items\\cosas.json", R"([{"id":"colmillo","name":")" + long_name + R"("}])"},
         {L"mobs\\boar.json", R"({"id":"boar","name":"Boar","loot":[{"item":"colmillo","chance":0.5}]})"}},
        [&] {
            EditorState& state = editor_now();
            TreeView_SelectItem(state.tree, find_node(state.tree, L"Boar"));
            HWND combo = nullptr;
            for (const FormControl& control : state.form_controls)
                if (control.row == 0 && control.list == ChoiceListId::ItemIds) combo = control.window;
            ASSERT_TRUE(combo);
            const std::wstring label = L"[your mod] " + utf8_to_wide(long_name) + L"  (colmillo)";
            const std::wstring shown = choice_field_text(combo);
            ASSERT_GT(shown.size(), 1u);
            EXPECT_EQ(shown.back(), L'\u2026') << wide_to_utf8(shown);
            EXPECT_EQ(label.rfind(shown.substr(0, shown.size() - 1), 0), 0u) << wide_to_utf8(shown);
            // Opened, the list is as wide as the whole label.
            SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
            HDC dc = GetDC(combo);
            HGDIOBJ before = SelectObject(dc, HGDIOBJ(SendMessageW(combo, WM_GETFONT, 0, 0)));
            SIZE whole{};
            GetTextExtentPoint32W(dc, label.c_str(), int(label.size()), &whole);
            SelectObject(dc, before);
            ReleaseDC(combo, dc);
            EXPECT_GE(SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0), whole.cx);
            SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
            // A choice that fits is shown whole: the shortest one.
            int shortest = -1;
            std::wstring shortest_text;
            for (int i = 0, count = int(SendMessageW(combo, CB_GETCOUNT, 0, 0)); i < count; ++i) {
                wchar_t text[512] = {};
                SendMessageW(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
                if (shortest < 0 || wcslen(text) < shortest_text.size()) shortest = i, shortest_text = text;
            }
            ASSERT_GE(shortest, 0);
            ASSERT_LT(shortest_text.size(), 24u);
            SendMessageW(combo, CB_SETCURSEL, WPARAM(shortest), 0);
            EXPECT_EQ(choice_field_text(combo), shortest_text);
        });
}

// Capture mode fills the whole tree before the window has its size: the
// picture of a form shows its entry's row in the tree, under its kind's.
TEST_F(EditorRun, ACaptureShowsTheSelectedRow) {
    for (const wchar_t* name : {L"generation", L"climate", L"ores", L"mining", L"light", L"meteors",
                                L"incursions", L"uniques", L"bounties", L"dungeon_loot", L"chest_loot"})
        kit.game_file(L"world\\" + std::wstring(name) + L".json", R"({"a":1})");
    for (const wchar_t* name : {L"stats", L"vitals", L"movement", L"difficulty", L"starting_kit", L"pets", L"thermals"})
        kit.game_file(L"player\\" + std::wstring(name) + L".json", R"({"a":1})");
    for (int i = 0; i < 60; ++i) kit.game_file(L"items\\juego_" + std::to_wstring(i) + L".json", R"([{"id":"x"}])");
    static bool in_view_at_capture = false;
    static bool seen = false;
    in_view_at_capture = seen = false;
    // The tree as it stands when the capture action ends the window.
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, [](int code, WPARAM wparam, LPARAM lparam) -> LRESULT {
        const CWPSTRUCT& message = *reinterpret_cast<const CWPSTRUCT*>(lparam);
        wchar_t name[64] = {};
        GetClassNameW(message.hwnd, name, 64);
        if (code == HC_ACTION && message.message == WM_DESTROY && lstrcmpW(name, kEditorWindowClass) == 0) {
            seen = true;
            HWND tree = editor_state_of(message.hwnd)->tree;
            in_view_at_capture = selection_in_view(tree) && row_in_view(tree, TreeView_GetParent(tree, TreeView_GetSelection(tree)));
        }
        return CallNextHookEx(nullptr, code, wparam, lparam);
    }, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(hook);
    context.capture_path = kit.temp / L"objeto.bmp";
    context.capture = ui::parse_capture_action("editor:objeto");
    // A mod as the kit's template makes one, with a settings file of its own;
    // the first item's name is wider than the tree: the tree isn't scrolled
    // sideways to it.
    run({{L"items\\cosas.json",
          R"([{"id":"colmillo","name":"Colmillo de jabal\u00ed de ceniza, tan largo como la lanza entera"},)"
          R"({"id":"lanza","name":"Lanza"}])"},
         {L"recipes\\r.json", R"([{"id":"lanza","result":"lanza"}])"}, {L"mobs\\boar.json", boar_with_loot(1, 0)},
         {L"horde\\hordes\\manada.json", R"({"id":"manada","name":"Manada"})"},
         {L"dungeons\\guarida.json", R"({"id":"guarida","name":"Guarida"})"},
         {L"world\\time.json", R"({"dayMinutes":30})"}},
        {});
    UnhookWindowsHookEx(hook);
    context.capture_path.clear();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(in_view_at_capture);
}

// A save that renames the shown thing: the tree, and the form's heading,
// show the name saved; the form keeps what was typed.
TEST_F(EditorRun, TheFormsHeadingShowsTheSavedName) {
    run({{L"items\\lanzas.json", R"([{"id":"lanza","name":"Lanza de colmillo"}])"}}, [] {
            EditorState& state = editor_now();
            ASSERT_EQ(get_window_text(form_title()), L"Lanza de colmillo");
            SetWindowTextW(find_form_control(state, "name", false), L"Lanza de colmillo pulida");
            press(kSaveButtonId);
            EXPECT_EQ(status(), "Saved. To see it in the game: '3. Install' in the kit window.");
            EXPECT_EQ(node_text(state.tree, TreeView_GetSelection(state.tree)), L"Lanza de colmillo pulida");
            EXPECT_EQ(get_window_text(form_title()), L"Lanza de colmillo pulida");
            EXPECT_EQ(get_window_text(find_form_control(state, "name", false)), L"Lanza de colmillo pulida");
        });
}

// ---- The engine never holds up the window ---------------------------------

using Clock = std::chrono::steady_clock;
constexpr int kSlowEngineMs = 4000;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The stand-in engine, answering after kSlowEngineMs, for an engine version
// of its own: no other test has asked it for its blocks.
struct SlowEngine {
    KitEnvironment& environment;
    SlowEngine(KitEnvironment& kit_environment, const std::string& version, const std::string& control)
        : environment(kit_environment) {
        environment.engine_version = version;
        const std::wstring library = engine_library_path(environment.kit_folder, version);
        EXPECT_TRUE(make_folders(parent_folder(library), nullptr));
        EXPECT_TRUE(copy_file(fixture_library(L"motor.dll"), library, true));
        put_file(file(L".control.json"), control);
    }
    // The requests still in the engine are let finish, and it answers at
    // once again: the engine lock is free for the tests that follow.
    ~SlowEngine() {
        put_file(file(L".control.json"), R"({"log":true})");
        wait_pumping([&] { return ops("load") >= loads_to_finish; });
        std::vector<std::string> blocks;
        std::string error;
        engine_block_names(environment, blocks, error);
    }
    std::wstring file(const wchar_t* ending) const {
        const std::wstring library = engine_library_path(environment.kit_folder, environment.engine_version);
        return library.substr(0, library.size() - 4) + ending;
    }
    // How many requests of that kind the engine was sent.
    int ops(const std::string& op) const {
        std::string log;
        read_file_64m(file(L".log"), log);
        int count = 0;
        for (size_t at = log.find("\"op\": \"" + op + "\""); at != std::string::npos;
             at = log.find("\"op\": \"" + op + "\"", at + 1))
            ++count;
        return count;
    }
    int loads_to_finish = 0;
};

std::wstring colour_shown() { return get_window_text(find_form_control(editor_now(), "color", false)); }

// With an engine that answers after seconds, the first view, a form and a
// close come at once: the lists come later and fill in; a failed block list
// is said once and not asked for again; a delete asks for the pick lists
// anew without waiting for them.
TEST_F(EditorRun, TheWindowNeverWaitsForTheEngine) {
    SlowEngine engine(kit.environment, "0.71",
                      R"({"log":true,"delayMs":)" + std::to_string(kSlowEngineMs) +
                          R"(,"errorText":{"blocks":"sin bloques"}})");
    kit.game_file(L"items\\base.json", R"([{"id":"iron","name":"Iron bar"}])");
    const ModRecord mod = kit.mod(
        L"mymod", {{L"items\\a.json", R"([{"id":"sword","name":"Sword","color":"stone"},)"
                                      R"({"id":"axe","name":"Axe","color":"stone"}])"},
                   {L"recipes\\r.json", R"([{"id":"bar","result":"iron"}])"}});
    Clock::time_point start = Clock::now();
    std::unique_ptr<EditorState> made = make_editor_window(context, nullptr, kit.environment, mod.folder);
    ASSERT_TRUE(made);
    EditorState& state = *made;
    TreeView_SelectItem(state.tree, find_node(state.tree, L"Sword"));
    EXPECT_LT(ms_since(start), kSlowEngineMs) << "the first form waited for the engine";
    EXPECT_EQ(colour_shown(), L"stone  (reading the game's list…)");

    start_game_reads(state);
    engine.loads_to_finish = 1;
    EXPECT_TRUE(wait_pumping([] { return colour_shown() == L"stone  (the game's list couldn't be read)"; }))
        << colour_shown();
    EXPECT_EQ(status(), "The game's list couldn't be read: sin bloques");
    start = Clock::now();
    TreeView_SelectItem(state.tree, find_node(state.tree, L"Axe"));
    EXPECT_LT(ms_since(start), kSlowEngineMs) << "a form waited for the engine";
    EXPECT_EQ(colour_shown(), L"stone  (the game's list couldn't be read)");
    EXPECT_EQ(engine.ops("blocks"), 1) << "a failed block list is asked for again";

    // The pick lists come and the recipe shows its item's name.
    EXPECT_TRUE(wait_pumping([&] { return find_node(state.tree, L"Recipe: Iron bar") != nullptr; }));
    answer_next_box(IDYES);
    start = Clock::now();
    ask_and_delete_entry(state);
    EXPECT_LT(ms_since(start), kSlowEngineMs) << "a delete waited for the engine";
    EXPECT_EQ(status(), "Deleted.");
    EXPECT_TRUE(wait_pumping([&] { return engine.ops("load") >= 2; })) << "the pick lists are asked for again";
    engine.loads_to_finish = 2;

    // The editor closes while the engine still reads, and closes again at
    // once after opening, its reads just asked for.
    start = Clock::now();
    made.reset();
    EXPECT_LT(ms_since(start), kSlowEngineMs) << "the close waited for the engine";
    made = make_editor_window(context, nullptr, kit.environment, mod.folder);
    ASSERT_TRUE(made);
    start_game_reads(*made);
    engine.loads_to_finish = 3;
    EXPECT_TRUE(wait_pumping([&] { return engine.ops("load") >= 3; }));
    start = Clock::now();
    made.reset();
    EXPECT_LT(ms_since(start), kSlowEngineMs) << "the close waited for the engine";
}

// With the game's catalogue failed, adding a creature says why there is
// nothing to copy.
TEST_F(EditorRun, AddingACreatureWithoutTheGamesList) {
    run({{L"items\\a.json", kSword}}, [] {
        // A name dialog would wait for a name: it is closed if it comes.
        SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR timer, DWORD) {
            if (HWND dialog = thread_window_of_class(kQuestionDialogClass)) {
                KillTimer(nullptr, timer);
                PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
            }
        });
        answer_next_box(IDOK);
        ask_and_create_entry(editor_now(), kAddCreature);
        EXPECT_EQ(status().rfind("Couldn't create it: the game's list of creatures couldn't be read: the engine for ", 0),
                  0u)
            << status();
        EXPECT_TRUE(g_box.seen);
    });
}

// A broken single-object file can be deleted from the tree; a delete that
// fails half way shows what is left at once.
TEST_F(EditorRun, DeletingBrokenFilesAndAHalfDoneDelete) {
    run({{L"mobs\\broken.json", R"({"id": "wolf", )"},
         {L"races\\odd.json", R"({"id":"x/y","name":"Odd"})"},
         {L"skills\\odd.json", R"({"race":"x/y"})"},
         {L"items\\nameless.json", R"([{"name":"Nameless"}])"}},
        [&] {
            EditorState& state = editor_now();
            TreeView_SelectItem(state.tree, find_node(state.tree, L"mobs\\broken.json (broken)"));
            EXPECT_EQ(state.selected_entry, -1);
            EXPECT_EQ(status(), "That file is broken: fix it with 'Open its file' or check the kit window's report.");
            EXPECT_TRUE(IsWindowEnabled(state.delete_button));
            answer_next_box(IDYES);
            press(kDeleteButtonId);
            EXPECT_TRUE(g_box.seen);
            EXPECT_EQ(status(), "Deleted.");
            EXPECT_FALSE(is_file(mod_folder + L"\\mods\\mobs\\broken.json"));
            EXPECT_TRUE(find_node(state.tree, L"Creatures (0)"));

            // An item without an id shares its file: "Delete" stays off.
            TreeView_SelectItem(state.tree, find_node(state.tree, L"Nameless"));
            EXPECT_FALSE(IsWindowEnabled(state.delete_button));

            TreeView_SelectItem(state.tree, find_node(state.tree, L"Odd"));
            answer_next_box(IDYES);
            press(kDeleteButtonId);
            EXPECT_EQ(status(),
                      "Only partly deleted: the race was deleted, but its models stay: its id 'x/y' can't name a folder");
            EXPECT_TRUE(find_node(state.tree, L"Races (0)")) << "the tree shows the race gone";
            EXPECT_FALSE(find_node(state.tree, L"Odd"));
            EXPECT_FALSE(is_file(mod_folder + L"\\mods\\skills\\odd.json"));
        });
}

// A delete that stops before it changes anything says so, and why; the
// thing stays, and the tree is left as it was.
TEST_F(EditorRun, ADeleteThatDeletedNothingSaysSo) {
    run({{L"items\\prueba.json", R"([{"id":"gema","name":"Gema"},{"id":"oro","name":"Oro"}])"},
         {L"recipes\\prueba.json", R"([{"id":"r","result":"gema"}])"}},
        [&] {
            EditorState& state = editor_now();
            const std::string items = mod_text(L"items\\prueba.json");
            HeldByAnother other(mod_folder + L"\\mods\\recipes\\prueba.json", HeldByAnother::Sharing::None);
            TreeView_SelectItem(state.tree, find_node(state.tree, L"Gema"));
            answer_next_box(IDYES);
            press(kDeleteButtonId);
            EXPECT_TRUE(g_box.seen);
            EXPECT_TRUE(status().starts_with("Couldn't delete it: recipes\\prueba.json")) << status();
            EXPECT_EQ(mod_text(L"items\\prueba.json"), items);
            EXPECT_EQ(node_text(state.tree, TreeView_GetSelection(state.tree)), L"Gema");
            EXPECT_TRUE(find_node(state.tree, L"Recipe: "));
        });
}

// Of two items with one id, Delete takes the one picked and says what its
// twin keeps; a race's model that a weapon names stays with the race gone,
// and the mod still checks without errors.
TEST_F(EditorRun, DeleteTakesOnlyWhatWasPicked) {
    const char* const recipe = R"([{"id":"r","result":"prueba_gemelo"}])";
    run({{L"items\\prueba.json", R"([{"id":"prueba_gemelo","name":"Gemelo uno"},)"
                                 R"({"id":"prueba_gemelo","name":"Gemelo dos"}])"},
         {L"lang\\en\\items\\prueba.json", R"([{"id":"prueba_gemelo","name":"Twin"}])"},
         {L"recipes\\r.json", recipe},
         {L"items\\mymod.json", R"([{"id":"mymod_axe","name":"Axe","model":"mymod/mymod_elf/arm"}])"},
         {L"races\\mymod_elf.json", R"({"id":"mymod_elf","name":"Elf","parts":[{"model":"mymod/mymod_elf/arm"},)"
                                    R"({"model":"mymod/mymod_elf/head"}]})"},
         {L"models\\mymod\\mymod_elf\\arm.vox", "VOX arm"},
         {L"models\\mymod\\mymod_elf\\head.vox", "VOX head"}},
        [&] {
            EditorState& state = editor_now();
            TreeView_SelectItem(state.tree, find_node(state.tree, L"Gemelo uno"));
            answer_next_box(IDYES);
            press(kDeleteButtonId);
            EXPECT_NE(g_box.text.find(L"Delete 'Gemelo uno' from your mod?"), std::wstring::npos);
            EXPECT_NE(g_box.text.find(L"Another item of your mod has the same id, so the recipes that make it stay."),
                      std::wstring::npos)
                << wide_to_utf8(g_box.text);
            EXPECT_EQ(status(), "Deleted. 'Gemelo dos' shares its id: its English texts and recipes stay.");
            EXPECT_EQ(json_text(mod_json(L"items\\prueba.json")), R"([{"id":"prueba_gemelo","name":"Gemelo dos"}])");
            EXPECT_EQ(json_text(mod_json(L"lang\\en\\items\\prueba.json")), R"([{"id":"prueba_gemelo","name":"Twin"}])");
            EXPECT_EQ(mod_text(L"recipes\\r.json"), recipe);
            EXPECT_FALSE(find_node(state.tree, L"Gemelo uno"));
            EXPECT_TRUE(find_node(state.tree, L"Gemelo dos"));

            TreeView_SelectItem(state.tree, find_node(state.tree, L"Elf"));
            answer_next_box(IDYES);
            press(kDeleteButtonId);
            EXPECT_EQ(status(), "Deleted. The model 'mymod/mymod_elf/arm' stays: 'Axe' uses it.");
            EXPECT_EQ(mod_text(L"models\\mymod\\mymod_elf\\arm.vox"), "VOX arm");
            EXPECT_FALSE(is_file(mod_folder + L"\\mods\\models\\mymod\\mymod_elf\\head.vox"));
            EXPECT_TRUE(find_node(state.tree, L"Races (0)"));
        });
    SlowEngine engine(kit.environment, "0.8", R"({"log":true})");
    ModRecord mod;
    ASSERT_TRUE(read_mod_folder(mod_folder, mod));
    EXPECT_EQ(texts_of(check_mod(kit.environment, mod).errors), std::vector<std::string>{});
}

// The mod's folder moved away while the editor was open: a save says that,
// not that another program changed the file.
TEST_F(EditorRun, ASaveAfterTheModFolderWentSaysSo) {
    run({{L"items\\mymod.json", kSword}}, [&] {
        EditorState& state = editor_now();
        ASSERT_GE(state.selected_entry, 0);
        SetWindowTextW(find_form_control(state, "name", false), L"Sharp");
        ASSERT_TRUE(MoveFileW(mod_folder.c_str(), (mod_folder + L"_moved").c_str()));
        answer_next_box(IDOK);
        press(kSaveButtonId);
        EXPECT_TRUE(g_box.seen);
        EXPECT_EQ(status(), "Couldn't save: the mod has no folder");
        ASSERT_TRUE(MoveFileW((mod_folder + L"_moved").c_str(), mod_folder.c_str()));
    });
}

// After a save, the value the form first showed is a change like any other:
// typed back and saved, it is in the file again.
TEST_F(EditorRun, AValueTypedBackAfterASaveIsSaved) {
    run({{L"items\\mymod.json", kSword}}, [&] {
        EditorState& state = editor_now();
        ASSERT_GE(state.selected_entry, 0);
        for (const wchar_t* name : {L"Sharp", L"Sword"}) {
            SetWindowTextW(find_form_control(state, "name", false), name);
            press(kSaveButtonId);
            EXPECT_EQ(json_string_or(mod_json(L"items\\mymod.json").items.at(0), "name", ""), wide_to_utf8(name));
        }
    });
}

// A file too large to be read is named so, in the tree and when picked.
TEST_F(EditorRun, ATooLargeFileIsNotCalledBroken) {
    const ModRecord mod = kit.mod(L"mymod", {{L"mobs\\huge.json", "{"}});
    HANDLE file = CreateFileW((mod.folder + L"\\mods\\mobs\\huge.json").c_str(), GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end{};
    end.QuadPart = LONGLONG(kReadCap64M + 1);
    SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
    CloseHandle(file);
    run({}, [] {
        expect_unloaded_file(L"mobs\\huge.json", L"mobs\\huge.json (too large)",
                             "That file is too large (over 64 MiB): the editor doesn't open it.");
    });
}

// A file that another program holds is named so, in the tree and when
// picked, in the interface's language: there is nothing in it to fix. Also
// one listed whole and held only when picked.
TEST_F(EditorRun, AFileHeldByAnotherProgramIsNotCalledBroken) {
    const ModRecord mod = kit.mod(L"mymod", {{L"mobs\\held.json", R"({"id":"wolf"})"},
                                             {L"recipes\\prueba.json", R"([{"id":"r1","result":"stick"}])"}});
    HeldByAnother held(mod.folder + L"\\mods\\mobs\\held.json", HeldByAnother::Sharing::None);
    run({}, [&] {
        expect_unloaded_file(L"mobs\\held.json", L"mobs\\held.json (in use)",
                             "mobs\\held.json: in use by another program: close it and try again");
        HeldByAnother later(mod.folder + L"\\mods\\recipes\\prueba.json", HeldByAnother::Sharing::None);
        expect_unloaded_file(L"Recipe: ", L"Recipe: stick",
                             "recipes\\prueba.json: in use by another program: close it and try again");
    });
}

// A game settings file of more rows than a table shows well (the game's list
// of a million levels), or of more megabytes than are read quickly, is not
// put in the table: the window says so at once and points to "Open its
// file"; the next file shows as usual.
TEST_F(EditorRun, AFileOfTooManyRowsIsNotPutInTheTable) {
    std::string levels = "[", heights = R"({"heights":[)";
    for (int i = 0; i < 30000; ++i) levels += (i ? "," : "") + std::to_string(i * 37);
    for (int i = 0; i < 600000; ++i) heights += (i ? "," : "") + std::to_string(1000000 + i);
    kit.game_file(L"progression\\xp.json", levels + "]");
    kit.game_file(L"world\\generation.json", heights + "]}");
    run({}, [&] {
        EditorState& state = editor_now();
        for (const wchar_t* title : {L"Experience and levels", L"World shape and size"}) {
            SCOPED_TRACE(wide_to_utf8(title));
            TreeView_SelectItem(state.tree, find_node(state.tree, title));
            EXPECT_EQ(status(), "This file has too many rows to show as a table: to change it, use 'Open its file'.");
            EXPECT_EQ(ListView_GetItemCount(state.table), 0);
            EXPECT_TRUE(state.rows.empty());
            EXPECT_EQ(get_window_text(state.table_info), utf8_to_wide(status()));
            EXPECT_TRUE(IsWindowEnabled(state.open_button));
            TreeView_SelectItem(state.tree, find_node(state.tree, L"Day and night"));
            EXPECT_EQ(status(), "");
            EXPECT_EQ(ListView_GetItemCount(state.table), 3);
        }
    });
}

// ---- Capture mode ---------------------------------------------------------

// "editor:abajo" shows the first item, then the first creature when there
// is one, scrolled down; the form's texts are written beside the picture.
TEST_F(EditorRun, DownCaptureShowsTheFirstItemWithoutCreatures) {
    for (const bool with_creature : {false, true}) {
        SCOPED_TRACE(with_creature);
        FileList files = {{L"items\\mymod.json", kSword}};
        if (with_creature) files.push_back({L"mobs\\boar.json", boar_with_loot(30, 0)});
        context.capture_path = kit.temp / L"abajo.bmp";
        context.capture = ui::parse_capture_action("editor:abajo");
        run(files, {});
        std::string texts;
        EXPECT_TRUE(read_file_64m(context.capture_path + L".txt", texts));
        EXPECT_TRUE(is_file(context.capture_path));
        EXPECT_EQ(texts.rfind(with_creature ? "Boar\n" : "Sword\n", 0), 0u) << texts;
        EXPECT_NE(texts.find(with_creature ? "Health\n" : "How many fit in a slot\n"), std::string::npos) << texts;
        delete_file(context.capture_path);
        delete_file(context.capture_path + L".txt");
        remove_tree(mod_folder);
    }
    context.capture_path.clear();
}

}  // namespace
