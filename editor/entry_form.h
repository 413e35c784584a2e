#pragma once
// The form pane's contents for one content entry: labelled inputs built from
// the entry's field catalogue, the drop-down lists and the scroll range.
#include <windows.h>

#include <cstdint>
#include <string>

#include "content/content_files.h"
#include "editor/editor_state.h"

namespace editor {

// Rebuilds the whole pane for the selected entry, or shows the prompt.
void build_entry_form(EditorState& state);
// A child of the form pane at a place and size in 96-dpi units, the place
// taken at the present scroll position.
HWND create_form_control(EditorState& state, const wchar_t* class_name, const std::wstring& text, DWORD style, int x,
                         int y, int width, int height, int id, HFONT font, DWORD extended_style);
HWND create_choice_combo(EditorState& state, const FieldDef& field, ChoiceListId list, bool may_be_none, int x,
                         int y, int width, const std::string& current, FormControl& control);
void add_choice_option(HWND combo, FormControl& control, const std::string& text, const std::string& value);
// The drop-down lists of the game's lists filled again from the lists as
// they are now (one has come), keeping what they show and what the player
// picked; a recipe's title with them.
void refill_game_choices(EditorState& state);
// The heading of an entry's form: its name, and the line with its kind, id
// and file.
struct FormHeading {
    std::wstring title;
    std::wstring line;
};
FormHeading form_heading(EditorState& state, const ContentEntry& entry);
// The shown form's heading set again from its entry as listed now (after a
// save that renamed it, say).
void show_form_heading(EditorState& state);
// The form's width in 96-dpi units: the pane's client width less 16, at least 560.
int32_t form_content_width(const EditorState& state);
// The document a field's value lives in: the entry or its English texts.
JsonValue& field_document(EditorState& state, const FieldDef& field);
// What an input of the last build holds now.
InputReading read_form_input(const EditorState& state, const FormControl& control);
void update_form_scroll_range(EditorState& state);
// The entry's name in the tree and the form's title; a recipe's is the
// name of the item it makes.
std::string content_entry_display_name(EditorState& state, const ContentEntry& entry);
// The same without the pick lists: a recipe shows its result's name from the
// mod's own items, else its id.
std::string entry_display_name_for_now(const EditorState& state, const ContentEntry& entry);
// The table button of the last build with this id; null when none.
const FormButton* find_form_button(const EditorState& state, int id);

}  // namespace editor
