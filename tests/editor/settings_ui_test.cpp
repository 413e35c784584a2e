// The settings table, its editing, the value and question dialogs and the add
// and delete commands, on an editor window made as the program makes it (not
// shown unless a test shows it), over a kit beside a small game.
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "ui/window_capture.h"
#include "content/content_files.h"
#include "content/settings_file_list.h"
#include "editor/add_delete.h"
#include "editor/editor_state.h"
#include "editor/editor_tree.h"
#include "editor/editor_window.h"
#include "editor/question_dialog.h"
#include "editor/settings_editing.h"
#include "editor/settings_selftest.h"
#include "editor/settings_table.h"
#include "editor/value_dialog.h"
#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "tests/content/content_support.h"
#include "tests/support/owner_at_destroy.h"

namespace {

using namespace editor;

// The settings steps of a capture action, given by its word as a run names it.
SettingsSelftest run_action(EditorState& state, const char* word, std::string& report) {
    // The parsed action stays in the state after the run, as does any capture path the test set
    // before it, so later steps of the same test still run in capture mode. The callers that run
    // several actions clear the report in between when they compare its whole text.
    state.capture = ui::parse_capture_action(word);
    return run_settings_selftest(state, report);
}

// The bands carry ids, so their rows pair with the game's by id. Their levels, "night" and "yMin"
// have no member in the English document, which gives rows with and without an English text in one
// file.
const char* const kDanger = R"({"bands":[{"id":"cradle","name":"La Cuna","level":3},)"
                            R"({"id":"wilds","name":"Tierras salvajes","level":12},)"
                            R"({"id":"deep","name":"Lo profundo","level":40}],"night":{"level":2},"yMin":20})";
const char* const kDangerEnglish =
    R"({"bands":[{"id":"cradle","name":"The Cradle"},{"id":"wilds","name":"The Wilds"},{"id":"deep","name":"The Deep"}]})";
// The text under "comment" becomes a note above the table and not a row; the other three members
// are two numbers and a yes/no value, and this file has no English counterpart.
const char* const kTime = R"({"dayMinutes":20,"sleepFrom":19,"sleepInStorm":true,"comment":"Minutos reales"})";
const char* const kGeneration = R"({"shape":"normal","radius":400})";

// A kit beside a game with three settings files, an empty mod, and the
// editor window on it.
struct SettingsEditor : ::testing::Test {
    KitBesideGame kit;
    // False selects Spanish, the language of the labels, messages and file texts the tests
    // compare.
    InterfaceLanguage language{false};
    EditorUiContext context;
    // Declared after the kit, the language and the context, so the window is destroyed before them
    // even where TearDown has not already released it.
    std::unique_ptr<EditorState> editor;
    EditorState none;  // stands in when no window could be made
    EditorState* state_pointer = &none;
    // The game's folder as it stood once the files were written and the editor opened. Tests
    // compare against it at their end to show that editing a mod writes nothing into the game.
    std::map<std::wstring, std::string> game_before;

