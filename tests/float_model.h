// The tests' model of the float modes, independent of the engine.
//
// Its exact values come from Boost's big integers, its correctly rounded
// readings of decimal text from MPFR (float_model.cpp, built natively only).
// What is inline here needs Boost alone and builds everywhere the tests do:
// the formats, a pattern's fields and exact value, the decimal syntax, the
// ECMAScript layout, and the reader of the reference program's answers
// (float_reference.cpp writes them; the Windows build, which cannot link
// MPFR, gets them from the native program).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "model.h"

namespace fmodel {

using model::Big;

// ---- Formats and patterns ----------------------------------------------------------

// What the top exponent field holds: IEEE's infinities and NaNs; one NaN
// (an all-ones fraction) and numbers beside it; numbers only.
enum class Specials { ieee, nan_only, none };

struct Format {
    const char* mode;  // the mode's option name
    int exp_bits;
    int frac_bits;  // stored below the point (and below x87's integer bit)
    Specials specials = Specials::ieee;
    bool explicit_one = false;  // the integer bit stored (x87)
    bool sign = true;
    bool subnormals = true;  // else field 0 is the least binade
};
inline constexpr Format formats[] = {
    {"f16", 5, 10}, {"bf16", 8, 7}, {"f32", 8, 23}, {"f64", 11, 52}, {"f128", 15, 112}, {"tf32", 8, 10},
    {"f80", 15, 63, Specials::ieee, true}, {"e5m2", 5, 2}, {"e4m3", 4, 3, Specials::nan_only},
    {"e3m2", 3, 2, Specials::none}, {"e2m3", 2, 3, Specials::none}, {"e2m1", 2, 1, Specials::none},
    {"e8m0", 8, 0, Specials::nan_only, false, false, false},
};

inline const Format* format_named(const std::string& mode) {
    for (const Format& f : formats)
        if (mode == f.mode) return &f;
    return nullptr;
}

inline int bits(const Format& f) { return f.sign + f.exp_bits + f.explicit_one + f.frac_bits; }
inline int bias(const Format& f) { return (1 << (f.exp_bits - 1)) - 1; }
inline int precision(const Format& f) { return f.frac_bits + 1; }
inline unsigned top_field(const Format& f) { return (1u << f.exp_bits) - 1; }
inline int hex_digits(const Format& f) { return (bits(f) + 3) / 4; }
inline bool has_nan(const Format& f) { return f.specials != Specials::none; }
// The program does arithmetic in the signed formats that have a NaN to give.
inline bool has_arithmetic(const Format& f) { return f.sign && has_nan(f); }

struct Fields {
    bool negative = false;
    unsigned field = 0;  // the biased exponent
    bool integer = false;  // x87's stored integer bit
    Big fraction;
};

inline Fields fields_of(const Format& f, const Big& pattern) {
    Fields x;
    x.negative = f.sign && bit_test(pattern, static_cast<unsigned>(bits(f) - 1));
    x.field = static_cast<unsigned>((pattern >> (f.frac_bits + f.explicit_one)) & top_field(f));
    x.integer = f.explicit_one && bit_test(pattern, static_cast<unsigned>(f.frac_bits));
    x.fraction = pattern & model::big_mask(f.frac_bits);
    return x;
}

// A canonical pattern: x87's integer bit set unless the field is 0. The
// fraction is cut to the format's bits, a sign dropped where there is none.
inline Big pattern_of(const Format& f, bool negative, unsigned field, const Big& fraction) {
    Big p = (Big(field) << (f.frac_bits + f.explicit_one)) | (fraction & model::big_mask(f.frac_bits));
    if (f.explicit_one && field != 0) bit_set(p, static_cast<unsigned>(f.frac_bits));
    if (f.sign && negative) bit_set(p, static_cast<unsigned>(bits(f) - 1));
    return p;
}

// A pattern without its sign bit: what a decimal text without a sign reads as.
inline Big magnitude_pattern(const Format& f, const Big& pattern) {
    Big p = pattern;
    if (f.sign) bit_unset(p, static_cast<unsigned>(bits(f) - 1));
    return p;
}

// The engine's classes, in its order.
enum class Class { zero, subnormal, normal, infinity, nan, pseudo_denormal, unnormal, pseudo_infinity, pseudo_nan };
inline const char* class_name(Class c) {
    static const char* const names[] = {"zero",           "subnormal", "normal",          "infinity", "nan",
                                        "pseudo-denormal", "unnormal",  "pseudo-infinity", "pseudo-nan"};
    return names[static_cast<int>(c)];
}

inline Class class_of(const Format& f, const Big& pattern) {
    const Fields x = fields_of(f, pattern);
    const bool integer_wrong = f.explicit_one && x.integer != (x.field != 0);  // x87's non-canonical encodings
    if (x.field == top_field(f)) {
        switch (f.specials) {
            case Specials::ieee:
                if (integer_wrong) return x.fraction == 0 ? Class::pseudo_infinity : Class::pseudo_nan;
                return x.fraction == 0 ? Class::infinity : Class::nan;
            case Specials::nan_only:
                if (x.fraction == model::big_mask(f.frac_bits)) return Class::nan;
                break;
            case Specials::none: break;
        }
    }
    if (integer_wrong) return x.field == 0 ? Class::pseudo_denormal : Class::unnormal;
    if (x.field == 0 && f.subnormals) return x.fraction == 0 ? Class::zero : Class::subnormal;
    return Class::normal;
}

inline bool is_nan(Class c) { return c == Class::nan || c == Class::pseudo_nan; }
inline bool is_infinity(Class c) { return c == Class::infinity || c == Class::pseudo_infinity; }

// The unbiased exponent as the engine reports it.
inline int exponent_of(const Format& f, const Big& pattern) {
    const Class c = class_of(f, pattern);
    if (is_nan(c) || is_infinity(c)) return bias(f) + 1;
    const unsigned field = fields_of(f, pattern).field;
    if (field == 0 && f.subnormals) return 1 - bias(f);
    return static_cast<int>(field) - bias(f);
}

// The magnitude of a finite pattern: m * 2^k (x87's integer bit as stored).
struct Dyadic {
    Big m;
    int k = 0;
};
inline Dyadic magnitude_of(const Format& f, const Big& pattern) {
    const Fields x = fields_of(f, pattern);
    const bool one = f.explicit_one ? x.integer : x.field != 0 || !f.subnormals;
    const int field = static_cast<int>(x.field == 0 && f.subnormals ? 1 : x.field);
    return {x.fraction + (one ? model::big_pow2(f.frac_bits) : Big(0)), field - bias(f) - f.frac_bits};
}

// The canonical pattern of m * 2^k, a value the format holds.
inline Big exact_pattern(const Format& f, bool negative, const Big& m, int k) {
    if (m == 0) return pattern_of(f, negative, 0, 0);
    const int top = static_cast<int>(msb(m)) + k;  // the exponent of the top bit
    const bool subnormal = f.subnormals && top < 1 - bias(f);
    const int unit = subnormal ? 1 - bias(f) - f.frac_bits : top - f.frac_bits;  // the last bit's exponent
    const Big units = unit <= k ? Big(m << (k - unit)) : Big(m >> (unit - k));
    return pattern_of(f, negative, subnormal ? 0u : static_cast<unsigned>(top + bias(f)), units);
}

// What the engine writes a pattern as: its value's canonical pattern (x87's
// pseudo-denormals, unnormals and pseudo-infinities are other encodings of
// values it has; a NaN stays as it is).
inline Big canonical(const Format& f, const Big& pattern) {
    const Class c = class_of(f, pattern);
    const bool negative = fields_of(f, pattern).negative;
    if (is_nan(c)) return pattern;
    if (is_infinity(c)) return pattern_of(f, negative, top_field(f), 0);
    const Dyadic v = magnitude_of(f, pattern);
    return exact_pattern(f, negative, v.m, v.k);
}

// The default NaN (quiet: the top fraction bit; the one NaN of the others),
// the largest finite value and so on.
inline Big quiet_nan(const Format& f, bool negative) {
    if (f.specials != Specials::ieee) return pattern_of(f, negative, top_field(f), model::big_mask(f.frac_bits));
    return pattern_of(f, negative, top_field(f), model::big_pow2(f.frac_bits - 1));
}
inline Big infinity(const Format& f, bool negative) { return pattern_of(f, negative, top_field(f), 0); }
inline Big largest(const Format& f) {
    const Big all = model::big_mask(f.frac_bits);
    if (f.specials == Specials::none) return pattern_of(f, false, top_field(f), all);
    if (f.specials == Specials::nan_only && f.frac_bits > 0) return pattern_of(f, false, top_field(f), all - 1);
    return pattern_of(f, false, top_field(f) - 1, all);
}
inline Big least_normal(const Format& f) { return pattern_of(f, false, f.subnormals ? 1 : 0, 0); }
inline Big largest_subnormal(const Format& f) { return pattern_of(f, false, 0, model::big_mask(f.frac_bits)); }

// ---- Decimal texts -----------------------------------------------------------------

// A decimal value 0.digits * 10^q: digits without leading or trailing zeros
// (none for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    long long q = 0;
};

