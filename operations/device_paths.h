#pragma once
// Paths inside a mod that Windows would open as a device, not as a file.
#include <string>

// The first part of a relative path (folder or file name) that Windows opens
// as a device whatever its extension (CON, aux.json, com1.json...), or empty.
std::wstring device_name_in(const std::wstring& relative_path);
