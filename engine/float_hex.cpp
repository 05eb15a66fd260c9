// C's hexadecimal floats: a pattern written as printf's %a writes it, and
// such a text read back, exactly, rounded once.
#include <cstddef>
#include <cstdint>

#include "engine/float_format.h"
#include "engine/engine.h"
#include "engine/internal.h"

namespace engine {

namespace {

using namespace detail;

void put_text(char* out, std::size_t& o, const char* text) {
    while (*text != '\0') out[o++] = *text++;
}

}  // namespace

char* float_hex(const Value& pattern, FloatFormat f, char* out) {
    Limb fraction[pattern_limbs];
    const Parts p = parts_of(pattern, f, fraction);
    const FloatClass c = class_of(p, f);
    std::size_t o = 0;
    if (p.negative) out[o++] = '-';
    if (c == FloatClass::infinity || c == FloatClass::pseudo_infinity || c == FloatClass::nan || c == FloatClass::pseudo_nan) {
        put_text(out, o, c == FloatClass::nan || c == FloatClass::pseudo_nan ? "nan" : "inf");
        out[o] = '\0';
        return out;
    }
    std::int64_t exponent = 0;
    bool one = false;
    if (c != FloatClass::zero) {
        // The value is M * 2^u, the integer bit of M weighing 2^(u + frac_bits).
        exponent = scale_of(p, f) + f.frac_bits;
        one = integer_bit(p, f);
    }
    put_text(out, o, one ? "0x1" : "0x0");
    // The fraction's bits padded on the right to whole digits, top digit
    // first; trailing zero digits are not written.
    const std::size_t pad = static_cast<std::size_t>((4 - f.frac_bits % 4) % 4);
    const std::size_t digits = (static_cast<std::size_t>(f.frac_bits) + pad) / 4;
    // The fraction's bits from bit `at` up, a limb and the next in one
    // window, so that a digit straddling two limbs comes out whole.
    const auto bits_from = [&](std::size_t at) -> std::uint64_t {
        const std::size_t i = at / limb_bits;
        if (i >= p.fraction.n) return 0u;
        std::uint64_t w = p.fraction.limb[i];
        if (i + 1 < p.fraction.n) w |= std::uint64_t{p.fraction.limb[i + 1]} << limb_bits;
        return w >> (at % limb_bits);
    };
    // A padded fraction of up to 64 bits (binary64's and all narrower) is
    // one word, its digits shifts of it.
    const bool narrow = digits <= 16;
    const std::uint64_t word = narrow ? bits_from(0) << pad : 0u;
    const auto digit = [&](std::size_t k) {  // k = 0 the lowest digit
        if (narrow) return static_cast<unsigned>(word >> (4 * k)) & 15u;
        // Only the lowest digit can hold padding (pad < 4).
        return static_cast<unsigned>(4 * k >= pad ? bits_from(4 * k - pad) : bits_from(0) << (pad - 4 * k)) & 15u;
    };
    std::size_t low = 0;
    while (low < digits && digit(low) == 0) ++low;
    if (low < digits) {
        out[o++] = '.';
        for (std::size_t k = digits; k-- > low;) out[o++] = "0123456789abcdef"[digit(k)];
    }
    out[o++] = 'p';
    out[put_exponent(out, o, exponent)] = '\0';
    return out;
}

FloatRead read_hex_float(bool negative, const char* text, FloatFormat f, Value& pattern) {
    const NumberText t = scan_number(text, 16, 'p', true);
    if (!t.valid) return FloatRead::invalid;
    const char* whole = t.whole;
    const char* part = t.part;
    const std::size_t whole_count = t.whole_count, part_count = t.part_count;
    const std::int64_t exp2 = t.exponent;

    const std::size_t total = whole_count + part_count;
    const auto digit = [&](std::size_t i) { return digit_value(i < whole_count ? whole[i] : part[i - whole_count], 16); };
    std::size_t first = 0;
    while (first < total && digit(first) == 0) ++first;
    Limbs<pattern_limbs + 2> ms;
    Big m = ms.big();
    if (first == total) {
        if (!f.sign || !f.subnormals) return FloatRead::not_positive;  // no zero to give
        write_pattern(pattern, f, negative, 0, m);
        return FloatRead::exact;
    }
    if (negative && !f.sign) return FloatRead::not_positive;
    // Two digits beyond the precision hold the half bit and more; the
    // digits past them only tell whether the rest is zero.
    const std::size_t keep = static_cast<std::size_t>(precision(f)) / 4 + 3;
    const std::size_t last = total - first > keep ? first + keep : total;
    for (std::size_t i = first; i < last; ++i) mul_add(m, 16, static_cast<Limb>(digit(i)));
    bool sticky = false;
    for (std::size_t i = last; i < total && !sticky; ++i) sticky = digit(i) != 0;
    // Text lengths stay far below 2^60, so the digit counts fit.
    std::int64_t u = exp2 + 4 * (static_cast<std::int64_t>(whole_count) - static_cast<std::int64_t>(last));
    // Far outside the range, one value stands for all: round_to_format
    // shifts by no more than the range.
    const auto length = static_cast<std::int64_t>(bit_length(m));
    const std::int64_t top_u = bias(f) + 2, low_u = least_u(f) - 4 - length;
    if (u > top_u) u = top_u;
    if (u < low_u) u = low_u;
    const unsigned flags = round_to_format(negative, m, u, sticky, f, pattern);
    if ((flags & flag_overflow) != 0) return FloatRead::overflow;
    return (flags & flag_inexact) != 0 ? FloatRead::rounded : FloatRead::exact;
}

}  // namespace engine
