// Integer arithmetic on patterns of a width, and exact signed results in
// two's complement over as many limbs as the caller asks for.
#include "engine/integer.h"

#include <bit>
#include <cstring>

#include "engine/internal.h"

namespace engine {

namespace {

using detail::limb_count;
using detail::top_mask;

std::size_t bits_of(int width) { return detail::value_bits(width); }

// The sign bit of a pattern of `bits` bits is bit bits - 1. With 32-bit limbs, 40 bits reads bit 7
// of limb 1. A zero width has no such bit and reads false.
bool top_bit(const Value& v, std::size_t bits) {
    return bits != 0 && ((v.limb[(bits - 1) / limb_bits] >> ((bits - 1) % limb_bits)) & 1u) != 0;
}

// Reads the top bit of limb n - 1 as the two's complement sign. An empty array (n = 0) is never
// negative.
bool negative_limbs(const Limb* l, int n) { return n > 0 && (l[n - 1] >> (limb_bits - 1)) != 0; }

// a = -a over n limbs.
void negate(Limb* a, int n) {
    // Two's complement negation as ~a + 1. The carry moves on only while a limb wrapped to 0, so
    // [0, 5] becomes [0, ~5 + 1]. Zero stays zero.
    Limb carry = 1;
    for (int i = 0; i < n; ++i) {
        a[i] = ~a[i] + carry;
        carry = carry != 0 && a[i] == 0 ? 1u : 0u;
    }
}

// The magnitude of a into m (n limbs).
void magnitude(const Wide& a, Limb* m) {
    // The most negative value (only the sign bit set) negates to itself. Read as unsigned, that
    // pattern is its magnitude, so callers that treat m as unsigned still get the right number.
    std::memcpy(m, a.limb, static_cast<std::size_t>(a.n) * sizeof(Limb));
    if (negative_limbs(a.limb, a.n)) negate(m, a.n);
}

// m >>= bits over n limbs (unsigned).
void shift_down(Limb* m, int n, std::size_t bits) {
    // Limbs shifted in from above the top read 0. Each m[at] is read before m[i] is written, and
    // at >= i, so shifting in place in ascending order never reads a limb it has already
    // overwritten.
    const std::size_t limbs = bits / limb_bits;
    const unsigned r = static_cast<unsigned>(bits % limb_bits);
    for (int i = 0; i < n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) + limbs;
        const Limb lo = at < static_cast<std::size_t>(n) ? m[at] : 0;
        const Limb hi = at + 1 < static_cast<std::size_t>(n) ? m[at + 1] : 0;
        m[i] = r == 0 ? lo : static_cast<Limb>((lo >> r) | (hi << (limb_bits - r)));
    }
}

// No limbs at all (n = 0) counts as zero.
bool all_zero(const Limb* m, int n) {
    for (int i = 0; i < n; ++i)
        if (m[i] != 0) return false;
    return true;
}

// Bit k of a pattern of n limbs.
bool bit_at(const Limb* l, std::size_t k) { return ((l[k / limb_bits] >> (k % limb_bits)) & 1u) != 0; }

}  // namespace

// Copies the k limbs the width reaches and fills the rest with the sign: all ones or zeros. The
// top limb is then fixed after the copy because its bits above the width may hold anything. They
// are set for a negative value and cleared otherwise.
void widen(const Value& v, int width, Signedness s, int n, Wide& out) {
    const std::size_t bits = bits_of(width);
    const std::size_t k = limb_count(bits);
    const bool sign = s != Signedness::none && top_bit(v, bits);
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) out.limb[i] = i < k ? v.limb[i] : (sign ? ~Limb{0} : 0);
    if (k != 0) out.limb[k - 1] = sign ? out.limb[k - 1] | ~top_mask(bits) : out.limb[k - 1] & top_mask(bits);
    out.n = n;
    // A negative ones' pattern read as two's complement is one too small. With width 8, 0xFE reads
    // -2 and becomes -1, and 0xFF reads -1 and becomes 0.
    if (sign && s == Signedness::ones) {  // the two's complement reading plus one
        Limb carry = 1;
        for (int i = 0; i < n && carry != 0; ++i) carry = ++out.limb[i] == 0 ? 1u : 0u;
    }
}

