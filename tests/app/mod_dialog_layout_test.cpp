// The create and rename dialogs' tables of controls, in both languages: no
// two controls share a pixel, each lies inside its dialog, and every id the
// dialogs look for is there once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/window/mod_dialog_layout.h"
#include "tests/support/interface_language.h"

namespace {
using namespace app;

bool overlap(const ui::PixelRect& a, const ui::PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void expect_sound(const DialogDesign& design, const std::vector<int32_t>& needed, const char* label) {
    std::multiset<int32_t> ids;
    for (size_t i = 0; i < design.rows.size(); ++i) {
        const ui::PixelRect& box = design.rows[i].box;
        ids.insert(design.rows[i].id);
        EXPECT_GT(box.width, 0) << label << " row " << i;
        EXPECT_GT(box.height, 0) << label << " row " << i;
        EXPECT_GE(box.x, 0) << label << " row " << i;
        EXPECT_LE(box.x + box.width, design.size.width) << label << " row " << i;
        EXPECT_LE(box.y + box.height, design.size.height) << label << " row " << i;
        for (size_t j = i + 1; j < design.rows.size(); ++j)
            EXPECT_FALSE(overlap(box, design.rows[j].box)) << label << " rows " << i << " and " << j;
    }
    for (const int32_t id : needed) EXPECT_EQ(ids.count(id), 1u) << label << " id " << id;
}

TEST(ModDialogLayout, ControlsApartAndInside) {
    InterfaceLanguage language(true);
    ModRecord mod;
    mod.id = "uno";
    mod.name = "Uno";
    mod.summary = "Una línea\nY otra";
    for (const bool english : {true, false}) {
        language.use(english);
        expect_sound(create_dialog_design(),
                     {kNameEditId, kAuthorEditId, kPreviewLabelId, kDialogOkId, kDialogCancelId}, "create");
        // A summary not shown whole adds the lines that say how it is kept.
        for (const size_t shown : {size_t{100}, size_t{4}})
            expect_sound(rename_dialog_design(mod, summary_in_edit(mod.summary, shown)),
                         {kNameEditId, kAuthorEditId, kVersionEditId, kSummaryEditId, kFolderCheckboxId,
                          kPreviewLabelId, kDialogOkId, kDialogCancelId},
                         "rename");
    }
    EXPECT_EQ(rename_dialog_design(mod, summary_in_edit(mod.summary, 4)).rows.size(),
              rename_dialog_design(mod, summary_in_edit(mod.summary, 100)).rows.size() + 1);
    // The summary is shown with the edit's line ends.
    const DialogDesign rename = rename_dialog_design(mod, summary_in_edit(mod.summary, 100));
    const auto summary = std::find_if(rename.rows.begin(), rename.rows.end(),
                                      [](const ui::ControlRow& row) { return row.id == kSummaryEditId; });
    ASSERT_NE(summary, rename.rows.end());
    EXPECT_EQ(summary->text, L"Una línea\r\nY otra");
}
}  // namespace
