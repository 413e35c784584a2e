/*
 * Holds one copy of the hooks; each set call replaces them all.
 */
#include "editor/window_hooks.h"

namespace {
EditorWindowHooks g_hooks;  // window thread only
}  // namespace

void set_editor_window_hooks(const EditorWindowHooks& hooks) { g_hooks = hooks; }

const EditorWindowHooks& editor_window_hooks() { return g_hooks; }
