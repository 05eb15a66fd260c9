// The tests' integer model (tests/convert_model.cpp) for the browser
// edition's tests: compiled to a Node.js script, so that the module's and the
// page's tests take their expected values from the same model as the native
// tests, at every length from 1 to 4096. reference.js drives it.
//
// Texts come in through two buffers written one byte per character, as the
// page writes the module's; texts go out as pointers that stay valid until
// the next call.
#include <array>
#include <string>
#include <vector>

#include "convert_model.h"
#include "model.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define REF_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define REF_EXPORT extern "C"
#endif

namespace {

using expect::Base;
using expect::Mode;

// A number of any length the tests give (the number box reads
// 32767 characters at most, separators aside, and the page's box holds
// twice as many) and a typed length.
char text_in[70000];
char answers_in[16];
std::string out[3];
std::string number_out;
std::string text_out;
std::vector<int> errors_out;
std::string pattern_out;
int base_out = 0;
int wider = 0;
bool expression_out = false;
int column_out = 0;
expect::Wraps wraps_out;
constexpr int longest = 4096;

std::string typed() {
    text_in[sizeof text_in - 1] = '\0';
    return text_in;
}

Base base_of(int b) { return static_cast<Base>(b >= 0 && b <= 3 ? b : 0); }

// options: 1 "0x" on hexadecimal results, 2 small letters, 4 digit
// separators, 8 prefixes naming the base, 16 bytes swapped, 32 one pattern
// at the length, 64 wrapped to it.
expect::Settings settings(int base, int mode, int len, int options) {
    expect::Settings s;
    s.base = base_of(base);
    s.mode = static_cast<Mode>(mode >= 0 && mode <= 2 ? mode : 0);
    s.len = len >= 1 && len <= longest ? len : 32;
    s.c_hex = (options & 1) != 0;
    s.c_small = (options & 2) != 0;
    s.separators = (options & 4) != 0;
    s.prefixes = (options & 8) != 0;
    s.swap = (options & 16) != 0;
    s.at_length = (options & 32) != 0;
    s.wrap = (options & 64) != 0;
    return s;
}

// The least length that holds a number as one pattern (0 none up to the
// longest): every longer one holds it too.
int least_length(expect::Settings s, const std::string& number) {
    s.wrap = false;
    const auto holds = [&](int len) {
        s.len = len;
        return expect::convert_once(s, number).error != 3;
    };
    if (!holds(longest)) return 0;
    int low = 1, high = longest;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (holds(mid)) high = mid; else low = mid + 1;
    }
    return low;
}

void keep(const std::array<std::string, 3>& boxes) {
    for (int i = 0; i < 3; ++i) out[i] = boxes[static_cast<std::size_t>(i)];
}

}  // namespace

REF_EXPORT char* ref_text() { return text_in; }
REF_EXPORT int ref_text_size() { return sizeof text_in; }
REF_EXPORT char* ref_answers() { return answers_in; }
REF_EXPORT int ref_answers_size() { return sizeof answers_in; }

// Convert with the answers in the answers buffer: returns how many errors
// were shown (ref_error), the boxes in ref_box, the number box in ref_number.
// ref_wider is what the page offers after error 0x03 (0 none): the least
// larger word that takes the number as the number box at the length read it
// or, one pattern at the length, the least length that holds it;
// ref_base the base the number was read in, ref_pattern the pattern the
// boxes read ("" unless converted); an expression's facts below.
REF_EXPORT int ref_convert(int base, int mode, int len, int options) {
    answers_in[sizeof answers_in - 1] = '\0';
    const expect::Settings s = settings(base, mode, len, options);
    const expect::Outcome o = expect::convert(s, typed(), answers_in);
    keep(o.boxes);
    number_out = o.number_box;
    errors_out = o.errors;
    base_out = static_cast<int>(o.base);
    pattern_out = o.pattern;
    expression_out = o.expression;
    column_out = o.column;
    wraps_out = o.wraps;
    // (The number box's text as read: in the base read, separators dropped.)
    expect::Settings read_as = s;
    read_as.base = o.base;
    const std::string read = o.number_box.substr(0, static_cast<std::size_t>(expect::word_of(s.len) + 16));
    const bool too_big = !o.errors.empty() && o.errors.back() == 3;
    wider = !too_big ? 0 : s.at_length ? least_length(read_as, o.number_box) : expect::wider_word(read_as, read, longest);
    return static_cast<int>(errors_out.size());
}
REF_EXPORT int ref_error(int i) { return i >= 0 && i < static_cast<int>(errors_out.size()) ? errors_out[i] : 0; }
REF_EXPORT const char* ref_number() { return number_out.c_str(); }
REF_EXPORT int ref_wider() { return wider; }
REF_EXPORT int ref_base() { return base_out; }
REF_EXPORT const char* ref_pattern() { return pattern_out.c_str(); }
// An expression (tests/EXPRESSIONS.md): whether the line was one, the
// column of its error 0x05 (0 for any other outcome), and the steps that
// wrapped: each one's operation ("200 + 100") and exact value.
REF_EXPORT int ref_expression() { return expression_out ? 1 : 0; }
REF_EXPORT int ref_column() { return column_out; }
REF_EXPORT int ref_wrap_count() { return static_cast<int>(wraps_out.size()); }
REF_EXPORT const char* ref_wrap_operation(int i) {
    return i >= 0 && i < ref_wrap_count() ? wraps_out[static_cast<std::size_t>(i)].first.c_str() : "";
}
REF_EXPORT const char* ref_wrap_exact(int i) {
    return i >= 0 && i < ref_wrap_count() ? wraps_out[static_cast<std::size_t>(i)].second.c_str() : "";
}

REF_EXPORT const char* ref_box(int i) { return i >= 0 && i < 3 ? out[i].c_str() : ""; }

// The base the text is read in under the options (see settings), and the
// text without its separators in ref_literal_text.
REF_EXPORT int ref_read_literal(int base, int options) {
    const expect::Literal lit = expect::read_literal(settings(base, 0, 32, options), typed());
    text_out = lit.text;
    return static_cast<int>(lit.base);
}
REF_EXPORT const char* ref_literal_text() { return text_out.c_str(); }

REF_EXPORT const char* ref_refine(int base, int len, int prefixes) {
    text_out = expect::refine(base_of(base), typed(), len, prefixes != 0);
    return text_out.c_str();
}

REF_EXPORT const char* ref_remove_sign(int len) {
    text_out = expect::remove_sign(typed(), len);
    return text_out.c_str();
}

REF_EXPORT int ref_detected_length(int base, int longest, int prefixes) {
    return expect::detected_length(base_of(base), typed(), longest, prefixes != 0);
}
REF_EXPORT int ref_accepted_length(int longest) { return expect::accepted_length(typed(), longest); }

// Field 0..7 of the valid-range view at len (1..4096).
REF_EXPORT const char* ref_range(int len, int field) {
    if (len < 1 || len > longest || field < 0 || field > 7) return "";
    text_out = expect::valid_ranges(len)[static_cast<std::size_t>(field)];
    return text_out.c_str();
}

REF_EXPORT int ref_l_oct(int len) { return model::l_oct(len); }
REF_EXPORT int ref_l_hex(int len) { return model::l_hex(len); }

REF_EXPORT const char* ref_label(int base, int i) {
    if (i < 0 || i > 3) return "";
    text_out = expect::labels(base_of(base))[static_cast<std::size_t>(i)];
    return text_out.c_str();
}
