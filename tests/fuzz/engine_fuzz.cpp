// Every routine of the number engine on arbitrary texts, widths and values.
//
// Input: one byte width (signed; -128 stands for INT_MIN), one byte carry or
// borrow (signed), a 32-bit value (little-endian), two texts separated by a
// NUL, then a NUL and, if the input goes on, a two-byte value width and digit
// count, a byte of repeats of the first text and the limbs of a value (32
// bits each, little-endian). Each routine must write exactly its width and
// the terminator into a buffer of exactly that size and read no byte past its
// texts (the address sanitizer watches both), and where it has a meaning in
// integers, agree with them: 128-bit integers for the digit-string routines,
// so that widths up to 126 are checked as well as the 1 to 32 the program
// uses, and Boost's big integers for values of any width up to max_bits.
// The float routines read both texts in every format, as the float model
// (MPFR) reads them, and write the value's first limbs as a pattern of every
// format: what they write reads back, and up to binary64 it is the model's.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "engine/engine.h"
#include "float_model.h"
#include "fuzz_check.h"
#include "model.h"

namespace {

using fuzz::Buffer;
using fuzz::show;
using fuzz::Text;
using u128 = unsigned __int128;
using i128 = __int128;

const std::string bin_digits = "01";
const std::string oct_digits = "01234567";
const std::string dec_digits = "0123456789";
const std::string hex_digits = "0123456789abcdefABCDEF";

bool only(const std::string& s, const std::string& allowed) {
    return s.find_first_not_of(allowed) == std::string::npos;
}

u128 mask(int bits) { return bits >= 128 ? ~u128{0} : (u128{1} << bits) - 1; }

// Digits of a valid text of a base, read as one machine integer.
u128 parse(const std::string& digits, unsigned base) {
    u128 v = 0;
    for (char c : digits) v = v * base + static_cast<unsigned>(hex_digits.find(c) < 16 ? hex_digits.find(c) : hex_digits.find(c) - 6);
    return v;
}

// v as exactly count digits of base, upper case.
std::string fixed(u128 v, unsigned base, int count) {
    std::string s(count > 0 ? static_cast<std::size_t>(count) : 0u, '0');
    for (std::size_t i = s.size(); i-- > 0; v /= base) s[i] = "0123456789ABCDEF"[static_cast<unsigned>(v % base)];
    return s;
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The last n characters of t, padded on the left with '0' to n.
std::string tail(const std::string& t, int n) {
    const std::size_t w = n > 0 ? static_cast<std::size_t>(n) : 0u;
    if (t.size() >= w) return t.substr(t.size() - w);
    return std::string(w - t.size(), '0') + t;
}

// The text with every group of `group` characters (from the left; the
// length is a multiple of it) holding anything but digits of `digits`
// replaced by zeros.
std::string clean_groups(std::string t, std::size_t group, const std::string& digits) {
    for (std::size_t i = 0; i < t.size(); i += group) {
        if (!only(t.substr(i, group), digits)) t.replace(i, group, group, '0');
    }
    return t;
}

// The signed value of a pattern of `bits` digits (1 to 126).
i128 ones_value(u128 p, int bits) {
    return (p >> (bits - 1)) & 1 ? -static_cast<i128>(~p & mask(bits)) : static_cast<i128>(p);
}
i128 twos_value(u128 p, int bits) {
    return (p >> (bits - 1)) & 1 ? static_cast<i128>(p) - static_cast<i128>(mask(bits)) - 1 : static_cast<i128>(p);
}
int low32(i128 v) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<u128>(v))); }

// The 64-bit value of a text read by weights of a base from the right,
// by Horner's rule; `digit` gives each character's value. Its low 32 bits
// are the 32-bit value.
template <typename Digit>
std::uint64_t horner(const std::string& t, unsigned base, Digit digit) {
    std::uint64_t v = 0;
    for (char c : t) v = v * base + static_cast<std::uint64_t>(static_cast<std::int64_t>(digit(c)));
    return v;
}
std::uint64_t str_int_model(const std::string& t) {
    return horner(t, 10, [](char c) { return static_cast<signed char>(c) - 48; });
}
std::uint64_t value_of(const std::string& t, unsigned base) {
    return horner(t, base, [&](char c) {
        const std::size_t k = hex_digits.find(c);
        const unsigned v = k == std::string::npos ? 0u : k < 16 ? static_cast<unsigned>(k) : static_cast<unsigned>(k - 6);
        return v < base ? static_cast<int>(v) : 0;
    });
}

