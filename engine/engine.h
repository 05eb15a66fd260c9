// The number engine: pure functions on ASCII digit strings.
//
// Every routine writes only into the buffer its caller supplies and returns
// that buffer (or a small integer code). Nothing here keeps state, allocates,
// reads settings or touches a window. Widths are always arguments.
//
// Conventions shared by all routines:
//  - digit strings are most significant first and NUL-terminated; results are
//    fixed width, padded on the left with '0', holding value mod base^width;
//  - hexadecimal letters are read in either case and written in upper case;
//  - comparisons answer 0 (equal), 1 (first greater), 2 (second greater);
//  - the routines that hold a value do so in a Value of a width of 1 to
//    max_bits bits, modulo 2^width, given as an argument; each has one body
//    for every width, and the forms with int values are its 32-bit face
//    (modulo 2^32, converted to int at the edge); a width outside 1 to
//    max_bits is taken as the nearest of 0 to max_bits, 0 holding only zero;
//  - a count of digits of 0 or less gives the empty text and touches nothing else;
//  - any NUL-terminated text may be passed, bytes 0x80 and above included.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The widest value the engine holds, in bits. Every buffer of limbs and of
// digits is sized from it.
constexpr int max_bits = 4096;

// A value modulo 2^width: limbs of 32 bits, least significant first. Only the
// (width + 31) / 32 limbs that the width reaches are read or written, so a
// value needs no clearing beyond them; bits of the top limb above the width
// are written 0 and ignored when read.
using Limb = std::uint32_t;
constexpr int limb_bits = 32;
constexpr int max_limbs = max_bits / limb_bits;
struct Value {
    Limb limb[max_limbs];
};

// Characters of the plain decimal text of a value of max_bits bits, with a
// sign and the terminator: 30103 / 100000 is just above log10(2), so the
// digit count is never underestimated (1234 digits for 4096 bits).
constexpr int max_dec_size = max_bits * 30103 / 100000 + 1 + 2;

// ---- Digit strings and decimal conversions ---------------------------------

char num_char(int value);       // '0' + value, kept to 8 bits
char num_char_hex(int value);   // 'A'..'F' for 10..15, else as num_char
int char_num(char c);           // (signed char)c - 48
int char_num_hex(char c);       // 10..15 for A-F/a-f, else as char_num

int is_signed(const char* text);                           // 1 if '+'/'-' first
char* extract_value_of_signed(const char* src, char* dst); // src without its first char
bool is_valid_dec(const char* text);                       // only digits (empty too)

// The text's value by Horner's rule, each character weighing char_num, mod 2^width.
Value& str_int(const char* text, int width, Value& v);
// The last count digits of v (mod 2^width); digits above the width are '0'.
char* dec_bin(const Value& v, int count, char* out, int width);
char* dec_oct(const Value& v, int count, char* out, int width);
char* dec_hex(const Value& v, int count, char* out, int width);
// v (mod 2^width) in plain decimal: unsigned, or signed with bit width - 1 as
// the sign (two's complement), a '-' before a negative magnitude. out holds
// max_dec_size characters (fewer suffice for narrower widths).
char* value_dec(const Value& v, int width, bool is_signed, char* out);

int dec_compare(const char* a, const char* b, int width);

// ---- Binary conversions -----------------------------------------------------

bool is_valid_bin(const char* text);               // only digits (empty too)
Value& bin_dec(const char* text, int width, Value& v);  // ... of the last `width` digits
char* bin_hex(const char* bin, char* out, int n);  // n hexadecimal digits
char* bin_oct(const char* bin, char* out, int n);  // n octal digits
int bin_compare(const char* a, const char* b, int width);
char* bin_extract(const char* bin, char* out, int len);  // last len digits

// ---- Complement arithmetic ----------------------------------------------------

// The same at a value width: the signed value as its pattern modulo 2^width.
char* ones_comp(const char* dec, int len, char* out, int width);
char* twos_comp(const char* dec, int len, char* out, int width);
Value* ones_comp_dec(const char* bin, Value* value, int len, int width);
Value* twos_comp_dec(const char* bin, Value* value, int len, int width);

// ---- Hexadecimal conversions ------------------------------------------------

bool is_valid_hex(const char* text);    // only digits (empty too)
bool is_C_hex(const char* text);        // begins with "0x" or "0X"
bool is_valid_C_hex(const char* text);  // "0x" or "0X", then only digits
char* hex_bin(const char* hex, char* out, int n);  // 4 * n binary digits
Value& hex_dec(const char* hex, int width, Value& v);
int hex_compare(const char* a, const char* b, int width);

// ---- Octal conversions --------------------------------------------------------

bool is_valid_oct(const char* text);    // only digits (empty too)
char* oct_bin(const char* oct, char* out, int bits);  // exactly `bits` binary digits
Value& oct_dec(const char* oct, int width, Value& v);
int oct_compare(const char* a, const char* b, int width);

