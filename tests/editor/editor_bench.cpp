// The editor against listing a mod's content once, side by side in one run:
// opening the editor (to its first view, and until the pick lists and the
// settings files made on other threads have come), and one save-and-reload
// of an entry, on four mods:
// 2,006 and 8,006 entries, first in many small files (items in files of 75
// and 100, creatures one to a file), then with the items in a few large
// files. Interleaved rounds; min and median of each, and the ratios. Then
// the editor with the engine answering at once and after 2.5 s (engine_rows).
// Needs a display (the editor is a window).
//   editor_bench.exe <kit folder> <rounds> <small 2k> <small 8k> <large 2k> <large 8k>
// With --listas, the edits that change the mod's lists beside a save, on a
// small mod made by the kit, one editor run per round: prints one line per
// edit and round ("<edit>\t<ms>"), timed from the player's answer (the
// name given, the question answered) until the window is done with it
// (tests/editor/list_edits_bench.sh runs it, and an older build's, in turn).
//   editor_bench.exe --listas <kit folder> <mod folder> <rounds>
// Each mod folder must hold a mod made by the kit; its mods\items and
// mods\mobs get the generated entries.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "content/content_entries.h"
#include "editor/add_delete.h"
#include "editor/editor_state.h"
#include "editor/editor_tree.h"
#include "editor/editor_window.h"
#include "editor/settings_editing.h"
#include "editor/settings_selftest.h"
#include "foundation/json_file.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_environment.h"
#include "operations/kit_places.h"
#include "tests/support/thread_windows.h"