// Both operands are taken to have a.n limbs. The carry out of the top limb is dropped, so the sum
// is exact only when n leaves headroom. Each limb is read before it is written, so out may alias a
// or b.
void wide_add(const Wide& a, const Wide& b, Wide& out) {
    std::uint64_t carry = 0;
    for (int i = 0; i < a.n; ++i) {
        const std::uint64_t t = std::uint64_t{a.limb[i]} + b.limb[i] + carry;
        out.limb[i] = static_cast<Limb>(t);
        carry = t >> limb_bits;
    }
    out.n = a.n;
}

// A borrow goes out when a's limb is below b's, or equal while a borrow came in. For example, 0 -
// 0 - 1 gives 0xFFFFFFFF with a borrow.
void wide_sub(const Wide& a, const Wide& b, Wide& out) {
    Limb borrow = 0;
    for (int i = 0; i < a.n; ++i) {
        const Limb bi = b.limb[i];
        const Limb d = a.limb[i] - bi - borrow;
        borrow = (a.limb[i] < bi || (a.limb[i] == bi && borrow != 0)) ? 1u : 0u;
        out.limb[i] = d;
    }
    out.n = a.n;
}

bool wide_negative(const Wide& a) { return negative_limbs(a.limb, a.n); }

// Multiplies the magnitudes schoolbook-style, keeping only n limbs, then applies the sign. Each
// step is at most (2^32 - 1)^2 + 2 * (2^32 - 1), which is 2^64 - 1. The product goes to a local p,
// so out may be a or b.
void wide_mul(const Wide& a, const Wide& b, Wide& out) {
    Limb ma[wide_limbs], mb[wide_limbs];
    magnitude(a, ma);
    magnitude(b, mb);
    const int n = a.n;
    int na = n, nb = n;
    while (na > 0 && ma[na - 1] == 0) --na;
    while (nb > 0 && mb[nb - 1] == 0) --nb;
    Wide p;
    std::memset(p.limb, 0, static_cast<std::size_t>(n) * sizeof(Limb));
    for (int j = 0; j < nb; ++j) {
        std::uint64_t carry = 0;
        for (int i = 0; i < na && i + j < n; ++i) {
            const std::uint64_t t = std::uint64_t{ma[i]} * mb[j] + p.limb[i + j] + carry;
            p.limb[i + j] = static_cast<Limb>(t);
            carry = t >> limb_bits;
        }
        // Earlier rows reached only p.limb[na + j - 1], so this limb is still 0 and is assigned
        // rather than added to.
        if (na + j < n) p.limb[na + j] = static_cast<Limb>(carry);
    }
    if (wide_negative(a) != wide_negative(b)) negate(p.limb, n);
    p.n = n;
    out = p;
}

// Restoring long division on the magnitudes; the signs are fixed afterwards. Results are built in
// locals and copied out last, so quotient or remainder may alias a or b.
bool wide_divide(const Wide& a, const Wide& b, Wide& quotient, Wide& remainder) {
    const int n = a.n;
    Limb ma[wide_limbs], mb[wide_limbs];
    magnitude(a, ma);
    magnitude(b, mb);
    if (all_zero(mb, n)) return false;
    // Long division a bit at a time, from the top bit of the dividend.
    Limb q[wide_limbs] = {}, r[wide_limbs] = {};
    // top is one past the dividend's highest set bit. A zero dividend runs no steps and gives 0
    // remainder 0.
    std::size_t top = static_cast<std::size_t>(n) * limb_bits;
    while (top > 0 && !bit_at(ma, top - 1)) --top;
    for (std::size_t k = top; k-- > 0;) {
        Limb carry = bit_at(ma, k) ? 1u : 0u;
        for (int i = 0; i < n; ++i) {
            // r < mb <= 2^(32n - 1) before each shift, so 2r + 1 still fits in n limbs.
            const Limb next = r[i] >> (limb_bits - 1);
            r[i] = (r[i] << 1) | carry;
            carry = next;
        }
        // r >= mb: subtract.
        int order = 0;
        // Compares r with mb from the top limb down; the first limb that differs decides.
        for (int i = n; i-- > 0 && order == 0;)
            if (r[i] != mb[i]) order = r[i] < mb[i] ? -1 : 1;
        if (order < 0) continue;
        Limb borrow = 0;
        for (int i = 0; i < n; ++i) {
            const Limb d = r[i] - mb[i] - borrow;
            borrow = (r[i] < mb[i] || (r[i] == mb[i] && borrow != 0)) ? 1u : 0u;
            r[i] = d;
        }
        q[k / limb_bits] |= Limb{1} << (k % limb_bits);
    }
    // The quotient is negative when the signs differ, and the remainder takes the dividend's sign.
    // For example, -7 / 2 gives magnitudes 3 remainder 1, then -3 remainder -1, as C gives.
    if (wide_negative(a) != wide_negative(b)) negate(q, n);
    if (wide_negative(a)) negate(r, n);
    std::memcpy(quotient.limb, q, static_cast<std::size_t>(n) * sizeof(Limb));
    std::memcpy(remainder.limb, r, static_cast<std::size_t>(n) * sizeof(Limb));
    quotient.n = remainder.n = n;
    return true;
}

