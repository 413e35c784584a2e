#pragma once
// A test hook that holds the program still at a named moment, so that a test
// can start another command just then: when TALLERON_PAUSA_EN names the
// moment, the program makes the file TALLERON_PAUSA names and waits until the
// test deletes it (ten minutes at most: the limit only ends a pause that a
// test forgot). Each moment pauses once a run; unset, nothing happens.
#include <string>

void pause_when_asked(const std::wstring& moment);
