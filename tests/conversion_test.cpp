// A conversion as a value, as qns and the page use it, against the window's
// Convert command (the tests' own window answering its questions) and the
// tests' model: the same results, errors, corrections and way up to a larger
// word, at every length to 4096.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "controller/controller.h"
#include "convert_model.h"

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
    static const char alphabet[] = "0123456789abcdefABCDEF01+- xX\x98";
    std::string t = rng() % 5 == 0 ? "0x" : "";
    const int n = static_cast<int>(rng() % static_cast<unsigned>(rng() % 3 == 0 ? len + 40 : 14));
    while (static_cast<int>(t.size()) < n) t += alphabet[rng() % (sizeof alphabet - 1)];
    return t;
}

controller::Settings random_settings(std::mt19937& rng) {
    controller::Settings s;
    s.base = static_cast<Base>(rng() % 4);
    s.mode = static_cast<Mode>(rng() % 3);
    s.length = random_length(rng);
    s.prefix_0x = rng() % 3 == 0;
    s.lower = rng() % 3 == 0;
    return s;
}

expect::Settings model_settings(const controller::Settings& s) {
    expect::Settings m;
    m.base = static_cast<expect::Base>(s.base);
    m.mode = static_cast<expect::Mode>(s.mode);
    m.len = s.length;
    m.c_hex = s.prefix_0x;
    m.c_small = s.lower;
    return m;
}

std::string describe(const controller::Settings& s, const std::string& text) {
    return "base " + std::to_string(static_cast<int>(s.base)) + " mode " + std::to_string(static_cast<int>(s.mode)) +
           " len " + std::to_string(s.length) + " text \"" + text + "\"";
}

// With and without corrections, the model's results, errors, corrections and
// texts by base. (The window's Convert shows this value: its own seeded run
// against the model is in controller_random_test.cpp.)
TEST(Conversion, AgreesWithTheModel) {
    std::mt19937 rng(20261213);
    static controller::Conversion c;
    for (int i = 0; i < 6000; ++i) {
        const controller::Settings s = random_settings(rng);
        const std::string text = random_text(rng, s.length);
        const bool fix = rng() % 2 == 0;
        SCOPED_TRACE(describe(s, text) + (fix ? " fix" : ""));
        controller::convert(s, text.c_str(), fix, c);

        const expect::Outcome want = expect::convert(model_settings(s), text, fix ? std::string(5000, 'Y') : "");
        const int error = want.errors.empty() || want.boxes[0] != "--" ? 0 : want.errors.back();
        ASSERT_EQ(static_cast<int>(c.error), error);
        for (int b = 0; b < 3; ++b) ASSERT_EQ(c.results[b], want.boxes[static_cast<std::size_t>(b)]);
        EXPECT_EQ(c.number(), want.number_box.substr(0, static_cast<std::size_t>(expect::word_of(s.length) + 16)));
        EXPECT_EQ(c.word, expect::word_of(s.length));
        // Each Yes is a correction; they chain from the number given to the
        // number converted.
        const int yes = static_cast<int>(want.errors.size()) - (error != 0 ? 1 : 0);
        ASSERT_EQ(c.correction_count(), fix ? yes : 0);
        std::string at = text.substr(0, static_cast<std::size_t>(expect::word_of(s.length) + 16));
        for (int k = 0; k < c.correction_count(); ++k) {
            const controller::Correction x = c.correction(k);
            EXPECT_EQ(static_cast<int>(x.error), want.errors[static_cast<std::size_t>(k)]);
            EXPECT_EQ(x.before, at);
            at = x.after;
        }
        EXPECT_EQ(at, c.number());

        // Under each base's name: the number for the input base, the result
        // under that base's label for the others.
        const auto labels = expect::labels(model_settings(s).base);
        for (int b = 0; b < 4; ++b) {
            const auto at = std::find(labels.begin(), labels.end(), controller::name_of(static_cast<Base>(b)).label);
            const std::size_t box = static_cast<std::size_t>(at - labels.begin());
            EXPECT_EQ(c.text_of(static_cast<Base>(b)), box == 0 ? std::string(c.number()) : want.boxes[box - 1]);
        }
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
        const int want = expect::detected_length(static_cast<expect::Base>(base), text, longest);
        // As the number box at the longest length holds it.
        text.resize(std::min(text.size(), static_cast<std::size_t>(expect::word_of(longest) + 16)));
        EXPECT_EQ(controller::detected_length(base, text.c_str(), longest), want) << text.size();
    }
    EXPECT_EQ(controller::detected_length(Base::dec, "123", 4096), 0);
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
