// Hexadecimal text: validation, the "0x" prefix, expansion into binary digits,
// value and comparison. Letters are read in either case.
#include "engine/engine.h"
#include "engine/internal.h"

namespace engine {

bool is_valid_hex(const char* text) { return detail::all_digits(text, detail::is_hex_digit); }

bool is_C_hex(const char* text) {
    // The second character is read only behind a '0', never past the end.
    return text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

bool is_valid_C_hex(const char* text) { return is_C_hex(text) && is_valid_hex(text + 2); }

char* hex_bin(const char* hex, char* out, int n) { return detail::expand(hex, out, 4 * detail::width_of(n), 4); }


Value& hex_dec(const char* hex, int width, Value& v) { return detail::positional_value(hex, 4, width, v); }

int hex_compare(const char* a, const char* b, int width) {
    return detail::compare_by_value<detail::num_of_hex>(a, b, width);
}

}  // namespace engine
