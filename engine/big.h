// The engine's big-number kit: unsigned integers of any size in arrays of
// limbs that the caller owns (on its stack, sized for its widest case). The
// float readings and arithmetic (float_format.h) and the integer
// expressions work with it.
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
// Sets bit k of a (a has room for it).
inline void set_bit(Big& a, std::size_t k) {
    while (a.n <= k / limb_bits) a.limb[a.n++] = 0;
    a.limb[k / limb_bits] |= Limb{1} << (k % limb_bits);
}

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

}  // namespace engine::detail