// ---- Floating point -------------------------------------------------------------
// A binary floating-point format: a sign bit (unless it has none), exp_bits
// of biased exponent, an explicit integer bit (x87's extended format), then
// frac_bits of fraction, most significant first. Its pattern is a Value of
// bits(f) bits. What the top exponent field means, and whether the least
// field holds subnormals, are the format's own: one body serves every
// format, and a new one is a line below. The buffers are sized for the
// widest one served, binary128.

// What the top exponent field holds.
enum class Specials : unsigned char {
    ieee,      // infinity with a zero fraction, NaN with any other
    nan_only,  // no infinities: only an all-ones fraction is NaN, the rest are numbers (E4M3, E8M0)
    none,      // no infinities and no NaN: every pattern is a number (the MX FP6 and FP4 elements)
};

struct FloatFormat {
    int exp_bits;   // 2..15
    int frac_bits;  // 0..112: the bits below the binary point
    Specials specials = Specials::ieee;
    bool explicit_one = false;  // the integer bit is stored, above the fraction (x87)
    bool sign = true;           // false: positive values only (E8M0)
    bool subnormals = true;     // false: field 0 is the least normal binade (E8M0)
};
constexpr FloatFormat binary16{5, 10};
constexpr FloatFormat bfloat16{8, 7};
constexpr FloatFormat binary32{8, 23};
constexpr FloatFormat binary64{11, 52};
constexpr FloatFormat binary128{15, 112};
constexpr FloatFormat tensorfloat32{8, 10};
constexpr FloatFormat x87_extended{15, 63, Specials::ieee, true};
constexpr FloatFormat e5m2{5, 2};
constexpr FloatFormat e4m3{4, 3, Specials::nan_only};
constexpr FloatFormat e3m2{3, 2, Specials::none};
constexpr FloatFormat e2m3{2, 3, Specials::none};
constexpr FloatFormat e2m1{2, 1, Specials::none};
constexpr FloatFormat e8m0{8, 0, Specials::nan_only, false, false, false};
constexpr FloatFormat widest_float = binary128;

constexpr int bits(FloatFormat f) { return (f.sign ? 1 : 0) + f.exp_bits + (f.explicit_one ? 1 : 0) + f.frac_bits; }
constexpr int bias(FloatFormat f) { return (1 << (f.exp_bits - 1)) - 1; }
constexpr int precision(FloatFormat f) { return f.frac_bits + 1; }

// Characters of the longest exact decimal text of a format, without the
// terminator: a sign, "0." and the fraction digits of
// a value whose lowest bit is the least value's (no finite value needs
// more; the largest has under a third as many integer digits).
constexpr int exact_chars(FloatFormat f) { return (f.sign ? 3 : 2) + bias(f) - (f.subnormals ? 1 : 0) + f.frac_bits; }
constexpr int max_exact_size = exact_chars(widest_float) + 1;
// The shortest decimal text, laid out (sign, 36 digits, point, "e-4966").
constexpr int shortest_size = 48;
// C's %a text: sign, "0x1.", the fraction's hexadecimal digits, "p-16494".
constexpr int hex_float_size = 4 + (widest_float.frac_bits + 3) / 4 + 8 + 1;

// The x87 classes are encodings that the 8087 and 80287 read and the
// 80387 and later refuse as invalid operands: an integer bit that does not
// match the exponent field.
enum class FloatClass { zero, subnormal, normal, infinity, nan, pseudo_denormal, unnormal, pseudo_infinity, pseudo_nan };

// What reading a decimal text gave.
enum class FloatRead {
    exact,         // the pattern's value is the text's
    rounded,       // the nearest value, ties to even (zero when below half the least subnormal)
    empty,         // nothing, or only a sign
    invalid,       // not a number: see dec_float
    overflow,      // its nearest value is infinity, or above the largest of a format without one
    no_nan,        // NaN, in a format without one
    not_positive,  // zero or a negative number, in a format of positive values only
};

// The pattern of a decimal text: an optional sign, then digits with at most
// one point (a digit on either side) and an optional exponent ('e' or 'E',
// an optional sign, digits); or C's hexadecimal float, "0x" or "0X", hex
// digits with at most one point, and a binary exponent ('p' or 'P', an
// optional sign, digits) that it must have; or "inf", "infinity" or "nan"
// in any case after the optional sign. nan is the default quiet NaN (the
// top fraction bit alone; E4M3's one NaN). Any length of text is read
// exactly. pattern is written only for exact and rounded.
FloatRead dec_float(const char* text, FloatFormat f, Value& pattern);

// The class of a pattern, and its unbiased exponent (when exponent is not
// null): the exponent field minus the bias, 1 - bias for zero, subnormals
// and pseudo-denormals, bias + 1 for infinity and NaN.
FloatClass float_class(const Value& pattern, FloatFormat f, int* exponent);

// The pattern's value in plain decimal, every digit: "-" for a set sign,
// no trailing zeros after a point, no point without digits after it
// ("0", "-0", "0.1000000014901161193847656250" without its last 0);
// "Infinity", "-Infinity", "NaN", "-NaN". out holds exact_chars(f) + 1.
char* float_exact(const Value& pattern, FloatFormat f, char* out);

