// One conversion as a value: what Convert does with a number under given
// settings (the error, the three results, the corrections, the way up to a
// larger word), computed without a window. The window program's Convert
// command shows it in the main window; qns and the page render it themselves.
#pragma once

#include "controller/length.h"
#include "controller/names.h"

namespace controller {

// The settings that a conversion depends on.
struct Settings {
    Base base = Base::dec;
    Mode mode = Mode::us;
    int length = 32;         // 1..max_length
    bool prefix_0x = false;  // hexadecimal results with "0x"
    bool lower = false;      // hexadecimal results in lower case
    // The longest length the front end offers: error 0x03 names a larger
    // word only up to it.
    int longest = max_length;
    // Numbers as programmers write them (qns and the page, never the window):
    // '_' or '\'' between two digits of the base read is a separator,
    // dropped before anything else (the number box's characters are counted
    // without them).
    bool separators = false;
    // A number that is not one of `base` takes the base of its prefix ("0x",
    // "0b", "0o", either case, after any sign); binary and octal input may
    // then carry their prefix as hexadecimal input carries "0x".
    bool prefixes = false;
    // The pattern at the length read with its bytes in reverse order (a
    // little-endian dump read as a big-endian number, and back). Only at a
    // length that is a multiple of 8 (byte_swappable); ignored at any other.
    bool swap_bytes = false;
    // One pattern at the length (qns and the page; the window program keeps
    // its word's range and reads typed binary as it stands): a decimal number
    // is a value within the mode's range at the length, a binary, octal or
    // hexadecimal number the pattern itself, zero-extended, with no
    // significant bit beyond the length. Every result, the input base's
    // included, is written from that one pattern (the integer modes). Blanks
    // around a number are no part of it, and 0x02 says where it went wrong.
    bool at_length = false;
    // ... and a number that does not fit keeps its low `length` bits
    // instead of being refused (Conversion::wrapped says so).
    bool wrap = false;
    // A float reading's exact value (every digit) is worked out; else its
    // text is "".
    bool exact = true;
    // ... and its neighbours and make-up (FloatReading::finite and after),
    // which cost two more shortest texts; else finite is false.
    bool facts = true;
};

// A blank: around a number under Settings::at_length, no part of it.
constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The characters that a number's box reads under s: at the length (see
// length_of); under at_length as many as any front end keeps of a line, in
// every mode, so that only the line's end limits a number.
constexpr int box_chars_of(const Settings& s) {
    return s.at_length ? max_box_chars : length_of(s.length, s.mode).box_chars;
}

// Whether --swap-bytes can apply: the length (a float mode's format's) is a
// whole number of bytes.
constexpr bool byte_swappable(const Settings& s) { return length_of(s.length, s.mode).len % 8 == 0; }

// A result: up to max_length binary digits and the terminator (every other
// result is shorter, "0x" and all).
constexpr int result_size = max_length + 1;

// One correction that a Yes (or qns's --fix) applied to the number.
struct Correction {
    Error error;         // Error::sign (Remove sign) or Error::invalid (Refine input)
    const char* before;  // the number before it
    const char* after;   // ... and after it
};

// Error 0x03 under Settings::at_length: on which side of the range the
// number lies, the bound it passes (as the ranges write it, without a plus
// sign: for a pattern, the largest of its base), and the least length that
// holds it.
struct Excess {
    bool below = false;
    int needed = 0;  // bits; for a decimal number beyond max_length bits, 0
    char bound[max_length + 1] = "";
};

// Error 0x02 under Settings::at_length: the first character that is not
// part of a number of the base read (a sign, a prefix and separators between
// digits aside), its column in the text as given (from 1; 0 when none
// stands out), and what the text suggests instead.
enum class Hint {
    none,
    float_mode,   // a point or an exponent in an integer mode: a float mode reads it
    hexadecimal,  // hexadecimal letters in decimal input: -b hex or 0x
    hex_float,    // a p exponent in a float mode: hexadecimal floats are not read
};
struct Invalid {
    char c = '\0';
    int column = 0;
    Hint hint = Hint::none;
};

// Error 0x05: where an expression stopped (its column in the line as given,
// from 1; just past its end when it ended too soon) and why; token is the
// operator or name concerned ("" none). A number of an expression in error
// 0x01 to 0x04 leaves fault none, its column and its first characters.
enum class Fault {
    none,
    expected_number,    // after token (an operator, "(" or ","; "" at the start)
    expected_operator,  // an operator or the end, where token stands
    expected_close,     // ")" for the "(" at column `opened`
    expected_comma,     // "," or ")" in the arguments of token
    lone_angle,         // "<" or ">" alone (token)
    unknown_function,   // token
    argument_count,     // token takes `count` arguments
    division_by_zero,   // token "/" or "%"
    negative_count,     // token "<<", ">>", "rotl", "rotr"
    whole_bytes,        // bswap at a length of no whole bytes
    float_operator,     // token: a bitwise operator or function in a float mode
    integer_function,   // token: sqrt or fma in an integer mode
    too_deep,           // more than max_depth parentheses and calls inside each other
    no_arithmetic,      // token: an operation in a float mode that does not compute (see computes())
};
struct ExpressionError {
    Fault fault = Fault::none;
    int column = 0;
    int opened = 0;  // expected_close
    int count = 0;   // argument_count
    char token[16] = "";
};
constexpr int max_depth = 64;
// A fault's name as a front end's table keys it: "expected_number" ...
const char* fault_key(Fault f);

// A step of an expression whose exact result the mode's range at the length
// does not hold, kept to the length: its operation as the values read
// ("200 + 100", "-(-128)", "abs(-128)") and its exact result.
struct Wrap {
    char operation[2 * engine::max_dec_size + 16];
    char exact[2 * engine::max_dec_size];
};
constexpr int max_wraps = 8;

// The IEEE 754 exceptions that a float expression raised, by their
// engine::FloatFlag bits, named as json and the page key them.
struct ExceptionName {
    unsigned flag;
    const char* key;  // "divide_by_zero"
};
inline constexpr ExceptionName exception_names[] = {{engine::flag_inexact, "inexact"},
                                                   {engine::flag_underflow, "underflow"},
                                                   {engine::flag_overflow, "overflow"},
                                                   {engine::flag_divide_by_zero, "divide_by_zero"},
                                                   {engine::flag_invalid, "invalid"}};

// Whether text (blanks around it dropped) is an expression under s: after
// a leading sign, an operator, a parenthesis or a comma (in a float mode an
// exponent's sign is part of its number). Never without Settings::at_length.
bool is_expression(const Settings& s, const char* text);

// The reading of a pattern in a float mode.
struct FloatReading {
    engine::FloatClass cls = engine::FloatClass::zero;
    bool negative = false;  // the sign bit
    int exponent = 0;       // unbiased, as engine::float_class gives it
    unsigned field = 0;     // the stored exponent field
    bool rounded = false;   // decimal input that the format holds only to the nearest value
    // What reading decimal input gave: overflow, no_nan, not_positive say
    // why a number has no pattern (error 0x03).
    engine::FloatRead refusal = engine::FloatRead::exact;
    // ... and rounded to 0 or to a subnormal value (its precision lost):
    // below the least subnormal or the least normal value, whose shortest
    // text `limit` holds; "" when neither.
    char limit[engine::shortest_size];
    bool quiet = false;     // a NaN with the top fraction bit set
    // The fields of the pattern as binary digits; the integer bit where the
    // format stores it ("" elsewhere).
    char exponent_bits[engine::widest_float.exp_bits + 1];
    char integer_bit[2];
    char fraction_bits[engine::widest_float.frac_bits + 1];
    // A NaN's payload: the fraction bits below the top one, in hexadecimal
    // with "0x" ("0x0" for none); "" for any other class, and for the one
    // NaN of a format without quiet and signalling ones.
    char payload[2 + (engine::widest_float.frac_bits + 3) / 4 + 1];
    // The value: the shortest decimal that reads back, every digit, and as
    // C's %a writes it.
    char shortest[engine::shortest_size];
    char exact[engine::max_exact_size];
    char hex[engine::hex_float_size];
    // A finite value's neighbours and make-up (finite false for infinity
    // and NaN): significand * 2^scale; the next value up and down as their
    // shortest texts ("" where there is none), at 2^gap_up and 2^gap_down
    // (gap_*_finite false where the neighbour is an infinity).
    bool finite = false;
    char significand[48];  // up to binary128's 113 bits
    int scale = 0;
    char next_up[engine::shortest_size], next_down[engine::shortest_size];
    int gap_up = 0, gap_down = 0;
    bool gap_up_finite = false, gap_down_finite = false;
};

class Conversion {
public:
    // none when converted; else the error left standing.
    Error error = Error::none;
    // The mode converted in.
    Mode mode = Mode::us;
    // The word of the length converted at (a float mode: its length's word).
    int word = 32;
    // The three result boxes in the window's order (the labels of the input
    // base, base(), tell which base each holds), hexadecimal options
    // applied; "--" in each when not converted.
    char results[3][result_size];
    // Error 0x03 of a number that a larger word takes (up to the longest
    // length offered): the least such word; else 0.
    int wider_word = 0;

