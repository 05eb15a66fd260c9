// Reading a decimal text, or C's hexadecimal float (float_hex.cpp), to the
// nearest value of a format: the digits as an integer over a power of ten,
// divided to a few bits more than the precision and rounded once.
#include <cstddef>
#include <cstdint>

#include "engine/engine.h"
#include "engine/float_format.h"

namespace engine {

namespace {

using namespace detail;

// Reading: at most `kept_digits` significant digits are kept (every value
// and every halfway point has fewer), over a power of ten of at most
// kept_digits plus the least value's digits after the point, times the
// quotient's bits.
constexpr std::int64_t kept_digits = wide_bias + wide_frac + 2;
constexpr std::int64_t max_scale_digits = kept_digits + 1 + (wide_bias + wide_frac + 2) * 30103 / 100000 + 8;
constexpr std::size_t read_limbs = limbs_for(max_scale_digits * 3322 / 1000 + 2 * (wide_frac + 1) + 16);

bool equal_folded(const char* text, const char* lower) {
    for (; *lower != '\0'; ++text, ++lower)
        if ((static_cast<unsigned char>(*text) | 0x20u) != static_cast<unsigned char>(*lower)) return false;
    return *text == '\0';
}

}  // namespace

FloatRead dec_float(const char* text, FloatFormat f, Value& pattern) {
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (*p == '\0') return FloatRead::empty;
    if (equal_folded(p, "inf") || equal_folded(p, "infinity")) {
        if (f.specials != Specials::ieee) return negative && !f.sign ? FloatRead::not_positive : FloatRead::overflow;
        write_special(pattern, f, negative, false);
        return FloatRead::exact;
    }
    if (equal_folded(p, "nan")) {
        if (f.specials == Specials::none) return FloatRead::no_nan;
        if (negative && !f.sign) return FloatRead::not_positive;
        write_special(pattern, f, negative, true);
        return FloatRead::exact;
    }
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return read_hex_float(negative, p + 2, f, pattern);
    // Digits, a point, digits: the digits are read through an index that
    // passes over the point.
    const NumberText text_of = scan_number(p, 10, 'e', false);
    if (!text_of.valid) return FloatRead::invalid;
    const char* whole = text_of.whole;
    const char* part = text_of.part;
    const std::size_t whole_count = text_of.whole_count, part_count = text_of.part_count;
    const std::int64_t exp10 = text_of.exponent;
    const std::size_t total = whole_count + part_count;
    const auto digit = [&](std::size_t i) { return i < whole_count ? whole[i] : part[i - whole_count]; };
    std::size_t first = 0, last = total;  // the significant digits: [first, last)
    while (first < total && digit(first) == '0') ++first;
    while (last > first && digit(last - 1) == '0') --last;
    Limbs<read_limbs> ns, ds;
    Big num = ns.big(), den = ds.big();
    const std::int64_t p_bits = f.frac_bits + 1;
    const std::int64_t lowest = least_u(f);
    // Above the largest finite value's u (formats without infinities reach
    // one field higher): the check below only needs a bound.
    const std::int64_t highest = bias(f) + 1 - f.frac_bits;
    if (first == last) {
        if (!f.subnormals) return FloatRead::not_positive;
        write_pattern(pattern, f, negative, 0, num);  // num is 0
        return FloatRead::exact;
    }
    if (negative && !f.sign) return FloatRead::not_positive;
    // The value is S * 10^e10 with S the significant digits, and lies in
    // [10^(d-1), 10^d).
    auto count = static_cast<std::int64_t>(last - first);
    std::int64_t e10 = exp10 - static_cast<std::int64_t>(part_count) + static_cast<std::int64_t>(total - last);
    const std::int64_t d = count + e10;
    if (d - 1 > log10_2_ceil(highest + p_bits) + 1) return FloatRead::overflow;
    if (d < log10_2_floor(lowest - 1) - 1) {
        // Below half the least subnormal (or the least value of a format without them).
        if (!f.subnormals) set_bit(num, static_cast<std::size_t>(f.frac_bits));  // num is 0
        write_pattern(pattern, f, negative, 0, num);
        return FloatRead::rounded;
    }
    // Digits beyond kept_digits only tell whether the rest is zero: no
    // value or halfway point has as many, so a 1 in their place rounds alike.
    const std::int64_t keep = kept_digits;
    bool beyond = false;
    if (count > keep) {
        for (std::size_t i = first + static_cast<std::size_t>(keep); i < last && !beyond; ++i) beyond = digit(i) != '0';
        e10 += count - keep;
        count = keep;
    }
    Limb chunk = 0;
    unsigned in_chunk = 0;
    for (std::size_t i = first; i < first + static_cast<std::size_t>(count); ++i) {
        chunk = chunk * 10 + static_cast<Limb>(digit(i) - '0');
        if (++in_chunk == 9) {
            mul_add(num, 1000000000u, chunk);
            chunk = 0;
            in_chunk = 0;
        }
    }
    static constexpr Limb tens[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    if (in_chunk != 0) mul_add(num, tens[in_chunk], chunk);
    if (beyond) {
        mul_add(num, 10, 1);
        --e10;
    }
    set(den, 1);
    if (e10 >= 0)
        mul_pow10(num, static_cast<std::uint64_t>(e10));
    else
        mul_pow10(den, static_cast<std::uint64_t>(-e10));
    // The quotient q = floor(v / 2^t) gets p + 3 or p + 4 bits: two below
    // the last bit kept, and the remainder for the rest.
    const std::int64_t t = static_cast<std::int64_t>(bit_length(num)) - static_cast<std::int64_t>(bit_length(den)) - (p_bits + 3);
    if (t < 0)
        shift_left(num, static_cast<std::size_t>(-t));
    else
        shift_left(den, static_cast<std::size_t>(t));
    const std::size_t q_bits = static_cast<std::size_t>(p_bits) + 5;
    Limbs<limbs_for(widest_float.frac_bits + 1 + 5)> qs;
    Big q = qs.big();
    divide_bits(num, den, q_bits, q);
    const unsigned flags = round_to_format(negative, q, t, !is_zero(num), f, pattern);
    if ((flags & flag_overflow) != 0) return FloatRead::overflow;
    return (flags & flag_inexact) != 0 ? FloatRead::rounded : FloatRead::exact;
}

}  // namespace engine
