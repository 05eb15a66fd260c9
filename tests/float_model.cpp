// The float model's readings (MPFR, correctly rounded) and its case
// generator. Exact values and layouts are in float_model.h (Boost alone).
#include "float_model.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>

namespace fmodel {

namespace {

// ---- Reading with MPFR -----------------------------------------------------------

// MPFR set up as the format: the least exponent with which
// mpfr_subnormalize rounds subnormals as IEEE 754 does (MPFR's exponent is
// one above IEEE's: 0.1b * 2^e). The top stays unbounded: what rounds above
// the largest finite value is the format's to say. The global least is put
// back afterwards.
class FormatRange {
public:
    explicit FormatRange(const Format& f) : emin_(mpfr_get_emin()) {
        if (f.subnormals) mpfr_set_emin(3 - bias(f) - precision(f));
    }
    ~FormatRange() { mpfr_set_emin(emin_); }
    FormatRange(const FormatRange&) = delete;
    FormatRange& operator=(const FormatRange&) = delete;

private:
    mpfr_exp_t emin_;
};

class Number {
public:
    explicit Number(mpfr_prec_t p) { mpfr_init2(x_, p); }
    ~Number() { mpfr_clear(x_); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
    mpfr_ptr get() { return x_; }

private:
    mpfr_t x_;
};

// x = m * 2^k, exactly.
void set_dyadic(mpfr_ptr x, const Big& m, int k) {
    mpz_t z;
    mpz_init_set_str(z, m.str(0, std::ios_base::hex).c_str(), 16);
    if (mpfr_set_z_2exp(x, z, k, MPFR_RNDN) != 0) std::abort();
    mpz_clear(z);
}

// The pattern of a finite, non-zero MPFR value that the format holds.
Big pattern_of_value(const Format& f, mpfr_ptr x) {
    mpz_t z;
    mpz_init(z);
    const auto k = static_cast<int>(mpfr_get_z_2exp(z, x));
    std::vector<char> hex(mpz_sizeinbase(z, 16) + 2);
    mpz_get_str(hex.data(), 16, z);
    mpz_clear(z);
    const bool negative = hex[0] == '-';
    return exact_pattern(f, negative, model::big_parse(hex.data() + negative, 16), k);
}

// Whether |x| is above the format's largest finite value.
bool above_largest(const Format& f, mpfr_ptr x) {
    const Dyadic top = magnitude_of(f, largest(f));
    Number limit(precision(f));
    set_dyadic(limit.get(), top.m, top.k);
    return mpfr_inf_p(x) || mpfr_cmpabs(x, limit.get()) > 0;
}

// ---- The shortest decimal -------------------------------------------------------------

Big pow10(long long e) { return boost::multiprecision::pow(Big(10), static_cast<unsigned>(e)); }

// The sign of m * 2^k - c * 10^s.
int compare(const Big& m, int k, const Big& c, long long s) {
    Big left = m, right = c;
    if (k >= 0) left <<= k; else right <<= -k;
    if (s >= 0) right *= pow10(s); else left *= pow10(-s);
    return left < right ? -1 : left > right ? 1 : 0;
}

// floor(m * 2^k / 10^s).
Big floor_scaled(const Big& m, int k, long long s) {
    Big num = m, den = 1;
    if (k >= 0) num <<= k; else den <<= -k;
    if (s >= 0) den *= pow10(s); else num *= pow10(-s);
    return num / den;
}

// floor(log10(m * 2^k)), m > 0.
long long floor_log10(const Big& m, int k) {
    const long long bits = static_cast<long long>(msb(m)) + k;  // floor(log2)
    long long e = bits * 30103 / 100000 - (bits < 0 ? 1 : 0);
    while (compare(m, k, 1, e + 1) >= 0) ++e;
    while (compare(m, k, 1, e) < 0) --e;
    return e;
}

Decimal decimal_of_scaled(bool negative, const Big& c, long long s) {
    Decimal d;
    d.negative = negative;
    d.digits = c.str();
    d.q = s + static_cast<long long>(d.digits.size());
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.q = 0;
    return d;
}

// ---- The generator's pieces ------------------------------------------------------------

std::string binary_digits(const Big& v, int count) { return model::big_fixed(v, 2, count); }

}  // namespace

Reading read_decimal(const Format& f, const Decimal& d) {
    Reading r;
    if (!f.sign && (d.negative || d.digits.empty())) {
        r.error = 3;
        return r;
    }
    if (d.digits.empty()) {
        r.pattern = pattern_of(f, d.negative, 0, 0);
        return r;
    }
    // Beyond 10^+-6000 every format overflows or underflows; the clamp keeps
    // MPFR's exponent small.
    const long long q = std::clamp(d.q, -6000LL, 6000LL);
    const std::string text = "0." + d.digits + "e" + std::to_string(q);
    const FormatRange range(f);
    Number x(precision(f));
    int t = mpfr_strtofr(x.get(), text.c_str(), nullptr, 10, MPFR_RNDN);
    if (f.subnormals) t = mpfr_subnormalize(x.get(), t, MPFR_RNDN);
    if (precision(f) == 1) {
        // MPFR takes a tie of one bit, 1.1b * 2^e, up; the even exponent
        // field takes it here.
        Number two_bits(2);
        if (mpfr_strtofr(two_bits.get(), text.c_str(), nullptr, 10, MPFR_RNDZ) == 0 && !mpfr_zero_p(two_bits.get())) {
            const long long e = mpfr_get_exp(two_bits.get()) - 1;  // 1.1b * 2^e when a tie
            mpfr_set_ui_2exp(x.get(), 1, static_cast<mpfr_exp_t>(e), MPFR_RNDN);
            if (mpfr_cmp(x.get(), two_bits.get()) != 0 && (e + bias(f)) % 2 != 0) mpfr_mul_2ui(x.get(), x.get(), 1, MPFR_RNDN);
        }
    }
    if (!f.subnormals && mpfr_cmp_ui_2exp(x.get(), 1, -bias(f)) < 0) {
        // No zero: the least value is the nearest.
        mpfr_set_ui_2exp(x.get(), 1, -bias(f), MPFR_RNDN);
        t = 1;
    }
    if (d.negative) mpfr_neg(x.get(), x.get(), MPFR_RNDN);  // exact
    if (above_largest(f, x.get())) {
        r.error = 3;
        return r;
    }
    r.rounded = t != 0;
    r.pattern = mpfr_zero_p(x.get()) ? pattern_of(f, d.negative, 0, 0) : pattern_of_value(f, x.get());
    return r;
}

Reading read(const Format& f, const std::string& base, const std::string& text) {
    Reading r;
    if (base == "dec") {
        const Syntax s = parse_decimal(text);
        switch (s.kind) {
            case Syntax::empty: r.error = 1; return r;
            case Syntax::invalid: r.error = 2; return r;
            case Syntax::infinity:
                if (f.specials != Specials::ieee) r.error = 3;
                r.pattern = infinity(f, s.value.negative);
                return r;
            case Syntax::nan:  // a sign that a format of positive values cannot hold refused too
                if (!has_nan(f) || (!f.sign && s.value.negative)) r.error = 3;
                r.pattern = quiet_nan(f, s.value.negative);
                return r;
            case Syntax::number: return read_decimal(f, s.value);
        }
    }
    return read_pattern(f, base, text);
}

std::string shortest(const Format& f, const Big& pattern) {
    const Fields x = fields_of(f, pattern);
    const std::string sign = x.negative ? "-" : "";
    const Class c = class_of(f, pattern);
    if (is_infinity(c)) return sign + "Infinity";
    if (is_nan(c)) return sign + "NaN";
    const Big want = magnitude_pattern(f, canonical(f, pattern));
    if (class_of(f, want) == Class::zero) return sign + "0";
    const Dyadic v = magnitude_of(f, want);
    const auto reads_back = [&](const Big& c, long long s) {
        const Reading r = read_decimal(f, decimal_of_scaled(false, c, s));
        return r.error == 0 && r.pattern == want;
    };
    const long long top = floor_log10(v.m, v.k);
    for (long long n = 1;; ++n) {
        // The n-digit neighbours below and above the value, nearer first.
        const long long s = top - n + 1;
        const Big lo = floor_scaled(v.m, v.k, s);
        std::vector<Big> order;
        if (compare(v.m, v.k, lo, s) == 0) {
            order = {lo};
        } else {
            const Big hi = lo + 1;
            const int side = compare(v.m, v.k + 1, lo + hi, s);  // 2x against lo + hi
            const bool lo_first = side < 0 || (side == 0 && (lo % 2) == 0);
            order = lo_first ? std::vector<Big>{lo, hi} : std::vector<Big>{hi, lo};
        }
        for (const Big& c : order)
            if (reads_back(c, s)) return ecma_layout(decimal_of_scaled(x.negative, c, s));
    }
}

std::vector<Big> listed_patterns(const Format& f, std::uint32_t seed) {
    std::vector<Big> out;
    if (bits(f) <= 16) {
        for (unsigned p = 0; p < 1u << bits(f); ++p) out.push_back(p);
    } else if (bits(f) < 32) {
        std::mt19937 rng(seed);
        for (int i = 0; i < 65536; ++i) out.push_back(rng() & ((1u << bits(f)) - 1));
    }
    return out;
}

std::string answer_line(const Format& f, const std::string& base, const std::string& text) {
    const Reading r = read(f, base, text);
    if (r.error != 0) return "error\t" + std::to_string(r.error);
    const Fields x = fields_of(f, r.pattern);
    const Class c = class_of(f, r.pattern);
    std::string nan = "-", payload = "-";
    if (c == Class::nan && f.specials == Specials::ieee) {
        nan = bit_test(x.fraction, static_cast<unsigned>(f.frac_bits - 1)) ? "quiet" : "signalling";
        const Big low = x.fraction & model::big_mask(f.frac_bits - 1);
        payload = "0x" + (low == 0 ? std::string("0") : low.str(0, std::ios_base::hex | std::ios_base::uppercase));
    }
    const std::string fields[] = {"ok",
                                  model::big_fixed(r.pattern, 16, hex_digits(f)),
                                  shortest(f, r.pattern),
                                  exact_text(f, r.pattern),
                                  r.rounded ? "rounded" : "exact",
                                  class_name(c),
                                  x.negative ? "1" : "0",
                                  std::to_string(exponent_of(f, r.pattern)),
                                  binary_digits(x.fraction, f.frac_bits),
                                  nan,
                                  payload};
    std::string line;
    for (const std::string& s : fields) line += (line.empty() ? "" : "\t") + s;
    return line;
}

std::string ranges_line(const Format& f) {
    const Big least_subnormal = 1;
    const int p = precision(f);
    const auto subnormal_text = [&](std::string (*text)(const Format&, const Big&)) {
        return f.subnormals ? text(f, least_subnormal) : std::string("-");
    };
    // floor((p - 1) log10 2): the largest d with 10^d <= 2^(p-1); and
    // ceil(1 + p log10 2): 1 + the least d with 10^d >= 2^p.
    int low = 0;
    while (pow10(low + 1) <= model::big_pow2(p - 1)) ++low;
    int high = 0;
    while (pow10(high) < model::big_pow2(p)) ++high;
    const std::string fields[] = {shortest(f, largest(f)),
                                  exact_text(f, largest(f)),
                                  shortest(f, least_normal(f)),
                                  exact_text(f, least_normal(f)),
                                  subnormal_text(shortest),
                                  subnormal_text(exact_text),
                                  std::to_string(p),
                                  std::to_string(low),
                                  std::to_string(1 + high)};
    std::string line;
    for (const std::string& s : fields) line += (line.empty() ? "" : "\t") + s;
    return line;
}

// ---- Arithmetic with MPFR ---------------------------------------------------------------

namespace {

void set_pattern(mpfr_ptr x, const Format& f, const Big& pattern) {
    const bool negative = fields_of(f, pattern).negative;
    const Class c = class_of(f, pattern);
    if (c == Class::zero || c == Class::infinity) {
        (c == Class::zero ? mpfr_set_zero : mpfr_set_inf)(x, negative ? -1 : 1);
        return;
    }
    const Dyadic d = magnitude_of(f, pattern);
    set_dyadic(x, d.m, d.k);
    if (negative) mpfr_neg(x, x, MPFR_RNDN);
}

// Without infinities (E4M3), the NaN stands for them.
Big pattern_of_result(const Format& f, mpfr_ptr x) {
    if (mpfr_nan_p(x) || (mpfr_inf_p(x) && f.specials != Specials::ieee)) return quiet_nan(f, false);
    if (mpfr_inf_p(x)) return infinity(f, mpfr_signbit(x) != 0);
    if (mpfr_zero_p(x)) return pattern_of(f, mpfr_signbit(x) != 0, 0, 0);
    return pattern_of_value(f, x);
}

int apply(int op, mpfr_ptr r, mpfr_ptr const* x) {
    switch (op) {
        case op_add: return mpfr_add(r, x[0], x[1], MPFR_RNDN);
        case op_sub: return mpfr_sub(r, x[0], x[1], MPFR_RNDN);
        case op_mul: return mpfr_mul(r, x[0], x[1], MPFR_RNDN);
        case op_div: return mpfr_div(r, x[0], x[1], MPFR_RNDN);
        case op_sqrt: return mpfr_sqrt(r, x[0], MPFR_RNDN);
        case op_fma: return mpfr_fma(r, x[0], x[1], x[2], MPFR_RNDN);
        case op_min: return mpfr_min(r, x[0], x[1], MPFR_RNDN);
        default: return mpfr_max(r, x[0], x[1], MPFR_RNDN);
    }
}

// The exact value of add, sub, mul or fma in plain decimal: at a precision
// that holds every bit of a*b + c, from the least subnormal squared up to
// the largest value squared.
std::string exact_value(const Format& f, int op, mpfr_ptr const* x) {
    Number r(4 * bias(f) + 2 * f.frac_bits + 8);
    if (apply(op, r.get(), x) != 0) std::abort();
    // m * 2^e in decimal by GMP (tens of thousands of digits at times):
    // m * 5^-e with a point before the last -e digits.
    mpz_t m, five;
    mpz_inits(m, five, nullptr);
    const mpfr_exp_t e = mpfr_get_z_2exp(m, r.get());
    if (e >= 0) {
        mpz_mul_2exp(m, m, static_cast<mp_bitcnt_t>(e));
    } else {
        mpz_ui_pow_ui(five, 5, static_cast<unsigned long>(-e));
        mpz_mul(m, m, five);
    }
    std::vector<char> text(mpz_sizeinbase(m, 10) + 2);
    mpz_get_str(text.data(), 10, m);
    mpz_clears(m, five, nullptr);
    const bool negative = text[0] == '-';
    const std::string digits = text.data() + negative;
    return (negative ? "-" : "") + (e >= 0 ? digits : point_placed(digits, static_cast<std::size_t>(-e)));
}

}  // namespace

OpCase operate(const Format& f, int op, const Big& a, const Big& b, const Big& c) {
    OpCase o{&f, op, a, b, c, 0, 0, ""};
    const auto sign = static_cast<unsigned>(bits(f) - 1);
    if (op == op_abs || op == op_neg) {
        o.result = a;
        if (op == op_neg || bit_test(a, sign)) bit_flip(o.result, sign);
        return o;
    }
    // MPFR has one NaN, without sign or payload: IEEE's NaN operands here.
    // E4M3's one NaN is a quiet one.
    const Big* in[3] = {&a, &b, &c};
    int nans = 0, other = 0;
    bool signalling = false;
    for (int i = 0; i < operand_count(op); ++i) {
        if (class_of(f, *in[i]) != Class::nan) {
            other = i;
            continue;
        }
        ++nans;
        signalling = signalling || (f.specials == Specials::ieee && !bit_test(*in[i], static_cast<unsigned>(f.frac_bits - 1)));
    }
    if (nans > 0) {
        const Class ca = class_of(f, a), cb = class_of(f, b);
        const bool zero_times_infinity = op == op_fma && ((ca == Class::zero && cb == Class::infinity) || (ca == Class::infinity && cb == Class::zero));
        if ((op == op_min || op == op_max) && nans == 1 && !signalling) {
            o.result = *in[other];
        } else {
            o.result = quiet_nan(f, false);
            o.flags = signalling || zero_times_infinity ? flag_invalid : 0u;
        }
        return o;
    }
    Number x(precision(f)), y(precision(f)), z(precision(f)), r(precision(f));
    mpfr_ptr v[3] = {x.get(), y.get(), z.get()};
    for (int i = 0; i < 3; ++i) set_pattern(v[i], f, *in[i]);
    {
        const FormatRange range(f);
        mpfr_clear_flags();
        mpfr_subnormalize(r.get(), apply(op, r.get(), v), MPFR_RNDN);
        // MPFR's underflow is a result in the subnormal range, an exact one
        // too; IEEE's default handling raises it only with inexact.
        const bool inexact = mpfr_inexflag_p() != 0;
        o.flags = (inexact ? flag_inexact : 0u) | (inexact && mpfr_underflow_p() ? flag_underflow : 0u) |
                  (mpfr_divby0_p() ? flag_divide_by_zero : 0u) | (mpfr_nanflag_p() ? flag_invalid : 0u);
        o.result = pattern_of_result(f, r.get());
        if (mpfr_number_p(r.get()) && above_largest(f, r.get())) {
            // Rounded with an unbounded exponent, above the largest: overflow.
            o.flags |= flag_overflow | flag_inexact;
            mpfr_set_inf(r.get(), mpfr_signbit(r.get()) ? -1 : 1);
            o.result = pattern_of_result(f, r.get());
        }
    }
    if ((o.flags & flag_inexact) != 0 && (op == op_add || op == op_sub || op == op_mul || op == op_fma)) o.exact = exact_value(f, op, v);
    return o;
}

// ---- The case generator -----------------------------------------------------------------

namespace {

class Generator {
public:
    Generator(const Format& f, std::uint32_t seed, int count)
        : f_(f), rng_(seed), more_(seed ^ 0x9E3779B9u), box_(exact_text(f, pattern_of(f, true, 0, model::big_mask(f.frac_bits))).size()),
          long_budget_(std::max(6, count / 40)) {}

