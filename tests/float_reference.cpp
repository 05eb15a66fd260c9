// The float reference: the tests' float model (float_model.h) as a program,
// for the tests that cannot link MPFR (the Windows and web builds) and for
// the tests of qns and the page. Native builds only.
//
// Requests on standard input, one a line, fields separated by one space;
// each answered by one line, fields separated by tabs, flushed:
//   read MODE BASE HEXTEXT   error N | ok PATTERN SHORTEST EXACT ROUNDING CLASS SIGN EXPONENT FRACTION NAN PAYLOAD
//   ranges MODE              MAX_SHORTEST MAX_EXACT MIN_NORMAL_SHORTEST MIN_NORMAL_EXACT
//                            MIN_SUBNORMAL_SHORTEST MIN_SUBNORMAL_EXACT PRECISION_BITS DIGITS_MIN DIGITS_MAX
//   cases MODE SEED COUNT    COUNT lines BASE HEXTEXT, then "end"
//   op MODE NAME A B C       MODE NAME A B C RESULT FLAGS EXACT (patterns in
//                            hexadecimal; see fmodel::op_fields), in a mode
//                            with arithmetic
// MODE is a mode of fmodel::formats; BASE dec, bin, oct or hex; HEXTEXT
// the text's bytes in hexadecimal ("-" for none). A request it does not
// know is answered "bad" and the reason.
//
//   float_reference --table FILE SEED COUNT   every format's cases with their
//                                             answers, the ranges, 10 * COUNT
//                                             operations with theirs, and the
//                                             shortest texts of the small
//                                             formats' patterns (for the unit
//                                             tests under Wine)
//   float_reference --self-test               the model against the C library
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "float_model.h"

#ifdef QNS_HAVE_QUADMATH
#include <quadmath.h>
#endif

namespace {

using fmodel::Big;

bool is_base(const std::string& b) { return b == "dec" || b == "bin" || b == "oct" || b == "hex"; }

bool parse_number(const std::string& s, long long& v) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// One request's answer lines (without line ends).
std::vector<std::string> answer(const std::string& request) {
    const std::vector<std::string> f = fmodel::split(request, ' ');
    const fmodel::Format* format = f.size() >= 2 ? fmodel::format_named(f[1]) : nullptr;
    if (f[0] == "read" && f.size() == 4 && format && is_base(f[2]))
        return {fmodel::answer_line(*format, f[2], fmodel::from_hex_text(f[3]))};
    if (f[0] == "ranges" && f.size() == 2 && format) return {fmodel::ranges_line(*format)};
    const auto op = f.size() == 6 ? std::find(std::begin(fmodel::op_names), std::end(fmodel::op_names), f[2])
                                  : std::end(fmodel::op_names);
    if (f[0] == "op" && format && fmodel::has_arithmetic(*format) && op != std::end(fmodel::op_names)) {
        const auto pattern = [](const std::string& h) { return model::big_parse(h, 16); };
        return {fmodel::op_fields(fmodel::operate(*format, static_cast<int>(op - std::begin(fmodel::op_names)),
                                                  pattern(f[3]), pattern(f[4]), pattern(f[5])))};
    }
    long long seed = 0, count = 0;
    if (f[0] == "cases" && f.size() == 4 && format && parse_number(f[2], seed) && parse_number(f[3], count) &&
        count >= 0 && count <= 1000000) {
        std::vector<std::string> lines;
        for (const fmodel::Input& in : fmodel::cases(*format, static_cast<std::uint32_t>(seed), static_cast<int>(count)))
            lines.push_back(in.base + "\t" + fmodel::to_hex_text(in.text));
        lines.push_back("end");
        return lines;
    }
    return {"bad\tnot a request: " + request.substr(0, 80)};
}

int serve() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (const std::string& a : answer(line)) std::cout << a << '\n';
        std::cout.flush();
    }
    return 0;
}

