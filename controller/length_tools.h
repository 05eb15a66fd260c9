// What the length dialogs compute, kept apart from the dialogs so that it can
// be tested without a window.
#pragma once

#include "controller/length.h"

namespace controller {

// The texts of the valid-range window at a length. At 32 bits they are the
// window's own texts ("+2147483647" keeps its plus sign), and at every other
// length that is a word (64, 128 ... 4096) the upper signed bounds carry a
// plus sign as well; at other lengths the bounds are plain integers.
struct ValidRanges {
    char length[8];
    char dec_max[engine::max_dec_size];   // unsigned: 0 to dec_max
    char ones_min[engine::max_dec_size];  // 1s complement
    char ones_max[engine::max_dec_size];
    char twos_min[engine::max_dec_size];  // 2s complement
    char twos_max[engine::max_dec_size];
    char bin_max[max_length + 1];         // binary (all): 0 to bin_max
    char oct_max[max_length / 3 + 2];     // octal (all)
    char hex_max[max_length / 4 + 1];     // hexadecimal (all)
};

// Fills r for the calculation length len (1..max_length).
void valid_ranges(int len, ValidRanges* r);

// The Define length dialog's test of a typed length: the text read as an
// unsigned number (empty or not a number reads as 0), then taken as a signed
// 32-bit value. Returns the length 1..32, or 0 when it must be refused.
int accepted_length(const char* typed);
// The same test for a front end whose lengths go up to `longest`.
int accepted_length(const char* typed, int longest);

// Texts of the Define length dialog's refusal note.
extern const char* const length_invalid_title;
extern const char* const length_invalid_text;

}  // namespace controller
