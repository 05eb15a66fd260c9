// The controller's commands, checked where the user sees them: the boxes, the
// labels, the message boxes and the menu check marks of an in-memory window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/controller.h"
#include "convert_model.h"
#include "expected_texts.h"
#include "fake_window.h"
#include "model.h"

namespace {

using controller::Answer;
using controller::Base;
using controller::Mode;
using controller::MessageStyle;

// The error number a message box shows, 0 for none of the four.
int error_of(const fake::Message& m) {
    // The whole text must match one of the four expected texts exactly. A message whose text
    // differs by a single character counts as 0, so a test that expects 1 to 4 fails instead of
    // passing on a near match.
    if (m.text == expect::error_0x01) return 1;
    if (m.text == expect::error_0x02) return 2;
    if (m.text == expect::error_0x03) return 3;
    if (m.text == expect::error_0x04) return 4;
    return 0;
}

// The three result boxes show this at start, after refresh, and after every conversion that ends
// in an error.
const std::vector<std::string> kDashes{"--", "--", "--"};

// Builds the long digit runs in the tables. For example, rep(29, '0') + "101" is the 32-digit
// binary text of 5.
std::string rep(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// controller::settings and controller::em are process-wide and outlive any one test. Each test
// therefore gets a default-constructed fake window, and the shared state is reset before that
// window is initialised.
class Controller : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this reset, a base, mode, length or option left by an earlier test would carry
        // over. StartShowsZeroDashesAndDecimalLayout pins the reset values: dec, us, 32, both
        // options off.
        controller::reset_process_state();
        controller::init_main_window(w);
    }
    // A new window and fresh settings, for table rows.
    void fresh() {
        // A new window drops the previous row's messages, scripted answers, check marks and box
        // texts. Running SetUp again also resets the settings.
        w = fake::Window{};
        SetUp();
    }
    // The base goes through the window because it rewrites the labels. The mode does not need the
    // window. The length is written straight into the settings, so no command checks its value
    // here.
    void use(Base b, Mode m, int length) {
        controller::set_base(w, b);
        controller::set_mode(m);
        controller::settings.length = length;
    }
    // Types the text and presses Convert.
    void convert(const std::string& text) {
        w.type(text);
        // start reads the number box as typed, so this also exercises empty text, blanks and stray
        // characters.
        controller::start(w);
    }
    fake::Window w;
};

// ---- Settings ---------------------------------------------------------------------

TEST_F(Controller, StartShowsZeroDashesAndDecimalLayout) {
    EXPECT_EQ(w.text(controller::number_box), "0");
    EXPECT_EQ(w.results(), kDashes);
    // The first label names the input base. The other three follow in the fixed order Dec, Bin,
    // Oct, Hex, leaving out the input base.
    EXPECT_EQ(w.labels(), (std::vector<std::string>{"Dec", "Bin", "Oct", "Hex"}));
    EXPECT_EQ(controller::settings.base, Base::dec);
    EXPECT_EQ(controller::settings.mode, Mode::us);
    EXPECT_EQ(controller::settings.length, 32);
    EXPECT_FALSE(controller::settings.prefix_0x || controller::settings.lower);
    EXPECT_TRUE(w.messages.empty());
}

TEST_F(Controller, BaseCommandsSetTheBaseAndTheLabelsOnly) {
    struct Row {
        Base base;
        std::vector<std::string> labels;
    };
    // The last two rows repeat dec. Setting the base it already has must still rewrite the labels.
    const Row rows[] = {
        {Base::bin, {"Bin", "Dec", "Oct", "Hex"}},
        {Base::hex, {"Hex", "Dec", "Bin", "Oct"}},
        {Base::oct, {"Oct", "Dec", "Bin", "Hex"}},
        {Base::dec, {"Dec", "Bin", "Oct", "Hex"}},
        {Base::dec, {"Dec", "Bin", "Oct", "Hex"}},  // again: same labels
    };
    // A conversion first, so there are results that set_base could wrongly clear or redo.
    convert("300");
    const auto shown = w.results();
    for (const Row& r : rows) {
        // If set_base left the labels alone, the erased label would make w.labels() differ from
        // the row.
        w.texts.erase(controller::label_number);  // proves the labels are rewritten
        controller::set_base(w, r.base);
        EXPECT_EQ(controller::settings.base, r.base);
        EXPECT_EQ(w.labels(), r.labels);
        // Changing the base neither converts again nor clears anything. The boxes still show 300
        // read as decimal, under the new labels.
        EXPECT_EQ(w.results(), shown);
        EXPECT_EQ(w.text(controller::number_box), "300");
    }
}

TEST_F(Controller, ModeCommandsSetTheModeAndKeepResults) {
    convert("5");
    const auto shown = w.results();
    // Each mode command changes only settings.mode. The results stay as converted until the next
    // Convert.
    for (const Mode mode : {Mode::ones, Mode::twos, Mode::us}) {
        controller::set_mode(mode);
        EXPECT_EQ(controller::settings.mode, mode);
        EXPECT_EQ(w.results(), shown);
    }
}

