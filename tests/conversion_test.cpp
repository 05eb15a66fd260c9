// A conversion as a value, as qns and the page use it, against the window's
// Convert command (the tests' own window answering its questions) and the
// tests' model: the same results, errors, corrections and way up to a larger
// word, at every length to 4096; and in the float modes against the float
// model (float_model.h) and its reference's seeded cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "controller/controller.h"
#include "convert_model.h"
#include "float_model.h"

namespace {

using controller::Base;
using controller::Error;
using controller::Mode;

// Lengths weighted toward every word's edges.
int random_length(std::mt19937& rng) {
    static const int edges[] = {1, 8, 31, 32, 33, 63, 64, 65, 127, 128, 129, 255, 256, 257, 1023, 1024, 1025, 4095, 4096};
    const int r = static_cast<int>(rng() % 100);
    if (r < 50) return edges[rng() % std::size(edges)];
    return 1 + static_cast<int>(rng() % (r < 85 ? 64 : 4096));
}

// Digits of every base, signs, prefixes, blanks and a stray byte, sometimes
// long enough for the widest words.
std::string random_text(std::mt19937& rng, int len) {
    static const char alphabet[] = "0123456789abcdefABCDEF01+- xX\x98__''bo";
    static const char* const prefixes[] = {"0x", "0X", "0b", "0o", "-0b", "+0x", "0B"};
    std::string t = rng() % 5 == 0 ? prefixes[rng() % std::size(prefixes)] : "";
    const int n = static_cast<int>(rng() % static_cast<unsigned>(rng() % 3 == 0 ? len + 40 : 14));
    while (static_cast<int>(t.size()) < n) t += alphabet[rng() % (sizeof alphabet - 1)];
    return t;
}

// An expression of 1 to 4 numbers (random_text's, mostly kept to the digits
// of the base that the length holds) joined by operators and functions,
// with signs, parentheses and blanks now and then, and sometimes a
// character out of place.
std::string random_expression(std::mt19937& rng, int len, Base base) {
    static const char* const joins[] = {"+", "-", "*", "/", "%", "&", "|", "^", "<<", ">>", "min", "max", "rotl", "rotr"};
    static const char* const around[] = {"-", "+", "~", "(", "abs", "popcount", "clz", "ctz", "bswap", "bitrev", "bitcount", "min"};
    static const char* const digits[] = {"0123456789", "01", "01234567", "0123456789abcdefABCDEF"};
    const std::size_t most[] = {static_cast<std::size_t>(len * 3 / 10 + 1), static_cast<std::size_t>(len),
                                static_cast<std::size_t>(model::l_oct(len)), static_cast<std::size_t>(model::l_hex(len))};
    const auto blank = [&] { return std::string(rng() % 3 ? "" : rng() % 4 ? " " : "\t"); };
    const auto number = [&] {
        const std::string t = random_text(rng, len);
        std::string kept;
        for (char c : t)
            if (kept.size() < most[static_cast<int>(base)] && std::strchr(digits[static_cast<int>(base)], c)) kept += c;
        return rng() % 8 == 0 ? t : kept.empty() ? "1" : kept;
    };
    std::string e = number();
    for (int k = 0, count = 1 + static_cast<int>(rng() % 4); k < count; ++k) {
        if (k > 0) {
            const std::string j = joins[rng() % std::size(joins)];
            e = j[0] >= 'a' ? j + "(" + e + "," + blank() + number() + ")" : e + blank() + j + blank() + number();
        }
        if (rng() % 4 != 0) continue;
        const std::string a = around[rng() % std::size(around)];
        e = a == "(" ? "(" + e + ")" : a[0] >= 'a' ? a + blank() + "(" + e + ")" : a + e;
    }
    if (rng() % 8 == 0) e.insert(rng() % (e.size() + 1), 1, "()<,+$"[rng() % 6]);
    return blank() + e + blank();
}

controller::Settings random_settings(std::mt19937& rng) {
    controller::Settings s;
    s.base = static_cast<Base>(rng() % 4);
    s.mode = static_cast<Mode>(rng() % 3);
    s.length = random_length(rng);
    s.prefix_0x = rng() % 3 == 0;
    s.lower = rng() % 3 == 0;
    s.separators = rng() % 2 == 0;
    s.prefixes = rng() % 2 == 0;
    s.swap_bytes = rng() % 3 == 0;
    s.at_length = rng() % 2 == 0;
    s.wrap = s.at_length && rng() % 3 == 0;
    return s;
}

expect::Settings model_settings(const controller::Settings& s) {
    expect::Settings m;
    m.base = static_cast<expect::Base>(s.base);
    m.mode = static_cast<expect::Mode>(s.mode);
    m.len = s.length;
    m.c_hex = s.prefix_0x;
    m.c_small = s.lower;
    m.separators = s.separators;
    m.prefixes = s.prefixes;
    m.swap = s.swap_bytes;
    m.at_length = s.at_length;
    m.wrap = s.wrap;
    return m;
}

std::string describe(const controller::Settings& s, const std::string& text) {
    return "base " + std::to_string(static_cast<int>(s.base)) + " mode " + std::to_string(static_cast<int>(s.mode)) +
           " len " + std::to_string(s.length) + (s.separators ? " separators" : "") + (s.prefixes ? " prefixes" : "") +
           (s.swap_bytes ? " swap" : "") + (s.at_length ? " at_length" : "") + (s.wrap ? " wrap" : "") + " text \"" +
           text + "\"";
}

// With and without corrections, the model's results, errors, corrections and
// texts by base. (The window's Convert shows this value: its own seeded run
// against the model is in controller_random_test.cpp.)
TEST(Conversion, AgreesWithTheModel) {
    std::mt19937 rng(20261213);
    static controller::Conversion c;
    for (int i = 0; i < 6000; ++i) {
        const controller::Settings s = random_settings(rng);
        const std::string text = s.at_length && rng() % 2 ? random_expression(rng, s.length, s.base) : random_text(rng, s.length);
        const bool fix = rng() % 2 == 0;
        SCOPED_TRACE(describe(s, text) + (fix ? " fix" : ""));
        controller::convert(s, text.c_str(), fix, c);

        const expect::Outcome want = expect::convert(model_settings(s), text, fix ? std::string(5000, 'Y') : "");
        const int error = want.errors.empty() || want.boxes[0] != "--" ? 0 : want.errors.back();
        const auto box_chars =
            static_cast<std::size_t>(s.at_length ? controller::max_box_chars : expect::word_of(s.length) + 16);
        ASSERT_EQ(static_cast<int>(c.base()), static_cast<int>(want.base));
        ASSERT_EQ(static_cast<int>(c.error), error);
        for (int b = 0; b < 3; ++b) ASSERT_EQ(c.results[b], want.boxes[static_cast<std::size_t>(b)]);
        EXPECT_EQ(c.number(), want.number_box.substr(0, box_chars));
        // At the length, blanks around the number are no part of it.
        const std::size_t first = s.at_length ? std::min(text.find_first_not_of(" \t"), text.size()) : 0;
        const std::size_t last = s.at_length ? text.find_last_not_of(" \t") + 1 : text.size();
        const std::string given = text.substr(first, last - first);  // an expression's, as given
        const std::string literal = want.expression ? given : expect::read_literal(model_settings(s), given).text;
        EXPECT_EQ(c.cut(), literal.size() > box_chars);
        if (error == 0) {
            EXPECT_EQ(c.pattern(), want.pattern);
        }
        EXPECT_EQ(c.word, expect::word_of(s.length));
        // Each Yes is a correction; they chain from the number given to the
        // number converted.
        const int yes = static_cast<int>(want.errors.size()) - (error != 0 ? 1 : 0);
        ASSERT_EQ(c.correction_count(), fix ? yes : 0);
        std::string at = literal.substr(0, box_chars);
        for (int k = 0; k < c.correction_count(); ++k) {
            const controller::Correction x = c.correction(k);
            EXPECT_EQ(static_cast<int>(x.error), want.errors[static_cast<std::size_t>(k)]);
            EXPECT_EQ(x.before, at);
            at = x.after;
        }
        EXPECT_EQ(at, c.number());

        // Under each base's name: the number for the input base, the result
        // under that base's label for the others.
        const auto labels = expect::labels(want.base);
        const bool swapped = (s.at_length || (s.swap_bytes && s.length % 8 == 0)) && error == 0;
        for (int b = 0; b < 4; ++b) {
            const auto at = std::find(labels.begin(), labels.end(), controller::name_of(static_cast<Base>(b)).label);
            const std::size_t box = static_cast<std::size_t>(at - labels.begin());
            EXPECT_EQ(c.text_of(static_cast<Base>(b)),
                      box != 0 ? want.boxes[box - 1] : swapped ? want.own : std::string(c.number()));
        }

        // An expression: where 0x05 stopped it; the steps that wrapped.
        EXPECT_EQ(c.expression, want.expression);
        if (error == 5) {
            EXPECT_EQ(c.fault.column, want.column);
        }
        if (error != 0) continue;
        const int wraps = std::min(c.wrap_count, controller::max_wraps);
        ASSERT_EQ(wraps, std::min(static_cast<int>(want.wraps.size()), controller::max_wraps));
        for (int k = 0; k < wraps; ++k) {
            EXPECT_EQ(c.wraps[k].operation, want.wraps[static_cast<std::size_t>(k)].first);
            EXPECT_EQ(c.wraps[k].exact, want.wraps[static_cast<std::size_t>(k)].second);
        }
    }
}

// What stops an expression, and where: the reason the front ends word
// (the model knows only the column).
TEST(Conversion, ExpressionFaults) {
    using controller::Fault;
    const struct {
        controller::Mode mode;
        int len;
        std::string text;
        Fault fault;
        int column;
    } rows[] = {
        {controller::Mode::us, 32, "1 +", Fault::expected_number, 4},
        {controller::Mode::us, 32, "(1", Fault::expected_close, 3},
        {controller::Mode::us, 32, "1 2)", Fault::expected_operator, 3},
        {controller::Mode::us, 32, "min(1 2)", Fault::expected_comma, 7},
        {controller::Mode::us, 32, "1 < 2", Fault::lone_angle, 3},
        {controller::Mode::us, 32, "foo(1)", Fault::unknown_function, 1},
        {controller::Mode::us, 32, "rotl(1)", Fault::argument_count, 1},
        {controller::Mode::us, 32, "1 % 0", Fault::division_by_zero, 3},
        {controller::Mode::twos, 32, "1 << -1", Fault::negative_count, 3},
        {controller::Mode::us, 12, "bswap(1)", Fault::whole_bytes, 1},
        {controller::Mode::f64, 64, "1.5 & 2", Fault::float_operator, 5},
        {controller::Mode::us, 32, "sqrt(4)", Fault::integer_function, 1},
        {controller::Mode::us, 32, std::string(65, '(') + "1" + std::string(65, ')'), Fault::too_deep, 65},
    };
    static controller::Conversion c;
    for (const auto& r : rows) {
        controller::Settings s;
        s.mode = r.mode;
        s.length = r.len;
        s.at_length = s.separators = s.prefixes = true;
        controller::convert(s, r.text.c_str(), false, c);
        EXPECT_EQ(c.error, controller::Error::expression) << r.text;
        EXPECT_EQ(c.fault.fault, r.fault) << r.text;
        EXPECT_EQ(c.fault.column, r.column) << r.text;
    }
}

// The model's own evaluation of worked examples of expressions (the run
// above holds the controller to it).
TEST(Conversion, ModelEvaluatesExpressions) {
    using expect::Mode;
    const struct {
        expect::Base base;
        Mode mode;
        int len;
        const char* text;
        std::string pattern;
        int error, column;
        expect::Wraps wraps;
    } rows[] = {
        {expect::Base::hex, Mode::us, 32, "DEADBEEF >> 4 & 0xFF", std::string(24, '0') + "11101110", 0, 0, {}},
        {expect::Base::dec, Mode::twos, 8, "-128 / -1", "10000000", 0, 0, {{"-128 / -1", "128"}}},
        {expect::Base::dec, Mode::ones, 8, "-0 + 0", "11111111", 0, 0, {}},
        {expect::Base::dec, Mode::us, 4096, "1 << 4095", "1" + std::string(4095, '0'), 0, 0, {}},
        {expect::Base::dec, Mode::us, 32, "1 +", "", 5, 4, {}},
    };
    for (const auto& r : rows) {
        expect::Settings s;
        s.base = r.base;
        s.mode = r.mode;
        s.len = r.len;
        s.at_length = s.separators = true;
        const expect::Outcome o = expect::convert(s, r.text, "");
        EXPECT_EQ(o.errors, r.error ? std::vector<int>{r.error} : std::vector<int>{}) << r.text;
        EXPECT_EQ(o.column, r.column) << r.text;
        EXPECT_EQ(o.pattern, r.pattern) << r.text;
        EXPECT_EQ(o.wraps, r.wraps) << r.text;
    }
}

// The way up from 0x03: the least larger word that takes the number, within
// the longest length offered, as the model finds it.
TEST(Conversion, WiderWordAsTheModelFindsIt) {
    std::mt19937 rng(3);
    static controller::Conversion c;
    int found = 0;
    for (int i = 0; i < 3000; ++i) {
        controller::Settings s = random_settings(rng);
        s.at_length = false;  // the window's rule: the way up to a larger word
        s.longest = rng() % 4 == 0 ? 64 : controller::max_length;
        // A number of a random larger width, in the base of the settings.
        const int bits = 1 + static_cast<int>(rng() % static_cast<unsigned>(2 * expect::word_of(s.length) + 8));
        std::string text(1, '1');
        for (int k = 1; k < bits; ++k) text += rng() % 2 ? '1' : '0';
        if (s.base == Base::dec && rng() % 2) text = "-" + text;
        SCOPED_TRACE(describe(s, text));
        controller::convert(s, text.c_str(), false, c);
        const int want = c.error == Error::out_of_range ? expect::wider_word(model_settings(s), text, s.longest) : 0;
        EXPECT_EQ(c.wider_word, want);
        found += want != 0;
    }
    EXPECT_GT(found, 300);
}

// Auto-detect's width, for the window's 32 bits and the other front ends' 4096.
TEST(Conversion, DetectedLengthAsTheModelFindsIt) {
    std::mt19937 rng(11);
    for (int i = 0; i < 3000; ++i) {
        const Base base = static_cast<Base>(1 + i % 3);
        const int longest = i % 2 ? 32 : controller::max_length;
        std::string text = random_text(rng, 4096);
        if (i % 7 == 0) text = std::string(static_cast<std::size_t>((32 << (i % 8)) / 3 + 1), '7');
        const bool prefixes = i % 3 == 0;
        const int want = expect::detected_length(static_cast<expect::Base>(base), text, longest, prefixes);
        // As the number box at the longest length holds it.
        text.resize(std::min(text.size(), static_cast<std::size_t>(expect::word_of(longest) + 16)));
        EXPECT_EQ(controller::detected_length(base, text.c_str(), longest, prefixes), want) << text;
    }
    EXPECT_EQ(controller::detected_length(Base::dec, "123", 4096), 0);
}

// A pattern written back as a number: the model's reading of the pattern as
// binary input, in the settings' base; and read again, the same pattern.
TEST(Conversion, NumberOfPatternReadsBack) {
    std::mt19937 rng(23);
    static controller::Conversion c;
    char number[controller::max_box_size];
    for (int i = 0; i < 3000; ++i) {
        controller::Settings s = random_settings(rng);
        if (i % 4 == 0) s.mode = static_cast<Mode>(3 + rng() % 5);  // a float mode
        const int len = controller::length_of(s.length, s.mode).len;
        std::string bits;
        for (int k = 0; k < len; ++k) bits += rng() % 2 ? '1' : '0';
        if (i % 9 == 0) bits = "1" + std::string(static_cast<std::size_t>(len - 1), '0');
        SCOPED_TRACE(describe(s, bits));
        controller::number_of_pattern(s, bits.c_str(), number);
        if (number[0] == '\0') {
            // Only a NaN's payload has no decimal text.
            const engine::FloatFormat f = controller::format_of(s.mode);
            const std::string exponent = bits.substr(1, static_cast<std::size_t>(f.exp_bits));
            ASSERT_TRUE(controller::is_float(s.mode) && s.base == Base::dec &&
                        exponent.find('0') == std::string::npos && bits.find('1', 1 + exponent.size()) != std::string::npos);
            continue;
        }
        controller::convert(s, number, false, c);
        ASSERT_TRUE(c.converted()) << number;
        ASSERT_EQ(c.pattern(), bits) << number;
        if (controller::is_float(s.mode)) continue;
        expect::Settings m = model_settings(s);
        m.base = expect::Base::bin;
        const expect::Outcome want = expect::convert(m, bits, "");
        const std::string by_base[] = {want.boxes[0], bits, want.boxes[1], want.boxes[2]};
        if (s.base == Base::hex || (s.swap_bytes && len % 8 == 0)) continue;  // the display options; swapped
        // 1s complement's all ones shows as 0, but is typed as -0.
        const bool negative_zero = s.mode == Mode::ones && s.base == Base::dec && bits.find('0') == std::string::npos;
        EXPECT_EQ(number, negative_zero ? "-0" : by_base[static_cast<int>(s.base)]);
    }
    EXPECT_STREQ(controller::number_of_pattern(controller::Settings{}, "101", number), "");
    controller::Settings half;
    half.mode = Mode::f16;
    EXPECT_STREQ(controller::number_of_pattern(half, "0111111000000001", number), "");  // a payload
    EXPECT_STREQ(controller::number_of_pattern(half, "1111111000000000", number), "-NaN");
}

// Numbers as programmers write them in the float modes (the integer modes'
// are in the seeded run above; qns's tests have the rest): a prefix names
// the pattern's base, separators go from decimal numbers too.
TEST(Conversion, ProgrammersNumbersInFloatModes) {
    struct Case {
        Mode mode;
        bool swap;
        const char* text;
        Base read;
        const char* value;
    };
    const Case cases[] = {
        {Mode::f32, false, "0x3F80_0000", Base::hex, "1"},
        {Mode::f64, false, "1_000.5", Base::dec, "1000.5"},
        {Mode::f16, true, "0b0000_0000_0011_1100", Base::bin, "1"},
    };
    static controller::Conversion c;
    for (const Case& k : cases) {
        controller::Settings s;
        s.mode = k.mode;
        s.separators = s.prefixes = true;
        s.swap_bytes = k.swap;
        SCOPED_TRACE(k.text);
        controller::convert(s, k.text, false, c);
        ASSERT_TRUE(c.converted());
        EXPECT_EQ(c.base(), k.read);
        EXPECT_STREQ(c.reading.shortest, k.value);
    }
}

// Lengths outside 1 to 4096 are the nearest there is (the seeded run above
// covers the words of those within).
TEST(Conversion, LengthsOutsideTheRange) {
    for (const auto& [len, shown] : {std::pair{0, 1}, {-7, 1}, {5000, 4096}}) {
        const controller::Length l = controller::length_of(len);
        EXPECT_EQ(l.len, shown) << len;
        EXPECT_EQ(l.word, expect::word_of(shown)) << len;
    }
    EXPECT_EQ(controller::word_of(5000), 4096);
}

// A correction leaves a number it does not apply to as it is, and one that
// leaves nothing gives "0" (the seeded run covers the rest).
TEST(Conversion, CorrectionsThatDoNotApply) {
    const struct { Base base; Error e; const char* text, *want; } rows[] = {
        {Base::bin, Error::sign, "101", "101"},     {Base::bin, Error::sign, "-", "0"},
        {Base::oct, Error::invalid, "98", "0"},      {Base::dec, Error::out_of_range, "9x", "9x"},
        {Base::bin, Error::none, "12", "12"},
    };
    char out[controller::max_box_size];
    for (const auto& r : rows) EXPECT_STREQ(controller::corrected(r.base, r.e, r.text, out), r.want) << r.text;
}

// The short texts of the errors name what is wrong; 0x03 names the word.
TEST(Conversion, ErrorSummaries) {
    char buf[controller::summary_size];
    EXPECT_STREQ(controller::error_summary(Error::out_of_range, 128, buf),
                 "the number is too big for 128 bits in this base and mode");
    std::set<std::string> seen;
    for (Error e : {Error::empty, Error::invalid, Error::out_of_range, Error::sign})
        seen.insert(controller::error_summary(e, 32, buf));
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.count(""), 0u);
    EXPECT_STREQ(controller::error_code(Error::sign), "0x04");
    EXPECT_STREQ(controller::error_code(Error::none), "");
    EXPECT_STREQ(controller::error_summary(Error::none, 32, buf), "");
    EXPECT_STREQ(controller::base_name(Base::hex), "Hex");
}

}  // namespace


