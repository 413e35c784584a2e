#pragma once
// --dejar: the race self-check leaves what it made in place. Set once at start-up.
void set_keep_flag(bool keep);
bool keep_flag();