// The settings that both reload commands put back (the options excepted).
void expect_default_settings() {
    // Default base, mode and length. The two hexadecimal options are deliberately not checked
    // here, because both reload commands keep them.
    EXPECT_EQ(controller::settings.base, Base::dec);
    EXPECT_EQ(controller::settings.mode, Mode::us);
    EXPECT_EQ(controller::settings.length, 32);
}

TEST_F(Controller, ReloadDefaultsKeepsBoxesAndOptions) {
    convert("77");
    use(Base::bin, Mode::twos, 8);
    // Both options are switched on, so the test can show that reload_defaults keeps them and keeps
    // the check mark.
    controller::toggle_C_hex(w);
    controller::toggle_C_small(w);
    const auto shown = w.results();
    controller::reload_defaults(w);
    expect_default_settings();
    EXPECT_TRUE(controller::settings.prefix_0x);
    EXPECT_TRUE(controller::settings.lower);
    EXPECT_TRUE(w.checked[controller::menu_C_hex]);
    EXPECT_EQ(w.labels(), (std::vector<std::string>{"Dec", "Bin", "Oct", "Hex"}));
    // reload_defaults leaves the result boxes and the typed number alone. Only the settings and
    // labels go back.
    EXPECT_EQ(w.results(), shown);
    EXPECT_EQ(w.text(controller::number_box), "77");
}

TEST_F(Controller, RefreshClearsBoxesOnly) {
    use(Base::hex, Mode::ones, 12);
    convert("7F");
    // Refresh puts "0" in the number box and dashes in the results. The hex layout and the ones/12
    // settings stay.
    controller::refresh(w);
    EXPECT_EQ(w.text(controller::number_box), "0");
    EXPECT_EQ(w.results(), kDashes);
    EXPECT_EQ(controller::settings.base, Base::hex);
    EXPECT_EQ(controller::settings.mode, Mode::ones);
    EXPECT_EQ(controller::settings.length, 12);
    EXPECT_EQ(w.labels(), (std::vector<std::string>{"Hex", "Dec", "Bin", "Oct"}));
}

TEST_F(Controller, RefreshAndReloadDoesBoth) {
    use(Base::oct, Mode::twos, 5);
    controller::toggle_C_hex(w);
    convert("17");
    // The combination of both: cleared boxes and default settings, while the "0x" option survives
    // as in reload_defaults.
    controller::refresh_and_reload(w);
    EXPECT_EQ(w.text(controller::number_box), "0");
    EXPECT_EQ(w.results(), kDashes);
    EXPECT_EQ(w.labels(), (std::vector<std::string>{"Dec", "Bin", "Oct", "Hex"}));
    expect_default_settings();
    EXPECT_TRUE(controller::settings.prefix_0x);
}

TEST_F(Controller, ErrorInfoSelection) {
    // Each command number sets controller::em. The shown rows map 111 to 114 onto 1 to 4, and 115
    // onto 1616.
    const std::pair<int, int> rows[] = {{111, 1}, {112, 2}, {113, 3}, {114, 4}, {115, 1616}};
    for (const auto& [command, em] : rows) {
        controller::select_error_info(command);
        EXPECT_EQ(controller::em, em) << command;
    }
    // 116 is checked on its own and also gives 1616.
    controller::select_error_info(116);
    EXPECT_EQ(controller::em, 1616);
}

// ---- Convert ----------------------------------------------------------------------

struct ConvertCase {
    Base base;
    Mode mode;
    // Word length in bits, applied through use() before converting.
    int len;
    std::string input;
    std::vector<std::string> results;  // empty: three "--"
    int error;                         // 0: no message
};

