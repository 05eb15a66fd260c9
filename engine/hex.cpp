// Hexadecimal text: validation, the "0x" prefix, expansion into binary digits,
// value and comparison. Letters are read in either case.
#include <cstddef>
#include <cstdint>
#include <cstring>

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


Value& hex_dec(const char* hex, int width, Value& v) {
    const std::size_t bits = detail::value_bits(width);
    if (bits > 64) return detail::positional_value(hex, 4, width, v);
    // Up to 64 bits (every float pattern's and the usual words'): the last
    // digits gathered in one word from the left, then its limbs written.
    const std::size_t len = std::strlen(hex);
    const std::size_t places = (bits + 3) / 4;
    std::uint64_t w = 0;
    for (std::size_t i = len > places ? len - places : 0; i < len; ++i) {
        const int d = detail::digit_value(hex[i], 16);
        w = (w << 4) | static_cast<std::uint64_t>(d > 0 ? d : 0);
    }
    if (bits < 64) w &= (std::uint64_t{1} << bits) - 1;
    const std::size_t n = detail::limb_count(bits);
    if (n > 0) v.limb[0] = static_cast<Limb>(w);
    if (n > 1) v.limb[1] = static_cast<Limb>(w >> limb_bits);
    return v;
}

int hex_compare(const char* a, const char* b, int width) {
    return detail::compare_by_value<detail::num_of_hex>(a, b, width);
}

}  // namespace engine