// ---- Float modes -------------------------------------------------------------------
namespace {

using fmodel::Big;

const fmodel::Table& float_table() {
    static const fmodel::Table table = fmodel::load_table(QNS_FLOAT_TABLE);
    return table;
}

Mode mode_of(const fmodel::Format& f) {
    for (int m = controller::integer_mode_count; m < controller::mode_count; ++m)
        if (std::strcmp(controller::mode_names[m].option, f.mode) == 0) return static_cast<Mode>(m);
    ADD_FAILURE() << "no mode " << f.mode;
    return Mode::f32;
}

Base base_named(const std::string& name) {
    for (int b = 0; b < 4; ++b)
        if (name == controller::base_names[b].option) return static_cast<Base>(b);
    ADD_FAILURE() << "no base " << name;
    return Base::dec;
}

// The pattern in a base, as a result box shows it (hexadecimal options applied).
std::string pattern_in(const Big& pattern, Base b, const fmodel::Format& f, const controller::Settings& s) {
    const int n = fmodel::bits(f);
    switch (b) {
        case Base::bin: return model::big_fixed(pattern, 2, n);
        case Base::oct: return model::big_fixed(pattern, 8, model::l_oct(n));
        default: break;
    }
    std::string hex = model::big_fixed(pattern, 16, model::l_hex(n));
    if (s.lower)
        for (char& c : hex) c = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
    return (s.prefix_0x ? "0x" : "") + hex;
}

// A converted float reading against the model's answer; the decimal box
// holds the shortest text, the others the pattern.
void expect_reading(const controller::Conversion& c, const controller::Settings& s, const fmodel::Format& f,
                    const fmodel::Answer& a) {
    ASSERT_EQ(c.error, Error::none);
    const Big pattern = model::big_parse(a.pattern, 16);
    for (int box = 1; box <= 3; ++box) {
        const Base b = controller::box_base(s.base, box);
        EXPECT_EQ(c.results[box - 1], b == Base::dec ? a.shortest : pattern_in(pattern, b, f, s)) << "box " << box;
    }
    const controller::FloatReading& r = c.reading;
    EXPECT_STREQ(fmodel::class_name(static_cast<fmodel::Class>(r.cls)), a.cls.c_str());
    EXPECT_EQ(r.negative, a.negative);
    EXPECT_EQ(r.exponent, a.exponent);
    EXPECT_EQ(r.rounded, a.rounded);
    EXPECT_EQ(r.quiet, a.nan == "quiet");
    EXPECT_EQ(r.exponent_bits, model::big_fixed(fmodel::fields_of(f, pattern).field, 2, f.exp_bits));
    EXPECT_EQ(r.fraction_bits, a.fraction);
    EXPECT_EQ(r.payload, a.payload == "-" ? "" : a.payload);
    EXPECT_EQ(r.shortest, a.shortest);
    EXPECT_EQ(r.exact, a.exact);
}

}  // namespace