std::vector<ConvertCase> convert_cases() {
    // min32 is a 1 and 31 zeros: -2147483648 in 2s complement, and -2147483647 in 1s complement.
    const std::string ones32 = rep(32, '1');
    const std::string min32 = "1" + rep(31, '0');
    // Each box keeps only its own width of rightmost digits. Take 300 at length 8: 300 is
    // 100101100, so the binary box shows 00101100, the hex box 2C. The octal text 454 fits three
    // digits whole. Likewise 200 at length 4 shows 1000, 10 and 8. In 1s complement, -5 at 8 bits
    // inverts 00000101 to 11111010 (372, FA), and 2s complement adds one, giving 11111011.
    return {
        // empty input and bare signs or prefixes
        {Base::dec, Mode::us, 32, "+", {}, 1},
        {Base::dec, Mode::ones, 32, "-", {}, 1},
        {Base::hex, Mode::us, 32, "0x", {}, 1},
        {Base::hex, Mode::twos, 32, "0X", {}, 1},
        // decimal signs
        {Base::dec, Mode::us, 32, "+5", {rep(29, '0') + "101", "00000000005", "00000005"}, 0},
        {Base::dec, Mode::us, 32, "-5", {}, 4},
        {Base::dec, Mode::ones, 8, "-5", {"11111010", "372", "FA"}, 0},
        {Base::dec, Mode::twos, 8, "-5", {"11111011", "373", "FB"}, 0},
        {Base::dec, Mode::ones, 8, "-0", {"11111111", "377", "FF"}, 0},
        {Base::dec, Mode::twos, 8, "-0", {"00000000", "000", "00"}, 0},
        {Base::dec, Mode::twos, 8, "-128", {"10000000", "200", "80"}, 0},
        {Base::dec, Mode::ones, 4, "200", {"1000", "10", "8"}, 0},
        // decimal limits
        {Base::dec, Mode::us, 32, "4294967295", {ones32, "37777777777", "FFFFFFFF"}, 0},
        {Base::dec, Mode::us, 32, "4294967296", {}, 3},
        {Base::dec, Mode::us, 32, "+4294967296", {}, 3},
        {Base::dec, Mode::us, 32, "-4294967296", {}, 4},
        {Base::dec, Mode::ones, 32, "-2147483648", {}, 3},
        {Base::dec, Mode::ones, 32, "-2147483647", {min32, "20000000000", "80000000"}, 0},
        {Base::dec, Mode::ones, 32, "2147483647", {"0" + rep(31, '1'), "17777777777", "7FFFFFFF"}, 0},
        {Base::dec, Mode::twos, 32, "-2147483648", {min32, "20000000000", "80000000"}, 0},
        {Base::dec, Mode::twos, 32, "-2147483649", {}, 3},
        {Base::dec, Mode::twos, 32, "2147483648", {}, 3},
        {Base::dec, Mode::twos, 32, "+2147483648", {}, 3},
        // invalid decimal characters, and the order of the errors
        {Base::dec, Mode::us, 32, "12a", {}, 2},
        {Base::dec, Mode::us, 32, " 12", {}, 2},
        {Base::dec, Mode::us, 32, "-12a", {}, 4},
        {Base::dec, Mode::ones, 32, "-12a", {}, 2},
        {Base::dec, Mode::twos, 32, "+99999999999x", {}, 2},
        {Base::dec, Mode::us, 32, "-", {}, 1},
        // long text: whole value counts; only the first 48 characters are seen
        {Base::dec, Mode::us, 32, "1" + rep(32, '0'), {}, 3},
        {Base::dec, Mode::us, 32, rep(47, '0') + "7", {rep(29, '0') + "111", "00000000007", "00000007"}, 0},
        {Base::dec, Mode::us, 32, rep(48, '0') + "5", {rep(32, '0'), rep(11, '0'), rep(8, '0')}, 0},
        {Base::dec, Mode::us, 32, rep(48, '0') + "x", {rep(32, '0'), rep(11, '0'), rep(8, '0')}, 0},
        {Base::dec, Mode::us, 8, "300", {"00101100", "454", "2C"}, 0},
        // binary
        {Base::bin, Mode::us, 32, rep(33, '1'), {}, 3},
        {Base::bin, Mode::us, 32, "0" + ones32, {"4294967295", "37777777777", "FFFFFFFF"}, 0},
        {Base::bin, Mode::us, 32, "-101", {}, 4},
        {Base::bin, Mode::ones, 32, "+101", {}, 4},
        {Base::bin, Mode::us, 8, "1 01", {}, 2},
        {Base::bin, Mode::us, 8, "-1 01", {}, 4},
        {Base::bin, Mode::twos, 32, min32, {"-2147483648", "20000000000", "80000000"}, 0},
        {Base::bin, Mode::ones, 32, min32, {"-2147483647", "20000000000", "80000000"}, 0},
        {Base::bin, Mode::us, 8, "11111111", {"255", "377", "FF"}, 0},
        {Base::bin, Mode::ones, 8, "11111111", {"0", "377", "FF"}, 0},
        {Base::bin, Mode::twos, 8, "11111111", {"-1", "377", "FF"}, 0},
        {Base::bin, Mode::ones, 8, "101", {"-2", "005", "05"}, 0},
        {Base::bin, Mode::twos, 8, "101", {"-3", "005", "05"}, 0},
        {Base::bin, Mode::twos, 32, "1111", {"-1", "00000000017", "0000000F"}, 0},
        {Base::bin, Mode::us, 8, rep(9, '1'), {"511", "777", "FF"}, 0},
        // binary longer than len in a complement mode: the last len digits
        {Base::bin, Mode::ones, 8, "111111110", {"-1", "776", "FE"}, 0},
        {Base::bin, Mode::twos, 8, "111111110", {"-2", "776", "FE"}, 0},
        {Base::bin, Mode::twos, 8, "011111111", {"-1", "377", "FF"}, 0},
        {Base::bin, Mode::ones, 8, "100000001", {"1", "401", "01"}, 0},
        {Base::bin, Mode::ones, 4, "0000000000001", {"1", "01", "1"}, 0},
        // 2^31 is shown as fixed text in 2s complement whatever the length
        {Base::bin, Mode::twos, 8, "0" + min32, {"-2147483648", "000", "00"}, 0},
        // hexadecimal
        {Base::hex, Mode::us, 32, "0x1f", {"31", rep(27, '0') + "11111", "00000000037"}, 0},
        {Base::hex, Mode::us, 32, "1F", {"31", rep(27, '0') + "11111", "00000000037"}, 0},
        {Base::hex, Mode::us, 32, "FFFFFFFF", {"4294967295", ones32, "37777777777"}, 0},
        {Base::hex, Mode::us, 32, "00000000FFFFFFFF", {"4294967295", ones32, "37777777777"}, 0},
        {Base::hex, Mode::us, 32, "100000000", {}, 3},
        {Base::hex, Mode::us, 32, "0x100000000", {}, 3},
        {Base::hex, Mode::us, 32, "0xg", {}, 2},
        {Base::hex, Mode::us, 32, "0x-1", {}, 2},
        {Base::hex, Mode::us, 32, "-0x1F", {}, 4},
        {Base::hex, Mode::us, 32, "x1F", {}, 2},
        {Base::hex, Mode::twos, 8, "0xff", {"-1", "11111111", "377"}, 0},
        {Base::hex, Mode::twos, 8, "F", {"15", "00001111", "017"}, 0},
        {Base::hex, Mode::ones, 8, "FE", {"-1", "11111110", "376"}, 0},
        {Base::hex, Mode::us, 30, "FFFFFFFF", {"4294967295", ones32, "7777777777"}, 0},
        {Base::hex, Mode::us, 8, "FFF", {"4095", "11111111", "377"}, 0},
        {Base::hex, Mode::twos, 32, "80000000", {"-2147483648", min32, "20000000000"}, 0},
        {Base::hex, Mode::us, 16, "beef", {"48879", "1011111011101111", "137357"}, 0},
        // octal
        {Base::oct, Mode::us, 32, "37777777777", {"4294967295", ones32, "FFFFFFFF"}, 0},
        {Base::oct, Mode::us, 32, "40000000000", {}, 3},
        {Base::oct, Mode::us, 32, "8", {}, 2},
        {Base::oct, Mode::us, 32, "-7", {}, 4},
        {Base::oct, Mode::us, 8, "377", {"255", "11111111", "FF"}, 0},
        {Base::oct, Mode::twos, 8, "377", {"-1", "11111111", "FF"}, 0},
        {Base::oct, Mode::ones, 8, "200", {"-127", "10000000", "80"}, 0},
        {Base::oct, Mode::twos, 10, "7777", {"-1", "1111111111", "3FF"}, 0},
    };
}

