// One pattern at the length (Settings::at_length): a decimal number is a
// value within the mode's range at the length, any other number the pattern
// itself; every result is written from the one pattern of the length.
#include <cstring>

#include "controller/internal_conversion.h"
#include "controller/length_tools.h"
#include "engine/engine.h"
#include "engine/integer.h"

namespace controller {

namespace {

int bits_per_digit(Base b) { return b == Base::bin ? 1 : b == Base::oct ? 3 : 4; }

int digit_value(char c) {
    if (c >= 'a') return c - 'a' + 10;
    if (c >= 'A') return c - 'A' + 10;
    return c - '0';
}

}  // namespace

int significant_bits(Base b, const char* digits) {
    while (*digits == '0') ++digits;
    const auto n = static_cast<int>(std::strlen(digits));
    if (n == 0) return 0;
    int top = 0;
    for (int v = digit_value(digits[0]); v > 0; v >>= 1) ++top;
    return (n - 1) * bits_per_digit(b) + top;
}

namespace {

// What fill works out at one length, worked out again only when the length
// changes: the decimal limits take as long to write as a number to convert.
template <typename T, void (*fill)(int, T*)>
const T& kept_at(int len) {
    static T t;
    static int at = 0;
    if (at != len) {
        fill(len, &t);
        at = len;
    }
    return t;
}
const ValidRanges& ranges_at(int len) { return kept_at<ValidRanges, valid_ranges>(len); }
const DecimalBounds& bounds_at(int len) { return kept_at<DecimalBounds, decimal_bounds>(len); }

// The pattern's digits as len binary digits: its low len bits.
void pattern_of_digits(Base b, const Length& l, const char* digits, char* bits) {
    char wide[max_length + 4];
    switch (b) {
        case Base::bin: engine::bin_extract(digits, bits, l.len); return;
        case Base::oct: engine::oct_bin(digits, bits, l.len); return;
        default:
            engine::hex_bin(digits, wide, l.l_hex);
            engine::bin_extract(wide, bits, l.len);
            return;
    }
}

// The bits of a decimal magnitude of any length; 0 when it needs more than
// max_length.
int magnitude_bits(const char* digits, bool* power_of_two) {
    const DecimalBounds& widest = bounds_at(max_length);
    *power_of_two = false;
    if (engine::dec_compare(digits, widest.unsigned_max, max_length) == 1) return 0;
    engine::Value v;
    engine::str_int(digits, max_length, v);
    static char bits[max_length + 1];
    engine::dec_bin(v, max_length, bits, max_length);
    const char* first = std::strchr(bits, '1');
    if (first == nullptr) return 0;
    *power_of_two = std::strchr(first + 1, '1') == nullptr;
    return max_length - static_cast<int>(first - bits);
}

// The least length at which a decimal number of the mode fits.
int needed_for_decimal(Mode mode, const char* digits, bool negative) {
    bool power_of_two = false;
    const int bits = magnitude_bits(digits, &power_of_two);
    if (bits == 0) return 0;
    // -2^k takes k + 1 bits in 2s complement, as 2^k - 1 does.
    const int needed = mode == Mode::us ? bits : mode == Mode::twos && negative && power_of_two ? bits : bits + 1;
    return needed > max_length ? 0 : needed;
}

void put_bound(Excess& e, const char* bound, const char* sign = "") {
    const std::size_t s = std::strlen(sign);
    const std::size_t n = strnlen(bound, sizeof e.bound - 1 - s);
    std::memcpy(e.bound, sign, s);
    std::memcpy(e.bound + s, bound, n);
    e.bound[s + n] = '\0';
}

// Whether a decimal number is within the mode's range at the length; else
// the details of error 0x03.
bool decimal_fits(const Settings& s, const Length& l, const char* digits, bool negative, Excess& e) {
    const char* bound = decimal_bound(bounds_at(l.len), s.mode, negative);
    if (engine::dec_compare(digits, bound, l.len) != 1) return true;
    e.below = negative;
    // Before the widest bounds take the cache; 1s complement's -0 is 0.
    put_bound(e, bound, negative && s.mode != Mode::us && std::strcmp(bound, "0") != 0 ? "-" : "");
    e.needed = needed_for_decimal(s.mode, digits, negative);
    return false;
}

bool pattern_fits(Base b, const Length& l, const char* digits, Excess& e) {
    const int bits = significant_bits(b, digits);
    if (bits <= l.len) return true;
    const ValidRanges& r = ranges_at(l.len);
    e.below = false;
    e.needed = bits;
    put_bound(e, b == Base::bin ? r.bin_max : b == Base::oct ? r.oct_max : r.hex_max);
    return false;
}

// A decimal number that fits, as its mode reads its pattern: the digits
// without leading zeros or a plus sign, a minus sign before a negative one
// (1s complement's -0, all ones, keeps it; 2s complement's -0 is 0).
void put_decimal_read(Mode mode, const char* digits, bool negative, char* out) {
    while (*digits == '0') ++digits;
    std::size_t o = 0;
    if (negative && mode != Mode::us && (*digits != '\0' || mode == Mode::ones)) out[o++] = '-';
    if (*digits == '\0') digits = "0";
    const std::size_t n = std::strlen(digits);
    std::memcpy(out + o, digits, n + 1);
}

// The number's pattern: its error, or its l.len binary digits in bits; a
// decimal number that fits leaves its digits and sign in *digits and
// *negative.
Error read_at_length(const Settings& s, const Length& l, const char* text, char* bits, Excess& excess, bool& wrapped,
                     const char** digits, bool* negative) {
    wrapped = false;
    const Error e = shape_error(s, text, digits, negative);
    if (e != Error::none) return e;
    const bool fits = s.base == Base::dec ? decimal_fits(s, l, *digits, *negative, excess)
                                          : pattern_fits(s.base, l, *digits, excess);
    if (!fits && !s.wrap) return Error::out_of_range;
    wrapped = !fits;
    if (s.base != Base::dec)
        pattern_of_digits(s.base, l, *digits, bits);
    else if (s.mode == Mode::ones)
        engine::ones_comp(text, l.len, bits, l.word);  // the sign stays in the text
    else
        engine::twos_comp(text, l.len, bits, l.word);  // unsigned: the value's low bits
    return Error::none;
}

}  // namespace

Error value_at_length(const Settings& s, const Length& l, const char* text, engine::Value& v, Excess& excess,
                      bool& wrapped) {
    const char* digits = "";
    bool negative = false;
    wrapped = false;
    const Error e = shape_error(s, text, &digits, &negative);
    if (e != Error::none) return e;
    const bool fits = s.base == Base::dec ? decimal_fits(s, l, digits, negative, excess)
                                          : pattern_fits(s.base, l, digits, excess);
    if (!fits && !s.wrap) return Error::out_of_range;
    wrapped = !fits;
    // The value's low bits, straight from the digits.
    switch (s.base) {
        case Base::bin: engine::bin_dec(digits, l.len, v); return Error::none;
        case Base::oct: engine::oct_dec(digits, l.len, v); return Error::none;
        case Base::hex: engine::hex_dec(digits, l.len, v); return Error::none;
        case Base::dec: break;
    }
    engine::str_int(digits, l.len, v);
    if (!negative) return Error::none;
    // -m: its complement in 1s complement, 2^len - m otherwise.
    if (s.mode == Mode::ones)
        engine::pattern_not(v, l.len, v);
    else
        engine::pattern_negate(v, l.len, v);
    return Error::none;
}

Error run_at_length(const Settings& s, const Length& l, const char* text, char (&r)[3][result_size], char* own,
                    FloatReading& unused, Excess& excess, bool& wrapped) {
    const char* digits = "";
    bool negative = false;
    char bits[max_length + 1];
    const Error e = read_at_length(s, l, text, bits, excess, wrapped, &digits, &negative);
    if (e != Error::none) return e;
    if (s.base != Base::dec || wrapped) return read_pattern_texts(s, l, bits, r, unused, own);
    // A decimal number that fits is its own reading: no need to write it
    // again from the pattern.
    std::memcpy(r[0], bits, static_cast<std::size_t>(l.len) + 1);
    engine::bin_oct(bits, r[1], l.l_oct);
    engine::bin_hex(bits, r[2], l.l_hex);
    apply_hex_options(s, r[2]);
    put_decimal_read(s.mode, digits, negative, own);
    return Error::none;
}

}  // namespace controller
