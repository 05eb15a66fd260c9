// The floor of tools/bench-cli.sh's float job: what a plain C++ program
// does to write the same bytes as `qns -m f64|f32 -b hex --no-exact
// --format=tsv` for patterns of 16 (or 8) hexadecimal digits a line, with
// std::to_chars for the shortest text and shifts and masks for the rest. It
// checks nothing: every line must be a pattern of the width given.
//
//   bench-float-floor 64|32 <patterns >tsv
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The output buffer has 512 spare bytes past chunk because each line is written whole before the
// flush check, and a 64-bit line takes under 200 bytes.
constexpr std::size_t chunk = 1 << 16;
char in[chunk + 64];
char out[chunk + 512];
std::size_t used = 0;

void flush() {
    std::fwrite(out, 1, used, stdout);
    used = 0;
}

// The sign is always written and the digits come out lowest first, then reversed, so 3 gives "+3"
// and -1022 gives "-1022".
std::size_t put_exponent(char* o, int e) {
    std::size_t n = 0;
    o[n++] = e < 0 ? '-' : '+';
    unsigned v = static_cast<unsigned>(e < 0 ? -e : e);
    char t[8];
    std::size_t k = 0;
    do {
        t[k++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (k > 0) o[n++] = t[--k];
    return n;
}

// The shortest text of a finite non-zero value as Number.prototype.toString
// lays it out, from to_chars's scientific form.
template <typename F>
std::size_t shortest(F x, char* o) {
    char s[64];
    const auto r = std::to_chars(s, s + sizeof s, x, std::chars_format::scientific);
    const char* p = s;
    std::size_t n = 0;
    if (*p == '-') o[n++] = *p++;
    char d[24];
    std::size_t count = 0;
    // The point is dropped, so d holds only the significant digits, for example "15" from
    // "1.5e+02".
    for (; *p != 'e'; ++p)
        if (*p != '.') d[count++] = *p;
    ++p;
    const bool down = *p++ == '-';
    int e = 0;
    for (; p < r.ptr; ++p) e = e * 10 + (*p - '0');
    // For 150, to_chars gives "1.5e+02", so e is 2 and k is 3, giving 0.15 * 10^3.
    const int k = (down ? -e : e) + 1;  // the value is 0.d * 10^k
    const int c = static_cast<int>(count);
    // Digits that end at or before the decimal point are padded with zeros: 150 has c 2 and k 3,
    // so it becomes "15" and then "0".
    if (c <= k && k <= 21) {
        std::memcpy(o + n, d, count);
        n += count;
        for (int i = c; i < k; ++i) o[n++] = '0';
    } else if (0 < k && k <= 21) {
        std::memcpy(o + n, d, static_cast<std::size_t>(k));
        n += static_cast<std::size_t>(k);
        o[n++] = '.';
        std::memcpy(o + n, d + k, count - static_cast<std::size_t>(k));
        n += count - static_cast<std::size_t>(k);
    } else if (-6 < k && k <= 0) {
        o[n++] = '0';
        o[n++] = '.';
        for (int i = 0; i < -k; ++i) o[n++] = '0';
        std::memcpy(o + n, d, count);
        n += count;
    } else {
        o[n++] = d[0];
        if (count > 1) {
            o[n++] = '.';
            std::memcpy(o + n, d + 1, count - 1);
            n += count - 1;
        }
        o[n++] = 'e';
        n += put_exponent(o + n, k - 1);
    }
    return n;
}

template <unsigned Bits, unsigned ExpBits, typename F, typename U>
void line(const char* t, std::size_t len) {
    // For doubles frac_bits is 52 and top is 0x7FF; for floats they are 23 and 0xFF.
    constexpr unsigned frac_bits = Bits - 1 - ExpBits;
    constexpr U top = (U{1} << ExpBits) - 1;
    U b = 0;
    for (std::size_t i = 0; i < len; ++i) {
        const unsigned c = static_cast<unsigned char>(t[i]);
        // OR-ing 0x20 lowercases a letter, so 'A' and 'a' both give 10; nothing is checked.
        b = static_cast<U>(b << 4 | (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10));
    }
    const bool negative = (b >> (Bits - 1)) != 0;
    const U field = (b >> frac_bits) & top;
    const U fraction = b & ((U{1} << frac_bits) - 1);
    char* o = out + used;
    std::size_t n = 0;
    std::memcpy(o, t, len);
    n += len;
    o[n++] = '\t';
    // An exponent field of all ones is NaN or infinity; the leading '-' is skipped for positive
    // patterns.
    if (field == top) {
        const char* s = fraction != 0 ? "-NaN" : "-Infinity";
        const std::size_t l = std::strlen(s);
        std::memcpy(o + n, s + (negative ? 0 : 1), l - (negative ? 0 : 1));
        n += l - (negative ? 0 : 1);
    } else if (field == 0 && fraction == 0) {
        if (negative) o[n++] = '-';
        o[n++] = '0';
    } else {
        n += shortest(std::bit_cast<F>(b), o + n);
    }
    o[n++] = '\t';
    for (unsigned i = Bits; i-- > 0;) o[n++] = static_cast<char>('0' + ((b >> i) & 1));
    o[n++] = '\t';
    // There are (64 + 2) / 3 = 22 octal digits, and the top one holds only the last bit left over.
    for (unsigned i = (Bits + 2) / 3; i-- > 0;) o[n++] = static_cast<char>('0' + ((b >> (3 * i)) & 7));
    o[n++] = '\t';
    for (unsigned i = Bits / 4; i-- > 0;) o[n++] = "0123456789ABCDEF"[(b >> (4 * i)) & 15];
    std::memcpy(o + n, "\t\texact\t", 8);
    n += 8;
    // C's %a.
    if (negative) o[n++] = '-';
    if (field == top) {
        std::memcpy(o + n, fraction != 0 ? "nan" : "inf", 3);
        n += 3;
    } else {
        // Floats have 23 fraction bits, so pad is 1 and the fraction fills 6 hex digits; doubles
        // need no pad and have 13.
        constexpr unsigned pad = (4 - frac_bits % 4) % 4;
        constexpr int bias = (1 << (ExpBits - 1)) - 1;
        std::memcpy(o + n, field != 0 ? "0x1" : "0x0", 3);
        n += 3;
        U f = static_cast<U>(fraction << pad);
        unsigned digits = (frac_bits + pad) / 4;
        if (f != 0) {
            // Trailing zero hex digits are dropped, so a fraction of 0x8000000000000 prints as
            // "0x1.8p+0".
            while ((f & 15) == 0) {
                f >>= 4;
                --digits;
            }
            o[n++] = '.';
            for (unsigned i = digits; i-- > 0;) o[n++] = "0123456789abcdef"[(f >> (4 * i)) & 15];
        }
        o[n++] = 'p';
        // Subnormals use 1 - bias, which is -1022 for doubles, with a leading "0x0"; zero prints
        // "p+0".
        const int e = field == 0 ? (fraction == 0 ? 0 : 1 - bias) : static_cast<int>(field) - bias;
        n += put_exponent(o + n, e);
    }
    o[n++] = '\n';
    used += n;
    if (used > chunk) flush();
}

}  // namespace

int main(int argc, char** argv) {
    // Any argument other than "32", or none at all, selects 64-bit patterns.
    const bool wide = argc < 2 || std::strcmp(argv[1], "32") != 0;
    std::size_t have = 0;
    for (;;) {
        const std::size_t got = std::fread(in + have, 1, chunk - have, stdin);
        have += got;
        std::size_t start = 0;
        // Only text ended by '\n' is passed to line(), so a last line with no newline is never
        // written.
        for (std::size_t i = 0; i < have; ++i) {
            if (in[i] != '\n') continue;
            if (wide)
                line<64, 11, double, std::uint64_t>(in + start, i - start);
            else
                line<32, 8, float, std::uint32_t>(in + start, i - start);
            start = i + 1;
        }
        // The unfinished tail is moved to the front so the next read can complete it.
        std::memmove(in, in + start, have - start);
        have -= start;
        // The loop stops only after the lines of the final, empty read have been handled.
        if (got == 0) break;
    }
    flush();
    return 0;
}