std::size_t out_size(int digits) { return digits > 0 ? static_cast<std::size_t>(digits) + 1 : 1u; }

// Runs a routine that fills `digits` characters into a buffer of exactly
// that size plus the terminator, checks it returned the buffer and wrote
// exactly that many characters, and gives the text.
template <typename Call>
std::string fill(const char* name, int digits, Call call) {
    Buffer out(out_size(digits));
    char* r = call(out.get());
    FUZZ_CHECK(r == out.get(), "%s did not return its output buffer", name);
    FUZZ_CHECK(out.terminated(), "%s left its output unterminated", name);
    const std::string s = out.text();
    FUZZ_CHECK(s.size() == out.size() - 1, "%s wrote %zu characters for a width of %d", name, s.size(), digits);
    return s;
}

// ---- Digits, signs, decimal ----------------------------------------------------

void characters(const std::string& a, std::uint32_t value) {
    const int v = static_cast<int>(value);
    FUZZ_CHECK(engine::num_char(v) == static_cast<char>((value + 48u) & 0xFFu), "num_char(%d)", v);
    const char hx = engine::num_char_hex(v);
    if (value >= 10 && value <= 15)
        FUZZ_CHECK(hx == "ABCDEF"[value - 10], "num_char_hex(%d)", v);
    else
        FUZZ_CHECK(hx == engine::num_char(v), "num_char_hex(%d)", v);
    for (char c : a) {
        // char_num and num_char undo each other for every byte.
        FUZZ_CHECK(engine::num_char(engine::char_num(c)) == c, "char_num 0x%02X", static_cast<unsigned char>(c));
        const std::size_t k = hex_digits.find(c);
        const int want = k == std::string::npos ? engine::char_num(c) : static_cast<int>(parse(std::string(1, c), 16));
        FUZZ_CHECK(engine::char_num_hex(c) == want, "char_num_hex 0x%02X", static_cast<unsigned char>(c));
    }
}

void signs_and_decimal(const std::string& a, const std::string& b) {
    const Text ta(a);
    const bool sign = !a.empty() && (a[0] == '+' || a[0] == '-');
    FUZZ_CHECK(engine::is_signed(ta.get()) == (sign ? 1 : 0), "is_signed %s", show(a).c_str());

    // The destination holds the source's length (the empty text: one byte).
    Buffer dst(std::max<std::size_t>(a.size(), 1));
    FUZZ_CHECK(engine::extract_value_of_signed(ta.get(), dst.get()) == dst.get(), "extract_value_of_signed");
    FUZZ_CHECK(dst.terminated() && dst.text() == (a.empty() ? "" : a.substr(1)), "extract_value_of_signed %s",
               show(a).c_str());

    FUZZ_CHECK(engine::is_valid_dec(ta.get()) == only(a, dec_digits), "is_valid_dec %s", show(a).c_str());
    engine::Value v;
    FUZZ_CHECK(engine::str_int(ta.get(), 32, v).limb[0] == static_cast<std::uint32_t>(str_int_model(a)), "str_int %s",
               show(a).c_str());
    (void)b;
}

void fixed_width(std::uint32_t value, int w) {
    const struct { const char* name; char* (*f)(const engine::Value&, int, char*, int); unsigned base; } rows[] = {
        {"dec_bin", engine::dec_bin, 2}, {"dec_oct", engine::dec_oct, 8}, {"dec_hex", engine::dec_hex, 16}};
    engine::Value v{};
    v.limb[0] = value;
    for (const auto& r : rows) {
        const std::string got = fill(r.name, w, [&](char* out) { return r.f(v, w, out, 32); });
        FUZZ_CHECK(got == model::fixed(value, r.base, std::max(w, 0)), "%s(%u, %d) gave %s", r.name, value, w, got.c_str());
    }
}

// ---- Comparisons ----------------------------------------------------------------------

