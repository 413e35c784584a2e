/*
 * Carries out what the player does in the settings table: changing a value, putting the game's
 * back, adding, duplicating or deleting list entries, and reverting a whole file. Notifications,
 * the Enter command and the row menu lead to change_settings_value and edit_settings_list, which
 * find the place in the mod's document and hand the change over as a function to change_and_save.
 * That one applies it, puts both documents back if a refused text came in, and otherwise saves and
 * refreshes the table. Dialogs and questions run message loops in which the file may be read
 * again, so a place found before one has to be looked up anew after it.
 */
#include "editor/settings_editing.h"

#include <functional>
#include <unordered_set>

#include "content/content_entries.h"
#include "editor/settings_table.h"
#include "editor/value_dialog.h"
#include "editor/value_texts.h"
#include "editor/editor_tree.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/platform.h"
#include "ui/gdi_holders.h"

namespace editor {
namespace {

// Also turns away -1, which the list view gives when no row is selected, so callers can pass the
// selection on as it comes.
bool row_in_range(const EditorState& state, int32_t index) { return index >= 0 && size_t(index) < state.rows.size(); }

// Null when no file is selected or the index lies past the list; callers have to test for it.
const SettingsFileEntry* shown_file(const EditorState& state) {
    if (state.selected_file < 0 || size_t(state.selected_file) >= state.files.size()) return nullptr;
    return &state.files[size_t(state.selected_file)];
}

// Every text and key of a document, byte for byte.
void gather_texts(const JsonValue& value, std::unordered_set<std::string>& texts) {
    if (value.kind == JsonKind::String) texts.insert(value.text);
    for (const JsonValue& item : value.items) gather_texts(item, texts);
    for (const JsonMember& member : value.members) {
        // Keys count like texts, because they are written to the same file in the same encoding.
        texts.insert(member.key);
        gather_texts(member.value, texts);
    }
}

// Which texts that a copy didn't hold it refuses while it isn't UTF-8: any
// typed into the value dialog (which showed the copy's letters as it could),
// else any beyond ASCII (stored in another encoding than its neighbours).
enum class NewTexts { Typed, Brought };

// The cast matters where char is signed: a byte such as 0xE9 would be negative there and pass as
// ASCII.
bool is_ascii(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Whether every text and key of the value is one of the texts, or one that
// the copy may take anew.
bool holds_only(const JsonValue& value, const std::unordered_set<std::string>& texts, NewTexts taken) {
    // The two kinds differ for new ASCII texts. A new "wolf" passes when it was brought in by a
    // command, but is refused when it was typed into the value dialog.
    const auto held = [&](const std::string& text) {
        return texts.count(text) || (taken == NewTexts::Brought && is_ascii(text));
    };
    if (value.kind == JsonKind::String && !held(value.text)) return false;
    for (const JsonValue& item : value.items)
        if (!holds_only(item, texts, taken)) return false;
    for (const JsonMember& member : value.members)
        if (!held(member.key) || !holds_only(member.value, texts, taken)) return false;
    return true;
}

// Makes a change to the shown file's documents and saves them. A copy that
// isn't saved as UTF-8 takes no text of the kind given that it didn't hold:
// the game's or a typed one would stand in another encoding than its
// neighbours, or for letters the editor couldn't show. Such a change is
// undone, nothing is written, and the player is told which file and why.
// Its numbers, switches and deletions still go, its texts kept byte for byte.
void change_and_save(EditorState& state, const std::function<bool()>& change,
                     NewTexts refused_texts = NewTexts::Brought) {
    SettingsDocument& document = state.document;
    // Judged before the change runs, so that the new text itself has no say in whether the copy
    // counts as UTF-8.
    const bool mod_utf8 = texts_are_utf8(document.mod), english_utf8 = texts_are_utf8(document.mod_en);
    // Kept to be put back only while a copy isn't UTF-8.
    const JsonValue mod_before = mod_utf8 && english_utf8 ? JsonValue{} : document.mod;
    const JsonValue english_before = mod_utf8 && english_utf8 ? JsonValue{} : document.mod_en;
    // A change that answers false has done nothing, so nothing is saved and no message appears.
    if (!change()) return;
    // Compares whole documents, not just the changed place: a text that stood anywhere before may
    // now stand somewhere else too. This lets a duplicated entry through with its old texts, and
    // its new id passes if it is ASCII.
    const auto brings_in_a_text = [&](const JsonValue& before, const JsonValue& after) {
        std::unordered_set<std::string> texts;
        gather_texts(before, texts);
        return !holds_only(after, texts, refused_texts);
    };
    std::wstring refused;
    // The mod's copy is checked first, and only one file is named in the message even if both
    // would refuse.
    if (!mod_utf8 && brings_in_a_text(mod_before, document.mod))
        refused = document.path;
    else if (!english_utf8 && brings_in_a_text(english_before, document.mod_en))
        refused = english_copy_path(document.path);
    if (!refused.empty()) {
        // Both documents go back even when only one refused, since a single change can touch the
        // two and they must stay paired.
        document.mod = mod_before;
        document.mod_en = english_before;
        const std::string message = not_utf8_message(refused);
        set_editor_status(state, lang_text("No se pudo guardar: ", "Couldn't save: ") + message, kStatusFailure);
        editor_message_box(state, utf8_to_wide(message), MB_OK | MB_ICONWARNING);
        return;
    }
    const EditorWait wait(state);
    if (save_current_settings_file(state)) refresh_settings_table(state);
}

bool english_array(const JsonValue& value) { return value.kind == JsonKind::Array && is_string_array(value); }

// The limit of 18 digits keeps the number well inside 64 bits, so stoull can't overflow. The flag
// tells a segment that is no index, such as an object's key, from a real index 0.
uint64_t segment_index(const std::string& segment, bool& ok) {
    ok = is_all_digits(segment) && !segment.empty() && segment.size() < 19;
    return ok ? std::stoull(segment) : 0;
}

}  // namespace

// Null means that the row has no fixed choices and its value is edited in the dialog. The shapes
// are static, so the pointer handed out stays valid after the return.
const std::vector<ChoiceEntry>* fixed_choices_for_row(const EditorState& state, const PathSegments& key_path) {
    static const std::vector<ChoiceEntry> world_shapes = {
        {"normal", "Normal", "Normal"},
        {"island", "Isla (tierra hasta su radio y mar alrededor)", "Island (land up to its radius, sea around)"},
        {"flat", "Llano (todo a la misma altura)", "Flat (everything at the same height)"},
    };
    if (key_path.empty()) return nullptr;
    const SettingsFileEntry* file = shown_file(state);
    // The key "shape" has this list in one file only and at any depth, while "temper" below has
    // its list in any file but only as a top-level key.
    if (key_path.back() == "shape" && file && path_key(file->path) == L"world\\generation.json") return &world_shapes;
    if (key_path.size() == 1 && key_path[0] == "temper") return &builtin_choice_list(ChoiceListId::Tempers);
    return nullptr;
}

bool save_current_settings_file(EditorState& state) {
    std::string message;
    // On failure the status line carries the reason, and the saved flag, the tree's mark and the
    // buttons stay as they were.
    if (!save_settings_file(state.mod, state.document, message)) {
        set_editor_status(state, lang_text("No se pudo guardar: ", "Couldn't save: ") + message, kStatusFailure);
        return false;
    }
    state.saved = true;
    // The tree's mark compares the flag it had with the files now on disk:
    // the flag is left for it to set.
    refresh_changed_mark(state);
    // Looked up after refresh_changed_mark, because in_mod decides which of the two messages is
    // true: a save can also end with the mod no longer changing the file.
    const SettingsFileEntry* file = shown_file(state);
    set_editor_status(state, file && file->in_mod
                          ? lang_text("Guardado en tu mod. Para verlo en el juego: «3. Instalar» en la ventana del kit.",
                                      "Saved in your mod. To see it in the game: '3. Install' in the kit window.")
                          : lang_text("Está como en el juego: tu mod ya no cambia este archivo.",
                                      "It's as in the game: your mod no longer changes this file."),
                      kStatusSuccess);
    update_editor_buttons(state);
    return true;
}

void set_english_copy_value(EditorState& state, const SettingsRow& row, const JsonValue& value) {
    set_english_text(state.document, row.key_path, value);
}

// Asks for the same two values that put_game_value needs, and also for a row marked as changed.
// The row menu uses it both to grey the command and to check it again before carrying it out.
bool can_use_game_value(const EditorState& state, const SettingsRow& row) {
    const SettingsDocument& document = state.document;
    return row.changed && game_value_at(document, row.key_path) != nullptr &&
           json_at_segments(document.mod, row.key_path) != nullptr;
}

void change_settings_value(EditorState& state, int32_t row_index) {
    if (!row_in_range(state, row_index)) return;
    // A copy, because the table's rows may be refilled while a dialog is open or after a save.
    const SettingsRow row = state.rows[size_t(row_index)];
    JsonValue* value = const_cast<JsonValue*>(json_at_segments(state.document.mod, row.key_path));
    if (!value || (row.kind != RowKind::Value && row.kind != RowKind::List)) return;

    // A switch has only one other state, so it is flipped and saved at once, without a dialog.
    if (value->kind == JsonKind::Bool) {
        change_and_save(state, [&] {
            value->flag = !value->flag;
            return true;
        });
        return;
    }
    // Only a text gets the menu of choices; a number under the same key goes on to the value
    // dialog.
    const std::vector<ChoiceEntry>* choices =
        value->kind == JsonKind::String ? fixed_choices_for_row(state, row.key_path) : nullptr;
    if (choices) {
        // Stays -1 when the menu is closed without a pick or the scripted choice isn't in the
        // list, and then nothing changes.
        int chosen = -1;
        if (!state.capture_path.empty()) {
            // No menu waits for a click in capture mode: a self-check names
            // the choice beforehand.
            for (size_t i = 0; i < choices->size(); ++i)
                if ((*choices)[i].value == state.scripted_choice) chosen = static_cast<int>(i);
        } else {
            ui::ScopedMenu held(CreatePopupMenu());
            HMENU menu = held.get();
            // The ids start at 100 because TrackPopupMenu with TPM_RETURNCMD answers 0 when
            // nothing is picked, so the first choice needs an id other than 0. A pick of 102 is
            // choice 2.
            for (size_t i = 0; i < choices->size(); ++i) {
                const ChoiceEntry& choice = (*choices)[i];
                const UINT flags = MF_STRING | (choice.value == value->text ? MF_CHECKED : 0);
                AppendMenuW(menu, flags, 100 + i,
                            utf8_to_wide(lang_text(choice.label_es.c_str(), choice.label_en.c_str())).c_str());
            }
            RECT cell{};
            // LVM_GETSUBITEMRECT reads its question from the rectangle itself, the column from top
            // and the wanted part from left, and then overwrites it with the cell's bounds. The
            // menu opens under the cell of column 1.
            cell.top = 1;
            cell.left = LVIR_BOUNDS;
            SendMessageW(state.table, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row_index), reinterpret_cast<LPARAM>(&cell));
            POINT corner{cell.left, cell.bottom};
            // The list view answers in its own client coordinates, while TrackPopupMenu takes
            // screen ones.
            ClientToScreen(state.table, &corner);
            const int command = static_cast<int>(
                TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, corner.x, corner.y, 0, state.frame, nullptr));
            held.reset();
            if (command >= 100 && size_t(command - 100) < choices->size()) chosen = command - 100;
        }
        // Picking the choice that is already set saves nothing.
        if (chosen >= 0 && (*choices)[size_t(chosen)].value != value->text)
            change_and_save(state, [&] {
                value->text = (*choices)[size_t(chosen)].value;
                return true;
            });
        return;
    }