// The digits t of an integer with a point before its last `places`, as
// exact_digits writes them.
inline std::string point_placed(std::string t, std::size_t places) {
    if (t.size() <= places) t.insert(0, places + 1 - t.size(), '0');
    t.insert(t.size() - places, 1, '.');
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t;
}

// Every digit of m * 2^k (m >= 0): no trailing zeros after a point, no
// point without digits after it.
inline std::string exact_digits(const Big& m, int k) {
    if (k >= 0) return Big(m << k).str();
    return point_placed(Big(m * boost::multiprecision::pow(Big(5), static_cast<unsigned>(-k))).str(), static_cast<std::size_t>(-k));
}

// The value of m * 2^k as a Decimal.
inline Decimal decimal_of(bool negative, const Big& m, int k) {
    const std::string t = exact_digits(m, k);
    Decimal d;
    d.negative = negative;
    const std::size_t point = t.find('.');
    std::string all = point == std::string::npos ? t : t.substr(0, point) + t.substr(point + 1);
    long long q = static_cast<long long>(point == std::string::npos ? t.size() : point);
    std::size_t lead = 0;
    while (lead < all.size() && all[lead] == '0') ++lead;
    q -= static_cast<long long>(lead);
    all.erase(0, lead);
    while (!all.empty() && all.back() == '0') all.pop_back();
    d.digits = all;
    d.q = all.empty() ? 0 : q;
    return d;
}

