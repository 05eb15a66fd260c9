// The settings as the program finds them at process start. Every other test
// puts the settings back first, so a wrong start-up value would pass there
// unseen; this program is its own process and resets nothing. Its tests run
// in the order written: the first one reads the values before anything has
// touched them, the later ones open the main window on them as the program
// does and look at what a user sees.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "controller/controller.h"
#include "convert_model.h"
#include "expected_texts.h"
#include "fake_window.h"
#include "model.h"

namespace {

// Read before any test can have changed them (static initialisation of
// this file, before main).
const controller::Settings at_start = controller::settings;
const int ne_at_start = controller::ne, em_at_start = controller::em;

TEST(StartState, DecimalUnsignedAt32Bits) {
    EXPECT_EQ(at_start.base, controller::Base::dec);
    EXPECT_EQ(at_start.mode, controller::Mode::us);
    EXPECT_EQ(at_start.length, 32);
    EXPECT_EQ(at_start.longest, 32);
    EXPECT_FALSE(at_start.prefix_0x);
    EXPECT_FALSE(at_start.lower);
    EXPECT_EQ(ne_at_start, 0);
    EXPECT_EQ(em_at_start, 0);
}

// The main window opened on the start-up values, as the program opens it.
class FirstWindow : public ::testing::Test {
protected:
    static fake::Window& window() {
        static fake::Window w;
        static const bool opened = (controller::init_main_window(w), true);
        (void)opened;
        return w;
    }
};

TEST_F(FirstWindow, OpensInDecimalUnsignedAt32Bits) {
    fake::Window& w = window();
    EXPECT_EQ(w.text(controller::number_box), "0");
    EXPECT_EQ(w.results(), (std::vector<std::string>{"--", "--", "--"}));
    const auto labels = expect::labels(expect::Base::dec);
    EXPECT_EQ(w.labels(), std::vector<std::string>(labels.begin(), labels.end()));
    EXPECT_EQ(controller::settings.base, controller::Base::dec);
}

// The first conversions show what the default settings (decimal, unsigned,
// 32 bits, no "0x", upper case) give, by the model.
TEST_F(FirstWindow, FirstConversionsFollowTheDefaultSettings) {
    fake::Window& w = window();
    const expect::Settings defaults{};
    for (const char* typed : {"0", "255", "48879", "2147483648", "4294967295", "-1", "12a", "4294967296"}) {
        w.messages.clear();
        w.answers.clear();
        w.fallback = controller::Answer::no;
        w.type(typed);
        controller::start(w);
        const expect::Outcome want = expect::convert(defaults, typed, "");
        EXPECT_EQ(w.results(), std::vector<std::string>(want.boxes.begin(), want.boxes.end())) << typed;
        EXPECT_EQ(w.messages.size(), want.errors.size()) << typed;
    }
}

// Commands that look at the base flags: with only decimal chosen, Refine uses
// the decimal filter and Auto-detect refuses the decimal base.
TEST_F(FirstWindow, DecimalIsTheOnlyBase) {
    fake::Window& w = window();
    w.type("1a2b3");
    controller::refine(w);
    EXPECT_EQ(w.text(controller::number_box), expect::refine(expect::Base::dec, "1a2b3"));
    w.messages.clear();
    w.confirm_shown.clear();
    EXPECT_FALSE(controller::auto_detect(w));
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].text, expect::auto_decimal_text);
    EXPECT_TRUE(w.confirm_shown.empty());
    EXPECT_EQ(controller::settings.length, 32);
}

}  // namespace
