/*
 * Reads a number typed in one base under a set of Settings into a bit pattern and shows it in the
 * other three bases, as a model for tests. read_number checks a text in a fixed order (empty,
 * misplaced sign, invalid digit, out of range) and fills a Run, through pattern_boxes when reading
 * at the length. convert repeats convert_once, taking one answer per invalid-digit or sign error
 * to strip the sign or drop bad characters before trying again, then derives the binary pattern
 * and applies a byte swap. At the length, text holding an operator goes to Evaluator instead, a
 * recursive-descent parser on patterns of s.len bits that records wraps and the column of its
 * first error. The remaining functions derive lengths, labels, status texts, ranges and accepted
 * lengths from the same rules.
 */
#include "convert_model.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "expected_texts.h"
#include "model.h"

namespace expect {

namespace {

using model::Big;
using model::big_fixed;
using model::big_mask;
using model::big_pow2;

// The number box reads the word's bits and sixteen characters more; at the
// length, a whole line.
// One pattern at the length (length 0), a number is read up to the line's
// 32767 characters.
constexpr std::size_t line_chars = 32767;
// For a positive length the limit grows with the word: length 20 has word 32, so 48 characters are
// read; length 40 has word 64, so 80.
std::size_t read_limit(int len) { return len <= 0 ? line_chars : static_cast<std::size_t>(word_of(len) + 16); }
// Reading at the length ignores s.len for the limit and always takes the whole line.
std::size_t read_limit(const Settings& s) { return s.at_length ? line_chars : read_limit(s.len); }

// An empty string passes; a '\0' character fails, since strchr would otherwise match the
// terminator of allowed.
bool all_of(const std::string& s, const char* allowed) {
    for (char c : s)
        if (!c || !std::strchr(allowed, c)) return false;
    return true;
}

const char dec_digits[] = "0123456789";
const char hex_digits[] = "0123456789abcdefABCDEF";

// Only leading zeros go; "000" becomes empty, so digit counts made from it treat an all-zero text
// as having no significant digits.
std::string strip_zeros(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == '0') ++i;
    return s.substr(i);
}

bool is_sign(char c) { return c == '+' || c == '-'; }
// Whether s begins with the prefix of base: "0x" for hexadecimal (which the
// window reads too), "0b" and "0o" where prefixes are read.
bool has_prefix(const std::string& s, Base base = Base::hex) {
    // Decimal gets an empty letter set, and the *letters test keeps it from ever matching.
    const char* letters = base == Base::hex ? "xX" : base == Base::bin ? "bB" : base == Base::oct ? "oO" : "";
    return s.size() >= 2 && s[0] == '0' && *letters && std::strchr(letters, s[1]);
}

const char* digits_of(Base b) {
    return b == Base::dec ? "0123456789" : b == Base::bin ? "01" : b == Base::oct ? "01234567" : "0123456789abcdefABCDEF";
}

// The c test keeps '\0' from matching the terminator of the digit string.
bool is_digit_of(Base b, char c) { return c && std::strchr(digits_of(b), c); }

std::string without_separators(Base b, const std::string& t) {
    std::string out;
    // A separator is dropped only between two digits of the base: in decimal "1_000" gives "1000",
    // while "_1", "1_" and both marks of "1__0" stay in the text.
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool sep = (t[i] == '_' || t[i] == '\'') && i > 0 && i + 1 < t.size() && is_digit_of(b, t[i - 1]) &&
                         is_digit_of(b, t[i + 1]);
        if (!sep) out += t[i];
    }
    return out;
}

// Value of a text of valid digits of a base.
Big parse(const std::string& text, unsigned base) { return model::big_parse(text, base); }

// The signed value of a typed binary text read in a complement mode: its
// last len digits at most, the first of them the sign. 2^(W-1) in 2s
// complement reads as -2^(W-1), whatever the length.
std::string complement_of_typed_binary(const std::string& t, const Big& v, int len, Mode mode) {
    // The typed digits set the width when fewer than len: at length 8 a 2s-complement "101" is
    // read at width 3 as -3. The value 2^(W-1) is caught first because a width capped at a len
    // below W would drop its top bit.
    const int w = word_of(len);
    if (mode == Mode::twos && v == big_pow2(w - 1)) return "-" + big_pow2(w - 1).str();
    const int width = std::min(static_cast<int>(t.size()), len);
    return (mode == Mode::ones ? model::big_ones_value(v, width) : model::big_twos_value(v, width)).str();
}

std::string complement_of_low_bits(const Big& v, int len, Mode mode) {
    return (mode == Mode::ones ? model::big_ones_value(v, len) : model::big_twos_value(v, len)).str();
}

}  // namespace

