#pragma once
#include <string>

// The whole value of a process environment variable, however long; false
// when it is not set.
bool read_environment_variable(const wchar_t* name, std::wstring& value);