    EditorState& editor_state() { return *state_pointer; }
    void SetUp() override {
        InitCommonControls();
        // The game's files are written before the window is made, because the editor lists them on
        // opening. A test that adds one later has to call list_settings_files again before it can
        // select it.
        kit.game_file(L"world\\danger.json", kDanger);
        kit.game_file(L"lang\\en\\world\\danger.json", kDangerEnglish);
        kit.game_file(L"world\\time.json", kTime);
        kit.game_file(L"world\\generation.json", kGeneration);
        const ModRecord mod = kit.mod(L"mymod", {});
        context.instance = GetModuleHandleW(nullptr);
        open_editor(mod.folder);
        game_before = tree_snapshot(kit.environment.game_mods_folder);
    }
    // The editor window on the mod in that folder, as the program makes it.
    void open_editor(const std::wstring& folder) {
        // The previous window goes before the next is made, so two editors never exist at once on
        // the same context.
        editor.reset();
        editor = make_editor_window(context, nullptr, kit.environment, folder);
        ASSERT_TRUE(editor) << "no editor window";
        settle_settings_files(*editor);
        state_pointer = editor.get();
    }
    void TearDown() override {
        state_pointer = &none;
        editor.reset();
    }
    std::wstring temp_path(const wchar_t* name) const { return kit.temp / name; }
    std::vector<std::string> lines(const std::string& report) {
        std::vector<std::string> out;
        size_t start = 0;
        // Text after the last LF is not put in the result; it shows as a failure below instead.
        // For "a\nb" the result holds only "a" and start ends at 2 while the size is 3.
        for (size_t end; (end = report.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back(report.substr(start, end - start));
        EXPECT_EQ(start, report.size()) << "every line ends with LF";
        return out;
    }
    std::string cell(int item, int column) {
        wchar_t buffer[512] = {};
        LVITEMW text{};
        // Column 1 is the mod's value, 2 the English text and 3 the game's value. The text is read
        // from the list control itself, so the check covers what the player sees and not just the
        // row data.
        text.iSubItem = column;
        text.pszText = buffer;
        text.cchTextMax = 512;
        SendMessageW(editor_state().table, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&text));
        return wide_to_utf8(buffer);
    }
};

TEST(SettingsRows, KindsLabelsAndNotes) {
    // Each member stands for one case. "comment" and "_units" hold texts and become notes, while
    // "Comment" holds a number and stays a row. "tips" has short texts and fits in one row; "long"
    // has a text of 41 characters and gets a row for each element. The first mob has an empty
    // name, the second neither name nor id.
    const JsonValue root = json_of(
        R"({"dayMinutes":20,"comment":"Una nota","_units":"minutos","Comment":1,)"
        R"("tips":["a","b"],"long":["a","0123456789012345678901234567890123456789X"],"none":[],)"
        R"("mobs":[{"name":"","id":"wolf","level":1},{"title":3}]})");
    std::vector<SettingsRow> rows;
    std::string notes;
    PathSegments path;
    flatten_settings_document(root, path, 0, rows, notes);
    // The path is a working buffer that grows and shrinks with the walk; it has to be back to
    // empty at the end or the next document's paths would start with leftovers.
    EXPECT_TRUE(path.empty());
    // A "comment" goes in bare and an underscore member with its key before it. A blank line
    // separates the two.
    EXPECT_EQ(notes, "Una nota\r\n\r\n_units: minutos");
    struct Expected {
        PathSegments key_path;
        int depth;
        RowKind kind;
        bool list_entry;
        std::string label;
    };
    // An empty label means it isn't compared. Depth is one less than the number of path segments.
    // Labels count from 1 while paths count from 0, so mobs/0 reads "1" and then "wolf", the id
    // standing in for the empty name; mobs/1 has neither and shows the bare number.
    const Expected expected[] = {
        {{"dayMinutes"}, 0, RowKind::Value, false, ""},
        {{"Comment"}, 0, RowKind::Value, false, ""},
        {{"tips"}, 0, RowKind::List, false, ""},
        {{"long"}, 0, RowKind::Records, false, ""},
        {{"long", "0"}, 1, RowKind::Value, true, "1"},
        {{"long", "1"}, 1, RowKind::Value, true, "2"},
        {{"none"}, 0, RowKind::List, false, ""},
        {{"mobs"}, 0, RowKind::Records, false, ""},
        {{"mobs", "0"}, 1, RowKind::Group, true, "1  \xC2\xB7  wolf"},
        {{"mobs", "0", "name"}, 2, RowKind::Value, false, ""},
        {{"mobs", "0", "id"}, 2, RowKind::Value, false, ""},
        {{"mobs", "0", "level"}, 2, RowKind::Value, false, ""},
        {{"mobs", "1"}, 1, RowKind::Group, true, "2"},
        {{"mobs", "1", "title"}, 2, RowKind::Value, false, ""},
    };
    // A fatal check, because the loop indexes both arrays with the same i.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].key_path, expected[i].key_path) << i;
        EXPECT_EQ(rows[i].depth, expected[i].depth) << i;
        EXPECT_EQ(rows[i].kind, expected[i].kind) << i;
        EXPECT_EQ(rows[i].list_entry, expected[i].list_entry) << i;
        if (!expected[i].label.empty()) EXPECT_EQ(rows[i].label, expected[i].label) << i;
    }
    // A list entry's number is no key, so the name of the list stands for it. An empty last
    // segment gives an empty key and not the "4" before it.
    EXPECT_EQ(settings_row_key({"lines", "3"}), "lines");
    EXPECT_EQ(settings_row_key({"4", ""}), "");
}

TEST_F(SettingsEditor, TableShowsValuesEnglishGameAndChangedMarks) {
    EditorState& state = editor_state();
    // The path is written in other capitals than the file's: the selection ignores case, and the
    // title checked further down still shows the file's own lowercase path.
    ASSERT_TRUE(select_settings_file_by_path(state, L"WORLD\\Danger.json"));
    EXPECT_TRUE(state.has_english_column);
    const int32_t name = find_settings_row(state, {"bands", "1", "name"});
    ASSERT_GE(name, 0);
    EXPECT_EQ(cell(name, 1), "Tierras salvajes");
    EXPECT_EQ(cell(name, 2), "The Wilds");
    EXPECT_EQ(cell(name, 3), "Tierras salvajes");
    // A list of records has no single value to show, so its cell gives the number of entries.
    EXPECT_EQ(cell(find_settings_row(state, {"bands"}), 1), "(3)");
    EXPECT_EQ(cell(find_settings_row(state, {"bands", "1", "id"}), 2), "") << "an id never shows an English text";
    for (const SettingsRow& row : state.rows) EXPECT_FALSE(row.changed);
    // The English text alone differing marks the row.
    *const_cast<JsonValue*>(json_at_segments(state.document.mod_en, {"bands", "1", "name"})) = json_value_string("Wilds");
    fill_settings_table(state, name, 3);
    EXPECT_TRUE(state.rows[size_t(name)].changed);
    // The mark climbs from the name to the list that holds it, while "yMin" outside that list
    // stays unmarked.
    EXPECT_TRUE(state.rows[size_t(find_settings_row(state, {"bands"}))].changed);
    EXPECT_FALSE(state.rows[size_t(find_settings_row(state, {"yMin"}))].changed);
    // Searching from -1 returns the first selected item, which shows that filling the table again
    // selected the row it was asked to.
    EXPECT_EQ(SendMessageW(state.table, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), name);
    EXPECT_EQ(wide_to_utf8(get_window_text(state.table_title)).find("   \xC2\xB7   mods\\world\\danger.json") !=
                  std::string::npos,
              true);
    ASSERT_TRUE(select_settings_file_by_path(state, L"world\\time.json"));
    EXPECT_FALSE(state.has_english_column);
    // The English column is narrowed to nothing and not removed, so the game's value stays column
    // 3 in every file.
    EXPECT_EQ(SendMessageW(state.table, LVM_GETCOLUMNWIDTH, 2, 0), 0);
    const std::string info = wide_to_utf8(get_window_text(state.table_info));
    EXPECT_NE(info.find("Notas del archivo (del juego, en español):\r\nMinutos reales"), std::string::npos) << info;
}

TEST_F(SettingsEditor, TableSelftestReportsAndLeavesTheGameAlone) {
    EditorState& state = editor_state();
    // A capture path puts the editor in capture mode, where questions are answered by the script
    // and don't wait for a player.
    state.capture_path = temp_path(L"tabla.bmp");
    state.capture = ui::parse_capture_action("editor-tabla");
    std::string report;
    ASSERT_EQ(run_action(state, "editor-tabla", report), SettingsSelftest::Report);
    // The lines follow the mod's copy through each edit. Duplicating takes the three bands to four
    // and writes a copy, the new entry bringing its English "The Wilds". Deleting it returns to
    // three, and both copies vanish because they equal the game again. The yes/no value and the
    // minutes go the same way: changed, a copy exists; put back, it doesn't.
    const std::vector<std::string> expected = {
        "duplicar 3->4 copia",
        "ingles-duplicado The Wilds",
        "borrar 3 sin-copia sin-copia-en",
        "sino copia cambiado=si",
        "sino-otra-vez sin-copia",
        "minutos copia cambiado=si",
        "como-en-el-juego sin-copia",
        "archivos " + std::to_string(state.files.size()),
    };
    EXPECT_EQ(lines(report), expected);
    // The run ends where it began, with no copy of the file in the mod, nothing unsaved and the
    // game's folder untouched.
    EXPECT_FALSE(mod_file_exists(state, L"world\\time.json"));
    EXPECT_TRUE(state.saved);
    EXPECT_EQ(tree_snapshot(kit.environment.game_mods_folder), game_before);
}

TEST_F(SettingsEditor, ShapeSelftestPicksIslandThenPutsItBack) {
    EditorState& state = editor_state();
    state.capture_path = temp_path(L"forma.bmp");
    state.capture = ui::parse_capture_action("editor-forma");
    std::string report;
    ASSERT_EQ(run_action(state, "editor-forma", report), SettingsSelftest::Report);
    // Choosing "island" differs from the game's "normal" and so writes a copy; putting the game's
    // value back removes it.
    EXPECT_EQ(lines(report), (std::vector<std::string>{"forma island copia", "como-en-el-juego sin-copia"}));
    EXPECT_FALSE(mod_file_exists(state, L"world\\generation.json"));
    EXPECT_EQ(tree_snapshot(kit.environment.game_mods_folder), game_before);
    // Without a choice named beforehand, capture mode takes none and changes
    // nothing.
    EXPECT_TRUE(state.scripted_choice.empty());
    ASSERT_TRUE(select_settings_file_by_path(state, L"world\\generation.json"));
    // The capture path is still set, so this opens no picker to wait on; with no scripted choice
    // it counts as declined.
    change_settings_value(state, find_settings_row(state, {"shape"}));
    EXPECT_FALSE(mod_file_exists(state, L"world\\generation.json"));
}

TEST_F(SettingsEditor, MissingFilesAreReported) {
    EditorState& state = editor_state();
    // Only the editor's list is emptied; the files remain on disk. Each selection by path then
    // fails, as it would for a file that is gone.
    state.files.clear();
    state.capture_path = temp_path(L"x.bmp");
    std::string report;
    run_action(state, "editor-tabla", report);
    // The first missing file doesn't stop the run: both are reported and the closing count, 0
    // here, still comes.
    EXPECT_EQ(report, "MAL no abre danger.json\nMAL no abre time.json\narchivos 0\n");
    report.clear();
    run_action(state, "editor-forma", report);
    EXPECT_EQ(report, "MAL no sale world\\generation.json\n");
    // A settings capture of an absent file still goes on to the ordinary editor capture, while an
    // action about something other than settings is handed back as not belonging here.
    EXPECT_EQ(run_action(state, "editor:ajuste:world\\nada.json", report), SettingsSelftest::CaptureEditor);
    EXPECT_EQ(run_action(state, "editor:criatura", report), SettingsSelftest::NotMine);
}

TEST_F(SettingsEditor, EnterReachesTheTableAsIdokAndToggles) {
    EditorState& state = editor_state();
    // A hidden window's controls can't take the keyboard focus, so the frame is shown, without
    // activating it, before the focus is set.
    ShowWindow(state.frame, SW_SHOWNOACTIVATE);
    ASSERT_TRUE(select_settings_file_by_path(state, L"world\\time.json"));
    const int32_t storm = find_settings_row(state, {"sleepInStorm"});
    fill_settings_table(state, storm, 0);
    SetFocus(state.table);
    // Some sessions refuse the focus whatever the window does; the test is then skipped, since the
    // command below depends on it.
    if (GetFocus() != state.table) GTEST_SKIP() << "the hidden frame can't take the focus here";
    // Dialog keyboard handling turns Enter into an IDOK command with no control behind it, so the
    // table has to recognise itself by the focus.
    EXPECT_TRUE(handle_settings_table_command(state, MAKEWPARAM(IDOK, 0)));
    EXPECT_TRUE(mod_file_exists(state, L"world\\time.json"));
    // The game's value is true. A yes/no row flips at once, with no dialog, and is saved in the
    // same step.
    EXPECT_FALSE(json_at_segments(state.document.mod, {"sleepInStorm"})->flag);
    EXPECT_TRUE(state.rows[size_t(storm)].changed);
    SetFocus(nullptr);
    EXPECT_FALSE(handle_settings_table_command(state, MAKEWPARAM(IDOK, 0))) << "only with the table focused";
}

TEST_F(SettingsEditor, GameValueOnlyWhereTheGameHasOne) {
    EditorState& state = editor_state();
    ASSERT_TRUE(select_settings_file_by_path(state, L"world\\time.json"));
    // json_at_key adds the member when it is missing. "extra" thus exists only in the mod, while
    // "dayMinutes" differs from the game's 20.
    json_at_key(state.document.mod, "extra") = json_value_number(3);
    json_at_key(state.document.mod, "dayMinutes") = json_value_number(30);
    ASSERT_TRUE(save_current_settings_file(state));
    fill_settings_table(state, -1, 0);
    // A reference into the row list, good only until the table is filled again.
    const SettingsRow& extra = state.rows[size_t(find_settings_row(state, {"extra"}))];
    EXPECT_TRUE(extra.changed);
    // Being changed is not enough: there must also be a game value to return to. The three checks
    // cover changed without one, changed with one, and unchanged.
    EXPECT_FALSE(can_use_game_value(state, extra));
    EXPECT_TRUE(can_use_game_value(state, state.rows[size_t(find_settings_row(state, {"dayMinutes"}))]));
    EXPECT_FALSE(can_use_game_value(state, state.rows[size_t(find_settings_row(state, {"sleepFrom"}))])) << "not changed";
}

TEST_F(SettingsEditor, ListEntriesKeepTheirEnglishInStep) {
    EditorState& state = editor_state();
    ASSERT_TRUE(select_settings_file_by_path(state, L"world\\danger.json"));
    // The copy's id takes the first free number from 2 up: wolf_2 is taken, so wolf_3. "bear"
    // gives bear_2 although "bear" itself is free. The entry without an id is passed over.
    JsonValue list = json_of(R"([{"id":"wolf"},{"id":"wolf_2"},{"x":1}])");
    EXPECT_EQ(unused_copy_id(list, "wolf"), "wolf_3");
    EXPECT_EQ(unused_copy_id(list, "bear"), "bear_2");
    // Entries without ids take their English element along, by position.
    state.document.mod = json_of(R"({"tips":[{"text":"uno"},{"text":"dos"}]})");
    // Both documents are replaced together and have the same length, since entries without ids are
    // matched with their English by index alone.
    state.document.mod_en = json_of(R"({"tips":[{"text":"one"},{"text":"two"}]})");
    fill_settings_table(state, -1, 0);
    state.capture_path = temp_path(L"x.bmp");  // the delete question answers Yes
    // The copy goes right after its original in both documents, so the second pair moves from
    // index 1 to 2.
    edit_settings_list(state, find_settings_row(state, {"tips", "0"}), kDuplicateEntryCommand);
    EXPECT_EQ(json_text(state.document.mod_en), R"({"tips":[{"text":"one"},{"text":"one"},{"text":"two"}]})");
    // The row is looked up again because the duplicate shifted the ones after it. Index 2 is now
    // "dos" with "two"; deleting only the Spanish side would leave the English list one longer and
    // every later pair off by one.
    edit_settings_list(state, find_settings_row(state, {"tips", "2"}), kDeleteEntryCommand);
    EXPECT_EQ(json_text(state.document.mod), R"({"tips":[{"text":"uno"},{"text":"uno"}]})");
    EXPECT_EQ(json_text(state.document.mod_en), R"({"tips":[{"text":"one"},{"text":"one"}]})");
}

TEST(ValueDialogLayout, HeightsFollowTheRow) {
    // The sums follow the dialog from top to bottom: a multiline row swaps each 26 for 96, and an
    // English edit moves the first one down by 22 and adds its own block. With both, the game's
    // line falls at 316 of a height of 412. These are sizes before scaling to the screen's dpi.
    const struct {
        bool multi, english;
        int height, game_line;
    } cases[] = {{true, true, 412, 86 + 96 + 8 + 22 + 96 + 8}, {true, false, 286, 64 + 96 + 8},
                 {false, false, 216, 64 + 26 + 8}, {false, true, 272, 86 + 26 + 8 + 22 + 26 + 8}};
    for (const auto& c : cases) {
        const ValueDialogLayout layout = value_dialog_layout(c.multi, c.english);
        EXPECT_EQ(layout.height, c.height);
        EXPECT_EQ(layout.game_line_y, c.game_line);
    }
}

TEST_F(SettingsEditor, BreadcrumbWalksLabelsAndCuts) {
    const JsonValue document = json_of(R"({"bands":[{"name":"La Cuna"}]})");
    const std::string crumbs = value_dialog_breadcrumb(document, {"bands", "0", "name"});
    // A list entry appears with the label it has in the table, counted from 1 and with its name,
    // and not as the raw "0" of the path.
    EXPECT_NE(crumbs.find("  \xE2\x80\xBA  1  \xC2\xB7  La Cuna  \xE2\x80\xBA  "), std::string::npos) << crumbs;
    // Entry 7 doesn't exist in the document, so no label can be made for it; the trail still shows
    // the segment instead of failing.
    EXPECT_NE(value_dialog_breadcrumb(document, {"bands", "7"}).find("7"), std::string::npos);
    const std::string long_key(120, 'a');
    const std::string cut = value_dialog_breadcrumb(json_of("{}"), {long_key});
    // The limit is in bytes: up to 90 of the text and 3 for the ellipsis, which is a single
    // character in UTF-8.
    EXPECT_LE(cut.size(), 93u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "\xE2\x80\xA6");
}

// The value or name dialog while one is open.
HWND open_dialog() {
    // At most one of the two is up at a time in these tests. Null means neither has appeared yet,
    // and the timers then simply try again at their next tick.
    HWND dialog = FindWindowW(kValueDialogClass, nullptr);
    return dialog ? dialog : FindWindowW(kQuestionDialogClass, nullptr);
}

// Drives the open dialog from a timer, as a user would.
std::wstring g_typed;
std::wstring g_typed_english;  // typed into the English edit when not empty
// These globals outlive a test. Each test sets the ones it depends on, and the flags for keeping
// or appending text are put back after use so that the next dialog gets plain typing.
bool g_keep_text = false;  // OK on the text as shown
bool g_append = false;     // g_typed added after the text as shown
int g_command = IDOK;
int g_then_command = 0;  // when not 0, the command of the dialog's next showing
std::wstring g_shown;    // the value edit's text as the dialog showed it
bool g_destroy_owner = false;
HWND g_owner = nullptr;
// Set to -1 before a dialog, so a dialog that never appeared can't pass for one whose button was
// off.
int g_use_game_enabled = -1;  // whether the dialog offered "Use the game's" (-1: no dialog seen)
bool g_dialog_driven = false;  // the last drive_dialog has typed and pressed its button
void CALLBACK drive_dialog(HWND, UINT, UINT_PTR timer, DWORD) {
    // The call that opens a dialog doesn't return until it closes, so the timer is started first
    // and fires from the dialog's own message loop. With no window given, it belongs to the
    // thread.
    HWND dialog = open_dialog();
    if (!dialog) return;
    // Stopped before anything is pressed: the command can open another message loop, in which a
    // live timer would drive the dialog a second time.
    KillTimer(nullptr, timer);
    g_dialog_driven = true;
    // Here no button is pressed. The dialog is owned by the frame, so Windows destroys it along
    // with its owner, and the dialog's loop has to notice that by itself.
    if (g_destroy_owner) {
        DestroyWindow(g_owner);
        return;
    }
    if (HWND use_game = GetDlgItem(dialog, kUseGameId)) g_use_game_enabled = IsWindowEnabled(use_game) ? 1 : 0;
    HWND edit = GetDlgItem(dialog, kValueEditId);
    // Read before typing. When the dialog is shown a second time this overwrites the first
    // reading, so tests of a refusal see the text it came back with.
    g_shown = get_window_text(edit);
    // Copied first because the lines below replace g_command for the next showing. The new timer
    // is started before the command is sent, so it is ready when the dialog comes back.
    const int command = g_command;
    if (g_then_command) {
        g_command = g_then_command;
        g_then_command = 0;
        SetTimer(nullptr, 0, 50, drive_dialog);
    }
    // Appending keeps the shown lines exactly as the dialog wrote them, which a test could not do
    // by typing the whole text itself. The name dialog uses the same edit id.
    if (g_append) SetWindowTextW(edit, (get_window_text(edit) + g_typed).c_str());
    else if (!g_keep_text) SetWindowTextW(edit, g_typed.c_str());
    if (!g_typed_english.empty()) SetWindowTextW(GetDlgItem(dialog, kEnglishEditId), g_typed_english.c_str());
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// The message box that may follow the dialog: its text is read and it is
// closed with OK.
std::wstring g_box_text;
void CALLBACK answer_box(HWND, UINT, UINT_PTR timer, DWORD) {
    // #32770 is the window class Windows gives its own dialogs, message boxes among them; the
    // editor's dialogs have classes of their own and are not matched.
    HWND box = FindWindowW(L"#32770", nullptr);
    if (!box) return;
    KillTimer(nullptr, timer);
    wchar_t text[1024] = {};
    // 0xFFFF is the id a message box gives the control that holds its text.
    GetDlgItemTextW(box, 0xFFFF, text, 1024);
    g_box_text = text;
    // Posted and not sent, so this callback has returned before the box closes.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST_F(SettingsEditor, ValueDialogTypesANumberAndUseGameIsOffWithoutOne) {
    EditorState& state = editor_state();
    ASSERT_TRUE(select_settings_file_by_path(state, L"world\\time.json"));
    g_command = IDOK;
    g_destroy_owner = false;
    // A value the game has too: the button is offered.
    g_typed = L"7,5";
    g_use_game_enabled = -1;
    // Started before the change is asked for, since that call blocks until the dialog has ended.
    SetTimer(nullptr, 0, 50, drive_dialog);
    change_settings_value(state, find_settings_row(state, {"dayMinutes"}));
    EXPECT_EQ(g_use_game_enabled, 1);
    // A decimal comma is read as a point: "7,5" is saved as 7.5.
    EXPECT_EQ(json_at_segments(state.document.mod, {"dayMinutes"})->number, 7.5);
    EXPECT_TRUE(mod_file_exists(state, L"world\\time.json"));
    EXPECT_TRUE(IsWindowEnabled(state.frame));
    // A value only the mod has: nothing to put back, the button is off.
    json_at_key(state.document.mod, "extra") = json_value_number(3);
    // Saved and shown again first, so the dialog opens on a row that really is in the mod's file
    // and has no counterpart in the game.
    ASSERT_TRUE(save_current_settings_file(state));
    fill_settings_table(state, -1, 0);
    g_typed = L"4";
    g_use_game_enabled = -1;
    SetTimer(nullptr, 0, 50, drive_dialog);
    change_settings_value(state, find_settings_row(state, {"extra"}));
    EXPECT_EQ(g_use_game_enabled, 0);
    EXPECT_EQ(json_number_or(state.document.mod, "extra", 0), 4);
    // A game's value that reads like the table's mark for none is a value all
    // the same: it can be put back.
    kit.game_file(L"world\\marks.json", "{\"mark\":\"\xE2\x80\x94\"}");
    // The file was added after the editor had listed the game's files, so the list is made anew
    // before selecting it.
    state.files = list_settings_files(state.environment, state.mod);
    ASSERT_TRUE(select_settings_file_by_path(state, L"world\\marks.json"));
    g_typed = L"x";
    g_use_game_enabled = -1;
    SetTimer(nullptr, 0, 50, drive_dialog);
    change_settings_value(state, find_settings_row(state, {"mark"}));
    EXPECT_EQ(g_use_game_enabled, 1);
    EXPECT_EQ(json_string_or(state.document.mod, "mark", ""), "x");
}

// OK on the text as shown keeps the value as it was, whatever the text would
// read back as: no digits lost, no null turned into a text, no copy made.
TEST_F(SettingsEditor, ValueDialogConfirmedUnchangedKeepsTheValue) {
    EditorState& state = editor_state();
    // Each value would be spoilt by a trip through text and back: many decimals, a whole number
    // above 2^53 that a double can't hold, null, a list of mixed kinds, and a text with a line
    // break.
    kit.game_file(L"world\\odd.json", R"({"chance":0.123456789,"big":9007199254740993,"none":null,)"
                                        R"("mixed":[1,"a",null],"text":"line\r\nbreak"})");
    state.files = list_settings_files(state.environment, state.mod);
    ASSERT_TRUE(select_settings_file_by_path(state, L"world\\odd.json"));
    // A full copy taken before the edits, so each key is compared with what was loaded and not
    // with itself.
    const JsonValue before = state.document.mod;
    g_keep_text = true;
    g_command = IDOK;
    g_destroy_owner = false;
    for (const char* key : {"chance", "big", "none", "mixed", "text"}) {
        SetTimer(nullptr, 0, 50, drive_dialog);
        change_settings_value(state, find_settings_row(state, {key}));
        EXPECT_TRUE(json_equal(*json_at_segments(state.document.mod, {key}), *json_at_segments(before, {key}))) << key;
    }
    g_keep_text = false;
    // Confirming five values unchanged leaves the document equal to the game's, so there is
    // nothing for a copy to hold.
    EXPECT_FALSE(mod_file_exists(state, L"world\\odd.json"));
}

// A copy saved in another encoding than UTF-8 ("ANSI") is not rewritten for
// a text, whose letters the dialog can't show: the player is told which
// file and why before anything is written. Its numbers still change (its
// letters kept as they are), and a text confirmed as shown writes nothing.
TEST_F(SettingsEditor, ACopyThatIsNotUtf8IsNotRewrittenForAText) {
    EditorState& state = editor_state();
    // The bytes ED and F1 are single letters in Latin-1 and invalid in UTF-8. The literal is
    // broken after \xED because the "a" that follows is a hex digit and would be taken into the
    // escape.
    const std::string latin1 = "{\"dayMinutes\":20,\"saludo\":\"Buenos d\xED" "as, se\xF1or\"}";
    const std::string english_latin1 =
        "{\"bands\":[{\"id\":\"cradle\",\"name\":\"The Cr\xE1" "dle\"},{\"id\":\"wilds\",\"name\":\"The Wilds\"}]}";
    // The mod mirrors the game's folders under "mods", with English texts under lang\en. Both
    // copies are written straight to disk, since the editor itself would not produce such bytes.
    const std::wstring copy = state.mod.folder + L"\\mods\\world\\time.json";
    const std::wstring english_copy = state.mod.folder + L"\\mods\\lang\\en\\world\\danger.json";
    for (const std::wstring& file : {copy, english_copy}) ASSERT_TRUE(make_folders(parent_folder(file), nullptr));
    ASSERT_TRUE(write_whole_file(copy, latin1));
    ASSERT_TRUE(write_whole_file(english_copy, english_latin1));
    // Reads the raw file, because parsing it first would hide a change in spacing or letters.
    const auto bytes = [](const std::wstring& path) {
        std::string read;
        EXPECT_TRUE(read_whole_file(path, read, 1u << 20));
        return read;
    };
    ASSERT_TRUE(select_settings_file_by_path(state, L"world\\time.json"));
    g_command = IDOK;
    g_destroy_owner = false;
    g_keep_text = true;
    SetTimer(nullptr, 0, 50, drive_dialog);
    change_settings_value(state, find_settings_row(state, {"saludo"}));
    g_keep_text = false;
    // The dialog shows replacement characters for the two letters, yet confirming them is no
    // change, so the file keeps its bytes.
    EXPECT_EQ(bytes(copy), latin1);

    // The part of the message both files share; each check puts the name of the refused file
    // before it.
    const std::string refusal =
        " no está guardado como UTF-8 y el editor no lo reescribe, para no perder sus letras: ábrelo con «Abrir su "
        "archivo», guárdalo con «Guardar como» y la codificación UTF-8, y vuelve a intentarlo";
    // The typed text holds the replacement characters U+FFFD the player would see, plus a real
    // change at the end. Saving it would lose the two letters for good.
    g_typed = L"Buenos d\uFFFDas, se\uFFFDor!";
    g_box_text.clear();
    SetTimer(nullptr, 0, 50, drive_dialog);
    // The box comes after the dialog, so both timers are started beforehand; this one keeps
    // looking until the box is there.
    SetTimer(nullptr, 0, 80, answer_box);
    change_settings_value(state, find_settings_row(state, {"saludo"}));
    EXPECT_EQ(bytes(copy), latin1);
    EXPECT_EQ(wide_to_utf8(g_box_text), "«world\\time.json»" + refusal);
    EXPECT_EQ(state.status_text, "No se pudo guardar: «world\\time.json»" + refusal);
    // The refused text must not stay in the document in memory either, or the next save of another
    // value would write it.
    EXPECT_EQ(json_string_or(state.document.mod, "saludo", ""), "Buenos d\xED" "as, se\xF1or");

    g_typed = L"30";
    SetTimer(nullptr, 0, 50, drive_dialog);
    change_settings_value(state, find_settings_row(state, {"dayMinutes"}));
    // A number involves none of the unreadable letters, so the file is rewritten with their bytes
    // passed through unchanged.
    const std::string saved = bytes(copy);
    EXPECT_NE(saved.find("\"Buenos d\xED" "as, se\xF1or\""), std::string::npos) << saved;
    EXPECT_EQ(json_number_or(json_of(saved), "dayMinutes", 0), 30);

    // The English copy is the one that isn't UTF-8: its text is refused
    // under its own name, the value's file is not written either.
    ASSERT_TRUE(select_settings_file_by_path(state, L"world\\danger.json"));
    // The Spanish text is typed as it already was, so the English one is the only real change of
    // this edit.
    g_typed = L"La Cuna";
    g_typed_english = L"The Cot";
    g_box_text.clear();
    SetTimer(nullptr, 0, 50, drive_dialog);
    SetTimer(nullptr, 0, 80, answer_box);
    change_settings_value(state, find_settings_row(state, {"bands", "0", "name"}));
    // Emptied at once, because any text left here would be typed into the English edit of the next
    // dialog too.
    g_typed_english.clear();
    EXPECT_EQ(wide_to_utf8(g_box_text), "«lang\\en\\world\\danger.json»" + refusal);
    // The refusal comes before either file is written, so the pair can't end half saved.
    EXPECT_EQ(bytes(english_copy), english_latin1);
    EXPECT_FALSE(mod_file_exists(state, L"world\\danger.json"));
}

// The table shows numbers as the file holds them, and a line added to a list
// leaves the other lines' values as they were.
TEST_F(SettingsEditor, ListLineAddedKeepsTheOtherLinesAndNumbersTheirDigits) {
    EditorState& state = editor_state();
    // Twenty digits are more than a double holds, and 2.50 has a zero that printing a number would
    // drop. Both survive only if the text of the number is kept from reading to writing.
    kit.game_file(L"ui\\tips.json", R"({"tips": ["Los lobos huyen del fuego.", 7, true, null, 12345678901234567890],)"
                                     R"( "seed": 12345678901234567890, "rate": 2.50})");
    state.files = list_settings_files(state.environment, state.mod);
    ASSERT_TRUE(select_settings_file_by_path(state, L"ui\\tips.json"));
    EXPECT_EQ(cell(find_settings_row(state, {"seed"}), 1), "12345678901234567890");
    EXPECT_EQ(cell(find_settings_row(state, {"rate"}), 1), "2.50");
    // A plain list is joined with commas in one cell; true is shown as the interface's word for
    // yes, while null keeps its JSON name.
    EXPECT_EQ(cell(find_settings_row(state, {"tips"}), 1),
              "Los lobos huyen del fuego., 7, S\xC3\xAD, null, 12345678901234567890");
    // One line is added below those the dialog shows, so the elements above go through the edit
    // untouched, including the 7, true and null, which must not come back as texts.
    g_append = true;
    g_typed = L"\r\nUna pista nueva";
    g_command = IDOK;
    g_destroy_owner = false;
    SetTimer(nullptr, 0, 50, drive_dialog);
    change_settings_value(state, find_settings_row(state, {"tips"}));
    g_append = false;
    // The whole file is compared, layout included: CRLF line ends, two spaces of indent, a short
    // list on one line and numbers with their original digits.
    EXPECT_EQ(mod_text(state.mod, L"ui\\tips.json"),
              "{\r\n  \"tips\": [\"Los lobos huyen del fuego.\", 7, true, null, 12345678901234567890, "
              "\"Una pista nueva\"],\r\n  \"seed\": 12345678901234567890,\r\n  \"rate\": 2.50\r\n}\r\n");
}

// A text of a list that holds a line break shows as two lines in the value
// dialog; changing another line leaves it one text. Changing one of its
// lines is refused, the dialog showing again what was typed, also when a
// one-line element of the list shows the same line.
TEST_F(SettingsEditor, ListLineChangedKeepsATextWithALineBreakWhole) {
    EditorState& state = editor_state();
    kit.game_file(L"ui\\tips.json", R"({"texts": ["tres"], "yMin": 1})");
    const std::wstring copy = state.mod.folder + L"\\mods\\ui\\tips.json";
    ASSERT_TRUE(make_folders(parent_folder(copy), nullptr));
    g_destroy_owner = false;
    const char* const refused_uno_dos =
        "\xC2\xABuno dos\xC2\xBB es una sola entrada de varias l\xC3\xADneas: deja sus l\xC3\xADneas como estaban o "
        "b\xC3\xB3rralas todas";
    const char* const refused_x_y =
        "\xC2\xABx y\xC2\xBB es una sola entrada de varias l\xC3\xADneas: deja sus l\xC3\xADneas como estaban o "
        "b\xC3\xB3rralas todas";
    const char* const uno_dos = "{\"texts\": [\"uno\\ndos\", \"tres\"], \"yMin\": 1}";
    const char* const x_y = "{\"texts\": [\"x\\ny\", \"x\"], \"yMin\": 1}";
    // An entry's lines have to stay together. In "uno\ndos", "tres" the lines uno and dos are
    // matched as one entry, so turning tres into cuatro is accepted, while dos alone is refused.
    // In "x\ny", "x" one typed x is the short entry and deletes the long one, but x twice leaves a
    // spare line of "x\ny" and is refused. Whole entries may change places: x, x, y is accepted.
    const struct {
        const char* copy;      // the copy's text before
        const wchar_t* shown;  // the value edit as the dialog shows it
        const wchar_t* typed;
        const char* saved;    // the copy's text afterwards; nullptr: as it was
        const char* refusal;  // the box's text, "" for none
    } cases[] = {
        {uno_dos, L"uno\r\ndos\r\ntres", L"uno\r\ndos\r\ncuatro", "{\"texts\": [\"uno\\ndos\", \"cuatro\"], \"yMin\": 1}",
         ""},
        {uno_dos, L"uno\r\ndos\r\ntres", L"uno\r\ndos\r\ncuatro\r\ncinco",
         "{\"texts\": [\"uno\\ndos\", \"cuatro\", \"cinco\"], \"yMin\": 1}", ""},
        {uno_dos, L"uno\r\ndos\r\ntres", L"uno\r\ndos!\r\ncinco", nullptr, refused_uno_dos},
        {uno_dos, L"uno\r\ndos\r\ntres", L"dos\r\ncinco", nullptr, refused_uno_dos},
        {x_y, L"x\r\ny\r\nx", L"x\r\nz\r\nx", nullptr, refused_x_y},
        {x_y, L"x\r\ny\r\nx", L"x\r\nx", nullptr, refused_x_y},
        {x_y, L"x\r\ny\r\nx", L"x", "{\"texts\": [\"x\"], \"yMin\": 1}", ""},
        {x_y, L"x\r\ny\r\nx", L"x\r\nx\r\ny", "{\"texts\": [\"x\", \"x\\ny\"], \"yMin\": 1}", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wide_to_utf8(c.typed));
        ASSERT_TRUE(write_whole_file(copy, c.copy));
        // The copy was just rewritten on disk, so the list and the document are loaded again and
        // no case starts from the previous one's edit.
        state.files = list_settings_files(state.environment, state.mod);
        ASSERT_TRUE(select_settings_file_by_path(state, L"ui\\tips.json"));
        const int32_t texts = find_settings_row(state, {"texts"});
        ASSERT_GE(texts, 0);
        // Only a list of this kind is edited as lines in a single dialog; a list of records has a
        // row for each element instead.
        ASSERT_EQ(state.rows[size_t(texts)].kind, RowKind::List);
        g_typed = c.typed;
        g_command = IDOK;
        // Both are cleared so that a text left by the previous case can't satisfy this one.
        g_box_text.clear();
        g_shown.clear();
        // A refusal takes three steps: OK on the typed lines, OK on the box, then Cancel when the
        // dialog comes back. Without that Cancel the second showing would wait for ever.
        if (*c.refusal) {
            // The box answered, the dialog shows again with the typed lines
            // and is cancelled.
            g_then_command = IDCANCEL;
            SetTimer(nullptr, 0, 80, answer_box);
        }
        SetTimer(nullptr, 0, 50, drive_dialog);
        change_settings_value(state, texts);
        g_then_command = 0;
        EXPECT_EQ(wide_to_utf8(g_box_text), c.refusal);
        if (c.saved) {
            // Both sides are parsed and written the same way, so the check is about values and not
            // about how the file is laid out.
            EXPECT_EQ(json_text(json_of(mod_text(state.mod, L"ui\\tips.json"))), json_text(json_of(c.saved)));
            EXPECT_EQ(g_shown, c.shown) << "the text with a line break shows as two lines";
        } else {
            // A refused edit leaves the file byte for byte as it was, so the raw text is compared
            // here.
            EXPECT_EQ(mod_text(state.mod, L"ui\\tips.json"), c.copy);
            EXPECT_EQ(g_shown, c.typed) << "the dialog shows the typed lines again";
        }
    }

    // The same in the English edit of a list.
    kit.game_file(L"ui\\lines.json", R"({"lines": ["uno", "tres"]})");
    // The escape makes a line break inside one English text, so the English edit shows three lines
    // for two entries.
    kit.game_file(L"lang\\en\\ui\\lines.json", R"({"lines": ["one\ntwo", "three"]})");
    state.files = list_settings_files(state.environment, state.mod);
    ASSERT_TRUE(select_settings_file_by_path(state, L"ui\\lines.json"));
    // The value edit is left as shown, which makes the English lines the only thing that can be
    // refused or saved.
    g_keep_text = true;
    g_command = IDOK;
    g_typed_english = L"one\r\ntwo!\r\nfour";
    g_box_text.clear();
    g_then_command = IDCANCEL;
    SetTimer(nullptr, 0, 80, answer_box);
    SetTimer(nullptr, 0, 50, drive_dialog);
    change_settings_value(state, find_settings_row(state, {"lines"}));
    EXPECT_EQ(wide_to_utf8(g_box_text),
              "\xC2\xABone two\xC2\xBB es una sola entrada de varias l\xC3\xADneas: deja sus l\xC3\xADneas como "
              "estaban o b\xC3\xB3rralas todas");
    EXPECT_FALSE(mod_file_exists(state, L"lang\\en\\ui\\lines.json"));
    g_command = IDOK;
    // The same edit with the two lines of the first text restored; now only "three" has changed,
    // into "four", and it is accepted.
    g_typed_english = L"one\r\ntwo\r\nfour";
    SetTimer(nullptr, 0, 50, drive_dialog);
    change_settings_value(state, find_settings_row(state, {"lines"}));
    g_keep_text = false;
    g_typed_english.clear();
    EXPECT_EQ(json_text(json_of(mod_text(state.mod, L"lang\\en\\ui\\lines.json"))),
              R"({"lines":["one\ntwo","four"]})");
    // The Spanish list still equals the game's, so saving the English text makes no copy of it.
    EXPECT_FALSE(mod_file_exists(state, L"ui\\lines.json"));
}

TEST_F(SettingsEditor, DialogEndsWithItsOwnerAndPassesQuitOn) {
    EditorState& state = editor_state();
    ASSERT_TRUE(select_settings_file_by_path(state, L"world\\time.json"));
    // A copy and not a reference into the state's rows, since the frame is destroyed in the middle
    // of this test while the row is still in use.
    const SettingsRow row = state.rows[size_t(find_settings_row(state, {"dayMinutes"}))];
    std::wstring value = L"20", english;
    bool use_game = false;
    // The quit is already waiting when the dialog starts its loop, which takes it at once. The
    // dialog ends as cancelled and has to post the quit again, or the program's main loop would
    // never see it.
    PostQuitMessage(7);
    EXPECT_FALSE(edit_value_dialog(state, row, false, GameValue{true, "20"}, value, english, use_game));
    MSG quit{};
    // Taken out of the queue here, otherwise the next dialog of this test would end for the same
    // reason before its timer fired.
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit goes on to the outer loop";
    EXPECT_EQ(quit.wParam, 7u);
    EXPECT_EQ(FindWindowW(kValueDialogClass, nullptr), nullptr);
    g_owner = state.frame;
    // The owner goes while the dialog's loop is running and no button was pressed. The loop has to
    // end by itself and report no value.
    g_destroy_owner = true;
    SetTimer(nullptr, 0, 50, drive_dialog);
    EXPECT_FALSE(edit_value_dialog(state, row, false, GameValue{true, "20"}, value, english, use_game));
    EXPECT_FALSE(IsWindow(state.frame));
    EXPECT_EQ(FindWindowW(kValueDialogClass, nullptr), nullptr);
    g_destroy_owner = false;
}

TEST_F(SettingsEditor, ValueDialogCapturesItselfAsCancelled) {
    EditorState& state = editor_state();
    ASSERT_TRUE(select_settings_file_by_path(state, L"world\\danger.json"));
    state.capture_path = temp_path(L"valor.bmp");
    std::string report;
    // In capture mode the dialog saves its own picture and closes as if cancelled. The result is
    // Done with an empty report, and the mod gets no copy of the file.
    EXPECT_EQ(run_action(state, "editor:valor", report), SettingsSelftest::Done);
    EXPECT_TRUE(report.empty());
    EXPECT_TRUE(is_file(state.capture_path));
    EXPECT_FALSE(mod_file_exists(state, L"world\\danger.json"));
}

TEST_F(SettingsEditor, AddEachKindThenDeleteLeavesTheModAsBefore) {
    EditorState& state = editor_state();
    // Taken before the first add, to be compared once everything added has been deleted.
    const auto before = tree_snapshot(state.mod.folder + L"\\mods");
    g_command = IDOK;
    g_destroy_owner = false;
    // An add needs the pick lists (here failed: no engine).
    wait_for_game_reads(state);
    // A recipe asks for no name and so gets no timer; one started for it would find no dialog and
    // fire in the next one instead.
    const struct {
        int command;
        const wchar_t* name;
    } adds[] = {{kAddWeapon, L"Hacha de hielo"}, {kAddFood, L"Sopa"}, {kAddMaterial, L"Colmillo"},
                {kAddRecipe, L""}, {kAddHorde, L"Manada"}, {kAddDungeon, L"Cueva"}};
    for (const auto& add : adds) {
        g_typed = add.name;
        if (add.command != kAddRecipe) SetTimer(nullptr, 0, 50, drive_dialog);
        ask_and_create_entry(state, add.command);
        EXPECT_EQ(state.status_colour, kStatusSuccess) << add.command << " " << state.status_text;
        // The new entry is left selected, so the player lands on what was just made.
        EXPECT_GE(state.selected_entry, 0);
    }
    EXPECT_TRUE(state.saved);
    // Set after the adds and not before: those need the real name dialogs, which capture mode
    // would not show in the same way.
    state.capture_path = temp_path(L"x.bmp");  // the delete questions answer Yes
    // The limit stops the loop if a delete reports success without removing anything. Six entries
    // are added, so twenty leaves room.
    for (int guard = 0; guard < 20 && !state.entries.empty(); ++guard) {
        state.selected_entry = static_cast<int32_t>(state.entries.size()) - 1;
        ask_and_delete_entry(state);
        ASSERT_EQ(state.status_colour, kStatusSuccess) << state.status_text;
    }
    EXPECT_TRUE(state.entries.empty());
    // Adding an entry can touch several files, and deleting it has to take back each one, not just
    // the entry's own.
    EXPECT_EQ(tree_snapshot(state.mod.folder + L"\\mods"), before);
    // An empty name only beeps and keeps the dialog; Cancel then creates nothing.
    state.capture_path.clear();
    // None of these characters can form a name, so this counts as an empty one although the edit
    // isn't empty.
    g_typed = L"!!!";
    // Cleared so the second timer can tell that OK has been pressed in this dialog and not in an
    // earlier one.
    g_dialog_driven = false;
    SetTimer(nullptr, 0, 50, drive_dialog);
    std::string name, based_on;
    // Cancel once OK was pressed on the empty name.
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR timer, DWORD) {
        // Both timers have the same interval. Without this check Cancel could come first, and the
        // refusal of the empty name would never be tried.
        if (!g_dialog_driven) return;
        KillTimer(nullptr, timer);
        if (HWND dialog = FindWindowW(kQuestionDialogClass, nullptr)) SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    });
    EXPECT_FALSE(ask_name_dialog(state, L"t", L"q", L"e", nullptr, L"", name, based_on));
}