    // In a float mode, once converted: the value the pattern holds. The
    // decimal result box holds its shortest text.
    FloatReading reading;

    // Under Settings::at_length: error 0x03's details, and whether the
    // number was wrapped to the length (Settings::wrap).
    Excess excess;
    bool wrapped = false;
    // ... and error 0x02's.
    Invalid invalid;

    // The number was an expression (Settings::at_length): its error 0x05's
    // details, and its wraps (wrap_count of them; the first max_wraps kept).
    bool expression = false;
    ExpressionError fault;
    int wrap_count = 0;
    Wrap wraps[max_wraps];
    // ... in a float mode: the exceptions its operations raised
    // (engine::FloatFlag), how many of its numbers were rounded as read,
    // and the exact result of its last operation when that was inexact and
    // finite in decimal ("" else).
    unsigned exceptions = 0;
    int rounded_numbers = 0;
    char before_rounding[engine::max_op_exact_size];

    bool converted() const { return error == Error::none; }
    bool is_float() const { return controller::is_float(mode); }
    // The base the number was read in: the settings' or, with prefixes,
    // its prefix's.
    Base base() const { return base_; }
    // The number's characters beyond what its number box reads (separators
    // not counted): the box dropped them.
    bool cut() const { return cut_; }
    // Once converted: the pattern that the results read, len binary digits
    // (its bytes swapped with swap_bytes).
    const char* pattern() const;
    // Whether the error standing has a correction (Remove sign, Refine
    // input) to offer: 0x04 and 0x02, except for decimal input in a float mode.
    bool correctable() const;
    // The text shown for a base: the number (as converted) for the input
    // base, the result under that base's label for the others. With
    // swap_bytes every base shows the swapped pattern's reading, the input
    // base's written as a result would be (hexadecimal options aside).
    const char* text_of(Base b) const;
    // The number as the number box holds it after the corrections.
    const char* number() const { return current_; }