// For each row: fresh state, the row's settings, then Convert. Every question the row raises is
// answered No, so no correction runs.
TEST_F(Controller, ConvertTable) {
    for (const ConvertCase& c : convert_cases()) {
        fresh();
        use(c.base, c.mode, c.len);
        w.fallback = Answer::no;
        convert(c.input);
        const std::string where = "input \"" + c.input + "\" at length " + std::to_string(c.len);
        // The row lists the expected results, or is empty when dashes are expected. The
        // sign-before-characters order shows in these rows. "-12a" in unsigned mode reports 4, but
        // in 1s complement it reports 2, and "+99999999999x" reports 2 before any range check.
        EXPECT_EQ(w.results(), c.results.empty() ? kDashes : c.results) << where;
        // ASSERT, not EXPECT, so messages[0] below is only read when it exists.
        ASSERT_EQ(w.messages.size(), c.error ? 1u : 0u) << where;
        if (c.error) {
            EXPECT_EQ(error_of(w.messages[0]), c.error) << where;
            EXPECT_EQ(w.messages[0].title, expect::error_title);
        }
        EXPECT_EQ(w.text(controller::number_box), c.input) << where;  // No corrects nothing
    }
}

TEST_F(Controller, EmptyInputInEveryBaseAndMode) {
    for (Base b : {Base::dec, Base::bin, Base::oct, Base::hex}) {
        for (Mode m : {Mode::us, Mode::ones, Mode::twos}) {
            fresh();
            use(b, m, 32);
            convert("1");  // a result on display must not survive
            // "1" converts in every base and mode, so the empty input really replaces a result
            // that was on display.
            ASSERT_NE(w.results(), kDashes);
            convert("");
            EXPECT_EQ(w.results(), kDashes);
            ASSERT_EQ(w.messages.size(), 1u);
            EXPECT_EQ(error_of(w.messages[0]), 1);
        }
    }
}

