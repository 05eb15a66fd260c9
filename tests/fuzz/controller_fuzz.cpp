// The controller's commands in any order, on any number-box text, with any
// answers to its questions, against the model of the tests (convert_model.h)
// kept alongside: settings, labels, check marks, the number box, every
// message and every result. The test window (fake_window.h) answers the
// questions from a script; the conversion value of the command-line and web
// front ends (conversion.h) is checked under the same settings, and in the
// float modes (which the window does not have) against the float model.
//
// Input: a sequence of commands, one byte each, some followed by bytes of
// their own (see run()).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>

#include "controller/controller.h"
#include "convert_model.h"
#include "expected_texts.h"
#include "fake_window.h"
#include "float_model.h"
#include "fuzz_check.h"
#include "model.h"

namespace {

using controller::Answer;
using expect::Base;
using expect::Mode;
using fuzz::show;

static_assert(static_cast<int>(Base::hex) == static_cast<int>(controller::Base::hex) &&
              static_cast<int>(Base::oct) == static_cast<int>(controller::Base::oct) &&
              static_cast<int>(Mode::twos) == static_cast<int>(controller::Mode::twos));

using Boxes = std::array<std::string, 3>;
const Boxes dashes{"--", "--", "--"};

int error_of(const std::string& text) {
    for (int e = 1; e <= 4; ++e)
        if (text == expect::error_text(e)) return e;
    return 0;
}

char letter(Answer a) { return a == Answer::yes ? 'Y' : a == Answer::no ? 'N' : 'C'; }
Answer answer_of(unsigned v) { return v == 0 ? Answer::yes : v == 1 ? Answer::no : Answer::cancel; }

// A number of the base from up to a word's bits of the input: the fuzzer
// reaches conversions at once rather than by chance.
std::string number(Base base, Mode mode, fuzz::Reader& in, int word) {
    using Big = boost::multiprecision::cpp_int;
    Big v = 0;
    for (int n = in.byte() % (word / 8 + 2); n > 0; --n) v = v << 8 | in.byte();
    v &= (Big(1) << word) - 1;
    const bool sign = in.byte() & 1;
    switch (base) {
        case Base::bin: {
            std::string t;
            for (Big x = v; x != 0; x >>= 1) t.insert(t.begin(), static_cast<char>('0' + static_cast<int>(x & 1)));
            return t.empty() ? "0" : t;
        }
        case Base::oct: return v.str(0, std::ios_base::oct);
        case Base::hex: return (sign ? "0x" : "") + v.str(0, std::ios_base::hex);
        case Base::dec: break;
    }
    if (mode == Mode::us) return v.str();
    return (sign ? "-" : "+") + Big(v >> 1).str();
}

class Session {
public:
    Session() {
        controller::reset_process_state();
        controller::init_main_window(w_);
        number_ = "0";
        results_ = dashes;
        check("start");
    }

    void run(fuzz::Reader& in) {
        for (int steps = 0; steps < 64 && !in.empty(); ++steps) {
            w_.messages.clear();
            w_.confirm_shown.clear();
            const std::uint8_t op = in.byte();
            switch (op % 16) {
                case 0: type(in.bytes(in.byte() % 64)); break;
                case 1: type(number(s_.base, s_.mode, in, expect::word_of(s_.len))); break;
                case 2:
                    s_.base = static_cast<Base>(in.byte() % 4);
                    controller::set_base(w_, static_cast<controller::Base>(s_.base));
                    break;
                case 3:
                    s_.mode = static_cast<Mode>(in.byte() % 3);
                    controller::set_mode(static_cast<controller::Mode>(s_.mode));
                    break;
                case 4: {
                    // Lengths above 32 as the front ends that offer them set them.
                    const int b = in.byte();
                    s_.len = b < 128 ? b % 64 + 1 : (b << 8 | in.byte()) % controller::max_length + 1;
                    controller::settings.length = s_.len;
                    break;
                }
                case 5:
                    s_.c_hex = !s_.c_hex;
                    controller::toggle_C_hex(w_);
                    break;
                case 6:
                    s_.c_small = !s_.c_small;
                    controller::toggle_C_small(w_);
                    break;
                case 7:
                    reload();
                    controller::reload_defaults(w_);
                    break;
                case 8:
                    number_ = "0";
                    results_ = dashes;
                    controller::refresh(w_);
                    break;
                case 9:
                    reload();
                    number_ = "0";
                    results_ = dashes;
                    controller::refresh_and_reload(w_);
                    break;
                case 10:
                    number_ = expect::remove_sign(number_, s_.len);
                    controller::remove_sign(w_);
                    break;
                case 11:
                    number_ = expect::refine(s_.base, number_, s_.len);
                    controller::refine(w_);
                    break;
                case 12: auto_detect(in.byte() & 1); break;
                case 13: conversion(in.byte()); break;
                case 15: float_conversion(in.byte()); break;
                default: convert(in.byte()); break;
            }
            check("after command " + std::to_string(op % 16));
        }
    }

private:
    void type(const std::string& t) {
        number_ = t;
        w_.type(t);
    }