    const bool translatable = is_translatable_row(state, row);
    const SettingsDocument& document = state.document;
    // Stays null when there is no English document, when the place has no counterpart, and for an
    // id, which pairs entries and isn't a text to translate.
    const JsonValue* english = nullptr;
    if (document.mod_en.kind != JsonKind::Null && !row.key_path.empty() && row.key_path.back() != "id")
        english = counterpart_by_id(document.mod, document.mod_en, row.key_path);
    const JsonValue* game = game_value_at(document, row.key_path);
    std::wstring value_text = to_multiline_edit_text(row.kind == RowKind::List ? list_value_to_lines(*value)
                                                                                 : value_display_text(*value));
    std::wstring english_text;
    // Starts as an empty list, so that the English lines can be read against something even when
    // there is no English list yet.
    JsonValue english_list = json_value_empty_array();
    if (english && english->kind == JsonKind::String) {
        english_text = to_multiline_edit_text(english->text);
    } else if (english && english_array(*english)) {
        // Kept for the lines left as shown.
        english_list = *english;
        english_text = to_multiline_edit_text(list_value_to_lines(*english));
    }
    // Copied now: the dialog's loop may read the file again under it.
    const GameValue game_value{game != nullptr, settings_value_text(game)};
    // A text confirmed as it was shown keeps the value as it was (its type,
    // its digits, a null), whatever the text would read as.
    const std::wstring shown_value_text = value_text, shown_english_text = english_text;

