#pragma once
// A list's edit box as lines, and which elements of the list it showed the
// lines typed there keep. Pure functions, free of any window.
#include <cstdint>
#include <string>
#include <vector>

namespace editor {

// The lines of an edit's text, split at each LF, without CRs (which an edit
// adds and drops): n line feeds give n + 1 lines.
std::vector<std::wstring> edit_lines(const std::wstring& text);
// The line without the white space at its ends.
std::wstring trimmed_line(std::wstring line);

// The lines typed against the elements shown, each element as the lines of
// its display text (a text holding line breaks shows as several).
struct ListLineAlignment {
    // For each typed line, the element it is a line of, kept whole and
    // unchanged, in its place or moved; -1 for a line typed anew.
    std::vector<int64_t> element_of_line;
    // The first element of several lines that was neither kept whole nor
    // deleted whole: some of its lines stand among the lines typed anew, or
    // lines typed anew stand in its place. -1 when there is none.
    int64_t changed = -1;
};
// An element is kept only with all its lines, in order, one after the other,
// as shown. Among the ways of keeping elements in their order, one that
// keeps the most lines is taken, of two twins the earlier element, by the
// first of the typed lines that show it; lines left over that show a whole
// element not kept keep it too (a moved element), the longest first.
ListLineAlignment align_list_lines(const std::vector<std::wstring>& typed,
                                   const std::vector<std::vector<std::wstring>>& shown);

}  // namespace editor
