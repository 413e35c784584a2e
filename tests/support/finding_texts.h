#pragma once
// The texts of a check's findings, in order, for tests that compare what the
// player reads.
#include <string>
#include <vector>

#include "operations/check_findings.h"

inline std::vector<std::string> texts_of(const std::vector<Finding>& findings) {
    std::vector<std::string> texts;
    for (const Finding& finding : findings) texts.push_back(finding.text);
    return texts;
}