namespace {
using Clock = std::chrono::steady_clock;
double g_open_ms = 0, g_ready_ms = 0, g_save_ms = 0, g_move_ms = 0;
Clock::time_point g_start;
int g_round = 0;

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct BenchMod {
    const char* label;
    std::wstring folder;
    std::vector<double> listing, opening, ready, saving, moving;
};

// `files` files of `per_file` items each, named bench_<first>.json on; the
// very first item is the one the bench saves, the second the one it renames
// from one end of the items to the other.
void make_items(const std::wstring& items, int first, int files, int per_file) {
    for (int file = first; file < first + files; ++file) {
        JsonValue array = json_value_empty_array();
        for (int i = 0; i < per_file; ++i) {
            JsonValue item = json_value_empty_object();
            const std::string id = "bench_item_" + std::to_string(file) + "_" + std::to_string(i);
            json_at_key(item, "id") = json_value_string(id);
            json_at_key(item, "name") = json_value_string(file == 0 && i == 0   ? "Bench start"
                                                       : file == 0 && i == 1 ? "Aa mover"
                                                                             : "Item " + id);
            json_at_key(item, "category") = json_value_string("material");
            json_at_key(item, "maxStack") = json_value_number(64);
            array.items.push_back(item);
        }
        save_json_file(join_path(items, L"bench_" + std::to_wstring(file) + L".json"), array);
    }
}

void make_entries(const std::wstring& mod_folder, bool large, bool extra) {
    const std::wstring items = join_path(join_path(mod_folder, L"mods"), L"items");
    const std::wstring mobs = join_path(join_path(mod_folder, L"mods"), L"mobs");
    CreateDirectoryW(items.c_str(), nullptr);
    CreateDirectoryW(mobs.c_str(), nullptr);
    // 1,500 items: 20 files of 75, or 2 of 750.
    if (large) make_items(items, 0, 2, 750);
    else make_items(items, 0, 20, 75);
    // 6,000 more: 60 files of 100, or 4 of 1,500.
    if (extra && large) make_items(items, 100, 4, 1500);
    else if (extra) make_items(items, 100, 60, 100);
    for (int i = 0; i < 500; ++i) {
        JsonValue mob = json_value_empty_object();
        const std::string id = "bench_mob_" + std::to_string(i);
        json_at_key(mob, "id") = json_value_string(id);
        json_at_key(mob, "name") = json_value_string("Mob " + id);
        json_at_key(json_at_key(mob, "stats"), "health") = json_value_number(20);
        save_json_file(join_path(mobs, utf8_to_wide(id) + L".json"), mob);
    }
}

// The tree node whose text begins with `prefix` under the first root.
HTREEITEM bench_node(HWND tree, const std::wstring& prefix) {
    const HTREEITEM root = TreeView_GetRoot(tree);
    for (HTREEITEM child = root ? TreeView_GetChild(tree, root) : nullptr; child;
         child = TreeView_GetNextSibling(tree, child)) {
        wchar_t text[256] = {};
        TVITEMW item{};
        item.mask = TVIF_TEXT;
        item.hItem = child;
        item.pszText = text;
        item.cchTextMax = 256;
        TreeView_GetItem(tree, &item);
        if (std::wstring(text).starts_with(prefix)) return child;
    }
    return nullptr;
}

// Types `name` into the form's name box of the node's entry and presses
// Save; the time of the save, -1 when the tree doesn't show the new name.
double timed_rename(HWND editor, HWND tree, HTREEITEM node, const std::wstring& name) {
    TreeView_SelectItem(tree, node);
    HWND form = FindWindowExW(editor, nullptr, L"TalleronForm", nullptr);
    HWND box = nullptr;
    for (HWND child = FindWindowExW(form, nullptr, L"Edit", nullptr); child && !box;
         child = FindWindowExW(form, child, L"Edit", nullptr))
        if (GetDlgCtrlID(child) == 1000) box = child;
    if (!box) return -1;
    SendMessageW(box, WM_SETTEXT, 0, LPARAM(name.c_str()));
    const Clock::time_point start = Clock::now();
    SendMessageW(editor, WM_COMMAND, MAKEWPARAM(303, BN_CLICKED), 0);
    const double ms = since(start);
    return bench_node(tree, name) ? ms : -1;
}

// A rename that moves the thing across all the items of its kind: from the
// first place to the last in even rounds, back in odd ones.
double rename_that_moves(HWND editor, HWND tree) {
    const bool to_end = g_round % 2 == 0;
    HTREEITEM node = bench_node(tree, to_end ? L"Aa mover" : L"Zz mover");
    if (!node) return -1;
    return timed_rename(editor, tree, node, (to_end ? L"Zz mover " : L"Aa mover ") + std::to_wstring(g_round));
}

void CALLBACK editor_shown(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    g_open_ms = since(g_start);
    g_save_ms = -1;
    HWND editor = FindWindowW(L"TalleronEditor", nullptr);
    if (editor::EditorState* state = editor::editor_state_of(editor)) {
        editor::wait_for_game_reads(*state);
        editor::settle_settings_files(*state);
    }
    g_ready_ms = since(g_start);
    HWND tree = FindWindowExW(editor, nullptr, WC_TREEVIEWW, nullptr);
    if (HTREEITEM node = tree ? bench_node(tree, L"Bench ") : nullptr)
        g_save_ms = timed_rename(editor, tree, node, L"Bench " + std::to_wstring(g_round));
    g_move_ms = tree ? rename_that_moves(editor, tree) : -1;
    PostMessageW(editor, WM_CLOSE, 0, 0);
}

// ---- The engine's answer time ---------------------------------------------
// The stand-in engine answering at once and after 2.5 s ("delayMs" in its
// control file), interleaved: the first view, one item selection, and how
// long the window that opened the editor waits once it is closed. Each round
// gives the engine a version of its own, so that its block list is asked
// for as in a fresh run of the program.
struct EngineTimes {
    int delay_ms;
    std::vector<double> first_view, selection, after_close;
};
EngineTimes* g_engine_times = nullptr;
Clock::time_point g_close_start;

void CALLBACK engine_round(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    g_engine_times->first_view.push_back(since(g_start));
    HWND editor = FindWindowW(L"TalleronEditor", nullptr);
    HWND tree = FindWindowExW(editor, nullptr, WC_TREEVIEWW, nullptr);
    HTREEITEM first = tree ? TreeView_GetSelection(tree) : nullptr;
    HTREEITEM next = first ? TreeView_GetNextSibling(tree, first) : nullptr;
    const Clock::time_point start = Clock::now();
    if (next) TreeView_SelectItem(tree, next);
    g_engine_times->selection.push_back(next ? since(start) : -1);
    g_close_start = Clock::now();
    PostMessageW(editor, WM_CLOSE, 0, 0);
}

void engine_rows(KitEnvironment environment, const std::wstring& mod_folder, int rounds) {
    const std::wstring library = engine_library_path(environment.kit_folder, environment.engine_version);
    std::vector<EngineTimes> engines = {{0, {}, {}, {}}, {2500, {}, {}, {}}};
    editor::EditorUiContext context;
    context.instance = GetModuleHandleW(nullptr);
    for (int round = 0; round < rounds; ++round) {
        for (EngineTimes& engine : engines) {
            environment.engine_version = "bench" + std::to_string(round) + "_" + std::to_string(engine.delay_ms);
            const std::wstring own = engine_library_path(environment.kit_folder, environment.engine_version);
            copy_file(library, own, true);
            write_whole_file(own.substr(0, own.size() - 4) + L".control.json",
                             "{\"delayMs\":" + std::to_string(engine.delay_ms) + "}");
            g_engine_times = &engine;
            SetTimer(nullptr, 0, 1, engine_round);
            g_start = Clock::now();
            editor::run_editor_window(context, nullptr, environment, mod_folder);
            engine.after_close.push_back(since(g_close_start));
            // The next round doesn't wait behind this one's reads.
            Sleep(DWORD(2 * engine.delay_ms + 200));
        }
    }
    std::printf("the engine answering at once and after 2.5 s, %d rounds (a mod of 2,006 entries)\n", rounds);
    const auto row = [](const char* name, const std::vector<double>& at_once, const std::vector<double>& slow) {
        std::vector<double> a = at_once, b = slow;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        std::printf("  %-34s 0 s: min %8.1f median %8.1f ms   2.5 s: min %8.1f median %8.1f ms\n", name, a.front(),
                    a[a.size() / 2], b.front(), b[b.size() / 2]);
    };
    row("open, first view", engines[0].first_view, engines[1].first_view);
    row("select another item", engines[0].selection, engines[1].selection);
    row("window answers after the close", engines[0].after_close, engines[1].after_close);
}

std::vector<double> sorted(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times;
}
double min_of(const std::vector<double>& times) { return sorted(times).front(); }
double median_of(const std::vector<double>& times) { return sorted(times)[times.size() / 2]; }

void report(const char* name, const std::vector<double>& times, const std::vector<double>& reference) {
    std::printf("  %-26s min %8.1f ms  median %8.1f ms   x listing: min %5.2f  median %5.2f\n", name,
                min_of(times), median_of(times), min_of(times) / min_of(reference),
                median_of(times) / median_of(reference));
}

void compare(const char* name, const BenchMod& small, const BenchMod& large, const std::vector<double> BenchMod::*times) {
    std::printf("  %-40s min %5.2f  median %5.2f\n", name, min_of(large.*times) / min_of(small.*times),
                median_of(large.*times) / median_of(small.*times));
}

// ---- Edits of the mod's lists -----------------------------------------------
// The answer to the dialog or box the next edit opens, given by a timer
// inside its loop; the time of the answer is the edit's start.
std::wstring g_name;
Clock::time_point g_answered;

void CALLBACK give_name(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = thread_window_of_class(L"TalleronPregunta");
    if (!dialog) return;
    KillTimer(nullptr, timer);
    SetWindowTextW(GetDlgItem(dialog, 101), g_name.c_str());
    g_answered = Clock::now();
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void CALLBACK answer_yes(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = thread_window_of_class(L"#32770");
    if (!box) return;
    KillTimer(nullptr, timer);
    g_answered = Clock::now();
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
}

// The edit's result on the screen: what it left to paint painted, and the
// screen told (the player sees it then, not when the edit returns).
void shown_on_screen() {
    HWND editor = FindWindowW(L"TalleronEditor", nullptr);
    RedrawWindow(editor, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG ignored{};
    PeekMessageW(&ignored, nullptr, 0, 0, PM_NOREMOVE);
    RedrawWindow(editor, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Runs an edit that opens a dialog or box answered by `answer`; its time
// from the answer until its result shows, -1 when nothing was answered.
template <typename Edit>
double timed_after_answer(TIMERPROC answer, Edit edit) {
    g_answered = Clock::time_point{};
    SetTimer(nullptr, 0, 20, answer);
    edit();
    shown_on_screen();
    return g_answered == Clock::time_point{} ? -1 : since(g_answered);
}

template <typename Edit>
double timed(Edit edit) {
    const Clock::time_point start = Clock::now();
    edit();
    shown_on_screen();
    return since(start);
}

// The tree's nodes, at every depth.
int tree_nodes(HWND tree, HTREEITEM from = TVI_ROOT) {
    int count = 0;
    for (HTREEITEM child = from == TVI_ROOT ? TreeView_GetRoot(tree) : TreeView_GetChild(tree, from); child;
         child = TreeView_GetNextSibling(tree, child))
        count += 1 + tree_nodes(tree, child);
    return count;
}

int g_list_round = 0;

void print_edit(const char* name, double ms) { std::printf("%s\t%.1f\n", name, ms); }

void CALLBACK list_edits(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND editor = FindWindowW(L"TalleronEditor", nullptr);
    editor::EditorState* found = editor::editor_state_of(editor);
    if (!found) return;
    editor::EditorState& state = *found;
    editor::wait_for_game_reads(state);
    editor::settle_settings_files(state);
    HWND tree = state.tree;
    if (g_list_round == 0) print_edit("tree-nodes", tree_nodes(tree));
    // A save of the shown entry under another name, as the reference.
    if (HTREEITEM first = TreeView_GetSelection(tree)) {
        const double ms = timed_rename(editor, tree, first, L"Banco " + std::to_wstring(g_list_round));
        const Clock::time_point shown = Clock::now();
        shown_on_screen();
        print_edit("save", ms + since(shown));
    }
    // "+ Add…" a material, then "Delete" it.
    g_name = L"Aa banco " + std::to_wstring(g_list_round);
    print_edit("add", timed_after_answer(give_name, [&] { editor::ask_and_create_entry(state, editor::kAddMaterial); }));
    print_edit("delete", timed_after_answer(answer_yes, [&] { editor::ask_and_delete_entry(state); }));
    // A setting changed (saved at once), then the file "As in the game".
    if (editor::select_settings_file_by_path(state, L"world\\time.json")) {
        const int32_t row = editor::find_settings_row(state, {"sleepInStorm"});
        print_edit("setting", timed([&] { editor::change_settings_value(state, row); }));
        print_edit("as-in-the-game", timed_after_answer(answer_yes, [&] { editor::ask_revert_settings_file(state); }));
    }
    // A list entry duplicated, then deleted.
    if (editor::select_settings_file_by_path(state, L"world\\danger.json")) {
        print_edit("list-duplicate", timed([&] {
            editor::edit_settings_list(state, editor::find_settings_row(state, {"bands", "0"}),
                                       editor::kDuplicateEntryCommand);
        }));
        print_edit("list-delete", timed_after_answer(answer_yes, [&] {
            editor::edit_settings_list(state, editor::find_settings_row(state, {"bands", "1"}),
                                       editor::kDeleteEntryCommand);
        }));
    }
    std::fflush(stdout);
    PostMessageW(editor, WM_CLOSE, 0, 0);
}

int list_edit_rounds(const std::wstring& kit, const std::wstring& mod_folder, int rounds) {
    KitEnvironment environment = make_kit_environment(kit);
    detect_game(environment);
    editor::EditorUiContext context;
    context.instance = GetModuleHandleW(nullptr);
    for (g_list_round = 0; g_list_round < rounds; ++g_list_round) {
        SetTimer(nullptr, 0, 1, list_edits);
        editor::run_editor_window(context, nullptr, environment, mod_folder);
    }
    return 0;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 5 && std::wstring(argv[1]) == L"--listas") return list_edit_rounds(argv[2], argv[3], std::max(1, _wtoi(argv[4])));
    if (argc < 7) return 2;
    KitEnvironment environment = make_kit_environment(argv[1]);
    detect_game(environment);
    const int rounds = std::max(1, _wtoi(argv[2]));
    std::vector<BenchMod> mods = {{"small files, 2,006", argv[3]},
                                  {"small files, 8,006", argv[4]},
                                  {"a few large files, 2,006", argv[5]},
                                  {"a few large files, 8,006", argv[6]}};
    for (size_t i = 0; i < mods.size(); ++i) make_entries(mods[i].folder, i >= 2, i % 2 == 1);
    editor::EditorUiContext context;
    context.instance = GetModuleHandleW(nullptr);
    for (g_round = 0; g_round < rounds; ++g_round) {
        for (BenchMod& mod : mods) {
            ModRecord record;
            const Clock::time_point start = Clock::now();
            read_mod_folder(mod.folder, record);
            const size_t count = list_mod_content(record).size();
            mod.listing.push_back(since(start));
            if (g_round == 0) std::printf("%s: %zu entries\n", mod.label, count);
            if (count == 0) return 1;
            SetTimer(nullptr, 0, 1, editor_shown);
            g_start = Clock::now();
            editor::run_editor_window(context, nullptr, environment, mod.folder);
            if (g_save_ms < 0 || g_move_ms < 0) {
                std::printf("%s: the save didn't reach the tree\n", mod.label);
                return 1;
            }
            mod.moving.push_back(g_move_ms);
            mod.opening.push_back(g_open_ms);
            mod.ready.push_back(g_ready_ms);
            mod.saving.push_back(g_save_ms);
        }
    }
    std::printf("%d rounds\n", rounds);
    for (const BenchMod& mod : mods) {
        std::printf("%s\n", mod.label);
        report("list the content (reference)", mod.listing, mod.listing);
        report("open, first view", mod.opening, mod.listing);
        report("open, all in place", mod.ready, mod.listing);
        report("save and reload one entry", mod.saving, mod.listing);
        report("rename that moves it", mod.moving, mod.listing);
    }
    std::printf("8,006 against 2,006\n");
    compare("save, small files", mods[0], mods[1], &BenchMod::saving);
    compare("save, a few large files", mods[2], mods[3], &BenchMod::saving);
    compare("rename that moves, small files", mods[0], mods[1], &BenchMod::moving);
    compare("rename that moves, a few large files", mods[2], mods[3], &BenchMod::moving);
    compare("open, small files", mods[0], mods[1], &BenchMod::opening);
    compare("open, a few large files", mods[2], mods[3], &BenchMod::opening);
    engine_rows(environment, mods[0].folder, rounds);
    return 0;
}
