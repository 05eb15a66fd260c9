// Texts of numbers: a number as the box reads it and the base it is read in,
// the texts written for the results (literals, hexadecimal display,
// corrections), and the number of a pattern.
#include <cstddef>
#include <cstring>

#include "controller/conversion.h"
#include "controller/internal_conversion.h"
#include "engine/engine.h"

namespace controller {

namespace {

// The first n characters of text (fewer when it is shorter), terminated.
void copy_prefix(const char* text, std::size_t n, char* out) {
    const void* end = std::memchr(text, '\0', n);
    const std::size_t k = end ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : n;
    std::memcpy(out, text, k);
    out[k] = '\0';
}

int radix_of(Base b) { return b == Base::dec ? 10 : b == Base::bin ? 2 : b == Base::oct ? 8 : 16; }

constexpr bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether text is all hexadecimal digits (and separators between them),
// blanks after it aside when they are no part of a number.
bool is_hex_number(const char* text, bool separators, bool blanks) {
    std::size_t n = std::strlen(text);
    while (blanks && n > 0 && is_blank(text[n - 1])) --n;
    for (std::size_t i = 0; i < n; ++i) {
        if (is_hex_digit(text[i])) continue;
        const bool between = separators && i > 0 && (text[i] == '_' || text[i] == '\'') &&
                             is_hex_digit(text[i - 1]) && is_hex_digit(text[i + 1]);
        if (!between) return false;
    }
    return true;
}

}  // namespace

bool box_text(const Settings& s, const char* text, int box_chars, char* out) {
    const auto n = static_cast<std::size_t>(box_chars);
    // Most numbers have no separator: the plain copy is quicker.
    if (s.separators && (std::strchr(text, '_') || std::strchr(text, '\'')))
        return engine::drop_separators(text, radix_of(s.base), n, out);
    // One search finds both the end and whether the text fits.
    const void* end = std::memchr(text, '\0', n + 1);
    const std::size_t k = end ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : n;
    std::memcpy(out, text, k);
    out[k] = '\0';
    return end != nullptr;
}

Base base_read(const Settings& s, const char* text) {
    if (!s.prefixes) return s.base;
    const char* t = text + engine::is_signed(text);
    const Base named = prefix_base(t);
    if (named == Base::dec) return s.base;
    // A hexadecimal float (0x1.8p3), which has a binary exponent, is decimal
    // input's in a float mode; "0x" without one is the pattern.
    if (named == Base::hex && is_float(s.mode) && s.base == Base::dec && std::strpbrk(t, "pP")) return Base::dec;
    // "0b1" is a hexadecimal number as it stands: it keeps the base chosen.
    if (s.base == Base::hex && named == Base::bin && is_hex_number(t, s.separators, s.at_length)) return Base::hex;
    return named;
}

char* number_of_pattern(const Settings& s, const char* bits, char* out) {
    const Length l = length_of(s.length, s.mode);
    out[0] = '\0';
    const auto n = static_cast<std::size_t>(l.len);
    if (std::memchr(bits, '\0', n + 1) != bits + n || !engine::is_valid_bin(bits)) return out;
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
                engine::is_C_hex(src) ? engine::C_hex_refine(src, out) : engine::hex_refine(src, out);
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

void apply_hex_options(const Settings& s, char* hex) {
    if (!s.prefix_0x && !s.lower) return;
    char plain[result_size];
    std::memcpy(plain, hex, std::strlen(hex) + 1);
    hex_display(plain, s.prefix_0x, s.lower, hex);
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
        case Base::hex: return engine::is_C_hex(text) ? 4 * n - 8 : 4 * n;
        case Base::dec: break;
    }
    return 0;  // the width of decimal text says nothing about its bits
}

}  // namespace controller
