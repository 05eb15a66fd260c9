// What the length dialogs compute: the valid ranges at a length and the test
// of a typed length.
#include "controller/length_tools.h"

#include <cstdint>
#include <charconv>
#include <cstring>

#include "engine/engine.h"

namespace controller {

const char* const length_invalid_title = "Length invalid...!";
const char* const length_invalid_text =
    "\nThe length you entered is not vaild!                           \n\n"
    "Supported length for this version of program \nis from 1 to 32 bit.\n\n"
    "Please re-enter the length within the range \nspecified above.\n\n"
    "Or you can leave the length unchanged by \nclicking cancel.\n";

namespace {

// A copy cut to fit; no printf, which would bring its floating-point
// formatter into the page's module.
template <std::size_t N>
void put(char (&dst)[N], const char* src) {
    const std::size_t n = strnlen(src, N - 1);
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

// The value with its low `ones` bits set, at a width of len bits.
const engine::Value& low_ones(int ones, int len, engine::Value& v) {
    char bits[max_length + 1];
    std::memset(bits, '1', static_cast<std::size_t>(ones));
    bits[ones] = '\0';
    return engine::bin_dec(bits, len, v);
}

// A sign (or nothing) and a magnitude that value_dec wrote: the decimal
// fields hold any value of max_bits with its sign.
void put_signed(char (&dst)[engine::max_dec_size], const char* sign, const char* magnitude) {
    const std::size_t s = std::strlen(sign);
    std::memcpy(dst, sign, s);
    std::memcpy(dst + s, magnitude, std::strlen(magnitude) + 1);
}

}  // namespace

void decimal_bounds(int len, DecimalBounds* b) {
    const Length l = length_of(len);  // kept to 1..max_length
    engine::Value v;
    engine::value_dec(low_ones(l.len, l.len, v), l.len, false, b->unsigned_max);
    engine::value_dec(low_ones(l.len - 1, l.len, v), l.len, false, b->signed_max);
    // 2^(len-1): a 1 and len - 1 zeros, read unsigned.
    char pattern[max_length + 1];
    std::memset(pattern, '0', static_cast<std::size_t>(l.len));
    pattern[0] = '1';
    pattern[l.len] = '\0';
    engine::value_dec(engine::bin_dec(pattern, l.len, v), l.len, false, b->twos_min);
}

void valid_ranges(int len, ValidRanges* r) {
    const Length l = length_of(len);  // kept to 1..max_length
    *std::to_chars(r->length, r->length + sizeof r->length - 1, l.len).ptr = '\0';
    static DecimalBounds b;  // three magnitudes of max_bits: kept off the stack
    decimal_bounds(l.len, &b);
    put_signed(r->dec_max, "", b.unsigned_max);
    // -0 is written 0 (at a length of 1 bit).
    put_signed(r->ones_min, b.signed_max[0] == '0' ? "" : "-", b.signed_max);
    // A word's range reads as the 32-bit one does: plus signs on top.
    const char* plus = l.len == l.word ? "+" : "";
    put_signed(r->ones_max, plus, b.signed_max);
    put_signed(r->twos_max, plus, b.signed_max);
    put_signed(r->twos_min, "-", b.twos_min);
    std::memset(r->bin_max, '1', static_cast<std::size_t>(l.len));
    r->bin_max[l.len] = '\0';
    char digits[max_length / 3 + 2];
    put(r->oct_max, engine::bin_oct(r->bin_max, digits, l.l_oct));
    put(r->hex_max, engine::bin_hex(r->bin_max, digits, l.l_hex));
}

int accepted_length(const char* typed) { return accepted_length(typed, 32); }

int accepted_length(const char* typed, int longest) {
    // Read as the platform reads an unsigned number from a box: blanks around
    // decimal digits; anything else, or more than 32 bits, reads as 0.
    const char* p = typed;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p < '0' || *p > '9') return 0;
    std::uint64_t v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + static_cast<std::uint64_t>(*p - '0');
        if (v > 0xFFFFFFFFu) return 0;
        ++p;
    }
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != '\0') return 0;
    // Taken as a signed 32-bit value: 4294967295 is -1 and refused like 0.
    const auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    if (n <= 0 || n > longest) return 0;
    return n;
}

}  // namespace controller
