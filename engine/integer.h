// Integer arithmetic on patterns of a width (1 to max_bits bits, values
// modulo 2^width as engine.h's Value holds them), and the exact results of
// signed arithmetic that a width may not hold. The modes' rules (what a
// pattern means, when a result wraps) are the caller's: these are the
// operations they are built from.
#pragma once

#include "engine/engine.h"

namespace engine {

// An exact integer of up to twice max_bits bits and a sign, in two's
// complement over `n` limbs (the rest unused): a product of two values of
// the width, or a sum, before it is held to the width.
constexpr int wide_limbs = 2 * max_limbs + 2;
struct Wide {
    Limb limb[wide_limbs];
    int n = 0;  // limbs in use: the top one's top bit is the sign
};

// The signed (or unsigned) value of a pattern as a Wide of n limbs: two's
// complement (twos), ones' complement (ones, all ones read as 0) or
// unsigned. n must exceed the pattern's limbs.
enum class Signedness { none, ones, twos };
void widen(const Value& v, int width, Signedness s, int n, Wide& out);
// out = a + b, a - b, a * b, -a (exact; out may be a or b for add and sub).
void wide_add(const Wide& a, const Wide& b, Wide& out);
void wide_sub(const Wide& a, const Wide& b, Wide& out);
void wide_mul(const Wide& a, const Wide& b, Wide& out);
bool wide_negative(const Wide& a);
// Truncating division, as C divides: false when b is 0.
bool wide_divide(const Wide& a, const Wide& b, Wide& quotient, Wide& remainder);
// -1, 0, 1 as a is less than, equal to, greater than b.
int wide_compare(const Wide& a, const Wide& b);
// Whether a lies within the range of the width's signed (twos, ones) or
// unsigned patterns.
bool wide_fits(const Wide& a, int width, Signedness s);
// a held to the width: its low bits (unsigned, twos), or for ones its value
// modulo 2^width - 1 (as an end-around carry keeps it), a negative one
// written as the complement of its magnitude.
void wide_pattern(const Wide& a, int width, Signedness s, Value& out);
// Plain decimal, '-' before a negative value. out holds 2 * max_dec_size.
char* wide_dec(const Wide& a, char* out);

// ---- Patterns of a width ------------------------------------------------------
// Each reads the width's bits of its operands and writes the width's bits
// of out (out may be an operand).
void pattern_and(const Value& a, const Value& b, int width, Value& out);
void pattern_or(const Value& a, const Value& b, int width, Value& out);
void pattern_xor(const Value& a, const Value& b, int width, Value& out);
void pattern_not(const Value& a, int width, Value& out);
// 2^width - a: two's complement negation.
void pattern_negate(const Value& a, int width, Value& out);
// a + b with an end-around carry: ones' complement addition.
void pattern_add_around(const Value& a, const Value& b, int width, Value& out);
// Shifts by count bits (any count: width or more leaves only zeros or
// copies of the sign); arithmetic copies the top bit into the vacated bits.
void pattern_shift_left(const Value& a, int width, long long count, Value& out);
void pattern_shift_right(const Value& a, int width, long long count, bool arithmetic, Value& out);
void pattern_rotate_left(const Value& a, int width, long long count, Value& out);
int pattern_popcount(const Value& a, int width);
int pattern_leading_zeros(const Value& a, int width);
int pattern_trailing_zeros(const Value& a, int width);
// The bytes in reverse order (width a multiple of 8), the bits in reverse order.
void pattern_byte_swap(const Value& a, int width, Value& out);
void pattern_bit_reverse(const Value& a, int width, Value& out);

}  // namespace engine