// The shortest decimal that reads back to the pattern (ties to even), the
// nearest to its value when several are as short (the one with an even last
// digit when two are), laid out as ECMAScript's Number.prototype.toString:
// positional from 1e-6 to below 1e21, else "1.5e-7", "1e+21"; "-0";
// "Infinity", "-Infinity", "NaN", "-NaN". out holds shortest_size.
char* float_shortest(const Value& pattern, FloatFormat f, char* out);

// The limits of a format, as patterns: its largest finite value, its least
// positive normal value and least positive subnormal (false, out unwritten,
// for a format without subnormals).
enum class FloatBound { largest, least_normal, least_subnormal };
bool float_bound(FloatFormat f, FloatBound b, Value& out);

// The pattern's value as C's printf("%a") writes it: "0x1.8p+3", the
// fewest hexadecimal digits, a subnormal as "0x0.0000000000001p-1022" (its
// binade's exponent), "0x0p+0"; "inf", "nan" with their signs. An explicit
// integer bit of 0 (x87's unnormals) writes "0x0.". out holds hex_float_size.
char* float_hex(const Value& pattern, FloatFormat f, char* out);

// What a finite pattern is, beside its value.
struct FloatFacts {
    unsigned field;         // the stored exponent field
    Value significand;      // |value| = significand * 2^scale, the stored integer
    int scale;              //   and fraction bits as an integer
    bool has_up, has_down;  // a next value up (toward +infinity) and down
    Value up, down;         // their patterns: +-infinity where the format has it
    int gap_up, gap_down;   // the distances to them are 2^gap (finite neighbours only)
    bool gap_up_finite, gap_down_finite;
};
// false (facts unwritten) for infinity and NaN of any kind.
bool float_facts(const Value& pattern, FloatFormat f, FloatFacts& facts);

// ---- Input refinement filters -------------------------------------------------
// Each copies the characters valid for its base, in order, into dst (which must
// hold strlen(src) + 1 characters) and drops the rest.

char* bin_refine(const char* src, char* dst);
char* dec_refine(const char* src, char* dst);
char* dec_refine_signed(const char* src, char* dst);  // keeps the first character
char* oct_refine(const char* src, char* dst);
char* hex_refine(const char* src, char* dst);
char* C_hex_refine(const char* src, char* dst);       // keeps the first two characters

// ---- Numbers as programmers write them -----------------------------------------

// Copies text without its digit separators: each '_' or '\'' that stands
// between two digits of radix (2, 8, 10 or 16). Copies at most keep other
// characters into out (keep + 1 bytes); returns false when text had more.
bool drop_separators(const char* text, int radix, std::size_t keep, char* out);

// The bytes of a pattern in reverse order: bits holds len binary digits, len
// a multiple of 8; out holds len + 1.
char* swap_bytes(const char* bits, int len, char* out);

// ---- Floating-point arithmetic ---------------------------------------------------

enum class FloatOp { add, sub, mul, div, sqrt, fma, min, max, abs, neg };
// IEEE 754 exceptions, as bits of a mask.
enum FloatFlag : unsigned { flag_inexact = 1, flag_underflow = 2, flag_overflow = 4, flag_divide_by_zero = 8, flag_invalid = 16 };

// The longest exact value float_op writes, for binary128, with the
// terminator: fma's a*b + c, whose lowest bit is at least the square of the
// least subnormal 2^-(bias - 1 + frac_bits): at most twice that many digits
// after the point. A product with bits below the least subnormal is below
// it times 2^(2 * precision), so the sum is then below 2^(bias + 1) as c
// is: at most (bias + 1) * log10(2) + 1 digits before the point. Otherwise
// it has at most bias - 1 + frac_bits digits after the point and about
// twice (bias + 1) * log10(2) before: fewer in all. A sign and the point.
constexpr int max_op_exact_size =
    1 + ((bias(widest_float) + 1) * 30103 / 100000 + 1) + 1 + 2 * (bias(widest_float) - 1 + widest_float.frac_bits) + 1;

// The result of op on the patterns a, b, c (b and c read only by the ops that take them; fma: a*b + c),
// rounded once to nearest, ties to even, in format f; answers the flags raised.
// exact: when not null and the result was inexact and its exact value is a finite binary fraction
// (add, sub, mul, fma), that exact value in plain decimal as float_exact writes values ("" otherwise: div
// and sqrt results are in general not finite in decimal). Holds max_op_exact_size characters.
//
// As IEEE 754 with default exception handling: tininess is detected after
// rounding, underflow raised only with inexact. A NaN operand gives the
// first NaN among a, b, c, quieted (payload kept); an invalid operation
// without one the default quiet NaN. fma(0, inf, NaN) is invalid and gives
// that NaN. min and max are C's fmin and fmax (a quiet NaN gives the other
// operand, -0 below +0); abs and neg change the sign bit alone.
unsigned float_op(FloatOp op, const Value& a, const Value& b, const Value& c, FloatFormat f, Value& out, char* exact);

}  // namespace engine