// Differing signs decide at once. With equal signs, an unsigned comparison of the limbs from the
// top orders two's complement values correctly. Both operands are taken to have a.n limbs.
int wide_compare(const Wide& a, const Wide& b) {
    const bool na = wide_negative(a), nb = wide_negative(b);
    if (na != nb) return na ? -1 : 1;
    for (int i = a.n; i-- > 0;)
        if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
    return 0;
}

// For width 8, twos requires bits 7 and up to equal the sign (-128..127), and none requires bits 8
// and up to be 0 (0..255). So 200 fails twos, since bit 7 is set but the value is not negative.
bool wide_fits(const Wide& a, int width, Signedness s) {
    const std::size_t bits = bits_of(width);
    const bool negative = wide_negative(a);
    if (s == Signedness::none && negative) return false;
    // Every bit from `from` up must equal the sign (0 for unsigned).
    const std::size_t from = s == Signedness::none ? bits : bits - 1;
    const std::size_t all = static_cast<std::size_t>(a.n) * limb_bits;
    for (std::size_t k = from; k < all; ++k)
        if (bit_at(a.limb, k) != negative) return false;
    if (s != Signedness::ones || !negative) return true;
    // 1s complement has no -2^(width-1): its low width - 1 bits are not all 0.
    for (std::size_t k = 0; k + 1 < bits; ++k)
        if (bit_at(a.limb, k)) return true;
    return false;
}

void wide_pattern(const Wide& a, int width, Signedness s, Value& out) {
    const std::size_t bits = bits_of(width);
    const std::size_t k = limb_count(bits);
    // For unsigned and twos, the low bits are the pattern; a must have at least k limbs.
    if (s != Signedness::ones) {
        std::memcpy(out.limb, a.limb, k * sizeof(Limb));
        detail::trim(out, bits);
        return;
    }
    // The magnitude modulo 2^width - 1: the sum of its width-bit pieces,
    // each carry out of the width added back in.
    Limb m[wide_limbs];
    // Since 2^width is 1 modulo 2^width - 1, summing width-bit pieces works. With width 4,
    // magnitude 20 = 0b1'0100 gives 4 + 1 = 5, which is 20 mod 15.
    magnitude(a, m);
    Value r{}, piece;
    detail::clear(r, 0, k);
    while (!all_zero(m, a.n)) {
        std::memcpy(piece.limb, m, k * sizeof(Limb));
        detail::trim(piece, bits);
        pattern_add_around(r, piece, width, r);
        shift_down(m, a.n, bits);
    }
    Value ones;
    detail::clear(ones, 0, k);
    pattern_not(ones, width, ones);
    bool is_ones = true;
    for (std::size_t i = 0; i < k; ++i) is_ones = is_ones && r.limb[i] == ones.limb[i];
    // Because of this clearing, a result of 0 is always written as zeros, never all ones.
    if (is_ones) detail::clear(r, 0, k);  // 2^width - 1 is 0 again
    bool zero = true;
    for (std::size_t i = 0; i < k; ++i) zero = zero && r.limb[i] == 0;
    // A negative value becomes the complement of its reduced magnitude: -5 at width 4 is 1010.
    // Zero skips this so it keeps its all-zeros form.
    if (wide_negative(a) && !zero) pattern_not(r, width, r);
    std::memcpy(out.limb, r.limb, k * sizeof(Limb));
}

// limbs_dec consumes the limbs it converts, so it is given a copy of the magnitude rather than a.
char* wide_dec(const Wide& a, char* out) {
    Limb m[wide_limbs];
    magnitude(a, m);
    char digits[2 * max_dec_size];
    return detail::limbs_dec(m, static_cast<std::size_t>(a.n), wide_negative(a), digits, sizeof digits, out);
}

