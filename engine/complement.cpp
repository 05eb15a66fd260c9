// 1s and 2s complement: the bitwise primitives on binary digit strings, signed
// decimal text to a complement pattern, and a pattern back to its value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/engine.h"
#include "engine/internal.h"

namespace engine {

namespace {

// The text of a signed decimal without its sign, and whether the sign is '-'.
const char* magnitude_of(const char* dec, bool* negative) {
    *negative = dec[0] == '-';
    return is_signed(dec) ? dec + 1 : dec;
}

// a - b at len binary digits, digit by digit from the right: the digit is
// the odd parity of x, y and the borrow, the borrow their majority with x
// inverted. A place where either text holds anything but a binary digit is
// written '0' and passes the borrow on unchanged.
char* subtract(const char* a, const char* b, char* out, int len) {
    const std::size_t n = detail::width_of(len);
    detail::fill_zeros(out, n);
    const std::size_t la = std::strlen(a);
    const std::size_t lb = std::strlen(b);
    int borrow = 0;
    for (std::size_t pos = n; pos-- > 0;) {
        const char da = detail::field_char(a, la, n, pos);
        const char db = detail::field_char(b, lb, n, pos);
        if (!detail::is_bin_digit(da) || !detail::is_bin_digit(db)) continue;
        const int x = da - '0', y = db - '0', m = 1 - x;
        out[pos] = static_cast<char>('0' + (x ^ y ^ borrow));
        borrow = (m & y) | (m & borrow) | (y & borrow);
    }
    return out;
}

// Shared body of ones_comp and twos_comp. A negative value is the inversion
// of its magnitude's binary form, plus one in 2s complement, at any number of
// digits: below the width that is the wrap-around ~m or 0 - m of the
// magnitude m modulo 2^width, above it every digit is the sign, '1' but for
// the 2s complement of -0. A value that is not negative is its magnitude,
// '0's above it. When fewer digits than the width are asked for, only they
// count, so the magnitude is read at their width.
char* complement_of(const char* dec, int len, char* out, bool twos, int width) {
    const std::size_t n = detail::width_of(len);
    const std::size_t bits = std::min(detail::value_bits(width), n);
    bool negative = false;
    Value magnitude;
    str_int(magnitude_of(dec, &negative), static_cast<int>(bits), magnitude);
    if (!negative) return detail::write_binary(magnitude, bits, '0', n, out);
    const char high = twos && detail::is_zero(magnitude, detail::limb_count(bits)) ? '0' : '1';
    if (twos)
        detail::negate_within(magnitude, bits);
    else
        detail::not_within(magnitude, bits);
    return detail::write_binary(magnitude, bits, high, n, out);
}

char* bin_not(const char* src, int len, char* out) {
    const std::size_t n = detail::width_of(len);
    const std::size_t src_len = std::strlen(src);
    for (std::size_t pos = 0; pos < n; ++pos) {
        out[pos] = detail::field_char(src, src_len, n, pos) == '0' ? '1' : '0';
    }
    out[n] = '\0';
    return out;
}

char* sign_extend(const char* src, int len, char* out) {
    const std::size_t n = detail::width_of(len);
    detail::fill_zeros(out, n);
    const std::size_t src_len = std::strlen(src);
    if (src_len == 0) return out;  // no sign digit: zeros
    if (src_len > n) {
        for (std::size_t pos = 0; pos < n; ++pos) out[pos] = src[src_len - n + pos];
        return out;
    }
    // The first digit becomes the fill, repeated up to and including its own place.
    const std::size_t first = n - src_len;
    const char fill = src[0] == '0' ? '0' : '1';
    for (std::size_t pos = 0; pos <= first; ++pos) out[pos] = fill;
    for (std::size_t i = 1; i < src_len; ++i) out[first + i] = src[i];
    return out;
}

// Shared body of ones_comp_dec and twos_comp_dec. The sign digit is the first
// of the text's last len digits (a shorter text: its own first digit, which
// sign_extend repeats). Only the low `width` bits of the len digits reach the
// value, and neither the inversion nor the borrow of the decrement moves
// downwards, so the work is done at no more than `width` digits.
Value* comp_dec(const char* bin, Value* value, int len, bool twos, int width) {
    const std::size_t n = detail::width_of(len);
    if (n == 0 || value == nullptr) return value;
    const std::size_t text_len = std::strlen(bin);
    const char sign = bin[text_len > n ? text_len - n : 0];
    if (!detail::is_bin_digit(sign)) return value;  // the empty text too
    const std::size_t bits = detail::value_bits(width);
    const int w = static_cast<int>(std::min(n, bits));
    char extended[max_bits + 1];
    char work[max_bits + 1];
    sign_extend(bin, w, extended);
    if (sign == '0') return &bin_dec(extended, width, *value);
    if (!twos) {
        bin_not(extended, w, work);
        bin_dec(work, width, *value);
    } else {
        subtract(extended, "1", work, w);
        bin_not(work, w, extended);
        bin_dec(extended, width, *value);
    }
    // Negated in unsigned arithmetic: the magnitude 2^(width-1) comes out as
    // the most negative value of the width.
    detail::negate_within(*value, bits);
    return value;
}

}  // namespace

char* ones_comp(const char* dec, int len, char* out, int width) { return complement_of(dec, len, out, false, width); }
char* twos_comp(const char* dec, int len, char* out, int width) { return complement_of(dec, len, out, true, width); }

Value* ones_comp_dec(const char* bin, Value* value, int len, int width) { return comp_dec(bin, value, len, false, width); }
Value* twos_comp_dec(const char* bin, Value* value, int len, int width) { return comp_dec(bin, value, len, true, width); }

}  // namespace engine
