// The engine's big-number kit: unsigned integers of any size in arrays of
// limbs that the caller owns (on its stack, sized for its widest case). The
// float readings and the integer expressions work with it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/engine.h"
#include "engine/internal.h"

namespace engine::detail {

// ---- Big numbers ------------------------------------------------------------------
// An unsigned integer in the limbs of an array it does not own: the n low
// limbs hold it (no zero limb on top), cap limbs are there. Every operation
// stays within cap; the sizes below keep every value of the routines within.

struct Big {
    Limb* limb;
    std::size_t cap;
    std::size_t n = 0;
};

// Storage for a Big of N limbs.
template <std::size_t N>
struct Limbs {
    Limb limb[N];
    Big big() { return {limb, N, 0}; }
};

inline void normalize(Big& a) {
    while (a.n > 0 && a.limb[a.n - 1] == 0) --a.n;
}

inline void set(Big& a, std::uint64_t v) {
    a.n = 0;
    for (; v != 0 && a.n < a.cap; v >>= limb_bits) a.limb[a.n++] = static_cast<Limb>(v);
}

inline void copy(Big& to, const Big& from) {
    to.n = from.n < to.cap ? from.n : to.cap;
    std::memcpy(to.limb, from.limb, to.n * sizeof(Limb));
}

inline bool is_zero(const Big& a) { return a.n == 0; }
inline bool is_odd(const Big& a) { return a.n != 0 && (a.limb[0] & 1u) != 0; }

inline std::size_t bit_length(const Big& a) {
    return a.n == 0 ? 0 : (a.n - 1) * limb_bits + static_cast<std::size_t>(std::bit_width(a.limb[a.n - 1]));
}

inline bool bit(const Big& a, std::size_t k) {
    return k / limb_bits < a.n && ((a.limb[k / limb_bits] >> (k % limb_bits)) & 1u) != 0;
}

// Whether any bit below bit k is set.
inline bool any_below(const Big& a, std::size_t k) {
    for (std::size_t i = 0; i < k / limb_bits && i < a.n; ++i)
        if (a.limb[i] != 0) return true;
    const std::size_t i = k / limb_bits;
    return i < a.n && (a.limb[i] & ((Limb{1} << (k % limb_bits)) - 1)) != 0;
}

inline void mul_add(Big& a, Limb mul, Limb add) {
    const Limb carry = detail::mul_add(a.limb, a.n, mul, add);
    if (carry != 0 && a.n < a.cap) a.limb[a.n++] = carry;
    normalize(a);
}

inline void mul_binary(Big& a, Limb m) { mul_add(a, m, 0); }

// a * base^k, multiplied by chunk = base^per at a time, in the radix that
// Mul works in.
template <void (*Mul)(Big&, Limb)>
inline void mul_power(Big& a, Limb base, Limb chunk, unsigned per, std::uint64_t k) {
    for (; k >= per; k -= per) Mul(a, chunk);
    Limb rest = 1;
    for (; k > 0; --k) rest *= base;
    if (rest != 1) Mul(a, rest);
}
inline void mul_pow10(Big& a, std::uint64_t k) { mul_power<mul_binary>(a, 10, 1000000000u, 9, k); }

inline void shift_left(Big& a, std::size_t bits) {
    if (a.n == 0 || bits == 0) return;
    const std::size_t limbs = bits / limb_bits;
    const unsigned r = static_cast<unsigned>(bits % limb_bits);
    std::size_t n = a.n + limbs + 1;
    if (n > a.cap) n = a.cap;
    for (std::size_t i = n; i-- > 0;) {
        const std::size_t src = i - limbs;  // wraps below zero: read as 0
        const Limb hi = i >= limbs && src < a.n ? a.limb[src] : 0;
        const Limb lo = i >= limbs + 1 && src - 1 < a.n ? a.limb[src - 1] : 0;
        a.limb[i] = r == 0 ? hi : static_cast<Limb>((hi << r) | (lo >> (limb_bits - r)));
    }
    a.n = n;
    normalize(a);
}

inline void shift_right(Big& a, std::size_t bits) {
    const std::size_t limbs = bits / limb_bits;
    const unsigned r = static_cast<unsigned>(bits % limb_bits);
    if (limbs >= a.n) {
        a.n = 0;
        return;
    }
    const std::size_t n = a.n - limbs;
    for (std::size_t i = 0; i < n; ++i) {
        const Limb lo = a.limb[i + limbs];
        const Limb hi = i + limbs + 1 < a.n ? a.limb[i + limbs + 1] : 0;
        a.limb[i] = r == 0 ? lo : static_cast<Limb>((lo >> r) | (hi << (limb_bits - r)));
    }
    a.n = n;
    normalize(a);
}

// -1, 0, 1 as a is less than, equal to, greater than b.
inline int compare(const Big& a, const Big& b) {
    if (a.n != b.n) return a.n < b.n ? -1 : 1;
    for (std::size_t i = a.n; i-- > 0;)
        if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
    return 0;
}

// a -= b, for a >= b.
inline void subtract(Big& a, const Big& b) {
    Limb borrow = 0;
    for (std::size_t i = 0; i < a.n; ++i) {
        const Limb bi = i < b.n ? b.limb[i] : 0;
        const Limb d = a.limb[i] - bi - borrow;
        borrow = (a.limb[i] < bi || (a.limb[i] == bi && borrow != 0)) ? 1u : 0u;
        a.limb[i] = d;
    }
    normalize(a);
}

// -1, 0, 1 as a + b is less than, equal to, greater than c: the sum's limbs,
// low to high, against c's, the highest that differs deciding.
inline int compare_sum(const Big& a, const Big& b, const Big& c) {
    std::uint64_t carry = 0;
    int order = 0;
    std::size_t n = a.n > b.n ? a.n : b.n;
    n = (n > c.n ? n : c.n) + 1;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t t = std::uint64_t{i < a.n ? a.limb[i] : 0u} + (i < b.n ? b.limb[i] : 0u) + carry;
        carry = t >> limb_bits;
        const Limb m = static_cast<Limb>(t);
        const Limb ci = i < c.n ? c.limb[i] : 0;
        if (m != ci) order = m < ci ? -1 : 1;
    }
    return order;
}

