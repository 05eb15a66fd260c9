// What the main window must show after a command, computed with machine
// integers (tests/model.h) rather than digit strings, so that it does not
// share a mistake with the program.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace expect {

enum class Base { dec, bin, oct, hex };
enum class Mode { us, ones, twos };

struct Settings {
    Base base = Base::dec;
    Mode mode = Mode::us;
    int len = 32;  // 1..4096: the range of the length's word (32, 64, 128 ... 4096)
    bool c_hex = false;
    bool c_small = false;
    // Numbers as programmers write them (qns, the page): digit separators
    // '_' and '\'' between two digits of the base read; a prefix 0x, 0b, 0o
    // naming the base of a number that is not one of `base`.
    bool separators = false;
    bool prefixes = false;
    // The pattern at the length read with its bytes reversed (len a multiple of 8).
    bool swap = false;
    // qns and the page: a decimal number is a value within the mode's range
    // at len bits, any other the pattern, zeros above it; every box reads
    // that pattern. With wrap a number that does not fit keeps its low bits.
    bool at_length = false;
    bool wrap = false;
};

// The base a number is read in under s, and its text without separators.
struct Literal {
    Base base;
    std::string text;
};
Literal read_literal(const Settings& s, const std::string& text);

// A step of an expression whose exact result the mode's range does not
// hold: its operation ("200 + 100", "abs(-128)") and its exact value.
using Wraps = std::vector<std::pair<std::string, std::string>>;

// One run of Convert on a number box text: the error it reports (0 for
// none, 1 to 5 for 0x01 to 0x05) and the three result boxes ("<any>" in
// each when any result is right). At the length a text with an operator,
// a parenthesis or a comma is an expression (tests/EXPRESSIONS.md): its
// result shows as a number's pattern in the base chosen; 0x05 gives the
// column where it stopped.
struct Run {
    int error = 0;
    std::array<std::string, 3> boxes;
    std::string own;  // at_length: the input base's text of the pattern
    bool expression = false;
    int column = 0;
    Wraps wraps;
};
Run convert_once(const Settings& s, const std::string& box_text);

// Convert with the answers a user gives to the questions of errors 0x02 and
// 0x04, one letter each: 'Y' yes, 'N' no, 'C' cancel. Questions beyond the
// answers given are answered No.
struct Outcome {
    std::vector<int> errors;  // every message shown, in order
    std::array<std::string, 3> boxes;
    std::string number_box;
    Base base = Base::dec;  // the base read
    // Once converted: the pattern the boxes read (len binary digits, bytes
    // swapped with swap), and its text in the base read (hexadecimal
    // options aside): the number box's own with swap, else the number box.
    std::string pattern;
    std::string own;
    // An expression (no questions asked; the number box holds it as given,
    // blanks around it dropped): 0x05's column, and the steps that wrapped.
    bool expression = false;
    int column = 0;
    Wraps wraps;
};
Outcome convert(const Settings& s, std::string box_text, const std::string& answers);

// The word of a length: 32 up to 32, then the least power of two holding it.
int word_of(int len);

// Error 0x03 of a number that a larger word takes: the least such word up
// to the word of `longest`; 0 when there is none.
int wider_word(const Settings& s, const std::string& box_text, int longest);

// The corrections of the number box at a length (it is read wider above 32;
// length 0: all of it, as one pattern at the length reads it).
std::string remove_sign(const std::string& box_text, int len = 32);
std::string refine(Base base, const std::string& box_text, int len = 32, bool prefixes = false);
// Auto-detect's length before clamping (bits the number box occupies), where
// the longest length offered is `longest` (32 in the window program, 4096 in
// the other front ends).
int detected_length(Base base, const std::string& box_text, int longest = 32, bool prefixes = false);

// Labels of boxes 397, 398, 399, 501 and the status line's base and mode.
std::array<std::string, 4> labels(Base base);
std::string status_base(Base base);
std::string status_mode(Mode mode);
int base_command(Base base);
int mode_command(Mode mode);

// The message box texts of the Convert command (expected_texts.h).
const char* error_text(int error);

// The valid-range window's fields at a length (1..4096): 1911, 1913, 1912, 1915,
// 1914, 1916, 1917, 1918.
std::array<std::string, 8> valid_ranges(int len);

// The length field of Define length reads an unsigned number; 0 when the
// text does not read as one. Accepted lengths are 1 to 32.
unsigned typed_length(const std::string& typed);
// What Define length takes from the text a user typed or pasted: that
// number, with blanks (spaces, tabs) around it allowed; 1 to 32 (to
// `longest` in the front ends that offer more), else 0.
int accepted_length(const std::string& typed, int longest = 32);

}  // namespace expect