int write_table(const std::string& path, std::uint32_t seed, int count) {
    // Written aside and renamed, so that a table is whole or not there.
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        for (const fmodel::Format& f : fmodel::formats) {
            out << "ranges\t" << f.mode << '\t' << fmodel::ranges_line(f) << '\n';
            for (const fmodel::Input& in : fmodel::cases(f, seed, count))
                out << "case\t" << f.mode << '\t' << in.base << '\t' << fmodel::to_hex_text(in.text) << '\t'
                    << fmodel::answer_line(f, in.base, in.text) << '\n';
            for (const fmodel::OpCase& o : fmodel::op_cases(f, seed, 10 * count)) out << "op\t" << fmodel::op_fields(o) << '\n';
            // A negative pattern's text is its magnitude's with a minus: each worked out once.
            std::map<Big, std::string> texts;
            for (const Big& p : fmodel::listed_patterns(f, seed)) {
                const Big magnitude = fmodel::magnitude_pattern(f, p);
                std::string& text = texts[magnitude];
                if (text.empty()) text = fmodel::shortest(f, magnitude);
                out << "shortest\t" << f.mode << '\t' << model::big_fixed(p, 16, fmodel::hex_digits(f)) << '\t'
                    << (p != magnitude ? "-" : "") << text << '\n';
            }
        }
        out << "end\n";
        if (!out) {
            std::cerr << "float_reference: cannot write " << part << '\n';
            return 1;
        }
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        std::cerr << "float_reference: cannot rename " << part << " to " << path << '\n';
        return 1;
    }
    return 0;
}

// ---- The model against the C library ---------------------------------------------------
// glibc's strtof, strtod and strtold round correctly (ties to even,
// subnormals, overflow to infinity), printf writes a long double's every
// digit, and std::to_chars writes the shortest text that reads back, the
// nearest of them. They check the model's binary32, binary64 and x87
// extended (a long double on x86); the formats share every line of it but
// their constants and policies.

int failures = 0, checks = 0;

void expect(bool ok, const std::string& what) {
    ++checks;
    if (ok) return;
    if (++failures <= 20) std::cerr << "self-test: " << what << '\n';
}

// The format's bits of x, or the value of a pattern (x87's 80 bits are a
// long double's first ten bytes on x86).
template <typename T>
Big bits_of(const fmodel::Format& f, T x) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, &x, sizeof b);
    Big p = 0;
    for (int i = fmodel::bits(f) / 8; i-- > 0;) p = p << 8 | b[i];
    return p;
}
template <typename T>
T value_of(const fmodel::Format& f, Big p) {
    unsigned char b[sizeof(T)] = {};
    for (int i = 0; i < fmodel::bits(f) / 8; ++i, p >>= 8) b[i] = static_cast<unsigned char>(p & 0xFF);
    T x;
    std::memcpy(&x, b, sizeof x);
    return x;
}

// The C library's reading of a decimal text that the model's syntax takes.
template <typename T>
fmodel::Reading c_read(const fmodel::Format& f, const std::string& text) {
    fmodel::Reading r;
    errno = 0;
    T x;
    if constexpr (sizeof(T) == sizeof(float)) x = std::strtof(text.c_str(), nullptr);
    else if constexpr (sizeof(T) == sizeof(double)) x = std::strtod(text.c_str(), nullptr);
    else x = std::strtold(text.c_str(), nullptr);
    const fmodel::Syntax s = fmodel::parse_decimal(text);
    if (std::isinf(x) && s.kind == fmodel::Syntax::number) {
        r.error = 3;
        return r;
    }
    r.pattern = bits_of(f, x);
    if (std::isnan(x)) r.pattern = fmodel::quiet_nan(f, s.value.negative);  // strtod's NaN sign and payload vary
    return r;
}

fmodel::Decimal decimal_of_text(const std::string& t) { return fmodel::parse_decimal(t).value; }

