#include "editor/settings_selftest.h"

#include "editor/editor_state.h"
#include "editor/settings_editing.h"
#include "editor/settings_table.h"
#include "editor/window_hooks.h"
#include "content/content_files.h"
#include "foundation/name_rules.h"
#include "foundation/platform.h"

namespace {

size_t array_length(const JsonValue& document, const PathSegments& segments) {
    const JsonValue* list = json_at_segments(document, segments);
    return list && list->kind == JsonKind::Array ? list->items.size() : 0;
}

const char* copy_word(bool copy) { return copy ? "copia" : "sin-copia"; }

bool row_changed(int32_t row) {
    const EditorState& state = active_editor();
    return row >= 0 && size_t(row) < state.rows.size() && state.rows[size_t(row)].changed;
}

void table_steps(std::string& report) {
    EditorState& state = active_editor();
    if (select_settings_file_by_path(L"world\\danger.json")) {
        const size_t before = array_length(state.document.mod, {"bands"});
        edit_settings_list(find_settings_row({"bands", "1"}), kDuplicateEntryCommand);
        const size_t after = array_length(state.document.mod, {"bands"});
        report += "duplicar " + std::to_string(before) + "->" + std::to_string(after) + " " +
                  copy_word(mod_file_exists(L"world\\danger.json")) + "\n";
        const JsonValue* english = state.document.mod_en.kind == JsonKind::Null
                                       ? nullptr
                                       : counterpart_by_id(state.document.mod, state.document.mod_en, {"bands", "2", "name"});
        report += "ingles-duplicado " +
                  (english && english->kind == JsonKind::String ? english->text : std::string("?")) + "\n";
        edit_settings_list(find_settings_row({"bands", "2"}), kDeleteEntryCommand);
        const size_t left = array_length(state.document.mod, {"bands"});
        report += "borrar " + std::to_string(left) + " " + copy_word(mod_file_exists(L"world\\danger.json")) +
                  (mod_file_exists(L"lang\\en\\world\\danger.json") ? " copia-en" : " sin-copia-en") + "\n";
    } else {
        report += "MAL no abre danger.json\n";
    }
    if (select_settings_file_by_path(L"world\\time.json")) {
        const int32_t storm = find_settings_row({"sleepInStorm"});
        change_settings_value(storm);
        report += std::string("sino ") + copy_word(mod_file_exists(L"world\\time.json")) +
                  " cambiado=" + (row_changed(storm) ? "si" : "no") + "\n";
        change_settings_value(storm);
        report += std::string("sino-otra-vez ") + copy_word(mod_file_exists(L"world\\time.json")) + "\n";
        const int32_t minutes = find_settings_row({"dayMinutes"});
        if (JsonValue* value = const_cast<JsonValue*>(json_at_segments(state.document.mod, {"dayMinutes"})))
            *value = json_value_number(45);
        save_current_settings_file();
        refill_table_after_change();
        report += std::string("minutos ") + copy_word(mod_file_exists(L"world\\time.json")) +
                  " cambiado=" + (row_changed(minutes) ? "si" : "no") + "\n";
        ask_revert_settings_file();
        report += std::string("como-en-el-juego ") + copy_word(mod_file_exists(L"world\\time.json")) + "\n";
    } else {
        report += "MAL no abre time.json\n";
    }
    report += "archivos " + std::to_string(state.files.size()) + "\n";
}

void shape_steps(std::string& report) {
    EditorState& state = active_editor();
    if (!select_settings_file_by_path(L"world\\generation.json")) {
        report += "MAL no sale world\\generation.json\n";
        return;
    }
    int32_t shape = -1;
    for (size_t i = 0; i < state.rows.size(); ++i)
        if (state.rows[i].key_path == PathSegments{"shape"}) shape = static_cast<int32_t>(i);
    change_settings_value(shape);
    const JsonValue* value = json_at_segments(state.document.mod, {"shape"});
    report += "forma " + (value && value->kind == JsonKind::String ? value->text : std::string("?")) + " " +
              copy_word(mod_file_exists(L"world\\generation.json")) + "\n";
    ask_revert_settings_file();
    report += std::string("como-en-el-juego ") + copy_word(mod_file_exists(L"world\\generation.json")) + "\n";
}

}  // namespace

bool select_settings_file_by_path(const std::wstring& path) {
    EditorState& state = active_editor();
    int32_t index = -1;
    for (size_t i = 0; i < state.files.size() && index < 0; ++i)
        if (path_key(state.files[i].path) == path_key(path)) index = static_cast<int32_t>(i);
    if (index < 0) return false;
    state.selected_file = index;
    const EditorWindowHooks& hooks = editor_window_hooks();
    if (hooks.fill_editor_tree) {
        state.busy = true;
        hooks.fill_editor_tree(std::string(), ContentKind::Item);
        state.busy = false;
    }
    if (hooks.select_settings_file)
        hooks.select_settings_file(index);
    else
        show_settings_file(index);
    return state.selected_file == index;
}

int32_t find_settings_row(const PathSegments& segments) {
    const EditorState& state = active_editor();
    for (size_t i = 0; i < state.rows.size(); ++i)
        if (state.rows[i].key_path == segments) return static_cast<int32_t>(i);
    return -1;
}

bool mod_file_exists(const std::wstring& path) {
    return is_file(mod_content_path(active_editor().mod, path));
}

SettingsSelftest run_settings_selftest(const std::string& action, std::string& report) {
    if (action == "editor-tabla") {
        table_steps(report);
        return SettingsSelftest::Report;
    }
    if (action == "editor-forma") {
        shape_steps(report);
        return SettingsSelftest::Report;
    }
    if (action == "editor:valor") {
        if (select_settings_file_by_path(L"world\\danger.json"))
            change_settings_value(find_settings_row({"bands", "0", "name"}));
        return SettingsSelftest::Done;
    }
    if (action.compare(0, 14, "editor:ajuste:") == 0) {
        select_settings_file_by_path(utf8_to_wide(action.substr(14)));
        return SettingsSelftest::CaptureEditor;
    }
    return SettingsSelftest::NotMine;
}
