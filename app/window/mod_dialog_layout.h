#pragma once
// The create and rename dialogs as tables of controls (ui/control_table.h),
// with their titles and sizes: plain data, tested without a window.
#include <cstdint>
#include <string>
#include <vector>

#include "app/window/mod_dialog_texts.h"
#include "operations/mod_workspace.h"
#include "ui/control_table.h"
#include "ui/geometry.h"

namespace app {

// Ids of the dialogs' controls; OK and Cancel are the system's IDOK and IDCANCEL.
enum ModDialogControlId : int32_t {
    kDialogOkId = 1,
    kDialogCancelId = 2,
    kNameEditId = 121,
    kAuthorEditId = 122,
    kVersionEditId = 124,
    kSummaryEditId = 125,
    kFolderCheckboxId = 126,
    kPreviewLabelId = 128,
};

struct DialogDesign {
    std::wstring title;
    ui::PixelSize size;  // the whole window, frame included, in design units
    std::vector<ui::ControlRow> rows;
};

// Empty name and author; a line under the name tells what the name gives.
DialogDesign create_dialog_design();
// The mod's name, author, version and summary (as the edit takes it) to
// change; a check box to rename its folder too, with a line under it.
DialogDesign rename_dialog_design(const ModRecord& mod, const SummaryInEdit& summary);

}  // namespace app