// a += b within a's limbs, the carry out of the top one dropped: undoes a
// subtraction that went below zero.
inline void add_back(Big& a, const Big& b) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < a.n; ++i) {
        const std::uint64_t t = std::uint64_t{a.limb[i]} + (i < b.n ? b.limb[i] : 0u) + carry;
        a.limb[i] = static_cast<Limb>(t);
        carry = t >> limb_bits;
    }
    normalize(a);
}

// a -= b * q (q small, b no longer than a); answers whether that went below
// zero, a then holding it modulo 2^(32 * its limbs).
inline bool subtract_multiple(Big& a, const Big& b, Limb q) {
    std::uint64_t carry = 0;
    Limb borrow = 0;
    for (std::size_t i = 0; i < a.n; ++i) {
        const std::uint64_t t = (i < b.n ? std::uint64_t{b.limb[i]} * q : 0) + carry;
        carry = t >> limb_bits;
        const Limb m = static_cast<Limb>(t);
        const Limb d = a.limb[i] - m - borrow;
        borrow = (a.limb[i] < m || (a.limb[i] == m && borrow != 0)) ? 1u : 0u;
        a.limb[i] = d;
    }
    const bool below = carry != 0 || borrow != 0;
    if (!below) normalize(a);
    return below;
}

// out = a * m.
inline void multiply(const Big& a, const Big& m, Big& out) {
    out.n = a.n + m.n < out.cap ? a.n + m.n : out.cap;
    for (std::size_t i = 0; i < out.n; ++i) out.limb[i] = 0;
    for (std::size_t j = 0; j < m.n; ++j) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < a.n && i + j < out.n; ++i) {
            const std::uint64_t t = std::uint64_t{a.limb[i]} * m.limb[j] + out.limb[i + j] + carry;
            out.limb[i + j] = static_cast<Limb>(t);
            carry = t >> limb_bits;
        }
        if (a.n + j < out.n) out.limb[a.n + j] = static_cast<Limb>(carry);
    }
    normalize(out);
}