void comparison(const char* name, int (*cmp)(const char*, const char*, int), const std::string& a,
                const std::string& b, int w, const std::string& digits, unsigned base) {
    const Text ta(a), tb(b), za("0" + a);
    const int r = cmp(ta.get(), tb.get(), w);
    FUZZ_CHECK(r >= 0 && r <= 2, "%s gave %d", name, r);
    if (only(a, digits) && only(b, digits))
        FUZZ_CHECK(r == model::compare(a, b, base), "%s(%s, %s) gave %d", name, show(a).c_str(), show(b).c_str(), r);
    // Whatever the texts: the width does not matter, swapping swaps the
    // answer, a text equals itself, and a leading zero changes nothing.
    FUZZ_CHECK(cmp(ta.get(), tb.get(), 32) == r, "%s depends on the width %d", name, w);
    const int swapped = cmp(tb.get(), ta.get(), w);
    FUZZ_CHECK(swapped == (r == 0 ? 0 : 3 - r), "%s not antisymmetric: %d, %d", name, r, swapped);
    FUZZ_CHECK(cmp(ta.get(), ta.get(), w) == 0, "%s of a text with itself", name);
    FUZZ_CHECK(cmp(za.get(), tb.get(), w) == r, "%s changed by a leading zero", name);
}

// ---- Validators and value parsers ---------------------------------------------------

void validators_and_values(const std::string& a) {
    const Text ta(a);
    FUZZ_CHECK(engine::is_valid_bin(ta.get()) == only(a, bin_digits), "is_valid_bin %s", show(a).c_str());
    FUZZ_CHECK(engine::is_valid_oct(ta.get()) == only(a, oct_digits), "is_valid_oct %s", show(a).c_str());
    FUZZ_CHECK(engine::is_valid_hex(ta.get()) == only(a, hex_digits), "is_valid_hex %s", show(a).c_str());
    const bool prefixed = a.size() >= 2 && a[0] == '0' && (a[1] == 'x' || a[1] == 'X');
    FUZZ_CHECK(engine::is_C_hex(ta.get()) == prefixed, "is_C_hex %s", show(a).c_str());
    FUZZ_CHECK(engine::is_valid_C_hex(ta.get()) == (prefixed && only(a.substr(2), hex_digits)), "is_valid_C_hex %s", show(a).c_str());

    // A character that is not a digit of the base adds nothing but keeps its
    // place; the value is the whole text's modulo 2^32.
    const struct {
        const char* name;
        engine::Value& (*f)(const char*, int, engine::Value&);
        unsigned base;
    } rows[] = {{"bin_dec", engine::bin_dec, 2}, {"oct_dec", engine::oct_dec, 8}, {"hex_dec", engine::hex_dec, 16}};
    for (const auto& r : rows) {
        const auto want = static_cast<std::uint32_t>(value_of(a, r.base));
        engine::Value v;
        const std::uint32_t got = r.f(ta.get(), 32, v).limb[0];
        FUZZ_CHECK(got == want, "%s(%s) gave %u", r.name, show(a).c_str(), got);
    }
}

// ---- Regrouping between bases -----------------------------------------------------

