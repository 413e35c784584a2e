#pragma once
// The editor's scripted runs over settings files: the steps of the actions
// "editor-tabla", "editor-forma", "editor:valor" and "editor:ajuste:<path>".
// The editor window's capture mode calls run_settings_selftest and then
// writes the report, or captures itself, and closes.
#include <cstdint>
#include <string>

#include "content/settings_documents.h"
#include "editor/editor_state.h"

namespace editor {

enum class SettingsSelftest {
    NotMine,       // some other action
    Report,        // the report is ready to be written
    CaptureEditor, // write the report beside the picture, then capture the editor window
    Done,          // nothing more to do (the value dialog saved its own image)
};

// The settings steps of the editor's capture action (state.capture).
SettingsSelftest run_settings_selftest(EditorState& state, std::string& report);

// Shows the settings file at that path (any letter case) with its tree node
// selected; false when the editor has no such file.
bool select_settings_file_by_path(EditorState& state, const std::wstring& path);
int32_t find_settings_row(const EditorState& state, const PathSegments& segments);
bool mod_file_exists(const EditorState& state, const std::wstring& path);

}  // namespace editor
