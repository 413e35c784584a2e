#pragma once
// Sets the interface language for one test and puts the old one back.
#include "foundation/lang.h"

struct InterfaceLanguage {
    bool old;
    explicit InterfaceLanguage(bool english) : old(english_interface()) { set_english_interface(english); }
    ~InterfaceLanguage() { set_english_interface(old); }
    // Switches within the test; the language from before comes back at its end.
    void use(bool english) { set_english_interface(english); }
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;
};
