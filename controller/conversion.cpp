// One conversion as a value: classify the number under the input base and
// mode at the word of the length, run one of the twelve conversion rows, and
// correct and convert again where asked.
#include "controller/conversion.h"

#include <cstddef>
#include <cstring>

#include "controller/internal_conversion.h"
#include "controller/length_tools.h"
#include "engine/engine.h"

namespace controller {

namespace {

using engine::Value;

// ---- The range of a word ------------------------------------------------------------

// What decides the range of input at a word W: the valid ranges at the
// word's own length (the largest decimal magnitudes, octal and hexadecimal
// texts accepted), and 2^(W-1), which 2s complement binary input shows as
// fixed text, whatever the length.
struct Range {
    int word = 0;
    ValidRanges at_word;
    char bin_most_negative[max_length + 1];  // 1 and W-1 zeros
};

// The digits of a signed bound.
const char* magnitude(const char* bound) { return bound + engine::is_signed(bound); }

void fill_range(int word, Range& r) {
    valid_ranges(word, &r.at_word);
    const auto w = static_cast<std::size_t>(word);
    r.bin_most_negative[0] = '1';
    std::memset(r.bin_most_negative + 1, '0', w - 1);
    r.bin_most_negative[w] = '\0';
    r.word = word;
}

// Each word's range is worked out once, on first use: its decimal limits
// take as long to write as a number of the word to convert.
const Range& range_of(int word) {
    static Range ranges[8];  // 32, 64, ... 4096: a length's word is one of them
    int i = 0;
    while ((32 << i) < word) ++i;
    if (ranges[i].word != word) fill_range(word, ranges[i]);
    return ranges[i];
}

// ---- Classification --------------------------------------------------------------

// The verdict on one text at one word.
struct Verdict {
    bool sign = false;      // the text begins with '+' or '-'
    bool plus = false;      // ... with '+' (decimal input only)
    bool valid = false;     // only characters of the base
    bool in_range = true;   // within the range of base and mode at the word
    bool empty = false;     // no number to convert
    const char* digits = "";  // what the row converts: without a decimal sign or "0x"

