#include "editor/tree_node_texts.h"

namespace editor {

std::wstring title_with_mark(const std::wstring& title, const std::wstring& mark, int32_t width,
                             const std::function<int32_t(const std::wstring&)>& measure) {
    const std::wstring whole = title + mark;
    if (measure(whole) <= width) return whole;
    const std::wstring cut_mark = L"\u2026" + mark;
    // Shorter starts of the title, from the longest: the first that fits.
    for (size_t length = title.size(); length-- > 0;) {
        if (length > 0 && title[length] >= 0xDC00 && title[length] <= 0xDFFF) continue;  // inside a pair
        size_t kept = length;
        while (kept > 0 && title[kept - 1] == L' ') --kept;
        if (kept == 0) break;
        const std::wstring text = title.substr(0, kept) + cut_mark;
        if (measure(text) <= width) return text;
    }
    return cut_mark;
}

}  // namespace editor
