#include "editor/entry_form_values.h"

#include <algorithm>

#include "editor/value_texts.h"
#include "foundation/lang.h"

namespace editor {

namespace {

std::string field_label(const FieldDef& field) { return lang_text(field.label_es, field.label_en); }

std::string cant_be_empty(const FieldDef& field) {
    const std::string label = field_label(field);
    return lang_text(("«" + label + "» no puede quedar vacío").c_str(), ("'" + label + "' can't be empty").c_str());
}

// Removes the member at the dotted path; a path that ends inside an array
// (such as "km.0") keeps its value.
void erase_member(JsonValue& document, const std::string& path) {
    const size_t dot = path.rfind('.');
    JsonValue* parent = dot == std::string::npos ? &document : json_at_path(document, path.substr(0, dot), false);
    const std::string key = dot == std::string::npos ? path : path.substr(dot + 1);
    if (parent && parent->kind == JsonKind::Object) json_erase_key(*parent, key);
}

// The value a write at the dotted path would step through and replace: one
// with no place for the next step (a text, a number, a yes or no, a list
// met by a name), which json_at_path would turn into an object or a list,
// losing what the file holds. Null when there is none; `where` is its path
// and `list_wanted` whether the step is an index.
const JsonValue* value_in_the_way(const JsonValue& document, const std::string& path, std::string& where,
                                  bool& list_wanted) {
    for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1)) {
        const JsonValue* step = json_find_path(document, std::string_view(path).substr(0, dot));
        if (!step) return nullptr;  // the rest is made anew
        const size_t next_end = path.find('.', dot + 1);
        const std::string next = path.substr(dot + 1, next_end == std::string::npos ? next_end : next_end - dot - 1);
        list_wanted = !next.empty() && next.find_first_not_of("0123456789") == std::string::npos;
        if (step->kind == JsonKind::Null || step->kind == JsonKind::Object ||
            (list_wanted && step->kind == JsonKind::Array))
            continue;
        where = path.substr(0, dot);
        return step;
    }
    return nullptr;
}

// Whether a write at the dotted path would put its value past the end of a
// list, which json_at_path fills with zeros no box shows ("km.1" into a
// missing "km"); `where` is that list's path.
bool leaves_a_gap_in_a_list(const JsonValue& document, const std::string& path, std::string& where) {
    for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1)) {
        const size_t next_end = path.find('.', dot + 1);
        const std::string next = path.substr(dot + 1, next_end == std::string::npos ? next_end : next_end - dot - 1);
        if (next.empty() || next.find_first_not_of("0123456789") != std::string::npos) continue;
        const JsonValue* list = json_find_path(document, std::string_view(path).substr(0, dot));
        const size_t held = list && list->kind == JsonKind::Array ? list->items.size() : 0;
        if (next.size() <= 9 && std::stoul(next) <= held) continue;
        where = path.substr(0, dot);
        return true;
    }
    return false;
}

std::string kind_words(JsonKind kind) {
    switch (kind) {
        case JsonKind::String: return lang_text("un texto", "a text");
        case JsonKind::Number: return lang_text("un número", "a number");
        case JsonKind::Bool: return lang_text("un sí o no", "a yes or no");
        case JsonKind::Array: return lang_text("una lista", "a list");
        default: return lang_text("un grupo de valores", "a group of values");
    }
}

// The place of the field's value in the document, made where missing; null,
// with the message naming the field, when the file holds something else on
// the way to it.
JsonValue* place_for(const FieldDef& field, JsonValue& document, std::string& message) {
    std::string where;
    bool list_wanted = false;
    const JsonValue* in_the_way = value_in_the_way(document, field.key, where, list_wanted);
    const bool gap = !in_the_way && leaves_a_gap_in_a_list(document, field.key, where);
    JsonValue* place = in_the_way || gap ? nullptr : json_at_path(document, field.key, true);
    if (place) return place;
    message = quoted_name(field_label(field)) + lang_text(" no se puede guardar", " can't be saved");
    if (gap)
        message += lang_text(": la lista ", ": the list ") + quoted_name(where) +
                   lang_text(" no tiene nada en los puestos de antes; rellena antes la casilla anterior",
                             " has nothing in the places before it; fill in the box before it first");
    if (in_the_way)
        message += lang_text(": en el archivo, ", ": in the file, ") + quoted_name(where) +
                   lang_text(" guarda ", " holds ") + kind_words(in_the_way->kind) +
                   lang_text(" donde va ", " where ") +
                   kind_words(list_wanted ? JsonKind::Array : JsonKind::Object) +
                   lang_text("; arréglalo con «Abrir su archivo»", " goes; fix it with 'Open its file'");
    return nullptr;
}

