// Bytes read from pasted text, and bytes shown as text.
#include "controller/bytes.h"

#include <cstdint>
#include <cstring>

namespace controller {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }
bool separator(char c) { return blank(c) || c == ',' || c == ':' || c == '-'; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The hex digits of t that start at i.
int hex_run(const char* t, int i, int to) {
    int j = i;
    while (j < to && hex_value(t[j]) >= 0) ++j;
    return j - i;
}

void refuse(Bytes& r, BytesFault fault, const char* t, int from, int to) {
    r.fault = fault;
    r.column = from + 1;
    int n = to - from;
    if (n > static_cast<int>(sizeof r.token) - 1) n = static_cast<int>(sizeof r.token) - 1;
    std::memcpy(r.token, t + from, static_cast<std::size_t>(n));
    r.token[n] = '\0';
}

// One piece [from, to): \xHH, 0xHH, or a run of digit pairs. False when it is
// refused (r then says why).
bool read_piece(const char* t, int from, int to, Bytes& r) {
    int d = from;          // the first digit
    bool one = false;      // a prefixed piece is exactly one byte
    if (t[from] == '\\' && to - from >= 2 && t[from + 1] == 'x') {
        d = from + 2, one = true;
    } else if (t[from] == '0' && to - from >= 2 && (t[from + 1] == 'x' || t[from + 1] == 'X')) {
        d = from + 2, one = true;
    }
    const int digits = to - d;
    if (digits == 0 || digits % 2 != 0 || (one && digits != 2) || hex_run(t, d, to) != digits) {
        refuse(r, BytesFault::not_a_byte, t, from, to);
        return false;
    }
    for (int i = d; i < to; i += 2) {
        if (r.count == max_bytes) {  // the first extra byte: its piece, or its pair of a run
            if (one) refuse(r, BytesFault::too_many, t, from, to);
            else refuse(r, BytesFault::too_many, t, i, i + 2);
            return false;
        }
        r.byte[r.count++] = static_cast<unsigned char>(hex_value(t[i]) * 16 + hex_value(t[i + 1]));
    }
    return true;
}

// Reads the pieces of [from, to). Inside a C string literal nothing separates
// them: a blank there would be a byte of the string, not a gap.
void scan(const char* t, int from, int to, bool separators, Bytes& r) {
    int i = from;
    while (i < to) {
        if (separators && separator(t[i])) {
            ++i;
            continue;
        }
        int j = i + 1;  // a piece ends at a separator or at the next \x
        while (j < to && !(separators && separator(t[j])) && t[j] != '\\') ++j;
        if (!read_piece(t, i, j, r)) return;
        i = j;
    }
}

}  // namespace

// Dump lines are recognised by shapes that no plain line of bytes has, so
// that "00000000 00" or "00000000  00" stay five bytes:
// - xxd: 7 or more hex digits, ':' and a blank ("00000000: 4869 0a00  Hi..").
//   The groups end at the first two blanks in a row; what follows is text.
//   A plain line never has a run that long followed by ':' and a blank (the
//   colon form has two digits between colons).
// - hexdump -C: exactly 8 hex digits, two blanks, and a line that ends with a
//   |...| column ("00000000  48 69  |Hi|"). The bytes end at the first '|',
//   which the hex columns never hold; '|' is never part of a plain line.
// Anything else is read as plain bytes.
Bytes read_bytes(const char* text) {
    Bytes r;
    const char* t = text;
    int from = 0;
    int to = static_cast<int>(std::strlen(t));
    while (from < to && blank(t[from])) ++from;
    while (to > from && blank(t[to - 1])) --to;
    if (from == to) {
        r.fault = BytesFault::empty;
        return r;
    }

    const int offset = hex_run(t, from, to);
    const int after = from + offset;
    const char* bar = nullptr;  // hexdump -C's text column
    if (offset == 8 && to - after >= 4 && blank(t[after]) && blank(t[after + 1]) && t[to - 1] == '|') {
        bar = static_cast<const char*>(std::memchr(t + after, '|', static_cast<std::size_t>(to - after)));
        if (bar == t + to - 1 || !blank(bar[-1])) bar = nullptr;
    }
    if (offset >= 7 && to - after >= 2 && t[after] == ':' && blank(t[after + 1])) {
        int begin = after + 1;
        while (begin < to && blank(t[begin])) ++begin;
        int end = begin;
        while (end < to && !(blank(t[end]) && end + 1 < to && blank(t[end + 1]))) ++end;
        scan(t, begin, end, true, r);
    } else if (bar) {
        scan(t, after, static_cast<int>(bar - t), true, r);
    } else if (t[from] == '"' && to - from >= 2 && t[to - 1] == '"') {
        scan(t, from + 1, to - 1, false, r);
    } else {
        // A C initialiser: {...}, {...}; and a trailing comma inside.
        int end = to;
        if (t[from] == '{') {
            if (t[end - 1] == ';') --end;
            while (end > from && blank(t[end - 1])) --end;
            if (end - from >= 2 && t[end - 1] == '}') ++from, --end;
            else end = to;  // unbalanced: the brace is refused with its token
        }
        scan(t, from, end, true, r);
    }
    if (r.fault == BytesFault::none && r.count == 0) r.fault = BytesFault::empty;  // "{}", "\"\""
    return r;
}

namespace {

// Text into a caller's buffer, cut between whole pieces; counts the whole.
struct Writer {
    char* out;
    int size;
    int length = 0;
    int written = 0;
    bool cut = false;

