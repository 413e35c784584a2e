/*
 * Turns the two remembered keys into one row number: a matching orphan wins over a matching mod,
 * and a stale key falls back to the first mod.
 */
#include "app/window/mod_list_selection.h"

namespace app {

ListSelection choose_list_selection(const std::vector<std::string>& mod_ids, const std::vector<std::string>& orphan_ids,
                                    const std::string& selected_mod_id, const std::string& selected_orphan_id) {
    ListSelection out{-1, selected_mod_id, selected_orphan_id};
    const int32_t mods = static_cast<int32_t>(mod_ids.size());
    for (int32_t i = 0; i < mods; ++i)
        if (mod_ids[i] == selected_mod_id) out.row = i;
    bool orphan_row = false;
    for (size_t j = 0; j < orphan_ids.size(); ++j)
        if (!selected_orphan_id.empty() && orphan_ids[j] == selected_orphan_id) {
            // With 3 mods, the orphan at index 1 is row 4.
            out.row = mods + static_cast<int32_t>(j);
            orphan_row = true;
        }
    if (!orphan_row) out.orphan_id.clear();
    if (out.row < 0) {
        // A key that names nothing any more falls back to the first mod.
        out.mod_id = mods > 0 ? mod_ids[0] : std::string();
        out.row = mods > 0 ? 0 : -1;
    }
    // Still needed when an orphan row was found and no mods are left.
    if (mods == 0) out.mod_id.clear();
    return out;
}

}  // namespace app
