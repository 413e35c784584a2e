#pragma once
// Why a file couldn't be read, in the interface language, for the end of a
// message that has already named the file.
#include <string>

#include "foundation/platform.h"

// "in use by another program: close it and try again", "doesn't exist",
// "too large to read", or "can't be read" (with "no permission" when access
// is denied). None advises a change to the file: none is about what it holds.
std::string read_failure_text(FileFailure failure);
