// The engine against the model of tests/model.h, over boundary values and
// seeded random values: the digit-string routines at every length 1 to 32,
// the routines that hold a Value at widths up to engine::max_bits; and the
// floating-point routines against the float model (float_model.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "float_model.h"
#include "model.h"

namespace {

constexpr std::uint32_t kSeed = 0x51A7E5u;
constexpr int kRandomPerLength = 60;
constexpr std::size_t kMaxText = 48;  // the number box yields at most 48 characters

struct Buf {
    char data[96] = {};
    char* get() { return data; }
};

// The two low limbs of a value, as one 64-bit integer.

int l_oct(int len) { return model::l_oct(len); }
int l_hex(int len) { return model::l_hex(len); }

// Unsigned values worth trying at a length: the edges of the length's
// unsigned and signed ranges and of 32 bits, and random ones (over 32 bits
// and within the length).
std::vector<std::uint32_t> values_for(int len, std::mt19937& rng) {
    const std::uint64_t half = std::uint64_t{1} << (len - 1);
    std::vector<std::uint64_t> wide = {0,        1,        2,        3,
                                       half - 1, half,     half + 1, 2 * half - 1,
                                       2 * half, 2 * half + 1, 0x7FFFFFFFu, 0x80000000u,
                                       0x80000001u, 0xFFFFFFFEu, 0xFFFFFFFFu};
    std::vector<std::uint32_t> out;
    for (std::uint64_t v : wide) out.push_back(static_cast<std::uint32_t>(v));
    for (int i = 0; i < kRandomPerLength; ++i) {
        const std::uint32_t r = static_cast<std::uint32_t>(rng());
        out.push_back(r);
        out.push_back(static_cast<std::uint32_t>(r & model::mask(len)));
    }
    return out;
}

std::string random_digits(std::mt19937& rng, unsigned base, std::size_t count) {
    static const char lower[] = "0123456789abcdef";
    static const char upper[] = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < count; ++i) {
        const auto d = rng() % base;
        s += (rng() & 1u) ? lower[d] : upper[d];
    }
    return s;
}

std::size_t random_below(std::mt19937& rng, std::size_t bound) {
    return bound == 0 ? 0 : static_cast<std::size_t>(rng()) % bound;
}

// The value written in base at its natural width, then widened on the left
// with random digits or zeros, or cut down to a random shorter tail: texts
// shorter than, equal to and longer than the length's digit count.
std::vector<std::string> texts_of(std::uint32_t v, unsigned base, int digits, std::mt19937& rng) {
    std::string exact = model::fixed(v, base, digits);
    if (rng() & 1u) {
        for (char& c : exact) {
            if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
        }
    }
    std::vector<std::string> texts = {exact};
    const std::size_t room = kMaxText - exact.size();
    texts.push_back(random_digits(rng, base, 1 + random_below(rng, room)) + exact);
    texts.push_back(std::string(1 + random_below(rng, room), '0') + exact);
    texts.push_back(exact.substr(random_below(rng, exact.size() + 1)));
    return texts;
}

TEST(EngineModel, FixedWidthFormatting) {
    std::mt19937 rng(kSeed);
    for (int len = 1; len <= 32; ++len) {
        for (std::uint32_t v : values_for(len, rng)) {
            SCOPED_TRACE(testing::Message() << v << " at length " << len);
            Buf b, o, h;
            engine::Value x{};
            x.limb[0] = v;
            EXPECT_EQ(engine::dec_bin(x, len, b.get(), 32), model::fixed(v, 2, len));
            EXPECT_EQ(engine::dec_oct(x, l_oct(len), o.get(), 32), model::fixed(v, 8, l_oct(len)));
            EXPECT_EQ(engine::dec_hex(x, l_hex(len), h.get(), 32), model::fixed(v, 16, l_hex(len)));
        }
    }
}

TEST(EngineModel, ParsersWrapModulo2To32) {
    std::mt19937 rng(kSeed + 1);
    for (int round = 0; round < 3000; ++round) {
        // Up to the 80 characters the number box reads above 32 bits.
        const std::size_t count = static_cast<std::size_t>(round) % 81;
        const std::string dec = random_digits(rng, 10, count);
        const std::string bin = random_digits(rng, 2, count);
        const std::string oct = random_digits(rng, 8, count);
        const std::string hex = random_digits(rng, 16, count);
        engine::Value v;
        const auto low32 = [](const engine::Value& x) { return x.limb[0]; };
        EXPECT_EQ(low32(engine::str_int(dec.c_str(), 32, v)), static_cast<std::uint32_t>(model::parse(dec, 10))) << dec;
        EXPECT_EQ(low32(engine::bin_dec(bin.c_str(), 32, v)), static_cast<std::uint32_t>(model::parse(bin, 2))) << bin;
        EXPECT_EQ(low32(engine::oct_dec(oct.c_str(), 32, v)), static_cast<std::uint32_t>(model::parse(oct, 8))) << oct;
        EXPECT_EQ(low32(engine::hex_dec(hex.c_str(), 32, v)), static_cast<std::uint32_t>(model::parse(hex, 16))) << hex;
    }
}

