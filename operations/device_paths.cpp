/*
 * Splits a relative path at either slash and tests each part in turn, stopping at the first device
 * name: items\aux.json gives aux.json, not the whole path.
 */
#include "operations/device_paths.h"

#include "foundation/platform.h"
#include "foundation/zip_names.h"

std::wstring device_name_in(const std::wstring& relative_path) {
    size_t start = 0;
    for (;;) {
        const size_t end = relative_path.find_first_of(L"\\/", start);
        const std::wstring part =
            relative_path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (is_windows_device_name(wide_to_utf8(part))) return part;
        if (end == std::wstring::npos) return {};
        start = end + 1;
    }
}
