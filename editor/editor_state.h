#pragma once
// The one record of an editor window, reached from the window itself, and
// the small services every part of the editor calls on it. The record lives
// while the editor runs; it owns the window and the GDI objects it made.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/choice_lists.h"
#include "content/content_files.h"
#include "content/settings_documents.h"
#include "content/settings_file_list.h"
#include "editor/editor_ui_context.h"
#include "editor/entry_form_values.h"
#include "editor/entry_tree_update.h"
#include "editor/field_catalogue.h"
#include "editor/settings_rows.h"
#include "foundation/file_places.h"
#include "foundation/json_value.h"
#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"
#include "ui/gdi_holders.h"
#include "ui/look.h"

namespace editor {

constexpr COLORREF kStatusInfo = ui::colour_ref(ui::palette::grey_text);
constexpr COLORREF kStatusSuccess = ui::colour_ref(ui::palette::green);
constexpr COLORREF kStatusFailure = ui::colour_ref(ui::palette::red);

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
    uint64_t field_index = 0;  // into EditorState::field_defs
    int32_t row = -1;          // -1 for a plain field, else the element of the table field's array
    uint64_t column = 0;       // into the field's columns; 0 for a plain field
    HWND window = nullptr;
    // The stored value of each item of a drop-down list, or the biome value of
    // each row of a check list; empty for an edit box.
    std::vector<std::string> options;
    // What the input held when the form was built: an input that still holds
    // it leaves its stored value as it was read.
    InputReading shown;
    // A drop-down list's list and whether it starts with "(none)": a list of
    // the game's is filled again when it comes.
    ChoiceListId list = ChoiceListId::NoList;
    bool may_be_none = false;
};

// What a table button of the last form build does. Every button's id is
// looked up, so a click acts on its own field and row however many there are.
struct FormButton {
    int id = 0;
    uint64_t field_index = 0;
    int32_t row = -1;  // -1: the field's Add button
};

struct EditorState {
    EditorState() = default;
    EditorState(const EditorState&) = delete;
    EditorState& operator=(const EditorState&) = delete;
    // The window goes with its record, then its table's shared image list.
    ~EditorState();

    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    int32_t dpi = 96;
    ui::FontSet fonts;  // the program's fonts at the editor's DPI
    std::wstring capture_path;  // non-empty: capture mode
    ui::CaptureRequest capture;
    // In capture mode, the value a fixed-choice row takes when changed (a
    // menu would wait for a click); empty: none is taken.
    std::string scripted_choice;

    KitEnvironment environment;
    ModRecord mod;
    // Reached through editor_choice_lists: the engine's catalogue they are
    // made from is asked for on a thread of its own after the first view,
    // and the lists are made once it has come. Nobody waits for the threads:
    // the record drops their answers when it goes (start_game_reads).
    ChoiceLists choice_lists;
    bool game_reads_started = false;
    std::future<CatalogueForChoices> catalogue_on_its_way;
    // The item forms' block list, asked for by the first form that shows one;
    // a failed answer stands for the editor's life.
    BlockIdsAnswer block_list;
    bool block_list_asked = false;
    std::future<BlockIdsAnswer> block_list_on_its_way;
    // An answer taken in that the window doesn't show yet.
    bool game_answers_to_show = false;
    // The "+ Add…" command that waits for the pick lists (0: none).
    int add_waiting_for_lists = 0;
    std::vector<ContentEntry> entries;
    EntryTreeNodes entry_nodes;  // what the tree's content nodes show
    int32_t selected_entry = -1;  // index into entries of the entry in the form
    // The entry picked last whose form can't be shown (its file is broken or
    // it has no id); "Delete" still acts on it. -1 when none.
    int32_t unreadable_entry = -1;
    std::vector<SettingsFileEntry> files;
    // Made on a thread of its own after the first view; their part of the
    // tree is added when it has come (settle_settings_files).
    std::future<std::vector<SettingsFileEntry>> files_on_their_way;
    std::vector<HTREEITEM> file_items;  // the tree node of each settings file, parallel to files
    int32_t selected_file = -1;         // index into files of the file in the table
    SettingsDocument document;          // the four documents of the file in the table