    // Inputs every run should hold: those that every run needs first, the
    // others in a seeded order. Long texts within the budget.
    std::vector<Input> specials() {
        std::vector<Input> first, out;
        const auto pat = [&](const Big& p) { out.push_back(pattern_text(p)); };
        const auto dec = [&](const std::string& t) { out.push_back({"dec", t}); };
        const Big max_subnormal = largest_subnormal(f_);
        // The longest text the number box takes (the largest subnormal with
        // its sign), the overflow threshold (largest + half an ulp: infinity)
        // and a hair below it, and 0x3DCCCCCD of binary32 (0.1000000014...).
        first.push_back({"dec", exact_text(f_, pattern_of(f_, true, 0, max_subnormal))});
        first.push_back({"dec", positional(midpoint(largest(f_), false))});
        first.push_back({"dec", positional(below(midpoint(largest(f_), true)))});
        if (f_.frac_bits == 23) first.push_back({"hex", "3DCCCCCD"});
        // Above the largest: a quarter of its ulp (it reads as the largest),
        // and the next value up, which no pattern holds (E4M3's 456 and 480).
        const Dyadic top = magnitude_of(f_, largest(f_));
        first.push_back({"dec", written(decimal_of(false, 4 * top.m + 1, top.k - 2))});
        first.push_back({"dec", written(decimal_of(false, top.m + 1, top.k))});
        const Big one = pattern_of(f_, false, static_cast<unsigned>(bias(f_)), 0);
        for (bool neg : {false, true}) {
            pat(pattern_of(f_, neg, 0, 0));
            pat(pattern_of(f_, neg, 0, 1));
            pat(pattern_of(f_, neg, 0, max_subnormal));
            pat(pattern_of(f_, neg, 1, 0));
            pat(pattern_of(f_, neg, top_field(f_) - 1, max_subnormal));
            pat(infinity(f_, neg));
            pat(quiet_nan(f_, neg));
            pat(pattern_of(f_, neg, top_field(f_), 1));  // signalling, payload 1
            pat(pattern_of(f_, neg, top_field(f_), max_subnormal));
            // x87's other encodings: the integer bit the other way.
            if (f_.explicit_one)
                for (const Big& p : {pattern_of(f_, neg, 0, 0), pattern_of(f_, neg, 0, 1), one, largest(f_), infinity(f_, neg),
                                     quiet_nan(f_, neg)})
                    pat(p ^ model::big_pow2(f_.frac_bits));
            const std::string sign = neg ? "-" : "";
            const Decimal threshold = midpoint(largest(f_), neg);
            dec(scientific(above(threshold), 1));
            dec(scientific(below(threshold), 2));
            dec(exact_text(f_, largest(f_) | (neg && f_.sign ? model::big_pow2(bits(f_) - 1) : Big(0))));
            // Half the least subnormal (a tie: zero) and both sides of it;
            // halfway between the subnormals and the normals.
            const Decimal half = midpoint(pattern_of(f_, false, 0, 0), neg);
            dec(positional(half));
            dec(scientific(above(half), 1));
            dec(scientific(below(half), 1));
            dec(scientific(midpoint(max_subnormal, neg), 1));
            // A short text between the two least subnormals.
            dec(scientific(truncated(midpoint(pattern_of(f_, false, 0, 1), neg), 9, neg), 1));
            // Exactly: the least subnormal and a far lower bit (it rounds to
            // the least), and powers of two below the least (to zero).
            const int least = 1 - bias(f_) - f_.frac_bits;
            dec(scientific(decimal_of(neg, model::big_pow2(precision(f_) + 2) + 1, least - precision(f_) - 2), 1));
            for (int j = 2; j <= 8; j += 3) dec(scientific(decimal_of(neg, 1, least - j), 1));
            // A decade or two below half the least subnormal (zero).
            for (const int decades : {1, 2}) {
                Decimal deep = truncated(half, 12, neg);
                deep.q -= decades;
                dec(scientific(deep, 1));
            }
            dec(sign + "1");
            dec(sign + "0");
            dec(sign + shortest(f_, one));
        }
        for (const char* t : {"inf", "-inf", "+INF", "Infinity", "-iNfInItY", "nan", "-NaN", "+nAn", "0.1", "-1.5", ".5",
                              "5.", "6.02e23", "1E-10", "-0.0e5", "000.000", "1e+0", "1.5", "3", "6", "1e-999", "", "+",
                              "-", ".", "e5", "1e", "1e+", "1.2.3", "1,5", "1 000", "0x1A", "nan1", "infinit", "in f", "1e5.5", "\xc3\xa9"})
            dec(t);
        const std::string width_hex = "1" + std::string(static_cast<std::size_t>(hex_digits(f_)), '0');
        const std::size_t n = static_cast<std::size_t>(bits(f_));
        for (const Input& in : std::initializer_list<Input>{
                 {"bin", ""}, {"oct", ""}, {"hex", ""}, {"hex", "0x"}, {"hex", "0X"}, {"bin", "-"}, {"hex", "+"},
                 {"bin", "-1"}, {"hex", "+0x1F"}, {"hex", "-0x"}, {"oct", "-7"}, {"bin", "1012"}, {"oct", "78"},
                 {"hex", "0xG1"}, {"hex", "12 34"}, {"hex", "0x0x1"}, {"hex", "1.5"},
                 {"bin", "1" + std::string(n, '0')}, {"bin", std::string(8, '0') + std::string(n, '1')},
                 {"hex", width_hex}, {"hex", "0x" + width_hex},
                 {"hex", "0x0000" + std::string(static_cast<std::size_t>(hex_digits(f_)), 'f')},
                 {"oct", model::big_fixed(model::big_pow2(bits(f_)), 8, (bits(f_) + 3) / 3)},
                 {"oct", model::big_fixed(model::big_mask(bits(f_)), 8, (bits(f_) + 2) / 3)}})
            out.push_back(in);
        std::shuffle(out.begin(), out.end(), rng_);
        out.insert(out.begin(), first.begin(), first.end());
        std::vector<Input> kept;
        for (const Input& in : out)
            if (accept(in.text)) kept.push_back(in);
        return kept;
    }

