// Floating-point writings of a pattern, exactly: its class and a format's
// limits, its value written with every digit, and the shortest decimal that
// reads back to it (float_read.cpp reads decimal text).
//
// Every value of a binary format is M * 2^u for integers M and u, so all
// three are integer arithmetic: on numbers of up to some tens of thousands
// of bits for binary128's extremes, held in arrays of limbs on the stack,
// each sized for the widest format served. The shortest text of the
// formats that are the C++ library's own float types comes from its
// std::to_chars where that is libstdc++'s, about forty times faster.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <version>

#include "engine/engine.h"
#include "engine/float_format.h"

// libstdc++ (natively and under MinGW) has the shortest float texts for
// float, double and long double. The page keeps the engine's own digits:
// the libc++ of Debian's Emscripten has no float to_chars, and a newer
// one's tables would weigh on the page's size.
#if defined(__GLIBCXX__) && defined(__cpp_lib_to_chars) && !defined(__EMSCRIPTEN__)
#define QNS_LIBRARY_SHORTEST 1
#include <charconv>
#include <limits>
#else
#define QNS_LIBRARY_SHORTEST 0
#endif

namespace engine {

namespace {

using namespace detail;

// ---- Formats ------------------------------------------------------------------------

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


// The exact value, nine digits a limb: no more digits than its longest text.
constexpr std::size_t exact_limbs = static_cast<std::size_t>(exact_chars(widest_float)) / 9 + 2;

// The shortest text: its scaled numbers stay below 2^(bias + frac_bits + 8)
// (10 times the scale 2^(bias + frac_bits + 1) of the least values, or 40
// times 10^k of the greatest).
constexpr std::size_t shortest_limbs = limbs_for(wide_bias + wide_frac + 16);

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
            for (std::size_t i = f.specials == Specials::nan_only && frac > 0 ? 1 : 0; i <= frac; ++i) set_bit(m, i);
            break;
        case FloatBound::least_normal:
            field = f.subnormals ? 1 : 0;
            set_bit(m, frac);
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
        o = put_exponent(out, o, k - 1);
    }
    out[o] = '\0';
    return out;
}

#if QNS_LIBRARY_SHORTEST
constexpr bool same_format(FloatFormat a, FloatFormat b) {
    return a.exp_bits == b.exp_bits && a.frac_bits == b.frac_bits && a.specials == b.specials &&
           a.explicit_one == b.explicit_one && a.sign == b.sign && a.subnormals == b.subnormals;
}

// long double is x87's format on x86 (Linux and MinGW alike): 64 bits of
// significand with its integer bit, then the sign and exponent.
constexpr bool long_double_is_x87 = std::numeric_limits<long double>::digits == 64 &&
                                    std::numeric_limits<long double>::max_exponent == 16384 &&
                                    sizeof(long double) >= 10 && std::endian::native == std::endian::little;

// to_chars's shortest text of x in its scientific form ("-1.5e-07"),
// laid out as lay_out lays digits out; false if it did not fit.
template <typename F>
bool library_shortest(F x, bool negative, char* out) {
    char text[shortest_size];
    const auto r = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific);
    if (r.ec != std::errc{}) return false;
    const char* p = text + (*text == '-' ? 1 : 0);
    char d[shortest_size];
    std::size_t n = 0;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p != '.') d[n++] = *p;
    if (p + 2 >= r.ptr) return false;
    const bool down = p[1] == '-';
    std::int64_t e = 0;
    for (p += 2; p < r.ptr; ++p) e = e * 10 + (*p - '0');
    // d.ddd * 10^e is 0.dddd * 10^(e + 1).
    lay_out(negative, d, n, (down ? -e : e) + 1, out);
    return true;
}

// The library's shortest text of a pattern of one of its types that is a
// number and not zero (x87's: normal or subnormal); false for any other,
// left to the engine's own path.
bool library_shortest(const Value& pattern, FloatFormat f, char* out) {
    if (same_format(f, binary64)) {
        const std::uint64_t b = std::uint64_t{pattern.limb[1]} << 32 | pattern.limb[0];
        if ((b & 0x7FF0000000000000u) == 0x7FF0000000000000u || (b << 1) == 0) return false;
        return library_shortest(std::bit_cast<double>(b), (b >> 63) != 0, out);
    }
    if (same_format(f, binary32)) {
        const std::uint32_t b = pattern.limb[0];
        if ((b & 0x7F800000u) == 0x7F800000u || (b << 1) == 0) return false;
        return library_shortest(std::bit_cast<float>(b), (b >> 31) != 0, out);
    }
    if constexpr (long_double_is_x87) {
        if (same_format(f, x87_extended)) {
            const std::uint32_t field = pattern.limb[2] & 0x7FFFu;
            const bool one = (pattern.limb[1] >> 31) != 0;
            const bool subnormal = field == 0 && !one && (pattern.limb[0] | pattern.limb[1]) != 0;
            if (!subnormal && (field == 0 || field == 0x7FFF || !one)) return false;
            unsigned char bytes[sizeof(long double)] = {};
            static_assert(sizeof bytes >= 3 * sizeof(Limb));
            std::memcpy(bytes, pattern.limb, 3 * sizeof(Limb));
            bytes[10] = bytes[11] = 0;  // beyond the 80 bits
            return library_shortest(std::bit_cast<long double>(bytes), (pattern.limb[2] & 0x8000u) != 0, out);
        }
    }
    return false;
}
#endif

}  // namespace

char* float_shortest(const Value& pattern, FloatFormat f, char* out) {
#if QNS_LIBRARY_SHORTEST
    if (library_shortest(pattern, f, out)) return out;
#endif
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

}  // namespace engine