    // The error of the text, in the order Convert reports them.
    Error error(Base base, Mode mode) const {
        if (empty) return Error::empty;
        if (sign && (base != Base::dec || (mode == Mode::us && !plus))) return Error::sign;
        if (!valid) return Error::invalid;
        if (!in_range) return Error::out_of_range;
        return Error::none;
    }
};

// Binary and octal input's prefix ("0b", "0o"), read like hexadecimal's
// "0x": valid when only digits follow, empty when nothing does.
void read_prefixed(Verdict& v, const char* text, int (*is_valid)(const char*)) {
    v.valid = is_valid(text + 2) == 0;
    if (v.valid && text[2] == '\0') v.empty = true;
    if (v.valid && !v.empty) v.digits = text + 2;
}

// Without `ranged`, only the text's shape is judged (in_range stays true).
Verdict classify(Base base, Mode mode, const char* text, const Range& range, bool prefixes, bool ranged = true) {
    Verdict v;
    v.digits = text;
    v.empty = text[0] == '\0';
    v.sign = engine::is_signed(text) == 1;
    switch (base) {
        case Base::dec: {
            if (v.sign) {
                v.plus = text[0] == '+';
                v.digits = text + 1;
                if (v.digits[0] == '\0') v.empty = true;
            }
            v.valid = engine::is_valid_dec(v.digits) == 1;
            if (!v.valid || !ranged) break;
            const char* max = magnitude(range.at_word.ones_max);
            if (mode == Mode::us)
                max = range.at_word.dec_max;
            else if (mode == Mode::twos && v.sign && !v.plus)
                max = magnitude(range.at_word.twos_min);
            v.in_range = engine::dec_compare(v.digits, max, range.word) != 1;
            break;
        }
        case Base::bin: {
            v.valid = engine::is_valid_bin(text) == 0;
            if (prefixes && prefix_base(text) == Base::bin) read_prefixed(v, text, engine::is_valid_bin);
            // Out of range when more digits than the word's remain after the
            // leading zeros.
            const char* p = v.digits;
            while (*p == '0') ++p;
            v.in_range = std::strlen(p) <= static_cast<std::size_t>(range.word);
            break;
        }
        case Base::hex:
            v.valid = engine::is_valid_hex(text) == 0;
            if (engine::is_C_hex(text) == 0) {
                v.valid = engine::is_valid_C_hex(text) == 0;
                if (v.valid && text[2] == '\0') v.empty = true;
                // The prefix goes from what is converted only; the number keeps it.
                if (v.valid && !v.empty) v.digits = text + 2;
            }
            v.in_range = engine::hex_compare(v.digits, range.at_word.hex_max, range.word) != 1;
            break;
        case Base::oct:
            v.valid = engine::is_valid_oct(text) == 0;
            if (prefixes && prefix_base(text) == Base::oct) read_prefixed(v, text, engine::is_valid_oct);
            v.in_range = engine::oct_compare(v.digits, range.at_word.oct_max, range.word) != 1;
            break;
    }
    return v;
}

// ---- Rows ------------------------------------------------------------------------
// Each row writes the three results in box order.

struct Row {
    const Length& l;
    const Range& range;
    Mode mode;
    char (&r)[3][result_size];
};

// A signed or unsigned value in plain decimal into a result.
void put_decimal(const Value& v, bool is_signed, int word, char* out) {
    char text[engine::max_dec_size];
    const char* t = engine::value_dec(v, word, is_signed, text);
    std::memcpy(out, t, std::strlen(t) + 1);
}

void row_dec(const Row& row, const char* signed_text, const char* digits) {
    const int word = row.range.word;
    if (row.mode == Mode::us) {
        // Digits only, at most 2^W - 1: str_int is exact (leading zeros add 0).
        Value v;
        engine::str_int(digits, word, v);
        engine::dec_bin(v, row.l.len, row.r[0], word);
        engine::dec_oct(v, row.l.l_oct, row.r[1], word);
        engine::dec_hex(v, row.l.l_hex, row.r[2], word);
        return;
    }
    // The sign stays in the text handed to the complement writers.
    if (row.mode == Mode::ones)
        engine::ones_comp(signed_text, row.l.len, row.r[0], word);
    else
        engine::twos_comp(signed_text, row.l.len, row.r[0], word);
    engine::bin_oct(row.r[0], row.r[1], row.l.l_oct);
    engine::bin_hex(row.r[0], row.r[2], row.l.l_hex);
}

void row_bin(const Row& row, const char* text) {
    const int word = row.range.word;
    // The typed digits go on as typed: neither padded nor cut to len. Text
    // longer than len is read by the complement readers as its last len
    // digits, the first of them the sign, like hexadecimal and octal input.
    // 2^(W-1) has no signed counterpart of the word; in 2s complement it is
    // shown as fixed text, whatever the length.
    const bool most_negative =
        row.mode == Mode::twos && engine::bin_compare(text, row.range.bin_most_negative, word) == 0;
    engine::bin_oct(text, row.r[1], row.l.l_oct);
    engine::bin_hex(text, row.r[2], row.l.l_hex);
    if (most_negative) {
        const char* shown = row.range.at_word.twos_min;  // -2^(W-1)
        std::memcpy(row.r[0], shown, std::strlen(shown) + 1);
        return;
    }
    Value v;
    if (row.mode == Mode::us)
        engine::bin_dec(text, word, v);
    else if (row.mode == Mode::ones)
        engine::ones_comp_dec(text, &v, row.l.len, word);
    else
        engine::twos_comp_dec(text, &v, row.l.len, word);
    put_decimal(v, row.mode != Mode::us, word, row.r[0]);
}

// The decimal result of hexadecimal and octal input, whose binary expansion
// is in r[1]: unsigned, the text's own value; in the complement modes, the
// expansion cut to its last len digits, so that the sign is bit len - 1.
void decimal_from_expansion(const Row& row, const char* text, Value& (*unsigned_value)(const char*, int, Value&)) {
    const int word = row.range.word;
    Value v;
    if (row.mode == Mode::us) {
        put_decimal(unsigned_value(text, word, v), false, word, row.r[0]);
        return;
    }
    char cut[result_size];
    engine::bin_extract(row.r[1], cut, row.l.len);
    if (row.mode == Mode::ones)
        engine::ones_comp_dec(cut, &v, row.l.len, word);
    else
        engine::twos_comp_dec(cut, &v, row.l.len, word);
    put_decimal(v, true, word, row.r[0]);
}

void row_hex(const Row& row, const char* digits) {
    engine::hex_bin(digits, row.r[1], row.l.l_hex);
    engine::bin_oct(row.r[1], row.r[2], row.l.l_oct);
    decimal_from_expansion(row, digits, engine::hex_dec);
}

void row_oct(const Row& row, const char* text) {
    engine::oct_bin(text, row.r[1], row.l.len);
    engine::bin_hex(row.r[1], row.r[2], row.l.l_hex);
    decimal_from_expansion(row, text, engine::oct_dec);
}

}  // namespace

Error shape_error(const Settings& s, const char* text, const char** digits, bool* negative) {
    Verdict v = classify(s.base, s.mode, text, range_of(32), s.prefixes, false);
    v.in_range = true;
    *digits = v.digits;
    *negative = v.sign && !v.plus && s.base == Base::dec;
    return v.error(s.base, s.mode);
}

Error pattern_error(Base base, const char* text, bool prefixes, const char** digits) {
    // Unsigned input's verdict at any word: its range is not asked.
    Verdict v = classify(base, Mode::us, text, range_of(32), prefixes);
    v.in_range = true;
    *digits = v.digits;
    return v.error(base, Mode::us);
}

// One run on text at the settings' length: the error, and the results when
// there is none.
Error run_once(const Settings& s, const Length& l, const char* text, char (&r)[3][result_size]) {
    const Range& range = range_of(l.word);
    const Verdict v = classify(s.base, s.mode, text, range, s.prefixes);
    const Error e = v.error(s.base, s.mode);
    if (e != Error::none) return e;
    const Row row{l, range, s.mode, r};
    switch (s.base) {
        case Base::dec: row_dec(row, text, v.digits); break;
        case Base::bin: row_bin(row, v.digits); break;
        case Base::hex: row_hex(row, v.digits); break;
        case Base::oct: row_oct(row, v.digits); break;
    }
    // The third box holds the hexadecimal result except for hexadecimal input.
    if (s.base != Base::hex) apply_hex_options(s, r[2]);
    return Error::none;
}

void apply_hex_options(const Settings& s, char* hex) {
    if (!s.prefix_0x && !s.lower) return;
    char plain[result_size];
    std::memcpy(plain, hex, std::strlen(hex) + 1);
    hex_display(plain, s.prefix_0x, s.lower, hex);
}

namespace {

// The first n characters of text (fewer when it is shorter), terminated.
void copy_prefix(const char* text, std::size_t n, char* out) {
    const void* end = std::memchr(text, '\0', n);
    const std::size_t k = end ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : n;
    std::memcpy(out, text, k);
    out[k] = '\0';
}

// The number after a sign is removed: the rest, or "0" when nothing is left.
const char* after_sign(const char* text) { return text[1] != '\0' ? text + 1 : "0"; }

// The least word above `word`, up to the longest length's, at which text
// converts; 0 when there is none.
int wider_word(const Settings& s, int word, const char* text) {
    char scratch[3][result_size];
    const int top = word_of(s.longest);
    for (int w = word * 2; w <= top; w *= 2) {
        Settings at = s;
        at.length = w;
        char read[max_box_size];
        box_text(s, text, box_chars_of_word(w), read);
        if (run_once(at, length_of(w), read, scratch) == Error::none) return w;
    }
    return 0;
}

int radix_of(Base b) { return b == Base::dec ? 10 : b == Base::bin ? 2 : b == Base::oct ? 8 : 16; }

constexpr bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether text is all hexadecimal digits (and separators between them).
bool is_hex_number(const char* text, bool separators) {
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        if (is_hex_digit(text[i])) continue;
        const bool between = separators && i > 0 && (text[i] == '_' || text[i] == '\'') &&
                             is_hex_digit(text[i - 1]) && is_hex_digit(text[i + 1]);
        if (!between) return false;
    }
    return true;
}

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
    return (error == Error::sign || error == Error::invalid) && corrections_apply(s);
}