template <typename T>
void check_format(const fmodel::Format& f, std::mt19937& rng, int count) {
    // Readings: the generator's decimal cases.
    for (const fmodel::Input& in : fmodel::cases(f, rng(), count)) {
        if (in.base != "dec") continue;
        const fmodel::Syntax s = fmodel::parse_decimal(in.text);
        if (s.kind != fmodel::Syntax::number && s.kind != fmodel::Syntax::infinity && s.kind != fmodel::Syntax::nan) continue;
        const fmodel::Reading want = c_read<T>(f, in.text);
        const fmodel::Reading got = fmodel::read(f, "dec", in.text);
        expect(got.error == want.error && (got.error != 0 || got.pattern == want.pattern),
               std::string(f.mode) + " reads " + in.text.substr(0, 200) + " as " + got.pattern.str() + ", not " +
                   want.pattern.str());
    }
    // Shortest and exact texts of random finite canonical patterns.
    std::vector<char> text(20000);
    for (int i = 0; i < count; ++i) {
        Big fraction = 0;
        for (int b = 0; b < f.frac_bits; b += 32) fraction = fraction << 32 | rng();
        const unsigned field = i % 4 == 0 ? 0 : rng() % fmodel::top_field(f);  // subnormals a quarter
        const Big p = fmodel::pattern_of(f, rng() % 2 == 0, field, fraction);
        const T x = value_of<T>(f, p);
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
        const fmodel::Decimal want = decimal_of_text(std::string(buf, r.ptr));
        const fmodel::Decimal got = decimal_of_text(fmodel::shortest(f, p));
        expect(got.negative == want.negative && got.digits == want.digits && got.q == want.q,
               std::string(f.mode) + " shortest of " + p.str() + ": " + fmodel::shortest(f, p) + ", not " +
                   std::string(buf, r.ptr));
        std::snprintf(text.data(), text.size(), "%.*Lf", fmodel::bias(f) + f.frac_bits, static_cast<long double>(x));
        std::string exact = text.data();
        while (exact.back() == '0') exact.pop_back();
        if (exact.back() == '.') exact.pop_back();
        expect(fmodel::exact_text(f, p) == exact, std::string(f.mode) + " exact text of " + p.str());
    }
}

#ifdef QNS_HAVE_QUADMATH
// libquadmath's strtoflt128 rounds correctly too: the generator's binary128
// texts, thousands of digits long some of them.
void check_binary128(std::mt19937& rng) {
    const fmodel::Format& f = *fmodel::format_named("f128");
    // Except half the least subnormal exactly, which libquadmath rounds up
    // to it (glibc's strtod, newer, takes the even zero, as the model does).
    const std::string half = fmodel::decimal_of(false, 1, -16495).digits;
    for (const fmodel::Input& in : fmodel::cases(f, rng(), 1500)) {
        const fmodel::Syntax s = fmodel::parse_decimal(in.text);
        if (in.base != "dec" || s.kind != fmodel::Syntax::number || s.value.digits == half) continue;
        const __float128 x = strtoflt128(in.text.c_str(), nullptr);
        std::uint64_t half[2];
        std::memcpy(half, &x, sizeof half);
        fmodel::Reading want;
        if (isinfq(x)) want.error = 3;
        want.pattern = Big(half[1]) << 64 | Big(half[0]);
        const fmodel::Reading got = fmodel::read(f, "dec", in.text);
        expect(got.error == want.error && (got.error != 0 || got.pattern == want.pattern),
               "f128 reads " + in.text.substr(0, 200) + " as " + got.pattern.str() + ", not " + want.pattern.str());
    }
}
#endif