    void reload() {
        s_.base = Base::dec;
        s_.mode = Mode::us;
        s_.len = 32;
    }

    // Convert, the questions answered by up to three scripted answers, then
    // by a fallback (two bits each; 3 ends the script).
    void convert(std::uint8_t script) {
        std::vector<Answer> answers;
        for (int i = 0; i < 3 && ((script >> (2 * i)) & 3) != 3; ++i) answers.push_back(answer_of((script >> (2 * i)) & 3));
        const Answer fallback = answer_of((script >> 6) % 3);
        w_.answers.assign(answers.begin(), answers.end());
        w_.fallback = fallback;
        controller::start(w_);

        answers.insert(answers.end(), fake::Window::runaway, fallback);
        std::string letters;
        for (Answer a : answers) letters += letter(a);
        const expect::Outcome want = expect::convert(s_, number_, letters);
        const std::string where = "Convert of " + show(number_) + " answered " + letters.substr(0, 4);

        // Corrections end: far fewer questions than the runaway guard.
        FUZZ_CHECK(w_.messages.size() < fake::Window::runaway, "%s: %zu messages", where.c_str(), w_.messages.size());
        FUZZ_CHECK(w_.messages.size() == want.errors.size(), "%s: %zu messages, not %zu", where.c_str(),
                   w_.messages.size(), want.errors.size());
        for (std::size_t i = 0; i < want.errors.size(); ++i) {
            const fake::Message& m = w_.messages[i];
            FUZZ_CHECK(error_of(m.text) == want.errors[i] && m.title == expect::error_title, "%s: message %zu is not 0x0%d",
                       where.c_str(), i, want.errors[i]);
        }
        number_ = want.number_box;
        const Boxes got{w_.text(controller::result_box1), w_.text(controller::result_box2), w_.text(controller::result_box3)};
        three_or_none(got, where);
        for (std::size_t i = 0; i < 3; ++i) {
            // "<any>": the value is the program's choice; three results it must be.
            if (want.boxes[i] == "<any>") continue;
            FUZZ_CHECK(got[i] == want.boxes[i], "%s: box %zu shows %s, not %s", where.c_str(), i + 1, got[i].c_str(),
                       want.boxes[i].c_str());
        }
        results_ = got;
    }

    static void three_or_none(const Boxes& got, const std::string& where) {
        const bool none = got == dashes;
        for (const std::string& r : got)
            FUZZ_CHECK(none || (r != "--" && !r.empty()), "%s: results %s %s %s", where.c_str(), got[0].c_str(),
                       got[1].c_str(), got[2].c_str());
    }

    void auto_detect(bool set) {
        w_.confirm_results = {set ? 1 : 0};
        controller::auto_detect(w_);
        if (s_.base == Base::dec) {
            FUZZ_CHECK(w_.messages.size() == 1 && w_.confirm_shown.empty(), "auto-detect in decimal");
            return;
        }
        const int detected = expect::detected_length(s_.base, number_, longest_);
        const int shown = std::clamp(detected, 1, longest_);
        FUZZ_CHECK(w_.messages.size() == (detected > longest_ ? 1u : 0u), "auto-detect of %s: %zu notes", show(number_).c_str(),
                   w_.messages.size());
        FUZZ_CHECK(w_.confirm_shown == std::vector<int>{shown}, "auto-detect of %s proposed %d, not %d",
                   show(number_).c_str(), w_.confirm_shown.empty() ? -1 : w_.confirm_shown[0], shown);
        if (set) s_.len = shown;
    }

