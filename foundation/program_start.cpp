#include "foundation/program_start.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

uint32_t create_program_process(const std::wstring& program, const std::wstring& working_folder) {
    std::wstring command_line = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        working_folder.empty() ? nullptr : working_folder.c_str(), &startup, &info))
        return GetLastError();
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return 0;
}

bool shell_open_program(const std::wstring& program, const std::wstring& working_folder) {
    // The shell may hand the start to extensions that need COM; the window
    // thread has it already, a console run does not.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // NOASYNC: a console run ends right after; FLAG_NO_UI: a refusal is
    // told by the caller, not by a box of the shell.
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = program.c_str();
    info.lpDirectory = working_folder.empty() ? nullptr : working_folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    const bool started = ShellExecuteExW(&info) != FALSE;
    if (SUCCEEDED(com)) CoUninitialize();
    return started;
}

bool start_program(const std::wstring& program, const std::wstring& working_folder, const ProgramStarters& starters) {
    const uint32_t error = starters.create(program, working_folder);
    if (error == 0) return true;
    if (error == kErrorElevationRequired) return starters.shell_open(program, working_folder);
    return false;
}