// ---- Patterns of a width -------------------------------------------------------

namespace {

// Each limb is read before it is written at the same index, so out may alias either operand. trim
// then clears the bits above the width.
template <typename Op>
void each_limb(const Value& a, const Value& b, int width, Value& out, Op op) {
    const std::size_t bits = bits_of(width);
    for (std::size_t i = 0, n = limb_count(bits); i < n; ++i) out.limb[i] = op(a.limb[i], b.limb[i]);
    detail::trim(out, bits);
}

}  // namespace

void pattern_and(const Value& a, const Value& b, int width, Value& out) {
    each_limb(a, b, width, out, [](Limb x, Limb y) { return x & y; });
}
void pattern_or(const Value& a, const Value& b, int width, Value& out) {
    each_limb(a, b, width, out, [](Limb x, Limb y) { return x | y; });
}
void pattern_xor(const Value& a, const Value& b, int width, Value& out) {
    each_limb(a, b, width, out, [](Limb x, Limb y) { return x ^ y; });
}
void pattern_not(const Value& a, int width, Value& out) {
    each_limb(a, a, width, out, [](Limb x, Limb) { return ~x; });
}

// ~a + 1 within the width: at width 8, 1 becomes 0xFF, and 0 stays 0.
void pattern_negate(const Value& a, int width, Value& out) {
    const std::size_t bits = bits_of(width);
    std::memcpy(out.limb, a.limb, limb_count(bits) * sizeof(Limb));
    detail::negate_within(out, bits);
}

// The operands are masked to the width first, so bits above it never reach the sum. This keeps the
// carry test below exact.
void pattern_add_around(const Value& a, const Value& b, int width, Value& out) {
    const std::size_t bits = bits_of(width);
    const std::size_t n = limb_count(bits);
    std::uint64_t carry = 0;
    Value s;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t t = std::uint64_t{a.limb[i] & (i + 1 == n ? top_mask(bits) : ~Limb{0})} +
                                (b.limb[i] & (i + 1 == n ? top_mask(bits) : ~Limb{0})) + carry;
        s.limb[i] = static_cast<Limb>(t);
        carry = t >> limb_bits;
    }
    // The carry out of the width: past the top limb, or inside it.
    const unsigned r = static_cast<unsigned>(bits % limb_bits);
    // With width 4, 1010 + 0111 = 1'0001. The carry of 1 is cut off and added back in, giving
    // 0010. In ones' complement that is -5 + 7 = 2.
    Limb around = r == 0 ? static_cast<Limb>(carry) : (s.limb[n - 1] >> r) & 1u;
    detail::trim(s, bits);
    for (std::size_t i = 0; i < n && around != 0; ++i) {
        s.limb[i] += around;
        around = s.limb[i] == 0 ? 1u : 0u;
    }
    // A carry out again leaves only zeros, which 1 more cannot carry from.
    detail::trim(s, bits);
    std::memcpy(out.limb, s.limb, n * sizeof(Limb));
}

// A count below 0 or at least the width leaves only zeros. Limbs below `limbs` stay cleared, and
// lo supplies the bits that cross limbs. The result is built in r, so out may alias a.
void pattern_shift_left(const Value& a, int width, long long count, Value& out) {
    const std::size_t bits = bits_of(width);
    const std::size_t n = limb_count(bits);
    Value r;
    detail::clear(r, 0, n);
    if (count >= 0 && static_cast<unsigned long long>(count) < bits) {
        const auto c = static_cast<std::size_t>(count);
        const std::size_t limbs = c / limb_bits;
        const unsigned s = static_cast<unsigned>(c % limb_bits);
        for (std::size_t i = limbs; i < n; ++i) {
            const Limb hi = a.limb[i - limbs];
            const Limb lo = i > limbs ? a.limb[i - limbs - 1] : 0;
            r.limb[i] = s == 0 ? hi : static_cast<Limb>((hi << s) | (lo >> (limb_bits - s)));
        }
        detail::trim(r, bits);
    }
    std::memcpy(out.limb, r.limb, n * sizeof(Limb));
}

