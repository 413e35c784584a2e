#include "foundation/lang.h"

#include "foundation/platform.h"

namespace {
// Written once at start-up, before any other thread exists; only read afterwards.
bool g_english = false;
}  // namespace

void set_english_interface(bool english) { g_english = english; }
bool english_interface() { return g_english; }

std::string lang_text(const char* spanish, const char* english) { return g_english ? english : spanish; }

std::wstring lang_text_wide(const char* spanish, const char* english) {
    return utf8_to_wide(lang_text(spanish, english));
}

std::string quoted_name(const std::string& name) { return lang_text("«", "'") + name + lang_text("»", "'"); }
