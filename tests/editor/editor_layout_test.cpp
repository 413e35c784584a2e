// Where the editor window's parts sit, worked out by hand for its design
// size at 96 and 144 DPI, and the rules every size keeps.
#include "editor/editor_layout.h"

#include <gtest/gtest.h>

#include <string>

using namespace editor;

namespace {

TEST(EditorLayout, WorkedDesignSizeAt96And144Dpi) {
    const struct {
        int32_t width, height, dpi;
        PixelRect tree, add, remove, form, title, info, table, close, save, undo, open, status;
    } cases[] = {
        // 1080 x 760 less the frame; the footer row centred in its 52 units.
        {1064, 721, 96, {12, 72, 270, 541}, {12, 629, 157, 32}, {177, 629, 105, 32}, {294, 72, 758, 585},
         {294, 72, 758, 26}, {294, 102, 758, 104}, {294, 214, 758, 443}, {942, 679, 110, 32},
         {824, 679, 110, 32}, {666, 679, 150, 32}, {508, 679, 150, 32}, {12, 685, 484, 22}},
        {1596, 1082, 144, {18, 108, 405, 812}, {18, 944, 235, 48}, {265, 944, 158, 48}, {441, 108, 1137, 878},
         {441, 108, 1137, 39}, {441, 153, 1137, 156}, {441, 321, 1137, 665}, {1413, 1019, 165, 48},
         {1236, 1019, 165, 48}, {999, 1019, 225, 48}, {762, 1019, 225, 48}, {18, 1028, 726, 33}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        const EditorLayout l = editor_layout(c.width, c.height, c.dpi);
        EXPECT_EQ(l.tree, c.tree);
        EXPECT_EQ(l.add_button, c.add);
        EXPECT_EQ(l.delete_button, c.remove);
        EXPECT_EQ(l.form_pane, c.form);
        EXPECT_EQ(l.table_title, c.title);
        EXPECT_EQ(l.table_info, c.info);
        EXPECT_EQ(l.table, c.table);
        EXPECT_EQ(l.close_button, c.close);
        EXPECT_EQ(l.save_button, c.save);
        EXPECT_EQ(l.undo_button, c.undo);
        EXPECT_EQ(l.open_button, c.open);
        EXPECT_EQ(l.status_line, c.status);
    }
}

int32_t right(const PixelRect& r) { return r.x + r.width; }
int32_t bottom(const PixelRect& r) { return r.y + r.height; }

// From the smallest window the user can drag to up to a large one: every
// part inside the client area, none over another, the right side's parts
// ending together.
TEST(EditorLayout, EverySizeKeepsThePartsApart) {
    const struct {
        int32_t width, height, dpi;
    } cases[] = {{844, 521, 96}, {1064, 721, 96}, {1904, 1001, 96}, {1274, 801, 144},
                 {1596, 1082, 144}, {2544, 1521, 144}, {1059, 661, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.dpi));
        const EditorLayout l = editor_layout(c.width, c.height, c.dpi);
        const PixelRect all[] = {l.tree,  l.add_button,  l.delete_button, l.form_pane,   l.table_title,
                                  l.table_info, l.table, l.status_line, l.open_button, l.undo_button,
                                  l.save_button, l.close_button};
        for (const PixelRect& part : all) {
            EXPECT_GT(part.width, 0);
            EXPECT_GT(part.height, 0);
            EXPECT_GE(part.x, 0);
            EXPECT_GE(part.y, editor_header(c.width, c.dpi).band.height) << "below the header band";
            EXPECT_LE(right(part), c.width);
            EXPECT_LE(bottom(part), c.height);
        }
        // The left column over its buttons, beside the right side.
        EXPECT_LT(bottom(l.tree), l.add_button.y);
        EXPECT_LT(right(l.add_button), l.delete_button.x);
        EXPECT_EQ(right(l.delete_button), right(l.tree));
        EXPECT_LT(right(l.tree), l.form_pane.x);
        // The table under its title and information box, ending with the form.
        EXPECT_LT(bottom(l.table_title), l.table_info.y);
        EXPECT_LT(bottom(l.table_info), l.table.y);
        EXPECT_EQ(bottom(l.table), bottom(l.form_pane));
        // The footer below both columns: the status line, then the buttons.
        EXPECT_LT(bottom(l.form_pane), l.close_button.y);
        EXPECT_LT(bottom(l.add_button), l.close_button.y);
        EXPECT_LT(right(l.status_line), l.open_button.x);
        EXPECT_LT(right(l.open_button), l.undo_button.x);
        EXPECT_LT(right(l.undo_button), l.save_button.x);
        EXPECT_LT(right(l.save_button), l.close_button.x);
        EXPECT_EQ(right(l.close_button), right(l.form_pane)) << "one margin from the right edge";
    }
}

TEST(EditorLayout, HeaderBandAndWindowSizes) {
    const EditorHeader header = editor_header(1596, 144);
    EXPECT_EQ(header.band, (PixelRect{0, 0, 1596, 90}));
    EXPECT_EQ(header.icon, (PixelRect{18, 18, 54, 54}));
    EXPECT_EQ(header.text_left, 90);
    EXPECT_EQ(header.title_top, 12);
    EXPECT_EQ(header.subtitle_top, 54);
    EXPECT_EQ(editor_design_size(96), (PixelRect{0, 0, 1080, 760}));
    EXPECT_EQ(editor_design_size(144), (PixelRect{0, 0, 1620, 1140}));
    // Centred in the work area, and never larger than it.
    EXPECT_EQ(editor_placement({0, 0, 1920, 1040}, 96), (PixelRect{420, 140, 1080, 760}));
    EXPECT_EQ(editor_placement({0, 40, 1366, 728}, 144), (PixelRect{0, 40, 1366, 728}));
    EXPECT_EQ(editor_minimum_size(1920, 1040, 144), (PixelRect{0, 0, 1290, 840}));
    EXPECT_EQ(editor_minimum_size(800, 500, 96), (PixelRect{0, 0, 800, 500}));
}

}  // namespace
