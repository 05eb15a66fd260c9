// A number in a float mode: decimal input read to the nearest value of the
// format, other input taken as the pattern itself; the results show the
// pattern in the other bases and its value, shortest and exact.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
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
    // Plain hexadecimal digits, the usual pattern, are valid as they stand:
    // one pass says so without the full verdict.
    if (base != Base::hex || text[0] == '\0' || !engine::is_valid_hex(text)) {
        const Error e = pattern_error(base, text, prefixes, &digits);
        if (e != Error::none) return e;
    }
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

// The neighbours and make-up of a finite value, when wanted.
void read_facts(const Value& v, FloatFormat f, bool wanted, FloatReading& r) {
    static engine::FloatFacts facts;  // too big for the page's small stack
    r.finite = wanted && engine::float_facts(v, f, facts);
    r.next_up[0] = r.next_down[0] = r.significand[0] = '\0';
    if (!r.finite) return;
    engine::value_dec(facts.significand, engine::precision(f), false, r.significand);
    r.scale = facts.scale;
    if (facts.has_up) engine::float_shortest(facts.up, f, r.next_up);
    if (facts.has_down) engine::float_shortest(facts.down, f, r.next_down);
    r.gap_up = facts.gap_up;
    r.gap_down = facts.gap_down;
    r.gap_up_finite = facts.has_up && facts.gap_up_finite;
    r.gap_down_finite = facts.has_down && facts.gap_down_finite;
}

// The pattern's binary digits are left in bin (bits(f) + 1 characters) for
// the binary box.
void read_fields(const Value& v, FloatFormat f, const Settings& s, FloatReading& r, char* bin) {
    const int bits = engine::bits(f);
    engine::dec_bin(v, bits, bin, bits);
    r.cls = engine::float_class(v, f, &r.exponent);
    const char* at = bin;
    r.negative = f.sign && *at++ == '1';
    std::memcpy(r.exponent_bits, at, static_cast<std::size_t>(f.exp_bits));
    r.exponent_bits[f.exp_bits] = '\0';
    // The field (at most 15 bits) read from the pattern's limbs: the one or
    // two holding it taken as one word.
    const auto low = static_cast<std::size_t>(f.frac_bits + (f.explicit_one ? 1 : 0));
    const std::size_t i = low / engine::limb_bits;
    std::uint64_t w = v.limb[i];
    if ((i + 1) * engine::limb_bits < static_cast<std::size_t>(bits)) w |= std::uint64_t{v.limb[i + 1]} << engine::limb_bits;
    r.field = static_cast<unsigned>(w >> (low % engine::limb_bits)) & ((1u << f.exp_bits) - 1);
    at += f.exp_bits;
    r.integer_bit[0] = f.explicit_one ? *at++ : '\0';
    r.integer_bit[1] = '\0';
    const char* fraction = at;
    std::memcpy(r.fraction_bits, fraction, static_cast<std::size_t>(f.frac_bits) + 1);
    const bool kinds = r.cls == engine::FloatClass::nan && f.specials == engine::Specials::ieee;
    r.quiet = kinds && fraction[0] == '1';
    r.payload[0] = '\0';
    if (kinds) hex_of_bits(fraction + 1, r.payload);
    engine::float_shortest(v, f, r.shortest);
    engine::float_hex(v, f, r.hex);
    r.exact[0] = '\0';
    if (s.exact) engine::float_exact(v, f, r.exact);
    read_facts(v, f, s.facts, r);
}

// The error of a decimal text that the format has no pattern for.
Error read_error(engine::FloatRead read, bool& rounded) {
    switch (read) {
        case engine::FloatRead::empty: return Error::empty;
        case engine::FloatRead::invalid: return Error::invalid;
        case engine::FloatRead::overflow:
        case engine::FloatRead::no_nan:
        case engine::FloatRead::not_positive: return Error::out_of_range;
        case engine::FloatRead::rounded: rounded = true; break;
        case engine::FloatRead::exact: break;
    }
    return Error::none;
}

// A limit of the format; the least normal value for the least subnormal
// of a format without subnormals.
Value bound(FloatFormat f, engine::FloatBound b) {
    Value v;
    if (!engine::float_bound(f, b, v)) engine::float_bound(f, engine::FloatBound::least_normal, v);
    return v;
}

}  // namespace