// Every case of the reference's table, in its mode at any length (a float
// mode has its format's), with and without corrections, hexadecimal options
// at random.
TEST(ConversionFloat, AgreesWithTheModel) {
    const fmodel::Table& table = float_table();
    ASSERT_TRUE(table.error.empty()) << table.error;
    std::mt19937 rng(20250101);
    static controller::Conversion c, again;
    int fixed = 0;
    for (const fmodel::Case& k : table.cases) {
        const fmodel::Format& f = *k.format;
        for (const bool fix : {false, true}) {
            controller::Settings s;
            s.base = base_named(k.base);
            s.mode = mode_of(f);
            s.length = random_length(rng);
            s.prefix_0x = rng() % 2 == 0;
            s.lower = rng() % 2 == 0;
            SCOPED_TRACE(std::string(f.mode) + " " + describe(s, k.text.size() > 100 ? k.text.substr(0, 100) + "..." : k.text) +
                         (fix ? " fix" : ""));
            controller::convert(s, k.text.c_str(), fix, c);
            EXPECT_EQ(c.mode, s.mode);
            EXPECT_TRUE(c.is_float());
            EXPECT_EQ(c.word, controller::word_of(fmodel::bits(f)));
            EXPECT_EQ(c.wider_word, 0);
            const bool pattern = s.base != Base::dec;
            EXPECT_EQ(c.correctable(), pattern && (c.error == Error::sign || c.error == Error::invalid));
            if (!fix || !pattern || (k.answer.error != 2 && k.answer.error != 4)) {
                // Nothing to correct: the model's answer as it stands.
                EXPECT_EQ(c.correction_count(), 0);
                EXPECT_EQ(c.number(), k.text);
                EXPECT_EQ(static_cast<int>(c.error), k.answer.error);
                if (k.answer.error == 0) {
                    expect_reading(c, s, f, k.answer);
                    EXPECT_EQ(c.text_of(s.base), k.text);
                } else {
                    for (const auto& r : c.results) EXPECT_STREQ(r, "--");
                }
                continue;
            }
            // Corrected: the chain of texts the model's corrections give, the
            // pattern read from the last, and the same as converting that.
            ++fixed;
            const fmodel::FixedPattern want = fmodel::fix_pattern(f, k.base, k.text);
            ASSERT_EQ(c.correction_count(), static_cast<int>(want.steps.size()));
            for (int i = 0; i < c.correction_count(); ++i) {
                const controller::Correction x = c.correction(i);
                EXPECT_EQ(static_cast<int>(x.error), want.steps[static_cast<std::size_t>(i)]) << "correction " << i;
                EXPECT_EQ(x.before, want.texts[static_cast<std::size_t>(i)]) << "correction " << i;
                EXPECT_EQ(x.after, want.texts[static_cast<std::size_t>(i) + 1]) << "correction " << i;
            }
            EXPECT_EQ(c.number(), want.texts.back());
            ASSERT_EQ(static_cast<int>(c.error), want.reading.error);
            controller::convert(s, want.texts.back().c_str(), false, again);
            for (int b = 0; b < 3; ++b) EXPECT_STREQ(c.results[b], again.results[b]);
            if (c.converted()) {
                EXPECT_EQ(c.text_of(Base::hex), s.base == Base::hex ? want.texts.back() : pattern_in(want.reading.pattern, Base::hex, f, s));
                EXPECT_EQ(c.reading.exact, fmodel::exact_text(f, want.reading.pattern));
                EXPECT_STREQ(c.reading.shortest, again.reading.shortest);
                EXPECT_FALSE(c.reading.rounded);
            }
        }
    }
    EXPECT_GT(fixed, 100);
}