    // The conversion value of the front ends under the same settings, with
    // corrections or without, numbers read as programmers write them or not.
    void conversion(std::uint8_t how) {
        static controller::Conversion c;
        controller::Settings cs;
        cs.base = static_cast<controller::Base>(s_.base);
        cs.mode = static_cast<controller::Mode>(s_.mode);
        cs.length = s_.len;
        cs.prefix_0x = s_.c_hex;
        cs.lower = s_.c_small;
        cs.separators = how & 2;
        cs.prefixes = how & 4;
        cs.swap_bytes = how & 8;
        expect::Settings m = s_;
        m.separators = cs.separators;
        m.prefixes = cs.prefixes;
        m.swap = cs.swap_bytes;
        const bool fix = how & 1;
        const auto box = static_cast<std::size_t>(expect::word_of(s_.len) + 16);
        // Separators do not count toward the box: it may read twice as far.
        const std::string text = number_.substr(0, cs.separators ? 2 * box : box);
        const std::string where = "conversion of " + show(text) + (fix ? " with corrections" : "") +
                                  (how & 14 ? " as programmers write it" : "");
        controller::convert(cs, text.c_str(), fix, c);
        const expect::Outcome want = expect::convert(m, text, fix ? std::string(5000, 'Y') : std::string());
        const Boxes got{c.results[0], c.results[1], c.results[2]};
        three_or_none(got, where);
        FUZZ_CHECK(c.converted() == (got != dashes), "%s: converted %d", where.c_str(), c.converted());
        FUZZ_CHECK(static_cast<int>(c.base()) == static_cast<int>(want.base), "%s: read in base %d", where.c_str(),
                   static_cast<int>(c.base()));
        for (std::size_t i = 0; i < 3; ++i)
            FUZZ_CHECK(got[i] == want.boxes[i], "%s: box %zu shows %s, not %s", where.c_str(), i + 1, got[i].c_str(),
                       want.boxes[i].c_str());
        FUZZ_CHECK(c.number() == want.number_box.substr(0, box), "%s: number %s, not %s", where.c_str(),
                   show(c.number()).c_str(), show(want.number_box).c_str());
        // The error left standing is the last one shown, when nothing converted.
        const int last = want.errors.empty() ? 0 : want.errors.back();
        FUZZ_CHECK(static_cast<int>(c.error) == (c.converted() ? 0 : last), "%s: error %d, not %d", where.c_str(),
                   static_cast<int>(c.error), last);
        const bool swapped = c.converted() && cs.swap_bytes && s_.len % 8 == 0;
        FUZZ_CHECK(c.text_of(c.base()) == (swapped ? want.own : std::string(c.number())), "%s: the input base's text",
                   where.c_str());
        if (c.converted()) FUZZ_CHECK(c.pattern() == want.pattern, "%s: pattern %s", where.c_str(), c.pattern());
        expect::Settings read = m;
        read.base = want.base;
        if (c.error == controller::Error::out_of_range && !fix)
            FUZZ_CHECK(c.wider_word == expect::wider_word(read, want.number_box, controller::max_length),
                       "%s: wider word %d", where.c_str(), c.wider_word);
    }

