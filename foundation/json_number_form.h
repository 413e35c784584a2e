#pragma once
// The writer's form of a number that keeps no text of its own, shared with
// the parser, which keeps a number's text only when this form differs from it.
#include <cstddef>

inline constexpr size_t kJsonNumberFormSize = 32;

// Writes the form at `out` (at most kJsonNumberFormSize bytes) and gives its
// end. An infinity or NaN is written as 0; a whole number below 10^15 in
// decimal (-0 as 0); any other number in "%.*g" form at the smallest precision
// from 6 to 17 that reads back as the same double.
char* put_json_number_form(char* out, double number);