// Numbers 1 and 3 are information boxes, answered OK whatever the fallback. Numbers 2 and 4 are
// questions, so the Cancel fallback is recorded as their answer. The inputs run at the default
// dec, unsigned, 32 bits: "99999999999" exceeds 32 bits, and "-7" carries a sign that unsigned
// mode refuses.
TEST_F(Controller, MessageTextsTitlesAndStyles) {
    struct Row {
        std::string input;
        const char* text;
        MessageStyle style;
    };
    const Row rows[] = {
        {"", expect::error_0x01, MessageStyle::information},
        {"7q", expect::error_0x02, MessageStyle::question},
        {"99999999999", expect::error_0x03, MessageStyle::information},
        {"-7", expect::error_0x04, MessageStyle::question},
    };
    for (const Row& r : rows) {
        fresh();
        w.fallback = Answer::cancel;
        convert(r.input);
        ASSERT_EQ(w.messages.size(), 1u);
        EXPECT_EQ(w.messages[0].text, r.text);
        EXPECT_EQ(w.messages[0].title, expect::error_title);
        EXPECT_EQ(w.messages[0].style, r.style);
        EXPECT_EQ(w.messages[0].answer, r.style == MessageStyle::question ? Answer::cancel : Answer::ok);
    }
}

// ---- Corrections ------------------------------------------------------------------

TEST_F(Controller, RemoveSignTable) {
    // remove_sign strips one leading sign only: "--42" becomes "-42", and "-" alone becomes "0".
    // Empty text stays empty, and a minus inside the number is kept.
    const std::pair<std::string, std::string> rows[] = {
        {"-42", "42"}, {"+42", "42"}, {"42", "42"}, {"--42", "-42"}, {"-", "0"}, {"", ""}, {"4-2", "4-2"}};
    for (const auto& [typed, after] : rows) {
        // The window is not replaced between rows. Each row converts "9" anew and then checks that
        // the correction leaves those results.
        convert("9");
        const auto shown = w.results();
        w.type(typed);
        controller::remove_sign(w);
        EXPECT_EQ(w.text(controller::number_box), after) << typed;
        EXPECT_EQ(w.results(), shown);  // a menu correction converts nothing
    }
}

TEST_F(Controller, RefineTable) {
    struct Row {
        Base base;
        std::string typed;
        std::string after;
    };
    // The filter keeps what the base allows. Decimal keeps digits and a leading sign, dropping
    // blanks and commas, and gives "0" when nothing is left, even for empty text. Hex keeps a
    // leading 0x but drops the sign, and octal drops 8 and 9.
    const Row rows[] = {
        {Base::dec, "12,345", "12345"}, {Base::dec, "-12a3", "-123"}, {Base::dec, "+ 7", "+7"},
        {Base::dec, "", "0"},           {Base::dec, "abc", "0"},      {Base::hex, "0x1G2", "0x12"},
        {Base::hex, "-1F", "1F"},       {Base::hex, "aBg", "aB"},     {Base::bin, "1 0 1", "101"},
        {Base::bin, "-101", "101"},     {Base::oct, "1289", "12"},    {Base::oct, "\xff" "7", "7"},
    };
    for (const Row& r : rows) {
        fresh();
        controller::set_base(w, r.base);
        convert("1");
        const auto shown = w.results();
        // The mode plays no part in the choice of filter.
        for (Mode m : {Mode::us, Mode::twos}) {
            controller::set_mode(m);
            w.type(r.typed);
            controller::refine(w);
            EXPECT_EQ(w.text(controller::number_box), r.after) << r.typed;
            EXPECT_EQ(w.results(), shown);
        }
    }
}

// One automatic correction chain: answers are consumed in order, and each Yes corrects the box and
// converts again.
struct ChainCase {
    Base base;
    Mode mode;
    std::string typed;
    std::vector<Answer> answers;
    std::vector<int> errors;  // in the order shown
    std::string box_after;
    std::vector<std::string> results;  // empty: "--"
};

