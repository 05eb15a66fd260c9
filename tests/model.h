// An independent model of the number engine, written with machine integers
// and, for values wider than 64 bits, Boost's big integers. The engine works
// on digit strings; the tests check it against this.
#pragma once

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace model {

inline int l_oct(int len) { return (len + 2) / 3; }
inline int l_hex(int len) { return (len + 3) / 4; }

inline std::uint64_t mask(int bits) {
    return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

// v written as exactly count digits of base (2, 8, 10 or 16), upper case,
// keeping the low-order digits.
inline std::string fixed(std::uint64_t v, unsigned base, int count) {
    std::string s(count > 0 ? static_cast<std::size_t>(count) : 0u, '0');
    for (int i = count - 1; i >= 0; --i) {
        s[static_cast<std::size_t>(i)] = "0123456789ABCDEF"[v % base];
        v /= base;
    }
    return s;
}

// The len-bit pattern of a signed value in 1s complement (a negative value is
// the inversion of its magnitude) or 2s complement (modulo 2^len).
inline std::uint64_t ones_pattern(std::int64_t v, int len) {
    return v >= 0 ? static_cast<std::uint64_t>(v) & mask(len)
                  : ~(static_cast<std::uint64_t>(-v) & mask(len)) & mask(len);
}
inline std::uint64_t twos_pattern(std::int64_t v, int len) {
    return static_cast<std::uint64_t>(v) & mask(len);
}

// The signed value of the low len bits of a pattern.
inline std::int64_t ones_value(std::uint64_t pattern, int len) {
    pattern &= mask(len);
    if ((pattern >> (len - 1)) & 1) return -static_cast<std::int64_t>(~pattern & mask(len));
    return static_cast<std::int64_t>(pattern);
}
inline std::int64_t twos_value(std::uint64_t pattern, int len) {
    pattern &= mask(len);
    if ((pattern >> (len - 1)) & 1)
        return static_cast<std::int64_t>(pattern) - static_cast<std::int64_t>(mask(len)) - 1;
    return static_cast<std::int64_t>(pattern);
}

// Value of a digit text in a base by machine arithmetic (digits assumed valid),
// kept modulo 2^64: callers check texts of at most 48 characters whose
// meaningful part fits.
inline std::uint64_t parse(const std::string& text, unsigned base) {
    std::uint64_t v = 0;
    for (char c : text) {
        unsigned d = c >= '0' && c <= '9'   ? static_cast<unsigned>(c - '0')
                     : c >= 'a' && c <= 'f' ? static_cast<unsigned>(c - 'a' + 10)
                                            : static_cast<unsigned>(c - 'A' + 10);
        v = v * base + d;
    }
    return v;
}

// Comparison by value of two digit texts of a base (letters in either case,
// any number of leading zeros): 0 equal, 1 first greater, 2 second greater.
// Texts whose value fits 64 bits compare as machine integers; longer ones as
// digit strings without their leading zeros: the longer string is greater,
// and strings of equal length compare digit by digit.
inline int compare(const std::string& a, const std::string& b, unsigned base) {
    auto significant = [](const std::string& t) {
        std::string s = t.substr(std::min(t.find_first_not_of('0'), t.size()));
        for (char& c : s) {
            if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
        }
        return s;
    };
    const std::string sa = significant(a);
    const std::string sb = significant(b);
    const std::size_t fits = base == 2 ? 64 : base == 8 ? 21 : base == 10 ? 19 : 16;
    if (sa.size() <= fits && sb.size() <= fits) {
        const std::uint64_t va = parse(sa, base);
        const std::uint64_t vb = parse(sb, base);
        return va == vb ? 0 : va > vb ? 1 : 2;
    }
    if (sa.size() != sb.size()) return sa.size() > sb.size() ? 1 : 2;
    const int c = sa.compare(sb);
    return c == 0 ? 0 : c > 0 ? 1 : 2;
}

// ---- Values of any width ------------------------------------------------------

// Without expression templates: every expression is a plain value.
using Big = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<>, boost::multiprecision::et_off>;

inline Big big_pow2(int bits) { return Big(1) << bits; }
inline Big big_mask(int bits) { return big_pow2(bits) - 1; }

// x modulo 2^bits, as the residue 0 to 2^bits - 1 (for a negative x too).
inline Big wrap(const Big& x, int bits) {
    Big r = x % big_pow2(bits);
    if (r < 0) r += big_pow2(bits);
    return r;
}

// v (not negative) as exactly count digits of base (2, 8, 10 or 16), upper
// case, keeping the low-order digits.
inline std::string big_fixed(const Big& v, unsigned base, int count) {
    std::string digits;
    if (base == 10) {
        digits = v.str();
    } else {  // a digit a chunk of 3 or 4 bits, the most significant first; binary by the nibble
        static const char* const nibbles[16] = {"0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
                                                "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111"};
        std::vector<unsigned> chunks;
        export_bits(v, std::back_inserter(chunks), base == 8 ? 3 : 4);
        for (unsigned d : chunks) digits += base == 2 ? nibbles[d] : std::string(1, "0123456789ABCDEF"[d]);
    }
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0u;
    if (digits.size() >= n) return digits.substr(digits.size() - n);
    return std::string(n - digits.size(), '0') + digits;
}

// The bits-bit pattern of a signed value in 1s complement (a negative value
// is the inversion of its magnitude) or 2s complement (modulo 2^bits).
inline Big big_ones_pattern(const Big& v, int bits) { return v >= 0 ? wrap(v, bits) : big_mask(bits) - wrap(-v, bits); }
inline Big big_twos_pattern(const Big& v, int bits) { return wrap(v, bits); }

// The signed value of the low `bits` bits of a pattern.
inline Big big_ones_value(const Big& pattern, int bits) {
    const Big p = wrap(pattern, bits);
    return bit_test(p, static_cast<unsigned>(bits - 1)) ? -(big_mask(bits) - p) : p;
}
inline Big big_twos_value(const Big& pattern, int bits) {
    const Big p = wrap(pattern, bits);
    return bit_test(p, static_cast<unsigned>(bits - 1)) ? p - big_pow2(bits) : p;
}

// The value of a text by Horner's rule in base, digit(c) giving each
// character's weight (which may be negative or above the base).
template <typename Digit>
inline Big big_horner(const std::string& text, unsigned base, Digit digit) {
    Big v = 0;
    for (char c : text) v = v * base + digit(c);
    return v;
}

// A digit of base 2 to 16 (letters in either case), or -1.
inline int digit_of(char c, unsigned base) {
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    return d >= 0 && static_cast<unsigned>(d) < base ? d : -1;
}

// Value of a digit text of a base, a character that is not a digit of it
// counting 0 but keeping its place.
inline Big big_parse(const std::string& text, unsigned base) {
    const auto digit = [base](char c) { return std::max(digit_of(c, base), 0); };
    if (base == 10 || text.empty()) return big_horner(text, base, digit);
    // A power of two: each digit a chunk of bits, the most significant first.
    std::vector<unsigned char> chunks;
    for (char c : text) chunks.push_back(static_cast<unsigned char>(digit(c)));
    Big v;
    import_bits(v, chunks.begin(), chunks.end(), base == 2 ? 1 : base == 8 ? 3 : 4, true);
    return v;
}

// A value from n 32-bit limbs, least significant first, and back (v not
// negative, below 2^(32n)).
inline Big from_limbs(const std::uint32_t* limbs, std::size_t n) {
    Big v = 0;
    if (n != 0) import_bits(v, limbs, limbs + n, 32, false);  // (it fails on an empty range)
    return v;
}
inline void to_limbs(const Big& v, std::uint32_t* limbs, std::size_t n) {
    std::vector<std::uint32_t> out;
    export_bits(v, std::back_inserter(out), 32, false);
    out.resize(n);
    std::copy(out.begin(), out.end(), limbs);
}

}  // namespace model
