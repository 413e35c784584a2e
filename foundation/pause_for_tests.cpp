/*
 * Polls for the deletion of a signal file it has written itself, with a static set remembering
 * which moments have had their pause.
 */
#include "foundation/pause_for_tests.h"

#include <set>

#include "foundation/environment_variable.h"
#include "foundation/platform.h"

void pause_when_asked(const std::wstring& moment) {
    std::wstring asked, signal;
    if (!read_environment_variable(L"TALLERON_PAUSA_EN", asked) || asked != moment ||
        !read_environment_variable(L"TALLERON_PAUSA", signal))
        return;
    static std::set<std::wstring> paused;
    // A moment counts as used even if the write fails.
    if (!paused.insert(moment).second || !write_whole_file(signal, "", true)) return;
    for (int tenths = 0; tenths < 6000 && is_file(signal); ++tenths) sleep_milliseconds(100);
}