// The short texts of a float mode's errors: 0x03 of decimal input names the
// format and its largest finite value, which reads back as it; of a pattern,
// the format and its bits; 0x02 of decimal input says what a decimal number
// is. Each fits the summary.
TEST(ConversionFloat, ErrorSummaries) {
    const fmodel::Table& table = float_table();
    ASSERT_TRUE(table.error.empty()) << table.error;
    static controller::Conversion c, back;
    char buf[controller::summary_size];
    char integer_buf[controller::summary_size];
    for (const fmodel::Format& f : fmodel::formats) {
        const Mode m = mode_of(f);
        const std::string format = controller::name_of(m).status;
        SCOPED_TRACE(f.mode);
        controller::Settings s;
        s.mode = m;
        const auto summary = [&](Base base, const char* text, Error want) {
            s.base = base;
            controller::convert(s, text, false, c);
            EXPECT_EQ(c.error, want) << text;
            const std::string got = controller::error_summary(c, buf);
            EXPECT_LT(got.size(), static_cast<std::size_t>(controller::summary_size));
            EXPECT_FALSE(got.empty()) << text;
            return got;
        };
        const std::string too_big = summary(Base::dec, f.sign ? "-1e99999" : "1e99999", Error::out_of_range);
        EXPECT_NE(too_big.find(format), std::string::npos) << too_big;
        const std::string lead = "largest finite value is ";
        const std::size_t at = too_big.find(lead);
        ASSERT_NE(at, std::string::npos) << too_big;
        const std::string largest = too_big.substr(at + lead.size());
        const fmodel::Ranges& r = table.ranges.at(f.mode);
        EXPECT_TRUE(largest == r.max_shortest || largest == r.max_exact) << largest;
        s.base = Base::dec;
        controller::convert(s, largest.c_str(), false, back);
        EXPECT_EQ(back.text_of(Base::hex), model::big_fixed(fmodel::largest(f), 16, fmodel::hex_digits(f)));

        const std::string wide = summary(Base::hex, ("1" + std::string(static_cast<std::size_t>(fmodel::hex_digits(f)), '0')).c_str(), Error::out_of_range);
        EXPECT_NE(wide.find(format), std::string::npos) << wide;
        EXPECT_NE(wide.find(" " + std::to_string(fmodel::bits(f)) + " bits"), std::string::npos) << wide;

        // 0x02 of decimal input is not the integer modes' (digits of the base).
        const std::string not_a_number = summary(Base::dec, "1,5", Error::invalid);
        EXPECT_NE(not_a_number, controller::error_summary(Error::invalid, 32, integer_buf));
        EXPECT_NE(not_a_number.find("decimal"), std::string::npos) << not_a_number;
        EXPECT_NE(summary(Base::hex, "-1", Error::sign).find("sign"), std::string::npos);
        summary(Base::oct, "9", Error::invalid);
        summary(Base::dec, "-", Error::empty);
        summary(Base::hex, "0x", Error::empty);
    }
}

