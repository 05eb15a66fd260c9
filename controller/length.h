// The rule of a length, in one place: the word whose range its input has, the
// characters the number box reads, and the octal and hexadecimal digit counts.
#pragma once

#include "controller/names.h"
#include "engine/engine.h"

namespace controller {

// The longest length of any front end, and the most characters of a number
// (separators aside) that any front end reads: a line of qns, the page's
// number box. Well above every float's longest exact value, so that any
// value written reads back, and leading zeros have room.
constexpr int max_length = engine::max_bits;
constexpr int max_int_box_chars = max_length + 16;  // the integer modes' widest number box
constexpr int max_box_chars = 32767;
static_assert(max_box_chars >= engine::exact_chars(engine::widest_float) && max_box_chars >= max_int_box_chars);
constexpr int max_box_size = max_box_chars + 1;

// The longest length of the window program.
constexpr int window_max_length = 32;

struct Length {
    int len;        // bits, 1..max_length
    int word;       // 32 up to 32; above, the least power of two that holds len
    int l_oct;      // octal digits: ceil(len / 3)
    int l_hex;      // hexadecimal digits: ceil(len / 4)
    int box_chars;  // characters the number box reads: word + 16
};

// The word of a length: 32 for 1..32, then 64, 128, ... max_length.
constexpr int word_of(int len) {
    int word = 32;
    while (word < len && word < max_length) word *= 2;
    return word;
}

constexpr int box_chars_of_word(int word) { return word + 16; }

// len is kept to 1..max_length.
constexpr Length length_of(int len) {
    if (len < 1) len = 1;
    if (len > max_length) len = max_length;
    const int word = word_of(len);
    return {len, word, (len + 2) / 3, (len + 3) / 4, box_chars_of_word(word)};
}

// The engine's format of each float mode, in the order of Mode.
constexpr engine::FloatFormat float_formats[mode_count - integer_mode_count] = {
    engine::binary16, engine::bfloat16, engine::binary32, engine::binary64, engine::binary128,
    engine::tensorfloat32, engine::x87_extended, engine::e5m2, engine::e4m3, engine::e3m2,
    engine::e2m3, engine::e2m1, engine::e8m0};

// The engine's format of a float mode (binary32 for any other mode).
constexpr engine::FloatFormat format_of(Mode m) {
    return is_float(m) ? float_formats[static_cast<int>(m) - integer_mode_count] : engine::binary32;
}

// Whether expressions compute in a float mode: not in the formats without
// infinities and NaN, where an overflow or an invalid operation has no
// result, nor in E8M0, which has one bit of precision and no sign.
constexpr bool computes(Mode m) {
    const engine::FloatFormat f = format_of(m);
    return !is_float(m) || (f.specials != engine::Specials::none && f.sign);
}

// A length in a mode. A float mode has its format's length whatever len
// says, and its number box reads the format's longest exact value, so that
// every value the program writes reads back.
constexpr Length length_of(int len, Mode m) {
    if (!is_float(m)) return length_of(len);
    const engine::FloatFormat f = format_of(m);
    Length l = length_of(engine::bits(f));
    l.box_chars = engine::exact_chars(f);
    return l;
}

// The float mode that holds every value of m and larger ones: the least
// format with more exponent bits and at least as many fraction bits
// (binary16 -> binary32, bfloat16 -> binary64); m itself when none does.
constexpr Mode wider_format(Mode m) {
    if (!is_float(m)) return m;
    const engine::FloatFormat f = format_of(m);
    Mode best = m;
    for (int i = integer_mode_count; i < mode_count; ++i) {
        const auto w = static_cast<Mode>(i);
        const engine::FloatFormat g = format_of(w);
        // TensorFloat-32 is a format of arithmetic units, not of data.
        if (w == Mode::tf32 || g.exp_bits <= f.exp_bits || g.frac_bits < f.frac_bits) continue;
        if (best == m || engine::bits(g) < engine::bits(format_of(best))) best = w;
    }
    return best;
}

// The float modes of a length, which the side-by-side view shows beside
// the integer modes: f16 and bf16 at 16, e5m2, e4m3 and e8m0 at 8 ...
constexpr int max_float_modes_at = 3;
struct FloatModes {
    int count;
    Mode modes[max_float_modes_at];
};
constexpr FloatModes float_modes_at(int len) {
    FloatModes out{0, {Mode::f32, Mode::f32, Mode::f32}};
    for (int i = integer_mode_count; i < mode_count && out.count < max_float_modes_at; ++i)
        if (engine::bits(format_of(static_cast<Mode>(i))) == len) out.modes[out.count++] = static_cast<Mode>(i);
    return out;
}
static_assert(float_modes_at(8).count == 3 && float_modes_at(16).count == 2);

}  // namespace controller
