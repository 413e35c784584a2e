#pragma once
// The one record that every part of the editor window works on, and the
// small services they all call. It exists only while the editor runs.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/choice_lists.h"
#include "content/content_files.h"
#include "content/settings_documents.h"
#include "content/settings_file_list.h"
#include "editor/entry_form_values.h"
#include "editor/entry_tree_update.h"
#include "editor/field_catalogue.h"
#include "editor/settings_rows.h"
#include "foundation/json_value.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"

constexpr COLORREF kStatusInfo = RGB(96, 104, 118);
constexpr COLORREF kStatusSuccess = RGB(22, 128, 60);
constexpr COLORREF kStatusFailure = RGB(196, 32, 40);

// Ids of the editor's six buttons, in the order of their handles below.
enum EditorButtonId : int {
    kAddButtonId = 301,
    kDeleteButtonId = 302,
    kSaveButtonId = 303,
    kUndoButtonId = 304,
    kCloseButtonId = 305,
    kOpenButtonId = 306,
};

// One live input of the content form: an edit box, a drop-down list or a
// biome check list.
struct FormControl {
    uint64_t field_index = 0;  // into EditorState::field_specs
    int32_t row = -1;          // -1 for a plain field, else the element of the table field's array
    uint64_t column = 0;       // into the field's columns; 0 for a plain field
    HWND window = nullptr;
    // The stored value of each item of a drop-down list, or the biome value of
    // each row of a check list; empty for an edit box.
    std::vector<std::string> options;
    // What the input held when the form was built: an input that still holds
    // it leaves its stored value as it was read.
    InputReading shown;
};

struct EditorState {
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    int32_t dpi = 96;
    HFONT font_body = nullptr;
    HFONT font_semibold = nullptr;
    HFONT font_title = nullptr;
    HFONT font_small = nullptr;
    HFONT font_header = nullptr;  // lent with the others; the editor does not use it
    std::wstring capture_path;    // non-empty: capture mode
    std::string capture_action;

    KitEnvironment environment;
    ModRecord mod;
    ChoiceLists choice_lists;
    std::vector<ContentEntry> entries;
    EntryTreeNodes entry_nodes;  // what the tree's content nodes show
    int32_t selected_entry = -1;  // index into entries of the entry in the form
    // The entry picked last whose form can't be shown (its file is broken or
    // it has no id); "Delete" still acts on it. -1 when none.
    int32_t unreadable_entry = -1;
    std::vector<SettingsFileEntry> files;
    std::vector<HTREEITEM> file_items;  // the tree node of each settings file, parallel to files
    int32_t selected_file = -1;         // index into files of the file in the table
    SettingsDocument document;          // the four documents of the file in the table

    std::vector<SettingsRow> rows;
    HWND table = nullptr;
    HWND table_title = nullptr;
    HWND table_info = nullptr;
    bool has_english_column = false;
    HIMAGELIST row_image_list = nullptr;  // empty; only sets the table's row height

    JsonValue entry_json;
    JsonValue entry_english;
    std::vector<FieldSpec> field_specs;
    std::vector<FormControl> form_controls;
    std::vector<HWND> form_windows;  // every child of the form pane made by the last build

    bool dirty = false;
    bool busy = false;
    bool saved = false;   // only ever becomes true during a run
    bool closed = false;
    int32_t scroll_y = 0;
    int32_t content_height = 0;
    int32_t form_width = 0;

    HWND frame = nullptr;
    HWND tree = nullptr;
    HWND form_pane = nullptr;
    HWND status_line = nullptr;
    HWND add_button = nullptr;
    HWND delete_button = nullptr;
    HWND save_button = nullptr;
    HWND undo_button = nullptr;
    HWND close_button = nullptr;
    HWND open_button = nullptr;
    HBRUSH window_brush = nullptr;
    HBRUSH white_brush = nullptr;

    std::string status_text;
    COLORREF status_colour = kStatusInfo;
};

// The state of the running editor. Set before its window is made and cleared
// when the run ends; no editor operation runs outside a run.
void set_active_editor(EditorState* state);
EditorState& active_editor();
bool has_active_editor();

// A length in 96-dpi units in pixels at the editor's DPI, rounded.
int scale_for_dpi(int value);
std::wstring get_window_text(HWND window);
// Shows a text in the status line in one of the status colours.
void set_editor_status(const std::string& text, COLORREF colour);
// A message box over the editor window. In capture mode nothing is shown and
// the box answers by itself: No to Yes/No/Cancel, OK to a plain notice, Yes
// to any other set.
int editor_message_box(const std::wstring& text, UINT style);
int capture_message_box_answer(UINT style);
// The settings table with its title and description, or the form pane.
void show_settings_view(bool settings);

// Which buttons work for what the right side shows.
struct EditorButtons {
    bool delete_enabled = false;
    bool save_enabled = false;
    bool undo_enabled = false;
    bool open_enabled = false;
    bool undo_reads_as_in_game = false;  // "As in the game" instead of "Undo changes"
};
// `deletable_without_form`: an entry is picked whose form can't be shown but
// whose file "Delete" can take (a single-object file).
EditorButtons editor_buttons(bool entry_shown, bool file_shown, bool file_in_mod, bool deletable_without_form = false);
void apply_editor_buttons(const EditorButtons& buttons);
// The buttons for what the running editor shows now.
void update_editor_buttons();
