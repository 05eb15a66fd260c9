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

// The ends of the integer modes' ranges at a length, as their values'
// magnitudes in plain decimal digits: what a decimal number is held to,
// whatever signs the range view shows.
struct DecimalBounds {
    char unsigned_max[engine::max_dec_size];  // 2^len - 1
    char signed_max[engine::max_dec_size];    // 2^(len-1) - 1: 1s complement, and 2s complement above zero
    char twos_min[engine::max_dec_size];      // 2^(len-1): 2s complement below zero
};
void decimal_bounds(int len, DecimalBounds* b);
// The magnitude a decimal number of the mode, negative or not, may reach.
constexpr const char* decimal_bound(const DecimalBounds& b, Mode mode, bool negative) {
    return mode == Mode::us ? b.unsigned_max : mode == Mode::twos && negative ? b.twos_min : b.signed_max;
}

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
