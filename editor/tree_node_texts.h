#pragma once
// The text of a settings file's node in the editor's tree, fitted to the
// width the tree gives it. No windows here: the caller measures.
#include <cstdint>
#include <functional>
#include <string>

namespace editor {

// The title followed by the mark, when the measure gives the whole at most
// the width; otherwise the longest start of the title that fits with "…"
// and the mark after it, so that the mark never goes past the tree's edge
// (the mark alone after "…" when not even a letter fits). Letters are never
// split: a surrogate pair stays whole, and spaces before the "…" go.
std::wstring title_with_mark(const std::wstring& title, const std::wstring& mark, int32_t width,
                             const std::function<int32_t(const std::wstring&)>& measure);

}  // namespace editor