// A decimal value in plain positional form.
inline std::string positional(const Decimal& d) {
    std::string t;
    const long long n = static_cast<long long>(d.digits.size());
    if (d.digits.empty()) {
        t = "0";
    } else if (d.q <= 0) {
        t = "0." + std::string(static_cast<std::size_t>(-d.q), '0') + d.digits;
    } else if (d.q >= n) {
        t = d.digits + std::string(static_cast<std::size_t>(d.q - n), '0');
    } else {
        t = d.digits.substr(0, static_cast<std::size_t>(d.q)) + "." + d.digits.substr(static_cast<std::size_t>(d.q));
    }
    return (d.negative ? "-" : "") + t;
}

// Laid out as ECMAScript's Number.prototype.toString lays out a number:
// positional from 1e-6 up to below 1e21, else d.ddde+n.
inline std::string ecma_layout(const Decimal& d) {
    const std::string sign = d.negative ? "-" : "";
    if (d.digits.empty()) return sign + "0";
    const long long k = static_cast<long long>(d.digits.size()), n = d.q;
    if (n > -6 && n <= 21) return positional(d);
    const std::string e = (n - 1 >= 0 ? "e+" : "e-") + std::to_string(n - 1 >= 0 ? n - 1 : 1 - n);
    if (k == 1) return sign + d.digits + e;
    return sign + d.digits.substr(0, 1) + "." + d.digits.substr(1) + e;
}

// The pattern's value, every digit; "Infinity", "NaN" with their signs.
inline std::string exact_text(const Format& f, const Big& pattern) {
    const Fields x = fields_of(f, pattern);
    const std::string sign = x.negative ? "-" : "";
    const Class c = class_of(f, pattern);
    if (is_infinity(c)) return sign + "Infinity";
    if (is_nan(c)) return sign + "NaN";
    const Dyadic v = magnitude_of(f, pattern);
    return sign + exact_digits(v.m, v.k);
}

// What a text is as a decimal number: an optional sign, then digits with at
// most one point and a digit on one side of it at least, then an optional
// exponent; or inf, infinity or nan in any case.
struct Syntax {
    enum Kind { empty, invalid, number, infinity, nan } kind = invalid;
    Decimal value;  // for number
};

