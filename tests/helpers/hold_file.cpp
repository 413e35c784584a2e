// Started by tests: opens a file or a folder without sharing it, as a running
// game or an editor may, and holds it until a file appears (or ten minutes
// pass: the limit only ends a hold that a test forgot). With "lectura" others
// may read it meanwhile, but neither write nor delete it, as a viewer or a
// backup tool may hold it.
//   hold_file.exe <file to hold> <file written once it is held> <file that ends the hold> [lectura]
#include <windows.h>

#include <string>

#include "foundation/platform.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) return 2;
    const DWORD sharing = argc > 4 && std::wstring(argv[4]) == L"lectura" ? FILE_SHARE_READ : 0;
    // A folder is held by a handle on it, as a program that has it open does.
    HANDLE held =
        CreateFileW(argv[1], GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (held == INVALID_HANDLE_VALUE) return 1;
    write_whole_file(argv[2], "");
    for (int i = 0; i < 6000 && !is_file(argv[3]); ++i) Sleep(100);
    CloseHandle(held);
    return 0;
}