TEST_F(Controller, AutomaticCorrectionChains) {
    const Answer Y = Answer::yes, N = Answer::no, C = Answer::cancel;
    // "-5x" shows the chain: 4 for the sign, Yes gives "5x"; then 2, Yes gives "5", which converts
    // to 5. "0xZ" after Yes leaves "0x", which is empty and gets 1 with no question. Twelve 7s are
    // 36 bits, so the refined octal text ends in 3, also asked nothing.
    const ChainCase cases[] = {
        {Base::bin, Mode::us, "-101", {Y}, {4}, "101", {"5", "00000000005", "00000005"}},
        {Base::dec, Mode::ones, "-12a", {Y}, {2}, "-12", {rep(28, '1') + "0011", "37777777763", "FFFFFFF3"}},
        {Base::hex, Mode::us, "0xZ", {Y}, {2, 1}, "0x", {}},
        {Base::dec, Mode::us, "-5x", {Y, Y}, {4, 2}, "5", {rep(29, '0') + "101", "00000000005", "00000005"}},
        {Base::dec, Mode::us, "-+5", {Y}, {4}, "+5", {rep(29, '0') + "101", "00000000005", "00000005"}},
        {Base::dec, Mode::us, "-5x", {Y, N}, {4, 2}, "5x", {}},
        {Base::dec, Mode::us, "--5", {Y, Y}, {4, 4}, "5", {rep(29, '0') + "101", "00000000005", "00000005"}},
        {Base::dec, Mode::us, "-x", {Y, Y}, {4, 2}, "0", {rep(32, '0'), rep(11, '0'), rep(8, '0')}},
        {Base::dec, Mode::us, "-", {}, {1}, "-", {}},  // empty comes first: nothing to correct
        {Base::oct, Mode::us, "9" + rep(12, '7'), {Y}, {2, 3}, rep(12, '7'), {}},
        {Base::bin, Mode::us, "-101", {N}, {4}, "-101", {}},
        {Base::bin, Mode::us, "-101", {C}, {4}, "-101", {}},
        {Base::hex, Mode::us, "0xZ", {C}, {2}, "0xZ", {}},
        {Base::hex, Mode::twos, "-FF", {Y}, {4}, "FF", {"255", rep(24, '0') + "11111111", "00000000377"}},
    };
    for (const ChainCase& c : cases) {
        fresh();
        use(c.base, c.mode, 32);
        w.answers.assign(c.answers.begin(), c.answers.end());
        // A question beyond the scripted answers is answered No, which ends the chain with the box
        // as it stands.
        w.fallback = Answer::no;
        convert(c.typed);
        std::vector<int> errors;
        for (const auto& m : w.messages) errors.push_back(error_of(m));
        EXPECT_EQ(errors, c.errors) << c.typed;
        EXPECT_EQ(w.text(controller::number_box), c.box_after) << c.typed;
        EXPECT_EQ(w.results(), c.results.empty() ? kDashes : c.results) << c.typed;
        EXPECT_TRUE(w.answers.empty()) << c.typed;  // every scripted answer was asked for
    }
}

TEST_F(Controller, CorrectedInputConvertsAgainWithoutMessage) {
    controller::set_base(w, Base::bin);
    w.answers = {Answer::yes};
    // The Yes removes the sign, so the number box now holds "101" and the results show 5.
    convert("-101");
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].answer, Answer::yes);
    // Converting the corrected text again raises no second message; the message count stays at the
    // one from the first conversion.
    controller::start(w);
    EXPECT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.results(), (std::vector<std::string>{"5", "00000000005", "00000005"}));
}

// ---- Hexadecimal options ----------------------------------------------------------

TEST_F(Controller, HexOptionsOnTheThirdBox) {
    struct Row {
        Base base;
        int len;
        std::string input;
        int c_hex, c_small;
        std::vector<std::string> results;
    };
    // For hex input the third box is octal, so both options leave it plain. 48879 at 16 bits has
    // four hex digits, giving "0xbeef".
    const Row rows[] = {
        {Base::dec, 32, "255", 0, 0, {rep(24, '0') + rep(8, '1'), "00000000377", "000000FF"}},
        {Base::dec, 32, "255", 1, 0, {rep(24, '0') + rep(8, '1'), "00000000377", "0x000000FF"}},
        {Base::dec, 32, "255", 0, 1, {rep(24, '0') + rep(8, '1'), "00000000377", "000000ff"}},
        {Base::dec, 32, "255", 1, 1, {rep(24, '0') + rep(8, '1'), "00000000377", "0x000000ff"}},
        {Base::dec, 16, "48879", 1, 1, {"1011111011101111", "137357", "0xbeef"}},
        {Base::dec, 32, "4294967295", 1, 1, {rep(32, '1'), "37777777777", "0xffffffff"}},
        {Base::bin, 8, "10101011", 1, 1, {"171", "253", "0xab"}},
        {Base::oct, 8, "377", 1, 1, {"255", "11111111", "0xff"}},
        {Base::hex, 8, "0xFF", 1, 1, {"255", "11111111", "377"}},
        {Base::hex, 32, "abcdef", 1, 1, {"11259375", rep(8, '0') + "101010111100110111101111", "00052746757"}},
    };
    for (const Row& r : rows) {
        fresh();
        use(r.base, Mode::us, r.len);
        // The int flags decide which options are switched on before converting.
        if (r.c_hex) controller::toggle_C_hex(w);
        if (r.c_small) controller::toggle_C_small(w);
        convert(r.input);
        EXPECT_EQ(w.results(), r.results) << r.input;
        EXPECT_TRUE(w.messages.empty());
    }
}