enum class TypedNumber { Empty, Number, NotANumber };

// A number box as typed: whole-number boxes round halves away from zero,
// percent boxes hold the number times 100.
TypedNumber typed_number(const std::wstring& text, FieldKind kind, JsonValue& value) {
    if (text.empty()) return TypedNumber::Empty;
    double number = 0;
    if (!parse_form_number(text, number)) return TypedNumber::NotANumber;
    if (kind == FieldKind::Integer) {
        value = typed_whole_number_value(text, number);
        return TypedNumber::Number;
    }
    if (kind == FieldKind::Percent) number /= 100;
    value = typed_number_value(text, number);
    return TypedNumber::Number;
}

// An emptied box erases its member. A value the erase can't take away (an
// element of a list, such as "km.0", or a member inside something that is no
// group of values) would stay in the file while the box shows nothing: the
// box is refused instead.
bool erase_member_or_refuse(const FieldDef& field, JsonValue& document, std::string& message) {
    erase_member(document, field.key);
    if (!json_find_path(document, field.key)) return true;
    message = cant_be_empty(field);
    return false;
}

// The ticked biomes in the place of the stored ones. What the list doesn't
// offer (another biome, an element that is no text) stays where it was; an
// offered biome stays while ticked, once; newly ticked ones follow in row order.
JsonValue ticked_biomes(const JsonValue* stored, const std::vector<std::string>& offered,
                        const std::vector<bool>& ticks) {
    std::vector<std::string> ticked;
    for (size_t i = 0; i < offered.size() && i < ticks.size(); ++i)
        if (ticks[i]) ticked.push_back(offered[i]);
    JsonValue result = json_value_empty_array();
    if (stored && stored->kind == JsonKind::Array) {
        for (const JsonValue& element : stored->items) {
            const bool is_offered = element.kind == JsonKind::String &&
                                    std::find(offered.begin(), offered.end(), element.text) != offered.end();
            if (!is_offered) {
                result.items.push_back(element);
                continue;
            }
            const auto found = std::find(ticked.begin(), ticked.end(), element.text);
            if (found == ticked.end()) continue;
            result.items.push_back(element);
            ticked.erase(found);
        }
    }
    for (const std::string& value : ticked) result.items.push_back(json_value_string(value));
    return result;
}

bool is_empty_list(const JsonValue* value) {
    return !value || (value->kind == JsonKind::Array && value->items.empty());
}

}  // namespace

bool same_reading(const InputReading& a, const InputReading& b) {
    return a.text == b.text && a.choice == b.choice && a.ticks == b.ticks;
}

int32_t matching_option(const std::vector<std::string>& options, const std::string& current) {
    int32_t selected = -1;
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i] == current) selected = int32_t(i);
    return selected;
}

std::string stored_choice(const JsonValue* value) {
    return value && value->kind == JsonKind::String ? value->text : std::string();
}

std::vector<bool> stored_biome_ticks(const JsonValue* stored, const std::vector<std::string>& offered) {
    std::vector<bool> ticks(offered.size(), false);
    if (!stored || stored->kind != JsonKind::Array) return ticks;
    for (const JsonValue& element : stored->items) {
        if (element.kind != JsonKind::String) continue;
        for (size_t i = 0; i < offered.size(); ++i)
            if (offered[i] == element.text) ticks[i] = true;
    }
    return ticks;
}