TEST(EngineModel, BaseChangesThroughBinary) {
    std::mt19937 rng(kSeed + 2);
    for (int len = 1; len <= 32; ++len) {
        const int nh = l_hex(len);
        const int no = l_oct(len);
        for (std::uint32_t v : values_for(len, rng)) {
            SCOPED_TRACE(testing::Message() << v << " at length " << len);
            for (const std::string& t : texts_of(v, 2, len, rng)) {
                const std::uint64_t x = model::parse(t, 2);
                Buf h, o;
                EXPECT_EQ(engine::bin_hex(t.c_str(), h.get(), nh), model::fixed(x, 16, nh)) << t;
                EXPECT_EQ(engine::bin_oct(t.c_str(), o.get(), no), model::fixed(x, 8, no)) << t;
            }
            // The hexadecimal expansion regrouped into octal, as hexadecimal input does.
            const std::string expansion = model::fixed(v, 2, 4 * nh);
            Buf o;
            EXPECT_EQ(engine::bin_oct(expansion.c_str(), o.get(), no),
                      model::fixed(v & model::mask(4 * nh), 8, no));
            for (const std::string& t : texts_of(v, 16, nh, rng)) {
                Buf b;
                EXPECT_EQ(engine::hex_bin(t.c_str(), b.get(), nh),
                          model::fixed(model::parse(t, 16), 2, 4 * nh))
                    << t;
            }
            for (const std::string& t : texts_of(v, 8, no, rng)) {
                Buf b;
                EXPECT_EQ(engine::oct_bin(t.c_str(), b.get(), len),
                          model::fixed(model::parse(t, 8), 2, len))
                    << t;
            }
        }
    }
}

// Signed values worth trying at a length within [lowest, 2^31 - 1].
std::vector<std::int64_t> signed_values_for(int len, std::int64_t lowest, std::mt19937& rng) {
    const std::int64_t half = std::int64_t{1} << (len - 1);
    std::vector<std::int64_t> candidates = {0,           1,          -1,        half - 1,
                                            -(half - 1), half,       -half,     2 * half - 1,
                                            -(2 * half - 1), 2 * half, -2 * half, 2147483647,
                                            -2147483647, -2147483648LL};
    for (int i = 0; i < kRandomPerLength; ++i) {
        candidates.push_back(static_cast<std::int32_t>(rng()));
        candidates.push_back(static_cast<std::int64_t>(rng() % (4 * half + 1)) - 2 * half);
    }
    std::vector<std::int64_t> out;
    for (std::int64_t v : candidates) {
        if (v >= lowest && v <= 2147483647) out.push_back(v);
    }
    return out;
}

// The ways the Convert command may receive a signed decimal: with or without
// a plus sign, with leading zeros, and zero also with a minus sign.
std::vector<std::string> decimal_texts(std::int64_t v, std::mt19937& rng) {
    const std::string digits = std::to_string(v < 0 ? -v : v);
    const std::string zeros(1 + random_below(rng, kMaxText - 1 - digits.size()), '0');
    if (v < 0) return {"-" + digits, "-" + zeros + digits};
    std::vector<std::string> texts = {digits, "+" + digits, zeros + digits, "+" + zeros + digits};
    if (v == 0) texts.insert(texts.end(), {"-0", "-" + zeros + "0"});
    return texts;
}

TEST(EngineModel, SignedDecimalToComplement) {
    std::mt19937 rng(kSeed + 3);
    for (int len = 1; len <= 32; ++len) {
        for (std::int64_t v : signed_values_for(len, -2147483648LL, rng)) {
            for (const std::string& text : decimal_texts(v, rng)) {
                SCOPED_TRACE(text + " at length " + std::to_string(len));
                const bool minus_zero = text[0] == '-' && v == 0;
                Buf o, t;
                EXPECT_EQ(engine::twos_comp(text.c_str(), len, t.get(), 32),
                          model::fixed(model::twos_pattern(v, len), 2, len));
                if (v < -2147483647) continue;  // outside the 1s complement range
                // The 1s complement -0 is all ones.
                const std::uint64_t ones =
                    minus_zero ? model::mask(len) : model::ones_pattern(v, len);
                EXPECT_EQ(engine::ones_comp(text.c_str(), len, o.get(), 32), model::fixed(ones, 2, len));
            }
        }
    }
}

TEST(EngineModel, ComplementToSignedValue) {
    std::mt19937 rng(kSeed + 4);
    const auto check = [](const std::string& text, int len, std::int64_t ones, std::int64_t twos) {
        SCOPED_TRACE(text + " at length " + std::to_string(len));
        // The value at 32 bits, read back as the int it is.
        engine::Value value;
        engine::ones_comp_dec(text.c_str(), &value, len, 32);
        EXPECT_EQ(static_cast<std::int32_t>(value.limb[0]), ones);
        engine::twos_comp_dec(text.c_str(), &value, len, 32);
        EXPECT_EQ(static_cast<std::int32_t>(value.limb[0]), twos);
    };
    for (int len = 1; len <= 32; ++len) {
        for (std::uint32_t p : values_for(len, rng)) {
            const std::uint64_t pattern = p & model::mask(len);
            const std::string exact = model::fixed(pattern, 2, len);
            check(exact, len, model::ones_value(pattern, len), model::twos_value(pattern, len));
            // Longer: its last len digits count, sign digit included.
            const std::string head = random_digits(rng, 2, 1 + random_below(rng, kMaxText - exact.size()));
            check(head + exact, len, model::ones_value(pattern, len), model::twos_value(pattern, len));
            // Shorter: its own first digit is the sign, extended to the length.
            if (len > 1) {
                const int k = 1 + static_cast<int>(random_below(rng, static_cast<std::size_t>(len - 1)));
                const std::uint64_t tail = pattern & model::mask(k);
                check(model::fixed(tail, 2, k), len, model::ones_value(tail, k), model::twos_value(tail, k));
            }
        }
    }
}