// However the value or name dialog ends (OK, Cancel, its close box), the
// editor is enabled again before the dialog's window goes.
UINT g_end_message = WM_COMMAND;
// Used with WM_COMMAND alone; closing by WM_CLOSE carries no command.
WPARAM g_end_command = IDOK;
void CALLBACK end_dialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = open_dialog();
    if (!dialog) return;
    KillTimer(nullptr, timer);
    // "12" is valid both as the number of the value dialog and as a name, so OK ends either one.
    SetWindowTextW(GetDlgItem(dialog, kValueEditId), L"12");
    // The ending is posted only while the owner is disabled, so the test also depends on the
    // dialog blocking the editor for as long as it is open.
    if (!IsWindowEnabled(GetWindow(dialog, GW_OWNER)))
        PostMessageW(dialog, g_end_message, g_end_message == WM_COMMAND ? g_end_command : 0, 0);
}

TEST_F(SettingsEditor, DialogsEnableTheEditorBeforeTheyGo) {
    EditorState& state = editor_state();
    ASSERT_TRUE(select_settings_file_by_path(state, L"world\\time.json"));
    const SettingsRow row = state.rows[size_t(find_settings_row(state, {"dayMinutes"}))];
    const struct {
        UINT message;
        WPARAM command;
    } endings[] = {{WM_COMMAND, IDOK}, {WM_COMMAND, IDCANCEL}, {WM_CLOSE, 0}};
    // Two dialogs with three endings each give six runs, all on the same editor, so an editor left
    // disabled by one run would show in the label of that run.
    for (const bool value_dialog : {true, false}) {
        for (const auto& ending : endings) {
            // Created before the dialog opens, so that it sees the window's whole life. It notes
            // whether the owner was enabled at the moment a window of that class was destroyed.
            OwnerAtDestroy watch(value_dialog ? kValueDialogClass : kQuestionDialogClass);
            ASSERT_TRUE(watch.watching());
            g_end_message = ending.message;
            g_end_command = ending.command;
            SetTimer(nullptr, 0, 50, end_dialog);
            if (value_dialog) {
                std::wstring value = L"20", english;
                bool use_game = false;
                edit_value_dialog(state, row, false, GameValue{true, "20"}, value, english, use_game);
            } else {
                std::string name, based_on;
                ask_name_dialog(state, L"t", L"q", L"e", nullptr, L"", name, based_on);
            }
            const std::string label = std::string(value_dialog ? "value" : "name") + " dialog, ending " +
                                      std::to_string(ending.message) + "/" + std::to_string(ending.command);
            // Exactly one window went, with its owner enabled. If the owner were still disabled
            // then, Windows could not activate it and would bring another program's window to the
            // front.
            EXPECT_EQ(watch.owner_enabled(), std::vector<bool>{true}) << label;
            EXPECT_TRUE(IsWindowEnabled(state.frame)) << label;
        }
    }
}

