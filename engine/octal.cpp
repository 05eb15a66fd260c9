// Octal text: validation, conversion into a binary digit string of a bit
// count, value and comparison.
#include "engine/engine.h"
#include "engine/internal.h"

namespace engine {

bool is_valid_oct(const char* text) { return detail::all_digits(text, detail::is_oct_digit); }

// The leading digit's group begins before the first bit when bits is not a
// multiple of 3; its top bits are dropped.
char* oct_bin(const char* oct, char* out, int bits) { return detail::expand(oct, out, detail::width_of(bits), 3); }


Value& oct_dec(const char* oct, int width, Value& v) { return detail::positional_value(oct, 3, width, v); }

int oct_compare(const char* a, const char* b, int width) {
    return detail::compare_by_value<detail::num_of>(a, b, width);
}

}  // namespace engine
