/*
 * Stores, finds and erases reports in the caller's map under a key derived from the folder.
 */
#include "app/window/kept_reports.h"

#include "foundation/folder_identity.h"
#include "foundation/platform.h"

namespace app {

void keep_report(KeptReports& reports, const std::wstring& folder, const Report& report) {
    reports[folder_identity_key(folder)] = KeptReport{folder, report};
}

const Report* kept_report(const KeptReports& reports, const std::wstring& folder) {
    const auto kept = reports.find(folder_identity_key(folder));
    // Points into the map itself, so erasing that entry leaves the pointer dangling.
    return kept != reports.end() ? &kept->second.report : nullptr;
}

void forget_report(KeptReports& reports, const std::wstring& folder) { reports.erase(folder_identity_key(folder)); }

void forget_reports_of_gone_folders(KeptReports& reports) {
    // Tests the folder as it was given, not the key derived from it.
    std::erase_if(reports, [](const auto& kept) { return !is_folder(kept.second.folder); });
}

}  // namespace app