    Input random_case() {
        for (;;) {
            Input in = any();
            if (accept(in.text)) return in;
        }
    }

    // An operation's operands, and its answer: near an exponent field (or
    // any pattern), which is now and then where results underflow or
    // overflow; for add and sub, a halfway case now and then.
    OpCase op_case(int op) {
        const long long top = max_field(), half_p = precision(f_) / 2;
        const auto clamp = [top](long long field) { return std::clamp(field, 1LL, top); };
        long long center = random_field();
        switch (pick(8)) {
            case 0: center = 1 + pick(3); break;
            case 1: center = top - pick(3); break;
            case 2: center = clamp(bias(f_) / 2 - half_p + pick(precision(f_))); break;  // products near the subnormals
            case 3: center = clamp((bias(f_) + top) / 2 - half_p + pick(precision(f_))); break;  // near overflow
            default: break;
        }
        const auto near = [&](long long field) {
            if (chance(30)) return random_pattern(true);
            Big fraction = random_bits(f_.frac_bits);
            if (chance(30)) fraction &= model::big_mask(f_.frac_bits) << (f_.frac_bits - 1 - pick(f_.frac_bits));  // few bits
            return pattern_of(f_, chance(50), static_cast<unsigned>(clamp(field - 4 + pick(9))), fraction);
        };
        const Big a = near(center);
        Big b = near(center), c = near(clamp(2 * center - bias(f_)));
        // A power of two: a tiny product of the other sign takes c below a
        // binade's edge (the least normal's too), and rounding takes it back.
        if (op == op_fma && chance(25) && class_of(f_, c) == Class::normal) c = pattern_of(f_, chance(50), fields_of(f_, c).field, 0);
        const unsigned field = fields_of(f_, a).field;
        if ((op == op_add || op == op_sub) && chance(30) && class_of(f_, a) == Class::normal && field > 1) {
            // Half a's last bit: a + b halfway between neighbours.
            const auto down = static_cast<unsigned>(f_.frac_bits + 1);
            b = field > down ? pattern_of(f_, chance(50), field - down, 0) : pattern_of(f_, chance(50), 0, model::big_pow2(static_cast<int>(field) - 2));
        }
        return operate(f_, op, a, b, c);
    }

private:
    // Whether a text may be a case: it fits the number box, and texts of
    // over a thousand characters are few (every front end reads them all).
    bool accept(const std::string& text) {
        if (text.size() > box_) return false;
        if (text.size() <= 1100) return true;
        if (long_budget_ == 0) return false;
        --long_budget_;
        return true;
    }

