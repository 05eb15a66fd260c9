// The window program's rule and its twelve conversion rows: a number is read
// within the range of its length's word (32, 64 ... 4096), and in the
// complement modes binary input shorter than the length is sign-extended.
#include <cstddef>
#include <cstring>

#include "controller/conversion.h"
#include "controller/internal_conversion.h"
#include "controller/length_tools.h"
#include "engine/engine.h"

namespace controller {

namespace {

using engine::Value;

// ---- The range of a word ------------------------------------------------------------

// What decides the range of input at a word W: the bounds of a decimal
// number at the word (W bits hold any other number's digits), and 2^(W-1),
// which 2s complement binary input shows as fixed text, whatever the length.
struct Range {
    int word = 0;
    DecimalBounds bounds;
    char bin_most_negative[max_length + 1];  // 1 and W-1 zeros
};

void fill_range(int word, Range& r) {
    decimal_bounds(word, &r.bounds);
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
void read_prefixed(Verdict& v, const char* text, bool (*is_valid)(const char*)) {
    v.valid = is_valid(text + 2);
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
            v.valid = engine::is_valid_dec(v.digits);
            if (!v.valid || !ranged) break;
            const char* max = decimal_bound(range.bounds, mode, v.sign && !v.plus);
            v.in_range = engine::dec_compare(v.digits, max, range.word) != 1;
            break;
        }
        case Base::bin: {
            v.valid = engine::is_valid_bin(text);
            if (prefixes && prefix_base(text) == Base::bin) read_prefixed(v, text, engine::is_valid_bin);
            // Out of range when more digits than the word's remain after the
            // leading zeros.
            const char* p = v.digits;
            while (*p == '0') ++p;
            v.in_range = std::strlen(p) <= static_cast<std::size_t>(range.word);
            break;
        }
        case Base::hex:
            v.valid = engine::is_valid_hex(text);
            if (engine::is_C_hex(text)) {
                v.valid = engine::is_valid_C_hex(text);
                if (v.valid && text[2] == '\0') v.empty = true;
                // The prefix goes from what is converted only; the number keeps it.
                if (v.valid && !v.empty) v.digits = text + 2;
            }
            v.in_range = significant_bits(Base::hex, v.digits) <= range.word;
            break;
        case Base::oct:
            v.valid = engine::is_valid_oct(text);
            if (prefixes && prefix_base(text) == Base::oct) read_prefixed(v, text, engine::is_valid_oct);
            v.in_range = significant_bits(Base::oct, v.digits) <= range.word;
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
        const char* magnitude = row.range.bounds.twos_min;  // -2^(W-1)
        row.r[0][0] = '-';
        std::memcpy(row.r[0] + 1, magnitude, std::strlen(magnitude) + 1);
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

}  // namespace controller
