#pragma once
// How the editor writes JSON values as text and reads back what the user
// typed. Pure functions; the only outside thing they read is the interface
// language.
#include <cstdint>
#include <string>

#include "editor/field_catalogue.h"
#include "foundation/json_value.h"

namespace editor {

// A whole number below 1e18 in magnitude as a decimal integer, anything else
// in the shortest form that reads back as the same double (1e+20, 0.1,
// 9.123456789): a number shown and read back is the number stored.
std::string format_number(double number);
// null, "Sí"/"Yes", "No", a number as it is written (the text it was read
// with), a text as it is; arrays and objects give "".
std::string value_display_text(const JsonValue& value);
// The display texts of an array's elements, one per line (LF between them).
std::string list_value_to_lines(const JsonValue& value);
// A settings-table cell: "—" for no value, lists joined by ", ", "(n)" for a
// list of records, "" for an object; cut at 160 bytes.
std::string settings_value_text(const JsonValue* value);
// Line breaks and tabs become spaces; a text longer than the limit is cut at a
// character boundary and "…" is appended.
std::string one_line_label(std::string text, uint64_t limit);
// What a form's number or text field shows: "" when there is no value, a
// number as it is written, a percent field's number times 100 as a plain
// decimal (60, not 6e+01) in the fewest digits that read back to it.
std::string number_field_text(const JsonValue* value, FieldKind kind);

// Multi-line edits want CR LF; what comes back from an edit loses its CRs.
std::wstring to_multiline_edit_text(const std::string& text);
std::string edit_text_to_utf8(const std::wstring& text);

// A typed number: a comma counts as the decimal point, the whole text must be
// one finite number. The form's reader trims only spaces, the other trims all
// white space. The output is written only when the result is true.
bool parse_form_number(std::wstring text, double& number);
bool parse_number_wide(std::wstring text, double& number);
// The value stored for a number read from the typed text: the double, except
// that a number of 2^53 and more (a whole number the double may not hold)
// keeps the text typed, as a file's number keeps its text.
JsonValue typed_number_value(std::wstring typed, double number);
// The value a whole-number box stores for a number read from the typed
// text: the whole number nearest the digits typed, halves away from zero,
// at every size ("2.5" gives 3, "-2,5" gives -3, "4503599627370496.5"
// gives 4503599627370497), its digits kept from 2^53 on.
JsonValue typed_whole_number_value(std::wstring typed, double number);

// One element per non-blank line. Lines that show an element of the edited
// list as list_value_to_lines does keep that element (its type, its digits;
// a text holding line breaks stays one text); any other line is typed like
// the list being edited (numbers, booleans or texts). False with a message
// naming the first line that is not a number, when numbers are wanted, or an
// element of several lines that was changed rather than kept or deleted.
bool parse_list_lines(const std::wstring& text, const JsonValue& edited, JsonValue& result, std::string& message);
bool is_string_array(const JsonValue& value);

}  // namespace editor
