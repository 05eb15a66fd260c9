// Private helpers shared by the engine's source files.
//
// Most routines work "at a width": the source text right-aligned in a field of
// that many characters, padded on the left with '0', and only its last
// characters kept when it is longer. Rather than copy texts into scratch
// fields, the routines read the character at a field position through
// field_char, which computes the source index and never leaves the text.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/engine.h"

namespace engine::detail {

// A width argument as a character count; 0 or less means "no digits".
inline std::size_t width_of(int width) {
    return width > 0 ? static_cast<std::size_t>(width) : 0u;
}

// Writes count '0' characters and the terminator.
inline char* fill_zeros(char* out, std::size_t count) {
    std::memset(out, '0', count);
    out[count] = '\0';
    return out;
}

// The character at position pos (0 = leftmost, pos < width) of a field of
// `width` characters holding text (of length len) right-aligned.
inline char field_char(const char* text, std::size_t len, std::size_t width, std::size_t pos) {
    return pos + len < width ? '0' : text[pos + len - width];
}

// ---- Digits ------------------------------------------------------------------

// The value of each byte as a hexadecimal digit (letters in either case),
// -1 for a byte that is none: one load per character.
struct DigitValues {
    signed char value[256];
};
inline constexpr DigitValues digit_values = [] {
    DigitValues t{};
    for (int c = 0; c < 256; ++c) {
        const int folded = c | 0x20;  // 'A'..'F' to 'a'..'f'; no other byte lands there
        t.value[c] = static_cast<signed char>(c >= '0' && c <= '9' ? c - '0' : folded >= 'a' && folded <= 'f' ? folded - 'a' + 10 : -1);
    }
    return t;
}();

// Value of c as a digit of base (2, 8, 10 or 16; hexadecimal letters in
// either case), or -1 when c is not one. Inline, without a call to
// char_num_hex: every digit of every text passes through here.
inline int digit_value(char c, int base) {
    const int v = digit_values.value[static_cast<unsigned char>(c)];
    return v < base ? v : -1;
}

// The digit of each value 0 to 15, as num_char_hex writes it.
inline constexpr char digit_chars[] = "0123456789ABCDEF";

// The binary digits of each value 0 to 15, four to a value.
inline constexpr char nibble_digits[16][5] = {"0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
                                              "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111"};

// The binary digits of each value 0 to 255, eight to a value (no
// terminators): a byte of a limb written in one copy.
struct ByteDigits {
    char digits[256][8];
};
inline constexpr ByteDigits byte_digits = [] {
    ByteDigits t{};
    for (unsigned v = 0; v < 256; ++v)
        for (unsigned b = 0; b < 8; ++b) t.digits[v][7 - b] = ((v >> b) & 1u) != 0 ? '1' : '0';
    return t;
}();

// The one test per base of whether a character is a digit of it.
inline bool is_bin_digit(char c) { return digit_value(c, 2) >= 0; }
inline bool is_oct_digit(char c) { return digit_value(c, 8) >= 0; }
inline bool is_dec_digit(char c) { return digit_value(c, 10) >= 0; }
inline bool is_hex_digit(char c) { return digit_value(c, 16) >= 0; }

// Whether every character of text (none for the empty text) passes is_digit.
template <typename IsDigit>
inline bool all_digits(const char* text, IsDigit is_digit) {
    for (; *text != '\0'; ++text) {
        if (!is_digit(*text)) return false;
    }
    return true;
}

// ---- Values of a width --------------------------------------------------------
// A Value is read and written only in the limbs its width reaches, so that a
// 32- or 64-bit value costs one or two limbs, not max_limbs.

// A width argument as a count of bits, 0 to max_bits.
inline std::size_t value_bits(int width) {
    return width <= 0 ? 0u : static_cast<std::size_t>(width < max_bits ? width : max_bits);
}

// The limbs a value of `bits` bits reaches, and the bits of its top limb.
inline std::size_t limb_count(std::size_t bits) { return (bits + limb_bits - 1) / limb_bits; }
inline Limb top_mask(std::size_t bits) {
    const std::size_t r = bits % limb_bits;
    return r == 0 ? ~Limb{0} : (Limb{1} << r) - 1;
}

// Zeroes limbs from to to (excluded).
inline void clear(Value& v, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) v.limb[i] = 0;
}

// Clears the bits of the top limb above the width.
inline void trim(Value& v, std::size_t bits) {
    if (bits != 0) v.limb[limb_count(bits) - 1] &= top_mask(bits);
}

inline bool is_zero(const Value& v, std::size_t n) {
    Limb any = 0;
    for (std::size_t i = 0; i < n; ++i) any |= v.limb[i];
    return any == 0;
}