inline Syntax parse_decimal(const std::string& text) {
    Syntax s;
    std::size_t i = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        s.value.negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size()) {
        s.kind = Syntax::empty;
        return s;
    }
    std::string word;
    for (std::size_t j = i; j < text.size(); ++j)
        word += text[j] >= 'A' && text[j] <= 'Z' ? static_cast<char>(text[j] - 'A' + 'a') : text[j];
    if (word == "inf" || word == "infinity" || word == "nan") {
        s.kind = word == "nan" ? Syntax::nan : Syntax::infinity;
        return s;
    }
    const auto digit = [&text](std::size_t j) { return j < text.size() && text[j] >= '0' && text[j] <= '9'; };
    const std::size_t int_start = i;
    while (digit(i)) ++i;
    const std::string int_part = text.substr(int_start, i - int_start);
    std::string frac_part;
    if (i < text.size() && text[i] == '.') {
        const std::size_t f = ++i;
        while (digit(i)) ++i;
        frac_part = text.substr(f, i - f);
    }
    if (int_part.empty() && frac_part.empty()) return s;
    // The exponent, kept within +-10^7: beyond that every value is zero or
    // too big for any format, and the place of the point stays a machine integer.
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
        if (!digit(i)) return s;
        while (digit(i)) {
            if (exponent < 10000000) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (minus) exponent = -exponent;
    }
    if (i != text.size()) return s;
    std::string all = int_part + frac_part;
    long long q = static_cast<long long>(int_part.size()) + exponent;
    std::size_t lead = 0;
    while (lead < all.size() && all[lead] == '0') ++lead;
    all.erase(0, lead);
    q -= static_cast<long long>(lead);
    while (!all.empty() && all.back() == '0') all.pop_back();
    s.kind = Syntax::number;
    s.value.digits = all;
    s.value.q = all.empty() ? 0 : q;
    return s;
}

// ---- Texts on the wire ---------------------------------------------------------------

inline std::string to_hex_text(const std::string& text) {
    if (text.empty()) return "-";
    std::string out;
    for (unsigned char c : text) {
        out += "0123456789abcdef"[c >> 4];
        out += "0123456789abcdef"[c & 15];
    }
    return out;
}

inline std::string from_hex_text(const std::string& hex) {
    if (hex == "-") return "";
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(model::digit_of(hex[i], 16) * 16 + model::digit_of(hex[i + 1], 16));
    return out;
}

inline std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == sep)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// ---- The reference's answers -----------------------------------------------------------

// The answer to "read MODE BASE HEXTEXT".
struct Answer {
    int error = 0;  // 1..4, or 0 when read
    std::string pattern;  // upper-case hexadecimal, every digit of the format
    std::string shortest, exact;
    bool rounded = false;
    std::string cls;  // class_name's
    bool negative = false;
    int exponent = 0;
    std::string fraction;  // the stored fraction's binary digits ("" for none)
    std::string nan;       // quiet, signalling, or "-" (not an IEEE NaN)
    std::string payload;   // "0x..." or "-"
};

// fields[first..] of an answer line; false when they are not one.
inline bool parse_answer(const std::vector<std::string>& fields, std::size_t first, Answer& a) {
    const std::size_t n = fields.size() - first;
    if (n == 2 && fields[first] == "error") {
        a.error = std::atoi(fields[first + 1].c_str());
        return a.error >= 1 && a.error <= 4;
    }
    if (n != 11 || fields[first] != "ok") return false;
    const std::string* f = &fields[first];
    a.error = 0;
    a.pattern = f[1];
    a.shortest = f[2];
    a.exact = f[3];
    a.rounded = f[4] == "rounded";
    a.cls = f[5];
    a.negative = f[6] == "1";
    a.exponent = std::atoi(f[7].c_str());
    a.fraction = f[8];
    a.nan = f[9];
    a.payload = f[10];
    return true;
}

// The answer to "ranges MODE" ("-" for the least subnormal of a format
// without subnormals).
struct Ranges {
    std::string max_shortest, max_exact, min_normal_shortest, min_normal_exact, min_subnormal_shortest,
        min_subnormal_exact;
    int precision_bits = 0, digits_min = 0, digits_max = 0;
};

inline bool parse_ranges(const std::vector<std::string>& fields, std::size_t first, Ranges& r) {
    if (fields.size() - first != 9) return false;
    const std::string* f = &fields[first];
    r = {f[0], f[1], f[2], f[3], f[4], f[5], std::atoi(f[6].c_str()), std::atoi(f[7].c_str()), std::atoi(f[8].c_str())};
    return true;
}

// ---- Arithmetic -----------------------------------------------------------------------

// The operations by their names, in the engine's order, and the IEEE flags
// as the engine's mask bits.
inline constexpr const char* op_names[10] = {"add", "sub", "mul", "div", "sqrt", "fma", "min", "max", "abs", "neg"};
enum Op { op_add, op_sub, op_mul, op_div, op_sqrt, op_fma, op_min, op_max, op_abs, op_neg };
enum Flag : unsigned { flag_inexact = 1, flag_underflow = 2, flag_overflow = 4, flag_divide_by_zero = 8, flag_invalid = 16 };
inline int operand_count(int op) { return op == op_sqrt || op >= op_abs ? 1 : op == op_fma ? 3 : 2; }

