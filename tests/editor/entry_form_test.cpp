// The content form on a hidden pane: table rows beyond the hundredth and
// fields beyond the fortieth remove their own row, and the form reads back
// what was typed with its checks.
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/editor_window.h"
#include "editor/entry_form.h"
#include "editor/form_pane.h"
#include "foundation/json_parser.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "tests/support/interface_language.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace editor;

// The form pane of an editor window made as the program makes it (not
// shown), over a mod of one item whose entry the tests fill in by hand.
struct FormWindows {
    TempFolder mod;
    std::unique_ptr<EditorState> made;
    EditorState none;  // stands in when no window could be made
    EditorState& state;
    FormWindows() : made(make()), state(made ? *made : none) { state.selected_entry = 0; }
    std::unique_ptr<EditorState> make() {
        InitCommonControls();
        put_file(mod / L"mods\\items\\x.json", R"([{"id": "x", "name": "X"}])");
        EditorUiContext context;
        context.instance = GetModuleHandleW(nullptr);
        std::unique_ptr<EditorState> editor = make_editor_window(context, nullptr, KitEnvironment{}, mod.path());
        if (!editor) ADD_FAILURE() << "no editor window";
        return editor;
    }
    bool made_form() const { return made && state.entries.size() == 1; }
    // The Remove buttons of the last build, in the order they were made.
    std::vector<HWND> remove_buttons() const {
        std::vector<HWND> buttons;
        for (HWND window : state.form_windows) {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (std::wstring(name) == L"Button" && get_window_text(window).rfind(L"+", 0) != 0)
                buttons.push_back(window);
        }
        return buttons;
    }
    void click(HWND button) const {
        SendMessageW(state.form_pane, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), LPARAM(button));
    }
};

FieldDef table_field(const char* key) {
    FieldDef field;
    field.kind = FieldKind::Table;
    field.key = key;
    ColumnDef column;
    column.key = "n";
    column.kind = FieldKind::Integer;
    column.width = 60;
    field.columns.push_back(column);
    return field;
}

JsonValue numbered_rows(int count) {
    JsonValue array = json_value_empty_array();
    for (int i = 0; i < count; ++i) {
        JsonValue row = json_value_empty_object();
        json_at_key(row, "n") = json_value_number(i);
        array.items.push_back(row);
    }
    return array;
}

std::vector<int> numbers_at(const JsonValue& document, const char* key) {
    std::vector<int> numbers;
    for (const JsonValue& row : json_find(document, key)->items) numbers.push_back(int(json_number_or(row, "n", -1)));
    return numbers;
}