// Doubles from 32 until it reaches len: 20 and 32 give 32, 33 gives 64, 100 gives 128; a length of
// 0 or less gives 32.
int word_of(int len) {
    int w = 32;
    while (w < len) w *= 2;
    return w;
}

// Every base's text of one pattern at the length, in box order, and the
// input base's own.
void pattern_boxes(const Settings& s, const Big& p, Run& r) {
    // plain and shown are indexed by s.base's value, so Base must count dec, bin, oct, hex in that
    // order, the order labels uses too. The decimal text follows the mode, and in 1s complement
    // the all-ones pattern shows as "-0". Only the hex box gets the "0x" and lowercase options;
    // own stays the plain text of the input base, and boxes skip that base: an octal input gives
    // dec, bin, hex.
    const int len = s.len;
    std::string dec = s.mode == Mode::us ? p.str()
                      : s.mode == Mode::twos ? model::big_twos_value(p, len).str()
                                             : model::big_ones_value(p, len).str();
    if (s.mode == Mode::ones && p == big_mask(len)) dec = "-0";
    std::string hex = big_fixed(p, 16, model::l_hex(len));
    const std::array<std::string, 4> plain = {dec, big_fixed(p, 2, len), big_fixed(p, 8, model::l_oct(len)), hex};
    if (s.c_hex) hex = "0x" + hex;
    if (s.c_small)
        for (char& c : hex)
            if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    const std::array<std::string, 4> shown = {dec, plain[1], plain[2], hex};
    std::size_t box = 0;
    for (int b = 0; b < 4; ++b)
        if (b != static_cast<int>(s.base)) r.boxes[box++] = shown[static_cast<std::size_t>(b)];
    r.own = plain[static_cast<std::size_t>(s.base)];
}