TEST(EngineModel, ComparisonsByValue) {
    std::mt19937 rng(kSeed + 5);
    struct Kind { unsigned base; int (*compare)(const char*, const char*, int); };
    const Kind kinds[] = {{2, engine::bin_compare}, {8, engine::oct_compare},
                          {10, engine::dec_compare}, {16, engine::hex_compare}};
    for (const Kind& kind : kinds) {
        for (int round = 0; round < 1500; ++round) {
            std::string a = random_digits(rng, kind.base, random_below(rng, kMaxText + 1));
            a = std::string(random_below(rng, kMaxText + 1 - a.size()), '0') + a;
            std::string b;
            switch (round % 4) {
                case 0:  // unrelated
                    b = random_digits(rng, kind.base, random_below(rng, kMaxText + 1));
                    break;
                case 1: {  // the same value with other leading zeros
                    b = a.substr(std::min(a.find_first_not_of('0'), a.size()));
                    b = std::string(random_below(rng, kMaxText + 1 - b.size()), '0') + b;
                    break;
                }
                case 2:  // one digit changed
                    b = a;
                    if (!b.empty()) b[random_below(rng, b.size())] = random_digits(rng, kind.base, 1)[0];
                    break;
                default:  // one digit more or less
                    b = a.size() < kMaxText && (rng() & 1u) ? a + random_digits(rng, kind.base, 1)
                                                           : a.substr(0, a.empty() ? 0 : a.size() - 1);
                    break;
            }
            EXPECT_EQ(kind.compare(a.c_str(), b.c_str(), 32), model::compare(a, b, kind.base))
                << "base " << kind.base << ": " << a << " vs " << b;
        }
    }
}

TEST(EngineModel, FiltersKeepTheDigitsOfTheBase) {
    std::mt19937 rng(kSeed + 6);
    const auto in = [](char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; };
    const auto is_bin = [&](char c) { return in(c, "01"); };
    const auto is_dec = [&](char c) { return in(c, "0123456789"); };
    const auto is_oct = [&](char c) { return in(c, "01234567"); };
    const auto is_hex = [&](char c) { return in(c, "0123456789abcdefABCDEF"); };
    // The model: the first `keep` characters as they are, then the wanted ones.
    const auto expected = [](const std::string& s, std::size_t keep, auto wanted) {
        const std::size_t head = std::min(keep, s.size());
        std::string out = s.substr(0, head);
        std::copy_if(s.begin() + static_cast<std::ptrdiff_t>(head), s.end(), std::back_inserter(out), wanted);
        return out;
    };
    std::uniform_int_distribution<int> byte(1, 255);
    for (int round = 0; round < 2000; ++round) {
        std::string s(random_below(rng, kMaxText + 1), ' ');
        for (char& c : s) c = static_cast<char>(byte(rng));
        if (round % 3 == 0) {  // mostly digits, so that the kept part is not always empty
            for (char& c : s) {
                if (rng() % 4 != 0) c = "0123456789abcdefABCDEF+-x"[rng() % 25];
            }
        }
        SCOPED_TRACE(round);
        Buf out;
        EXPECT_EQ(engine::bin_refine(s.c_str(), out.get()), expected(s, 0, is_bin));
        EXPECT_EQ(engine::dec_refine(s.c_str(), out.get()), expected(s, 0, is_dec));
        EXPECT_EQ(engine::dec_refine_signed(s.c_str(), out.get()), expected(s, 1, is_dec));
        EXPECT_EQ(engine::oct_refine(s.c_str(), out.get()), expected(s, 0, is_oct));
        EXPECT_EQ(engine::hex_refine(s.c_str(), out.get()), expected(s, 0, is_hex));
        EXPECT_EQ(engine::C_hex_refine(s.c_str(), out.get()), expected(s, 2, is_hex));
    }
}

}  // namespace