bool box_text(const Settings& s, const char* text, int box_chars, char* out) {
    const auto n = static_cast<std::size_t>(box_chars);
    // Most numbers have no separator: the plain copy is quicker.
    if (s.separators && (std::strchr(text, '_') || std::strchr(text, '\'')))
        return engine::drop_separators(text, radix_of(s.base), n, out);
    copy_prefix(text, n, out);
    return std::memchr(text, '\0', n + 1) != nullptr;
}

Base base_read(const Settings& s, const char* text) {
    if (!s.prefixes) return s.base;
    const char* t = text + engine::is_signed(text);
    const Base named = prefix_base(t);
    if (named == Base::dec) return s.base;
    // "0b1" is a hexadecimal number as it stands: it keeps the base chosen.
    if (s.base == Base::hex && named == Base::bin && is_hex_number(t, s.separators)) return Base::hex;
    return named;
}

void convert(const Settings& given, const char* text, bool fix, Conversion& out) {
    // Blanks around a number are no part of it (qns and the page).
    int blanks = 0;
    if (given.at_length)
        while (text[blanks] == ' ' || text[blanks] == '\t') ++blanks;
    text += blanks;
    Settings s = given;
    s.base = base_read(given, text);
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
    out.excess.bound[0] = '\0';
    out.invalid = Invalid{};
    out.cut_ = !box_text(s, text, box_chars_of(s), out.given_);
    if (given.at_length) {
        std::size_t n = std::strlen(out.given_);
        while (n > 0 && (out.given_[n - 1] == ' ' || out.given_[n - 1] == '\t')) out.given_[--n] = '\0';
    }
    out.current_ = out.given_;
    out.shown_ = out.given_;
    out.error = run_once(s, l, out.current_, out.results);
    // 0x04 comes before 0x02: the signs go first, one a Yes (the number gets
    // shorter, so this ends), then one refinement, which leaves only
    // characters of the base (a decimal sign or a prefix in front kept), so
    // no question follows it.
    while (fix && out.error == Error::sign && out.correctable()) {
        out.current_ = after_sign(out.current_);
        ++out.signs_;
        out.error = run_once(s, l, out.current_, out.results);
    }
    if (fix && out.error == Error::invalid && out.correctable()) {
        corrected(s.base, Error::invalid, out.current_, out.refined_, s.prefixes);
        out.current_ = out.refined_;
        out.refined_used_ = true;
        out.error = run_once(s, l, out.current_, out.results);
    }
    out.shown_ = at_length && out.error == Error::none ? out.swapped_ : out.current_;
    // Told in the text as typed, separators and all: each sign removed moved
    // the number one character on (a refined one converts or fails otherwise).
    if (given.at_length && out.error == Error::invalid)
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
        // A float's pattern: the input base's column is all of it too.
        const char* bits = out.pattern();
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

char* number_of_pattern(const Settings& s, const char* bits, char* out) {
    const Length l = length_of(s.length, s.mode);
    out[0] = '\0';
    const auto n = static_cast<std::size_t>(l.len);
    if (std::memchr(bits, '\0', n + 1) != bits + n || engine::is_valid_bin(bits) != 0) return out;
    char pattern[max_length + 1];
    if (s.swap_bytes && l.len % 8 == 0)
        engine::swap_bytes(bits, l.len, pattern);
    else
        std::memcpy(pattern, bits, n + 1);
    Settings plain = s;
    plain.prefix_0x = false;
    plain.lower = false;
    static char results[3][result_size];  // large at 4096 bits: kept off small stacks
    static FloatReading reading;
    if (read_pattern_texts(plain, l, pattern, results, reading, out) != Error::none) out[0] = '\0';
    // All ones is 1s complement's negative zero, which its decimal result
    // shows as 0; only "-0" reads back as it.
    if (s.base == Base::dec && s.mode == Mode::ones && std::strchr(pattern, '0') == nullptr)
        std::memcpy(out, "-0", 3);
    // A NaN's payload has no decimal text: "NaN" reads as the default NaN.
    if (is_float(s.mode) && s.base == Base::dec && reading.cls == engine::FloatClass::nan) {
        static Conversion back;
        convert(plain, out, false, back);
        if (std::strcmp(back.pattern(), bits) != 0) out[0] = '\0';
    }
    return out;
}

char* literal_text(Base b, const char* result, bool prefix, char separator, char* out) {
    static constexpr const char* prefixes[] = {"", "0b", "0o", "0x"};
    // A prefix of its own ("0x" of the hexadecimal options, or typed) is kept.
    const bool own = b != Base::dec && prefix_base(result) == b;
    const char* digits = own ? result + 2 : result;
    const char* p = prefix ? prefixes[static_cast<int>(b)] : "";
    std::size_t o = 0;
    if (own && !prefix) {
        out[o++] = result[0];
        out[o++] = result[1];
    }
    for (; *p; ++p) out[o++] = *p;
    const std::size_t n = strnlen(digits, static_cast<std::size_t>(max_box_chars));
    const bool grouped = separator != '\0' && (b == Base::bin || b == Base::hex);
    for (std::size_t i = 0; i < n; ++i) {
        if (grouped && i > 0 && (n - i) % 4 == 0) out[o++] = separator;
        out[o++] = digits[i];
    }
    out[o] = '\0';
    return out;
}

char* corrected(Base base, Error e, const char* text, char* out, bool prefixes) {
    char src[max_box_size];
    copy_prefix(text, max_box_chars, src);
    if (e == Error::sign && engine::is_signed(src) == 1) {
        engine::extract_value_of_signed(src, out);
    } else if (e == Error::invalid && prefixes && base != Base::dec && prefix_base(src) == base) {
        // A prefix of the base stays in front, as hexadecimal's "0x" does.
        out[0] = src[0];
        out[1] = src[1];
        char* rest = out + 2;
        switch (base) {
            case Base::bin: engine::bin_refine(src + 2, rest); break;
            case Base::oct: engine::oct_refine(src + 2, rest); break;
            default: engine::hex_refine(src + 2, rest); break;
        }
    } else if (e == Error::invalid) {
        // The filter follows the input base; the mode plays no part.
        switch (base) {
            case Base::bin: engine::bin_refine(src, out); break;
            case Base::dec:
                engine::is_signed(src) == 1 ? engine::dec_refine_signed(src, out) : engine::dec_refine(src, out);
                break;
            case Base::hex:
                engine::is_C_hex(src) == 0 ? engine::C_hex_refine(src, out) : engine::hex_refine(src, out);
                break;
            case Base::oct: engine::oct_refine(src, out); break;
        }
    } else {
        std::memcpy(out, src, std::strlen(src) + 1);
        return out;
    }
    // An empty result would leave nothing to convert; the box shows "0" instead.
    if (out[0] == '\0') std::memcpy(out, "0", 2);
    return out;
}

char* hex_display(const char* hex, bool prefix_0x, bool lower, char* out) {
    std::size_t o = 0;
    if (prefix_0x) {
        out[o++] = '0';
        out[o++] = 'x';
    }
    const std::size_t n = strnlen(hex, static_cast<std::size_t>(result_size) - 3);
    for (std::size_t i = 0; i < n; ++i) {
        const char c = hex[i];
        out[o++] = lower && c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    out[o] = '\0';
    return out;
}

int detected_length(Base base, const char* text, int longest, bool prefixes) {
    // Every character counts, invalid ones included: Convert reports those.
    int n = static_cast<int>(std::strlen(text));
    if (prefixes && (base == Base::bin || base == Base::oct) && prefix_base(text) == base) n -= 2;
    switch (base) {
        case Base::bin: return n;
        case Base::oct:
            // ceil(W/3) octal digits hold the word W: 11 hold 32, 22 hold 64...
            for (int w = 32; w <= word_of(longest); w *= 2)
                if (n == (w + 2) / 3) return w;
            return 3 * n;
        case Base::hex: return engine::is_C_hex(text) == 0 ? 4 * n - 8 : 4 * n;
        case Base::dec: break;
    }
    return 0;  // the width of decimal text says nothing about its bits
}

}  // namespace controller