TEST(ConversionFloat, RangesAsTheModelHasThem) {
    const fmodel::Table& table = float_table();
    ASSERT_TRUE(table.error.empty()) << table.error;
    for (const fmodel::Format& f : fmodel::formats) {
        SCOPED_TRACE(f.mode);
        controller::FloatRanges got;
        controller::float_ranges(mode_of(f), got);
        const fmodel::Ranges& want = table.ranges.at(f.mode);
        EXPECT_EQ(got.max_shortest, want.max_shortest);
        EXPECT_EQ(got.max_exact, want.max_exact);
        EXPECT_EQ(got.min_normal_shortest, want.min_normal_shortest);
        EXPECT_EQ(got.min_normal_exact, want.min_normal_exact);
        // "-" in the model's table: the format has no subnormals.
        const auto or_none = [](const std::string& s) { return s == "-" ? std::string() : s; };
        EXPECT_EQ(got.min_subnormal_shortest, or_none(want.min_subnormal_shortest));
        EXPECT_EQ(got.min_subnormal_exact, or_none(want.min_subnormal_exact));
        EXPECT_EQ(got.subnormals, want.min_subnormal_shortest != "-");
        EXPECT_EQ(got.precision_bits, want.precision_bits);
        EXPECT_EQ(got.digits_min, want.digits_min);
        EXPECT_EQ(got.digits_max, want.digits_max);
    }
}