TEST_F(Controller, TogglesFlipFlagAndCheckMarkOnly) {
    convert("10");
    const auto shown = w.results();
    // A toggle flips the flag and the menu check mark only, and it stays on for the conversions
    // that follow.
    controller::toggle_C_hex(w);
    EXPECT_TRUE(controller::settings.prefix_0x);
    EXPECT_TRUE(w.checked.at(controller::menu_C_hex));
    EXPECT_EQ(w.results(), shown);  // takes effect at the next Convert
    controller::toggle_C_small(w);
    EXPECT_TRUE(controller::settings.lower);
    EXPECT_TRUE(w.checked.at(controller::menu_C_small));
    controller::start(w);
    // With both options on, 10 at 32 bits shows as "0x0000000a" in the third box.
    EXPECT_EQ(w.text(controller::result_box3), "0x0000000a");
    controller::toggle_C_hex(w);
    EXPECT_FALSE(controller::settings.prefix_0x);
    EXPECT_FALSE(w.checked.at(controller::menu_C_hex));
    EXPECT_EQ(w.text(controller::result_box3), "0x0000000a");  // stays until Convert
    controller::start(w);
    EXPECT_EQ(w.text(controller::result_box3), "0000000a");
    controller::toggle_C_small(w);
    EXPECT_FALSE(w.checked.at(controller::menu_C_small));
}

// Each option switched on and off again, alone and together with the other,
// in every base: after each switch Convert shows what the options now say
// (the model's results), not what they said before, and the check marks
// follow. For hexadecimal input the third box is octal and stays plain.
TEST_F(Controller, HexOptionsSwitchOffAgainOnTheResults) {
    struct Row {
        Base base;
        Mode mode;
        int len;
        const char* typed;
    };
    const Row rows[] = {
        {Base::dec, Mode::us, 32, "48879"}, {Base::dec, Mode::twos, 16, "-1"}, {Base::bin, Mode::us, 8, "10101011"},
        {Base::oct, Mode::ones, 12, "7654"}, {Base::hex, Mode::us, 32, "0xabCD"},
    };
    // The option each step switches: 'x' the "0x" prefix, 's' lower case.
    const char* const sequences[] = {"ss", "xx", "xsxs", "xssx", "sxxs"};
    for (const Row& r : rows) {
        for (const char* seq : sequences) {
            fresh();
            use(r.base, r.mode, r.len);
            expect::Settings s;
            // The casts rely on the controller's and the model's Base and Mode enums listing their
            // values in the same order.
            s.base = static_cast<expect::Base>(r.base);
            s.mode = static_cast<expect::Mode>(r.mode);
            s.len = r.len;
            for (const char* step = seq; *step != '\0'; ++step) {
                if (*step == 'x') {
                    controller::toggle_C_hex(w);
                    s.c_hex = !s.c_hex;
                } else {
                    controller::toggle_C_small(w);
                    s.c_small = !s.c_small;
                }
                convert(r.typed);
                // The model's boxes for the settings as they stand after this switch, not the ones
                // from before it.
                const auto want = expect::convert_once(s, r.typed).boxes;
                // std::string(seq, step + 1) is the prefix of switches done so far, including this
                // one.
                const std::string where = std::string(r.typed) + ", switches " + std::string(seq, step + 1);
                EXPECT_EQ(w.results(), std::vector<std::string>(want.begin(), want.end())) << where;
                EXPECT_EQ(w.checked[controller::menu_C_hex], s.c_hex) << where;
                EXPECT_EQ(w.checked[controller::menu_C_small], s.c_small) << where;
            }
            EXPECT_FALSE(s.c_hex || s.c_small) << seq << ": every sequence ends with both off";
        }
    }
}

TEST_F(Controller, HexOptionsNeverDecorateDashes) {
    controller::toggle_C_hex(w);
    controller::toggle_C_small(w);
    // Each of these fails (empty, invalid, sign, out of range), so the results are plain "--" even
    // with both options on.
    for (const char* bad : {"", "12a", "-1", "99999999999"}) {
        convert(bad);
        EXPECT_EQ(w.results(), kDashes) << bad;
    }
}

TEST_F(Controller, HexOptionCommandsLeaveEmptyBoxAlone) {
    // do_C_hex and do_C_small work on the third box's text directly. An empty box must stay empty.
    w.texts[controller::result_box3] = "";
    controller::do_C_hex(w);
    controller::do_C_small(w);
    EXPECT_EQ(w.text(controller::result_box3), "");
    w.texts[controller::result_box3] = "0xABCDEF12";
    // Lower case applies to the hex digits behind an existing prefix: "0xABCDEF12" becomes
    // "0xabcdef12".
    controller::do_C_small(w);
    EXPECT_EQ(w.text(controller::result_box3), "0xabcdef12");
}

// ---- Auto-detect ------------------------------------------------------------------