// 120 rows in field 0 and 3 rows in field 41: under a plain 5000 + 100 *
// field + row scheme row 105 of field 0 would name row 5 of field 1, and the
// rows of field 41 would fall among the Add buttons.
TEST(EntryForm, EveryRemoveButtonRemovesItsOwnRow) {
    FormWindows form;
    ASSERT_TRUE(form.made_form());
    EditorState& state = form.state;
    state.field_defs.push_back(table_field("a"));
    for (int i = 1; i < 41; ++i) {
        FieldDef note;
        note.kind = FieldKind::NoteText;
        state.field_defs.push_back(note);
    }
    state.field_defs.push_back(table_field("b"));
    state.entry_json = json_value_empty_object();
    json_at_key(state.entry_json, "a") = numbered_rows(120);
    json_at_key(state.entry_json, "b") = numbered_rows(3);
    build_entry_form(state);
    std::vector<HWND> buttons = form.remove_buttons();
    ASSERT_EQ(buttons.size(), 123u);
    form.click(buttons[105]);
    std::vector<int> a = numbers_at(state.entry_json, "a");
    ASSERT_EQ(a.size(), 119u);
    EXPECT_EQ(a[104], 104);
    EXPECT_EQ(a[105], 106);
    EXPECT_EQ(numbers_at(state.entry_json, "b"), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(state.dirty);

    buttons = form.remove_buttons();
    form.click(buttons[119 + 2]);  // row 2 of field 41
    EXPECT_EQ(numbers_at(state.entry_json, "b"), (std::vector<int>{0, 1}));
    EXPECT_EQ(numbers_at(state.entry_json, "a").size(), 119u);
    // A command for a field that is no table touches nothing.
    const JsonValue before = state.entry_json;
    SendMessageW(state.form_pane, WM_COMMAND, MAKEWPARAM(9000 + 3, 0), 0);
    EXPECT_TRUE(json_equal(before, state.entry_json));
}

TEST(EntryForm, ReadsTypedNumbersAndTextsBack) {
    FormWindows form;
    ASSERT_TRUE(form.made_form());
    EditorState& state = form.state;
    const auto field = [](FieldKind kind, const char* key, bool required) {
        FieldDef def;
        def.kind = kind;
        def.key = key;
        def.label_es = def.label_en = key;
        def.required = required;
        return def;
    };
    state.field_defs = {field(FieldKind::Text, "name", true), field(FieldKind::Integer, "stats.level", false),
                         field(FieldKind::Decimal, "stats.regen", false), field(FieldKind::Integer, "gone", false),
                         field(FieldKind::Text, "note", false)};
    state.entry_json = json_value_empty_object();
    json_at_key(state.entry_json, "gone") = json_value_number(4);
    build_entry_form(state);
    ASSERT_EQ(state.form_controls.size(), 5u);
    const struct {
        const wchar_t *name, *level, *regen;
        bool good;
        double level_value, regen_value;
    } cases[] = {{L"Lanza", L"2.5", L" 7,5 ", true, 3, 7.5},
                 {L"Lanza", L"-2.5", L"0.1", true, -3, 0.1},
                 {L"", L"1", L"1", false, 0, 0},
                 {L"Lanza", L"  ", L"1", false, 0, 0},
                 {L"Lanza", L"1", L"1e999", false, 0, 0}};
    for (const auto& c : cases) {
        SetWindowTextW(state.form_controls[0].window, c.name);
        SetWindowTextW(state.form_controls[1].window, c.level);
        SetWindowTextW(state.form_controls[2].window, c.regen);
        SetWindowTextW(state.form_controls[3].window, L"");
        std::string message;
        ASSERT_EQ(read_entry_form(state, message), c.good) << wide_to_utf8(c.level) << " " << message;
        if (!c.good) {
            EXPECT_FALSE(message.empty());
            continue;
        }
        EXPECT_EQ(json_find_path(state.entry_json, "stats.level")->number, c.level_value);
        EXPECT_EQ(json_find_path(state.entry_json, "stats.regen")->number, c.regen_value);
        EXPECT_EQ(json_find(state.entry_json, "gone"), nullptr);  // an emptied number box removes the member
        EXPECT_EQ(json_find(state.entry_json, "note"), nullptr);  // an empty optional text stays absent
    }
}

// A creature whose values no input shows as they are: read back untouched,
// the form gives every one of them back; one changed box changes its member
// alone, and rows that are no objects stay where they are.
TEST(EntryForm, WhatIsLeftAloneComesBackAsItWasRead) {
    FormWindows form;
    ASSERT_TRUE(form.made_form());
    InterfaceLanguage english(true);
    EditorState& state = form.state;
    JsonError error;
    ASSERT_TRUE(parse_json_value(R"({"id": "wolf", "name": 42, "description": "line\r\nbreak", "temper": 7,
        "stats": {"health": 2.5, "armor": 9.123456789, "damage": 0.123456789, "regen": 1234567.5,
                  "level": 1234567890123},
        "movement": {"speed": true},
        "spawn": {"biomes": ["forest", "mystery_biome", 3], "count": 9007199254740993, "group": "many"},
        "loot": [{"item": "fang", "min": 1, "max": 2.5, "chance": 0.333333333, "x": 1}, "hostil_colmillo", 5]})",
                                 state.entry_json, error));
    ASSERT_TRUE(parse_json_value(R"({"name": 42, "description": "Grey\r\nwolf"})", state.entry_english, error));
    const JsonValue read = state.entry_json, read_english = state.entry_english;
    state.entries[0] = {ContentKind::Creature, L"mobs\\wolf.json", "wolf", "42"};
    state.field_defs = build_field_catalogue(ContentKind::Creature, state.entry_json);
    build_entry_form(state);
    std::string message;
    ASSERT_TRUE(read_entry_form(state, message)) << message;
    EXPECT_TRUE(json_equal(state.entry_json, read));
    EXPECT_TRUE(json_equal(state.entry_english, read_english));

    // The loot rows that are no objects show as they are, with no cells.
    int kept_rows = 0;
    for (HWND window : state.form_windows)
        if (get_window_text(window).find(L"(not a row: kept as it is)") != std::wstring::npos) ++kept_rows;
    EXPECT_EQ(kept_rows, 2);

    for (const FormControl& control : state.form_controls)
        if (control.row < 0 && std::string(state.field_defs[control.field_index].key) == "stats.armor")
            SetWindowTextW(control.window, L"7,5");
    ASSERT_TRUE(read_entry_form(state, message)) << message;
    JsonValue expected = read;
    json_find_path(expected, "stats.armor")->number = 7.5;
    EXPECT_TRUE(json_equal(state.entry_json, expected));

    // Removing the one object row keeps the others in place.
    const std::vector<HWND> buttons = form.remove_buttons();
    ASSERT_EQ(buttons.size(), 3u);
    form.click(buttons[0]);
    const JsonValue* loot = json_find(state.entry_json, "loot");
    ASSERT_TRUE(loot && loot->kind == JsonKind::Array);
    ASSERT_EQ(loot->items.size(), 2u);
    EXPECT_EQ(loot->items[0].text, "hostil_colmillo");
    EXPECT_EQ(loot->items[1].number, 5);
    EXPECT_TRUE(json_equal(*json_find_path(state.entry_json, "spawn.biomes"), *json_find_path(read, "spawn.biomes")));
}

}  // namespace
