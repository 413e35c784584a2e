/*
 * Computes the Levenshtein distance with a single row of the table, so memory grows with b alone.
 */
#include "operations/edit_distance.h"

#include <algorithm>
#include <vector>

size_t edit_distance(const std::wstring& a, const std::wstring& b) {
    // One row of counters, one per prefix of b.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 0; i < a.size(); ++i) {
        // Holds the previous row's value one column to the left, saved because row[j - 1] is
        // already overwritten by then.
        size_t diagonal = row[0];
        row[0] = i + 1;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}
