// Opening the editor on a mod of 2,000 entries, and one save-and-reload of an
// entry there, against listing the same mod's content once. Interleaved
// rounds; min and median of each. Needs a display (the editor is a window).
//   editor_bench.exe <kit folder> <mod folder> [rounds]
// The mod folder must hold a mod; its mods\items and mods\mobs get the
// generated entries.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "content/content_entries.h"
#include "editor/editor_window.h"
#include "foundation/json_file.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_environment.h"

namespace {
using Clock = std::chrono::steady_clock;
double g_open_ms = 0, g_save_ms = 0;
Clock::time_point g_start;
int g_round = 0;

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void make_entries(const std::wstring& mod_folder) {
    const std::wstring items = join_path(join_path(mod_folder, L"mods"), L"items");
    const std::wstring mobs = join_path(join_path(mod_folder, L"mods"), L"mobs");
    CreateDirectoryW(items.c_str(), nullptr);
    CreateDirectoryW(mobs.c_str(), nullptr);
    for (int file = 0; file < 20; ++file) {
        JsonValue array = json_value_empty_array();
        for (int i = 0; i < 75; ++i) {
            JsonValue item = json_value_empty_object();
            const std::string id = "bench_item_" + std::to_string(file) + "_" + std::to_string(i);
            json_at_key(item, "id") = json_value_string(id);
            json_at_key(item, "name") = json_value_string("Item " + id);
            json_at_key(item, "category") = json_value_string("material");
            json_at_key(item, "maxStack") = json_value_number(64);
            array.items.push_back(item);
        }
        save_json_file(join_path(items, L"bench_" + std::to_wstring(file) + L".json"), array);
    }
    for (int i = 0; i < 500; ++i) {
        JsonValue mob = json_value_empty_object();
        const std::string id = "bench_mob_" + std::to_string(i);
        json_at_key(mob, "id") = json_value_string(id);
        json_at_key(mob, "name") = json_value_string("Mob " + id);
        json_at_key(json_at_key(mob, "stats"), "health") = json_value_number(20);
        save_json_file(join_path(mobs, utf8_to_wide(id) + L".json"), mob);
    }
}

void CALLBACK editor_shown(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    g_open_ms = since(g_start);
    HWND editor = FindWindowW(L"TalleronEditor", nullptr);
    HWND form = FindWindowExW(editor, nullptr, L"TalleronForm", nullptr);
    HWND name = nullptr;
    for (HWND child = FindWindowExW(form, nullptr, L"Edit", nullptr); child && !name;
         child = FindWindowExW(form, child, L"Edit", nullptr))
        if (GetDlgCtrlID(child) == 1000) name = child;
    if (name) SendMessageW(name, WM_SETTEXT, 0, LPARAM((L"Bench " + std::to_wstring(g_round)).c_str()));
    const Clock::time_point save_start = Clock::now();
    SendMessageW(editor, WM_COMMAND, MAKEWPARAM(303, BN_CLICKED), 0);
    g_save_ms = since(save_start);
    PostMessageW(editor, WM_CLOSE, 0, 0);
}

void report(const char* name, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-34s min %8.1f ms   median %8.1f ms\n", name, times.front(), times[times.size() / 2]);
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    KitEnvironment environment = make_kit_environment(argv[1]);
    detect_game(environment);
    const std::wstring mod_folder = argv[2];
    const int rounds = argc > 3 ? std::max(1, _wtoi(argv[3])) : 5;
    make_entries(mod_folder);
    ModRecord mod;
    if (!read_mod_folder(mod_folder, mod)) return 2;
    std::printf("entries: %zu\n", list_mod_content(mod).size());
    editor::EditorUiContext context;
    context.instance = GetModuleHandleW(nullptr);
    std::vector<double> listing, opening, saving;
    for (g_round = 0; g_round < rounds; ++g_round) {
        const Clock::time_point start = Clock::now();
        read_mod_folder(mod_folder, mod);
        const size_t count = list_mod_content(mod).size();
        listing.push_back(since(start));
        if (count == 0) return 1;
        SetTimer(nullptr, 0, 1, editor_shown);
        g_start = Clock::now();
        editor::run_editor_window(context, nullptr, environment, mod_folder);
        opening.push_back(g_open_ms);
        saving.push_back(g_save_ms);
    }
    report("list the mod's content (reference)", listing);
    report("open the editor", opening);
    report("save and reload one entry", saving);
    return 0;
}
