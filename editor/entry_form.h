#pragma once
// The form pane's contents for one content entry: labelled inputs built from
// the entry's field catalogue, the drop-down lists and the scroll range.
#include <windows.h>

#include <cstdint>
#include <string>

#include "content/content_files.h"
#include "editor/editor_state.h"

// Rebuilds the whole pane for the selected entry, or shows the prompt.
void build_entry_form();
HWND create_form_control(const wchar_t* class_name, const std::wstring& text, DWORD style, int x, int y, int width,
                         int height, int id, HFONT font, DWORD extended_style);
HWND create_choice_combo(const FieldSpec& field, ChoiceListId list, bool may_be_none, int x, int y, int width,
                         const std::string& current, FormControl& control);
void add_choice_option(HWND combo, FormControl& control, const std::string& text, const std::string& value);
// The form's width in 96-dpi units: the pane's client width less 16, at least 560.
int32_t form_content_width();
JsonValue& field_document(const FieldSpec& field);
// What an input of the last build holds now.
InputReading read_form_input(const FormControl& control);
void update_form_scroll_range();
std::string content_entry_display_name(const ContentEntry& entry);

// What a table button of the last build does. Every button's id is looked up
// here, so a click acts on its own field and row however many there are.
struct FormButton {
    int id = 0;
    uint64_t field_index = 0;
    int32_t row = -1;  // -1: the field's Add button
};
const FormButton* find_form_button(int id);