namespace {

// One number as convert_once reads it, and the pattern it reads at the length.
Run read_number(const Settings& s, const std::string& box_text, Big& pattern) {
    // Text past the read limit is ignored. pattern is set only when reading at the length;
    // otherwise the caller's value stays as it was.
    std::string t = box_text.substr(0, read_limit(s));
    const int len = s.len, lo = model::l_oct(len), lh = model::l_hex(len), w = word_of(len);
    bool empty = t.empty(), valid = false, in_range = true, sign = !t.empty() && is_sign(t[0]);
    bool plus = false, minus = false;
    std::string digits = t;  // what is read as the number
    const unsigned base = s.base == Base::dec ? 10 : s.base == Base::bin ? 2 : s.base == Base::oct ? 8 : 16;

    switch (s.base) {
    case Base::dec:
        if (sign) {
            plus = t[0] == '+';
            minus = !plus;
            digits = t.substr(1);
            // A lone sign counts as an empty number.
            if (digits.empty()) empty = true;
        }
        valid = all_of(digits, dec_digits);
        if (valid) {
            const Big top = big_pow2(w - 1);
            // Bounds for the word W: unsigned below 2^W, a 2s-complement negative up to 2^(W-1) in
            // magnitude, anything else below 2^(W-1). For W 32 that allows 4294967295, -2147483648
            // and ±2147483647.
            const Big limit = s.mode == Mode::us ? 2 * top : minus && s.mode == Mode::twos ? top + 1 : top;
            in_range = parse(digits, 10) < limit;
        }
        break;
    case Base::bin:
    case Base::oct:
        valid = all_of(t, digits_of(s.base));
        // With prefixes on, "0b" or "0o" alone is empty, and a valid prefixed text loses its
        // prefix for the range test and the parse; with prefixes off the 'b' or 'o' makes the text
        // invalid.
        if (s.prefixes && has_prefix(t, s.base)) {
            valid = all_of(t.substr(2), digits_of(s.base));
            if (valid && t.size() == 2) empty = true;
            if (valid && !empty) digits = t = t.substr(2);
        }
        // Binary counts significant digits against W; octal parses the value, and only when the
        // text is valid, since parse expects valid digits.
        in_range = s.base == Base::bin ? strip_zeros(t).size() <= static_cast<std::size_t>(w)
                                       : !valid || parse(t, 8) < big_pow2(w);
        break;
    case Base::hex:
        valid = all_of(t, hex_digits);
        // The "0x" prefix is read whatever s.prefixes says; "0x" alone is empty.
        if (has_prefix(t)) {
            valid = all_of(t.substr(2), hex_digits);
            if (valid && t.size() == 2) empty = true;
            if (valid && !empty) digits = t = t.substr(2);
        }
        // At most W/4 significant hex digits are allowed: 8 for a 32-bit word.
        in_range = strip_zeros(digits).size() <= static_cast<std::size_t>(w / 4);
        break;
    }

    if (s.at_length && valid && !empty) {
        // A value in the mode's range at the length, or a pattern of it.
        const Big v = parse(digits, base), half = big_pow2(len - 1);
        // Reading at the length, this test replaces the word range above, and s.wrap lets any
        // value through, wrapped to len bits. At length 8 a 2s-complement "-128" fits (128 <= 128)
        // but "128" does not; "-5" becomes the pattern 251 in 2s complement and 250 in 1s
        // complement.
        bool fits = v < big_pow2(len);
        if (s.base == Base::dec && s.mode != Mode::us) fits = minus && s.mode == Mode::twos ? v <= half : v < half;
        in_range = fits || s.wrap;
        pattern = !minus ? model::wrap(v, len)
                  : s.mode == Mode::ones ? Big(big_mask(len) - model::wrap(v, len)) : model::wrap(-v, len);
    }

    Run r;
    // The checks rank empty, sign, invalid, range: a sign outside decimal, or a '-' in unsigned
    // decimal, is a sign error even though its text is invalid too.
    if (empty) r.error = 1;
    else if (sign && (s.base != Base::dec || (s.mode == Mode::us && !plus))) r.error = 4;
    else if (!valid) r.error = 2;
    else if (!in_range) r.error = 3;
    if (r.error) {
        r.boxes = {"--", "--", "--"};
        return r;
    }
    if (s.at_length) {
        pattern_boxes(s, pattern, r);
        return r;
    }

    const Big v = parse(digits, base);
    bool options = true;
    switch (s.base) {
    case Base::dec:
        if (s.mode == Mode::us) {
            r.boxes = {big_fixed(v, 2, len), big_fixed(v, 8, lo), big_fixed(v, 16, lh)};
        } else {
            // Signed decimal keeps the low len bits, then negates in the mode: at length 8 "-1"
            // gives the pattern 255 in 2s complement and 254 in 1s complement.
            const Big m = v & big_mask(len);
            Big p = m;
            if (minus) p = s.mode == Mode::ones ? Big(big_mask(len) - m) : Big((big_pow2(len) - m) & big_mask(len));
            r.boxes = {big_fixed(p, 2, len), big_fixed(p, 8, lo), big_fixed(p, 16, lh)};
        }
        break;
    case Base::bin:
        // A binary input's first box is its decimal value, signed at the width it was typed.
        r.boxes = {s.mode == Mode::us ? v.str() : complement_of_typed_binary(t, v, len, s.mode), big_fixed(v, 8, lo),
                   big_fixed(v, 16, lh)};
        break;
    case Base::hex:
        options = false;  // the third box holds the octal result
        // Hex input shows binary at 4*lh bits, a whole number of hex digits, and its octal box
        // keeps those bits, not just len.
        r.boxes = {s.mode == Mode::us ? v.str() : complement_of_low_bits(v, len, s.mode), big_fixed(v, 2, 4 * lh),
                   big_fixed(v & big_mask(4 * lh), 8, lo)};
        break;
    case Base::oct:
        // Octal input shows binary at len digits and hex from the low len bits.
        r.boxes = {s.mode == Mode::us ? v.str() : complement_of_low_bits(v, len, s.mode), big_fixed(v, 2, len),
                   big_fixed(v & big_mask(len), 16, lh)};
        break;
    }
    // Box 2 is the hex box for every input base but hex, so the "0x" and lowercase options apply
    // only there.
    if (options) {
        if (s.c_hex) r.boxes[2] = "0x" + r.boxes[2];
        if (s.c_small)
            for (char& c : r.boxes[2])
                if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    }
    return r;
}

}  // namespace

Literal read_literal(const Settings& s, const std::string& text) {
    // The base comes from a prefix only when prefixes are on; one leading sign is skipped so
    // "-0x1F" is detected as hexadecimal too. Separators are then removed by the detected base
    // from the full text, sign included.
    Base base = s.base;
    const std::string t = !text.empty() && is_sign(text[0]) ? text.substr(1) : text;
    if (s.prefixes && t.size() >= 2 && t[0] == '0') {
        for (Base b : {Base::bin, Base::oct, Base::hex})
            if (has_prefix(t, b)) base = b;
        // "0b1" with hexadecimal chosen is a hexadecimal number.
        const std::string plain = s.separators ? without_separators(Base::hex, t) : t;
        // Separators are removed as for hex first, so with hexadecimal chosen "0b1_0" is still all
        // hex digits and stays hexadecimal.
        if (s.base == Base::hex && all_of(plain, hex_digits)) base = Base::hex;
    }
    return {base, s.separators ? without_separators(base, text) : text};
}

// ---- Integer expressions (tests/EXPRESSIONS.md) -------------------------------------

