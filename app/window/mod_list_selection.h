#pragma once
// Which row of the mod list is selected after the list is filled again, and
// what the selection keys then hold. Rows 0 .. n-1 are the mods, the orphans
// follow.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct ListSelection {
    int32_t row = -1;  // -1: no row selected
    std::string mod_id;
    std::string orphan_id;
    bool operator==(const ListSelection&) const = default;
};

ListSelection choose_list_selection(const std::vector<std::string>& mod_ids, const std::vector<std::string>& orphan_ids,
                                    const std::string& selected_mod_id, const std::string& selected_orphan_id);

}  // namespace app
