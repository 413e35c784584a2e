#include "editor/list_lines.h"

#include <algorithm>
#include <cstddef>
#include <cwctype>
#include <unordered_map>
#include <unordered_set>

namespace editor {

namespace {

constexpr int64_t kTypedAnew = -1;

// The lines as numbers, equal lines under one number, so that comparing
// them is cheap however long they are.
struct LineIds {
    std::vector<uint32_t> typed;
    std::vector<std::vector<uint32_t>> shown;
};

LineIds line_ids(const std::vector<std::wstring>& typed, const std::vector<std::vector<std::wstring>>& shown) {
    std::unordered_map<std::wstring, uint32_t> numbers;
    const auto number = [&](const std::wstring& line) {
        return numbers.emplace(line, uint32_t(numbers.size())).first->second;
    };
    LineIds ids;
    for (const std::wstring& line : typed) ids.typed.push_back(number(line));
    for (const std::vector<std::wstring>& element : shown) {
        std::vector<uint32_t>& lines = ids.shown.emplace_back();
        for (const std::wstring& line : element) lines.push_back(number(line));
    }
    return ids;
}

// Whether the typed lines from `at`, short of `end`, show the element.
bool shows_at(const std::vector<uint32_t>& element, const std::vector<uint32_t>& typed, size_t at, size_t end) {
    return at + element.size() <= end && std::equal(element.begin(), element.end(), typed.begin() + std::ptrdiff_t(at));
}

// What the best way of keeping elements does at each step: drop the
// element, skip the typed line (typed anew), or keep the element there.
enum Step : uint8_t { kDrop = 0, kSkip = 1, kKeep = 2 };

// One step for each pair of an element and a typed line, two bits each: a
// long list against a long text stays small.
class Steps {
public:
    explicit Steps(size_t count) : bits_((count + 3) / 4, 0) {}
    void set(size_t at, Step step) { bits_[at / 4] |= uint8_t(step << (at % 4 * 2)); }
    Step get(size_t at) const { return Step((bits_[at / 4] >> (at % 4 * 2)) & 3); }

private:
    std::vector<uint8_t> bits_;
};

// Each element kept in order gives way to the first twin of it (the same
// lines) not kept since the element kept before, and moves to the first
// typed line after that element's from which the lines show it: of two
// twins, the first is kept, and the first of two typed lines keeps it,
// whichever end they were weighed from.
void keep_each_at_its_earliest(const LineIds& ids, std::vector<int64_t>& of_line, std::vector<bool>& kept) {
    size_t free_from = 0;   // the first line after the element kept before
    size_t twins_from = 0;  // the first element after the element kept before
    for (size_t at = 0; at < ids.typed.size();) {
        if (of_line[at] == kTypedAnew) {
            ++at;
            continue;
        }
        int64_t element = of_line[at];
        const std::vector<uint32_t>& lines = ids.shown[size_t(element)];
        for (size_t twin = twins_from; twin < size_t(element); ++twin) {
            if (kept[twin] || ids.shown[twin] != lines) continue;
            kept[size_t(element)] = false;
            kept[twin] = true;
            element = int64_t(twin);
            break;
        }
        twins_from = size_t(element) + 1;
        size_t earliest = free_from;
        while (earliest < at && !shows_at(lines, ids.typed, earliest, ids.typed.size())) ++earliest;
        std::fill(of_line.begin() + std::ptrdiff_t(at), of_line.begin() + std::ptrdiff_t(at + lines.size()),
                  kTypedAnew);
        std::fill(of_line.begin() + std::ptrdiff_t(earliest), of_line.begin() + std::ptrdiff_t(earliest + lines.size()),
                  element);
        free_from = earliest + lines.size();
        at += lines.size();
    }
}

// The elements whose lines begin (or end) with a line, in their order.
using ElementsByLine = std::unordered_map<uint32_t, std::vector<size_t>>;

// Keeps elements in their order, each whole or not at all, so that the most
// lines are kept; on a tie an element is kept rather than dropped, and
// dropped rather than its line skipped, so the earlier of two twins is kept.
// Returns which elements it kept; `of_line` gets their lines.
std::vector<bool> keep_in_order(const LineIds& ids, std::vector<int64_t>& of_line) {
    const std::vector<uint32_t>& typed = ids.typed;
    const std::vector<std::vector<uint32_t>>& shown = ids.shown;
    std::vector<bool> kept(shown.size(), false);
    const auto keep = [&](size_t element, size_t at) {
        kept[element] = true;
        for (size_t k = 0; k < shown[element].size(); ++k) of_line[at + k] = int64_t(element);
    };
    ElementsByLine by_first_line, several_by_first_line, by_last_line, several_by_last_line;
    for (size_t element = 0; element < shown.size(); ++element) {
        by_first_line[shown[element].front()].push_back(element);
        by_last_line[shown[element].back()].push_back(element);
        if (shown[element].size() < 2) continue;
        several_by_first_line[shown[element].front()].push_back(element);
        several_by_last_line[shown[element].back()].push_back(element);
    }
    const auto listed = [](const ElementsByLine& index, uint32_t line) -> const std::vector<size_t>& {
        static const std::vector<size_t> none;
        const auto found = index.find(line);
        return found == index.end() ? none : found->second;
    };

    // The elements and typed lines left to weigh: first..last, begin..end.
    size_t begin = 0, end = typed.size(), first = 0, last = shown.size();
    // The first element left, shown by the first lines left, is kept at once
    // when no other way keeps more: no element left that those lines show
    // from the same line is longer, and none begins inside it. The same at
    // the other end, for the last element left.
    const auto sure_at_start = [&](size_t element) {
        const size_t size = shown[element].size();
        if (!shows_at(shown[element], typed, begin, end)) return false;
        for (size_t at = begin; at < begin + size; ++at)
            for (size_t other : listed(at == begin ? several_by_first_line : by_first_line, typed[at]))
                if (other > element && other < last && (at > begin || shown[other].size() > size) &&
                    shows_at(shown[other], typed, at, end))
                    return false;
        return true;
    };
    const auto sure_at_end = [&](size_t element) {
        const size_t size = shown[element].size();
        if (size > end - begin || !shows_at(shown[element], typed, end - size, end)) return false;
        for (size_t after = end; after > end - size; --after)
            for (size_t other : listed(after == end ? several_by_last_line : by_last_line, typed[after - 1]))
                if (other >= first && other < element && (after < end || shown[other].size() > size) &&
                    shown[other].size() <= after - begin &&
                    shows_at(shown[other], typed, after - shown[other].size(), end))
                    return false;
        return true;
    };
    while (begin < end && first < last && sure_at_start(first)) {
        keep(first, begin);
        begin += shown[first++].size();
    }
    while (begin < end && first < last && sure_at_end(last - 1)) {
        end -= shown[--last].size();
        keep(last, end);
    }

    // Only an element that the lines left show somewhere can be kept.
    std::vector<bool> shown_somewhere(shown.size(), false);
    for (size_t at = begin; at < end; ++at)
        for (size_t element : listed(by_first_line, typed[at]))
            if (element >= first && element < last && !shown_somewhere[element] &&
                shows_at(shown[element], typed, at, end))
                shown_somewhere[element] = true;
    std::vector<size_t> weighed;
    for (size_t element = first; element < last; ++element)
        if (shown_somewhere[element]) weighed.push_back(element);

    // The rest weighed element against line: `most` of row j at i is the
    // most lines that the weighed elements from j keep from the typed line
    // begin + i on.
    const size_t lines = end - begin, width = lines + 1;
    Steps steps(weighed.size() * width);
    std::vector<uint32_t> below(width, 0), row(width, 0);
    for (size_t j = weighed.size(); j-- > 0;) {
        const std::vector<uint32_t>& element = shown[weighed[j]];
        for (size_t i = width; i-- > 0;) {
            uint32_t most = below[i];
            Step step = kDrop;
            if (i < lines && row[i + 1] > most) {
                most = row[i + 1];
                step = kSkip;
            }
            if (shows_at(element, typed, begin + i, end) && below[i + element.size()] + element.size() >= most) {
                most = below[i + element.size()] + uint32_t(element.size());
                step = kKeep;
            }
            row[i] = most;
            steps.set(j * width + i, step);
        }
        std::swap(row, below);
    }
    for (size_t i = 0, j = 0; j < weighed.size();) {
        switch (steps.get(j * width + i)) {
            case kKeep:
                keep(weighed[j], begin + i);
                i += shown[weighed[j]].size();
                ++j;
                break;
            case kSkip: ++i; break;
            case kDrop: ++j; break;
        }
    }
    keep_each_at_its_earliest(ids, of_line, kept);
    return kept;
}

// Lines typed anew that show, one after the other, the whole of an element
// not kept keep it: the element was moved. The longest such element is
// taken, then the first from the one after the element kept last.
void keep_moved(const LineIds& ids, std::vector<int64_t>& of_line, std::vector<bool>& kept) {
    ElementsByLine by_first_line;
    for (size_t element = 0; element < ids.shown.size(); ++element)
        if (!kept[element]) by_first_line[ids.shown[element][0]].push_back(element);
    const size_t lines = ids.typed.size();
    const auto all_anew = [&](size_t at, size_t count) {
        return std::all_of(of_line.begin() + std::ptrdiff_t(at), of_line.begin() + std::ptrdiff_t(at + count),
                           [](int64_t element) { return element == kTypedAnew; });
    };
    size_t next = 0;
    for (size_t at = 0; at < lines;) {
        if (of_line[at] != kTypedAnew) {
            next = size_t(of_line[at]) + 1;
            ++at;
            continue;
        }
        const auto candidates = by_first_line.find(ids.typed[at]);
        int64_t chosen = -1;
        if (candidates != by_first_line.end()) {
            for (size_t element : candidates->second) {
                const size_t size = ids.shown[element].size();
                if (kept[element] || !shows_at(ids.shown[element], ids.typed, at, lines) || !all_anew(at, size))
                    continue;
                const size_t chosen_size = chosen < 0 ? 0 : ids.shown[size_t(chosen)].size();
                if (size > chosen_size || (size == chosen_size && size_t(chosen) < next && element >= next))
                    chosen = int64_t(element);
            }
        }
        if (chosen < 0) {
            ++at;
            continue;
        }
        kept[size_t(chosen)] = true;
        for (size_t k = 0; k < ids.shown[size_t(chosen)].size(); ++k) of_line[at + k] = chosen;
        next = size_t(chosen) + 1;
        at += ids.shown[size_t(chosen)].size();
    }
}

// The first element of several lines not kept whose lines stand among the
// lines typed anew, or in whose place (between the elements kept in order
// around it) lines typed anew stand: it was changed, not deleted.
int64_t first_changed(const std::vector<std::wstring>& typed, const std::vector<std::vector<std::wstring>>& shown,
                      const std::vector<int64_t>& of_line, const std::vector<bool>& in_order,
                      const std::vector<bool>& kept) {
    // Lines typed anew that are not blank, counted up to each line.
    std::unordered_set<std::wstring> anew;
    std::vector<size_t> anew_before(typed.size() + 1, 0);
    for (size_t at = 0; at < typed.size(); ++at) {
        std::wstring line = of_line[at] == kTypedAnew ? trimmed_line(typed[at]) : std::wstring();
        anew_before[at + 1] = anew_before[at] + (line.empty() ? 0 : 1);
        if (!line.empty()) anew.insert(std::move(line));
    }
    // Where each element kept in order begins and ends among the typed lines.
    std::vector<size_t> begins(shown.size(), 0), ends(shown.size(), 0);
    for (size_t at = typed.size(); at-- > 0;)
        if (of_line[at] != kTypedAnew && in_order[size_t(of_line[at])]) begins[size_t(of_line[at])] = at;
    for (size_t at = 0; at < typed.size(); ++at)
        if (of_line[at] != kTypedAnew && in_order[size_t(of_line[at])]) ends[size_t(of_line[at])] = at + 1;
    // The place of each element: after the last line of the element kept in
    // order before it, up to the first line of the one kept after it.
    std::vector<size_t> place_end(shown.size(), typed.size());
    for (size_t element = shown.size(), after = typed.size(); element-- > 0;) {
        place_end[element] = after;
        if (in_order[element]) after = begins[element];
    }
    for (size_t element = 0, place_begin = 0; element < shown.size(); ++element) {
        if (in_order[element]) place_begin = ends[element];
        if (kept[element] || shown[element].size() < 2) continue;
        if (anew_before[place_end[element]] > anew_before[place_begin]) return int64_t(element);
        for (const std::wstring& line : shown[element])
            if (anew.count(trimmed_line(line))) return int64_t(element);
    }
    return -1;
}

}  // namespace

std::vector<std::wstring> edit_lines(const std::wstring& text) {
    std::vector<std::wstring> lines(1);
    for (wchar_t c : text) {
        if (c == L'\n')
            lines.emplace_back();
        else if (c != L'\r')
            lines.back() += c;
    }
    return lines;
}

std::wstring trimmed_line(std::wstring line) {
    size_t end = line.size();
    while (end > 0 && std::iswspace(static_cast<wint_t>(line[end - 1]))) --end;
    size_t start = 0;
    while (start < end && std::iswspace(static_cast<wint_t>(line[start]))) ++start;
    return line.substr(start, end - start);
}

ListLineAlignment align_list_lines(const std::vector<std::wstring>& typed,
                                   const std::vector<std::vector<std::wstring>>& shown) {
    const LineIds ids = line_ids(typed, shown);
    ListLineAlignment alignment;
    alignment.element_of_line.assign(typed.size(), kTypedAnew);
    const std::vector<bool> in_order = keep_in_order(ids, alignment.element_of_line);
    std::vector<bool> kept = in_order;
    keep_moved(ids, alignment.element_of_line, kept);
    alignment.changed = first_changed(typed, shown, alignment.element_of_line, in_order, kept);
    return alignment;
}

}  // namespace editor
