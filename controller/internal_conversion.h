// What the conversion's source files share: one run of a number through the
// rows of the integer modes or through a float format.
#pragma once

#include "controller/conversion.h"

namespace controller {

// One run on text (as the number box holds it) at the length l: the error,
// and the results in box order when there is none.
Error run_once(const Settings& s, const Length& l, const char* text, char (&r)[3][result_size]);
// The same in a float mode, with the reading of the pattern.
Error run_float(const Settings& s, const Length& l, const char* text, char (&r)[3][result_size], FloatReading& reading);
// The least word above `word` (up to s.longest's) at which text converts, else 0.
int wider_word(const Settings& s, int word, const char* text);

// The error of binary, octal or hexadecimal input as unsigned input has it
// (empty, sign, invalid), its range aside, and the digits it converts
// ("0x" gone).
Error pattern_error(Base base, const char* text, bool prefixes, const char** digits);

// The error of text before its range is asked (empty, sign, invalid), as the
// integer modes find it, and what it converts: `digits`, without a decimal
// sign or a prefix, and whether a decimal sign is '-'.
Error shape_error(const Settings& s, const char* text, const char** digits, bool* negative);

// Each base's text of the pattern `bits` (l.len binary digits) read under s:
// the results in the box order of s.base, the input base's own text
// (hexadecimal options aside) into own.
Error read_pattern_texts(const Settings& s, const Length& l, const char* bits, char (&results)[3][result_size],
                         FloatReading& reading, char* own);

// One run under Settings::at_length: the error (with its details in
// excess), else the results and the input base's text written from the one
// pattern at the length (wrapped says whether it was cut to the length).
// An integer mode's: `unused` is a float reading's place.
Error run_at_length(const Settings& s, const Length& l, const char* text, char (&r)[3][result_size], char* own,
                    FloatReading& unused, Excess& excess, bool& wrapped);

// A float mode's number: decimal input to the nearest value (rounded says
// whether it moved), other input the pattern itself; the error as a number
// alone has it.
// read: what reading decimal text gave (why it has no pattern, for 0x03).
Error float_number(const Settings& s, const char* text, engine::Value& v, bool& rounded, engine::FloatRead& read);

// The pattern of a number alone under Settings::at_length: its error (the
// details in excess), or its l.len bits in v (wrapped: cut to them).
Error value_at_length(const Settings& s, const Length& l, const char* text, engine::Value& v, Excess& excess,
                      bool& wrapped);

// Evaluates an expression (see is_expression) under s at the length l into
// out: the error (0x05's details in out.fault; a number's, as a number alone
// has them), else the result's l.len binary digits in bits, and the wraps.
Error evaluate(const Settings& s, const Length& l, const char* text, char* bits, engine::Value& v, Conversion& out);
// An integer mode's texts of the pattern v (bits, its l.len binary digits):
// the results in the box order of s.base, the input base's own into own.
void integer_texts(const Settings& s, const Length& l, const engine::Value& v, const char* bits,
                   char (&results)[3][result_size], char* own);

// Where text (as typed: separators kept, blanks after it allowed), read in
// s.base, stops being a number (see Invalid); `blanks` characters stood
// before it in the text as given.
Invalid diagnose_invalid(const Settings& s, const char* text, int blanks);

// The base that text's prefix names ("0x", "0b", "0o", either case), or
// Base::dec when it has none.
constexpr Base prefix_base(const char* text) {
    if (text[0] != '0') return Base::dec;
    switch (text[1]) {
        case 'x': case 'X': return Base::hex;
        case 'b': case 'B': return Base::bin;
        case 'o': case 'O': return Base::oct;
        default: return Base::dec;
    }
}

// The significant bits of a binary, octal or hexadecimal number's digits
// (its value's bits, leading zeros aside).
int significant_bits(Base b, const char* digits);

// Writes the hexadecimal display options into a result in place.
void apply_hex_options(const Settings& s, char* hex);

}  // namespace controller