struct AutoCase {
    Base base;
    std::string typed;
    // 1 accepts the offered length; 0 cancels it.
    int confirm;     // dialog result
    bool too_big;    // the note about more than 32 bits
    int shown;       // length in the dialog
    int final_len;
};

TEST_F(Controller, AutoDetectTable) {
    // The width is the characters counted times the bits per digit, capped at 32. The sign counts
    // as a character, so "-101" gives 4. A leading 0x is dropped, but behind a sign it stays:
    // "-0xF" gives 4 × 4 = 16. Eleven octal 7s are 33 bits, capped to 32 without the note, while
    // twelve bring the note. Empty text gives 1.
    const AutoCase cases[] = {
        {Base::bin, "1011", 1, false, 4, 4},
        {Base::bin, "-101", 1, false, 4, 4},
        {Base::bin, "", 1, false, 1, 1},
        {Base::bin, rep(40, '1'), 1, true, 32, 32},
        {Base::bin, rep(32, '0'), 1, false, 32, 32},
        {Base::oct, "777", 1, false, 9, 9},
        {Base::oct, rep(11, '7'), 1, false, 32, 32},
        {Base::oct, rep(12, '7'), 1, true, 32, 32},
        {Base::oct, "1x 3", 1, false, 12, 12},
        {Base::hex, "FF", 1, false, 8, 8},
        {Base::hex, "0xFF", 1, false, 8, 8},
        {Base::hex, "0X", 1, false, 1, 1},
        {Base::hex, rep(9, 'F'), 1, true, 32, 32},
        {Base::hex, "0x" + rep(8, 'F'), 1, false, 32, 32},
        {Base::hex, "-0xF", 1, false, 16, 16},  // a sign hides the prefix
        {Base::bin, "1011", 0, false, 4, 16},     // Cancel restores the old length
        {Base::oct, rep(20, '7'), 0, true, 32, 16},
    };
    for (const AutoCase& c : cases) {
        fresh();
        controller::set_base(w, c.base);
        // A known length, so a Cancel row can show that it is kept.
        controller::settings.length = 16;
        w.type(c.typed);
        w.confirm_results = {c.confirm};
        // auto_detect returns true for every non-decimal base, even when the dialog is cancelled.
        EXPECT_TRUE(controller::auto_detect(w)) << c.typed;
        EXPECT_EQ(w.confirm_shown, std::vector<int>{c.shown}) << c.typed;
        ASSERT_EQ(w.messages.size(), c.too_big ? 1u : 0u) << c.typed;
        if (c.too_big) {
            EXPECT_EQ(w.messages[0].text, expect::auto_too_big_text);
            EXPECT_EQ(w.messages[0].title, expect::note_title);
            EXPECT_EQ(w.messages[0].style, MessageStyle::information);
        }
        EXPECT_EQ(controller::settings.length, c.final_len) << c.typed;
        EXPECT_EQ(w.text(controller::number_box), c.typed);  // nothing converted or changed
        // Auto-detect converts nothing, so the boxes keep the dashes from the fresh start.
        EXPECT_EQ(w.results(), kDashes);
    }
}

TEST_F(Controller, AutoDetectRefusesDecimal) {
    controller::settings.length = 12;
    w.type("1011");
    // The base is decimal after SetUp. auto_detect returns false and shows the decimal note
    // without opening a dialog.
    EXPECT_FALSE(controller::auto_detect(w));
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].text, expect::auto_decimal_text);
    EXPECT_EQ(w.messages[0].title, expect::note_title);
    EXPECT_EQ(w.messages[0].style, MessageStyle::information);
    EXPECT_TRUE(w.confirm_shown.empty());
    EXPECT_EQ(controller::settings.length, 12);
}

TEST_F(Controller, LenAutoCountsAtMost48Characters) {
    struct Row {
        Base base;
        std::string typed;
        int bits;
    };
    // len_auto counts at most 48 characters and does not cap. For example, 50 Fs give 48 × 4 =
    // 192, and "0X" plus 50 Fs gives (48 − 2) × 4 = 184. The 32-bit cap belongs to auto_detect.
    const Row rows[] = {
        {Base::bin, rep(60, '1'), 48},
        {Base::bin, rep(48, '1'), 48},
        {Base::oct, rep(49, '7'), 144},
        {Base::hex, rep(50, 'F'), 192},
        {Base::hex, "0X" + rep(50, 'F'), 184},
        {Base::hex, "0x", 0},
        {Base::bin, "", 0},
        {Base::dec, "12345", 0},  // decimal text has no width (Auto-detect refuses it first)
    };
    for (const Row& r : rows) {
        // The window is shared across rows here; each row sets its base and retypes the text.
        controller::set_base(w, r.base);
        w.type(r.typed);
        EXPECT_EQ(controller::len_auto(w), r.bits) << r.typed;
    }
}

}  // namespace