    int pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    Input any() {
        const int r = pick(100);
        if (r < 26) return pattern_text(random_pattern());
        if (r < 46) return {"dec", near_halfway()};
        if (r < 54) return {"dec", written(decimal_of_pattern(random_finite()))};
        if (r < 60) return {"dec", shortest(f_, random_finite())};
        if (r < 66) return {"dec", random_decimal()};
        if (r < 70) return {"dec", spelling()};
        if (r < 78) return {"dec", subnormal_boundary()};
        if (r < 84) return {"dec", overflow_threshold()};
        if (r < 92) return {"dec", bad_decimal()};
        return bad_pattern();
    }

    // ---- Patterns ----

    Big random_bits(int n) {
        Big v = 0;
        for (int i = 0; i < n; i += 32) v = (v << 32) | rng_();
        return v & model::big_mask(n);
    }

    // An exponent field: anywhere, or for the wide formats (whose extreme
    // values have thousands of digits) mostly within 2^+-150.
    unsigned random_field() {
        const unsigned least = f_.subnormals ? 1 : 0;
        if (f_.exp_bits <= 8 || chance(8)) return least + static_cast<unsigned>(pick(static_cast<int>(max_field() - least + 1)));
        return static_cast<unsigned>(bias(f_) - 150 + pick(301));
    }