void regrouping(const std::string& a, int w) {
    const Text ta(a);
    const int n = std::max(w, 0);  // digits written (INT_MIN must not be multiplied)
    // Binary to hexadecimal and octal: w digits from the last 4w (3w) binary
    // characters; a group with a stray character gives 0.
    const std::string bin4 = clean_groups(tail(a, 4 * n), 4, bin_digits);
    const std::string hex = fill("bin_hex", w, [&](char* out) { return engine::bin_hex(ta.get(), out, w); });
    if (4 * n <= 128) FUZZ_CHECK(hex == fixed(parse(bin4, 2), 16, w), "bin_hex(%s, %d) gave %s", show(a).c_str(), w, hex.c_str());
    const Text thex(hex);
    FUZZ_CHECK(fill("hex_bin", 4 * n, [&](char* out) { return engine::hex_bin(thex.get(), out, w); }) == bin4,
               "hex_bin does not undo bin_hex at %d", w);

    const std::string bin3 = clean_groups(tail(a, 3 * n), 3, bin_digits);
    const std::string oct = fill("bin_oct", w, [&](char* out) { return engine::bin_oct(ta.get(), out, w); });
    if (3 * n <= 128) FUZZ_CHECK(oct == fixed(parse(bin3, 2), 8, w), "bin_oct(%s, %d) gave %s", show(a).c_str(), w, oct.c_str());
    const Text toct(oct);
    FUZZ_CHECK(fill("oct_bin", 3 * n, [&](char* out) { return engine::oct_bin(toct.get(), out, 3 * n); }) == bin3,
               "oct_bin does not undo bin_oct at %d", w);

    // Hexadecimal to binary: 4w digits from the last w characters, a stray
    // character giving 0000.
    const std::string hexw = clean_groups(tail(a, w), 1, hex_digits);
    const std::string bin = fill("hex_bin", 4 * n, [&](char* out) { return engine::hex_bin(ta.get(), out, w); });
    if (4 * n <= 128) FUZZ_CHECK(bin == fixed(parse(hexw, 16), 2, 4 * n), "hex_bin(%s, %d) gave %s", show(a).c_str(), w, bin.c_str());
    const Text tbin(bin);
    FUZZ_CHECK(fill("bin_hex", w, [&](char* out) { return engine::bin_hex(tbin.get(), out, w); }) == upper(hexw),
               "bin_hex does not undo hex_bin at %d", w);

    // Octal to binary: w bits from the last ceil(w/3) characters, the value
    // modulo 2^w.
    const int d = (n + 2) / 3;
    const std::string octd = clean_groups(tail(a, d), 1, oct_digits);
    const std::string ob = fill("oct_bin", w, [&](char* out) { return engine::oct_bin(ta.get(), out, w); });
    FUZZ_CHECK(ob == fixed(parse(octd, 8) & mask(n), 2, w), "oct_bin(%s, %d) gave %s", show(a).c_str(), w,
               ob.c_str());

    const std::string ex = fill("bin_extract", w, [&](char* out) { return engine::bin_extract(ta.get(), out, w); });
    FUZZ_CHECK(ex == tail(a, w), "bin_extract(%s, %d)", show(a).c_str(), w);
}

// ---- Complement arithmetic -----------------------------------------------------------

bool is_bit(char c) { return c == '0' || c == '1'; }

void complements(const std::string& a, int w) {
    const Text ta(a);
    const int n = std::max(w, 0);
    const std::string pa = tail(a, n);

    // Signed decimal text to a pattern: the magnitude's value modulo 2^32
    // (str_int), negated in 1s or 2s complement; above 32 digits the sign.
    const bool minus = !a.empty() && a[0] == '-';
    const bool sign = minus || (!a.empty() && a[0] == '+');
    const u128 m = str_int_model(sign ? a.substr(1) : a) & mask(32);
    const u128 ones = minus ? ~m : m, twos = minus ? u128{0} - m : m;
    FUZZ_CHECK(fill("ones_comp", w, [&](char* out) { return engine::ones_comp(ta.get(), w, out, 32); }) ==
                   fixed(ones & mask(n), 2, w),
               "ones_comp(%s, %d)", show(a).c_str(), w);
    FUZZ_CHECK(fill("twos_comp", w, [&](char* out) { return engine::twos_comp(ta.get(), w, out, 32); }) ==
                   fixed(twos & mask(n), 2, w),
               "twos_comp(%s, %d)", show(a).c_str(), w);

    // A pattern back to its value: the last w digits at most, sign-extended
    // from their first; nothing is stored unless that first is a digit.
    const std::string t = a.size() > static_cast<std::size_t>(n) ? a.substr(a.size() - static_cast<std::size_t>(n)) : a;
    const struct {
        const char* name;
        engine::Value* (*f)(const char*, engine::Value*, int, int);
        bool twos;
    } rows[] = {{"ones_comp_dec", engine::ones_comp_dec, false}, {"twos_comp_dec", engine::twos_comp_dec, true}};
    for (const auto& r : rows) {
        const int untouched = -424242;
        engine::Value value{};
        value.limb[0] = static_cast<std::uint32_t>(untouched);
        FUZZ_CHECK(r.f(ta.get(), &value, w, 32) == &value, "%s did not return its pointer", r.name);
        FUZZ_CHECK(r.f(ta.get(), nullptr, w, 32) == nullptr, "%s without a pointer", r.name);
        const int v = static_cast<int>(value.limb[0]);
        if (n == 0 || t.empty() || !is_bit(t[0])) {
            FUZZ_CHECK(v == untouched, "%s(%s, %d) stored %d", r.name, show(a).c_str(), w, v);
        } else if (only(t, bin_digits)) {
            const int bits = static_cast<int>(t.size());
            const u128 p = parse(t, 2);
            const int want = low32(r.twos ? twos_value(p, bits) : ones_value(p, bits));
            FUZZ_CHECK(v == want, "%s(%s, %d) gave %d, not %d", r.name, show(a).c_str(), w, v, want);
        }
    }
}