    // The conversion in a float mode, with corrections or without, at the
    // base and hexadecimal options of the session: the model's reading of
    // the number as the mode's box reads it (a pattern corrected as --fix
    // corrects it). What it shows reads back to the same pattern.
    void float_conversion(std::uint8_t how) {
        static controller::Conversion c, back;
        // The model's formats are the float modes, in their order.
        static_assert(std::size(fmodel::formats) == controller::mode_count - controller::integer_mode_count);
        const std::size_t k = (how >> 1) % std::size(fmodel::formats);
        const fmodel::Format& f = fmodel::formats[k];
        controller::Settings cs;
        cs.base = static_cast<controller::Base>(s_.base);
        cs.mode = static_cast<controller::Mode>(controller::integer_mode_count + static_cast<int>(k));
        cs.length = s_.len;
        cs.prefix_0x = s_.c_hex;
        cs.lower = s_.c_small;
        const bool fix = how & 1;
        const std::string base = controller::name_of(cs.base).option;
        const std::string text = number_.substr(0, static_cast<std::size_t>(controller::length_of(s_.len, cs.mode).box_chars));
        const std::string where = std::string(f.mode) + " conversion of " + show(text) + " in " + base + (fix ? " with corrections" : "");
        controller::convert(cs, text.c_str(), fix, c);

        fmodel::Reading want = fmodel::read(f, base, text);
        std::string last = text;
        if (fix && base != "dec") {
            const fmodel::FixedPattern fixed = fmodel::fix_pattern(f, base, text);
            FUZZ_CHECK(c.correction_count() == static_cast<int>(fixed.steps.size()), "%s: %d corrections, not %zu",
                       where.c_str(), c.correction_count(), fixed.steps.size());
            want = fixed.reading;
            last = fixed.texts.back();
        } else {
            FUZZ_CHECK(c.correction_count() == 0, "%s: corrected", where.c_str());
        }
        FUZZ_CHECK(c.number() == last, "%s: number %s, not %s", where.c_str(), show(c.number()).c_str(), show(last).c_str());
        FUZZ_CHECK(static_cast<int>(c.error) == want.error, "%s: error %d, not %d", where.c_str(), static_cast<int>(c.error),
                   want.error);
        FUZZ_CHECK(c.correctable() == (base != "dec" && (want.error == 2 || want.error == 4)), "%s: correctable",
                   where.c_str());
        if (!c.converted()) {
            for (const auto& r : c.results) FUZZ_CHECK(std::string(r) == "--", "%s: a result %s", where.c_str(), r);
            return;
        }
        const int bits = fmodel::bits(f);
        const std::string pattern = model::big_fixed(want.pattern, 2, bits);
        FUZZ_CHECK(cs.base == controller::Base::bin || c.text_of(controller::Base::bin) == pattern, "%s: binary %s, not %s",
                   where.c_str(), c.text_of(controller::Base::bin), pattern.c_str());
        FUZZ_CHECK(c.reading.rounded == want.rounded, "%s: rounded %d", where.c_str(), c.reading.rounded);
        FUZZ_CHECK(cs.base == controller::Base::dec || c.text_of(controller::Base::dec) == std::string(c.reading.shortest),
                   "%s: the decimal box %s", where.c_str(), c.text_of(controller::Base::dec));
        // A NaN reads back as the default one, x87's refused encodings as the
        // canonical pattern of their value.
        if (c.reading.cls == engine::FloatClass::nan || c.reading.cls > engine::FloatClass::nan) return;
        for (const char* value : {c.reading.exact, c.reading.shortest}) {
            controller::Settings dec = cs;
            dec.base = controller::Base::dec;
            controller::convert(dec, value, false, back);
            FUZZ_CHECK(back.converted() && back.text_of(controller::Base::bin) == pattern, "%s: %s does not read back",
                       where.c_str(), value);
            FUZZ_CHECK(value != c.reading.exact || !back.reading.rounded, "%s: the exact text %s is rounded", where.c_str(), value);
        }
    }

    // Everything the user can see, and the settings behind it.
    void check(const std::string& where) {
        const int base = static_cast<int>(s_.base), mode = static_cast<int>(s_.mode);
        const controller::Settings& set = controller::settings;
        FUZZ_CHECK(static_cast<int>(set.base) == base && static_cast<int>(set.mode) == mode, "%s: base or mode",
                   where.c_str());
        FUZZ_CHECK(set.length == s_.len, "%s: length %d, not %d", where.c_str(), set.length, s_.len);
        FUZZ_CHECK(set.prefix_0x == (s_.c_hex == 1) && set.lower == (s_.c_small == 1), "%s: hexadecimal options",
                   where.c_str());
        FUZZ_CHECK(w_.checked[controller::menu_C_hex] == s_.c_hex && w_.checked[controller::menu_C_small] == s_.c_small,
                   "%s: check marks", where.c_str());
        const auto labels = expect::labels(s_.base);
        FUZZ_CHECK(w_.labels() == std::vector<std::string>(labels.begin(), labels.end()), "%s: labels", where.c_str());
        FUZZ_CHECK(w_.text(controller::number_box) == number_, "%s: number box %s, not %s", where.c_str(),
                   show(w_.text(controller::number_box)).c_str(), show(number_).c_str());
        const Boxes got{w_.text(controller::result_box1), w_.text(controller::result_box2), w_.text(controller::result_box3)};
        FUZZ_CHECK(got == results_, "%s: results changed to %s %s %s", where.c_str(), got[0].c_str(), got[1].c_str(),
                   got[2].c_str());
    }

    fake::Window w_;
    expect::Settings s_;  // what the model says the settings are
    int longest_ = controller::window_max_length;  // auto-detect's, in the window
    std::string number_;
    Boxes results_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Reader in(data, size);
    Session session;
    session.run(in);
    return 0;
}