namespace {

std::string trimmed(const std::string& t) {
    // Only spaces and tabs are trimmed; an all-blank text gives "".
    const std::size_t first = t.find_first_not_of(" \t");
    return first == std::string::npos ? "" : t.substr(first, t.find_last_not_of(" \t") + 1 - first);
}

bool is_expression(const std::string& text) {
    const std::string t = trimmed(text);
    // The search starts past a leading sign, so "-5" is a plain number while "5-3", "-(5)" and
    // "~5" are expressions.
    return t.find_first_of("+-*/%&|^~<>()", !t.empty() && is_sign(t[0])) != std::string::npos;
}

// The len bits of a in reverse order of units of `unit` bits.
Big reversed(const Big& a, int len, int unit) {
    Big r = 0;
    // Unit i from the bottom moves to the mirrored place: at length 16 with unit 8, 0x1234 becomes
    // 0x3412.
    for (int i = 0; i + unit <= len; i += unit) r |= ((a >> i) & big_mask(unit)) << (len - unit - i);
    return r;
}

// Left to right by C's precedence on patterns of s.len bits; the first
// failure ends it: its error and, for 0x05, its column (from 1) in the line
// as given (just past its last non-blank when it ended too soon).
struct Evaluator {
    // Evaluator holds references to the settings and the line, so both must outlive it; evaluate
    // builds and runs one per line.
    Evaluator(const Settings& settings, const std::string& line) : s(settings), t(line) {}
    const Settings& s;
    const std::string& t;
    // len and all read s, which is declared before them, so they are set from the settings.
    const int len = s.len;
    const Big all = big_mask(s.len);
    // at is the next index to read in t; error and column keep the first failure only.
    std::size_t at = 0;
    int error = 0, column = 0;
    Wraps wraps;

    // Returns 0 so a caller can return fail(...) directly; a later failure leaves the first error
    // and column in place.
    Big fail(int e, int col) {
        if (!error) error = e, column = col;
        return 0;
    }
    int here() const { return static_cast<int>(at) + 1; }
    // Skips blanks by advancing at, so after a peek the position is at the returned character;
    // '\0' means the end.
    char peek() { while (at < t.size() && (t[at] == ' ' || t[at] == '\t')) ++at; return at < t.size() ? t[at] : '\0'; }
    static bool in_token(char c) {
        // Characters a number or name token spans, separators and '.' included, so "1_000" or
        // "1.5" is one token for number to judge.
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '\'' || c == '.';
    }
    static bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    std::size_t token_end(std::size_t i) const { while (i < t.size() && in_token(t[i])) ++i; return i; }
    // A call is a letter-led token followed, after any blanks, by '('; a digit-led token before
    // '(' is read as a number.
    bool is_call(std::size_t i) const {
        const std::size_t next = t.find_first_not_of(" \t", token_end(i));
        return is_letter(t[i]) && next != std::string::npos && t[next] == '(';
    }

    Big value(const Big& p) const {
        return s.mode == Mode::us ? p : s.mode == Mode::twos ? model::big_twos_value(p, len) : model::big_ones_value(p, len);
    }
    std::string shown(const Big& p) const { return value(p).str(); }  // -0 as its value, 0
    // An exact result kept to the length: modulo 2^L; in 1s complement
    // modulo 2^L - 1, a negative -m as ~m, zero +0.
    Big keep(const Big& x) const {
        // Kept modulo 2^L - 1: at length 8 an exact -5 becomes 250, the pattern of ~5, and 255
        // becomes 0.
        if (s.mode != Mode::ones) return model::wrap(x, len);
        const Big r = x % all;
        return r < 0 ? Big(r + all) : r;
    }
    void step(const std::string& operation, const Big& exact) {
        const Big half = big_pow2(len - 1);
        const Big low = s.mode == Mode::us ? Big(0) : s.mode == Mode::twos ? Big(-half) : Big(1 - half);
        // Records the operation when its exact result leaves the mode's range: unsigned 0 to
        // 2^L-1, 2s complement -2^(L-1) to 2^(L-1)-1, 1s complement 1-2^(L-1) to 2^(L-1)-1. At
        // length 8 in 2s complement, 100 + 100 = 200 is recorded.
        if (exact < low || exact > (s.mode == Mode::us ? all : Big(half - 1))) wraps.emplace_back(operation, exact.str());
    }
    // 1s-complement addition with end-around carry: at length 8, 0xFE (-1) plus 2 is 256, over
    // 255, so 1; a sum of exactly 255 stays as -0.
    Big end_around(const Big& a, const Big& b) const { const Big r = a + b; return r > all ? Big(r - all) : r; }

