#pragma once
// The kit's own version, shown in the console's banner and the window's
// header (the version resource in talleron.rc repeats it for Windows).
constexpr const char* kKitVersion = "1.5";
