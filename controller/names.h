// The names of bases, modes and errors, one table each, shared by every front
// end: the window's labels and status line, qns's options and output, the page.
#pragma once

namespace controller {

enum class Base { dec, bin, oct, hex };
// The integer modes, then the floating-point formats (controller/length.h
// maps each to its engine format). The window program has the first three.
enum class Mode { us, ones, twos, f16, bf16, f32, f64, f128, tf32, f80, e5m2, e4m3, e3m2, e2m3, e2m1, e8m0 };
constexpr int integer_mode_count = 3;
constexpr int mode_count = 16;
constexpr bool is_float(Mode m) { return static_cast<int>(m) >= integer_mode_count; }

// The numbered errors of Convert.
// 0x05: an expression (qns and the page) that cannot be evaluated.
enum class Error : int { none = 0, empty = 1, invalid = 2, out_of_range = 3, sign = 4, expression = 5 };

struct BaseName {
    const char* option;  // "dec": qns's -b, json, the page's address
    const char* label;   // "Dec": the box labels and the window's status line
    const char* title;   // "Decimal"
};
struct ModeName {
    const char* option;  // "unsigned", "ones", "twos", "f16" ...
    const char* status;  // "unsigned", "1s comp", "2s comp": the window's status line; "binary16" ...
    const char* title;   // "unsigned", "1s complement", "2s complement", "IEEE 754 binary16" ...
};

// Indexed by Base and Mode.
extern const BaseName base_names[4];
extern const ModeName mode_names[mode_count];

inline const BaseName& name_of(Base b) { return base_names[static_cast<int>(b)]; }
inline const ModeName& name_of(Mode m) { return mode_names[static_cast<int>(m)]; }

// "0x01" .. "0x05"; "" for none.
const char* error_code(Error e);

// What is wrong, in one short line, for front ends where the message boxes'
// long texts do not fit; 0x03 names the word converted at. Written into buf
// (or a fixed text returned). A conversion's own summary, which knows the
// float modes too, is error_summary(const Conversion&, ...) in conversion.h.
constexpr int summary_size = 160;
const char* error_summary(Error e, int word, char (&buf)[summary_size]);

// The base that box i shows (0 the number box, 1 to 3 the result boxes)
// while `input` is the input base: the input, then the other bases in the
// order dec, bin, oct, hex. The boxes' labels follow it.
constexpr Base box_base(Base input, int box) {
    if (box == 0) return input;
    const int b = box - 1 < static_cast<int>(input) ? box - 1 : box;
    return static_cast<Base>(b);
}
// The result box (1 to 3) that shows base b, or 0 for the input base itself.
constexpr int box_of(Base input, Base b) {
    if (b == input) return 0;
    return static_cast<int>(b) < static_cast<int>(input) ? static_cast<int>(b) + 1 : static_cast<int>(b);
}

}  // namespace controller
