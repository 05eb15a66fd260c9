// Float patterns inside the engine: a pattern of a format taken apart and put
// together, its finite values as M * 2^u, such values rounded to a format,
// and written in decimal with every digit. The readings, writers and
// arithmetic of every format share them; the format descriptor
// (engine.h's FloatFormat) decides each format's layout and specials.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/big.h"
#include "engine/engine.h"
#include "engine/internal.h"

namespace engine::detail {

// ---- Texts of numbers ---------------------------------------------------------------

// A number's text after its sign: digits of the radix with at most one
// point (a digit on one side at least), then the exponent after `letter`
// ('e' or 'p', either case; required or not): an optional sign, decimal
// digits. Beyond 10^12 every exponent reads alike, far past any format's
// range. valid false when the text is none of that.
struct NumberText {
    const char* whole;
    std::size_t whole_count;
    const char* part;
    std::size_t part_count;
    std::int64_t exponent;
    bool valid;
};
inline NumberText scan_number(const char* p, int radix, char letter, bool exponent_required) {
    NumberText t{p, 0, p, 0, 0, false};
    while (digit_value(*p, radix) >= 0) ++p;
    t.whole_count = static_cast<std::size_t>(p - t.whole);
    t.part = p;
    if (*p == '.') {
        t.part = ++p;
        while (digit_value(*p, radix) >= 0) ++p;
        t.part_count = static_cast<std::size_t>(p - t.part);
    }
    if (t.whole_count + t.part_count == 0) return t;
    if ((*p | 0x20) == letter) {
        ++p;
        const bool negative = *p == '-';
        if (*p == '+' || *p == '-') ++p;
        if (!is_dec_digit(*p)) return t;
        for (; is_dec_digit(*p); ++p)
            if (t.exponent < 1000000000000) t.exponent = t.exponent * 10 + (*p - '0');
        if (negative) t.exponent = -t.exponent;
    } else if (exponent_required) {
        return t;
    }
    t.valid = *p == '\0';
    return t;
}

// Writes an exponent's sign and decimal digits at out[o], answering the end.
inline std::size_t put_exponent(char* out, std::size_t o, std::int64_t e) {
    out[o++] = e < 0 ? '-' : '+';
    auto v = static_cast<std::uint64_t>(e < 0 ? -e : e);
    char text[24];
    std::size_t n = 0;
    do {
        text[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0) out[o++] = text[--n];
    return o;
}

// ---- Sizes and scales -------------------------------------------------------------
// In bits, for the widest format; each with a limb to spare.

constexpr std::int64_t wide_bias = bias(widest_float);
constexpr std::int64_t wide_frac = widest_float.frac_bits;
constexpr std::size_t limbs_for(std::int64_t bits) { return static_cast<std::size_t>(bits / limb_bits + 2); }

// floor(a / 2^s) for any sign of a, without shifting a negative value.
inline std::int64_t floor_shift(std::int64_t a, unsigned s) {
    return a >= 0 ? a >> s : -((-a + (std::int64_t{1} << s) - 1) >> s);
}
// Integers below and above k * log10(2), off by at most one: 78913 / 2^18
// is just below log10(2), 78914 / 2^18 just above.
inline std::int64_t log10_2_floor(std::int64_t k) { return floor_shift(k * (k >= 0 ? 78913 : 78914), 18); }
inline std::int64_t log10_2_ceil(std::int64_t k) { return -log10_2_floor(-k); }

// ---- Float patterns ------------------------------------------------------------------
// A pattern of a format taken apart and put together, its finite values as
// M * 2^u, and such values rounded to a format: for the float readings and
// the float arithmetic.

// A pattern taken apart.
struct Parts {
    bool negative;
    std::uint32_t field;  // the biased exponent
    bool one;             // the explicit integer bit (formats that store it)
    Big fraction;         // the fraction field, in the caller's limbs
};

// The limbs a pattern of the widest format needs.
constexpr std::size_t pattern_limbs = (static_cast<std::size_t>(bits(widest_float)) + limb_bits - 1) / limb_bits;

inline std::uint32_t top_field(FloatFormat f) { return (std::uint32_t{1} << f.exp_bits) - 1; }
// The lowest bit of the exponent field.
inline std::size_t field_at(FloatFormat f) { return static_cast<std::size_t>(f.frac_bits) + (f.explicit_one ? 1u : 0u); }

// The exponent field, the integer bit and the sign above them, in at most
// two limbs: a window of 64 bits from the limb of the integer bit (or the
// field's lowest bit).
inline Parts parts_of(const Value& v, FloatFormat f, Limb (&fraction)[pattern_limbs]) {
    const auto low = static_cast<std::size_t>(f.frac_bits) / limb_bits;
    std::uint64_t window = v.limb[low];
    if (low + 1 < detail::limb_count(static_cast<std::size_t>(bits(f)))) window |= std::uint64_t{v.limb[low + 1]} << limb_bits;
    window >>= f.frac_bits % limb_bits;
    const bool one = f.explicit_one && (window & 1u) != 0;
    if (f.explicit_one) window >>= 1;
    Parts p{f.sign && ((window >> f.exp_bits) & 1u) != 0, static_cast<std::uint32_t>(window) & top_field(f), one, {fraction, pattern_limbs, 0}};
    const std::size_t n = (static_cast<std::size_t>(f.frac_bits) + limb_bits - 1) / limb_bits;
    for (std::size_t i = 0; i < n; ++i) fraction[i] = i + 1 < n ? v.limb[i] : v.limb[i] & detail::top_mask(static_cast<std::size_t>(f.frac_bits));
    p.fraction.n = n;
    normalize(p.fraction);
    return p;
}

// Whether a has its low `count` bits all set and none above.
inline bool all_ones(const Big& a, std::size_t count) {
    if (count == 0) return is_zero(a);
    if (bit_length(a) != count) return false;
    for (std::size_t i = 0; i + 1 < a.n; ++i)
        if (a.limb[i] != ~Limb{0}) return false;
    return std::popcount(a.limb[a.n - 1]) == static_cast<int>(count - (a.n - 1) * limb_bits);
}

inline FloatClass class_of(const Parts& p, FloatFormat f) {
    const bool top = p.field == top_field(f);
    if (f.explicit_one) {
        if (top) {
            if (is_zero(p.fraction)) return p.one ? FloatClass::infinity : FloatClass::pseudo_infinity;
            return p.one ? FloatClass::nan : FloatClass::pseudo_nan;
        }
        if (p.field == 0) return p.one ? FloatClass::pseudo_denormal : is_zero(p.fraction) ? FloatClass::zero : FloatClass::subnormal;
        return p.one ? FloatClass::normal : FloatClass::unnormal;
    }
    if (top && f.specials == Specials::ieee) return is_zero(p.fraction) ? FloatClass::infinity : FloatClass::nan;
    if (top && f.specials == Specials::nan_only && all_ones(p.fraction, static_cast<std::size_t>(f.frac_bits))) return FloatClass::nan;
    if (p.field == 0 && f.subnormals) return is_zero(p.fraction) ? FloatClass::zero : FloatClass::subnormal;
    return FloatClass::normal;
}

inline bool is_finite(FloatClass c) {
    return c != FloatClass::infinity && c != FloatClass::nan && c != FloatClass::pseudo_infinity && c != FloatClass::pseudo_nan;
}

// The exponent of the lowest bit of the least binade: value = M * 2^u with
// u >= least_u. With subnormals, fields 0 and 1 share it.
inline std::int64_t least_u(FloatFormat f) { return (f.subnormals ? 1 : 0) - bias(f) - f.frac_bits; }
// The exponent of the least normal value.
inline std::int64_t least_normal_exponent(FloatFormat f) { return (f.subnormals ? 1 : 0) - bias(f); }

// The exponent field of a normal value whose lowest bit has weight 2^u.
inline std::int64_t field_of_u(FloatFormat f, std::int64_t u) { return u - least_u(f) + (f.subnormals ? 1 : 0); }

// The finite value of a pattern as M * 2^u (M in m, which has room; zero
// for a zero, and for an unnormal of zero fraction).
// Its integer bit and u, apart: what a caller needs that has no use for M.
inline bool integer_bit(const Parts& p, FloatFormat f) { return f.explicit_one ? p.one : (p.field != 0 || !f.subnormals); }
inline std::int64_t scale_of(const Parts& p, FloatFormat f) {
    const std::int64_t field = p.field;
    return f.subnormals ? least_u(f) + (field != 0 ? field - 1 : 0) : least_u(f) + field;
}
inline std::int64_t significand(const Parts& p, FloatFormat f, Big& m) {
    copy(m, p.fraction);
    if (integer_bit(p, f)) set_bit(m, static_cast<std::size_t>(f.frac_bits));
    return scale_of(p, f);
}

// The pattern with a sign, exponent field and significand M (its bits below
// the integer bit are the fraction; formats that store the integer bit
// take it from M, which must then have it for a normal value).
inline void write_pattern(Value& v, FloatFormat f, bool negative, std::uint32_t field, const Big& m) {
    const std::size_t kept = field_at(f);
    // Only the limbs the format's width reaches, as every Value is written.
    const std::size_t n = detail::limb_count(static_cast<std::size_t>(bits(f)));
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t low = i * limb_bits;
        Limb x = i < m.n ? m.limb[i] : 0;
        if (low >= kept)
            x = 0;
        else if (kept - low < limb_bits)
            x &= (Limb{1} << (kept - low)) - 1;  // an implicit integer bit and above go
        v.limb[i] = x;
    }
    // The field and the sign above it, in the one or two limbs they reach.
    const bool sign = f.sign && negative;
    const std::uint64_t top = std::uint64_t{field | (sign ? top_field(f) + 1 : 0u)} << (kept % limb_bits);
    const std::size_t low = kept / limb_bits;
    if (low < n) v.limb[low] |= static_cast<Limb>(top);
    if (low + 1 < n) v.limb[low + 1] |= static_cast<Limb>(top >> limb_bits);
}

// Infinity, or the default NaN: the top fraction bit alone (with the
// integer bit where it is stored), E4M3's and E8M0's one NaN. A format
// without infinities gets its NaN for one (a result beyond its largest
// value); one without either must not come here.
inline void write_special(Value& v, FloatFormat f, bool negative, bool nan) {
    Limbs<pattern_limbs + 1> ms;
    Big m = ms.big();
    const auto frac = static_cast<std::size_t>(f.frac_bits);
    if (f.specials == Specials::nan_only)
        for (std::size_t i = 0; i < frac; ++i) set_bit(m, i);
    else if (nan)
        set_bit(m, frac - 1);
    if (f.explicit_one) set_bit(m, frac);
    write_pattern(v, f, negative, top_field(f), m);
}

// m * 2^u and, when sticky, a part below 2^u that is not zero, rounded to
// nearest, ties to even, in f and written to v with the sign (m is
// consumed). With sticky, m must have more bits than the precision, or
// be subnormal, so that the half bit is one of its own. Answers the flags: inexact; underflow
// when inexact and tiny, below the least normal once rounded to the
// precision with no lower limit on the exponent; overflow (with inexact),
// v then not written: above the largest finite value once rounded to the
// precision with no upper limit (ties to even may land on a pattern that
// is infinity or NaN, or on none: that is overflow too).
//
// With a precision of one bit (E8M0) every significand is odd; a tie then
// goes to the even exponent field. A format without subnormals or zero
// takes its least value for anything below it.
inline unsigned round_to_format(bool negative, Big& m, std::int64_t u, bool sticky, FloatFormat f, Value& v) {
    const std::int64_t p = precision(f);
    const auto length = static_cast<std::int64_t>(bit_length(m));
    // Just below the least normal, rounding carries up to it only when the
    // top p bits and the half bit below them are all ones.
    const std::int64_t top = u + length - 1;
    const std::int64_t emin = least_normal_exponent(f);
    bool tiny = top < emin;
    if (top == emin - 1 && length > p) {
        bool carries = true;
        for (std::int64_t k = length - p - 1; k < length && carries; ++k) carries = bit(m, static_cast<std::size_t>(k));
        tiny = !carries;
    }
    // The last bit kept has weight 2^ulp.
    std::int64_t ulp = u + length - p;
    if (ulp < least_u(f)) ulp = least_u(f);
    bool inexact = sticky;
    if (ulp > u) {
        const auto drop = static_cast<std::size_t>(ulp - u);
        const bool half = bit(m, drop - 1);
        const bool rest = sticky || any_below(m, drop - 1);
        inexact = half || rest;
        shift_right(m, drop);
        const bool odd = p > 1 ? is_odd(m) : (field_of_u(f, ulp) & 1) != 0;
        if (half && (rest || odd)) mul_add(m, 1, 1);
        if (static_cast<std::int64_t>(bit_length(m)) > p) {
            shift_right(m, 1);
            ++ulp;
        }
    } else {
        shift_left(m, static_cast<std::size_t>(u - ulp));
    }
    if (!f.subnormals && static_cast<std::int64_t>(bit_length(m)) < p) {
        set(m, 1);  // below the least value: the least value
        shift_left(m, static_cast<std::size_t>(p - 1));
        inexact = true;
    }
    const bool normal = static_cast<std::int64_t>(bit_length(m)) == p;
    const std::int64_t field = normal ? field_of_u(f, ulp) : 0;
    const auto top_f = static_cast<std::int64_t>(top_field(f));
    const bool over = field > top_f ||
                      (field == top_f && (f.specials == Specials::ieee ||
                                          (f.specials == Specials::nan_only && all_ones(m, static_cast<std::size_t>(p)))));
    if (over) return flag_overflow | flag_inexact;
    write_pattern(v, f, negative, static_cast<std::uint32_t>(field), m);
    return (inexact ? flag_inexact : 0u) | (inexact && tiny ? flag_underflow : 0u);
}

// ---- Exact values in decimal -------------------------------------------------------
// An exact value is worked out in limbs of nine decimal digits, so that its
// digits need no division of the whole number at the end.

inline constexpr Limb billion = 1000000000u;

// a * m, a's limbs in base 10^9. Each step stays below 2^63.
inline void mul_decimal(Big& a, Limb m) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < a.n; ++i) {
        const std::uint64_t t = std::uint64_t{a.limb[i]} * m + carry;
        a.limb[i] = static_cast<Limb>(t % billion);
        carry = t / billion;
    }
    for (; carry != 0 && a.n < a.cap; carry /= billion) a.limb[a.n++] = static_cast<Limb>(carry % billion);
}

