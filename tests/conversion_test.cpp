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
#include "fake_window.h"

namespace {

using controller::Answer;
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

// With and without corrections: the model's results and errors, and what the
// window's Convert shows when its questions are answered Yes (fix) or No.
TEST(Conversion, AgreesWithTheModelAndTheWindow) {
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

        // The window program's Convert shows the same value.
        if (s.length > controller::window_max_length && rng() % 4 != 0) continue;
        controller::reset_process_state();
        fake::Window w;
        controller::set_base(w, s.base);
        controller::set_mode(s.mode);
        controller::update_lens(s.length);
        if (s.prefix_0x) controller::toggle_C_hex(w);
        if (s.lower) controller::toggle_C_small(w);
        w.type(text);
        w.fallback = fix ? Answer::yes : Answer::no;
        controller::start(w);
        EXPECT_EQ(w.results(), (std::vector<std::string>{c.results[0], c.results[1], c.results[2]}));
        EXPECT_EQ(w.text(controller::number_box), c.correction_count() > 0 ? c.number() : text);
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

// What a front end shows under each base's name: the number for the input
// base, the result under that base's label for the others.
TEST(Conversion, TextOfEveryBase) {
    const struct { Base base; Mode mode; int length; const char* text; } cases[] = {
        {Base::dec, Mode::us, 32, "48879"}, {Base::dec, Mode::twos, 8, "-1"}, {Base::bin, Mode::ones, 8, "10000000"},
        {Base::oct, Mode::us, 10, "7777"},  {Base::hex, Mode::twos, 12, "0xFFF"}, {Base::hex, Mode::us, 128, "1F"},
    };
    static controller::Conversion c;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        controller::Settings s;
        s.base = k.base;
        s.mode = k.mode;
        s.length = k.length;
        controller::convert(s, k.text, false, c);
        expect::Settings m = model_settings(s);
        const auto boxes = expect::convert_once(m, k.text).boxes;
        const auto labels = expect::labels(m.base);
        for (int b = 0; b < 4; ++b) {
            const auto at = std::find(labels.begin(), labels.end(), controller::name_of(static_cast<Base>(b)).label);
            const std::size_t box = static_cast<std::size_t>(at - labels.begin());
            EXPECT_EQ(c.text_of(static_cast<Base>(b)), box == 0 ? std::string(k.text) : boxes[box - 1]);
        }
    }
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

// The rule of a length: its word, digit counts and the characters its box
// reads; lengths outside 1 to 4096 are the nearest there is.
TEST(Conversion, LengthRule) {
    const struct { int len, word, l_oct, l_hex, box; } rows[] = {
        {1, 32, 1, 1, 48},     {32, 32, 11, 8, 48},        {33, 64, 11, 9, 80},          {64, 64, 22, 16, 80},
        {65, 128, 22, 17, 144}, {129, 256, 43, 33, 272},   {4095, 4096, 1365, 1024, 4112}, {4096, 4096, 1366, 1024, 4112},
        {0, 32, 1, 1, 48},     {-7, 32, 1, 1, 48},         {5000, 4096, 1366, 1024, 4112},
    };
    for (const auto& r : rows) {
        const controller::Length l = controller::length_of(r.len);
        EXPECT_EQ(l.word, r.word) << r.len;
        EXPECT_EQ(l.l_oct, r.l_oct) << r.len;
        EXPECT_EQ(l.l_hex, r.l_hex) << r.len;
        EXPECT_EQ(l.box_chars, r.box) << r.len;
        EXPECT_EQ(l.word, expect::word_of(l.len)) << r.len;
    }
    EXPECT_EQ(controller::word_of(5000), 4096);
}

// Remove sign and Refine input as a Yes applies them, and no other error.
TEST(Conversion, Corrections) {
    const struct { Base base; Error e; const char* text, *want; } rows[] = {
        {Base::bin, Error::sign, "-101", "101"},     {Base::bin, Error::sign, "101", "101"},
        {Base::bin, Error::sign, "-", "0"},          {Base::dec, Error::invalid, "-1x2", "-12"},
        {Base::hex, Error::invalid, "0xZ1g", "0x1"}, {Base::oct, Error::invalid, "98", "0"},
        {Base::hex, Error::invalid, "fg", "f"},      {Base::dec, Error::out_of_range, "9x", "9x"},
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