    Big run() {
        const Big p = binary(0);
        // Anything left after a full expression is an error at its column.
        if (!error && peek()) fail(5, here());
        return p;
    }
    Big binary(int level) {
        // Levels run from the lowest precedence, |, to the highest, * / %; level 6 is a unary
        // expression. The loop makes each level left-associative, so 8-2-1 is 5.
        static const std::vector<std::string> ops[6] = {{"|"}, {"^"}, {"&"}, {"<<", ">>"}, {"+", "-"}, {"*", "/", "%"}};
        if (level == 6) return unary();
        Big a = binary(level + 1);
        while (!error) {
            peek();
            const auto op = std::find_if(ops[level].begin(), ops[level].end(), [&](const std::string& o) { return t.compare(at, o.size(), o) == 0; });
            if (op == ops[level].end()) break;
            // The operator's column is taken before it is consumed, so a failure in apply points
            // at the operator.
            const int col = here();
            at += op->size();
            const Big b = binary(level + 1);
            if (!error) a = apply(*op, a, b, col);
        }
        return error ? Big(0) : a;
    }
    Big apply(const std::string& op, const Big& a, const Big& b, int col) {
        const Big va = value(a), vb = value(b);
        const char o = op[0];
        // Bitwise operators work on the patterns and never record a wrap.
        if (o == '&' || o == '|' || o == '^') return o == '&' ? Big(a & b) : o == '|' ? Big(a | b) : Big(a ^ b);
        if (op.size() == 2) {  // a shift; >> of a signed mode shifts the sign bit in
            // The count is the signed value, so in a signed mode a count with its top bit set
            // fails at the operator.
            if (vb < 0) return fail(5, col);
            // fill is all ones only for >> of a pattern with its top bit set in a signed mode;
            // fill ^ (fill >> n) sets the top n bits. At length 8, 0xF0 >> 2 gives 0x3C | 0xC0 =
            // 0xFC, -4 in 2s complement. A count of len or more gives fill, and << wraps without
            // recording.
            const Big fill = o == '>' && s.mode != Mode::us && bit_test(a, static_cast<unsigned>(len - 1)) ? all : Big(0);
            if (vb >= len) return fill;
            const int n = static_cast<int>(vb);
            return o == '<' ? model::wrap(a << n, len) : Big((a >> n) | (fill ^ (fill >> n)));
        }
        // Division and modulo by zero fail at the operator's column.
        if ((o == '/' || o == '%') && vb == 0) return fail(5, col);
        const Big exact = o == '+' ? va + vb : o == '-' ? va - vb : o == '*' ? va * vb : o == '/' ? va / vb : va % vb;
        step(shown(a) + " " + op + " " + shown(b), exact);
        // In 1s complement, + and - work on patterns with end-around carry, a - b as a plus ~b;
        // other arithmetic keeps the exact result.
        if (s.mode == Mode::ones && (o == '+' || o == '-')) return end_around(a, o == '+' ? b : Big(all - b));
        return keep(exact);
    }
    Big unary() {
        const char c = peek();
        if (c != '+' && c != '-' && c != '~') return primary();
        // A sign with no blank before a decimal token belongs to the number, so at length 8 in 2s
        // complement "-128" reads, while "- 128" negates 128, which is out of range unless s.wrap
        // is set.
        const std::size_t next = at + 1;
        // A sign directly before a number read as decimal is that number's.
        if (c != '~' && next < t.size() && in_token(t[next]) && !is_call(next) &&
            read_literal(s, t.substr(next, token_end(next) - next)).base == Base::dec)
            return number(at, token_end(next));
        ++at;
        const Big x = unary();
        if (error || c == '+') return x;
        // all - x flips every bit of the pattern.
        if (c == '~') return all - x;
        // The negation is recorded with a negative operand in parentheses: -(-128) at length 8 in
        // 2s complement exceeds 127.
        step(value(x) < 0 ? "-(" + shown(x) + ")" : "-" + shown(x), -value(x));
        // 1s complement negates by flipping bits; the other modes keep the negated value modulo
        // 2^L.
        return s.mode == Mode::ones ? Big(all - x) : keep(-value(x));
    }
    Big primary() {
        const char c = peek();
        if (c == '(') {
            ++at;
            const Big x = binary(0);
            if (error) return 0;
            // A missing ')' fails at the column where one was expected.
            if (peek() != ')') return fail(5, here());
            ++at;
            return x;
        }
        // A character that starts no token, or the end of the line, fails here.
        if (!in_token(c)) return fail(5, here());
        return is_call(at) ? call(at, token_end(at)) : number(at, token_end(at));
    }
    Big number(std::size_t begin, std::size_t end) {
        const Literal lit = read_literal(s, t.substr(begin, end - begin));
        Settings as = s;
        as.base = lit.base;
        Big p;
        const Run r = read_number(as, lit.text, p);
        at = end;
        // The literal's own errors 1 to 4 are kept with column 0; at moves past the token either
        // way.
        return r.error ? fail(r.error, 0) : p;
    }
    Big call(std::size_t begin, std::size_t end) {
        // Each known name with its argument count.
        static const std::vector<std::pair<std::string, std::size_t>> known = {
            {"rotl", 2}, {"rotr", 2}, {"popcount", 1}, {"clz", 1}, {"ctz", 1},
            {"bswap", 1}, {"bitrev", 1}, {"abs", 1}, {"min", 2}, {"max", 2}};
        const std::string f = t.substr(begin, end - begin);
        const int col = static_cast<int>(begin) + 1;
        const auto k = std::find_if(known.begin(), known.end(), [&](const auto& n) { return n.first == f; });
        // An unknown name fails at the column of its first letter.
        if (k == known.end()) return fail(5, col);
        // is_call has made sure a '(' follows the name.
        at = t.find('(', end) + 1;
        std::vector<Big> x;
        bool more = peek() != ')';  // f() has no arguments
        if (!more) ++at;
        while (more) {
            x.push_back(binary(0));
            if (error) return 0;
            const char c = peek();
            if (c != ',' && c != ')') return fail(5, here());
            ++at;
            more = c == ',';
        }
        // A wrong argument count fails at the name, which also keeps f() from reaching x[0].
        if (x.size() != k->second) return fail(5, col);
        const Big& a = x[0];
        // min and max compare signed values and return the first argument on a tie.
        if (f == "min" || f == "max") return (f == "min" ? value(x[1]) < value(a) : value(x[1]) > value(a)) ? x[1] : a;
        if (f == "rotl" || f == "rotr") {
            const Big n = value(x[1]);
            if (n < 0) return fail(5, col);
            // The count is taken modulo len, and rotr by n is rotl by len - n: at length 8,
            // rotl(0x81, 1) gives 0x02 | 0x01 = 0x03.
            const int by = static_cast<int>(f == "rotl" ? n % len : (len - n % len) % len);
            return model::wrap(a << by, len) | (a >> (len - by));
        }
        // bswap needs whole bytes; bitrev works at any length.
        if (f == "bswap" && len % 8 != 0) return fail(5, col);
        if (f == "bswap" || f == "bitrev") return reversed(a, len, f == "bswap" ? 8 : 1);
        if (f == "abs") {
            step("abs(" + shown(a) + ")", abs(value(a)));
            // In 1s complement abs flips a negative pattern; elsewhere abs of the lowest
            // 2s-complement value wraps back to itself and is recorded.
            if (s.mode == Mode::ones) return bit_test(a, static_cast<unsigned>(len - 1)) ? Big(all - a) : a;
            return keep(abs(value(a)));
        }
        int n = 0;  // popcount, clz, ctz
        if (f == "popcount") for (int i = 0; i < len; ++i) n += bit_test(a, static_cast<unsigned>(i));
        else n = a == 0 ? len : f == "clz" ? len - 1 - static_cast<int>(msb(a)) : static_cast<int>(lsb(a));
        step(f + "(" + shown(a) + ")", n);
        return keep(n);
    }
};

// An expression's run: its result's pattern in p.
Run evaluate(const Settings& s, const std::string& line, Big& p) {
    // Only trailing blanks go, so columns still count from the line as given and an early end is
    // reported just past the last non-blank.
    const std::string text = line.substr(0, line.find_last_not_of(" \t") + 1);  // ends at its last non-blank
    Evaluator e(s, text);
    p = e.run();
    Run r;
    r.expression = true;
    r.error = e.error;
    r.column = e.column;
    // Wraps are kept only for a run without error.
    if (r.error) r.boxes = {"--", "--", "--"};
    else r.wraps = e.wraps, pattern_boxes(s, p, r);
    return r;
}

}  // namespace

