#include "ui/text_fit.h"

namespace ui {

std::wstring cut_to_width(const std::wstring& text, int32_t width,
                          const std::function<int32_t(const std::wstring&)>& width_of) {
    if (width_of(text) <= width) return text;
    const auto is_low_surrogate = [](wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    const auto cut = [&](size_t length) {
        // Never between the two halves of a character outside the basic plane.
        while (length > 0 && length < text.size() && is_low_surrogate(text[length])) --length;
        std::wstring kept = text.substr(0, length);
        while (!kept.empty() && kept.back() == L' ') kept.pop_back();
        return kept + L"\u2026";
    };
    // A start that fits stays fitting when shorter: the longest one is
    // found by halving.
    size_t fits = 0;
    size_t too_long = text.size();
    while (too_long - fits > 1) {
        const size_t middle = fits + (too_long - fits) / 2;
        if (width_of(cut(middle)) <= width) fits = middle;
        else too_long = middle;
    }
    return cut(fits);
}

}  // namespace ui