// ---- Values of any width, against the big-integer model ------------------------
//
// Every routine that holds a Value, at widths weighted to the edges of a limb
// and of the widest value. A value handed in carries random bits above its
// width in its top limb and a canary in the limbs beyond; a value handed back
// must have cleared the one and left the other.
namespace {

using model::Big;

constexpr engine::Limb kCanary = 0xC3A5E1F7u;

std::size_t limbs_of(int width) { return (static_cast<std::size_t>(width) + 31) / 32; }

std::vector<int> widths_to_try(std::mt19937& rng) {
    std::vector<int> widths = {1,  2,  3,  4,  5,   7,   8,   9,    31,   32,   33,   63,
                               64, 65, 95, 96, 97, 127, 128, 129, 4063, 4064, 4065, 4095, engine::max_bits};
    for (int i = 0; i < 10; ++i) widths.push_back(1 + static_cast<int>(rng() % 200));
    for (int i = 0; i < 10; ++i) widths.push_back(1 + static_cast<int>(rng() % engine::max_bits));
    return widths;
}

engine::Value canaries() {
    engine::Value v;
    std::fill(std::begin(v.limb), std::end(v.limb), kCanary);
    return v;
}

// x (within the width) in a Value, random bits above the width in its top limb.
engine::Value value_of(const Big& x, int width, std::mt19937& rng) {
    engine::Value v = canaries();
    const std::size_t n = limbs_of(width);
    model::to_limbs(x, v.limb, n);
    if (width % 32 != 0) v.limb[n - 1] |= static_cast<engine::Limb>(rng()) << (width % 32);
    return v;
}

// The value a routine handed back at a width, once seen to have written
// nothing beyond the width's limbs and nothing above the width in the top one.
Big read(const engine::Value& v, int width) {
    const std::size_t n = limbs_of(width);
    std::size_t written = n;
    while (written < static_cast<std::size_t>(engine::max_limbs) && v.limb[written] == kCanary) ++written;
    EXPECT_EQ(written, static_cast<std::size_t>(engine::max_limbs)) << "limb " << written << " written at width " << width;
    if (width % 32 != 0) {
        EXPECT_EQ(v.limb[n - 1] >> (width % 32), 0u) << "bits above width " << width;
    }
    return model::from_limbs(v.limb, n);
}

// Patterns worth trying at a width: the edges of its unsigned and signed
// ranges, the edges of runs of nine decimal digits, and random ones (all
// bits, a few bits, and short).
std::vector<Big> values_at(int width, std::mt19937& rng) {
    const Big half = model::big_pow2(width - 1);
    const Big top = model::big_mask(width);
    std::vector<Big> out = {0, 1, 2, half - 1, half, half + 1, top, top - 1};
    for (const unsigned k : {9u, 18u, 27u, 1233u}) {
        const Big p = boost::multiprecision::pow(Big(10), k);
        if (p <= top) out.insert(out.end(), {p - 1, p});
    }
    for (int i = 0; i < 3; ++i) {
        Big r = 0;
        for (std::size_t l = 0; l < limbs_of(width); ++l) r = (r << 32) | rng();
        out.push_back(model::wrap(r, width));
    }
    Big sparse = 0;
    for (int i = 0; i < 3; ++i) bit_set(sparse, static_cast<unsigned>(rng() % static_cast<unsigned>(width)));
    out.push_back(sparse);
    out.push_back(model::wrap(Big(rng()), width));
    // Duplicates at narrow widths are harmless.
    for (Big& x : out) x = model::wrap(x, width);
    return out;
}

// text with a few characters that are not digits of base put in anywhere,
// among them the neighbours of the digits and bytes above 0x7F.
std::string with_strays(std::string text, unsigned base, std::mt19937& rng) {
    const std::string strays = base == 2    ? "2x-/: \x80\xff"
                               : base == 8  ? "89x-/:\x80"
                               : base == 16 ? "gGx-/: \x80\xff"
                                            : "x+-/:. \x80\xff";
    for (std::size_t k = 1 + random_below(rng, 4); k > 0; --k)
        text.insert(random_below(rng, text.size() + 1), 1, strays[random_below(rng, strays.size())]);
    return text;
}

// The decimal digits of the widest value of a width, near enough.
std::size_t decimal_digits(int width) { return static_cast<std::size_t>(width) * 30103 / 100000 + 1; }

// What str_int weighs a character with: its code minus 48, digit or not.
int char_weight(char c) { return static_cast<signed char>(c) - 48; }

// A digit output of count characters in a buffer with room for guard bytes.
struct Digits {
    std::vector<char> data;
    explicit Digits(std::size_t count) : data(count + 8, '#') {}
    char* get() { return data.data(); }
    // The text, once seen to end at its count with nothing written behind.
    std::string text(std::size_t count) const {
        EXPECT_EQ(std::strlen(data.data()), count);
        EXPECT_EQ(data[count + 1], '#');
        return data.data();
    }
};

// The digit counts worth asking at a width: its own, fewer, and more.
std::vector<int> counts_around(int natural, std::mt19937& rng) {
    return {natural, 1 + static_cast<int>(random_below(rng, static_cast<std::size_t>(natural))),
            natural + 1 + static_cast<int>(random_below(rng, 70))};
}

}  // namespace

TEST(EngineModel, ValuesOfAnyWidthWritten) {
    std::mt19937 rng(kSeed + 100);
    using Fn = char* (*)(const engine::Value&, int, char*, int);
    for (const int width : widths_to_try(rng)) {
        for (const Big& x : values_at(width, rng)) {
            SCOPED_TRACE(testing::Message() << x << " at width " << width);
            const engine::Value v = value_of(x, width, rng);
            const struct { Fn fn; unsigned base; int natural; } rows[] = {
                {engine::dec_bin, 2, width}, {engine::dec_oct, 8, l_oct(width)}, {engine::dec_hex, 16, l_hex(width)}};
            for (const auto& r : rows) {
                for (const int count : counts_around(r.natural, rng)) {
                    Digits out(static_cast<std::size_t>(count));
                    EXPECT_EQ(r.fn(v, count, out.get(), width), out.get());
                    EXPECT_EQ(out.text(static_cast<std::size_t>(count)), model::big_fixed(x, r.base, count))
                        << "base " << r.base << ", " << count << " digits";
                }
            }
            for (const bool is_signed : {false, true}) {
                const std::string want = (is_signed ? model::big_twos_value(x, width) : x).str();
                Digits out(static_cast<std::size_t>(engine::max_dec_size));
                EXPECT_EQ(engine::value_dec(v, width, is_signed, out.get()), out.get());
                EXPECT_EQ(out.text(want.size()), want) << (is_signed ? "signed" : "unsigned");
            }
        }
    }
}

// A width of 0 holds only zero, signed or not, whatever the limbs hold.
TEST(EngineModel, WidthZeroWritesZero) {
    engine::Value v;
    v.limb[0] = 0xFFFFFFFFu;
    char out[engine::max_dec_size];
    EXPECT_STREQ(engine::value_dec(v, 0, true, out), "0");
    EXPECT_STREQ(engine::value_dec(v, 0, false, out), "0");
}