// An operation and its answer: the result (of a NaN only that it is a
// quiet one counts), the flags, and the exact value of an inexact add,
// sub, mul or fma ("" otherwise).
struct OpCase {
    const Format* format = nullptr;
    int op = 0;
    Big a, b, c;
    Big result;
    unsigned flags = 0;
    std::string exact;
};

// A table line's fields after "op": MODE NAME A B C RESULT FLAGS EXACT
// (patterns in hexadecimal, "-" for no exact value).
inline std::string op_fields(const OpCase& o) {
    const auto hex = [&o](const Big& p) { return model::big_fixed(p, 16, hex_digits(*o.format)); };
    return std::string(o.format->mode) + "\t" + op_names[o.op] + "\t" + hex(o.a) + "\t" + hex(o.b) + "\t" + hex(o.c) + "\t" +
           hex(o.result) + "\t" + std::to_string(o.flags) + "\t" + (o.exact.empty() ? "-" : o.exact);
}

inline bool parse_op(const std::vector<std::string>& f, OpCase& o) {
    if (f.size() != 9 || !format_named(f[1])) return false;
    o.format = format_named(f[1]);
    o.op = static_cast<int>(std::find(std::begin(op_names), std::end(op_names), f[2]) - std::begin(op_names));
    o.a = model::big_parse(f[3], 16);
    o.b = model::big_parse(f[4], 16);
    o.c = model::big_parse(f[5], 16);
    o.result = model::big_parse(f[6], 16);
    o.flags = static_cast<unsigned>(std::atoi(f[7].c_str()));
    o.exact = f[8] == "-" ? "" : f[8];
    return o.op < 10;
}

// One case of the generator with the reference's answer.
struct Case {
    const Format* format = nullptr;
    std::string base;  // dec, bin, oct, hex
    std::string text;
    Answer answer;
};

// A pattern and its shortest text, as the reference gives it.
struct Shortest {
    const Format* format = nullptr;
    Big pattern;
    std::string text;
};

// The reference's table (float_reference --table): every format's seeded
// cases with their answers, the formats' ranges, seeded operations, and
// the shortest texts of every pattern of the small formats (a sample of
// tf32's). Lines: case MODE BASE HEXTEXT ANSWER..., ranges MODE RANGES...,
// op ..., shortest MODE PATTERN TEXT.
struct Table {
    std::vector<Case> cases;
    std::vector<OpCase> ops;
    std::vector<Shortest> shortest;
    std::map<std::string, Ranges> ranges;  // by mode
    std::string error;                     // why there is no table
};

inline Table load_table(const std::string& path) {
    Table t;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        t.error = "no float table at " + path +
                  ": ctest's float_table test writes it with the native float reference (build the native preset "
                  "first: cmake --preset native && cmake --build --preset native)";
        return t;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::vector<std::string> f = split(line, '\t');
        bool ok = false;
        if (f.size() >= 4 && f[0] == "case" && format_named(f[1])) {
            Case c{format_named(f[1]), f[2], from_hex_text(f[3]), {}};
            ok = parse_answer(f, 4, c.answer);
            if (ok) t.cases.push_back(c);
        } else if (f.size() >= 2 && f[0] == "ranges" && format_named(f[1])) {
            ok = parse_ranges(f, 2, t.ranges[f[1]]);
        } else if (f[0] == "op") {
            t.ops.emplace_back();
            ok = parse_op(f, t.ops.back());
        } else if (f.size() == 4 && f[0] == "shortest" && format_named(f[1])) {
            t.shortest.push_back({format_named(f[1]), model::big_parse(f[2], 16), f[3]});
            ok = true;
        } else if (f.size() == 1 && f[0] == "end") {
            return t;
        }
        if (!ok) {
            t.error = path + ":" + std::to_string(number) + ": not a line of the float table";
            return t;
        }
    }
    t.error = path + ": the float table ends early (its writer stopped)";
    return t;
}

// ---- Reading ------------------------------------------------------------------------------

// What reading a text in a base gives: error 1..4, or the pattern and
// whether decimal input was rounded.
struct Reading {
    int error = 0;
    Big pattern;
    bool rounded = false;
};

inline unsigned radix_of(const std::string& base) { return base == "bin" ? 2 : base == "oct" ? 8 : base == "hex" ? 16 : 10; }