Run convert_once(const Settings& s, const std::string& box_text) {
    Big p;
    // Only reading at the length treats operator text as an expression; otherwise the whole text
    // goes to read_number.
    return s.at_length && is_expression(box_text) ? evaluate(s, box_text, p) : read_number(s, box_text, p);
}

Outcome convert(const Settings& given, std::string box_text, const std::string& answers) {
    Outcome o;
    if (given.at_length && is_expression(box_text)) {  // no questions: answers aside
        Big p;
        const Run r = evaluate(given, box_text, p);
        o.expression = true;
        o.base = given.base;
        o.number_box = trimmed(box_text);
        o.column = r.column;
        o.wraps = r.wraps;
        o.boxes = r.boxes;
        if (r.error) {
            o.errors.push_back(r.error);
            return o;
        }
        // A byte swap applies only at whole-byte lengths; the boxes and own text are then rebuilt
        // from the swapped pattern.
        if (given.swap && given.len % 8 == 0) p = reversed(p, given.len, 8);
        Run shown;
        pattern_boxes(given, p, shown);
        o.boxes = shown.boxes;
        o.own = shown.own;
        o.pattern = big_fixed(p, 2, given.len);
        return o;
    }
    if (given.at_length) box_text = trimmed(box_text);  // blanks around a number are no part of it
    const Literal lit = read_literal(given, box_text);
    Settings s = given;
    s.base = o.base = lit.base;
    box_text = lit.text;
    std::size_t next = 0;
    int last = 0;
    // Each round records its error; only invalid-digit (2) and sign (4) errors ask a question, and
    // each takes the next answer. Any answer but 'Y', or running out of answers, ends the loop,
    // and the round cap bounds it.
    for (int round = 0; round < 10000; ++round) {
        const Run r = convert_once(s, box_text);
        o.boxes = r.boxes;
        last = r.error;
        if (r.error) o.errors.push_back(r.error);
        if (r.error != 2 && r.error != 4) break;
        const char a = next < answers.size() ? answers[next++] : 'N';
        if (a != 'Y') break;
        // At the length the box reads a whole line (length 0).
        const int box_len = s.at_length ? 0 : s.len;
        // Yes to a sign error drops the sign; yes to an invalid one drops every character that is
        // not a digit of the base.
        box_text = r.error == 4 ? remove_sign(box_text, box_len) : refine(s.base, box_text, box_len, s.prefixes);
        // A sign gone may bare a prefix: the number is read as it now stands.
        if (r.error == 4) s.base = o.base = read_literal(given, box_text).base;
    }
    // number_box is the text as last read, after any removals.
    o.number_box = box_text;
    if (last != 0) return o;
    // The pattern: the binary text, the typed one's last len digits.
    const auto labels_of = labels(s.base);
    // Only a binary input has no Bin box, and then the typed text is the binary text.
    std::string bin = box_text.substr(0, read_limit(s));
    for (int i = 0; i < 3; ++i)
        if (labels_of[static_cast<std::size_t>(i + 1)] == "Bin") bin = o.boxes[static_cast<std::size_t>(i)];
    if (has_prefix(bin, Base::bin)) bin = bin.substr(2);
    const auto len = static_cast<std::size_t>(s.len);
    // Only the last len digits count, short texts padded with zeros: at length 8 "1101" gives
    // 00001101 and "1100000001" gives 00000001.
    bin = bin.size() >= len ? bin.substr(bin.size() - len) : std::string(len - bin.size(), '0') + bin;
    o.pattern = bin;
    // At the length own is rebuilt from the pattern; otherwise it is the typed text.
    o.own = s.at_length ? convert_once(s, box_text).own : box_text;
    if (!s.swap || s.len % 8 != 0) return o;
    // The byte at offset at from the left moves to offset len - 8 - at: at length 16,
    // 0000000111111111 becomes 1111111100000001.
    for (std::size_t at = 0; at < len; at += 8) o.pattern.replace(len - 8 - at, 8, bin.substr(at, 8));
    Settings b = s;
    b.base = Base::bin;
    b.swap = false;
    // Reading the swapped pattern as binary with swap off gives its Dec, Oct and Hex boxes, which
    // are then placed by label.
    const Run r = convert_once(b, o.pattern);  // Dec, Oct, Hex
    const std::array<std::string, 4> by_base = {r.boxes[0], o.pattern, r.boxes[1], r.boxes[2]};
    const char* names[] = {"Dec", "Bin", "Oct", "Hex"};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k)
            if (labels_of[static_cast<std::size_t>(i + 1)] == names[k]) o.boxes[static_cast<std::size_t>(i)] = by_base[static_cast<std::size_t>(k)];
    // Hexadecimal own text is rebuilt from the pattern, since r's hex box may carry "0x" or
    // lowercase.
    o.own = s.base == Base::hex ? big_fixed(model::big_parse(o.pattern, 2), 16, model::l_hex(s.len))
                                : by_base[static_cast<std::size_t>(s.base)];
    return o;
}