    JsonValue new_value, english_replacement;
    // Runs again after each input that can't be read. value_text and english_text keep what was
    // typed, so the dialog comes back with it instead of the stored value. It is left by the break
    // at the end, by cancelling, by taking the game's value, or when the place is gone.
    for (;;) {
        bool use_game = false;
        if (!edit_value_dialog(state, row, translatable, game_value, value_text, english_text, use_game)) return;
        // The pointer from before the dialog may no longer point into the document, so the place
        // is looked up again on every round. If it has gone, the command ends without a change.
        value = const_cast<JsonValue*>(json_at_segments(state.document.mod, row.key_path));
        if (!value) return;
        // The game's value wins over anything typed in the two fields, which aren't even read.
        if (use_game) {
            change_and_save(state, [&] { return put_game_value(state.document, row.key_path); });
            return;
        }
        if (value_text == shown_value_text) {
            // Takes the value as it stands now, so that an edit of the English text alone writes
            // the same value back.
            new_value = *value;
        } else if (row.kind == RowKind::List) {
            std::string message;
            if (!parse_list_lines(value_text, *value, new_value, message)) {
                editor_message_box(state, utf8_to_wide(message), MB_OK | MB_ICONWARNING);
                continue;
            }
        } else if (value->kind == JsonKind::Number) {
            double number = 0;
            if (!parse_number_wide(value_text, number)) {
                editor_message_box(state, lang_text_wide("Tiene que ser un número (por ejemplo 12 o 0.5).",
                                                  "It must be a number (for example 12 or 0.5)."),
                                   MB_OK | MB_ICONWARNING);
                continue;
            }
            new_value = typed_number_value(value_text, number);
        } else {
            new_value = json_value_string(edit_text_to_utf8(value_text));
        }
        if (translatable && english_text != shown_english_text) {
            // Null until a text has been read. An English field that was emptied therefore takes
            // the English text out of the mod instead of storing an empty one.
            english_replacement = JsonValue{};
            if (row.kind == RowKind::List) {
                JsonValue lines;
                std::string message;
                if (!parse_list_lines(english_text, english_list, lines, message)) {
                    editor_message_box(state, utf8_to_wide(message), MB_OK | MB_ICONWARNING);
                    continue;
                }
                // A list without any lines counts as emptied too and leaves the replacement null.
                if (!lines.items.empty()) english_replacement = lines;
            } else if (!english_text.empty()) {
                english_replacement = json_value_string(edit_text_to_utf8(english_text));
            }
        }
        break;
    }
    const bool english_changed = translatable && english_text != shown_english_text;
    // Confirming the dialog without touching either field saves nothing.
    if (value_text == shown_value_text && !english_changed) return;
    // The pointer captured here comes from the lookup of the last round. Each message box in the
    // loop is followed by another round and thus another lookup, so no message loop has run since.
    change_and_save(
        state,
        [&] {
            *value = new_value;
            if (english_changed) set_english_copy_value(state, row, english_replacement);
            return true;
        },
        NewTexts::Typed);
}

