// Floating-point readings of a pattern, exactly: a decimal text rounded to
// the nearest value of a format, a pattern's value written with every digit,
// and the shortest decimal that reads back to it.
//
// Every value of a binary format is M * 2^u for integers M and u, so all
// three are integer arithmetic: on numbers of up to some tens of thousands
// of bits for binary128's extremes, held in arrays of limbs on the stack,
// each sized for the widest format served.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/engine.h"
#include "engine/big.h"
#include "engine/float_text.h"
#include "engine/internal.h"

namespace engine {

namespace {

using namespace detail;

// ---- Formats ------------------------------------------------------------------------

// floor(a / 2^s) for any sign of a, without shifting a negative value.
std::int64_t floor_shift(std::int64_t a, unsigned s) {
    return a >= 0 ? a >> s : -((-a + (std::int64_t{1} << s) - 1) >> s);
}
// Integers below and above k * log10(2), off by at most one: 78913 / 2^18
// is just below log10(2), 78914 / 2^18 just above.
std::int64_t log10_2_floor(std::int64_t k) { return floor_shift(k * (k >= 0 ? 78913 : 78914), 18); }
std::int64_t log10_2_ceil(std::int64_t k) { return -log10_2_floor(-k); }

char* put(char* out, const char* text) {
    const std::size_t n = std::strlen(text);
    std::memcpy(out, text, n + 1);
    return out;
}

// Infinity, NaN and zero (x87's pseudo-infinities and pseudo-NaNs as
// what the 8087 took them for), which both value writers write alike;
// null for any other value.
const char* special_text(const Parts& p, FloatFormat f) {
    switch (class_of(p, f)) {
        case FloatClass::infinity:
        case FloatClass::pseudo_infinity: return p.negative ? "-Infinity" : "Infinity";
        case FloatClass::nan:
        case FloatClass::pseudo_nan: return p.negative ? "-NaN" : "NaN";
        case FloatClass::zero: return p.negative ? "-0" : "0";
        case FloatClass::unnormal:
            if (is_zero(p.fraction)) return p.negative ? "-0" : "0";
            return nullptr;
        default: return nullptr;
    }
}

// ---- Sizes ------------------------------------------------------------------------------
// In bits, for the widest format; each with a limb to spare.

constexpr std::int64_t wide_bias = bias(widest_float);
constexpr std::int64_t wide_frac = widest_float.frac_bits;
constexpr std::size_t limbs_for(std::int64_t bits) { return static_cast<std::size_t>(bits / limb_bits + 2); }

// The exact value, nine digits a limb: no more digits than its longest text.
constexpr std::size_t exact_limbs = static_cast<std::size_t>(exact_chars(widest_float)) / 9 + 2;

// The shortest text: its scaled numbers stay below 2^(bias + frac_bits + 8)
// (10 times the scale 2^(bias + frac_bits + 1) of the least values, or 40
// times 10^k of the greatest).
constexpr std::size_t shortest_limbs = limbs_for(wide_bias + wide_frac + 16);

// Reading: at most `kept_digits` significant digits are kept (every value
// and every halfway point has fewer), over a power of ten of at most
// kept_digits plus the least value's digits after the point, times the
// quotient's bits.
constexpr std::int64_t kept_digits = wide_bias + wide_frac + 2;
constexpr std::int64_t max_scale_digits = kept_digits + 1 + (wide_bias + wide_frac + 2) * 30103 / 100000 + 8;
constexpr std::size_t read_limbs = limbs_for(max_scale_digits * 3322 / 1000 + 2 * (wide_frac + 1) + 16);

}  // namespace

// ---- Class --------------------------------------------------------------------------------

FloatClass float_class(const Value& pattern, FloatFormat f, int* exponent) {
    Limb fraction[pattern_limbs];
    const Parts p = parts_of(pattern, f, fraction);
    const FloatClass c = class_of(p, f);
    if (exponent != nullptr) *exponent = (p.field == 0 && f.subnormals ? 1 : static_cast<int>(p.field)) - bias(f);
    return c;
}

// ---- Limits --------------------------------------------------------------------------------

bool float_bound(FloatFormat f, FloatBound b, Value& out) {
    Limbs<pattern_limbs + 1> ms;
    Big m = ms.big();
    const auto frac = static_cast<std::size_t>(f.frac_bits);
    std::uint32_t field = 0;
    switch (b) {
        case FloatBound::largest:
            // All ones below the integer bit, but for the top field's NaN.
            field = top_field(f) - (f.specials == Specials::ieee || (f.specials == Specials::nan_only && frac == 0) ? 1 : 0);
            for (std::size_t i = 0; i <= frac; ++i) {
                while (m.n <= i / limb_bits) m.limb[m.n++] = 0;
                m.limb[i / limb_bits] |= Limb{1} << (i % limb_bits);
            }
            if (f.specials == Specials::nan_only && frac > 0) m.limb[0] &= ~Limb{1};
            break;
        case FloatBound::least_normal:
            field = f.subnormals ? 1 : 0;
            set(m, 1);
            shift_left(m, frac);
            break;
        case FloatBound::least_subnormal:
            if (!f.subnormals) return false;
            set(m, 1);
            break;
    }
    write_pattern(out, f, false, field, m);
    return true;
}

// ---- The exact value ----------------------------------------------------------------------

char* float_exact(const Value& pattern, FloatFormat f, char* out) {
    Limb fraction[pattern_limbs];
    const Parts p = parts_of(pattern, f, fraction);
    if (const char* special = special_text(p, f)) return put(out, special);
    Limbs<pattern_limbs + 1> ms;
    Big m = ms.big();
    const std::int64_t u = significand(p, f, m);
    Limbs<exact_limbs> ds;
    Big d = ds.big();
    return write_exact(p.negative, m, u, d, out, static_cast<std::size_t>(exact_chars(f)) + 1);
}

// ---- The shortest text ----------------------------------------------------------------------

namespace {

// Lays out digits d[0..n) with the value 0.d * 10^k as ECMAScript's
// Number.prototype.toString does.
char* lay_out(bool negative, const char* d, std::size_t n, std::int64_t k, char* out) {
    std::size_t o = 0;
    if (negative) out[o++] = '-';
    const auto digits = [&](std::size_t from, std::size_t to) {
        std::memcpy(out + o, d + from, to - from);
        o += to - from;
    };
    const auto n_s = static_cast<std::int64_t>(n);
    if (n_s <= k && k <= 21) {
        digits(0, n);
        for (std::int64_t i = n_s; i < k; ++i) out[o++] = '0';
    } else if (0 < k && k <= 21) {
        digits(0, static_cast<std::size_t>(k));
        out[o++] = '.';
        digits(static_cast<std::size_t>(k), n);
    } else if (-6 < k && k <= 0) {
        out[o++] = '0';
        out[o++] = '.';
        for (std::int64_t i = 0; i < -k; ++i) out[o++] = '0';
        digits(0, n);
    } else {
        digits(0, 1);
        if (n > 1) {
            out[o++] = '.';
            digits(1, n);
        }
        out[o++] = 'e';
        std::int64_t e = k - 1;
        out[o++] = e < 0 ? '-' : '+';
        if (e < 0) e = -e;
        char exp[24];
        std::size_t x = 0;
        do {
            exp[x++] = static_cast<char>('0' + e % 10);
            e /= 10;
        } while (e != 0);
        while (x > 0) out[o++] = exp[--x];
    }
    out[o] = '\0';
    return out;
}

}  // namespace

char* float_shortest(const Value& pattern, FloatFormat f, char* out) {
    Limb fraction[pattern_limbs];
    const Parts p = parts_of(pattern, f, fraction);
    if (const char* special = special_text(p, f)) return put(out, special);
    const FloatClass c = class_of(p, f);
    if (c == FloatClass::pseudo_denormal || c == FloatClass::unnormal) {
        // What reads back is the same value's canonical pattern.
        Limbs<pattern_limbs + 1> ms;
        Big m = ms.big();
        const std::int64_t u = significand(p, f, m);
        Value canonical;
        round_to_format(p.negative, m, u, false, f, canonical);
        return float_shortest(canonical, f, out);
    }
    // The value v = r / s; the values halfway to its neighbours are
    // v + high / s and v - low / s. A decimal strictly between them reads
    // back to v; one on either of them too when M is even (ties to even).
    Limbs<shortest_limbs> rs, ss, hs, ls;
    Big r = rs.big(), s = ss.big(), high = hs.big(), low_own = ls.big();
    Limbs<pattern_limbs + 1> ms;
    Big m = ms.big();
    const std::int64_t u = significand(p, f, m);
    // Ties read back to an even significand; with a one-bit precision, to
    // an even exponent field.
    const bool inclusive = f.frac_bits > 0 ? !is_odd(m) : (p.field & 1u) == 0;
    // At a power of two above the least normal exponent the gap below is
    // half the gap above; elsewhere the two are one number.
    const bool closer_below = is_zero(p.fraction) && p.field > (f.subnormals ? 1u : 0u);
    Big& low = closer_below ? low_own : high;
    const std::size_t twice = closer_below ? 2 : 1;
    // floor((b - 1 + u) log10 2) <= log10(v) <= k: the loop below raises it.
    std::int64_t k = log10_2_floor(static_cast<std::int64_t>(bit_length(m)) - 1 + u);
    // r = M * 2^(u + twice), s = 2^twice, and the bounds 2^u (the upper
    // one twice that when closer_below): all times 10^-k, or s times 10^k.
    // The power of ten is worked out once, in low, and multiplied in.
    set(low, 1);
    mul_pow10(low, static_cast<std::uint64_t>(k < 0 ? -k : k));
    const auto up = static_cast<std::size_t>(u > 0 ? u : 0);
    const auto down = static_cast<std::size_t>(u < 0 ? -u : 0);
    if (k >= 0) {
        copy(s, low);
        set(low, 1);
    }
    shift_left(m, twice);
    multiply(low, m, r);
    shift_left(r, up);
    shift_left(low, up);
    if (closer_below) {
        copy(high, low);
        shift_left(high, 1);
    }
    if (k >= 0) shift_left(s, twice + down);
    else {
        set(s, 1);
        shift_left(s, twice + down);
    }
    const auto bounds = [&](auto step) {  // each step on both bounds, when they are two
        step(high);
        if (closer_below) step(low);
    };
    // The upper bound reaches s (or passes it).
    const auto reaches = [&](const Big& rem) {
        const int c = order_of_sum(rem, high, s);
        return inclusive ? c >= 0 : c > 0;
    };
    // k from v itself, 10^(k-1) <= v < 10^k, so that the first digit is
    // not 0: when the bounds straddle 10^k, the one-digit texts below it
    // (9e-41 for bfloat16's least subnormal) compete with 10^k as nearest.
    while (compare(r, s) >= 0) {
        mul_add(s, 10, 0);
        ++k;
    }
    char d[shortest_size];
    std::size_t n = 0;
    for (;;) {
        mul_add(r, 10, 0);
        bounds([](Big& x) { mul_add(x, 10, 0); });
        Limb digit = divide_digit(r, s);
        const int lc = compare(r, low);
        const bool low_ok = inclusive ? lc <= 0 : lc < 0;
        const bool high_ok = reaches(r);
        if (!low_ok && !high_ok && n + 1 < sizeof d) {
            d[n++] = static_cast<char>('0' + digit);
            continue;
        }
        if (low_ok && high_ok) {
            // Both d and d + 1 read back: the nearer, an even one on a tie.
            const int c = order_of_sum(r, r, s);
            if (c > 0 || (c == 0 && (digit & 1u) != 0)) ++digit;
        } else if (high_ok) {
            ++digit;
        }
        d[n++] = static_cast<char>('0' + digit);  // 10 (a ':') carries below
        break;
    }
    // d + 1 is 10 only as the first digit (9 + 1 = 10^k; later, a shorter
    // text would have ended the loop a digit earlier); carried all the same.
    for (std::size_t i = n; i-- > 0 && d[i] > '9';) {
        d[i] = '0';
        if (i == 0) {
            std::memmove(d + 1, d, n);
            d[0] = '1';
            ++n;
            ++k;
        } else {
            ++d[i - 1];
        }
    }
    while (n > 1 && d[n - 1] == '0') --n;
    return lay_out(p.negative, d, n, k, out);
}

// ---- Reading a decimal text -------------------------------------------------------------------

namespace {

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
    const char* whole = p;
    while (detail::is_dec_digit(*p)) ++p;
    const auto whole_count = static_cast<std::size_t>(p - whole);
    const char* part = p;
    std::size_t part_count = 0;
    if (*p == '.') {
        part = ++p;
        while (detail::is_dec_digit(*p)) ++p;
        part_count = static_cast<std::size_t>(p - part);
    }
    if (whole_count + part_count == 0) return FloatRead::invalid;
    std::int64_t exp10 = 0;
    if (*p == 'e' || *p == 'E') {
        ++p;
        const bool exp_negative = *p == '-';
        if (*p == '+' || *p == '-') ++p;
        if (!detail::is_dec_digit(*p)) return FloatRead::invalid;
        // Beyond 10^12 every exponent reads alike: far past any format's range.
        for (; detail::is_dec_digit(*p); ++p)
            if (exp10 < 1000000000000) exp10 = exp10 * 10 + (*p - '0');
        if (exp_negative) exp10 = -exp10;
    }
    if (*p != '\0') return FloatRead::invalid;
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
        if (!f.subnormals) {
            set(num, 1);
            shift_left(num, static_cast<std::size_t>(f.frac_bits));
            write_pattern(pattern, f, negative, 0, num);
        } else {
            write_pattern(pattern, f, negative, 0, num);
        }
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
