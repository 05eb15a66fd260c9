// One conversion as a value: run the number at its length (the rows of
// word_range.cpp, a float format, or one pattern at the length), and correct
// and convert again where asked.
#include "controller/conversion.h"

#include <cstddef>
#include <cstring>

#include "controller/internal_conversion.h"
#include "engine/engine.h"

namespace controller {

namespace {

// The number after a sign is removed: the rest, or "0" when nothing is left.
const char* after_sign(const char* text) { return text[1] != '\0' ? text + 1 : "0"; }

// The binary digits of a binary text, past a "0b" prefix.
const char* bin_digits(const char* text) { return prefix_base(text) == Base::bin ? text + 2 : text; }

}  // namespace

// Each base's text of a pattern of l.len binary digits read under s as
// binary input, into the results of out in the box order of s.base, and
// the input base's own text (hexadecimal options aside) into `own`.
Error read_pattern_texts(const Settings& s, const Length& l, const char* bits, char (&results)[3][result_size],
                         FloatReading& reading, char* own) {
    Settings b = s;
    b.base = Base::bin;
    b.swap_bytes = false;
    char r[3][result_size];  // dec, oct, hex: binary input's box order
    const Error e = is_float(s.mode) ? run_float(b, l, bits, r, reading) : run_once(b, l, bits, r);
    if (e != Error::none) return e;
    // One pattern at the length: 1s complement's all ones reads as -0, which
    // reads back as it (the window's box shows 0).
    if (s.at_length && s.mode == Mode::ones && std::strchr(bits, '0') == nullptr) std::memcpy(r[0], "-0", 3);
    const char* by_base[4] = {r[0], bits, r[1], r[2]};
    for (int box = 1; box <= 3; ++box) {
        const char* t = by_base[static_cast<int>(box_base(s.base, box))];
        std::memcpy(results[box - 1], t, std::strlen(t) + 1);
    }
    if (s.base == Base::hex)
        engine::bin_hex(bits, own, l.l_hex);
    else
        std::memcpy(own, by_base[static_cast<int>(s.base)], std::strlen(by_base[static_cast<int>(s.base)]) + 1);
    return Error::none;
}

// ---- Conversion ------------------------------------------------------------------------

const char* Conversion::text_of(Base b) const {
    const int box = box_of(base_, b);
    return box == 0 ? shown_ : results[box - 1];
}

int Conversion::correction_count() const { return signs_ + (refined_used_ ? 1 : 0); }

Correction Conversion::correction(int i) const {
    if (i < signs_) return {Error::sign, given_ + i, after_sign(given_ + i)};
    return {Error::invalid, given_ + signs_, refined_};
}

bool Conversion::correctable() const {
    Settings s;
    s.base = base_;
    s.mode = mode;
    // An expression is corrected by hand: a guess would change what it computes.
    return (error == Error::sign || error == Error::invalid) && corrections_apply(s) && !expression;
}

void convert(const Settings& given, const char* text, bool fix, Conversion& out) {
    // Blanks around a number are no part of it (qns and the page).
    int blanks = 0;
    if (given.at_length)
        while (is_blank(text[blanks])) ++blanks;
    text += blanks;
    const bool expression = is_expression(given, text);
    Settings s = given;
    if (!expression) s.base = base_read(given, text);
    const Length l = length_of(s.length, s.mode);
    const bool at_length = s.at_length && !is_float(s.mode);
    const auto run_once = [&](const Settings& at, const Length& len, const char* number, char (&r)[3][result_size]) {
        if (at_length) return run_at_length(at, len, number, r, out.swapped_, out.reading, out.excess, out.wrapped);
        return is_float(at.mode) ? run_float(at, len, number, r, out.reading)
                                 : controller::run_once(at, len, number, r);
    };
    out.mode = s.mode;
    out.base_ = s.base;
    out.word = l.word;
    out.wider_word = 0;
    out.signs_ = 0;
    out.refined_used_ = false;
    out.pattern_[0] = '\0';
    out.wrapped = false;
    out.excess.below = false;
    out.excess.needed = 0;
    out.excess.bound[0] = '\0';
    out.invalid = Invalid{};
    out.expression = expression;
    out.wrap_count = 0;
    out.fault = ExpressionError{};
    if (expression) {
        // Kept as typed: each number drops its own separators.
        const std::size_t n = strnlen(text, static_cast<std::size_t>(max_box_chars));
        std::memcpy(out.given_, text, n);
        out.given_[n] = '\0';
        out.cut_ = text[n] != '\0';
    } else {
        out.cut_ = !box_text(s, text, box_chars_of(s), out.given_);
    }
    if (given.at_length) {
        std::size_t n = std::strlen(out.given_);
        while (n > 0 && is_blank(out.given_[n - 1])) out.given_[--n] = '\0';
    }
    out.current_ = out.given_;
    out.shown_ = out.given_;
    if (expression) {
        engine::Value v;
        out.error = evaluate(s, l, out.given_, out.pattern_, v, out);
        // Columns count in the line as given, blanks before it too.
        if (out.fault.column > 0) out.fault.column += blanks;
        if (out.fault.opened > 0) out.fault.opened += blanks;
        if (out.invalid.column > 0) out.invalid.column += blanks;
        if (out.error != Error::none) out.wrapped = false;  // said of a result only
        if (out.error == Error::none && is_float(s.mode))
            read_pattern_texts(s, l, out.pattern_, out.results, out.reading, out.swapped_);
        else if (out.error == Error::none)
            integer_texts(s, l, v, out.pattern_, out.results, out.swapped_);
    } else {
        out.error = run_once(s, l, out.current_, out.results);
    }
    // 0x04 comes before 0x02: the signs go first, one a Yes (the number gets
    // shorter, so this ends), then one refinement, which leaves only
    // characters of the base (a decimal sign or a prefix in front kept), so
    // no question follows it.
    // A sign gone may bare a prefix ("-0o17"): the number is read as it now
    // stands, as it would be if typed so.
    while (fix && out.error == Error::sign && out.correctable()) {
        out.current_ = after_sign(out.current_);
        ++out.signs_;
        s.base = out.base_ = base_read(given, out.current_);
        out.error = run_once(s, l, out.current_, out.results);
    }
    if (fix && out.error == Error::invalid && out.correctable()) {
        corrected(s.base, Error::invalid, out.current_, out.refined_, s.prefixes);
        out.current_ = out.refined_;
        out.refined_used_ = true;
        out.error = run_once(s, l, out.current_, out.results);
    }
    out.shown_ = (at_length || expression) && out.error == Error::none ? out.swapped_ : out.current_;
    // Told in the text as typed, separators and all: each sign removed moved
    // the number one character on (a refined one converts or fails otherwise).
    if (given.at_length && out.error == Error::invalid && !expression)
        out.invalid = diagnose_invalid(s, text + out.signs_, blanks + out.signs_);
    if (out.error != Error::none) {
        for (auto& r : out.results) std::memcpy(r, "--", 3);
        // A larger word's box reads more of the text as given: uncorrected,
        // the whole of it counts.
        if (out.error == Error::out_of_range && !out.is_float() && !at_length)
            out.wider_word = wider_word(s, l.word, out.correction_count() > 0 ? out.current_ : text);
        return;
    }
    out.len_ = l.len;
    if (given.at_length && out.is_float() && s.base != Base::dec) {
        // A float's pattern: the input base's column is all of it too. Under
        // another base the binary box holds the pattern's len digits already.
        const char* bits = s.base == Base::bin ? out.pattern() : bin_digits(out.text_of(Base::bin));
        switch (s.base) {
            case Base::bin: std::memcpy(out.swapped_, bits, static_cast<std::size_t>(l.len) + 1); break;
            case Base::oct: engine::bin_oct(bits, out.swapped_, l.l_oct); break;
            default: engine::bin_hex(bits, out.swapped_, l.l_hex); break;
        }
        out.shown_ = out.swapped_;
    }
    if (s.swap_bytes && l.len % 8 == 0) {
        char bits[max_length + 1];
        engine::bin_extract(bin_digits(out.text_of(Base::bin)), bits, l.len);
        engine::swap_bytes(bits, l.len, out.pattern_);
        read_pattern_texts(s, l, out.pattern_, out.results, out.reading, out.swapped_);
        out.shown_ = out.swapped_;
    }
}

const char* Conversion::pattern() const {
    // Worked out when first asked for: most conversions never are.
    if (converted() && pattern_[0] == '\0') engine::bin_extract(bin_digits(text_of(Base::bin)), pattern_, len_);
    return pattern_;
}

}  // namespace controller
