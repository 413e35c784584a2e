#pragma once
// Member names of .zip archives: which may be unpacked, and when two of them
// would land on the same file.
#include <string>

// False for names that could reach outside the target folder or that Windows
// would not create as written: empty, rooted, holding a colon, a control
// character or one of <>"|?*, with a segment that is empty, ".", "..", ends
// in a dot or a space, or is a device name (CON, NUL, COM1...) with or
// without an extension. A single trailing separator marks a folder.
bool is_safe_zip_path(const std::string& name);

// A name Windows opens as a device whatever its extension (CON, PRN, AUX,
// NUL, CONIN$, CONOUT$, COM1-9, LPT1-9 and COM or LPT with ¹ ² ³), in any
// letter case and with spaces before the extension. UTF-8.
bool is_windows_device_name(const std::string& name);

// The comparison key of a member name: '/' becomes '\' and only ASCII A-Z
// are lowered, as path_key does for paths on disk.
std::string zip_name_key(const std::string& name);

// The text with every invalid UTF-8 sequence replaced by U+FFFD, as the
// conversion to UTF-16 would; valid text comes back unchanged.
std::string clean_utf8(const std::string& text);