// The copy sets the top limb's bits above the width, and one extra limb, to the fill. Bits shifted
// down from above the width therefore read as the sign (arithmetic) or 0. A negative count shifts
// nothing, and a count of the width or more leaves only the fill.
void pattern_shift_right(const Value& a, int width, long long count, bool arithmetic, Value& out) {
    const std::size_t bits = bits_of(width);
    const std::size_t n = limb_count(bits);
    const bool fill = arithmetic && top_bit(a, bits);
    Limb m[max_limbs + 1];
    for (std::size_t i = 0; i < n; ++i) m[i] = a.limb[i];
    if (n != 0) m[n - 1] = fill ? m[n - 1] | ~top_mask(bits) : m[n - 1] & top_mask(bits);
    m[n] = fill ? ~Limb{0} : 0;
    const std::size_t c = count < 0 ? 0 : static_cast<unsigned long long>(count) >= bits ? bits : static_cast<std::size_t>(count);
    // The limb above the top one carries the fill into the vacated bits.
    const std::size_t limbs = c / limb_bits;
    const unsigned s = static_cast<unsigned>(c % limb_bits);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = i + limbs;
        // Positions past the top limb read the extra limb's fill.
        const Limb lo = at <= n ? m[at] : m[n];
        const Limb hi = at + 1 <= n ? m[at + 1] : m[n];
        out.limb[i] = s == 0 ? lo : static_cast<Limb>((lo >> s) | (hi << (limb_bits - s)));
    }
    if (n != 0) detail::trim(out, bits);
}

// A zero width leaves out untouched. With c = 0, the right shift by the full width gives 0, so out
// is a.
void pattern_rotate_left(const Value& a, int width, long long count, Value& out) {
    const std::size_t bits = bits_of(width);
    if (bits == 0) return;
    const auto c = static_cast<long long>(static_cast<unsigned long long>(count) % bits);
    Value hi, lo;
    pattern_shift_left(a, width, c, hi);
    pattern_shift_right(a, width, static_cast<long long>(bits) - c, false, lo);
    pattern_or(hi, lo, width, out);
}

// The top limb is masked, so bits above the width are not counted.
int pattern_popcount(const Value& a, int width) {
    const std::size_t bits = bits_of(width);
    int count = 0;
    for (std::size_t i = 0, n = limb_count(bits); i < n; ++i)
        count += std::popcount(i + 1 == n ? a.limb[i] & top_mask(bits) : a.limb[i]);
    return count;
}

// Scans down from bit width - 1. A zero pattern answers the width.
int pattern_leading_zeros(const Value& a, int width) {
    const std::size_t bits = bits_of(width);
    for (std::size_t k = bits; k-- > 0;)
        if (bit_at(a.limb, k)) return static_cast<int>(bits - 1 - k);
    return static_cast<int>(bits);
}

int pattern_trailing_zeros(const Value& a, int width) {
    const std::size_t bits = bits_of(width);
    for (std::size_t k = 0; k < bits; ++k)
        if (bit_at(a.limb, k)) return static_cast<int>(k);
    return static_cast<int>(bits);
}

// Moves whole bytes, four to a 32-bit limb; at width 16, 0x1234 becomes 0x3412. Bits past the last
// whole byte come out as 0.
void pattern_byte_swap(const Value& a, int width, Value& out) {
    const std::size_t bits = bits_of(width);
    Value r;
    detail::clear(r, 0, limb_count(bits));
    for (std::size_t byte = 0; byte < bits / 8; ++byte) {
        const Limb b = (a.limb[byte / 4] >> (8 * (byte % 4))) & 0xFFu;
        const std::size_t to = bits / 8 - 1 - byte;
        r.limb[to / 4] |= b << (8 * (to % 4));
    }
    std::memcpy(out.limb, r.limb, limb_count(bits) * sizeof(Limb));
}

// Bit k moves to bit width - 1 - k. The result is built in r, so out may alias a.
void pattern_bit_reverse(const Value& a, int width, Value& out) {
    const std::size_t bits = bits_of(width);
    Value r;
    detail::clear(r, 0, limb_count(bits));
    for (std::size_t k = 0; k < bits; ++k)
        if (bit_at(a.limb, k)) r.limb[(bits - 1 - k) / limb_bits] |= Limb{1} << ((bits - 1 - k) % limb_bits);
    std::memcpy(out.limb, r.limb, limb_count(bits) * sizeof(Limb));
}

}  // namespace engine
