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

// The error of binary, octal or hexadecimal input as unsigned input has it
// (empty, sign, invalid), its range aside, and the digits it converts
// ("0x" gone).
Error pattern_error(Base base, const char* text, bool prefixes, const char** digits);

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

// Writes the hexadecimal display options into a result in place.
void apply_hex_options(const Settings& s, char* hex);

}  // namespace controller