    void put(const char* s, int n) {
        if (!cut && written + n < size) {
            std::memcpy(out + written, s, static_cast<std::size_t>(n));
            written += n;
        } else {
            cut = true;
        }
        length += n;
    }
    void hex(char kind, std::uint32_t v, int digits) {  // \xHH, \uHHHH
        char e[6] = {'\\', kind};
        for (int i = digits - 1; i >= 0; --i, v >>= 4) e[2 + i] = "0123456789ABCDEF"[v & 15];
        put(e, 2 + digits);
    }
    int end() {
        if (size > 0) out[written] = '\0';
        return length;
    }
};

void put_ascii(Writer& w, unsigned c) {  // c < 0x80
    if (c == '\\' || c == '"') {
        const char e[2] = {'\\', static_cast<char>(c)};
        w.put(e, 2);
    } else if (c >= 0x20 && c < 0x7F) {
        const char e = static_cast<char>(c);
        w.put(&e, 1);
    } else if (c == 0 || (c >= 7 && c <= 13)) {
        const char e[2] = {'\\', c == 0 ? '0' : "abtnvfr"[c - 7]};
        w.put(e, 2);
    } else {
        w.hex('x', c, 2);
    }
}

// A valid code point: controls escaped, the rest in UTF-8.
void put_code(Writer& w, std::uint32_t c) {
    if (c < 0x80) return put_ascii(w, c);
    if (c < 0xA0) return w.hex('u', c, 4);
    char e[4];
    int n;
    if (c < 0x800) {
        e[0] = static_cast<char>(0xC0 | c >> 6), n = 2;
    } else if (c < 0x10000) {
        e[0] = static_cast<char>(0xE0 | c >> 12), n = 3;
    } else {
        e[0] = static_cast<char>(0xF0 | c >> 18), n = 4;
    }
    for (int i = 1; i < n; ++i) e[i] = static_cast<char>(0x80 | ((c >> (6 * (n - 1 - i))) & 0x3F));
    w.put(e, n);
}

int utf16_text(const unsigned char* b, int n, bool big, char* out, int size, int* invalid) {
    Writer w{out, size};
    int bad = 0;
    auto unit = [&](int i) -> std::uint32_t { return big ? b[i] << 8 | b[i + 1] : b[i + 1] << 8 | b[i]; };
    int i = 0;
    while (i + 1 < n) {
        const std::uint32_t u = unit(i);
        const std::uint32_t v = i + 3 < n ? unit(i + 2) : 0;
        if (u >= 0xD800 && u <= 0xDBFF && v >= 0xDC00 && v <= 0xDFFF) {
            put_code(w, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
            i += 4;
            continue;
        }
        if (u >= 0xD800 && u <= 0xDFFF) {
            w.hex('u', u, 4);
            ++bad;
        } else {
            put_code(w, u);
        }
        i += 2;
    }
    if (i < n) {
        w.hex('x', b[i], 2);
        ++bad;
    }
    if (invalid) *invalid = bad;
    return w.end();
}

}  // namespace

int bytes_ascii(const unsigned char* b, int n, char* out, int size) {
    Writer w{out, size};
    for (int i = 0; i < n; ++i) b[i] < 0x80 ? put_ascii(w, b[i]) : w.hex('x', b[i], 2);
    return w.end();
}

int bytes_utf8(const unsigned char* b, int n, char* out, int size, int* invalid) {
    static const std::uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};  // by length: below is overlong
    Writer w{out, size};
    int bad = 0;
    int i = 0;
    while (i < n) {
        const std::uint32_t c = b[i];
        if (c < 0x80) {
            put_ascii(w, c);
            ++i;
            continue;
        }
        // The length the lead announces; a continuation byte or F8..FF stands alone.
        const int len = c >= 0xF8 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        std::uint32_t code = c & (0x7Fu >> len);
        int k = 1;
        while (k < len && i + k < n && (b[i + k] & 0xC0) == 0x80) code = code << 6 | (b[i + k++] & 0x3Fu);
        if (len > 1 && k == len && code >= least[len] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
            put_code(w, code);
        } else {
            for (int j = 0; j < k; ++j) w.hex('x', b[i + j], 2);
            ++bad;
        }
        i += k;
    }
    if (invalid) *invalid = bad;
    return w.end();
}

int bytes_utf16le(const unsigned char* b, int n, char* out, int size, int* invalid) {
    return utf16_text(b, n, false, out, size, invalid);
}

int bytes_utf16be(const unsigned char* b, int n, char* out, int size, int* invalid) {
    return utf16_text(b, n, true, out, size, invalid);
}

// ---- Bytes read every way ------------------------------------------------------------

char* bytes_bits(const Bytes& b, bool little_endian, char* out) {
    const int n = b.count < 0 ? 0 : b.count > max_bytes ? max_bytes : b.count;
    for (int i = 0; i < n; ++i) {
        const unsigned char byte = b.byte[little_endian ? n - 1 - i : i];
        for (int k = 0; k < 8; ++k) out[8 * i + k] = (byte >> (7 - k)) & 1u ? '1' : '0';
    }
    out[8 * n] = '\0';
    return out;
}

BytesModes bytes_modes(int count) {
    BytesModes m{0, {}};
    for (int i = 0; i < integer_mode_count; ++i) m.modes[m.count++] = static_cast<Mode>(i);
    const FloatModes floats = float_modes_at(8 * count);
    for (int i = 0; i < floats.count; ++i) m.modes[m.count++] = floats.modes[i];
    return m;
}

}  // namespace controller
