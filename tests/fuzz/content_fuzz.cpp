// Any JSON document through the content model's steps that need no window:
// the things a content file holds, every kind's form built over each object
// and read back (left alone it gives back exactly what was read; retyped as
// shown, numbers and texts come back the same), a settings table's rows and
// its lists as the value dialog reads them back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/content_objects.h"
#include "editor/entry_form_values.h"
#include "editor/field_catalogue.h"
#include "editor/settings_rows.h"
#include "editor/value_texts.h"
#include "foundation/json_parser.h"
#include "foundation/json_writer.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/platform.h"

using namespace editor;

namespace {

// Aborting is what makes the fuzzer treat the input as a crash and keep it.
void fail(const char* what) {
    std::fprintf(stderr, "content fuzz: %s\n", what);
    std::abort();
}

void check(bool good, const char* what) {
    if (!good) fail(what);
}

constexpr ContentKind kKinds[] = {ContentKind::Item,    ContentKind::Recipe,  ContentKind::Creature,
                                  ContentKind::Horde,   ContentKind::Dungeon, ContentKind::Race};

// Reads the document as a file of each kind in turn. Items and recipes may be many in a file, so
// their entries are matched with json_objects_of; for the other kinds the whole document is the
// one thing, and a document that isn't an object must give no entries.
void check_entries(const JsonValue& document) {
    for (const ContentKind kind : kKinds) {
        const std::vector<ContentEntry> entries = entries_of_document(kind, L"x\\y.json", document);
        std::vector<const JsonValue*> objects;
        if (kind == ContentKind::Item || kind == ContentKind::Recipe) objects = json_objects_of(document);
        else if (document.kind == JsonKind::Object) objects.push_back(&document);
        // Must come before the loop, which uses one index for both lists and so also relies on
        // their having the same order.
        check(entries.size() == objects.size(), "one entry for each thing of the file");
        for (size_t i = 0; i < entries.size(); ++i) {
            const ContentEntry& entry = entries[i];
            check(entry.kind == kind && entry.path == L"x\\y.json", "an entry keeps its kind and path");
            check(entry.id == json_string_or(*objects[i], "id", ""), "an entry's id is its object's");
            const JsonValue* name = json_find(*objects[i], display_name_member(kind));
            check(entry.name == (name && name->kind == JsonKind::String ? name->text : entry.id),
                  "an entry's name is its object's, else its id");
            const JsonValue* found = find_object_by_id(document, entry.id);
            // Ids can repeat in a file, so the object found may be another one with the same id.
            // That is why the ids are compared and not the addresses.
            check(found && json_string_or(*found, "id", "") == entry.id, "an entry's id finds an object");
        }
    }
}

// One input of a form as the form builds it, with what it shows.
struct Input {
    // Index into the form's field list, which write_input uses to get the definition back.
    size_t field = 0;
    // -1 for an input outside a table; otherwise the position in the stored array, where elements
    // that aren't rows count too.
    int32_t row = -1;
    uint64_t column = 0;
    FieldKind kind = FieldKind::Text;
    std::vector<std::string> options;
    InputReading shown;
};

// A stored value the list doesn't know is added as the last option, so that the form can show it
// and not lose it. With options "", "a", "b" and the value "x", "x" is appended and the choice is
// 3. With no value the choice falls to the empty option if there is one, and otherwise stays
// negative.
void add_choice(Input& input, ChoiceListId list, bool may_be_none, const std::string& current) {
    if (may_be_none) input.options.push_back("");
    for (const ChoiceEntry& entry : builtin_choice_list(list)) input.options.push_back(entry.value);
    input.shown.choice = matching_option(input.options, current);
    if (input.shown.choice < 0 && !current.empty()) {
        input.options.push_back(current);
        input.shown.choice = int32_t(input.options.size()) - 1;
    } else if (input.shown.choice < 0 && may_be_none) {
        input.shown.choice = 0;
    }
}

InputReading box_text(const JsonValue* value, FieldKind kind) {
    InputReading reading;
    const std::string text = number_field_text(value, kind);
    reading.text = kind == FieldKind::MultiLineText ? to_multiline_edit_text(text) : utf8_to_wide(text);
    return reading;
}

// Headings and notes give no input, a table gives one for each cell of its rows, and the other
// fields give one each. Fields marked as English are looked up in the English texts instead of the
// entry.
std::vector<Input> form_inputs(const std::vector<FieldDef>& fields, const JsonValue& entry, const JsonValue& english) {
    std::vector<Input> inputs;
    for (size_t f = 0; f < fields.size(); ++f) {
        const FieldDef& field = fields[f];
        const JsonValue* value = json_find_path(field.english ? english : entry, field.key);
        Input input;
        input.field = f;
        input.kind = field.kind;
        switch (field.kind) {
            case FieldKind::SectionHeading:
            case FieldKind::NoteText: continue;
            case FieldKind::Choice: add_choice(input, field.list, field.may_be_none, stored_choice(value)); break;
            case FieldKind::BiomeList:
                // The two kinds of biome list share BiomeTable and differ in how many of its first
                // rows they offer.
                for (size_t i = 0; i < (field.dungeon_biomes ? kBiomeCount : kCreatureBiomeCount); ++i)
                    input.options.push_back(BiomeTable[i].value);
                input.shown.ticks = stored_biome_ticks(value, input.options);
                break;
            case FieldKind::Table: {
                // A table field that is absent or not an array has no cells; this continue moves
                // on to the next field.
                if (!value || value->kind != JsonKind::Array) continue;
                for (size_t r = 0; r < value->items.size(); ++r) {
                    if (!is_table_row(value->items[r])) continue;
                    for (size_t c = 0; c < field.columns.size(); ++c) {
                        Input cell;
                        cell.field = f;
                        // The position in the array, not the number of rows shown. If element 0
                        // isn't a row, the first cells carry row 1.
                        cell.row = int32_t(r);
                        cell.column = c;
                        cell.kind = field.columns[c].kind;
                        const JsonValue* stored = json_find(value->items[r], field.columns[c].key);
                        if (cell.kind == FieldKind::Choice)
                            add_choice(cell, field.columns[c].list, false, stored_choice(stored));
                        else
                            cell.shown = box_text(stored, cell.kind);
                        inputs.push_back(std::move(cell));
                    }
                }
                // The cells are already in the list, so the shared push_back below must be
                // skipped.
                continue;
            }
            default: input.shown = box_text(value, field.kind); break;
        }
        inputs.push_back(std::move(input));
    }
    return inputs;
}

// Both readings are passed on: what the input showed and what it holds now. The same reading for
// both means the user left it alone. Table cells are written to the entry, and plain inputs to the
// entry or the English texts, as form_inputs read them.
bool write_input(const std::vector<FieldDef>& fields, const Input& input, const InputReading& shown,
                 const InputReading& now, JsonValue& entry, JsonValue& english, std::string& message) {
    const FieldDef& field = fields[input.field];
    if (input.row >= 0) return write_table_cell(field, input.column, input.row, input.options, shown, now, entry, message);
    return write_plain_input(field, input.options, shown, now, field.english ? english : entry, message);
}

// Whether a number is whole as it is written ("1E5", "12.000", "100e-2"),
// not only as its double is ("4503599627370496.5" has the double of 4503599627370496).
bool whole_as_written(const JsonValue& number) {
    // Gathers the digits without sign or point, moves the point by the exponent, and asks that
    // only zeros follow it. "100e-2" has the digits 100 and its point moves from 3 to 1, leaving
    // "00": whole. "12.5" leaves "5": not whole.
    const std::string text = json_number_text(number);
    const size_t exponent_at = text.find_first_of("eE");
    std::string digits;
    int64_t point = 0;  // digits before the decimal point
    bool before_point = true;
    // Without an exponent exponent_at is npos, the largest size_t, so the whole text is read.
    for (size_t i = 0; i < std::min(text.size(), exponent_at); ++i) {
        if (text[i] == '.') before_point = false;
        if (text[i] < '0' || text[i] > '9') continue;
        digits += text[i];
        point += before_point ? 1 : 0;
    }
    if (exponent_at != std::string::npos) point += std::strtoll(text.c_str() + exponent_at + 1, nullptr, 10);
    // The point can land outside the digits. "5e-3" puts it at -2, so all digits are fraction;
    // "1E5" puts it at 6, past the single digit, so none are.
    const size_t fraction_from = point <= 0 ? 0 : size_t(std::min<int64_t>(point, int64_t(digits.size())));
    return digits.find_first_not_of('0', fraction_from) == std::string::npos;
}

// What a retyped box must give back: the number, or the text, it showed.
bool reads_back_the_same(const FieldDef& field, const JsonValue* stored) {
    // English fields are left out because the caller looks for the result in the entry, and theirs
    // is written to the other document.
    if (!stored || field.english) return false;
    if (field.kind == FieldKind::Decimal) return stored->kind == JsonKind::Number && std::isfinite(stored->number);
    // A fraction in an integer field isn't held to this, even when its double is whole.
    if (field.kind == FieldKind::Integer)
        return stored->kind == JsonKind::Number && std::isfinite(stored->number) && whole_as_written(*stored);
    // An empty text, one with a carriage return or one that isn't valid UTF-8 is left out, as it
    // can't be counted on to come through the edit box byte for byte.
    if (field.kind == FieldKind::Text || field.kind == FieldKind::MultiLineText)
        return stored->kind == JsonKind::String && !stored->text.empty() &&
               stored->text.find('\r') == std::string::npos && clean_utf8(stored->text) == stored->text;
    return false;
}

// Three passes over the same inputs: left alone, retyped as shown, and typed over. The second goes
// on with the copies of the first, which has just proved them equal to what was read; the third
// starts from fresh copies.
void check_form(ContentKind kind, const JsonValue& object, const JsonValue& english_read, uint8_t seed) {
    const std::vector<FieldDef> fields = build_field_catalogue(kind, object);
    const std::vector<Input> inputs = form_inputs(fields, object, english_read);

    // Left alone: everything as it was read, whatever the form could show.
    JsonValue entry = object, english = english_read;
    std::string message;
    // A refusal is allowed here as long as it gives a message; the comparison after the loop shows
    // that it changed nothing.
    for (const Input& input : inputs)
        if (!write_input(fields, input, input.shown, input.shown, entry, english, message))
            check(!message.empty(), "a refused input says why");
    check(json_equal(entry, object) && json_equal(english, english_read), "a form left alone changes nothing");

    // Retyped as shown: numbers and texts come back as they were.
    const InputReading other{L"\x1", -2, {true}};
    // The reading named other is passed as what the input showed, so the real contents look like
    // an edit and must be parsed and written instead of being skipped as unchanged.
    for (const Input& input : inputs) {
        const FieldDef& field = fields[input.field];
        // Table cells get no stored value, so for them only the rule that a refusal has a message
        // is checked.
        const JsonValue* stored = input.row < 0 ? json_find_path(field.english ? english_read : object, field.key)
                                                : nullptr;
        const JsonValue kept = stored ? *stored : JsonValue();
        message.clear();
        const bool taken = write_input(fields, input, other, input.shown, entry, english, message);
        check(taken || !message.empty(), "a refused input says why");
        if (input.row < 0 && reads_back_the_same(field, stored)) {
            const JsonValue* now = json_find_path(entry, field.key);
            check(taken && now && json_equal(*now, kept), "a value retyped as shown reads back the same");
        }
    }

    // Typed over with whatever: refused with a message, or taken.
    static const wchar_t* const kTyped[] = {L"", L"12", L" 7,5 ", L"abc", L"1e999", L"-0", L"line\r\nbreak", L"0x1A"};
    entry = object;
    english = english_read;
    // Edits pile up in the same two documents, so later inputs are written into what earlier ones
    // left behind. Only refusals are checked, since the typed text need not suit the field.
    for (size_t i = 0; i < inputs.size(); ++i) {
        InputReading now;
        // The seed shifts which text meets which input: with seed 3 the first input gets "abc" and
        // the second "1e999".
        now.text = kTyped[(i + seed) % std::size(kTyped)];
        // Runs from -1, nothing chosen, to the last option. With 3 options and i + seed = 7, 7 % 4
        // - 1 gives 2; with no options it is -1.
        now.choice = int32_t((i + seed) % (inputs[i].options.size() + 1)) - 1;
        for (size_t t = 0; t < inputs[i].options.size(); ++t) now.ticks.push_back(((t + i + seed) & 1) != 0);
        message.clear();
        if (!write_input(fields, inputs[i], other, now, entry, english, message))
            check(!message.empty(), "a refused input says why");
    }
}

// A list in the value dialog: shown and read back it is itself; with whole
// elements deleted (those the seed's bits pick) it is taken, and shows what
// was left.
void check_list_lines(const JsonValue& list, uint8_t seed) {
    // The original list is passed along with the text, and the result must equal it in value, not
    // only in how it looks.
    JsonValue result;
    std::string message;
    check(parse_list_lines(to_multiline_edit_text(list_value_to_lines(list)), list, result, message) &&
              json_equal(result, list),
          "a list read back as shown is itself");
    JsonValue left = json_value_empty_array();
    // A set bit deletes the element, and the eight bits repeat along the list. Seed 5 has bits 0
    // and 2 set, so elements 0, 2, 8, 10 and so on go.
    for (size_t i = 0; i < list.items.size(); ++i)
        if (((seed >> (i % 8)) & 1) == 0) left.items.push_back(list.items[i]);
    const std::string shown = list_value_to_lines(left);
    // Compared as shown text and not as values. Both sides take the same way through the edit box,
    // so its line ends can't make a difference.
    check(parse_list_lines(to_multiline_edit_text(shown), list, result, message) &&
              edit_text_to_utf8(to_multiline_edit_text(list_value_to_lines(result))) ==
                  edit_text_to_utf8(to_multiline_edit_text(shown)),
          "a list with whole elements deleted is taken and shows what was left");
}

// Flattens the document into rows and checks that each row's path leads back to a value of the
// row's kind, that the number texts parse to the same double, and that a change to the value is
// noticed.
void check_settings_rows(const JsonValue& document, uint8_t seed) {
    std::vector<SettingsRow> rows;
    std::string notes;
    PathSegments path;
    flatten_settings_document(document, path, 0, rows, notes);
    check(path.empty(), "the walk leaves its path as it found it");
    SettingsDocument same;
    // All four documents are the same, so no row may count as changed whichever of them it is
    // compared with.
    same.game = same.mod = same.game_en = same.mod_en = document;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingsRow& row = rows[i];
        const JsonValue* value = json_at_segments(document, row.key_path);
        check(value != nullptr, "a row's path leads to its value");
        check(settings_row_kind(*value) == row.kind, "a row's kind is its value's");
        check(!settings_row_changed(same, row), "a document is no change from itself");
        // The results of these two calls are dropped: they run only to show that they get through
        // any path and value.
        settings_row_key(row.key_path);
        settings_value_text(value);
        if (row.kind == RowKind::List && i < 24) check_list_lines(*value, seed);
        if (value->kind == JsonKind::Number && std::isfinite(value->number)) {
            double back = 0;
            check(parse_number_wide(utf8_to_wide(value_display_text(*value)), back) && back == value->number,
                  "a number shown in the table reads back the same");
        }
        if (i >= 24) continue;  // the rest costs a copy of the document each
        // A fresh copy for each row, so that just this row's value differs. The copy isn't const,
        // which makes writing through the cast pointer below allowed.
        SettingsDocument changed = same;
        *const_cast<JsonValue*>(json_at_segments(changed.mod, row.key_path)) = json_value_string("\x01" "changed");
        // The document may already hold the very text written here, and then the row is rightly
        // unchanged.
        check(settings_row_changed(changed, row) || json_equal(*value, json_value_string("\x01" "changed")),
              "a row whose value differs is changed");
        JsonValue english = document;
        // May add to the English document, hence the copy made for each row.
        check(ensure_counterpart_by_id(document, english, row.key_path) != nullptr,
              "every row has a place in an English document");
        counterpart_by_id(document, english, row.key_path);
    }
}

}  // namespace

// Called once for each input. Text that doesn't parse ends the run early with 0, so the checks
// only see documents the parser accepted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The length is given because the bytes have no NUL at the end and may hold one inside.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonValue document;
    JsonError error;
    if (!parse_json_value(text, document, error)) return 0;
    // The language outlasts a run, so it is set each time from the input alone; the same input
    // then behaves the same whatever ran before it.
    set_english_interface(size % 2 == 0);
    check_entries(document);
    const uint8_t seed = size ? data[0] : 0;
    // The document isn't const here, and as_const makes the call give the const pointers this list
    // holds.
    const std::vector<const JsonValue*> objects = json_objects_of(std::as_const(document));
    // Only the first four objects, since each is put through the forms of all six kinds.
    for (size_t i = 0; i < objects.size() && i < 4; ++i) {
        // The "en" member is taken whatever its type, so the forms also meet English texts that
        // aren't an object.
        const JsonValue* english = json_find(*objects[i], "en");
        const JsonValue english_texts = english ? *english : json_value_empty_object();
        for (const ContentKind kind : kKinds) check_form(kind, *objects[i], english_texts, seed);
    }
    check_settings_rows(document, seed);
    return 0;
}