    // The exponent field of the largest finite value.
    unsigned max_field() const { return fields_of(f_, largest(f_)).field; }

    // A finite pattern of these fields, or the largest (E4M3's top field
    // holds its NaN).
    Big finite(bool neg, unsigned field, const Big& fraction) {
        const Big p = pattern_of(f_, neg, std::min(field, max_field()), fraction);
        return magnitude_pattern(f_, p) > largest(f_) ? Big(p ^ magnitude_pattern(f_, p) ^ largest(f_)) : p;
    }

    // A subnormal fraction, its top bit in any place alike.
    Big random_subnormal() { return random_bits(1 + pick(f_.frac_bits)) | 1; }

    Big random_finite() {
        const bool neg = chance(50);
        const int r = pick(10);
        if (r == 0) return pattern_of(f_, neg, 0, random_subnormal());
        if (r == 1) return finite(neg, max_field() - static_cast<unsigned>(pick(2)), random_bits(f_.frac_bits));
        // Fractions with few bits set are the ones decimal texts hit.
        const Big fraction = chance(20) && f_.frac_bits > 0
                                 ? Big(random_bits(f_.frac_bits) & (model::big_mask(f_.frac_bits) << (f_.frac_bits - 1 - pick(f_.frac_bits))))
                                 : random_bits(f_.frac_bits);
        return more_finite(neg, finite(neg, random_field(), fraction));
    }