TEST(EngineModel, TextsReadAtAnyWidth) {
    std::mt19937 rng(kSeed + 101);
    using Fn = engine::Value& (*)(const char*, int, engine::Value&);
    for (const int width : widths_to_try(rng)) {
        for (const Big& x : values_at(width, rng)) {
            SCOPED_TRACE(testing::Message() << x << " at width " << width);
            // Decimal: exactly, wrapped by more digits in front, runs of
            // digits up to the width's and beyond, and strays.
            const std::string dec = x.str();
            const std::vector<std::string> decimals = {
                dec, random_digits(rng, 10, 1 + random_below(rng, 40)) + dec,
                random_digits(rng, 10, random_below(rng, decimal_digits(width) + 40)), with_strays(dec, 10, rng),
                with_strays(random_digits(rng, 10, random_below(rng, 60)), 10, rng)};
            for (const std::string& t : decimals) {
                engine::Value v = canaries();
                EXPECT_EQ(&engine::str_int(t.c_str(), width, v), &v);
                EXPECT_EQ(read(v, width), model::wrap(model::big_horner(t, 10, char_weight), width)) << "str_int " << t;
            }
            const struct { Fn fn; unsigned base; int natural; } rows[] = {{engine::bin_dec, 2, width},
                                                                          {engine::oct_dec, 8, l_oct(width)},
                                                                          {engine::hex_dec, 16, l_hex(width)}};
            for (const auto& r : rows) {
                std::string exact = model::big_fixed(x, r.base, r.natural);
                if (rng() & 1u) {
                    for (char& c : exact) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
                const std::vector<std::string> texts = {
                    exact, random_digits(rng, r.base, 1 + random_below(rng, 40)) + exact,
                    exact.substr(random_below(rng, exact.size() + 1)), with_strays(exact, r.base, rng)};
                for (const std::string& t : texts) {
                    engine::Value v = canaries();
                    EXPECT_EQ(&r.fn(t.c_str(), width, v), &v);
                    EXPECT_EQ(read(v, width), model::wrap(model::big_parse(t, r.base), width))
                        << "base " << r.base << ": " << t;
                }
            }
        }
    }
}

TEST(EngineModel, SignedDecimalToComplementAtAnyWidth) {
    std::mt19937 rng(kSeed + 102);
    for (const int width : widths_to_try(rng)) {
        for (const Big& x : values_at(width, rng)) {
            // The signed value of the pattern, and x itself as a magnitude
            // (above the signed range), then a magnitude far above the width.
            const Big s = model::big_twos_value(x, width);
            const std::vector<std::string> magnitudes = {Big(abs(s)).str(), x.str(),
                                                         random_digits(rng, 10, 1 + random_below(rng, decimal_digits(width) + 40))};
            for (const std::string& magnitude : magnitudes) {
                const std::string forms[] = {"-" + magnitude, "-000" + magnitude, magnitude, "+0" + magnitude};
                for (const std::string& text : {forms[rng() % 2], forms[2 + rng() % 2]}) {
                    const bool negative = text[0] == '-';
                    const Big m = model::wrap(model::big_horner(text.substr(negative || text[0] == '+' ? 1 : 0), 10, char_weight), width);
                    for (const int len : counts_around(width, rng)) {
                        SCOPED_TRACE(text + " at width " + std::to_string(width) + ", " + std::to_string(len) + " digits");
                        // Beyond the width every digit is the sign: -m at len bits is just that.
                        const Big ones = negative ? model::wrap(model::big_mask(len) - m, len) : model::wrap(m, len);
                        const Big twos = negative ? model::wrap(-m, len) : model::wrap(m, len);
                        Digits o(static_cast<std::size_t>(len)), t(static_cast<std::size_t>(len));
                        EXPECT_EQ(engine::ones_comp(text.c_str(), len, o.get(), width), o.get());
                        EXPECT_EQ(o.text(static_cast<std::size_t>(len)), model::big_fixed(ones, 2, len)) << "1s";
                        EXPECT_EQ(engine::twos_comp(text.c_str(), len, t.get(), width), t.get());
                        EXPECT_EQ(t.text(static_cast<std::size_t>(len)), model::big_fixed(twos, 2, len)) << "2s";
                    }
                }
            }
        }
    }
}

TEST(EngineModel, ComplementToSignedValueAtAnyWidth) {
    std::mt19937 rng(kSeed + 103);
    const auto check = [](const std::string& text, int len, int width, const Big& pattern, int pattern_len) {
        SCOPED_TRACE(text + " as " + std::to_string(len) + " digits at width " + std::to_string(width));
        engine::Value ones = canaries(), twos = canaries();
        EXPECT_EQ(engine::ones_comp_dec(text.c_str(), &ones, len, width), &ones);
        EXPECT_EQ(engine::twos_comp_dec(text.c_str(), &twos, len, width), &twos);
        EXPECT_EQ(read(ones, width), model::wrap(model::big_ones_value(pattern, pattern_len), width)) << "1s";
        EXPECT_EQ(read(twos, width), model::wrap(model::big_twos_value(pattern, pattern_len), width)) << "2s";
    };
    for (const int width : widths_to_try(rng)) {
        for (const Big& x : values_at(width, rng)) {
            for (const int len : counts_around(width, rng)) {
                // The pattern of len digits: x below the width, random digits above it.
                Big pattern = model::wrap(x, len);
                for (int bit = width; bit < len; ++bit)
                    if (rng() & 1u) bit_set(pattern, static_cast<unsigned>(bit));
                const std::string exact = model::big_fixed(pattern, 2, len);
                check(exact, len, width, pattern, len);
                // Longer: only its last len digits count, sign digit included.
                check(random_digits(rng, 2, 1 + random_below(rng, 40)) + exact, len, width, pattern, len);
                // Shorter: its own first digit is the sign, extended to len.
                if (len > 1) {
                    const int k = 1 + static_cast<int>(random_below(rng, static_cast<std::size_t>(len - 1)));
                    check(exact.substr(static_cast<std::size_t>(len - k)), len, width, model::wrap(pattern, k), k);
                }
            }
            // No sign digit: nothing stored; no place to store: nothing either.
            engine::Value v = canaries();
            const std::string bad = "x" + model::big_fixed(x, 2, width);
            EXPECT_EQ(engine::ones_comp_dec(bad.c_str(), &v, width + 1, width), &v);
            EXPECT_EQ(engine::twos_comp_dec(bad.c_str(), &v, width + 1, width), &v);
            EXPECT_EQ(std::count(std::begin(v.limb), std::end(v.limb), kCanary), engine::max_limbs);
            EXPECT_EQ(engine::twos_comp_dec(bad.c_str() + 1, nullptr, width, width), nullptr);
        }
    }
}


// ---- Floating point, against the float model ------------------------------------
//
// The float reference's seeded cases of every format with its answers (the
// table that ctest's float_table test writes), and decimal texts of tens of
// thousands of digits around halfway points, whose readings follow from how
// they are made.
namespace {

const fmodel::Table& float_table() {
    static const fmodel::Table table = fmodel::load_table(QNS_FLOAT_TABLE);
    return table;
}

engine::FloatFormat engine_format(const fmodel::Format& f) {
    static constexpr engine::Specials specials[] = {engine::Specials::ieee, engine::Specials::nan_only, engine::Specials::none};
    return {f.exp_bits, f.frac_bits, specials[static_cast<int>(f.specials)], f.explicit_one, f.sign, f.subnormals};
}

std::string hex_pattern(const Big& p, const fmodel::Format& f) { return model::big_fixed(p, 16, fmodel::hex_digits(f)); }

// The engine's reading of a decimal text that the model answered: error 3
// is a minus sign or zero where values are positive only, a NaN the format
// lacks, or a value too big.
engine::FloatRead read_of(const fmodel::Case& c) {
    const fmodel::Syntax s = fmodel::parse_decimal(c.text);
    switch (c.answer.error) {
        case 1: return engine::FloatRead::empty;
        case 2: return engine::FloatRead::invalid;
        case 3:
            if (!c.format->sign && (s.value.negative || (s.kind == fmodel::Syntax::number && s.value.digits.empty())))
                return engine::FloatRead::not_positive;
            return s.kind == fmodel::Syntax::nan ? engine::FloatRead::no_nan : engine::FloatRead::overflow;
        default: return c.answer.rounded ? engine::FloatRead::rounded : engine::FloatRead::exact;
    }
}

const char* read_name(engine::FloatRead r) {
    static const char* const names[] = {"exact", "rounded", "empty", "invalid", "overflow", "no_nan", "not_positive"};
    return names[static_cast<int>(r)];
}

// dec_float's reading and the pattern it wrote (canaries checked: nothing
// beyond the format's limbs, nothing above its bits; nothing at all unless
// it read a number).
struct FloatReading {
    engine::FloatRead read;
    std::string pattern;  // "" when not written
};
FloatReading dec_float_of(const std::string& text, const fmodel::Format& f) {
    engine::Value v = canaries();
    const engine::FloatRead r = engine::dec_float(text.c_str(), engine_format(f), v);
    if (r != engine::FloatRead::exact && r != engine::FloatRead::rounded) {
        EXPECT_EQ(std::count(std::begin(v.limb), std::end(v.limb), kCanary), engine::max_limbs) << "written on " << read_name(r);
        return {r, ""};
    }
    return {r, hex_pattern(read(v, fmodel::bits(f)), f)};
}

// A writer's text, from a buffer of exactly the size it is given.
std::string written(char* (*writer)(const engine::Value&, engine::FloatFormat, char*), const engine::Value& v,
                    const fmodel::Format& f, std::size_t size) {
    std::vector<char> out(size, '#');
    EXPECT_EQ(writer(v, engine_format(f), out.data()), out.data());
    if (std::find(out.begin(), out.end(), '\0') == out.end()) {
        ADD_FAILURE() << "no terminator within " << size << " characters";
        return "";
    }
    return out.data();
}

std::string trace_of(const fmodel::Case& c) {
    const std::string shown = c.text.size() > 120 ? c.text.substr(0, 120) + "... (" + std::to_string(c.text.size()) + " characters)" : c.text;
    return std::string(c.format->mode) + " " + c.base + " \"" + shown + "\"";
}

}  // namespace

TEST(EngineFloat, AgreesWithTheModel) {
    const fmodel::Table& table = float_table();
    ASSERT_TRUE(table.error.empty()) << table.error;
    std::mt19937 rng(kSeed + 200);
    std::map<std::string, int> seen;
    for (const fmodel::Case& c : table.cases) {
        SCOPED_TRACE(trace_of(c));
        const fmodel::Format& f = *c.format;
        const fmodel::Answer& a = c.answer;
        if (c.base == "dec") {
            const FloatReading got = dec_float_of(c.text, f);
            EXPECT_STREQ(read_name(got.read), read_name(read_of(c)));
            if (a.error == 0) {
                EXPECT_EQ(got.pattern, a.pattern);
            }
            ++seen[std::string("read ") + read_name(read_of(c))];
        }
        if (a.error != 0) continue;
        // The pattern with random bits above the format's in its top limb.
        const Big pattern = model::big_parse(a.pattern, 16);
        const engine::Value v = value_of(pattern, fmodel::bits(f), rng);
        const std::string exact = written(engine::float_exact, v, f, engine::exact_chars(engine_format(f)) + 1u);
        const std::string shortest = written(engine::float_shortest, v, f, engine::shortest_size);
        EXPECT_EQ(exact, a.exact);
        EXPECT_EQ(shortest, a.shortest);
        int exponent = -77777;
        const engine::FloatClass cls = engine::float_class(v, engine_format(f), &exponent);
        EXPECT_STREQ(fmodel::class_name(static_cast<fmodel::Class>(cls)), a.cls.c_str());
        EXPECT_EQ(exponent, a.exponent);
        EXPECT_EQ(engine::float_class(v, engine_format(f), nullptr), cls);  // the class alone
        ++seen[a.cls];
        // What the engine writes reads back: the exact text exactly, the
        // shortest to the same pattern (a NaN reads as the default one; x87's
        // other encodings as the canonical pattern of their value).
        if (fmodel::is_nan(fmodel::class_of(f, pattern))) continue;
        const std::string canonical = hex_pattern(fmodel::canonical(f, pattern), f);
        const FloatReading from_exact = dec_float_of(exact, f);
        EXPECT_STREQ(read_name(from_exact.read), "exact");
        EXPECT_EQ(from_exact.pattern, canonical) << "from " << exact.substr(0, 120);
        const FloatReading from_shortest = dec_float_of(shortest, f);
        EXPECT_NE(from_shortest.pattern, "");
        EXPECT_EQ(from_shortest.pattern, canonical) << "from " << shortest;
    }
    // The table reaches every reading and class.
    for (const char* kind : {"read exact", "read rounded", "read empty", "read invalid", "read overflow", "read no_nan",
                             "read not_positive", "zero", "subnormal", "normal", "infinity", "nan", "pseudo-denormal",
                             "unnormal", "pseudo-infinity", "pseudo-nan"})
        EXPECT_GE(seen[kind], 10) << kind;
}

// The reference's seeded operations in every format, against MPFR's
// answers: the pattern (of a NaN only that it is a quiet one, but abs and
// neg keep every bit), the flags and the exact value, each op and flag
// reached. Operands carry random bits above the format's.
TEST(EngineFloat, ArithmeticAgreesWithTheModel) {
    const fmodel::Table& table = float_table();
    ASSERT_TRUE(table.error.empty()) << table.error;
    std::mt19937 rng(kSeed + 202);
    std::vector<char> exact(engine::max_op_exact_size);
    std::map<std::string, int> seen;
    for (const fmodel::OpCase& o : table.ops) {
        const fmodel::Format& f = *o.format;
        const int width = fmodel::bits(f);
        SCOPED_TRACE(std::string(f.mode) + " " + fmodel::op_names[o.op] + " " + hex_pattern(o.a, f) + " " + hex_pattern(o.b, f) + " " +
                     hex_pattern(o.c, f));
        engine::Value out = canaries();
        const bool with_exact = rng() % 4 != 0;
        exact[0] = '#';
        const unsigned flags = engine::float_op(static_cast<engine::FloatOp>(o.op), value_of(o.a, width, rng), value_of(o.b, width, rng),
                                                value_of(o.c, width, rng), engine_format(f), out, with_exact ? exact.data() : nullptr);
        const Big got = read(out, width);
        if (fmodel::class_of(f, o.result) == fmodel::Class::nan && o.op < fmodel::op_abs) {
            EXPECT_EQ(fmodel::class_of(f, got), fmodel::Class::nan) << hex_pattern(got, f);
            EXPECT_TRUE(bit_test(got, static_cast<unsigned>(f.frac_bits - 1))) << "a signalling NaN: " << hex_pattern(got, f);
        } else {
            EXPECT_EQ(hex_pattern(got, f), hex_pattern(o.result, f));
        }
        EXPECT_EQ(flags, o.flags);
        if (with_exact) {
            ASSERT_NE(std::find(exact.begin(), exact.end(), '\0'), exact.end());
            EXPECT_EQ(std::string(exact.data()), o.exact);
        } else {
            EXPECT_EQ(exact[0], '#');
        }
        ++seen[fmodel::op_names[o.op]];
        for (unsigned bit = 0; bit < 5; ++bit) seen["flag " + std::to_string(bit)] += (o.flags >> bit) & 1u;
        seen["exact"] += !o.exact.empty();
    }
    for (const char* name : fmodel::op_names) EXPECT_GE(seen[name], 1000) << name;
    for (unsigned bit = 0; bit < 5; ++bit) EXPECT_GE(seen["flag " + std::to_string(bit)], 50) << "flag " << bit;
    EXPECT_GE(seen["exact"], 1000);
}

// NaN results, which the model tells apart no further: the first NaN
// operand quieted, sign and payload kept; an invalid operation's default
// NaN; a quiet NaN that min and max pass over; abs and neg on the sign bit
// alone. In binary32.
TEST(EngineFloat, NaNResults) {
    using engine::FloatOp;
    constexpr unsigned invalid = engine::flag_invalid;
    const struct {
        FloatOp op;
        engine::Limb a, b, c, want;
        unsigned flags;
    } rows[] = {
        {FloatOp::add, 0x3F800000, 0xFFC00005, 0, 0xFFC00005, 0},
        {FloatOp::mul, 0x7F800009, 0x7FC00005, 0, 0x7FC00009, invalid},
        {FloatOp::fma, 0x3F800000, 0xFFA00001, 0x7FC00002, 0xFFE00001, invalid},
        {FloatOp::fma, 0x00000000, 0xFF800000, 0x7FC00002, 0x7FC00002, invalid},  // 0 * inf
        {FloatOp::sub, 0x7F800000, 0x7F800000, 0, 0x7FC00000, invalid},
        {FloatOp::sqrt, 0xBF800000, 0, 0, 0x7FC00000, invalid},
        {FloatOp::max, 0x7FC00001, 0xC0000000, 0, 0xC0000000, 0},
        {FloatOp::min, 0x3F800000, 0x7F800001, 0, 0x7FC00001, invalid},
        {FloatOp::abs, 0xFF800001, 0, 0, 0x7F800001, 0},
        {FloatOp::neg, 0x7F800001, 0, 0, 0xFF800001, 0},
    };
    for (const auto& r : rows) {
        const engine::Value a{{r.a}}, b{{r.b}}, c{{r.c}};
        engine::Value out{};
        EXPECT_EQ(engine::float_op(r.op, a, b, c, engine::binary32, out, nullptr), r.flags) << std::hex << r.a << " " << r.b;
        EXPECT_EQ(out.limb[0], r.want) << std::hex << r.a << " " << r.b;
    }
}

// Halfway between two neighbours, written out to 20,000 digits and more: a
// tie goes to the even one, a 1 after the last digit up, one unit less down,
// and leading zeros or a point moved by the exponent change nothing. The
// engine reads every digit.
TEST(EngineFloat, LongTextsReadExactly) {
    std::mt19937 rng(kSeed + 201);
    constexpr std::size_t kDigits = 20000;
    for (const fmodel::Format& f : fmodel::formats) {
        // Non-negative finite patterns: zero, the subnormal-normal edge, the
        // largest (its next is infinity), 1 and random ones.
        std::vector<Big> patterns = {0, fmodel::largest_subnormal(f), fmodel::least_normal(f), fmodel::largest(f),
                                     fmodel::pattern_of(f, false, static_cast<unsigned>(fmodel::bias(f)), 0)};
        for (int i = 0; i < 2; ++i) {
            Big fraction = 0;
            for (int b = 0; b < f.frac_bits; b += 32) fraction = fraction << 32 | rng();
            const int field = std::clamp(fmodel::bias(f) - 40 + static_cast<int>(rng() % 81), 1,
                                         static_cast<int>(fmodel::top_field(f)) - 1);
            patterns.push_back(fmodel::pattern_of(f, false, static_cast<unsigned>(field), fraction & model::big_mask(f.frac_bits)));
        }
        bool negative = false;  // every other pattern, with a minus sign where there is one
        for (const Big& p : patterns) {
            // The next value up (none above the largest); its last bit, the
            // exponent field's at a precision of one, is the other of p's.
            const bool next_even = bit_test(p, 0);
            negative = !negative && f.sign;
            {
                const fmodel::Dyadic v = fmodel::magnitude_of(f, p);
                const bool beyond = p == fmodel::largest(f);
                const Big next = beyond ? Big(-1) : fmodel::exact_pattern(f, false, v.m + 1, v.k);
                const fmodel::Decimal mid = fmodel::decimal_of(negative, 2 * v.m + 1, v.k - 1);
                const Big sign = negative ? model::big_pow2(fmodel::bits(f) - 1) : Big(0);
                const auto pattern = [&](const Big& x) { return beyond && x == next ? std::string() : hex_pattern(x | sign, f); };
                // The digits of mid to kDigits places (a point among them), and a
                // hair either side.
                fmodel::Decimal tie = mid, above = mid, below = mid;
                tie.digits.resize(std::max(tie.digits.size(), kDigits), '0');
                above.digits = tie.digits + "1";
                below.digits.back() = static_cast<char>(below.digits.back() - 1);
                below.digits.resize(std::max(below.digits.size(), kDigits), '9');
                const std::string sign_text = negative ? "-" : "";
                const auto moved = [&](const fmodel::Decimal& d) {  // 0.000...digits e(q + kDigits)
                    return sign_text + "0." + std::string(kDigits, '0') + d.digits + "e" + std::to_string(d.q + static_cast<long long>(kDigits));
                };
                const Big even = next_even ? next : p;
                const struct {
                    std::string text;
                    std::string want;  // "" for overflow
                    engine::FloatRead read;
                } rows[] = {
                    {fmodel::positional(tie), pattern(even), engine::FloatRead::rounded},
                    {fmodel::positional(above), pattern(next), engine::FloatRead::rounded},
                    {fmodel::positional(below), pattern(p), engine::FloatRead::rounded},
                    {moved(above), pattern(next), engine::FloatRead::rounded},
                    {moved(below), pattern(p), engine::FloatRead::rounded},
                    {sign_text + std::string(kDigits, '0') + fmodel::exact_text(f, p), pattern(p), engine::FloatRead::exact},
                };
                for (const auto& r : rows) {
                    SCOPED_TRACE(std::string(f.mode) + " " + hex_pattern(p | sign, f) + ": " + r.text.substr(0, 60) + "... (" +
                                 std::to_string(r.text.size()) + " characters)");
                    const FloatReading got = dec_float_of(r.text, f);
                    EXPECT_STREQ(read_name(got.read), read_name(r.want.empty() ? engine::FloatRead::overflow : r.read));
                    EXPECT_EQ(got.pattern, r.want);
                }
            }
        }
    }
}

// Every pattern of the formats of up to 16 bits, and the reference's sample
// of tf32's: the class and exponent, the exact text, the shortest (the
// reference's), and that the shortest reads back to the canonical pattern
// (a NaN to the default one of its sign).
TEST(EngineFloat, EveryPatternOfTheSmallFormats) {
    const fmodel::Table& table = float_table();
    ASSERT_TRUE(table.error.empty()) << table.error;
    std::mt19937 rng(kSeed + 203);
    std::map<std::string, int> seen, wrong;
    for (const fmodel::Shortest& s : table.shortest) {
        const fmodel::Format& f = *s.format;
        const engine::Value v = value_of(s.pattern, fmodel::bits(f), rng);
        int exponent = -77777;
        const auto cls = static_cast<fmodel::Class>(engine::float_class(v, engine_format(f), &exponent));
        const std::string shortest = written(engine::float_shortest, v, f, engine::shortest_size);
        const fmodel::Class want = fmodel::class_of(f, s.pattern);
        const Big back =
            fmodel::is_nan(want) ? fmodel::quiet_nan(f, fmodel::fields_of(f, s.pattern).negative) : fmodel::canonical(f, s.pattern);
        const std::string got_line = std::string(fmodel::class_name(cls)) + " " + std::to_string(exponent) + " " +
                                     written(engine::float_exact, v, f, engine::exact_chars(engine_format(f)) + 1u) + " " +
                                     shortest + " " + dec_float_of(shortest, f).pattern;
        const std::string want_line = std::string(fmodel::class_name(want)) + " " + std::to_string(fmodel::exponent_of(f, s.pattern)) +
                                      " " + fmodel::exact_text(f, s.pattern) + " " + s.text + " " + hex_pattern(back, f);
        if (got_line != want_line && ++wrong[f.mode] <= 10)
            ADD_FAILURE() << f.mode << " " << hex_pattern(s.pattern, f) << ": " << got_line << "\n  the model: " << want_line;
        ++seen[f.mode];
    }
    for (const fmodel::Format& f : fmodel::formats) {
        if (fmodel::bits(f) >= 32) continue;
        EXPECT_EQ(seen[f.mode], fmodel::bits(f) <= 16 ? 1 << fmodel::bits(f) : 65536) << f.mode;
        EXPECT_EQ(wrong[f.mode], 0) << f.mode;
    }
}
