// Floating-point arithmetic, rounded once: every finite operand is M * 2^u,
// so a sum, product, quotient or root is integer arithmetic on numbers of a
// few limbs, rounded to the format by round_to_format. An addend far below
// the other term is only a sticky bit, so that binary128's exponent range of
// some 32,800 bits never becomes a shift; the exact value, when asked for,
// is worked out apart, with every bit.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/engine.h"
#include "engine/float_format.h"
#include "engine/internal.h"

namespace engine {

namespace {

using namespace detail;

// ---- Sizes, in limbs, for the widest format -----------------------------------------

constexpr std::int64_t wide_p = widest_float.frac_bits + 1;
constexpr std::int64_t wide_bias = bias(widest_float);
// A significand, and a product of two.
constexpr std::size_t sig_limbs = pattern_limbs + 1;
constexpr std::size_t product_limbs = 2 * sig_limbs;
// A sum rounded: a product and an addend of up to 2p bits each, the lower
// one's top at most guard bits below the other's lowest bit (else it is a
// sticky bit); a root's square of 2p + 5 bits.
constexpr std::int64_t guard(FloatFormat f) { return f.frac_bits + 4; }
constexpr std::size_t work_limbs = static_cast<std::size_t>((5 * wide_p + 8) / limb_bits + 2);
// A sum with every bit, from a product of two least subnormals (2^(2 *
// least_u)) to one of two largest values (below 2^(2 * bias + 2)).
constexpr std::size_t full_limbs = static_cast<std::size_t>((4 * wide_bias + 2 * widest_float.frac_bits + 8) / limb_bits + 2);
constexpr std::size_t digit_limbs = static_cast<std::size_t>(max_op_exact_size) / 9 + 2;

// ---- Operands -------------------------------------------------------------------------

// A finite value: m * 2^u with a sign (m zero for a zero).
struct Term {
    bool negative;
    Big m;
    std::int64_t u;
};

struct Operand {
    Limb fraction[pattern_limbs];
    Limb significand[sig_limbs];
    Parts parts;
    FloatClass cls;
    Term term;
};

void decode(const Value& v, FloatFormat f, Operand& x) {
    x.parts = parts_of(v, f, x.fraction);
    x.cls = class_of(x.parts, f);
    x.term = {x.parts.negative, {x.significand, sig_limbs, 0}, 0};
    if (x.cls == FloatClass::normal || x.cls == FloatClass::subnormal) x.term.u = significand(x.parts, f, x.term.m);
}

bool is_quiet(const Operand& x, FloatFormat f) { return bit(x.parts.fraction, static_cast<std::size_t>(f.frac_bits - 1)); }

// The pattern v itself: the format's limbs, nothing above its bits.
void copy_pattern(const Value& v, FloatFormat f, Value& out) {
    const auto n = static_cast<std::size_t>(bits(f));
    for (std::size_t i = 0; i < limb_count(n); ++i) out.limb[i] = v.limb[i];
    trim(out, n);
}

void write_zero(Value& out, FloatFormat f, bool negative) {
    Big none{nullptr, 0, 0};
    write_pattern(out, f, negative, 0, none);
}

// ---- Exact values -------------------------------------------------------------------------

// m * 2^u in plain decimal (m consumed).
void write_text(bool negative, Big& m, std::int64_t u, char* exact) {
    Limbs<digit_limbs> ds;
    Big d = ds.big();
    write_exact(negative, m, u, d, exact, static_cast<std::size_t>(max_op_exact_size));
}

// a += b, a having room for the carry.
void add_to(Big& a, const Big& b) {
    const std::size_t n = (a.n > b.n ? a.n : b.n) + 1;
    while (a.n < n && a.n < a.cap) a.limb[a.n++] = 0;
    add_back(a, b);
}

// |a| + |b| or |a| - |b| as signs say, in a, and the sign of the result;
// a and b aligned. An exact zero is positive, as x - x is when rounding to
// nearest.
bool add_aligned(Big& a, bool a_negative, Big& b, bool b_negative) {
    if (a_negative == b_negative) {
        add_to(a, b);
        return a_negative;
    }
    if (compare(a, b) < 0) {
        std::swap(a, b);
        a_negative = b_negative;
    }
    subtract(a, b);
    return a_negative && !is_zero(a);
}

void write_sum_text(const Term& x, const Term& y, char* exact) {
    const Term& high = x.u >= y.u ? x : y;
    const Term& low = x.u >= y.u ? y : x;
    Limbs<full_limbs> hs, ls;
    Big h = hs.big(), l = ls.big();
    copy(h, high.m);
    shift_left(h, static_cast<std::size_t>(high.u - low.u));
    copy(l, low.m);
    const bool negative = add_aligned(h, high.negative, l, low.negative);
    write_text(negative, h, low.u, exact);
}

// ---- Rounding -------------------------------------------------------------------------------

unsigned rounded(bool negative, Big& m, std::int64_t u, bool sticky, FloatFormat f, Value& out) {
    const unsigned flags = round_to_format(negative, m, u, sticky, f, out);
    if ((flags & flag_overflow) != 0) write_special(out, f, negative, false);
    return flags;
}

// A term rounded, and its exact value when that was inexact.
unsigned round_term(const Term& t, FloatFormat f, Value& out, char* exact) {
    Limbs<work_limbs> ws;
    Big w = ws.big();
    copy(w, t.m);
    const unsigned flags = rounded(t.negative, w, t.u, false, f, out);
    if (exact != nullptr && (flags & flag_inexact) != 0) {
        copy(w, t.m);
        write_text(t.negative, w, t.u, exact);
    }
    return flags;
}

std::int64_t top_of(const Term& t) { return static_cast<std::int64_t>(bit_length(t.m)) + t.u; }

unsigned add_terms(const Term& x, const Term& y, FloatFormat f, Value& out, char* exact) {
    if (is_zero(x.m) && is_zero(y.m)) {
        write_zero(out, f, x.negative && y.negative);
        return 0;
    }
    if (is_zero(x.m) || is_zero(y.m)) return round_term(is_zero(y.m) ? x : y, f, out, exact);
    const Term& hi = top_of(x) >= top_of(y) ? x : y;
    const Term& lo = top_of(x) >= top_of(y) ? y : x;
    Limbs<work_limbs> ws, vs;
    Big w = ws.big(), v = vs.big();
    copy(w, hi.m);
    bool negative = hi.negative, sticky = false;
    std::int64_t u = hi.u;
    if (top_of(lo) >= hi.u - guard(f)) {
        // Near enough to add exactly.
        if (lo.u < u) u = lo.u;
        shift_left(w, static_cast<std::size_t>(hi.u - u));
        copy(v, lo.m);
        shift_left(v, static_cast<std::size_t>(lo.u - u));
        negative = add_aligned(w, hi.negative, v, lo.negative);
        if (is_zero(w)) {
            write_zero(out, f, false);
            return 0;
        }
    } else {
        // lo is below 2^u once u is guard bits lower: w then has more bits
        // than the precision, lo only rounds them. Taken from w, it leaves
        // w - 1 and a part of the next unit.
        shift_left(w, static_cast<std::size_t>(guard(f)));
        u -= guard(f);
        sticky = true;
        if (hi.negative != lo.negative) {
            Limb one_limb = 1;
            subtract(w, Big{&one_limb, 1, 1});
        }
    }
    const unsigned flags = rounded(negative, w, u, sticky, f, out);
    if (exact != nullptr && (flags & flag_inexact) != 0) write_sum_text(x, y, exact);
    return flags;
}

// ---- Quotient and root --------------------------------------------------------------------

unsigned divide(const Term& x, const Term& y, FloatFormat f, Value& out) {
    // A quotient of p + 2 or p + 3 bits, and the remainder for the rest.
    const std::int64_t p = f.frac_bits + 1;
    const std::int64_t k = static_cast<std::int64_t>(bit_length(y.m)) - static_cast<std::int64_t>(bit_length(x.m)) + p + 2;
    Limbs<work_limbs> ns, ds, qs;
    Big num = ns.big(), den = ds.big(), q = qs.big();
    copy(num, x.m);
    shift_left(num, static_cast<std::size_t>(k));
    copy(den, y.m);
    divide_bits(num, den, static_cast<std::size_t>(p + 3), q);
    return rounded(x.negative != y.negative, q, x.u - y.u - k, !is_zero(num), f, out);
}

// r = floor(sqrt(m)), m left with m - r^2: two bits at a time from the top.
void square_root(Big& m, Big& r) {
    Limbs<work_limbs> rs, ts;
    Big rem = rs.big(), trial = ts.big();
    r.n = 0;
    for (std::size_t i = (bit_length(m) + 1) / 2; i-- > 0;) {
        shift_left(rem, 2);
        mul_add(rem, 1, (bit(m, 2 * i + 1) ? 2u : 0u) | (bit(m, 2 * i) ? 1u : 0u));
        copy(trial, r);
        shift_left(trial, 2);
        mul_add(trial, 1, 1);
        shift_left(r, 1);
        if (compare(rem, trial) >= 0) {
            subtract(rem, trial);
            mul_add(r, 1, 1);
        }
    }
    copy(m, rem);
}

unsigned root(const Term& x, FloatFormat f, Value& out) {
    // m * 2^u with u even and m of 2p + 4 bits or more: a root of p + 2 bits or more.
    const std::int64_t length = static_cast<std::int64_t>(bit_length(x.m));
    std::int64_t s = 2 * (f.frac_bits + 1) + 4 - length;
    if (s < 0) s = 0;
    if (((x.u - s) & 1) != 0) ++s;
    Limbs<work_limbs> ms, rs;
    Big m = ms.big(), r = rs.big();
    copy(m, x.m);
    shift_left(m, static_cast<std::size_t>(s));
    square_root(m, r);
    return rounded(false, r, (x.u - s) / 2, !is_zero(m), f, out);
}

// ---- Order ----------------------------------------------------------------------------------

// Whether x is below y, neither a NaN: -0 below +0.
bool below(const Operand& x, const Operand& y) {
    if (x.parts.negative != y.parts.negative) return x.parts.negative;
    int order = x.parts.field != y.parts.field ? (x.parts.field < y.parts.field ? -1 : 1) : compare(x.parts.fraction, y.parts.fraction);
    if (x.parts.negative) order = -order;
    return order < 0;
}

}  // namespace

unsigned float_op(FloatOp op, const Value& a, const Value& b, const Value& c, FloatFormat f, Value& out, char* exact) {
    if (exact != nullptr) exact[0] = '\0';
    if (op == FloatOp::abs || op == FloatOp::neg) {
        copy_pattern(a, f, out);
        const int s = bits(f) - 1;
        const Limb sign = Limb{1} << (s % limb_bits);
        out.limb[s / limb_bits] = op == FloatOp::abs ? out.limb[s / limb_bits] & ~sign : out.limb[s / limb_bits] ^ sign;
        return 0;
    }
    const int count = op == FloatOp::sqrt ? 1 : op == FloatOp::fma ? 3 : 2;
    const Value* patterns[3] = {&a, &b, &c};
    Operand x[3];
    for (int i = 0; i < count; ++i) decode(*patterns[i], f, x[i]);
    const auto is = [&x](int i, FloatClass cls) { return x[i].cls == cls; };
    // x87's non-canonical encodings are invalid operands, as the 80387 has them.
    for (int i = 0; i < count; ++i)
        if (x[i].cls > FloatClass::nan) {
            write_special(out, f, false, true);
            return flag_invalid;
        }
    const bool zero_times_infinity = (op == FloatOp::mul || op == FloatOp::fma) && ((is(0, FloatClass::zero) && is(1, FloatClass::infinity)) ||
                                                            (is(0, FloatClass::infinity) && is(1, FloatClass::zero)));
    // NaN operands: the first, quieted; min and max pass a quiet one over.
    int nan = -1, nans = 0;
    bool signalling = false;
    for (int i = 0; i < count; ++i) {
        if (!is(i, FloatClass::nan)) continue;
        if (nan < 0) nan = i;
        ++nans;
        signalling = signalling || !is_quiet(x[i], f);
    }
    if (nan >= 0) {
        if ((op == FloatOp::min || op == FloatOp::max) && !signalling && nans == 1) {
            copy_pattern(*patterns[1 - nan], f, out);
            return 0;
        }
        copy_pattern(*patterns[nan], f, out);
        const int q = f.frac_bits - 1;
        out.limb[q / limb_bits] |= Limb{1} << (q % limb_bits);
        return signalling || zero_times_infinity ? flag_invalid : 0u;
    }
    const auto invalid = [&]() {
        write_special(out, f, false, true);
        return static_cast<unsigned>(flag_invalid);
    };
    const auto infinity = [&](bool negative) {
        write_special(out, f, negative, false);
        return 0u;
    };
    Term& t0 = x[0].term;
    Term& t1 = x[1].term;
    const bool sign = count > 1 && t0.negative != t1.negative;  // of a product or quotient
    switch (op) {
        case FloatOp::sub:
            t1.negative = !t1.negative;
            [[fallthrough]];
        case FloatOp::add:
            if (is(0, FloatClass::infinity) && is(1, FloatClass::infinity) && t0.negative != t1.negative) return invalid();
            if (is(0, FloatClass::infinity) || is(1, FloatClass::infinity))
                return infinity(is(0, FloatClass::infinity) ? t0.negative : t1.negative);
            return add_terms(t0, t1, f, out, exact);
        case FloatOp::mul:
        case FloatOp::fma: {
            if (zero_times_infinity) return invalid();
            const bool product_infinite = is(0, FloatClass::infinity) || is(1, FloatClass::infinity);
            if (op == FloatOp::mul && product_infinite) return infinity(sign);
            if (op == FloatOp::fma && (product_infinite || is(2, FloatClass::infinity))) {
                if (product_infinite && is(2, FloatClass::infinity) && sign != x[2].term.negative) return invalid();
                return infinity(product_infinite ? sign : x[2].term.negative);
            }
            Limbs<product_limbs> ps;
            Term product{sign, ps.big(), t0.u + t1.u};
            multiply(t0.m, t1.m, product.m);
            if (op == FloatOp::mul) return round_term(product, f, out, exact);
            return add_terms(product, x[2].term, f, out, exact);
        }
        case FloatOp::div:
            if (is(0, FloatClass::infinity) && is(1, FloatClass::infinity)) return invalid();
            if (is(0, FloatClass::zero) && is(1, FloatClass::zero)) return invalid();
            if (is(0, FloatClass::infinity)) return infinity(sign);
            if (is(1, FloatClass::zero)) return infinity(sign) | flag_divide_by_zero;
            if (is(0, FloatClass::zero) || is(1, FloatClass::infinity)) {
                write_zero(out, f, sign);
                return 0;
            }
            return divide(t0, t1, f, out);
        case FloatOp::sqrt:
            if (is(0, FloatClass::zero)) {
                write_zero(out, f, t0.negative);
                return 0;
            }
            if (t0.negative) return invalid();
            if (is(0, FloatClass::infinity)) return infinity(false);
            return root(t0, f, out);
        case FloatOp::min:
        case FloatOp::max: {
            const bool second = op == FloatOp::min ? below(x[1], x[0]) : below(x[0], x[1]);
            copy_pattern(second ? b : a, f, out);
            return 0;
        }
        case FloatOp::abs:
        case FloatOp::neg:
            break;
    }
    return 0;
}

}  // namespace engine