    // One in four times, in place of a value drawn: a power of two (the
    // gap below it half the gap above), or a value by 1e-7, 1e-6 or 1e21
    // (2^-24, 2^-20 and 2^69 hold them), where the shortest text's layout
    // turns to an exponent; binades random_field draws rarely in the wide
    // formats. Not x87's powers of two: with the integer bit flipped (as
    // random_pattern does) they are unnormals of value zero, whose %a qns
    // and the qns tests do not agree on.
    Big more_finite(bool neg, const Big& drawn) {
        const auto more = [&](long long n) { return static_cast<long long>(more_() % static_cast<std::uint32_t>(n)); };
        if (more(4) != 0) return drawn;
        static constexpr int binades[] = {-24, -20, 69};
        const bool power = !f_.explicit_one && more(2) == 0;
        const long long least = f_.subnormals ? 1 : 0, top = max_field();
        long long field = binades[more(3)] - 1 + more(3) + bias(f_);
        if (power) field = f_.exp_bits <= 8 || more(12) == 0 ? least + more(top - least + 1) : bias(f_) - 150 + more(301);
        if (field < least || field > top) return drawn;
        Big fraction = 0;
        if (!power)
            for (int i = 0; i < f_.frac_bits; i += 32) fraction = fraction << 32 | more_();
        return finite(neg, static_cast<unsigned>(field), fraction & model::big_mask(f_.frac_bits));
    }