// v = v * mul + add over its first n limbs (of a Value or any array of limbs); answers the carry out of them.
// (2^32 - 1) * (2^32 - 1) + 2 * (2^32 - 1) is 2^64 - 1, so no step overflows.
inline Limb mul_add(Limb* limb, std::size_t n, Limb mul, Limb add) {
    std::uint64_t carry = add;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t t = std::uint64_t{limb[i]} * mul + carry;
        limb[i] = static_cast<Limb>(t);
        carry = t >> limb_bits;
    }
    return static_cast<Limb>(carry);
}
inline Limb mul_add(Value& v, std::size_t n, Limb mul, Limb add) { return mul_add(v.limb, n, mul, add); }

// v = v / divisor over its first n limbs, top first; answers the remainder.
// The divisor is a template argument so that the division becomes a
// multiplication; the remainder stays below it, so each step fits 64 bits.
template <Limb divisor>
inline Limb div_small(Limb* limb, std::size_t n) {
    std::uint64_t rem = 0;
    for (std::size_t i = n; i-- > 0;) {
        const std::uint64_t t = (rem << limb_bits) | limb[i];
        limb[i] = static_cast<Limb>(t / divisor);
        rem = t % divisor;
    }
    return static_cast<Limb>(rem);
}
template <Limb divisor>
inline Limb div_small(Value& v, std::size_t n) { return div_small<divisor>(v.limb, n); }

// v = ~v and v = 0 - v, modulo 2^bits.
inline void not_within(Value& v, std::size_t bits) {
    for (std::size_t i = 0, n = limb_count(bits); i < n; ++i) v.limb[i] = ~v.limb[i];
    trim(v, bits);
}
inline void negate_within(Value& v, std::size_t bits) {
    Limb carry = 1;  // ~v + 1
    for (std::size_t i = 0, n = limb_count(bits); i < n; ++i) {
        v.limb[i] = ~v.limb[i] + carry;
        carry = carry != 0 && v.limb[i] == 0 ? 1u : 0u;
    }
    trim(v, bits);
}

// The magnitude in limbs m[0..n) (consumed) in plain decimal, '-' in front
// when negative, into out; digits is scratch of `room` characters, enough
// for every digit.
inline char* limbs_dec(Limb* m, std::size_t n, bool negative, char* digits, std::size_t room, char* out) {
    std::size_t pos = room;
    std::size_t used = n;
    while (used > 0 && m[used - 1] == 0) --used;
    while (used > 0) {
        Limb r = div_small<1000000000u>(m, used);
        while (used > 0 && m[used - 1] == 0) --used;
        // The leading group has no zeros in front.
        for (int i = 0; i < 9 && (used > 0 || r != 0) && pos > 0; ++i, r /= 10) digits[--pos] = digit_chars[r % 10];
    }
    if (pos == room) digits[--pos] = '0';
    std::size_t k = 0;
    if (negative) out[k++] = '-';
    std::memcpy(out + k, digits + pos, room - pos);
    out[k + room - pos] = '\0';
    return out;
}

// Calls emit(k, digit) for the first count digits of `shift` (1 to 32) bits of
// v, k = 0 the least significant. Each limb is loaded once into a 64-bit
// window that then gives every digit it holds, so a digit straddling two
// limbs comes out whole. Bits at and above the width read 0 (the top limb's
// are masked off).
template <unsigned shift, typename Emit>
inline void for_each_digit(const Value& v, std::size_t bits, std::size_t count, Emit emit) {
    constexpr std::uint64_t mask = (std::uint64_t{1} << shift) - 1;
    const std::size_t n = limb_count(bits);
    std::uint64_t window = 0;
    unsigned have = 0;  // bits in the window, below shift between limbs
    std::size_t k = 0;
    for (std::size_t i = 0; i < n && k < count; ++i) {
        window |= std::uint64_t{i + 1 == n ? v.limb[i] & top_mask(bits) : v.limb[i]} << have;
        have += limb_bits;
        const std::size_t whole = have / shift;  // the digits the window holds
        const std::size_t end = count - k < whole ? count : k + whole;
        have -= static_cast<unsigned>(shift * (end - k));
        for (; k < end; ++k, window >>= shift) emit(k, static_cast<unsigned>(window & mask));
    }
    for (; k < count; ++k, window >>= shift) emit(k, static_cast<unsigned>(window & mask));
}

