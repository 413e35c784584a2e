#pragma once
#include <string>

#include "app/console/command_line.h"

// A word that names a console command.
bool is_command_word(const std::wstring& word);
// Runs one console command and returns the exit code: 0 done, 1 problems
// found or the operation failed, 2 stopped before the work.
int run_console_command(const CommandLine& line);