// The number box of a float mode reads the format's longest exact text, the
// largest subnormal with its sign, whatever the length: that text converts
// back to its pattern exactly, and a character more is not read.
TEST(ConversionFloat, NumberBoxHoldsTheLongestExactValue) {
    static controller::Conversion c;
    for (const fmodel::Format& f : fmodel::formats) {
        SCOPED_TRACE(f.mode);
        const Big pattern = fmodel::pattern_of(f, true, 0, model::big_mask(f.frac_bits));
        const std::string longest = fmodel::exact_text(f, pattern);
        // No finite value has a longer exact text: the largest has fewer.
        EXPECT_LT(fmodel::exact_text(f, fmodel::largest(f)).size() + 1, longest.size());
        for (const int len : {1, 32, 4096}) {
            const controller::Length l = controller::length_of(len, mode_of(f));
            EXPECT_EQ(l.box_chars, static_cast<int>(longest.size())) << len;
            EXPECT_EQ(l.len, fmodel::bits(f));
            EXPECT_LE(l.box_chars, controller::max_box_chars);
        }
        controller::Settings s;
        s.mode = mode_of(f);
        s.base = Base::dec;
        controller::convert(s, (longest + "9").c_str(), false, c);
        ASSERT_EQ(c.error, Error::none);
        EXPECT_EQ(c.number(), longest);
        EXPECT_FALSE(c.reading.rounded);
        EXPECT_EQ(c.reading.exact, longest);
        EXPECT_EQ(c.text_of(Base::hex), model::big_fixed(pattern, 16, fmodel::hex_digits(f)));
    }
}
