#include "app/console/console_output.h"

#include <cstdio>

#include <windows.h>

#include "foundation/name_rules.h"
#include "foundation/platform.h"

namespace {
bool usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}
}  // namespace

void attach_console_if_needed() {
    if (usable(GetStdHandle(STD_OUTPUT_HANDLE))) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    FILE* stream = nullptr;
    _wfreopen_s(&stream, L"CONOUT$", L"w", stdout);
    // Read access too: GetConsoleMode needs it, and without it console_write
    // would take the console for a file and write UTF-8 bytes that the
    // console shows in its code page.
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) SetStdHandle(STD_OUTPUT_HANDLE, console);
}

void console_write(const std::string& utf8_text) {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) return;
    DWORD mode = 0;
    if (GetConsoleMode(output, &mode)) {
        const std::wstring wide = utf8_to_wide(utf8_text);
        DWORD written = 0;
        WriteConsoleW(output, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    DWORD written = 0;
    WriteFile(output, utf8_text.data(), static_cast<DWORD>(utf8_text.size()), &written, nullptr);
}

const char* report_prefix(ReportKind kind) {
    switch (kind) {
        case ReportKind::Heading: return "== ";
        case ReportKind::Plain: return "";
        case ReportKind::Note: return "  NOTA   ";
        case ReportKind::Warning: return "  AVISO  ";
        case ReportKind::Error: return "  ERROR  ";
        case ReportKind::Advice: return "         -> ";
        case ReportKind::Success: return "  ";
        case ReportKind::Failure: return "  ";
    }
    return "";
}

// A line's text names mods and their files, which come from outside: no
// control character of theirs reaches the terminal, each line stays one, and
// it is cut where the window cuts it.
void print_report(const Report& report) {
    for (const ReportLine& line : report) console_write(report_prefix(line.kind) + shown_mod_text(line.text) + "\n");
}
