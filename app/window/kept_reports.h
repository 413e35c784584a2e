#pragma once
// The last report of each mod, kept for the folder it was made for. A mod's
// id can change whenever other folders come or go (the list numbers folders
// that give one id), its folder only when it is renamed: a report kept by
// folder stays with its own mod and never shows for another.
#include <map>
#include <string>

#include "operations/report.h"

namespace app {

struct KeptReport {
    std::wstring folder;  // the mod's folder as it was given, to tell later whether it is still there
    Report report;
};
// By folder_identity_key of the mod's folder.
using KeptReports = std::map<std::wstring, KeptReport>;

// Replaces whatever was kept for the folder.
void keep_report(KeptReports& reports, const std::wstring& folder, const Report& report);
// The report kept for the folder, or null.
const Report* kept_report(const KeptReports& reports, const std::wstring& folder);
void forget_report(KeptReports& reports, const std::wstring& folder);
// A folder gone from the disk takes its report with it: a mod that comes
// later into a folder of that name is another mod.
void forget_reports_of_gone_folders(KeptReports& reports);

}  // namespace app