void settings_row_menu(EditorState& state, int32_t row_index, POINT screen_point) {
    if (!row_in_range(state, row_index)) return;
    const SettingsRow row = state.rows[size_t(row_index)];
    ui::ScopedMenu held(CreatePopupMenu());
    HMENU menu = held.get();
    // Counts the commands added so far: it decides whether a separator is needed before the next
    // group and whether there is a menu to show at all.
    int items = 0;
    const bool editable = row.kind == RowKind::Value || row.kind == RowKind::List;
    if (editable) {
        AppendMenuW(menu, MF_STRING, kChangeValueCommand, lang_text_wide("Cambiar…", "Change…").c_str());
        // Greyed rather than left out when the row can't take the game's value.
        AppendMenuW(menu, MF_STRING | (can_use_game_value(state, row) ? 0 : MF_GRAYED), kUseGameValueCommand,
                    lang_text_wide("Poner el valor del juego", "Use the game's value").c_str());
        items += 2;
    }
    const JsonValue* value = json_at_segments(state.document.mod, row.key_path);
    // An empty list of plain values could also be filled through the dialog, so adding is offered
    // here only when the shape of an entry is known. A Records row is offered it in any case, and
    // edit_settings_list explains when it can't be done.
    const bool empty_list = row.kind == RowKind::List && value && value->kind == JsonKind::Array &&
                            value->items.empty() && list_entry_template(state, row).kind != JsonKind::Null;
    if (row.kind == RowKind::Records || empty_list) {
        if (items) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, kAddEntryCommand,
                    lang_text_wide("Añadir una entrada (copia de la última)", "Add an entry (copy of the last one)").c_str());
        ++items;
    }
    if (row.list_entry) {
        if (items) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, kDuplicateEntryCommand,
                    lang_text_wide("Duplicar esta entrada", "Duplicate this entry").c_str());
        AppendMenuW(menu, MF_STRING, kDeleteEntryCommand, lang_text_wide("Borrar esta entrada", "Delete this entry").c_str());
        items += 2;
    }
    // Stays 0 when the menu has no items or is closed without a pick, and the switch then does
    // nothing.
    int command = 0;
    if (items)
        command = static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen_point.x, screen_point.y, 0,
                                                  state.frame, nullptr));
    held.reset();
    switch (command) {
        case kChangeValueCommand: change_settings_value(state, row_index); break;
        case kDuplicateEntryCommand:
        case kDeleteEntryCommand:
        // The three list commands share one function, which tells them apart by the command's id.
        case kAddEntryCommand: edit_settings_list(state, row_index, command); break;
        case kUseGameValueCommand:
            // Checked again because the menu ran a message loop after the item was greyed or not.
            if (can_use_game_value(state, row)) change_and_save(state, [&] { return put_game_value(state.document, row.key_path); });
            break;
        default: break;
    }
}