    std::vector<SettingsRow> rows;
    HWND table = nullptr;
    HWND table_title = nullptr;
    HWND table_info = nullptr;
    bool has_english_column = false;
    ui::ScopedImageList row_image_list;  // empty; only sets the table's row height

    JsonValue entry_json;
    JsonValue entry_english;
    // The entry's file and its English file when they were read (none: no
    // such file), to notice a change made by another program before the
    // form is written over it.
    std::optional<FileStamp> entry_stamp;
    std::optional<FileStamp> english_stamp;
    std::vector<FieldDef> field_defs;
    std::vector<FormControl> form_controls;
    std::vector<HWND> form_windows;  // every child of the form pane made by the last build
    std::vector<FormButton> form_buttons;  // the table buttons of the last build
    // The heights of the system's drop-down list in the body font, once
    // measured: the editor draws its lists of choices at them (choice_combo.h).
    int32_t choice_field_height = 0;
    int32_t choice_row_height = 0;
    int next_input_id = 1000;
    int next_spare_id = 20000;

    // The tree is moving its selection (a save runs inside its notification).
    bool in_selection_change = false;
    // The entry the moving selection goes to, found again after the save.
    bool target_pending = false;
    int32_t target_index = -1;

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
    ui::ScopedBrush window_brush;
    ui::ScopedBrush white_brush;

    std::string status_text;
    COLORREF status_colour = kStatusInfo;
};

// The record of an editor window or of its form pane (their windows are made
// with it; see ui/window_record.h).
EditorState* editor_state_of(HWND window);

// Starts, once, the reads of the game's files that the first view doesn't
// need, each on a thread of its own: the list of settings files and the
// engine's catalogue for the pick lists (the window is told when each has
// come, kSettingsFilesMessage and kChoiceListsMessage).
void start_game_reads(EditorState& state);
// The pick lists as they are now, made from the engine's answer when it has
// come; never waits (empty, or the lists before an add or a delete, while
// the answer is on its way).
ChoiceLists& editor_choice_lists(EditorState& state);
// The pick lists are not made yet, or are being made again.
bool choice_lists_on_their_way(const EditorState& state);
// The mod changed what the lists show: the engine is asked again, on a
// thread, unless its last answer was a failure, which stands.
void ask_again_for_choice_lists(EditorState& state);
// The block list as it is now, asked for the first time on a thread.
const BlockIdsAnswer& editor_block_ids(EditorState& state);
bool block_ids_on_their_way(const EditorState& state);
// Takes in the answers that have come; true when any did.
bool take_game_answers(EditorState& state);
// Waits for every outstanding read and takes in its answer: only capture
// mode, which shows everything at once, and measurements wait.
void wait_for_game_reads(EditorState& state);

// A length in 96-dpi units in pixels at the editor's DPI, rounded.
int scale_for_dpi(const EditorState& state, int value);
// The whole text of a window (ui::window_text).
std::wstring get_window_text(HWND window);
// Sets a control's text only when it shows another: under Wine each new
// text of an edit or a tree row costs the window tens of milliseconds.
void set_text_when_changed(HWND window, const std::wstring& text);
// Shows a text in the status line in one of the status colours.
void set_editor_status(EditorState& state, const std::string& text, COLORREF colour);
// A message box over the editor window. In capture mode nothing is shown and
// the box answers by itself (ui/message_box.h).
int editor_message_box(const EditorState& state, const std::wstring& text, UINT style);
// A change the player waits for, once its dialog or question is answered:
// what the closed box left on the window is painted over at once, and the
// wait cursor shows until the change is done.
class EditorWait {
public:
    explicit EditorWait(const EditorState& state);
    ~EditorWait();
    EditorWait(const EditorWait&) = delete;
    EditorWait& operator=(const EditorWait&) = delete;
};
// The settings table with its title and description, or the form pane.
void show_settings_view(const EditorState& state, bool settings);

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
void apply_editor_buttons(const EditorState& state, const EditorButtons& buttons);
// The buttons for what the editor shows now.
void update_editor_buttons(const EditorState& state);

}  // namespace editor
