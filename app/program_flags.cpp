/*
 * Holds one process-wide flag, false until set_keep_flag changes it.
 */
#include "app/program_flags.h"

namespace {
bool g_keep = false;
}

void set_keep_flag(bool keep) { g_keep = keep; }
bool keep_flag() { return g_keep; }
