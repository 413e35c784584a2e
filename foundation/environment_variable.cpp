/*
 * Reads one environment variable into a buffer that grows until the value fits; a zero length is
 * settled by the last error.
 */
#include "foundation/environment_variable.h"

#include <windows.h>

bool read_environment_variable(const wchar_t* name, std::wstring& value) {
    std::wstring buffer(260, L'\0');
    for (;;) {
        // A zero length may leave an older error code standing, which would make an empty value
        // look unset.
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(name, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return false;
            value.clear();
            return true;
        }
        // A value longer than the buffer gives the size it needs, terminator included.
        if (length < buffer.size()) {
            value.assign(buffer.data(), length);
            return true;
        }
        buffer.resize(length);
    }
}