// ---- Values of any width --------------------------------------------------------------
// The routines that hold a Value, at a width of the input's choosing (out of
// range too: it counts as the nearest of 0 to max_bits) against big integers.

using model::Big;

constexpr engine::Limb canary = 0x5AC3E1F7u;

engine::Value canaries() {
    engine::Value v;
    std::fill(std::begin(v.limb), std::end(v.limb), canary);
    return v;
}

// A value handed back at `bits` bits: nothing written beyond the width's
// limbs nor above the width in the top one; its value.
Big handed_back(const char* name, const engine::Value& v, int bits) {
    const std::size_t n = (static_cast<std::size_t>(bits) + 31) / 32;
    for (std::size_t i = n; i < static_cast<std::size_t>(engine::max_limbs); ++i)
        FUZZ_CHECK(v.limb[i] == canary, "%s wrote limb %zu at %d bits", name, i, bits);
    if (bits % 32 != 0) FUZZ_CHECK(v.limb[n - 1] >> (bits % 32) == 0, "%s left bits above %d", name, bits);
    return model::from_limbs(v.limb, n);
}

// What str_int weighs a character with: its code minus 48, digit or not.
int char_weight(char c) { return static_cast<signed char>(c) - 48; }

void values_of_any_width(const std::string& a, int width, int count, const engine::Value& value) {
    const Text ta(a);
    const int bits = std::clamp(width, 0, engine::max_bits);
    const std::size_t n = (static_cast<std::size_t>(bits) + 31) / 32;
    const int len = std::max(count, 0);

    // Parsers: str_int weighs every character its code minus 48; the
    // positional readers give a non-digit no weight but its place.
    engine::Value v = canaries();
    FUZZ_CHECK(&engine::str_int(ta.get(), width, v) == &v, "str_int did not return its value");
    const Big dec = model::wrap(model::big_horner(a, 10, char_weight), bits);
    FUZZ_CHECK(handed_back("str_int", v, bits) == dec, "str_int(%s) at %d bits", show(a).c_str(), width);
    const struct { const char* name; engine::Value& (*f)(const char*, int, engine::Value&); unsigned base; } readers[] = {
        {"bin_dec", engine::bin_dec, 2}, {"oct_dec", engine::oct_dec, 8}, {"hex_dec", engine::hex_dec, 16}};
    for (const auto& r : readers) {
        v = canaries();
        FUZZ_CHECK(&r.f(ta.get(), width, v) == &v, "%s did not return its value", r.name);
        FUZZ_CHECK(handed_back(r.name, v, bits) == model::wrap(model::big_parse(a, r.base), bits), "%s(%s) at %d bits",
                   r.name, show(a).c_str(), width);
    }

    // Formatting: the value's limbs beyond the width are never read (they
    // hold the canary), nor its bits above the width.
    engine::Value in = canaries();
    for (std::size_t i = 0; i < n; ++i) in.limb[i] = value.limb[i];
    const Big x = model::wrap(model::from_limbs(value.limb, n), bits);
    const struct { const char* name; char* (*f)(const engine::Value&, int, char*, int); unsigned base; } writers[] = {
        {"dec_bin", engine::dec_bin, 2}, {"dec_oct", engine::dec_oct, 8}, {"dec_hex", engine::dec_hex, 16}};
    for (const auto& r : writers) {
        const std::string got = fill(r.name, count, [&](char* out) { return r.f(in, count, out, width); });
        FUZZ_CHECK(got == model::big_fixed(x, r.base, count), "%s(%s, %d) at %d bits gave %s", r.name,
                   x.str().c_str(), count, width, got.c_str());
    }
    for (const bool is_signed : {false, true}) {
        const std::string want = (is_signed && bits > 0 ? model::big_twos_value(x, bits) : x).str();
        // The decimal text needs at most max_dec_size characters.
        Buffer out(static_cast<std::size_t>(engine::max_dec_size));
        FUZZ_CHECK(engine::value_dec(in, width, is_signed, out.get()) == out.get(), "value_dec did not return its buffer");
        FUZZ_CHECK(out.terminated() && out.text() == want, "value_dec(%s, %d, %d) gave %s", x.str().c_str(), width,
                   is_signed, out.text().c_str());
    }

    // Signed decimal to a pattern of len digits: the magnitude modulo
    // 2^width, negated; above the width every digit is the sign.
    const bool minus = !a.empty() && a[0] == '-';
    const bool sign = minus || (!a.empty() && a[0] == '+');
    const Big m = model::wrap(model::big_horner(sign ? a.substr(1) : a, 10, char_weight), bits);
    const Big ones = model::wrap(minus ? model::big_mask(len) - m : m, len);
    const Big twos = model::wrap(minus ? Big(-m) : m, len);
    FUZZ_CHECK(fill("ones_comp", count, [&](char* out) { return engine::ones_comp(ta.get(), count, out, width); }) ==
                   model::big_fixed(ones, 2, len),
               "ones_comp(%s, %d) at %d bits", show(a).c_str(), count, width);
    FUZZ_CHECK(fill("twos_comp", count, [&](char* out) { return engine::twos_comp(ta.get(), count, out, width); }) ==
                   model::big_fixed(twos, 2, len),
               "twos_comp(%s, %d) at %d bits", show(a).c_str(), count, width);

    // A pattern back to its value: its last len digits at most, the first
    // the sign; nothing is stored unless that first is a binary digit.
    const std::string t = a.size() > static_cast<std::size_t>(len) ? a.substr(a.size() - static_cast<std::size_t>(len)) : a;
    const struct { const char* name; engine::Value* (*f)(const char*, engine::Value*, int, int); bool twos; } rows[] = {
        {"ones_comp_dec", engine::ones_comp_dec, false}, {"twos_comp_dec", engine::twos_comp_dec, true}};
    for (const auto& r : rows) {
        v = canaries();
        FUZZ_CHECK(r.f(ta.get(), &v, count, width) == &v, "%s did not return its pointer", r.name);
        FUZZ_CHECK(r.f(ta.get(), nullptr, count, width) == nullptr, "%s without a pointer", r.name);
        if (len == 0 || t.empty() || !is_bit(t[0])) {
            FUZZ_CHECK(std::count(std::begin(v.limb), std::end(v.limb), canary) == engine::max_limbs,
                       "%s(%s, %d) stored at %d bits", r.name, show(a).c_str(), count, width);
            continue;
        }
        const Big got = handed_back(r.name, v, bits);
        if (!only(t, bin_digits)) continue;
        const int digits = static_cast<int>(t.size());
        const Big p = model::big_parse(t, 2);
        const Big want = model::wrap(r.twos ? model::big_twos_value(p, digits) : model::big_ones_value(p, digits), bits);
        FUZZ_CHECK(got == want, "%s(%s, %d) at %d bits", r.name, show(a).c_str(), count, width);
    }
}