// A pattern in bin, oct or hex, as unsigned input: empty ("0x" alone too),
// signed, a character not of the base, more significant bits than the
// format's, in that order.
inline Reading read_pattern(const Format& f, const std::string& base, const std::string& text) {
    Reading r;
    const unsigned radix = radix_of(base);
    if (text.empty()) { r.error = 1; return r; }
    if (text[0] == '+' || text[0] == '-') { r.error = 4; return r; }
    std::string digits = text;
    if (radix == 16 && text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) digits = text.substr(2);
    for (char c : digits)
        if (model::digit_of(c, radix) < 0) { r.error = 2; return r; }
    if (digits.empty()) { r.error = 1; return r; }
    r.pattern = model::big_parse(digits, radix);
    if (r.pattern >= model::big_pow2(bits(f))) r.error = 3;
    return r;
}

// Refine input on a pattern: the digits of the base kept ("0x" in front
// too), "0" when nothing is left.
inline std::string refined_pattern(const std::string& base, const std::string& text) {
    const unsigned radix = radix_of(base);
    const bool prefix = radix == 16 && text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    std::string out = prefix ? text.substr(0, 2) : "";
    for (std::size_t i = out.size(); i < text.size(); ++i)
        if (model::digit_of(text[i], radix) >= 0) out += text[i];
    return out.empty() ? "0" : out;
}

// What --fix (or a Yes to each question) does to a pattern: signs off one
// at a time while 0x04 stands ("0" when nothing is left), then Refine input
// on 0x02. Decimal input is never corrected.
struct FixedPattern {
    std::vector<int> steps;          // 4 (Remove sign) or 2 (Refine input), in order
    std::vector<std::string> texts;  // the number before each step, and the last
    Reading reading;                 // of the last
};
inline FixedPattern fix_pattern(const Format& f, const std::string& base, const std::string& text) {
    FixedPattern out;
    std::string t = text;
    out.reading = read_pattern(f, base, t);
    out.texts.push_back(t);
    while (out.reading.error == 4) {
        t = t.size() > 1 ? t.substr(1) : "0";
        out.steps.push_back(4);
        out.texts.push_back(t);
        out.reading = read_pattern(f, base, t);
    }
    if (out.reading.error == 2) {
        t = refined_pattern(base, t);
        out.steps.push_back(2);
        out.texts.push_back(t);
        out.reading = read_pattern(f, base, t);
    }
    return out;
}

// ---- The MPFR model (float_model.cpp, native builds only) -----------------------------

// Any text in a base (decimal input rounded by MPFR). "inf" where the
// format has no infinity, "nan" where it has no NaN: error 3.
Reading read(const Format& f, const std::string& base, const std::string& text);
// A decimal value to the nearest of the format, ties to even (at a
// precision of one bit: to the even exponent field); error 3 when that is
// above the largest finite value (rounded at the format's precision with an
// unbounded exponent), and for zero or a negative value in a format of
// positive values.
Reading read_decimal(const Format& f, const Decimal& d);

// The shortest decimal that reads back to the pattern (the nearest to its
// value among the shortest, an even last digit between two), laid out as
// ECMAScript lays out a number; of an x87 non-canonical pattern, its
// canonical pattern's.
std::string shortest(const Format& f, const Big& pattern);
// The patterns whose shortest texts the table lists: every one of a format
// of up to 16 bits, a seeded sample of 65536 of one under 32, else none.
std::vector<Big> listed_patterns(const Format& f, std::uint32_t seed);

// The protocol's answer lines (without a line end).
std::string answer_line(const Format& f, const std::string& base, const std::string& text);
std::string ranges_line(const Format& f);

struct Input {
    std::string base;
    std::string text;
};
// count seeded inputs for the format: every class and boundary, rounding
// near halfway points, the overflow threshold, spellings and bad texts.
// None is longer than the format's number box (its longest exact value).
std::vector<Input> cases(const Format& f, std::uint32_t seed, int count);

// An operation on patterns as MPFR works it out, in the format's precision
// and exponent range with subnormals; above the largest finite value, E4M3's
// NaN (overflow and inexact). Formats with arithmetic only, canonical operands.
OpCase operate(const Format& f, int op, const Big& a, const Big& b, const Big& c);
// count seeded operations, every op alike, with their answers (none in a
// format without arithmetic): operands of like exponents (a sum's halfway
// cases among them), and specials, zeros, subnormals and values near
// overflow and underflow.
std::vector<OpCase> op_cases(const Format& f, std::uint32_t seed, int count);

}  // namespace fmodel
