// A number in a float mode: decimal input read to the nearest value of the
// format, other input taken as the pattern itself; the results show the
// pattern in the other bases and its value, shortest and exact.
#include <charconv>
#include <cstddef>
#include <cstring>

#include "controller/internal_conversion.h"
#include "engine/engine.h"

namespace controller {

namespace {

using engine::FloatFormat;
using engine::Value;

// Whether a text of digits of 2^digit_bits (leading zeros allowed, "0x"
// gone) holds no more than `bits` significant bits.
bool fits(const char* digits, int digit_bits, int bits) {
    while (*digits == '0') ++digits;
    const int n = static_cast<int>(std::strlen(digits));
    if (n == 0) return true;
    const int top_bits = bits - digit_bits * (n - 1);  // what the leading digit may use
    if (top_bits <= 0) return false;
    if (top_bits >= digit_bits) return true;
    const int lead = engine::char_num_hex(digits[0]);
    return lead < (1 << top_bits);
}

// The pattern of bin, oct or hex input, as unsigned input is classified
// (0x01, 0x04, 0x02), and 0x03 for a pattern wider than the format: nothing
// is cut off.
Error read_pattern(Base base, const char* text, bool prefixes, int bits, Value& v) {
    const char* digits = text;
    const Error e = pattern_error(base, text, prefixes, &digits);
    if (e != Error::none) return e;
    const int digit_bits = base == Base::bin ? 1 : base == Base::oct ? 3 : 4;
    if (!fits(digits, digit_bits, bits)) return Error::out_of_range;
    switch (base) {
        case Base::bin: engine::bin_dec(digits, bits, v); break;
        case Base::oct: engine::oct_dec(digits, bits, v); break;
        default: engine::hex_dec(digits, bits, v); break;
    }
    return Error::none;
}

// The hexadecimal text of binary digits without their leading zeros, "0x" in
// front ("0x0" for none).
void hex_of_bits(const char* bin, char* out) {
    char hex[sizeof FloatReading::payload];
    const int n = (static_cast<int>(std::strlen(bin)) + 3) / 4;
    engine::bin_hex(bin, hex, n);
    const char* p = hex;
    while (p[0] == '0' && p[1] != '\0') ++p;
    out[0] = '0';
    out[1] = 'x';
    std::memcpy(out + 2, p, std::strlen(p) + 1);
}

void read_fields(const Value& v, FloatFormat f, bool exact, FloatReading& r) {
    char bin[engine::bits(engine::widest_float) + 1];
    const int bits = engine::bits(f);
    engine::dec_bin(v, bits, bin, bits);
    r.cls = engine::float_class(v, f, &r.exponent);
    r.negative = bin[0] == '1';
    std::memcpy(r.exponent_bits, bin + 1, static_cast<std::size_t>(f.exp_bits));
    r.exponent_bits[f.exp_bits] = '\0';
    const char* fraction = bin + 1 + f.exp_bits;
    std::memcpy(r.fraction_bits, fraction, static_cast<std::size_t>(f.frac_bits) + 1);
    r.quiet = r.cls == engine::FloatClass::nan && fraction[0] == '1';
    r.payload[0] = '\0';
    if (r.cls == engine::FloatClass::nan) hex_of_bits(fraction + 1, r.payload);
    engine::float_shortest(v, f, r.shortest);
    r.exact[0] = '\0';
    if (exact) engine::float_exact(v, f, r.exact);
}

}  // namespace

namespace {

// The pattern with the given exponent field and fraction (its low bits set
// to `fraction_ones` ones), sign clear.
Value pattern_of(FloatFormat f, unsigned exponent_field, int fraction_ones) {
    Value v;
    const int bits = engine::bits(f);
    for (int i = 0; i < (bits + engine::limb_bits - 1) / engine::limb_bits; ++i) v.limb[i] = 0;
    auto set = [&v](int bit) { v.limb[bit / engine::limb_bits] |= engine::Limb{1} << (bit % engine::limb_bits); };
    for (int b = 0; b < fraction_ones; ++b) set(b);
    for (int b = 0; b < f.exp_bits; ++b)
        if ((exponent_field >> b) & 1u) set(f.frac_bits + b);
    return v;
}

}  // namespace

Error float_number(const Settings& s, const char* text, Value& v, bool& rounded) {
    const FloatFormat f = format_of(s.mode);
    rounded = false;
    if (s.base != Base::dec) return read_pattern(s.base, text, s.prefixes, engine::bits(f), v);
    switch (engine::dec_float(text, f, v)) {
        case engine::FloatRead::empty: return Error::empty;
        case engine::FloatRead::invalid: return Error::invalid;
        case engine::FloatRead::overflow: return Error::out_of_range;
        case engine::FloatRead::rounded: rounded = true; break;
        case engine::FloatRead::exact: break;
    }
    return Error::none;
}

Error run_float(const Settings& s, const Length& l, const char* text, char (&r)[3][result_size], FloatReading& reading) {
    const FloatFormat f = format_of(s.mode);
    const int bits = engine::bits(f);
    Value v;
    reading.rounded = false;
    if (s.base == Base::dec) {
        switch (engine::dec_float(text, f, v)) {
            case engine::FloatRead::empty: return Error::empty;
            case engine::FloatRead::invalid: return Error::invalid;
            case engine::FloatRead::overflow: return Error::out_of_range;
            case engine::FloatRead::rounded: reading.rounded = true; break;
            case engine::FloatRead::exact: break;
        }
    } else {
        const Error e = read_pattern(s.base, text, s.prefixes, bits, v);
        if (e != Error::none) return e;
    }
    read_fields(v, f, s.exact, reading);
    reading.limit[0] = '\0';
    const bool under = reading.cls == engine::FloatClass::zero || reading.cls == engine::FloatClass::subnormal;
    if (reading.rounded && under)
        engine::float_shortest(reading.cls == engine::FloatClass::zero ? pattern_of(f, 0, 1) : pattern_of(f, 1, 0), f,
                               reading.limit);
    for (int box = 1; box <= 3; ++box) {
        char* out = r[box - 1];
        switch (box_base(s.base, box)) {
            case Base::dec: std::memcpy(out, reading.shortest, std::strlen(reading.shortest) + 1); break;
            case Base::bin: engine::dec_bin(v, l.len, out, bits); break;
            case Base::oct: engine::dec_oct(v, l.l_oct, out, bits); break;
            case Base::hex:
                engine::dec_hex(v, l.l_hex, out, bits);
                apply_hex_options(s, out);
                break;
        }
    }
    return Error::none;
}


void float_ranges(Mode m, FloatRanges& r) {
    const FloatFormat f = format_of(m);
    const unsigned top = (1u << f.exp_bits) - 2;  // the largest finite exponent field
    const Value max = pattern_of(f, top, f.frac_bits);
    const Value min_normal = pattern_of(f, 1, 0);
    const Value min_subnormal = pattern_of(f, 0, 1);
    engine::float_shortest(max, f, r.max_shortest);
    engine::float_exact(max, f, r.max_exact);
    engine::float_shortest(min_normal, f, r.min_normal_shortest);
    engine::float_exact(min_normal, f, r.min_normal_exact);
    engine::float_shortest(min_subnormal, f, r.min_subnormal_shortest);
    engine::float_exact(min_subnormal, f, r.min_subnormal_exact);
    // p log10(2), with 30103 / 100000 a hair above log10(2): p * log10(2) is
    // never a whole number for these p, so the floors agree.
    const int p = f.frac_bits + 1;
    r.precision_bits = p;
    r.digits_min = (p - 1) * 30103 / 100000;
    r.digits_max = p * 30103 / 100000 + 2;
}

const char* error_summary(const Conversion& c, char (&buf)[summary_size]) {
    Settings s;
    s.base = c.base();
    s.mode = c.mode;
    s.length = c.word;
    return error_summary(c.error, s, buf);
}

const char* error_summary(Error e, const Settings& s, char (&buf)[summary_size]) {
    if (!is_float(s.mode)) return error_summary(e, length_of(s.length).word, buf);
    std::size_t used = 0;
    const auto add = [&buf, &used](const char* part) {
        const std::size_t n = strnlen(part, summary_size - 1 - used);
        std::memcpy(buf + used, part, n);
        used += n;
        buf[used] = '\0';
    };
    const char* format = name_of(s.mode).status;
    const bool decimal = s.base == Base::dec;
    switch (e) {
        case Error::invalid:
            if (!decimal) break;
            return "a decimal number is digits with at most one point, a sign and an exponent (-1.5e-7), "
                   "or inf, infinity or nan";
        case Error::out_of_range:
            if (decimal) {
                // Named exactly while that is a short integer (65504, not
                // binary16's shortest 65500), else by its shortest text.
                const FloatFormat f = format_of(s.mode);
                const Value max = pattern_of(f, (1u << f.exp_bits) - 2, f.frac_bits);
                char largest[engine::max_exact_size];
                if (std::strlen(engine::float_exact(max, f, largest)) > 21) engine::float_shortest(max, f, largest);
                add("the number is too big for ");
                add(format);
                add(": its largest finite value is ");
                add(largest);
            } else {
                char bits[8];
                *std::to_chars(bits, bits + sizeof bits - 1, engine::bits(format_of(s.mode))).ptr = '\0';
                add("the pattern has more than the ");
                add(bits);
                add(" bits of ");
                add(format);
            }
            return buf;
        case Error::sign: return "the pattern is signed: in a float mode only decimal input takes a sign";
        default: break;
    }
    return error_summary(e, length_of(0, s.mode).word, buf);
}

}  // namespace controller
