#pragma once
// The four fonts the main window lends the editor, made at one DPI and
// deleted at the end of a test.
#include <windows.h>

#include "editor/editor_ui_context.h"

struct EditorFonts {
    HFONT body, semibold, title, small;
    explicit EditorFonts(int dpi = 96)
        : body(make(10, FW_NORMAL, dpi)), semibold(make(10, FW_SEMIBOLD, dpi)), title(make(15, FW_SEMIBOLD, dpi)),
          small(make(9, FW_NORMAL, dpi)) {}
    ~EditorFonts() {
        for (HFONT font : {body, semibold, title, small}) DeleteObject(font);
    }
    EditorFonts(const EditorFonts&) = delete;
    EditorFonts& operator=(const EditorFonts&) = delete;
    void lend(editor::EditorUiContext& context) const {
        context.font_body = body;
        context.font_semibold = semibold;
        context.font_title = title;
        context.font_small = small;
    }

private:
    static HFONT make(int points, int weight, int dpi) {
        return CreateFontW(-MulDiv(points, dpi, 72), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                           CLEARTYPE_QUALITY, 0, L"Segoe UI");
    }
};
