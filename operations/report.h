#pragma once
// The lines in which every operation tells the user what happened.
#include <cstdint>
#include <string>
#include <vector>

enum class ReportKind : int32_t {
    Heading = 0,
    Plain = 1,
    Note = 2,
    Warning = 3,
    Error = 4,
    Advice = 5,
    Success = 6,
    Failure = 7,
};

struct ReportLine {
    ReportKind kind = ReportKind::Heading;
    std::string text;
};

using Report = std::vector<ReportLine>;
