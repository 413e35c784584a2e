// Started by tests: writes its working folder and its own path into
// "started.txt" beside itself, then ends.
#include <string>

#include <windows.h>

#include "foundation/paths.h"
#include "foundation/platform.h"

int wmain() {
    wchar_t cwd[4096] = {};
    GetCurrentDirectoryW(4096, cwd);
    const std::wstring self = program_path();
    write_whole_file(parent_folder(self) + L"\\started.txt",
                     wide_to_utf8(cwd) + "\n" + wide_to_utf8(self) + "\n");
    return 0;
}
