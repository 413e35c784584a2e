// Where the main window's controls sit, worked out by hand for the sizes
// below, and the window's own size limits.
#include <gtest/gtest.h>

#include "app/window/window_geometry.h"
#include "ui/scale.h"

namespace {
using namespace app;

// At 96 DPI a unit is one pixel, so these numbers show the design itself. The left column starts
// at the margin of 14 and is 300 wide, so the right one starts at 14 + 300 + 14 = 328 and ends at
// 1044 - 14 = 1030. Both columns end at 681 - 48 - 14 = 619, one margin above the footer.
TEST(MainWindowLayout, WorkedSizesAt96Dpi) {
    const MainWindowLayout l = layout_for_client(1044, 681, 96, 17);
    EXPECT_EQ(l.my_mods_label, (PixelRect{14, 84, 300, 22}));
    // The list takes the height the fixed controls leave: it starts at 84 + 22 + 4 = 110 and ends
    // at 471, 10 above the create button.
    EXPECT_EQ(l.mod_list, (PixelRect{14, 110, 300, 361}));
    EXPECT_EQ(l.create_button, (PixelRect{14, 481, 300, 60}));
    EXPECT_EQ(l.add_button, (PixelRect{14, 549, 300, 32}));
    EXPECT_EQ(l.open_my_mods_button, (PixelRect{14, 587, 300, 32}));
    EXPECT_EQ(l.edit_button, (PixelRect{328, 184, 169, 64}));
    EXPECT_EQ(l.check_button, (PixelRect{505, 184, 169, 64}));
    EXPECT_EQ(l.install_button, (PixelRect{682, 184, 169, 64}));
    // Three gaps of 8 leave 702 - 24 = 678 for four buttons: 169 each with 2 over, which go to
    // this one so that the row ends at 1030.
    EXPECT_EQ(l.play_button, (PixelRect{859, 184, 171, 64}));
    EXPECT_EQ(l.report_pane, (PixelRect{328, 260, 702, 359}));
    // The footer buttons line up against the right edge with gaps of 8: 1030 - 90 = 940, 940 - 8 -
    // 130 = 802, 802 - 8 - 150 = 644.
    EXPECT_EQ(l.game_button, (PixelRect{644, 642, 150, 30}));
    EXPECT_EQ(l.field_guide_button, (PixelRect{802, 642, 130, 30}));
    EXPECT_EQ(l.help_button, (PixelRect{940, 642, 90, 30}));
    EXPECT_EQ(l.footer_line, (PixelRect{14, 648, 476, 20}));
    EXPECT_EQ(l.progress_bar, (PixelRect{498, 650, 120, 14}));
    EXPECT_EQ(l.detail_title, (PixelRect{328, 80, 386, 34}));
    EXPECT_EQ(l.open_folder_button, (PixelRect{722, 84, 150, 30}));
    EXPECT_EQ(l.remove_button, (PixelRect{880, 84, 150, 30}));
    EXPECT_EQ(l.rename_button, (PixelRect{860, 118, 170, 26}));
    EXPECT_EQ(l.share_button, (PixelRect{860, 148, 170, 26}));
    EXPECT_EQ(l.detail_line1, (PixelRect{328, 116, 524, 20}));
    EXPECT_EQ(l.detail_line2, (PixelRect{328, 136, 524, 20}));
    EXPECT_EQ(l.status_line, (PixelRect{328, 156, 524, 20}));
    EXPECT_EQ(l.name_column_width, 171);
    EXPECT_EQ(l.status_column_width, 108);
}

// The same window at one and a half times the size; its height of 681 * 1.5 = 1021.5 is given as
// 1022. Both columns still end together, at 1022 - 72 - 21 = 929.
TEST(MainWindowLayout, WorkedSizesAt144Dpi) {
    const MainWindowLayout l = layout_for_client(1566, 1022, 144, 17);
    EXPECT_EQ(l.my_mods_label, (PixelRect{21, 126, 450, 33}));
    EXPECT_EQ(l.mod_list, (PixelRect{21, 165, 450, 542}));
    EXPECT_EQ(l.create_button, (PixelRect{21, 722, 450, 90}));
    EXPECT_EQ(l.add_button, (PixelRect{21, 824, 450, 48}));
    EXPECT_EQ(l.open_my_mods_button, (PixelRect{21, 881, 450, 48}));
    EXPECT_EQ(l.edit_button, (PixelRect{492, 276, 254, 96}));
    EXPECT_EQ(l.check_button, (PixelRect{758, 276, 254, 96}));
    EXPECT_EQ(l.install_button, (PixelRect{1024, 276, 254, 96}));
    // The remainder is worked out from the scaled width, not scaled from 171: 1053 - 36 = 1017
    // gives 254 each and 1 over.
    EXPECT_EQ(l.play_button, (PixelRect{1290, 276, 255, 96}));
    EXPECT_EQ(l.report_pane, (PixelRect{492, 390, 1053, 539}));
    // Centring cuts the half pixel off: (72 - 45) / 2 = 13.5 puts the buttons 13 below the
    // footer's top at 950.
    EXPECT_EQ(l.help_button, (PixelRect{1410, 963, 135, 45}));
    EXPECT_EQ(l.field_guide_button, (PixelRect{1203, 963, 195, 45}));
    EXPECT_EQ(l.game_button, (PixelRect{966, 963, 225, 45}));
    EXPECT_EQ(l.footer_line, (PixelRect{21, 972, 714, 30}));
    EXPECT_EQ(l.progress_bar, (PixelRect{747, 975, 180, 21}));
    EXPECT_EQ(l.status_column_width, 162);
}

TEST(MainWindowLayout, ASummaryOrStatusOfMoreLinesMovesWhatIsBelow) {
    // Each line past the first is 20 more units for its text, and the step
    // buttons and the report pane move down by as much.
    const struct {
        int32_t width, height, dpi;
        // The summary's count comes first, then the status's. With {2, 1} the summary grows to 40,
        // the status moves from 156 to 176 and the buttons from 184 to 204. The pane starts at 280
        // but still ends at 619, so it loses the 20 in height.
        DetailLines lines;
        PixelRect summary, status, edit, report;
    } cases[] = {
        {1044, 681, 96, {1, 1}, {328, 136, 524, 20}, {328, 156, 524, 20}, {328, 184, 169, 64}, {328, 260, 702, 359}},
        {1044, 681, 96, {2, 1}, {328, 136, 524, 40}, {328, 176, 524, 20}, {328, 204, 169, 64}, {328, 280, 702, 339}},
        {1044, 681, 96, {2, 2}, {328, 136, 524, 40}, {328, 176, 524, 40}, {328, 224, 169, 64}, {328, 300, 702, 319}},
        {1044, 681, 96, {1, 3}, {328, 136, 524, 20}, {328, 156, 524, 60}, {328, 224, 169, 64}, {328, 300, 702, 319}},
        {1566, 1022, 144, {2, 2}, {492, 204, 786, 60}, {492, 264, 786, 60}, {492, 336, 254, 96}, {492, 450, 1053, 479}},
        // None is fewer than one line.
        {1044, 681, 96, {0, -3}, {328, 136, 524, 20}, {328, 156, 524, 20}, {328, 184, 169, 64}, {328, 260, 702, 359}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.lines.summary << " and " << c.lines.status << " lines");
        const MainWindowLayout l = layout_for_client(c.width, c.height, c.dpi, 17, c.lines);
        EXPECT_EQ(l.detail_line2, c.summary);
        EXPECT_EQ(l.status_line, c.status);
        EXPECT_EQ(l.edit_button, c.edit);
        EXPECT_EQ(l.report_pane, c.report);
        // The step buttons must move as one row, so the last is held to the first one's top.
        EXPECT_EQ(l.play_button.y, c.edit.y);
    }
}

TEST(MainWindowLayout, EachConstantIsScaledByItself) {
    // At 120 DPI 14 and 70 units round up each (17.5 -> 18, 87.5 -> 88):
    // the first row sits at 106, where scaling their sum would give 105.
    const MainWindowLayout l = layout_for_client(1300, 880, 120, 17);
    EXPECT_EQ(l.my_mods_label.y, 106);
    EXPECT_EQ(l.my_mods_label.x, 18);
    // Halves round up: 1.5 becomes 2 and 19.5 becomes 20.
    EXPECT_EQ(ui::scale_to_dpi(1, 144), 2);
    EXPECT_EQ(ui::scale_to_dpi(13, 144), 20);
    // A point is 1/72 inch, so 10 points are 10 * 96 / 72 = 13.33 pixels, rounded to 13, and the
    // height comes back negative.
    EXPECT_EQ(ui::font_height_for_points(10, 96), -13);
    EXPECT_EQ(ui::font_height_for_points(17, 144), -34);
}

TEST(MainWindowLayout, SmallClientKeepsMinimumHeights) {
    // Too short for the list: it keeps 60 units and the buttons move up over it.
    const MainWindowLayout l = layout_for_client(900, 300, 96, 17);
    // The list would have to end at 300 - 210 = 90, above its own top at 110, so the minimum
    // applies.
    EXPECT_EQ(l.mod_list.height, 60);
    EXPECT_LT(l.create_button.y, l.mod_list.y + l.mod_list.height);
    // 210 is all that lies below the list: 10 + 60 + 8 + 32 + 6 + 32 + 14 + 48.
    EXPECT_EQ(l.create_button.y, 300 - 210 + 10);
    // The pane starts at 260, already past the 238 where it should end.
    EXPECT_EQ(l.report_pane.height, 60);
}

TEST(MainWindowLayout, FourthStepButtonTakesTheRemainder) {
    // R = 702 - 1 = 701: (701 - 24) / 4 = 169 with 1 left over.
    for (int extra : {0, 1, 2, 3}) {
        // Client widths 1043 to 1046 give R from 701 to 704, so R - 24 leaves 1, 2, 3 and 0 when
        // divided by four: each possible remainder once.
        const MainWindowLayout l = layout_for_client(1044 - 1 + extra, 681, 96, 17);
        const int32_t R = l.report_pane.width;
        EXPECT_EQ(l.edit_button.width, (R - 24) / 4);
        EXPECT_EQ(l.play_button.x + l.play_button.width, l.report_pane.x + R);
        EXPECT_LE(l.play_button.width - l.edit_button.width, 3);
    }
}

TEST(MainWindowLayout, Bands) {
    const MainWindowBands b = bands_for_client(1044, 681, 96);
    EXPECT_EQ(b.header, (PixelRect{0, 0, 1044, 70}));
    // The bands must fill the client without gap or overlap: 70 + 563 + 48 = 681.
    EXPECT_EQ(b.body, (PixelRect{0, 70, 1044, 563}));
    EXPECT_EQ(b.footer, (PixelRect{0, 633, 1044, 48}));
    EXPECT_EQ(b.icon, (PixelRect{14, 13, 44, 44}));
    EXPECT_EQ(b.text_left, 72);
    const MainWindowBands big = bands_for_client(1566, 1022, 144);
    EXPECT_EQ(big.header.height, 105);
    EXPECT_EQ(big.footer, (PixelRect{0, 950, 1566, 72}));
    // The icon is centred in the header with the half cut off: (105 - 66) / 2 = 19.5 gives 19.
    EXPECT_EQ(big.icon, (PixelRect{21, 19, 66, 66}));
}

TEST(MainWindowSize, PlacementAndMinimum) {
    struct Case {
        PixelRect work;
        int32_t dpi;
        PixelRect placement;
        PixelSize minimum;
    };
    // The window is 1060 x 720 units, cut to the work area and centred in it. In the third case
    // 1590 fits, so x is 100 + (1920 - 1590) / 2 = 265, while 1080 is cut to 1040. The minimum of
    // 900 x 600 units is capped the same way: 1350 x 900 becomes 1280 x 800 in the last case.
    const Case cases[] = {
        {{0, 0, 1024, 600}, 96, {0, 0, 1024, 600}, {900, 600}},
        {{0, 0, 1920, 1040}, 96, {430, 160, 1060, 720}, {900, 600}},
        {{100, 40, 1920, 1040}, 144, {265, 40, 1590, 1040}, {1350, 900}},
        {{0, 0, 1280, 800}, 144, {0, 0, 1280, 800}, {1280, 800}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(main_window_placement(c.work, c.dpi), c.placement) << c.work.width << "x" << c.work.height;
        EXPECT_EQ(minimum_window_size(c.work.width, c.work.height, c.dpi), c.minimum);
    }
    EXPECT_EQ(main_window_design_size(144), (PixelSize{1590, 1080}));
}
}  // namespace