// Gives an entry to start an empty list with, or a null value when its shape isn't known. Only the
// list under "items" in the starting kit has one: a single stick, as {"id":"stick","count":1}.
JsonValue list_entry_template(const EditorState& state, const SettingsRow& row) {
    const SettingsFileEntry* file = shown_file(state);
    if (!file || path_key(file->path) != L"player\\starting_kit.json" || row.key_path.empty() ||
        row.key_path.back() != "items")
        return {};
    JsonValue entry = json_value_empty_object();
    json_at_key(entry, "id") = json_value_string("stick");
    json_at_key(entry, "count") = json_value_number(1);
    return entry;
}

void edit_settings_list(EditorState& state, int32_t row_index, int command) {
    if (!row_in_range(state, row_index)) return;
    const SettingsRow row = state.rows[size_t(row_index)];
    SettingsDocument& document = state.document;
    PathSegments list_path;
    uint64_t index = 0;
    // For adding, the row is the list itself, so its path is used whole. For duplicating and
    // deleting, the row is the entry, and its last segment is the index: items/3 means entry 3 of
    // the list at "items".
    if (command == kAddEntryCommand) {
        list_path = row.key_path;
        JsonValue* list = const_cast<JsonValue*>(json_at_segments(document.mod, list_path));
        if (!list || list->kind != JsonKind::Array) return;
        // There is no last entry to copy here, so the template takes its place.
        if (list->items.empty()) {
            const JsonValue entry = list_entry_template(state, row);
            if (entry.kind == JsonKind::Null) {
                editor_message_box(state, lang_text_wide("Esta lista está vacía y no sé cómo es una entrada suya: añádela con "
                                                  "«Abrir su archivo».",
                                                  "This list is empty and I don't know what its entries look like: add "
                                                  "one with 'Open its file'."),
                                   MB_OK | MB_ICONINFORMATION);
                return;
            }
            change_and_save(state, [&] {
                list->items.push_back(entry);
                return true;
            });
            return;
        }
        // Adding is duplicating the last entry: in a list of four, index 3 is copied and the copy
        // lands at index 4, with a new id if the original has one.
        index = list->items.size() - 1;
    } else if (command == kDuplicateEntryCommand || command == kDeleteEntryCommand) {
        // A row that isn't an entry of a list has no index in its path, so it can't be duplicated
        // or deleted.
        if (!row.list_entry || row.key_path.empty()) return;
        bool ok = false;
        index = segment_index(row.key_path.back(), ok);
        if (!ok) return;
        list_path.assign(row.key_path.begin(), row.key_path.end() - 1);
    } else {
        return;
    }
    const JsonValue* list = json_at_segments(document.mod, list_path);
    // Common to all commands: the row's index may lie past the end of the list as it stands now.
    if (!list || list->kind != JsonKind::Array || index >= list->items.size()) return;
    // A copy, so that it can still be compared with the document after the question, when the list
    // may be another one.
    const JsonValue entry = list->items[index];
    if (command == kDeleteEntryCommand) {
        const std::string label = list_entry_label(entry, index);
        const std::wstring question =
            utf8_to_wide(lang_text("¿Borrar «", "Delete '") + label + lang_text("» de esta lista?", "' from this list?"));
        if (editor_message_box(state, question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        // The question ran a message loop, in which the file may have been
        // read again: the entry asked about must still stand at its place.
        list = json_at_segments(state.document.mod, list_path);
        if (!list || list->kind != JsonKind::Array || index >= list->items.size() ||
            !json_equal(list->items[index], entry))
            return;
    }
    // Hands over the path and the index instead of the list's pointer, and change_list_entry looks
    // the list up itself. If it finds no such entry it answers false, and nothing is saved.
    change_and_save(state, [&] {
        return change_list_entry(state.document, list_path, index,
                                 command == kDeleteEntryCommand ? ListEntryChange::Delete : ListEntryChange::Duplicate);
    });
}

void ask_revert_settings_file(EditorState& state) {
    const SettingsFileEntry* file = shown_file(state);
    // A file that the mod doesn't hold is already the game's, so there is nothing to ask.
    if (!file || !file->in_mod) return;
    // Copied before the question, whose message loop may refill the list of files.
    const std::wstring path = file->path;
    const std::wstring question = utf8_to_wide(
        lang_text("¿Dejar «", "Put '") + file->title +
        lang_text("» como en el juego? Se pierde lo que cambiaste en este archivo.",
                  "' back as in the game? What you changed in this file is lost."));
    if (editor_message_box(state, question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    const EditorWait wait(state);
    std::string message;
    // If the revert fails, the open document and the table stay as they are.
    if (!revert_settings_file(state.mod, path, message)) {
        set_editor_status(state, message, kStatusFailure);
        return;
    }
    // Read again after the revert, since the document in memory still holds the changes just given
    // up.
    open_settings_file(state.environment, state.mod, path, state.document, message);
    // Goes through the common save so that the saved flag, the tree's mark, the buttons and the
    // status line end up as after any other change.
    save_current_settings_file(state);
    fill_settings_table(state, -1, 0);
}

// True means that the notification was dealt with and that result is the answer for the window
// procedure. Without a selected file, or for another control, it is left to the caller.
bool handle_settings_table_notify(EditorState& state, const NMHDR* header, LRESULT& result) {
    if (!state.table || header->hwndFrom != state.table || state.selected_file < 0) return false;
    result = 0;
    // Searching from -1 starts before the first row. The answer is -1 when nothing is selected.
    const auto selected = [&] {
        return static_cast<int32_t>(SendMessageW(state.table, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    };
    switch (header->code) {
        case NM_CUSTOMDRAW:
            // The list view acts on this answer while it draws, so it has to be passed back; the
            // other cases leave it at 0.
            result = settings_table_custom_draw(state, reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(header)));
            return true;
        case NM_DBLCLK: {
            const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
            // A double click below the last row comes with an item of -1.
            if (activate->iItem >= 0) change_settings_value(state, activate->iItem);
            return true;
        }
        case NM_RCLICK: {
            const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
            POINT cursor{};
            GetCursorPos(&cursor);
            if (activate->iItem >= 0) settings_row_menu(state, activate->iItem, cursor);
            return true;
        }
        case LVN_KEYDOWN: {
            const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(header);
            const int32_t row = selected();
            // The row isn't tested here, because change_settings_value ignores -1 itself. The menu
            // key below needs the test, since it asks the table for the row's bounds.
            if (key->wVKey == VK_F2 || key->wVKey == VK_SPACE) {
                change_settings_value(state, row);
            } else if (key->wVKey == VK_APPS && row >= 0) {
                RECT bounds{};
                // LVM_GETITEMRECT reads the wanted part from left before it fills the rectangle
                // in. A menu opened by key has no click to go by, so it appears at the lower edge
                // of the row, a little way in.
                bounds.left = LVIR_SELECTBOUNDS;
                SendMessageW(state.table, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
                POINT corner{bounds.left + scale_for_dpi(state, 20), bounds.bottom};
                ClientToScreen(state.table, &corner);
                settings_row_menu(state, row, corner);
            }
            return true;
        }
        default:
            return false;
    }
}

bool handle_settings_table_command(EditorState& state, WPARAM wparam) {
    // A dialog-style message loop turns Enter into IDOK (or the default
    // button's command) and never lets the table see the key.
    const int id = LOWORD(wparam);
    if ((id != IDOK && id != kSaveButtonId) || !state.table || state.selected_file < 0) return false;
    // With the focus elsewhere the command isn't meant for a row, so false leaves it to the
    // caller, and the Save button keeps its own meaning.
    if (GetFocus() != state.table) return false;
    // Enter thus does the same as F2 or a double click on the selected row, and nothing when no
    // row is selected.
    change_settings_value(state, 
        static_cast<int32_t>(SendMessageW(state.table, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)));
    return true;
}

}  // namespace editor
