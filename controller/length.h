// The rule of a length, in one place: the word whose range its input has, the
// characters the number box reads, and the octal and hexadecimal digit counts.
#pragma once

#include "engine/engine.h"

namespace controller {

// The longest length of any front end, and the most characters a number box
// reads (at that length).
constexpr int max_length = engine::max_bits;
constexpr int max_box_chars = max_length + 16;
constexpr int max_box_size = max_box_chars + 1;

// The longest length of the window program.
constexpr int window_max_length = 32;

struct Length {
    int len;        // bits, 1..max_length
    int word;       // 32 up to 32; above, the least power of two that holds len
    int l_oct;      // octal digits: ceil(len / 3)
    int l_hex;      // hexadecimal digits: ceil(len / 4)
    int box_chars;  // characters the number box reads: word + 16
};

// The word of a length: 32 for 1..32, then 64, 128, ... max_length.
constexpr int word_of(int len) {
    int word = 32;
    while (word < len && word < max_length) word *= 2;
    return word;
}

constexpr int box_chars_of_word(int word) { return word + 16; }

// len is kept to 1..max_length.
constexpr Length length_of(int len) {
    if (len < 1) len = 1;
    if (len > max_length) len = max_length;
    const int word = word_of(len);
    return {len, word, (len + 2) / 3, (len + 3) / 4, box_chars_of_word(word)};
}

}  // namespace controller