int wider_word(const Settings& s, const std::string& box_text, int longest) {
    // Tries each larger word, doubling from twice the current one up to the word of longest, and
    // returns the first at which the text reads without error, else 0. At length 20 with longest
    // 64, only 64 is tried.
    for (int w = word_of(s.len) * 2; w <= word_of(longest); w *= 2) {
        Settings at = s;
        at.len = w;
        if (convert_once(at, box_text).error == 0) return w;
    }
    return 0;
}

std::string remove_sign(const std::string& box_text, int len) {
    // A text without a leading sign comes back whole and untruncated; a lone sign becomes "0", and
    // otherwise the rest after the sign is cut to the read limit.
    const std::string t = box_text.substr(0, read_limit(len));
    if (t.empty() || !is_sign(t[0])) return box_text;
    return t.size() > 1 ? t.substr(1) : "0";
}

std::string refine(Base base, const std::string& box_text, int len, bool prefixes) {
    // The prefix is kept for binary and octal only with prefixes on and for hex always, as
    // read_number reads it; a decimal sign is kept too. Every other character outside the base's
    // digits is dropped, and an empty result becomes "0".
    const std::string t = box_text.substr(0, read_limit(len));
    std::string keep;    // characters copied as they are
    const char* allowed = nullptr;
    switch (base) {
    case Base::bin:
    case Base::oct:
        allowed = digits_of(base);
        if (prefixes && has_prefix(t, base)) keep = t.substr(0, 2);
        break;
    case Base::dec:
        allowed = dec_digits;
        if (!t.empty() && is_sign(t[0])) keep = t.substr(0, 1);
        break;
    case Base::hex:
        allowed = hex_digits;
        if (has_prefix(t)) keep = t.substr(0, 2);
        break;
    }
    std::string out = keep;
    for (std::size_t i = keep.size(); i < t.size(); ++i)
        if (std::strchr(allowed, t[i])) out += t[i];
    return out.empty() ? "0" : out;
}

