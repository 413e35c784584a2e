/*
 * Turns a parsed settings document into the flat list of rows the table shows, and compares the
 * mod's value at a row with the game's. flatten_settings_document and add_settings_rows call each
 * other, so a container's row is directly followed by the rows inside it, one level deeper.
 * settings_row_kind decides what is descended into both when making rows and when counting them
 * beforehand, which keeps the two in step. Rows hold key paths instead of pointers, and the
 * comparisons resolve those paths again in the mod's and the game's documents.
 */
#include "editor/settings_rows.h"

#include "editor/key_labels.h"
#include "editor/value_texts.h"

namespace editor {

namespace {

// One level of the walk. The path, rows and notes belong to the caller and are shared by the whole
// recursion; depth is that of the rows made at this level.
struct RowWalk {
    PathSegments& key_path;
    int32_t depth;
    std::vector<SettingsRow>& rows;
    std::string& notes;
};

// Expects key_path to end in the node's own segment already, since the row takes its copy of the
// path from there.
void add_settings_rows(RowWalk& walk, const JsonValue& node, const std::string& label, bool list_entry) {
    SettingsRow row;
    row.key_path = walk.key_path;
    row.depth = walk.depth;
    row.label = label;
    row.kind = settings_row_kind(node);
    row.list_entry = list_entry;
    walk.rows.push_back(std::move(row));
    // Read from the stored row, because `row` has been moved from.
    const RowKind kind = walk.rows.back().kind;
    if (kind == RowKind::Group || kind == RowKind::Records)
        flatten_settings_document(node, walk.key_path, walk.depth + 1, walk.rows, walk.notes);
}

// Only text counts as a note: "_units": "metres" goes to the notes, while "_units": 3 still gets a
// row.
bool is_file_note(const JsonMember& member) {
    if (member.value.kind != JsonKind::String) return false;
    return member.key == "comment" || (!member.key.empty() && member.key[0] == '_');
}

// Takes one from `left` for each row the node's members or elements make;
// false once there are more than it had.
bool count_rows(const JsonValue& node, size_t& left) {
    // Charges the child before its contents and stops as soon as nothing is left. With 1 left,
    // {"a": 1, "b": 2} spends it on a and fails at b.
    const auto row = [&](const JsonValue& child) {
        if (left == 0) return false;
        --left;
        const RowKind kind = settings_row_kind(child);
        return (kind != RowKind::Group && kind != RowKind::Records) || count_rows(child, left);
    };
    for (const JsonMember& member : node.members)
        if (!row(member.value)) return false;
    for (const JsonValue& item : node.items)
        if (!row(item)) return false;
    return true;
}

}  // namespace

bool settings_rows_at_most(const JsonValue& node, size_t most) {
    // Notes and repeated keys are counted too: never fewer rows than made.
    size_t left = most;
    // The node itself costs nothing, as flattening makes rows only for what is inside it; a
    // document of exactly `most` rows passes.
    return count_rows(node, left);
}

// An empty array is a List, and so is [1, 2]; one nested array or object, or one text over 40
// bytes, makes the whole array Records. The length is in bytes, so a letter that takes two in
// UTF-8 counts twice.
RowKind settings_row_kind(const JsonValue& node) {
    if (node.kind == JsonKind::Object) return RowKind::Group;
    if (node.kind != JsonKind::Array) return RowKind::Value;
    for (const JsonValue& item : node.items)
        if (item.kind == JsonKind::Array || item.kind == JsonKind::Object) return RowKind::Records;
    for (const JsonValue& item : node.items)
        if (item.kind == JsonKind::String && item.text.size() > 40) return RowKind::Records;
    return RowKind::List;
}

// Appends to rows and notes without clearing them, and leaves key_path as it came: each push is
// undone after the call. A scalar node yields nothing.
void flatten_settings_document(const JsonValue& node, PathSegments& key_path, int32_t depth,
                               std::vector<SettingsRow>& rows, std::string& notes) {
    RowWalk walk{key_path, depth, rows, notes};
    if (node.kind == JsonKind::Object) {
        for (const JsonMember& member : node.members) {
            if (is_file_note(member)) {
                if (!notes.empty()) notes += "\r\n\r\n";
                if (member.key != "comment" && member.key != "_comment") notes += member.key + ": ";
                notes += member.value.text;
                continue;
            }
            // A repeated key: every lookup takes the first member, so a row
            // for this one would show one value and change another.
            if (json_find(node, member.key) != &member.value) continue;
            key_path.push_back(member.key);
            add_settings_rows(walk, member.value, label_for_key(member.key), false);
            key_path.pop_back();
        }
    } else if (node.kind == JsonKind::Array) {
        for (size_t i = 0; i < node.items.size(); ++i) {
            // The path counts from 0 while the label counts from 1: path segment "2" is shown as
            // entry 3.
            key_path.push_back(std::to_string(i));
            add_settings_rows(walk, node.items[i], list_entry_label(node.items[i], i), true);
            key_path.pop_back();
        }
    }
}

// The first of these keys that holds a non-empty text names the entry, so an empty "name" falls
// through to "title". The third entry with the name "Wolf" becomes "3  ·  Wolf".
std::string list_entry_label(const JsonValue& element, uint64_t index) {
    const std::string number = std::to_string(index + 1);
    if (element.kind != JsonKind::Object) return number;
    for (const char* key : {"name", "title", "id", "item", "block", "mob", "text", "race", "type"}) {
        const JsonValue* member = json_find(element, key);
        if (member && member->kind == JsonKind::String && !member->text.empty())
            return number + "  \xC2\xB7  " + one_line_label(member->text, 48);
    }
    return number;
}

const JsonValue* game_value_at(const SettingsDocument& document, const PathSegments& key_path) {
    if (document.game.kind == JsonKind::Null) return nullptr;
    return counterpart_by_id(document.mod, document.game, key_path);
}

// Goes in two steps, from the mod's path to the game's and from there to the English text, because
// a paired entry may stand at bands/2 in the mod and at bands/1 in the game.
const JsonValue* game_english_at(const SettingsDocument& document, const PathSegments& key_path) {
    PathSegments game_path;
    if (document.game.kind == JsonKind::Null || document.game_en.kind == JsonKind::Null ||
        !counterpart_path_by_id(document.mod, document.game, key_path, game_path))
        return nullptr;
    return counterpart_by_id(document.game, document.game_en, game_path);
}

bool settings_row_changed(const SettingsDocument& document, const SettingsRow& row) {
    if (document.game.kind == JsonKind::Null) return false;
    const JsonValue* mine = json_at_segments(document.mod, row.key_path);
    const JsonValue* theirs = game_value_at(document, row.key_path);
    // Past this line both are null or both are set, so testing mine is enough before both are
    // dereferenced.
    if ((mine == nullptr) != (theirs == nullptr)) return true;
    if (mine && !json_equal(*mine, *theirs)) return true;
    // A JSON null in an English file counts as no text, the same as a missing one.
    const auto text = [](const JsonValue* found) { return found && found->kind != JsonKind::Null ? found : nullptr; };
    const JsonValue* mine_en = text(document.mod_en.kind == JsonKind::Null
                                        ? nullptr
                                        : counterpart_by_id(document.mod, document.mod_en, row.key_path));
    const JsonValue* theirs_en = text(game_english_at(document, row.key_path));
    if ((mine_en == nullptr) != (theirs_en == nullptr)) return true;
    return mine_en && !json_equal(*mine_en, *theirs_en);
}

// Walks from the end: bands/0/name gives "name", and tips/3 gives "tips".
std::string settings_row_key(const PathSegments& key_path) {
    for (auto segment = key_path.rbegin(); segment != key_path.rend(); ++segment)
        if (!segment->empty() && !is_all_digits(*segment)) return *segment;
    return {};
}

}  // namespace editor