// Writes the last n binary digits of a number whose low `bits` bits are v's
// and whose every higher bit is high ('0' or '1'), and the terminator: eight
// digits at a time from the right while eight whole ones remain below the
// width, then four, then one at a time (a byte or nibble never straddles
// limbs).
inline char* write_binary(const Value& v, std::size_t bits, char high, std::size_t n, char* out) {
    out[n] = '\0';
    std::size_t pos = n;
    std::size_t bit = 0;
    for (; pos >= 8 && bit + 8 <= bits; pos -= 8, bit += 8)
        std::memcpy(out + pos - 8, byte_digits.digits[(v.limb[bit / limb_bits] >> (bit % limb_bits)) & 255u], 8);
    for (; pos >= 4 && bit + 4 <= bits; pos -= 4, bit += 4)
        std::memcpy(out + pos - 4, nibble_digits[(v.limb[bit / limb_bits] >> (bit % limb_bits)) & 15u], 4);
    for (; pos > 0 && bit < bits; --pos, ++bit) out[pos - 1] = ((v.limb[bit / limb_bits] >> (bit % limb_bits)) & 1u) != 0 ? '1' : '0';
    if (pos != 0) std::memset(out, high, pos);  // digits above the width, seldom any
    return out;
}

// Value modulo 2^width of a text of base 2^digit_bits (2, 8 or 16), the k-th
// digit from the right weighing 2^(digit_bits*k); a character that is not a
// digit adds nothing but keeps its place. Digits of weight 2^width or more
// vanish and the one straddling bit `width` keeps only its low bits, as in
// wrap-around. The digits are gathered from the right in a 64-bit window,
// so that each limb is written once.
inline Value& positional_value(const char* text, unsigned digit_bits, int width, Value& v) {
    const std::size_t bits = value_bits(width);
    const std::size_t n = limb_count(bits);
    const std::size_t len = std::strlen(text);
    const std::size_t places = (bits + digit_bits - 1) / digit_bits;
    std::uint64_t window = 0;
    unsigned have = 0;
    std::size_t next = 0;
    for (std::size_t k = 0; k < len && k < places; ++k) {
        const int d = digit_value(text[len - 1 - k], 1 << digit_bits);
        window |= static_cast<std::uint64_t>(d > 0 ? d : 0) << have;
        have += digit_bits;
        if (have >= limb_bits) {
            if (next < n) v.limb[next++] = static_cast<Limb>(window);
            window >>= limb_bits;
            have -= limb_bits;
        }
    }
    if (next < n) v.limb[next++] = static_cast<Limb>(window);
    clear(v, next, n);
    trim(v, bits);
    return v;
}

// ---- Comparison ------------------------------------------------------------------

// What a comparison's digit function answers for a character that decides
// nothing at its position (binary comparison only; the other bases give every
// character a value, its code minus 48 when it is not a digit).
inline constexpr int no_digit = INT_MIN;

// Comparison by value of two digit texts, the shorter one widened with
// leading '0's to the longer one (or to width): the leftmost position whose
// digit values differ decides. 0 equal, 1 first greater, 2 second greater.
// The positions where both texts are widening '0's decide nothing and are
// passed over; the digit function is a template argument so that it inlines.
template <int (*Digit)(char)>
inline int compare_by_value(const char* a, const char* b, int width) {
    const std::size_t la = std::strlen(a);
    const std::size_t lb = std::strlen(b);
    std::size_t w = width_of(width);
    if (la > w) w = la;
    if (lb > w) w = lb;
    for (std::size_t pos = w - (la > lb ? la : lb); pos < w; ++pos) {
        const int da = Digit(field_char(a, la, w, pos));
        const int db = Digit(field_char(b, lb, w, pos));
        if (da == no_digit || db == no_digit || da == db) continue;
        return da > db ? 1 : 2;
    }
    return 0;
}

// The digit values of comparisons in every base but binary: a character that
// is not a digit weighs its code minus 48 (char_num and char_num_hex).
inline int num_of(char c) { return static_cast<signed char>(c) - 48; }
inline int num_of_hex(char c) {
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return num_of(c);
}

// ---- Expansion into binary -----------------------------------------------------

// Writes exactly `bits` binary digits: the digits of base 2^group_bits of
// text, each as group_bits binary digits, right-aligned, the last
// ceil(bits / group_bits) digits of text taking part. When bits is not a
// multiple of group_bits the leading digit's top bits are dropped. A
// character that is not a digit leaves its group at '0's.
inline char* expand(const char* text, char* out, std::size_t bits, std::size_t group_bits) {
    fill_zeros(out, bits);
    const std::size_t digits = (bits + group_bits - 1) / group_bits;
    const std::size_t len = std::strlen(text);
    const int base = 1 << group_bits;
    for (std::size_t i = 0; i < digits; ++i) {
        const int v = digit_value(field_char(text, len, digits, i), base);
        if (v < 0) continue;
        const std::size_t group_end = bits - group_bits * (digits - 1 - i);  // one past its last bit
        for (std::size_t b = 0; b < group_bits && b < group_end; ++b) {
            out[group_end - 1 - b] = ((v >> b) & 1) != 0 ? '1' : '0';
        }
    }
    return out;
}

}  // namespace engine::detail
