#pragma once
// The findings of a check as report lines: headline, errors with advice,
// warnings, notes.
#include <cstddef>
#include <string>

#include "operations/check_findings.h"
#include "operations/report.h"

// At most this many errors are listed; a note tells how many more there are.
constexpr size_t kReportedErrorLimit = 60;

void report_findings(const CheckFindings& findings, Report& report);
// The advice in the interface language for an error that holds a phrase of
// the engine's (always Spanish) messages; empty when it holds none.
std::string engine_error_advice(const std::string& error);
