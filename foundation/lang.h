#pragma once
// The one interface-language flag and the choice between a Spanish and an
// English text written side by side where they are used.
#include <string>

void set_english_interface(bool english);
bool english_interface();

std::string lang_text(const char* spanish, const char* english);
std::wstring lang_text_wide(const char* spanish, const char* english);

// A name quoted as the interface language quotes it: «name» in Spanish,
// 'name' in English.
std::string quoted_name(const std::string& name);
