/*
 * Starts the list with no images; a failed creation gives an empty holder.
 */
#include "ui/gdi_holders.h"

namespace ui {

ScopedImageList make_spacer_image_list(int width, int height) {
    return ScopedImageList(ImageList_Create(width, height, ILC_COLOR32, 0, 1));
}

}  // namespace ui
