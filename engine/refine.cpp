// Input filters: keep the characters valid for a base, in order, drop the rest.
#include <cstddef>

#include "engine/engine.h"
#include "engine/internal.h"

namespace engine {

namespace {

// Shared body of the six input filters: copies the first `keep` characters
// (as far as the text goes), then only the characters that `wanted` accepts.
char* refine(const char* src, char* dst, std::size_t keep, bool (*wanted)(char)) {
    std::size_t in = 0;
    std::size_t out = 0;
    while (in < keep && src[in] != '\0') dst[out++] = src[in++];
    for (; src[in] != '\0'; ++in) {
        if (wanted(src[in])) dst[out++] = src[in];
    }
    dst[out] = '\0';
    return dst;
}

}  // namespace

char* bin_refine(const char* src, char* dst) { return refine(src, dst, 0, detail::is_bin_digit); }
char* dec_refine(const char* src, char* dst) { return refine(src, dst, 0, detail::is_dec_digit); }
char* oct_refine(const char* src, char* dst) { return refine(src, dst, 0, detail::is_oct_digit); }
char* hex_refine(const char* src, char* dst) { return refine(src, dst, 0, detail::is_hex_digit); }

// The sign, or the "0x" prefix, is kept as it stands; a text shorter than
// that is kept whole rather than read past its end.
char* dec_refine_signed(const char* src, char* dst) {
    return refine(src, dst, 1, detail::is_dec_digit);
}
char* C_hex_refine(const char* src, char* dst) {
    return refine(src, dst, 2, detail::is_hex_digit);
}

bool drop_separators(const char* text, int radix, std::size_t keep, char* out) {
    std::size_t kept = 0;
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        const char c = text[i];
        // A separator needs a digit on each side: one leading, trailing,
        // doubled, or beside a sign or a prefix is a character like any other.
        if ((c == '_' || c == '\'') && i > 0 && detail::digit_value(text[i - 1], radix) >= 0 &&
            detail::digit_value(text[i + 1], radix) >= 0)
            continue;
        if (kept == keep) {
            out[kept] = '\0';
            return false;
        }
        out[kept++] = c;
    }
    out[kept] = '\0';
    return true;
}

}  // namespace engine