    // Any pattern; x87's non-canonical ones too unless canonical.
    Big random_pattern(bool canonical = false) {
        const bool neg = chance(50);
        Big p;
        switch (pick(5)) {
            case 0: p = pattern_of(f_, neg, 0, 0); break;
            case 1: p = pattern_of(f_, neg, 0, random_subnormal()); break;
            case 2: p = random_finite(); break;
            case 3:  // infinity; without one, the top field's numbers (and NaN)
                p = f_.specials == Specials::ieee ? infinity(f_, neg) : pattern_of(f_, neg, top_field(f_), random_bits(f_.frac_bits));
                break;
            default: {
                if (f_.specials != Specials::ieee) {
                    p = has_nan(f_) ? quiet_nan(f_, neg) : random_finite();
                    break;
                }
                // A NaN: quiet or signalling, any payload (a signalling one has one).
                Big fraction = random_bits(f_.frac_bits - 1);
                if (chance(50)) bit_set(fraction, static_cast<unsigned>(f_.frac_bits - 1));
                if (fraction == 0) fraction = 1 + random_bits(2) % 3;
                p = pattern_of(f_, neg, top_field(f_), fraction);
            }
        }
        if (f_.explicit_one && !canonical && chance(50)) bit_flip(p, static_cast<unsigned>(f_.frac_bits));
        return p;
    }

    // A pattern in bin, oct or hex: all digits or without leading zeros,
    // sometimes more leading zeros, hexadecimal in either case and with "0x".
    Input pattern_text(const Big& p) {
        const int b = pick(3);
        const unsigned radix = b == 0 ? 2 : b == 1 ? 8 : 16;
        const int digits = radix == 2 ? bits(f_) : radix == 8 ? (bits(f_) + 2) / 3 : hex_digits(f_);
        std::string t = model::big_fixed(p, radix, digits + 2);  // room for a pattern too wide
        while (static_cast<int>(t.size()) > digits && t[0] == '0') t.erase(0, 1);
        if (chance(30)) t.erase(0, std::min(t.find_first_not_of('0'), t.size() - 1));
        if (chance(10)) t.insert(0, static_cast<std::size_t>(1 + pick(5)), '0');
        if (radix == 16) {
            if (chance(40))
                for (char& c : t) c = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
            if (chance(30)) t = (chance(50) ? "0x" : "0X") + t;
        }
        return {radix == 2 ? "bin" : radix == 8 ? "oct" : "hex", t};
    }

    // ---- Decimal values ----

    Decimal decimal_of_pattern(const Big& p) {
        const Dyadic v = magnitude_of(f_, p);
        return decimal_of(fields_of(f_, p).negative, v.m, v.k);
    }

    // Halfway between a non-negative finite pattern and the next one up.
    Decimal midpoint(const Big& p, bool negative) {
        const Dyadic v = magnitude_of(f_, p);
        Big next_m = v.m + 1;  // one unit of the pattern's exponent up, carries included
        return decimal_of(negative, v.m + next_m, v.k - 1);
    }

    // A hair above or below a decimal value: a 1 after a run of zeros, or
    // one unit less there (..999).
    Decimal above(Decimal d) {
        d.digits += std::string(static_cast<std::size_t>(pick(30)), '0') + "1";
        return d;
    }
    Decimal below(Decimal d) {
        // The digits end in a non-zero digit: take one from it, 9s after it.
        d.digits.back() = static_cast<char>(d.digits.back() - 1);
        d.digits += std::string(static_cast<std::size_t>(1 + pick(30)), '9');
        return d;
    }

    // d cut to its first n digits, or one unit more there: a short text
    // just below or above it.
    Decimal truncated(Decimal d, int n, bool up) {
        if (static_cast<int>(d.digits.size()) <= n) return d;
        d.digits.resize(static_cast<std::size_t>(n));
        if (!up) return d;
        int i = n - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            d.digits.insert(0, 1, '1');
            ++d.q;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
        return d;
    }

    // A boundary value: exactly, a hair either side, or cut short either side.
    Decimal around(const Decimal& d) {
        switch (pick(5)) {
            case 0: return d;
            case 1: return above(d);
            case 2: return below(d);
            default: return truncated(d, 1 + pick(40), chance(50));
        }
    }

    // d in scientific notation, the point after `lead` digits.
    std::string scientific(const Decimal& d, int lead) {
        if (d.digits.empty()) return d.negative ? "-0e0" : "0e0";
        const std::size_t k = std::min(static_cast<std::size_t>(std::max(lead, 1)), d.digits.size());
        std::string mantissa = d.digits.substr(0, k);
        if (k < d.digits.size()) mantissa += "." + d.digits.substr(k);
        const long long e = d.q - static_cast<long long>(k);
        const std::string exponent = e < 0 ? std::to_string(e) : (chance(30) ? "+" : "") + std::to_string(e);
        return (d.negative ? "-" : chance(10) ? "+" : "") + mantissa + (chance(50) ? "e" : "E") + exponent;
    }

    // A value written positionally or in scientific notation, whichever
    // fits the number box.
    std::string written(const Decimal& d) {
        std::string t = chance(50) ? positional(d) : scientific(d, 1 + pick(3));
        if (t.size() > box_) t = scientific(d, 1);
        return t;
    }

