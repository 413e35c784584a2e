#pragma once
// The only writers of console output.
#include <string>

#include "operations/report.h"

// Standard output is unusable when it is missing or of an unknown type; then
// the parent's console is attached and made standard output.
void attach_console_if_needed();
void console_write(const std::string& utf8_text);
const char* report_prefix(ReportKind kind);
// Each line as shown_mod_text shows it (foundation/name_rules.h).
void print_report(const Report& report);