// x >> shift, as far as 64 bits hold it: from three limbs.
inline std::uint64_t top_bits(const Big& x, std::size_t shift) {
    const std::size_t i = shift / limb_bits;
    const unsigned r = static_cast<unsigned>(shift % limb_bits);
    const auto at = [&x](std::size_t k) { return std::uint64_t{k < x.n ? x.limb[k] : 0u}; };
    std::uint64_t v = (at(i) | at(i + 1) << limb_bits) >> r;
    if (r != 0) v |= at(i + 2) << (2 * limb_bits - r);
    return v;
}

// The order of a + b against c: decided by their top bits when those are
// apart by more than the bits below can make up, else limb by limb.
inline int order_of_sum(const Big& a, const Big& b, const Big& c) {
    std::size_t top = bit_length(a) > bit_length(b) ? bit_length(a) : bit_length(b);
    if (bit_length(c) > top) top = bit_length(c);
    const std::size_t shift = top > 61 ? top - 61 : 0;
    const std::uint64_t sum = top_bits(a, shift) + top_bits(b, shift);  // below 2^62
    const std::uint64_t tc = top_bits(c, shift);
    // a + b lies in [sum, sum + 2) and c in [tc, tc + 1), in units of 2^shift.
    if (sum + 2 <= tc) return -1;
    if (sum >= tc + 1) return 1;
    return compare_sum(a, b, c);
}

// a = a mod b, answering floor(a / b), for a < 10 * b. The quotient is
// estimated from b's top 32 bits and a's bits at the same places, which is
// off by at most one either way, then set right.
inline Limb divide_digit(Big& a, const Big& b) {
    if (compare(a, b) < 0) return 0;
    const std::size_t lb = bit_length(b);
    const std::size_t shift = lb > 32 ? lb - 32 : 0;
    const std::uint64_t estimate = top_bits(a, shift) / top_bits(b, shift);
    Limb q = static_cast<Limb>(estimate > 9 ? 9 : estimate);
    if (subtract_multiple(a, b, q)) {
        add_back(a, b);  // one too many
        --q;
    }
    for (; compare(a, b) >= 0; ++q) subtract(a, b);
    return q;
}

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
    if (bit_length(a) != count) return count == 0 && is_zero(a);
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
inline std::int64_t significand(const Parts& p, FloatFormat f, Big& m) {
    copy(m, p.fraction);
    if (f.explicit_one ? p.one : (p.field != 0 || !f.subnormals)) {
        // The integer bit.
        const std::size_t k = static_cast<std::size_t>(f.frac_bits);
        while (m.n <= k / limb_bits) m.limb[m.n++] = 0;
        m.limb[k / limb_bits] |= Limb{1} << (k % limb_bits);
    }
    const std::int64_t field = p.field;
    return f.subnormals ? least_u(f) + (field != 0 ? field - 1 : 0) : least_u(f) + field;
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
    if (f.specials == Specials::nan_only) {
        for (std::size_t i = 0; i < frac; ++i) {
            while (m.n <= i / limb_bits) m.limb[m.n++] = 0;
            m.limb[i / limb_bits] |= Limb{1} << (i % limb_bits);
        }
    } else if (nan) {
        set(m, 1);
        shift_left(m, frac - 1);
    }
    if (f.explicit_one) {
        while (m.n <= frac / limb_bits) m.limb[m.n++] = 0;
        m.limb[frac / limb_bits] |= Limb{1} << (frac % limb_bits);
    }
    write_pattern(v, f, negative, top_field(f), m);
}

// The quotient of a long division a bit at a time, for short quotients:
// q = floor(num / den) below 2^q_bits, num left with the remainder; den is
// consumed.
inline void divide_bits(Big& num, Big& den, std::size_t q_bits, Big& q) {
    q.n = 0;
    shift_left(den, q_bits - 1);
    for (std::size_t i = q_bits; i-- > 0;) {
        shift_left(q, 1);
        if (compare(num, den) >= 0) {
            subtract(num, den);
            mul_add(q, 1, 1);  // q was just doubled: its last bit is 0
        }
        shift_right(den, 1);
    }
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