// ---- Refinement filters -----------------------------------------------------------

void filters(const std::string& a) {
    const Text ta(a);
    const struct { const char* name; char* (*f)(const char*, char*); std::size_t keep; const std::string& allowed; } rows[] = {
        {"bin_refine", engine::bin_refine, 0, bin_digits},
        {"dec_refine", engine::dec_refine, 0, dec_digits},
        {"dec_refine_signed", engine::dec_refine_signed, 1, dec_digits},
        {"oct_refine", engine::oct_refine, 0, oct_digits},
        {"hex_refine", engine::hex_refine, 0, hex_digits},
        {"C_hex_refine", engine::C_hex_refine, 2, hex_digits},
    };
    for (const auto& r : rows) {
        std::string want = a.substr(0, std::min(r.keep, a.size()));
        for (std::size_t i = want.size(); i < a.size(); ++i)
            if (r.allowed.find(a[i]) != std::string::npos) want += a[i];
        Buffer dst(a.size() + 1);
        FUZZ_CHECK(r.f(ta.get(), dst.get()) == dst.get(), "%s did not return its buffer", r.name);
        FUZZ_CHECK(dst.terminated() && dst.text() == want, "%s(%s) gave %s", r.name, show(a).c_str(),
                   show(dst.text()).c_str());
    }
}

