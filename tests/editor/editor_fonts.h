#pragma once
// The fonts the main window lends the editor, made at one DPI as the program
// makes them, and gone at the end of a test.
#include <windows.h>

#include "editor/editor_ui_context.h"
#include "ui/look.h"

struct EditorFonts {
    ui::FontSet fonts;
    explicit EditorFonts(int dpi = 96) : fonts(ui::make_font_set(dpi)) {}
    void lend(editor::EditorUiContext& context) const {
        context.font_body = fonts.body.get();
        context.font_semibold = fonts.semibold.get();
        context.font_title = fonts.title.get();
        context.font_small = fonts.small_text.get();
    }
};
