// Digit characters, signs, the decimal parser and validator, the integer
// power, and fixed-width and plain decimal formatting of values.
#include "engine/engine.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/internal.h"

namespace engine {

char num_char(int value) {
    // Unsigned arithmetic: any int wraps to 8 bits instead of overflowing.
    return static_cast<char>(
        static_cast<unsigned char>(48u + static_cast<unsigned>(value)));
}

char num_char_hex(int value) {
    if (value >= 10 && value <= 15) return static_cast<char>('A' + (value - 10));
    return num_char(value);
}

int char_num(char c) { return detail::num_of(c); }

int char_num_hex(char c) { return detail::num_of_hex(c); }

int is_signed(const char* text) { return text[0] == '+' || text[0] == '-' ? 1 : 0; }

char* extract_value_of_signed(const char* src, char* dst) {
    // An empty source has no second character to start from.
    const char* from = src[0] != '\0' ? src + 1 : src;
    std::size_t i = 0;
    do {
        dst[i] = from[i];
    } while (from[i++] != '\0');
    return dst;
}

bool is_valid_dec(const char* text) { return detail::all_digits(text, detail::is_dec_digit); }

namespace {

// 10^k for k = 0 to 9: the multiplier of a run of k decimal digits.
constexpr Limb powers_of_ten[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

}  // namespace

Value& str_int(const char* text, int width, Value& v) {
    // Horner's rule from the left, a run of up to nine decimal digits taken
    // as one multiply-and-add of its value (the same sum modulo 2^width, with
    // a ninth of the passes over the limbs). Only the `used` low limbs can be
    // nonzero, so a short number costs few limbs at any width.
    const std::size_t bits = detail::value_bits(width);
    const std::size_t n = detail::limb_count(bits);
    std::size_t used = 0;
    const auto step = [&](Limb mul, Limb add) {
        const Limb carry = detail::mul_add(v, used, mul, add);
        if (carry != 0 && used < n) v.limb[used++] = carry;
    };
    for (const char* p = text; *p != '\0';) {
        Limb run = 0;
        std::size_t k = 0;
        for (Limb d; k < 9 && (d = static_cast<unsigned char>(p[k]) - Limb{'0'}) < 10u; ++k) run = run * 10u + d;
        if (k != 0) {
            step(powers_of_ten[k], run);
            p += k;
            continue;
        }
        // Anything else weighs char_num, -176 to 79: a negative one is
        // subtracted, its borrow running up through the whole width.
        const int d = char_num(*p++);
        step(10, d > 0 ? static_cast<Limb>(d) : 0u);
        if (d >= 0) continue;
        Limb borrow = static_cast<Limb>(-d);
        std::size_t i = 0;
        for (; borrow != 0 && i < n; ++i) {
            const Limb cur = i < used ? v.limb[i] : 0u;
            v.limb[i] = cur - borrow;
            borrow = cur < borrow ? 1u : 0u;
        }
        if (i > used) used = i;
    }
    detail::clear(v, used, n);
    detail::trim(v, bits);
    return v;
}

namespace {

// The last count digits of v (mod 2^width) in base 2^shift (8 or 16), by bit
// extraction rather than division; digits wholly above the width are '0'.
// The digit's size is a template argument, so that its extraction inlines.
template <unsigned shift>
char* fixed_width(const Value& v, int count, char* out, int width) {
    const std::size_t n = detail::width_of(count);
    const std::size_t bits = detail::value_bits(width);
    const std::size_t reached = (bits + shift - 1) / shift;  // digits holding a bit of the value
    const std::size_t inside = n < reached ? n : reached;
    if (n > inside) std::memset(out, '0', n - inside);  // digits above the width, seldom any
    if (bits <= 64) {
        // A value of one or two limbs is one word: each digit a shift of it.
        std::uint64_t w = v.limb[0];
        if (bits > limb_bits) w |= std::uint64_t{v.limb[1]} << limb_bits;
        if (bits < 64) w &= (std::uint64_t{1} << bits) - 1;
        for (std::size_t k = 0; k < inside; ++k, w >>= shift) out[n - 1 - k] = detail::digit_chars[w & ((1u << shift) - 1)];
        out[n] = '\0';
        return out;
    }
    detail::for_each_digit<shift>(v, bits, inside, [&](std::size_t k, unsigned d) { out[n - 1 - k] = detail::digit_chars[d]; });
    out[n] = '\0';
    return out;
}

}  // namespace

char* dec_bin(const Value& v, int count, char* out, int width) {
    return detail::write_binary(v, detail::value_bits(width), '0', detail::width_of(count), out);
}
char* dec_oct(const Value& v, int count, char* out, int width) { return fixed_width<3>(v, count, out, width); }
char* dec_hex(const Value& v, int count, char* out, int width) { return fixed_width<4>(v, count, out, width); }

// Nine digits per division of the limbs by 10^9, written from the right into
// a field of the largest size and copied out.
char* value_dec(const Value& v, int width, bool is_signed, char* out) {
    const std::size_t bits = detail::value_bits(width);
    const std::size_t n = detail::limb_count(bits);
    Value m;
    for (std::size_t i = 0; i < n; ++i) m.limb[i] = v.limb[i];
    detail::trim(m, bits);
    // Negated in unsigned arithmetic: the most negative value's magnitude,
    // 2^(width-1), is still a value of the width.
    const bool negative = is_signed && bits != 0 && ((m.limb[(bits - 1) / limb_bits] >> ((bits - 1) % limb_bits)) & 1u) != 0;
    if (negative) detail::negate_within(m, bits);
    char digits[max_dec_size];
    return detail::limbs_dec(m.limb, n, negative, digits, sizeof digits, out);
}

int dec_compare(const char* a, const char* b, int width) {
    return detail::compare_by_value<detail::num_of>(a, b, width);
}

}  // namespace engine