Error float_number(const Settings& s, const char* text, Value& v, bool& rounded, engine::FloatRead& read) {
    const FloatFormat f = format_of(s.mode);
    rounded = false;
    read = engine::FloatRead::exact;
    if (s.base != Base::dec) return read_pattern(s.base, text, s.prefixes, engine::bits(f), v);
    read = engine::dec_float(text, f, v);
    return read_error(read, rounded);
}

Error run_float(const Settings& s, const Length& l, const char* text, char (&r)[3][result_size], FloatReading& reading) {
    const FloatFormat f = format_of(s.mode);
    const int bits = engine::bits(f);
    Value v;
    reading.rounded = false;
    reading.refusal = engine::FloatRead::exact;
    if (s.base == Base::dec) {
        reading.refusal = engine::dec_float(text, f, v);
        const Error e = read_error(reading.refusal, reading.rounded);
        if (e != Error::none) return e;
    } else {
        const Error e = read_pattern(s.base, text, s.prefixes, bits, v);
        if (e != Error::none) return e;
    }
    char bin[engine::bits(engine::widest_float) + 1];
    read_fields(v, f, s, reading, bin);
    reading.limit[0] = '\0';
    const bool under = reading.cls == engine::FloatClass::zero || reading.cls == engine::FloatClass::subnormal;
    if (reading.rounded && under)
        engine::float_shortest(bound(f, reading.cls == engine::FloatClass::zero ? engine::FloatBound::least_subnormal
                                                                                : engine::FloatBound::least_normal),
                               f, reading.limit);
    for (int box = 1; box <= 3; ++box) {
        char* out = r[box - 1];
        switch (box_base(s.base, box)) {
            case Base::dec: std::memcpy(out, reading.shortest, std::strlen(reading.shortest) + 1); break;
            case Base::bin:
                // Usually the pattern's own digits, already written.
                if (l.len == bits)
                    std::memcpy(out, bin, static_cast<std::size_t>(bits) + 1);
                else
                    engine::dec_bin(v, l.len, out, bits);
                break;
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
    const Value max = bound(f, engine::FloatBound::largest);
    const Value min_normal = bound(f, engine::FloatBound::least_normal);
    Value min_subnormal;
    r.subnormals = engine::float_bound(f, engine::FloatBound::least_subnormal, min_subnormal);
    engine::float_shortest(max, f, r.max_shortest);
    engine::float_exact(max, f, r.max_exact);
    engine::float_shortest(min_normal, f, r.min_normal_shortest);
    engine::float_exact(min_normal, f, r.min_normal_exact);
    r.min_subnormal_shortest[0] = r.min_subnormal_exact[0] = '\0';
    if (r.subnormals) {
        engine::float_shortest(min_subnormal, f, r.min_subnormal_shortest);
        engine::float_exact(min_subnormal, f, r.min_subnormal_exact);
    }
    // Machine epsilon, 2^-frac_bits: a value of every format.
    char text[16] = "0x1p-";
    *std::to_chars(text + 5, text + sizeof text - 1, f.frac_bits).ptr = '\0';
    Value epsilon;
    engine::dec_float(text, f, epsilon);
    engine::float_shortest(epsilon, f, r.epsilon_shortest);
    engine::float_exact(epsilon, f, r.epsilon_exact);
    // p log10(2), with 30103 / 100000 a hair above log10(2): p * log10(2) is
    // never a whole number for these p, so the floors agree.
    const int p = f.frac_bits + 1;
    r.precision_bits = p;
    r.digits_min = (p - 1) * 30103 / 100000;
    r.digits_max = p * 30103 / 100000 + 2;
}

const char* error_summary(const Conversion& c, char (&buf)[summary_size]) {
    if (c.error == Error::out_of_range && c.is_float()) {
        const char* format = name_of(c.mode).status;
        switch (c.reading.refusal) {
            case engine::FloatRead::no_nan:
                std::snprintf(buf, summary_size, "%s has no NaN: every pattern is a number", format);
                return buf;
            case engine::FloatRead::not_positive:
                std::snprintf(buf, summary_size, "%s holds only positive values, powers of two from 2^-127 to 2^127",
                              format);
                return buf;
            default: break;
        }
    }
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
                const Value max = bound(f, engine::FloatBound::largest);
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
