#pragma once
// The editor's scripted runs over settings files: the steps of the actions
// "editor-tabla", "editor-forma", "editor:valor" and "editor:ajuste:<path>".
// The editor window's capture mode calls run_settings_selftest and then
// writes the report, or captures itself, and closes.
#include <cstdint>
#include <string>

#include "content/settings_documents.h"

enum class SettingsSelftest {
    NotMine,       // some other action
    Report,        // the report is ready to be written
    CaptureEditor, // capture the editor window now
    Done,          // nothing more to do (the value dialog saved its own image)
};

SettingsSelftest run_settings_selftest(const std::string& action, std::string& report);

bool select_settings_file_by_path(const std::wstring& path);
int32_t find_settings_row(const PathSegments& segments);
bool mod_file_exists(const std::wstring& path);
