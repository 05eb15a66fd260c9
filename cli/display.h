// Texts as a person reads them on a terminal: every byte visible.
#pragma once

#include <cstddef>

#include "cli/record.h"

namespace cli {

// A number that is not shown in full is shown by this many characters and
// "...". Messages cut every longer number there; the results show one in
// full up to what the number box reads (and never cut one shorter than this).
constexpr std::size_t cut_chars = 80;

// Writes text for a person: printable ASCII as it is, a backslash as "\\",
// tab, CR and NUL as "\t", "\r", "\0", every other byte as "\xHH". Stops
// before the output would overflow, always terminates it, and returns the
// length written.
std::size_t display_text(const char* text, std::size_t length, char* out, std::size_t out_size);

// Whether display_text writes c as it is: printable ASCII but the backslash.
inline bool display_as_is(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x7f && u != '\\';
}

// Writes a number as given for a person, escaped as display_text does: in
// full when it has at most `full` bytes (text holds them), else its first
// cut_chars and "...".
void put_given(Record& r, const char* text, std::size_t length, std::size_t full);

}  // namespace cli
