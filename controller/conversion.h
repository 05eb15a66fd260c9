// One conversion as a value: what Convert does with a number under given
// settings (the error, the three results, the corrections, the way up to a
// larger word), computed without a window. The window program's Convert
// command shows it in the main window; qns and the page render it themselves.
#pragma once

#include "controller/length.h"
#include "controller/names.h"

namespace controller {

// The settings that a conversion depends on.
struct Settings {
    Base base = Base::dec;
    Mode mode = Mode::us;
    int length = 32;         // 1..max_length
    bool prefix_0x = false;  // hexadecimal results with "0x"
    bool lower = false;      // hexadecimal results in lower case
    // The longest length the front end offers: error 0x03 names a larger
    // word only up to it.
    int longest = max_length;
};

// A result: up to max_length binary digits and the terminator (every other
// result is shorter, "0x" and all).
constexpr int result_size = max_length + 1;

// One correction that a Yes (or qns's --fix) applied to the number.
struct Correction {
    Error error;         // Error::sign (Remove sign) or Error::invalid (Refine input)
    const char* before;  // the number before it
    const char* after;   // ... and after it
};

class Conversion {
public:
    // none when converted; else the error left standing.
    Error error = Error::none;
    // The word of the length converted at.
    int word = 32;
    // The three result boxes in the window's order (the labels of the input
    // base tell which base each holds), hexadecimal options applied; "--"
    // in each when not converted.
    char results[3][result_size];
    // Error 0x03 of a number that a larger word takes (up to the longest
    // length offered): the least such word; else 0.
    int wider_word = 0;

    bool converted() const { return error == Error::none; }
    // The text shown for a base: the number (as converted) for the input
    // base, the result under that base's label for the others.
    const char* text_of(Base b) const;
    // The number as the number box holds it after the corrections.
    const char* number() const { return current_; }

    int correction_count() const;
    Correction correction(int i) const;  // 0 <= i < correction_count()

private:
    friend void convert(const Settings& s, const char* text, bool fix, Conversion& out);
    Base base_ = Base::dec;
    const char* current_ = "";
    // The number as given (read as the number box reads it), and as refined.
    char given_[max_box_size];
    char refined_[max_box_size];
    // Corrections, in order: signs_ removals of a sign from the given number,
    // then a refinement (when refined_used_).
    int signs_ = 0;
    bool refined_used_ = false;
};

// Converts text (as the number box at the length reads it: its first
// length_of(s.length).box_chars characters) under s. With fix, the errors
// 0x04 and 0x02 are corrected as a Yes corrects them (Remove sign, Refine
// input) and the number converted again, until it converts or another error
// stands. The window program's Convert runs it without fix for each question.
void convert(const Settings& s, const char* text, bool fix, Conversion& out);

// The number after the correction of error e (Error::sign: Remove sign;
// Error::invalid: Refine input, with the filter of the base); any other
// error leaves it as it is. A correction that leaves nothing gives "0". out
// holds max_box_size characters; text is read up to max_box_chars.
char* corrected(Base base, Error e, const char* text, char* out);

// Writes the hexadecimal display options into a result: "0x" in front,
// letters in lower case. out holds result_size characters.
char* hex_display(const char* hex, bool prefix_0x, bool lower, char* out);

// Auto-detect: the bits that text occupies under an input base (every
// character counts, invalid ones too), unclamped, for a front end whose lengths
// go up to longest; 0 for the decimal base, whose text says nothing of its bits.
int detected_length(Base base, const char* text, int longest);

}  // namespace controller