int detected_length(Base base, const std::string& box_text, int longest, bool prefixes) {
    const std::string t = box_text.substr(0, read_limit(longest));
    // n counts typed characters; a binary or octal prefix is taken off here, a hex one in the hex
    // case.
    const int n = static_cast<int>(t.size()) - (prefixes && base != Base::hex && has_prefix(t, base) ? 2 : 0);
    switch (base) {
    case Base::bin: return n;
    case Base::oct:
        // ceil(W/3) digits hold a word W.
        for (int w = 32; w <= word_of(longest); w *= 2)
            if (n == (w + 2) / 3) return w;
        return 3 * n;
    // Four bits per hex digit: "0xFF" counts 4 characters, 16 bits less 8 for the prefix, so 8.
    case Base::hex: return has_prefix(t) ? 4 * n - 8 : 4 * n;
    case Base::dec: break;
    }
    return -1;
}

// The input base comes first, then the other three in dec, bin, oct, hex order, the order of the
// boxes built above.
std::array<std::string, 4> labels(Base base) {
    switch (base) {
    case Base::dec: return {"Dec", "Bin", "Oct", "Hex"};
    case Base::bin: return {"Bin", "Dec", "Oct", "Hex"};
    case Base::oct: return {"Oct", "Dec", "Bin", "Hex"};
    case Base::hex: return {"Hex", "Dec", "Bin", "Oct"};
    }
    return {};
}

std::string status_base(Base base) { return labels(base)[0]; }

std::string status_mode(Mode mode) {
    return mode == Mode::us ? "unsigned" : mode == Mode::ones ? "1s comp" : "2s comp";
}

int base_command(Base base) {
    return base == Base::dec ? 490 : base == Base::bin ? 491 : base == Base::hex ? 492 : 493;
}

int mode_command(Mode mode) { return mode == Mode::us ? 494 : mode == Mode::ones ? 495 : 496; }

// Codes 1 to 4 have texts; any other, including the expression error 5, gives "".
const char* error_text(int error) {
    switch (error) {
    case 1: return error_0x01;
    case 2: return error_0x02;
    case 3: return error_0x03;
    case 4: return error_0x04;
    }
    return "";
}

std::array<std::string, 8> valid_ranges(int len) {
    // At length 8 this gives "255", "-127", "127", "-128", "127", "11111111", then all ones in
    // octal and hex; at length 1 the second text is "0".
    const Big p = big_pow2(len - 1), all = big_mask(len);
    // At a word's length the upper signed bounds carry a plus sign.
    const std::string plus = len == word_of(len) ? "+" : "";
    return {all.str(), p == 1 ? "0" : "-" + (p - 1).str(), plus + (p - 1).str(), "-" + p.str(), plus + (p - 1).str(),
            std::string(static_cast<std::size_t>(len), '1'), big_fixed(all, 8, model::l_oct(len)),
            big_fixed(all, 16, model::l_hex(len))};
}

unsigned typed_length(const std::string& typed) {
    // Empty or non-digit text gives 0; leading zeros are ignored, and more than ten significant
    // digits or a value over 0xFFFFFFFF gives 0.
    if (typed.empty() || !all_of(typed, dec_digits)) return 0;
    const std::string d = strip_zeros(typed);
    if (d.size() > 10) return 0;
    const Big v = parse(d, 10);
    return v > 0xFFFFFFFFu ? 0 : static_cast<unsigned>(v);
}

int accepted_length(const std::string& typed, int longest) {
    // Blanks around the length are ignored; an all-blank text gives 0, and only 1 to longest is
    // accepted.
    const std::size_t first = typed.find_first_not_of(" \t");
    if (first == std::string::npos) return 0;
    const std::size_t last = typed.find_last_not_of(" \t");
    const unsigned v = typed_length(typed.substr(first, last - first + 1));
    return v >= 1 && v <= static_cast<unsigned>(longest) ? static_cast<int>(v) : 0;
}

}  // namespace expect