// The digits of a number in base 10^9, written to end at out_end (which is
// not written): answers where they begin. No digit for zero.
inline char* decimal_digits(const Big& a, char* out_end) {
    char* p = out_end;
    for (std::size_t i = 0; i < a.n; ++i) {
        Limb r = a.limb[i];
        const bool top = i + 1 == a.n;
        for (int k = 0; k < 9 && (!top || r != 0); ++k, r /= 10) *--p = detail::digit_chars[r % 10];
    }
    return p;
}

// The count of zero bits below the lowest set one of a (not zero).
inline std::size_t trailing_zeros(const Big& a) {
    std::size_t i = 0;
    while (a.limb[i] == 0) ++i;
    return i * limb_bits + static_cast<std::size_t>(std::countr_zero(a.limb[i]));
}

// m * 2^u (m not zero, and consumed) in plain decimal, every digit, as
// float_exact writes values, into out of size characters, enough for them
// and the terminator; d is scratch for the digits, nine a limb.
inline char* write_exact(bool negative, Big& m, std::int64_t u, Big& d, char* out, std::size_t size) {
    // M * 2^u with M odd: for u < 0 that is M * 5^-u / 10^-u, whose last
    // digit is not 0, so no trailing zeros appear.
    if (u < 0) {
        std::size_t z = trailing_zeros(m);
        if (z > static_cast<std::size_t>(-u)) z = static_cast<std::size_t>(-u);
        shift_right(m, z);
        u += static_cast<std::int64_t>(z);
    }
    d.n = 0;
    while (!is_zero(m) && d.n < d.cap) {
        d.limb[d.n++] = detail::div_small<billion>(m.limb, m.n);
        normalize(m);
    }
    const std::size_t after_point = u < 0 ? static_cast<std::size_t>(-u) : 0;
    if (u >= 0)
        mul_power<mul_decimal>(d, 2, Limb{1} << 31, 31, static_cast<std::uint64_t>(u));
    else
        mul_power<mul_decimal>(d, 5, 1220703125u, 13, after_point);
    // The digits go to the end of out, then move to their place.
    char* end = out + size - 1;
    const char* digits = decimal_digits(d, end);
    const std::size_t count = static_cast<std::size_t>(end - digits);
    std::size_t o = 0;
    if (negative) out[o++] = '-';
    if (after_point == 0) {
        std::memmove(out + o, digits, count);
        o += count;
    } else if (count > after_point) {
        const std::size_t whole = count - after_point;
        std::memmove(out + o, digits, whole);
        o += whole;
        out[o++] = '.';
        std::memmove(out + o, digits + whole, after_point);
        o += after_point;
    } else {
        // "0." and the zeros before the first digit; the digits move right
        // by at most the zeros' count, so they are moved first.
        const std::size_t zeros = after_point - count;
        std::memmove(out + o + 2 + zeros, digits, count);
        out[o++] = '0';
        out[o++] = '.';
        std::memset(out + o, '0', zeros);
        o += zeros + count;
    }
    out[o] = '\0';
    return out;
}

}  // namespace engine::detail

namespace engine {

// C's hexadecimal float after its sign and "0x": hex digits with at most
// one point, then a required binary exponent ('p' or 'P', an optional sign,
// digits). Read exactly, rounded once to f (float_hex.cpp); dec_float
// hands such a text here.
FloatRead read_hex_float(bool negative, const char* text, FloatFormat f, Value& pattern);

}  // namespace engine
