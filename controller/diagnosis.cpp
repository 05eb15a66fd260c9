// What error 0x02 says under the length's rule: the first character that is
// not part of a number of the base read, where it stands, and what the text
// looks like instead (a float, a hexadecimal number).
#include <cstring>

#include "controller/internal_conversion.h"

namespace controller {

namespace {

bool is_digit_of(Base b, char c) {
    switch (b) {
        case Base::bin: return c == '0' || c == '1';
        case Base::oct: return c >= '0' && c <= '7';
        case Base::dec: return c >= '0' && c <= '9';
        case Base::hex: return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }
    return false;
}

bool is_separator(const Settings& s, const char* text, std::size_t i) {
    return s.separators && (text[i] == '_' || text[i] == '\'') && i > 0 && is_digit_of(s.base, text[i - 1]) &&
           is_digit_of(s.base, text[i + 1]);
}

// Digits, then a point or an exponent: a number that a float mode reads.
bool looks_float(const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
        const bool after_digit = p > text && p[-1] >= '0' && p[-1] <= '9';
        if (*p == '.' || ((*p == 'e' || *p == 'E') && after_digit && p[1] != '\0' && std::strchr("+-0123456789", p[1])))
            return true;
    }
    return false;
}

bool all_hex(const char* text) {
    for (const char* p = text; *p != '\0'; ++p)
        if (!is_digit_of(Base::hex, *p)) return false;
    return *text != '\0';
}

}  // namespace

Invalid diagnose_invalid(const Settings& s, const char* text, int blanks) {
    Invalid v;
    const std::size_t start = engine::is_signed(text) == 1 ? 1 : 0;
    const char* number = text + start;
    // A hexadecimal float without its binary exponent (0x1.8), or one given
    // as a pattern (-b hex): decimal input takes it, with a 'p' exponent.
    if (is_float(s.mode) && prefix_base(number) == Base::hex && std::strpbrk(number, ".pP")) v.hint = Hint::hex_float;
    // Decimal input in a float mode has the float reader's syntax.
    if (is_float(s.mode) && s.base == Base::dec) return v;
    std::size_t i = start;
    const Base named = prefix_base(number);
    if (named == s.base && (s.base == Base::hex || (s.prefixes && s.base != Base::dec))) i += 2;
    for (; text[i] != '\0'; ++i)
        if (!is_digit_of(s.base, text[i]) && !is_separator(s, text, i)) break;
    // Blanks after the number are no part of it either.
    std::size_t rest = i;
    while (is_blank(text[rest])) ++rest;
    if (text[rest] == '\0') return v;
    v.c = text[i];
    v.column = blanks + static_cast<int>(i) + 1;
    if (v.hint != Hint::none || s.base != Base::dec) return v;
    if (looks_float(number))
        v.hint = Hint::float_mode;
    else if (all_hex(number))
        v.hint = Hint::hexadecimal;
    return v;
}

}  // namespace controller