    int correction_count() const;
    Correction correction(int i) const;  // 0 <= i < correction_count()

private:
    friend void convert(const Settings& s, const char* text, bool fix, Conversion& out);
    friend Error evaluate(const Settings& s, const Length& l, const char* text, char* bits, engine::Value& v,
                          Conversion& out);
    Base base_ = Base::dec;
    const char* current_ = "";
    const char* shown_ = "";  // the input base's text: current_, or swapped_
    bool cut_ = false;
    // The number as given (read as the number box reads it), and as refined.
    char given_[max_box_size];
    char refined_[max_box_size];
    mutable char pattern_[max_length + 1];  // "" until pattern() is asked
    int len_ = 0;
    // The input base's text written from the pattern: a result's room, and a sign.
    char swapped_[result_size + 1];
    // Corrections, in order: signs_ removals of a sign from the given number,
    // then a refinement (when refined_used_).
    int signs_ = 0;
    bool refined_used_ = false;
};

// Converts text (as the number box at the length reads it: its first
// length_of(s.length, s.mode).box_chars characters, separators aside) under s. In a float
// mode the length is the format's, whatever s.length says: decimal input is
// read as a decimal number to the nearest value (0x01 empty or a bare sign,
// 0x02 not a number, 0x03 nearest value infinity; nothing to correct), the
// other bases as the pattern itself (0x03 more significant bits than the
// format's; 0x04 and 0x02 as in unsigned mode). With fix, the errors
// 0x04 and 0x02 are corrected as a Yes corrects them (Remove sign, Refine
// input) and the number converted again, until it converts or another error
// stands. The window program's Convert runs it without fix for each question.
void convert(const Settings& s, const char* text, bool fix, Conversion& out);

// The number after the correction of error e (Error::sign: Remove sign;
// Error::invalid: Refine input, with the filter of the base); any other
// error leaves it as it is. A correction that leaves nothing gives "0". out
// holds max_box_size characters; text is read up to max_box_chars. With
// prefixes, binary and octal input keep their prefix as hexadecimal keeps "0x".
char* corrected(Base base, Error e, const char* text, char* out, bool prefixes = false);

// The base that text is read in under s (see Settings::prefixes).
Base base_read(const Settings& s, const char* text);

// What the number box reads of text under s (s.base the base read): with
// separators, text without them; its first box_chars characters into out
// (box_chars + 1 bytes). False when text had more: the box drops them.
bool box_text(const Settings& s, const char* text, int box_chars, char* out);

// The number under s that reads as the pattern `bits` (len binary digits at
// s's length): written in s.base as a result box would show it, hexadecimal
// options aside (decimal input in 1s or 2s complement: its signed value; in
// a float mode: the shortest text that reads back); with swap_bytes the
// bytes go back first. out holds max_box_size characters. "" when bits is
// not a pattern of the length, or when no text of the base reads back as it
// (a NaN's payload in decimal).
char* number_of_pattern(const Settings& s, const char* bits, char* out);

// A text of base b (a result, or a number as given, up to max_box_chars)
// written as a literal: "0b", "0o" or "0x" in front (with prefix; never
// twice), and with a separator the binary and hexadecimal digits in groups
// of four from the right. Decimal text is left as it is. out holds
// literal_size characters.
constexpr int literal_size = 2 + max_box_chars + max_box_chars / 4 + 1;
char* literal_text(Base b, const char* result, bool prefix, char separator, char* out);

// What is wrong with a conversion, in one short line (see error_summary in
// names.h): in a float mode 0x03 names the format's largest finite value,
// or its length for a pattern, and 0x02 of decimal input says what a
// decimal number may hold. The second form says it of an error under the
// settings, before any conversion (the list of errors a front end shows).
const char* error_summary(const Conversion& c, char (&buf)[summary_size]);
const char* error_summary(Error e, const Settings& s, char (&buf)[summary_size]);

// Whether Remove sign and Refine input apply under the settings: not to
// decimal input in a float mode, which is never guessed at.
constexpr bool corrections_apply(const Settings& s) { return !(is_float(s.mode) && s.base == Base::dec); }

// The limits of a float mode's format: each value's shortest and exact
// texts, and its precision.
struct FloatRanges {
    char max_shortest[engine::shortest_size];         // the largest finite value
    char max_exact[engine::max_exact_size];
    char min_normal_shortest[engine::shortest_size];  // the least positive normal value
    char min_normal_exact[engine::max_exact_size];
    char min_subnormal_shortest[engine::shortest_size];  // the least positive subnormal value
    char min_subnormal_exact[engine::max_exact_size];
    char epsilon_shortest[engine::shortest_size];  // the gap from 1 to the next value up
    char epsilon_exact[engine::max_exact_size];
    bool subnormals;     // false: the least subnormal fields are ""
    int precision_bits;  // the significand's, the hidden bit included
    int digits_min;      // decimal digits that always survive decimal -> float -> decimal
    int digits_max;      // decimal digits that always survive float -> decimal -> float
};
// Fills r for the float mode m (any other mode: binary32).
void float_ranges(Mode m, FloatRanges& r);

// Writes the hexadecimal display options into a result: "0x" in front,
// letters in lower case. out holds result_size characters.
char* hex_display(const char* hex, bool prefix_0x, bool lower, char* out);

// Auto-detect: the bits that text occupies under an input base (every
// character counts, invalid ones too, but a prefix of the base: "0x" always,
// "0b" and "0o" with prefixes), unclamped, for a front end whose lengths go
// up to longest; 0 for the decimal base, whose text says nothing of its bits.
int detected_length(Base base, const char* text, int longest, bool prefixes = false);

}  // namespace controller