int self_test() {
    std::mt19937 rng(20240907u);
    check_format<float>(*fmodel::format_named("f32"), rng, 3000);
    check_format<double>(*fmodel::format_named("f64"), rng, 3000);
#if defined(__x86_64__) || defined(__i386__)
    check_format<long double>(*fmodel::format_named("f80"), rng, 400);  // values of thousands of digits: fewer
#endif
#ifdef QNS_HAVE_QUADMATH
    check_binary128(rng);
#endif

    // Values worked out by hand, for the formats the C library lacks, and
    // the layout's edges.
    const struct {
        const char* mode;
        const char* pattern;  // hexadecimal
        const char* shortest;
        const char* exact;
    } rows[] = {
        {"f32", "3DCCCCCD", "0.1", "0.100000001490116119384765625"},
        {"f16", "7BFF", "65500", "65504"},
        {"f16", "0001", "6e-8", "0.000000059604644775390625"},
        {"f16", "0400", "0.00006104", "0.00006103515625"},
        {"f16", "3555", "0.3333", "0.333251953125"},
        {"f16", "8000", "-0", "-0"},
        {"bf16", "3F80", "1", "1"},
        {"bf16", "7F7F", "3.39e+38", "338953138925153547590470800371487866880"},
        {"bf16", "3DCD", "0.1", "0.10009765625"},
        {"f64", "3EB0C6F7A0B5ED8D", "0.000001", "0.000000999999999999999954748111825886258685613938723690807819366455078125"},
        {"f64", "3E7AD7F29ABCAF48", "1e-7", nullptr},
        {"f64", "444B1AE4D6E2EF50", "1e+21", "1000000000000000000000"},
        {"f64", "7FF0000000000000", "Infinity", "Infinity"},
        {"f64", "FFF8000000000000", "-NaN", "-NaN"},
        {"f128", "3FFF0000000000000000000000000000", "1", "1"},
        {"f128", "00000000000000000000000000000001", "6e-4966", nullptr},
        {"f128", "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "1.189731495357231765085759326628007e+4932", nullptr},
        {"f128", "3FFB999999999999999999999999999A", "0.1", nullptr},
        {"tf32", "1FC00", "1", "1"},
        {"e5m2", "7B", "60000", "57344"},
        {"e4m3", "7E", "450", "448"},
        {"e4m3", "01", "0.002", "0.001953125"},
        {"e3m2", "1F", "28", "28"},
        {"e2m3", "1F", "7.5", "7.5"},
        {"e2m1", "01", "0.5", "0.5"},
        {"e8m0", "00", "6e-39", nullptr},
        {"e8m0", "FE", "2e+38", "170141183460469231731687303715884105728"},
        {"f80", "3FFF8000000000000000", "1", "1"},
        {"f80", "00008000000000000000", "3.3621031431120935063e-4932", nullptr},  // pseudo-denormal: the least normal
        {"f80", "40000000000000000001", "2.168404344971008868e-19", "0.00000000000000000021684043449710088680149056017398834228515625"},  // unnormal
    };
    for (const auto& r : rows) {
        const fmodel::Format& f = *fmodel::format_named(r.mode);
        const Big p = model::big_parse(r.pattern, 16);
        expect(fmodel::shortest(f, p) == r.shortest,
               std::string(r.mode) + " " + r.pattern + " shortest " + fmodel::shortest(f, p) + ", not " + r.shortest);
        if (r.exact) expect(fmodel::exact_text(f, p) == r.exact, std::string(r.mode) + " " + r.pattern + " exact");
        const fmodel::Reading back = fmodel::read(f, "dec", r.shortest);
        if (fmodel::class_of(f, p) != fmodel::Class::nan)
            expect(back.error == 0 && back.pattern == fmodel::canonical(f, p), std::string(r.mode) + " " + r.shortest + " reads back");
    }
    // The policies of the formats beyond IEEE's: what the largest rounds
    // to, ties of one bit to the even exponent field, what has no pattern.
    const struct {
        const char* mode;
        const char* text;
        const char* pattern;  // nullptr: error 3
    } readings[] = {
        {"e4m3", "464", "7E"},  {"e4m3", "-464.1", nullptr}, {"e4m3", "480", nullptr}, {"e4m3", "inf", nullptr},
        {"e4m3", "-nan", "FF"}, {"e2m1", "6.5", "7"},        {"e2m1", "7", nullptr},    {"e2m1", "nan", nullptr},
        {"e2m1", "0.25", "0"},  {"e8m0", "1.5", "80"},       {"e8m0", "3", "80"},       {"e8m0", "6", "82"},
        {"e8m0", "0", nullptr}, {"e8m0", "-1", nullptr},     {"e8m0", "1e-99", "00"},   {"e8m0", "2.55e38", "FE"},
        {"e8m0", "nan", "FF"},  {"f80", "nan", "7FFFC000000000000000"}, {"f80", "-inf", "FFFF8000000000000000"},
    };
    for (const auto& r : readings) {
        const fmodel::Reading got = fmodel::read(*fmodel::format_named(r.mode), "dec", r.text);
        expect(r.pattern ? got.error == 0 && got.pattern == model::big_parse(r.pattern, 16) : got.error == 3,
               std::string(r.mode) + " reads " + r.text + " as " + (got.error ? "error" : got.pattern.str()));
    }
    // The least subnormal of binary128 is 2^-16494: 16494 digits after the point.
    const std::string tiny = fmodel::exact_text(*fmodel::format_named("f128"), 1);
    expect(tiny.size() == 2 + 16494 && tiny.compare(tiny.size() - 4, 4, "5625") == 0, "f128 least subnormal exact");
    // Halfway between 0 and the least subnormal is zero (ties to even),
    // a hair above it the least subnormal.
    const fmodel::Format& h = *fmodel::format_named("f16");
    const fmodel::Reading tie = fmodel::read(h, "dec", "0.0000000298023223876953125");
    const fmodel::Reading up = fmodel::read(h, "dec", "0.00000002980232238769531250001");
    expect(tie.error == 0 && tie.pattern == 0 && tie.rounded, "f16 half the least subnormal");
    expect(up.error == 0 && up.pattern == 1 && up.rounded, "f16 a hair above half the least subnormal");
    // 65520 is halfway between 65504 and 2^16: infinity; a hair below is 65504.
    expect(fmodel::read(h, "dec", "65520").error == 3 && fmodel::read(h, "dec", "-6.552e4").error == 3, "f16 threshold");
    const fmodel::Reading under = fmodel::read(h, "dec", "65519.99999");
    expect(under.error == 0 && under.pattern == 0x7BFF && under.rounded, "f16 below the threshold");
    // Every spelling, and what is not one.
    for (const char* t : {"inf", "-Infinity", "+INF", "nan", "-nAn", "1", ".5", "5.", "1e5", "1E-5", "-0.0e+0"})
        expect(fmodel::parse_decimal(t).kind >= fmodel::Syntax::number, std::string("takes ") + t);
    for (const char* t : {".", "e5", "1e", "1e+", "1..2", "1.2.3", "infinit", " 1", "1 ", "0x1", "nan(1)", "--1", "+-1"})
        expect(fmodel::parse_decimal(t).kind == fmodel::Syntax::invalid, std::string("refuses ") + t);
    for (const char* t : {"", "+", "-"}) expect(fmodel::parse_decimal(t).kind == fmodel::Syntax::empty, "empty");

    std::cout << checks - failures << " passed, " << failures << " failed\n";
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string option = argc >= 2 ? argv[1] : "";
    long long seed = 0, count = 0;
    if (option == "--table" && argc == 5 && parse_number(argv[3], seed) && parse_number(argv[4], count))
        return write_table(argv[2], static_cast<std::uint32_t>(seed), static_cast<int>(count));
    if (option == "--self-test" && argc == 2) return self_test();
    if (argc == 1) return serve();
    std::cerr << "usage: float_reference [--table FILE SEED COUNT | --self-test] (requests on standard input)\n";
    return 2;
}
