#pragma once
// The editor driven without a user, in capture mode: pictures of content
// forms and self-tests of the editing paths with a plain-text report.
#include <windows.h>

#include <string>

#include "editor/editor_state.h"

namespace editor {

// Runs the capture action once; every action ends with the editor window
// destroyed.
void run_editor_self_check(EditorState& state);
// The input of a plain field with that key and English flag; null when none.
HWND find_form_control(const EditorState& state, const std::string& key, bool english);

}  // namespace editor