TEST(QuestionDialog, StartsOnBoarOrHuman) {
    EXPECT_EQ(initial_choice_row({}), -1);
    // "human" at row 2 is taken over "boar" at row 1. An empty list gives -1, since there is no
    // row to select, and a list with neither starts on row 0.
    EXPECT_EQ(initial_choice_row({{"wolf", "", false, ""}, {"boar", "", false, ""}, {"human", "", false, ""}}), 2);
    EXPECT_EQ(initial_choice_row({{"wolf", "", false, ""}, {"cat", "", false, ""}}), 0);
}

}  // namespace

namespace {

// The pixel at (x, y) from the top of a 24-bit bottom-up BMP file.
COLORREF bmp_pixel(const std::string& bytes, int x, int y, int& width, int& height) {
    // A BMP header holds the offset of the pixels at byte 10, the width at 18 and the height at
    // 22. They are copied with memcpy because these places aren't aligned for a 32-bit read. Width
    // and height are results too, set even when the pixel lies outside the file.
    uint32_t offset = 0;
    memcpy(&offset, bytes.data() + 10, 4);
    memcpy(&width, bytes.data() + 18, 4);
    memcpy(&height, bytes.data() + 22, 4);
    // Each row of pixels is padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored
    // in 16.
    const size_t row = (size_t(width) * 3 + 3) / 4 * 4;
    // The file stores the lowest row first, so the top row, y = 0, is the last one, at height - 1.
    const size_t at = offset + row * size_t(height - 1 - y) + size_t(x) * 3;
    // A pixel beyond the data reads as black, which none of the colours looked for here is.
    if (at + 3 > bytes.size()) return 0;
    // The bytes are stored as blue, green, red, so they are turned round for RGB.
    return RGB(uint8_t(bytes[at + 2]), uint8_t(bytes[at + 1]), uint8_t(bytes[at]));
}

// Images of the table and of the value dialog in both languages at 96 and 144
// dpi, from editor windows made at those DPIs; kept in TALLERON_CAPTURE_FOLDER
// when it is set.
TEST_F(SettingsEditor, CapturesOfTableAndValueDialog) {
    // An unset variable leaves the buffer empty, and the images then go to the kit's temporary
    // folder.
    wchar_t keep[MAX_PATH] = {};
    GetEnvironmentVariableW(L"TALLERON_CAPTURE_FOLDER", keep, MAX_PATH);
    const std::wstring folder = keep[0] ? std::wstring(keep) : kit.temp / L"";
    // A copy of the text, because the editor it comes from is destroyed when the first of the four
    // windows is opened.
    const std::wstring mod_folder = editor_state().mod.folder;
    for (const bool english : {false, true}) {
        for (const int dpi : {96, 144}) {
            // Set before the window is made, since its captions are chosen then. The dpi goes into
            // the context for the same reason.
            InterfaceLanguage scoped(english);
            context.dpi = dpi;
            // In capture mode the window opens where it can be copied.
            context.capture_path = join_path(folder, L"unused.bmp");
            open_editor(mod_folder);
            EditorState& state = editor_state();
            // Cleared once the window exists: its place on the screen is settled, and the table is
            // then used as in an ordinary session.
            state.capture_path.clear();
            ShowWindow(state.frame, SW_SHOWNOACTIVATE);
            ASSERT_TRUE(select_settings_file_by_path(state, L"world\\danger.json"));
            // One changed value, to show its colour.
            json_at_key(state.document.mod, "yMin") = json_value_number(24);
            // The change to "yMin" is made in memory only and not saved; filling the table is
            // enough to mark the row and colour it.
            fill_settings_table(state, -1, 0);
            const int32_t changed = find_settings_row(state, {"yMin"});
            const int32_t unchanged = find_settings_row(state, {"night", "level"});
            ASSERT_GE(changed, 0);
            ASSERT_GE(unchanged, 0);
            EXPECT_TRUE(state.rows[size_t(changed)].changed);
            EXPECT_FALSE(state.rows[size_t(unchanged)].changed);
            EXPECT_EQ(cell(changed, 1), "24");
            EXPECT_EQ(cell(changed, 3), "20") << "the game's value beside it";
            const std::wstring tag = std::wstring(english ? L"en" : L"es") + L"_" + std::to_wstring(dpi);
            const std::wstring table_path = join_path(folder, L"ajuste_" + tag + L".bmp");
            // Draws the frame and its children right away. Without it the capture could copy areas
            // still waiting to be painted.
            RedrawWindow(state.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            ui::save_window_capture(state.frame, table_path);
            {
                // The changed row's text is drawn in the changed blue, an
                // unchanged row's is not.
                std::string table_bytes;
                ASSERT_TRUE(read_whole_file(table_path, table_bytes, 1u << 26));
                // Looks for one pixel of the exact colour anywhere in the row, so the check
                // doesn't depend on the font or on where the text falls.
                const auto row_has_blue = [&](int32_t row) {
                    RECT bounds{};
                    // The message reads in this field which rectangle is wanted, here the whole
                    // row, and then overwrites it with the answer.
                    bounds.left = LVIR_BOUNDS;
                    SendMessageW(state.table, LVM_GETITEMRECT, WPARAM(row), LPARAM(&bounds));
                    // The rectangle comes in the table's coordinates. Treated as two points, it is
                    // moved to those of the frame's client area.
                    MapWindowPoints(state.table, state.frame, reinterpret_cast<POINT*>(&bounds), 2);
                    POINT origin{0, 0};
                    ClientToScreen(state.frame, &origin);
                    RECT window{};
                    GetWindowRect(state.frame, &window);
                    // The image starts at the window's outer corner, while the row is measured
                    // from the client area; the difference is the width of the border and the
                    // height of what lies above the client area.
                    const int dx = origin.x - window.left, dy = origin.y - window.top;
                    int width = 0, height = 0;
                    for (int y = bounds.top + 1; y < bounds.bottom - 1; ++y)
                        for (int x = bounds.left; x < bounds.right; ++x)
                            if (bmp_pixel(table_bytes, x + dx, y + dy, width, height) == RGB(20, 90, 200)) return true;
                    return false;
                };
                EXPECT_TRUE(row_has_blue(changed)) << dpi;
                // The counterpart of the check before it: were the blue used for every row, or
                // present in the grid, this one would find it too.
                EXPECT_FALSE(row_has_blue(unchanged)) << dpi;
            }
            // Setting the path again turns capture mode back on, and the next run then saves the
            // dialog and not the table.
            state.capture_path = join_path(folder, L"valor_" + tag + L".bmp");
            std::string report;
            run_action(state, "editor:valor", report);
            std::string bytes;
            ASSERT_TRUE(read_whole_file(state.capture_path, bytes, 1u << 26));
            int width = 0, height = 0;
            // Called just for the width and height it reads from the header; the pixel itself is
            // ignored.
            bmp_pixel(bytes, 0, 0, width, height);
            // A translatable text row: two tall edits.
            EXPECT_EQ(width, scale_for_dpi(state, 560)) << dpi;
            // The layout's 412 scaled to the screen: 618 at 144 dpi, with the width going from 560
            // to 840. It is the height for a multiline row with an English edit.
            EXPECT_EQ(height, scale_for_dpi(state, 412)) << dpi;
            // The dialog's own background right of its buttons' row start.
            EXPECT_EQ(bmp_pixel(bytes, width / 2, height - scale_for_dpi(state, 8) - 4, width, height),
                      RGB(246, 247, 250));
            // The next editor borrows the next fonts: this one goes first.
            TearDown();
        }
    }
}

}  // namespace