    std::string near_halfway() {
        Big p = random_finite();
        const bool neg = fields_of(f_, p).negative;
        p = magnitude_pattern(f_, p);
        if (p == largest(f_)) p -= 1;
        return written(around(midpoint(p, neg)));
    }

    std::string subnormal_boundary() {
        const bool neg = chance(50);
        const int r = pick(4);
        if (r == 0) return written(decimal_of_pattern(pattern_of(f_, neg, 0, random_subnormal())));
        return written(around(midpoint(r == 1 ? pattern_of(f_, false, 0, 0) : largest_subnormal(f_), neg)));
    }

    // About largest + half an ulp, where infinity begins; or far beyond.
    std::string overflow_threshold() {
        const Decimal t = midpoint(largest(f_), chance(50));
        switch (pick(4)) {
            case 0: return (t.negative ? "-" : "") + std::string("1e") + std::to_string(5000 + pick(100000));
            case 1: return written(truncated(t, 1 + pick(40), true));
            case 2: return written(truncated(t, 1 + pick(40), false));
            default: return written(around(t));
        }
    }

    // Digits with a point somewhere and an exponent within the format's
    // range, or small.
    std::string random_decimal() {
        std::string digits;
        for (int n = 1 + pick(chance(20) ? 60 : 20); n > 0; --n) digits += static_cast<char>('0' + pick(10));
        const std::size_t point = static_cast<std::size_t>(pick(static_cast<int>(digits.size()) + 1));
        std::string t = digits.substr(0, point) + (chance(70) ? "." : "") + digits.substr(point);
        const int range = chance(50) ? 12 : (bias(f_) + f_.frac_bits) * 30103 / 100000 + 3;
        if (chance(60)) t += std::string(chance(50) ? "e" : "E") + std::to_string(pick(2 * range + 1) - range);
        return (chance(40) ? "-" : "") + t;
    }

    std::string spelling() {
        static const char* const words[] = {"inf", "infinity", "nan"};
        std::string w = words[pick(3)];
        for (char& c : w)
            if (chance(40)) c = static_cast<char>(c - 'a' + 'A');
        const int s = pick(3);
        return (s == 0 ? "" : s == 1 ? "-" : "+") + w;
    }

    char stray() {
        // No operator beyond a leading sign: the text stays one number.
        static const char pool[] = " ,_xXgG#:.eE";
        if (chance(15)) return static_cast<char>(0x80 + pick(0x80));
        return pool[pick(sizeof pool - 1)];
    }

    std::string bad_decimal() {
        switch (pick(6)) {
            case 0: {
                static const char* const empty[] = {"", "+", "-"};
                return empty[pick(3)];
            }
            case 1: return std::string(chance(50) ? "." : "") + "e" + std::to_string(pick(100));
            default: {
                std::string t = chance(50) ? random_decimal() : shortest(f_, random_finite());
                // After a leading sign, which would else be an operator, and
                // never between an exponent's letter and its sign, which would
                // then be one.
                const int sign = !t.empty() && (t[0] == '-' || t[0] == '+');
                auto at = static_cast<std::size_t>(sign + pick(static_cast<int>(t.size()) + 1 - sign));
                if (at < t.size() && (t[at] == '-' || t[at] == '+')) at = t.size();
                t.insert(at, 1, stray());
                return t;
            }
        }
    }

    Input bad_pattern() {
        Input in = pattern_text(random_pattern());
        switch (pick(3)) {
            case 0: in.text.insert(0, 1, chance(50) ? '-' : '+'); break;  // signed
            case 1: in.text.insert(static_cast<std::size_t>(pick(static_cast<int>(in.text.size()) + 1)), 1, stray()); break;
            default: {
                // One bit too wide: bit `bits` set, anything below.
                in = pattern_text(model::big_pow2(bits(f_)) | random_bits(bits(f_)));
                in.text.erase(0, in.text.find_first_not_of("0xX"));
                if (in.base == "hex" && chance(30)) in.text = "0x" + in.text;
            }
        }
        return in;
    }

    const Format& f_;
    std::mt19937 rng_;
    std::mt19937 more_;  // draws added later, kept apart so that rng_'s stay as they were
    std::size_t box_;  // the longest exact text: the number box's length
    int long_budget_;
};

}  // namespace

std::vector<Input> cases(const Format& f, std::uint32_t seed, int count) {
    Generator g(f, seed, count);
    std::vector<Input> specials = g.specials();
    // A third of a short run, and all of them in a run three times as long.
    specials.resize(std::min(specials.size(), static_cast<std::size_t>(std::max(count, 0) / 3 + (count > 0))));
    std::vector<Input> out = specials;
    while (static_cast<int>(out.size()) < count) out.push_back(g.random_case());
    out.resize(static_cast<std::size_t>(std::max(count, 0)));
    return out;
}

std::vector<OpCase> op_cases(const Format& f, std::uint32_t seed, int count) {
    if (!has_arithmetic(f)) return {};
    Generator g(f, seed, count);
    // The longest exact value: -largest - 2^(2 * least_u).
    const Big sign = model::big_pow2(bits(f) - 1);
    std::vector<OpCase> out = {operate(f, op_fma, 1, 1 | sign, largest(f) | sign)};
    for (int i = 1; i < count; ++i) out.push_back(g.op_case(i % 10));
    return out;
}

}  // namespace fmodel