// ---- Floating point ------------------------------------------------------------------

engine::FloatFormat engine_format(const fmodel::Format& f) {
    static constexpr engine::Specials specials[] = {engine::Specials::ieee, engine::Specials::nan_only, engine::Specials::none};
    return {f.exp_bits, f.frac_bits, specials[static_cast<int>(f.specials)], f.explicit_one, f.sign, f.subnormals};
}

const char* read_name(engine::FloatRead r) {
    static const char* const names[] = {"exact", "rounded", "empty", "invalid", "overflow", "no_nan", "not_positive"};
    const int i = static_cast<int>(r);
    return i >= 0 && i < 7 ? names[i] : "no reading";
}

// dec_float of a text in a format: the reading, and the pattern it wrote
// (nothing beyond the format's bits, and nothing at all unless it read a number).
std::pair<engine::FloatRead, Big> dec_float_of(const std::string& text, const fmodel::Format& f) {
    const Text t(text);
    engine::Value v = canaries();
    const engine::FloatRead r = engine::dec_float(t.get(), engine_format(f), v);
    if (r != engine::FloatRead::exact && r != engine::FloatRead::rounded) {
        FUZZ_CHECK(std::count(std::begin(v.limb), std::end(v.limb), canary) == engine::max_limbs,
                   "dec_float(%s) in %s wrote a pattern on %s", show(text.substr(0, 200)).c_str(), f.mode, read_name(r));
        return {r, 0};
    }
    return {r, handed_back("dec_float", v, fmodel::bits(f))};
}

engine::FloatRead read_of(const fmodel::Reading& r) {
    switch (r.error) {
        case 1: return engine::FloatRead::empty;
        case 2: return engine::FloatRead::invalid;
        case 3: return engine::FloatRead::overflow;
        default: return r.rounded ? engine::FloatRead::rounded : engine::FloatRead::exact;
    }
}

// A text read as the model reads it.
void float_reading(const std::string& text) {
    for (const fmodel::Format& f : fmodel::formats) {
        const auto [got, pattern] = dec_float_of(text, f);
        const fmodel::Reading want = fmodel::read(f, "dec", text);
        // The model's error 3 is any of the reasons a number has no pattern.
        const bool refused = want.error == 3 && (got == engine::FloatRead::no_nan || got == engine::FloatRead::not_positive);
        FUZZ_CHECK(got == read_of(want) || refused, "dec_float(%s) in %s: %s, not %s", show(text.substr(0, 200)).c_str(),
                   f.mode, read_name(got), read_name(read_of(want)));
        if (want.error == 0)
            FUZZ_CHECK(pattern == want.pattern, "dec_float(%s) in %s gave %s, not %s", show(text.substr(0, 200)).c_str(),
                       f.mode, pattern.str(0, std::ios_base::hex).c_str(), want.pattern.str(0, std::ios_base::hex).c_str());
    }
}

