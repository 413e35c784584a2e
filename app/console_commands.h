#pragma once
#include <string>

// Runs one console command and returns the exit code: 0 done, 1 problems
// found or the operation failed, 2 stopped before the work.
int run_console_command(const std::wstring& command, const std::wstring& positional,
                        const std::wstring& game_folder, const std::string& new_mod_name,
                        const std::string& new_mod_author, bool yes);
