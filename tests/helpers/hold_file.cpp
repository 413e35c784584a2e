// Started by tests: opens a file or a folder without sharing it, as a running
// game or an editor may, and holds it until a file appears (or ten minutes pass: the
// limit only ends a hold that a test forgot).
//   hold_file.exe <file to hold> <file written once it is held> <file that ends the hold>
#include <windows.h>

#include "foundation/platform.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) return 2;
    // A folder is held by a handle on it, as a program that has it open does.
    HANDLE held = CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (held == INVALID_HANDLE_VALUE) return 1;
    write_whole_file(argv[2], "");
    for (int i = 0; i < 6000 && !is_file(argv[3]); ++i) Sleep(100);
    CloseHandle(held);
    return 0;
}
