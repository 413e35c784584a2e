#pragma once
// A one-line text cut to the room a control has, as the player should see
// a cut text: ending in "…". Pure: the caller says how wide a text is.
#include <cstdint>
#include <functional>
#include <string>

namespace ui {

// The text whole when `width_of` says it fits in `width`; otherwise its
// longest start that fits with "…" after it (whole characters, without the
// spaces the cut leaves at its end), or "…" alone when nothing more fits.
std::wstring cut_to_width(const std::wstring& text, int32_t width,
                          const std::function<int32_t(const std::wstring&)>& width_of);

}  // namespace ui
