#include "editor/editor_self_check.h"

#include <commctrl.h>

#include "content/content_entries.h"
#include "editor/choice_combo.h"
#include "editor/editor_state.h"
#include "editor/settings_selftest.h"
#include "editor/editor_tree.h"
#include "editor/form_pane.h"
#include "editor/value_texts.h"
#include "foundation/platform.h"
#include "ui/window_capture.h"

namespace editor {
namespace {
void write_report_and_close(const EditorState& state, const std::string& report) {
    write_whole_file(state.capture_path + L".txt", report);
    DestroyWindow(state.frame);
}

void capture_and_close(const EditorState& state) {
    RedrawWindow(state.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ui::save_window_capture(state.frame, state.capture_path);
    DestroyWindow(state.frame);
}

// Whether an entry before it in the list has the same kind, path and id:
// the content files find an object by its id, so such a twin's object can't
// be told from the first one's and is never written back.
bool has_earlier_twin(const std::vector<ContentEntry>& entries, size_t index) {
    for (size_t i = 0; i < index; ++i)
        if (entries[i].kind == entries[index].kind && entries[i].path == entries[index].path &&
            entries[i].id == entries[index].id)
            return true;
    return false;
}

// Every entry opened in its form, read back and written again.
void round_trip_every_entry(EditorState& state) {
    std::string report;
    const std::vector<ContentEntry> walked = state.entries;
    for (size_t i = 0; i < walked.size(); ++i) {
        const ContentEntry entry = walked[i];
        std::string failure;
        const int32_t index = find_entry_again(walked, int32_t(i), state.entries, entry.id);
        if (index < 0) {
            failure = "ya no está en la lista";
        } else if (has_earlier_twin(walked, i)) {
            failure = "otra cosa del mismo archivo tiene el mismo id";
        } else {
            select_content_entry(state, index);
            if (state.selected_entry < 0) {
                failure = state.status_text;
            } else {
                state.dirty = true;
                if (read_entry_form(state, failure))
                    save_content_entry(state.mod, entry, state.entry_json, state.entry_english, failure);
            }
        }
        report += (failure.empty() ? "ok\t" : "MAL\t") + wide_to_utf8(entry.path) + "\t" + entry.id;
        if (!failure.empty()) report += "\t" + failure;
        report += "\n";
        state.dirty = false;
        reload_content_list(state);
    }
    write_report_and_close(state, report);
}

void set_input_text(EditorState& state, const char* key, bool english, const wchar_t* text) {
    if (HWND input = find_form_control(state, key, english)) SetWindowTextW(input, text);
}

std::string number_or_missing(const JsonValue* value) {
    return value && value->kind == JsonKind::Number ? format_number(value->number) : std::string("?");
}

// A creature changed through its form, saved, and read back from its files.
void change_a_creature(EditorState& state) {
    std::string report;
    int32_t index = -1;
    for (size_t i = 0; i < state.entries.size() && index < 0; ++i)
        if (state.entries[i].kind == ContentKind::Creature) index = int32_t(i);
    if (index < 0) return write_report_and_close(state, report);
    const ContentEntry entry = state.entries[size_t(index)];
    select_content_entry(state, index);
    set_input_text(state, "stats.health", false, L"120");
    set_input_text(state, "stats.damage", false, L"7,5");
    set_input_text(state, "name", true, L"Ash Boar II");
    if (HWND biomes = find_form_control(state, "spawn.biomes", false)) {
        LVITEMW item{};
        item.stateMask = LVIS_STATEIMAGEMASK;
        item.state = INDEXTOSTATEIMAGEMASK(2);
        SendMessageW(biomes, LVM_SETITEMSTATE, 6, LPARAM(&item));
    }
    int table_field = -1;
    for (size_t f = 0; f < state.field_defs.size(); ++f)
        if (state.field_defs[f].kind == FieldKind::Table) table_field = int(f);
    if (table_field >= 0) {
        SendMessageW(state.form_pane, WM_COMMAND, MAKEWPARAM(9000 + table_field, 0), 0);
        SendMessageW(state.form_pane, WM_COMMAND, MAKEWPARAM(5000 + 100 * table_field, 0), 0);
    }
    report += std::string("sucio ") + (state.dirty ? "si" : "no") + "\n";
    save_current_entry(state, true);
    JsonValue object, english;
    std::string message;
    load_content_entry(state.mod, entry, object, english, message);
    report += "vida " + number_or_missing(json_find_path(object, "stats.health")) + "\n";
    report += "dano " + number_or_missing(json_find_path(object, "stats.damage")) + "\n";
    report += "ingles " + json_string_or(english, "name", "") + "\n";
    report += "biomas ";
    if (const JsonValue* biomes = json_find_path(object, "spawn.biomes"); biomes && biomes->kind == JsonKind::Array)
        for (const JsonValue& biome : biomes->items)
            report += (biome.kind == JsonKind::String ? biome.text : std::string()) + ",";
    report += "\nbotin ";
    if (const JsonValue* loot = json_find_path(object, "loot"); loot && loot->kind == JsonKind::Array)
        for (const JsonValue& drop : loot->items)
            report += json_string_or(drop, "item", "") + ":" + format_number(json_number_or(drop, "chance", -1)) + ",";
    report += "\n";
    write_report_and_close(state, report);
}

// Shows the first entry of the kind, with its tree node selected; false when
// the mod has none.
bool select_first_of_kind(EditorState& state, ContentKind kind) {
    for (size_t i = 0; i < state.entries.size(); ++i) {
        if (state.entries[i].kind != kind) continue;
        state.busy = true;
        fill_editor_tree(state, int32_t(i));
        state.busy = false;
        select_content_entry(state, int32_t(i));
        return true;
    }
    return false;
}

// The texts of the form's static controls (title, labels, headings, notes),
// one a line, then what each drop-down list shows of its choice, written
// beside the picture: what the picture shows in words.
void write_form_texts(const EditorState& state) {
    std::string texts;
    std::string choices;
    for (HWND window : state.form_windows) {
        wchar_t class_name[16] = {};
        GetClassNameW(window, class_name, 16);
        if (lstrcmpiW(class_name, L"Static") == 0) texts += wide_to_utf8(get_window_text(window)) + "\n";
        if (lstrcmpiW(class_name, L"ComboBox") == 0) choices += wide_to_utf8(choice_field_text(window)) + "\n";
    }
    write_whole_file(state.capture_path + L".txt", texts + choices);
}

// A picture of the first entry of one kind; "abajo" shows the first item,
// then the first creature when there is one, scrolled down two pages.
void capture_a_form(EditorState& state) {
    select_first_of_kind(state, state.capture.form_kind);
    if (state.capture.action == ui::CaptureAction::EditorFormBelow) {
        select_first_of_kind(state, ContentKind::Creature);
        for (int i = 0; i < 2; ++i) SendMessageW(state.form_pane, WM_VSCROLL, SB_PAGEDOWN, 0);
    }
    write_form_texts(state);
    capture_and_close(state);
}
}  // namespace

HWND find_form_control(const EditorState& state, const std::string& key, bool english) {
    for (const FormControl& control : state.form_controls) {
        if (control.row >= 0 || control.field_index >= state.field_defs.size()) continue;
        const FieldDef& field = state.field_defs[control.field_index];
        if (field.key == key && field.english == english) return control.window;
    }
    return nullptr;
}

void run_editor_self_check(EditorState& state) {
    if (state.capture.action == ui::CaptureAction::EditorRoundTrip) return round_trip_every_entry(state);
    if (state.capture.action == ui::CaptureAction::EditorChanges) return change_a_creature(state);
    std::string report;
    switch (run_settings_selftest(state, report)) {
        case SettingsSelftest::Report: return write_report_and_close(state, report);
        case SettingsSelftest::CaptureEditor:
            // What the picture shows in words, beside it.
            write_whole_file(state.capture_path + L".txt", report);
            return capture_and_close(state);
        case SettingsSelftest::Done: DestroyWindow(state.frame); return;
        case SettingsSelftest::NotMine: break;
    }
    capture_a_form(state);
}

}  // namespace editor