// A pattern of a format (the value's low bits; bits above the format's in
// its top limb, limbs beyond it canaries): its class, its exact and
// shortest texts in buffers of exactly their sizes. Both read back; up to
// binary64 (whose longest text has 1077 characters) they are the model's.
void float_writing(const engine::Value& value) {
    for (const fmodel::Format& f : fmodel::formats) {
        const int n = fmodel::bits(f);
        engine::Value v = canaries();
        for (int i = 0; i < (n + 31) / 32; ++i) v.limb[i] = value.limb[i];
        const Big pattern = model::wrap(model::from_limbs(v.limb, static_cast<std::size_t>((n + 31) / 32)), n);
        const std::string hex = pattern.str(0, std::ios_base::hex);
        int exponent = 0;
        const engine::FloatClass cls = engine::float_class(v, engine_format(f), &exponent);
        FUZZ_CHECK(static_cast<int>(cls) == static_cast<int>(fmodel::class_of(f, pattern)) &&
                       exponent == fmodel::exponent_of(f, pattern),
                   "float_class of %s in %s: %d, exponent %d", hex.c_str(), f.mode, static_cast<int>(cls), exponent);

        Buffer exact(static_cast<std::size_t>(engine::exact_chars(engine_format(f))) + 1);
        FUZZ_CHECK(engine::float_exact(v, engine_format(f), exact.get()) == exact.get() && exact.terminated(),
                   "float_exact of %s in %s: its buffer", hex.c_str(), f.mode);
        Buffer shortest(static_cast<std::size_t>(engine::shortest_size));
        FUZZ_CHECK(engine::float_shortest(v, engine_format(f), shortest.get()) == shortest.get() && shortest.terminated(),
                   "float_shortest of %s in %s: its buffer", hex.c_str(), f.mode);
        if (f.exp_bits <= 11) {
            FUZZ_CHECK(exact.text() == fmodel::exact_text(f, pattern), "float_exact of %s in %s: %s", hex.c_str(), f.mode,
                       exact.text().c_str());
            FUZZ_CHECK(shortest.text() == fmodel::shortest(f, pattern), "float_shortest of %s in %s: %s, not %s",
                       hex.c_str(), f.mode, shortest.text().c_str(), fmodel::shortest(f, pattern).c_str());
        }
        // "NaN" reads as the default NaN; x87's refused encodings read back as
        // the canonical pattern of their value.
        if (cls == engine::FloatClass::nan || cls > engine::FloatClass::nan) continue;
        // binary128's extremes have thousands of digits: those are read back
        // by the unit tests, a few, rather than at every input here.
        if (exact.text().size() <= 1100) {
            const auto [from_exact, p1] = dec_float_of(exact.text(), f);
            FUZZ_CHECK(from_exact == engine::FloatRead::exact && p1 == pattern,
                       "float_exact of %s in %s does not read back: %s", hex.c_str(), f.mode, read_name(from_exact));
        }
        const auto [from_shortest, p2] = dec_float_of(shortest.text(), f);
        FUZZ_CHECK((from_shortest == engine::FloatRead::exact || from_shortest == engine::FloatRead::rounded) && p2 == pattern,
                   "float_shortest of %s in %s: %s does not read back", hex.c_str(), f.mode, shortest.text().c_str());
    }
}

// A value width or digit count of two bytes: -1 to 4198 (around 0 to
// max_bits and a little beyond), or INT_MIN; a width may also be INT_MAX
// (a count that large would ask for a buffer of 2 GB).
int wide_width(fuzz::Reader& in, bool may_be_max) {
    const unsigned low = in.byte();
    const unsigned raw = low | unsigned{in.byte()} << 8;
    if (raw == 0xFFFFu) return INT_MIN;
    if (raw == 0xFFFEu && may_be_max) return INT_MAX;
    return static_cast<int>(raw % 4200u) - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Reader in(data, size);
    const auto wb = static_cast<std::int8_t>(in.byte());
    const int w = wb == INT8_MIN ? INT_MIN : wb;  // widths -127 to 127, and INT_MIN
    in.byte();  // once a carry: kept so that the corpus reads as before
    const std::uint32_t value = in.u32();
    const std::string a = in.text();
    const std::string b = in.text();
    // Then, when the input goes on, a value width, a digit count, a repeat
    // count of text a (so that a short input reaches the texts of wide
    // values) and the value's limbs; an input that stops before has them at
    // the width w, text a once.
    const bool more = !in.empty();
    const int width = more ? wide_width(in, true) : w;
    const int count = more ? wide_width(in, false) : w;
    std::string long_a;
    for (unsigned k = more ? 1u + in.byte() : 1u; k > 0 && long_a.size() < 4500; --k) long_a += a;
    engine::Value wide;
    for (engine::Limb& limb : wide.limb) limb = in.u32();

    characters(a, value);
    signs_and_decimal(a, b);
    fixed_width(value, w);
    comparison("dec_compare", engine::dec_compare, a, b, w, dec_digits, 10);
    comparison("oct_compare", engine::oct_compare, a, b, w, oct_digits, 8);
    comparison("hex_compare", engine::hex_compare, a, b, w, hex_digits, 16);
    comparison("bin_compare", engine::bin_compare, a, b, w, bin_digits, 2);
    validators_and_values(a);
    regrouping(a, w);
    complements(a, w);
    values_of_any_width(long_a, width, count, wide);
    filters(a);
    float_reading(a);
    float_reading(b);
    if (more) float_reading(long_a);
    float_writing(wide);
    return 0;
}
