// What a finite pattern is beside its value: its stored parts, and the
// values next to it with the gaps to them.
#include <cstddef>
#include <cstdint>

#include "engine/float_format.h"
#include "engine/engine.h"
#include "engine/internal.h"

namespace engine {

namespace {

using namespace detail;

bool bit_of(const Value& v, std::size_t k) { return ((v.limb[k / limb_bits] >> (k % limb_bits)) & 1u) != 0; }
void set_bit(Value& v, std::size_t k) { v.limb[k / limb_bits] |= Limb{1} << (k % limb_bits); }

// The magnitude as one integer of exponent field and fraction, which counts
// the values up from the least: x87's integer bit follows from the field
// and is left out.
std::size_t x87_skip(FloatFormat f, std::size_t k) { return f.explicit_one && k >= static_cast<std::size_t>(f.frac_bits) ? 1 : 0; }

void magnitude(const Value& v, FloatFormat f, Big& n) {
    n.n = 0;
    for (std::size_t k = 0; k < static_cast<std::size_t>(f.exp_bits + f.frac_bits); ++k)
        if (bit_of(v, k + x87_skip(f, k))) set_bit(n, k);
}

void pattern_of(bool negative, const Big& n, FloatFormat f, Value& v) {
    const auto frac = static_cast<std::size_t>(f.frac_bits);
    clear(v, 0, limb_count(static_cast<std::size_t>(bits(f))));
    for (std::size_t k = 0; k < frac + static_cast<std::size_t>(f.exp_bits); ++k)
        if (bit(n, k)) set_bit(v, k + x87_skip(f, k));
    if (f.explicit_one && bit_length(n) > frac) set_bit(v, frac);
    if (negative) set_bit(v, static_cast<std::size_t>(bits(f) - 1));
}

}  // namespace

bool float_facts(const Value& pattern, FloatFormat f, FloatFacts& facts) {
    Limb fraction[pattern_limbs];
    const Parts p = parts_of(pattern, f, fraction);
    const FloatClass c = class_of(p, f);
    if (c == FloatClass::infinity || c == FloatClass::nan || c == FloatClass::pseudo_infinity || c == FloatClass::pseudo_nan) return false;
    Limbs<pattern_limbs + 1> ms;
    Big m = ms.big();
    std::int64_t u = significand(p, f, m);
    facts.field = p.field;
    const std::size_t limbs = limb_count(static_cast<std::size_t>(bits(f)));
    for (std::size_t i = 0; i < limbs; ++i) facts.significand.limb[i] = i < m.n ? m.limb[i] : 0;
    facts.scale = static_cast<int>(u);

    const auto frac = static_cast<std::size_t>(f.frac_bits);
    Limbs<pattern_limbs + 1> ns;
    Big n = ns.big();
    if (c == FloatClass::pseudo_denormal || c == FloatClass::unnormal) {
        // x87's encodings whose integer bit does not match the field: the
        // neighbours are those of their value, normalized.
        while (!is_zero(m) && !bit(m, frac) && u > least_u(f)) {
            shift_left(m, 1);
            --u;
        }
        for (std::size_t k = 0; k < frac; ++k)
            if (bit(m, k)) set_bit(n, k);
        const std::int64_t field = bit(m, frac) ? u - least_u(f) + 1 : 0;
        for (std::size_t j = 0; j < static_cast<std::size_t>(f.exp_bits); ++j)
            if (((field >> j) & 1) != 0) set_bit(n, frac + j);
    } else {
        magnitude(pattern, f, n);
    }
    // Field 0 is a binade of normals where there are no subnormals: no zero.
    const bool zero = is_zero(n) && f.subnormals;

    const auto step = [&](bool up, Value& y, bool& has, int& gap, bool& finite) {
        has = finite = false;
        gap = 0;
        const bool negative = zero ? !up : p.negative;
        const bool away = zero || up != p.negative;  // the magnitude grows
        Limbs<pattern_limbs + 1> ks;
        Big k = ks.big();
        copy(k, n);
        if (zero) {
            set(k, 1);
        } else if (away) {
            mul_add(k, 1, 1);
        } else {
            if (is_zero(k)) return;  // the least value of a format without zero
            Limb one_limb = 1;
            subtract(k, Big{&one_limb, 1, 1});
        }
        if (bit_length(k) > frac + static_cast<std::size_t>(f.exp_bits) || (negative && !f.sign)) return;
        pattern_of(negative, k, f, y);
        Limb y_fraction[pattern_limbs];
        const Parts yp = parts_of(y, f, y_fraction);
        const FloatClass yc = class_of(yp, f);
        if (yc == FloatClass::nan) return;
        has = true;
        finite = yc != FloatClass::infinity;
        if (!finite) return;
        // Two neighbours are apart by the last place of the one nearer
        // zero; by the least value from zero.
        Limbs<pattern_limbs + 1> ys;
        Big ym = ys.big();
        const std::int64_t y_u = significand(yp, f, ym);
        const bool to_zero = is_zero(k) && f.subnormals;
        gap = static_cast<int>(zero || (!away && !to_zero) ? y_u : u);
    };
    step(true, facts.up, facts.has_up, facts.gap_up, facts.gap_up_finite);
    step(false, facts.down, facts.has_down, facts.gap_down, facts.gap_down_finite);
    return true;
}

}  // namespace engine
