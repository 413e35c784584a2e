#pragma once
// Starting a program as Explorer does: directly, and through the shell when
// its manifest asks to run as administrator, since only the shell asks the
// user for that (a direct start is refused with error 740).
#include <cstdint>
#include <string>

// 0 when the program started, else the system's error code.
uint32_t create_program_process(const std::wstring& program, const std::wstring& working_folder);
// The shell's "open" of the program in that working folder, waiting for the
// shell to hand it over; false when the user declined or it failed.
bool shell_open_program(const std::wstring& program, const std::wstring& working_folder);

// The two ways of starting; tests give their own.
struct ProgramStarters {
    uint32_t (*create)(const std::wstring& program, const std::wstring& working_folder) = create_program_process;
    bool (*shell_open)(const std::wstring& program, const std::wstring& working_folder) = shell_open_program;
};

constexpr uint32_t kErrorElevationRequired = 740;

// The program is started with no arguments and does not hold the caller.
bool start_program(const std::wstring& program, const std::wstring& working_folder,
                   const ProgramStarters& starters = {});