bool is_table_row(const JsonValue& element) { return element.kind == JsonKind::Object; }

bool write_plain_input(const FieldDef& field, const std::vector<std::string>& options, const InputReading& shown,
                       const InputReading& now, JsonValue& document, std::string& message) {
    const bool changed = !same_reading(shown, now);
    const std::string label = field_label(field);
    switch (field.kind) {
        case FieldKind::Text:
        case FieldKind::MultiLineText: {
            const std::string text = edit_text_to_utf8(now.text);
            if (text.empty() && field.required) {
                message = cant_be_empty(field);
                return false;
            }
            if (!changed) return true;
            if (text.empty() && !json_find_path(document, field.key) && !field.english) return true;
            JsonValue* target = place_for(field, document, message);
            if (target) *target = json_value_string(text);
            return target != nullptr;
        }
        case FieldKind::Integer:
        case FieldKind::Decimal:
        case FieldKind::Percent: {
            if (!changed) return true;
            JsonValue number;
            switch (typed_number(now.text, field.kind, number)) {
                case TypedNumber::Empty: return erase_member_or_refuse(field, document, message);
                case TypedNumber::NotANumber:
                    message = lang_text(("«" + label + "» tiene que ser un número (por ejemplo 12 o 0.5)").c_str(),
                                        ("'" + label + "' must be a number (for example 12 or 0.5)").c_str());
                    return false;
                case TypedNumber::Number: {
                    JsonValue* target = place_for(field, document, message);
                    if (target) *target = std::move(number);
                    return target != nullptr;
                }
            }
            return true;
        }
        case FieldKind::Choice: {
            if (!changed || now.choice < 0 || size_t(now.choice) >= options.size()) return true;
            const std::string& value = options[size_t(now.choice)];
            if (value.empty()) {
                erase_member(document, field.key);
                return true;
            }
            JsonValue* target = place_for(field, document, message);
            if (target) *target = json_value_string(value);
            return target != nullptr;
        }
        case FieldKind::BiomeList: {
            const JsonValue* stored = json_find_path(document, field.key);
            JsonValue result = changed ? ticked_biomes(stored, options, now.ticks) : JsonValue();
            const bool left_empty = changed ? result.items.empty() : is_empty_list(stored);
            if (field.dungeon_biomes && left_empty) {
                message = lang_text("Marca al menos un bioma donde pueda salir la mazmorra.",
                                    "Tick at least one biome where the dungeon can appear.");
                return false;
            }
            if (!changed) return true;
            JsonValue* target = place_for(field, document, message);
            if (target) *target = std::move(result);
            return target != nullptr;
        }
        default: return true;
    }
}

bool write_table_cell(const FieldDef& field, uint64_t column_index, int32_t row,
                      const std::vector<std::string>& options, const InputReading& shown, const InputReading& now,
                      JsonValue& entry, std::string& message) {
    if (column_index >= field.columns.size() || row < 0 || same_reading(shown, now)) return true;
    const ColumnDef& column = field.columns[column_index];
    JsonValue* array = json_find_path(entry, field.key);
    if (!array || array->kind != JsonKind::Array || size_t(row) >= array->items.size()) return true;
    JsonValue& element = array->items[size_t(row)];
    if (!is_table_row(element)) return true;
    if (column.kind == FieldKind::Choice) {
        if (now.choice >= 0 && size_t(now.choice) < options.size())
            json_at_key(element, column.key) = json_value_string(options[size_t(now.choice)]);
        return true;
    }
    JsonValue number;
    switch (typed_number(now.text, column.kind, number)) {
        case TypedNumber::Empty: json_erase_key(element, column.key); return true;
        case TypedNumber::NotANumber: {
            const std::string label = field_label(field) + " / " + lang_text(column.label_es, column.label_en);
            message = lang_text(("«" + label + "» tiene que ser un número").c_str(),
                                ("'" + label + "' must be a number").c_str());
            return false;
        }
        case TypedNumber::Number: json_at_key(element, column.key) = std::move(number); return true;
    }
    return true;
}

}  // namespace editor
