// Edge cases and worked examples of the number engine, grouped by routine
// family. The broad value coverage is in engine_model_test.cpp.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

// Builds a run of n copies of c; n is cast to size_t, so every caller here passes a count of zero
// or more.
std::string rep(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// A value of 32 bits, and the low 32 bits of one.
engine::Value v32(std::uint32_t x) {
    // Value-initialization zeroes every limb, so only limb[0] carries x; routines given a count
    // above 32, such as dec_bin at 40 digits, must read the upper bits as 0.
    engine::Value v{};
    v.limb[0] = x;
    return v;
}
// Only limb 0 is read, so the value tests here check the low 32 bits of a result and nothing a
// routine may store above them.
std::uint32_t low32(const engine::Value& v) { return v.limb[0]; }

// An output buffer with guard bytes, to see that a routine writes exactly its
// width and the terminator, and nothing behind.
struct Out {
    // The longest text written here is a refined copy of up to 100 characters plus its terminator,
    // so 160 bytes leave guard bytes behind every result.
    static constexpr std::size_t size = 160;
    char data[size];
    // '#' is a byte none of the routines is expected to write, so any change behind a result shows
    // up in untouched_from.
    Out() { std::memset(data, '#', size); }
    char* get() { return data; }
    // True when every byte from index from to the end is still '#'; callers pass width + 1, so the
    // width digits and the terminator at index width may change. For example, a count of 8 lets
    // bytes 0 to 8 change and requires 9 onward to hold '#'.
    bool untouched_from(std::size_t from) const {
        for (std::size_t i = from; i < size; ++i) {
            if (data[i] != '#') return false;
        }
        return true;
    }
};

// A text in a heap block of exactly its length plus the terminator, so that
// the address sanitizer sees any read past the end.
struct ExactText {
    std::vector<char> bytes;
    // Copies s and appends the terminator, so get() gives a C string whose content is s; the
    // pointer is valid only while this object lives.
    explicit ExactText(const std::string& s) : bytes(s.begin(), s.end()) { bytes.push_back('\0'); }
    const char* get() const { return bytes.data(); }
};

// ---- Digit characters, signs, decimal parse and validation -----------------

TEST(Digits, CharacterValues) {
    EXPECT_EQ(engine::num_char(0), '0');
    EXPECT_EQ(engine::num_char(9), '9');
    EXPECT_EQ(engine::num_char(208), '\0');  // 48 + 208 = 256, kept to 8 bits
    // 0x7FFFFFFF + 0x30 = 0x8000002F, and its low byte 0x2F is 47, the byte the row expects.
    EXPECT_EQ(engine::num_char(INT_MAX), static_cast<char>(47));  // no overflow trap
    EXPECT_EQ(engine::num_char_hex(10), 'A');
    EXPECT_EQ(engine::num_char_hex(15), 'F');
    EXPECT_EQ(engine::num_char_hex(9), '9');
    EXPECT_EQ(engine::num_char_hex(16), '@');  // past F: as num_char
    EXPECT_EQ(engine::char_num('0'), 0);
    EXPECT_EQ(engine::char_num('9'), 9);
    // These rows take '\x80' as -128 and '\xff' as -1, so they assume a signed char; the result is
    // that code minus the 48 of '0'.
    EXPECT_EQ(engine::char_num('\x80'), -128 - 48);
    EXPECT_EQ(engine::char_num('\xff'), -1 - 48);
    EXPECT_EQ(engine::char_num_hex('f'), 15);
    EXPECT_EQ(engine::char_num_hex('F'), 15);
    EXPECT_EQ(engine::char_num_hex('a'), 10);
    EXPECT_EQ(engine::char_num_hex('7'), 7);
    // 'g' is past the hex letters, so it falls back to its code minus 48: 103 - 48 = 55.
    EXPECT_EQ(engine::char_num_hex('g'), 'g' - 48);
    // Each of the 16 digit values goes to a character and back to itself, so num_char_hex and
    // char_num_hex are inverses on 0 to 15.
    for (int v = 0; v < 16; ++v) EXPECT_EQ(engine::char_num_hex(engine::num_char_hex(v)), v);
}

TEST(Digits, SignHandling) {
    // Only the first character decides: '+' or '-' there gives 1, "5-" gives 0, and the empty text
    // gives 0.
    EXPECT_EQ(engine::is_signed("+5"), 1);
    EXPECT_EQ(engine::is_signed("-5"), 1);
    EXPECT_EQ(engine::is_signed("5-"), 0);
    EXPECT_EQ(engine::is_signed(""), 0);

    // Exactly one leading character is dropped: "+-7" keeps "-7", and "-0" stays "0" with no
    // rewriting of zero.
    const struct { const char* src; const char* want; } rows[] = {
        {"-0", "0"}, {"-42", "42"}, {"+", ""}, {"+-7", "-7"},
        {"", ""},  // nothing to strip: stays empty, nothing read past the end
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.src);
        ExactText src(r.src);
        Out out;
        // The routine returns the output pointer itself, which the row also checks.
        EXPECT_EQ(engine::extract_value_of_signed(src.get(), out.get()), out.get());
        EXPECT_STREQ(out.get(), r.want);
    }
}

// Each base's validator: true for its digits alone (the empty text too).
TEST(Digits, Validators) {
    // "0127" passes octal and decimal but not binary, and "18" passes only decimal. Signs, spaces,
    // letters and bytes above 0x7F fail every base.
    const struct { const char* text; bool bin, oct, dec; } rows[] = {
        {"", true, true, true},        {"0110", true, true, true},    {"0127", false, true, true},
        {"0123456789", false, false, true}, {"12a", false, false, false}, {"-1", false, false, false},
        {"+1", false, false, false},   {"1 2", false, false, false},  {"1\xb9", false, false, false},
        {"18", false, false, true},    {"\x81", false, false, false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(engine::is_valid_bin(r.text), r.bin) << r.text;
        EXPECT_EQ(engine::is_valid_oct(r.text), r.oct) << r.text;
        EXPECT_EQ(engine::is_valid_dec(r.text), r.dec) << r.text;
    }
}

// Parses decimal text into the low 32 bits, wrapping modulo 2^32: "4294967297" is 2^32 + 1, so it
// gives 1.
TEST(Digits, DecimalParseWrapsModulo2To32) {
    const struct { const char* text; std::uint32_t want; } rows[] = {
        {"", 0},
        {"007", 7},
        {"2147483647", 2147483647u},
        {"2147483648", 2147483648u},
        {"4294967295", 4294967295u},
        {"4294967296", 0},
        {"4294967297", 1},
        {"000000000000000000000000000000000000000000000012", 12},
        {"1a", 10 + ('a' - 48)},  // a non-digit counts with its code minus 48
    };
    for (const auto& r : rows) {
        // v is not initialized, so each row also relies on str_int writing the low limb for every
        // text, the empty one included.
        engine::Value v;
        EXPECT_EQ(low32(engine::str_int(r.text, 32, v)), r.want) << r.text;
    }
}

// Each routine writes the low count digits of the value, zero-padded on the left. For example, 300
// is 100101100 in binary, so its last 8 digits are 00101100, and 74565 is 0x12345, so its last 4
// hex digits are 2345.
TEST(Digits, FixedWidthWorkedExamples) {
    using Fn = char* (*)(const engine::Value&, int, char*, int);
    const struct { Fn fn; std::uint32_t value; int count; const char* want; } rows[] = {
        {engine::dec_bin, 5, 8, "00000101"},
        {engine::dec_bin, 300, 8, "00101100"},
        {engine::dec_bin, 13, 3, "101"},
        {engine::dec_bin, 0, 1, "0"},
        {engine::dec_bin, 4294967295u, 1, "1"},
        {engine::dec_oct, 4294967295u, 11, "37777777777"},
        {engine::dec_oct, 4294967295u, 4, "7777"},
        {engine::dec_oct, 8, 1, "0"},
        {engine::dec_hex, 48879, 8, "0000BEEF"},
        {engine::dec_hex, 74565, 4, "2345"},
        {engine::dec_hex, 4294967295u, 3, "FFF"},
        {engine::dec_hex, 10, 1, "A"},
        {engine::dec_hex, 3054, 3, "BEE"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.want);
        Out out;
        EXPECT_EQ(r.fn(v32(r.value), r.count, out.get(), 32), out.get());
        EXPECT_STREQ(out.get(), r.want);
        // The terminator sits at index count and nothing behind it changes, so the routine wrote
        // exactly count digits.
        EXPECT_TRUE(out.untouched_from(static_cast<std::size_t>(r.count) + 1));
    }
    Out out;
    // Comparing the returned char* with a std::string compares texts: all 32 bits of 0xFFFFFFFF
    // come out as '1'.
    EXPECT_EQ(engine::dec_bin(v32(4294967295u), 32, out.get(), 32), rep(32, '1'));
    // Digits above the value's 32 bits come out as '0', so 40 digits of 1 are 39 zeros and a final
    // 1.
    EXPECT_EQ(engine::dec_bin(v32(1), 40, out.get(), 32), rep(39, '0') + "1");  // wider than 32 bits
}

// dec_compare gives 0 for equal, 1 when the first is larger and 2 when the second is. Leading
// zeros are ignored, "" equals "0", and magnitudes are compared in full rather than modulo 2^32:
// "1" followed by 32 zeros is larger than 4294967296.
TEST(Digits, DecimalCompare) {
    const struct { std::string a, b; int want; } rows[] = {
        {"4294967295", "4294967296", 2},
        {"4294967296", "4294967296", 0},
        {"0004294967297", "4294967296", 1},
        {"10", "9", 1},
        {"9", "10", 2},
        {"", "0", 0},
        {"0042", "42", 0},
        {"1" + rep(32, '0'), "4294967296", 1},
        {rep(36, '0') + "1234", "4294967296", 2},
        {rep(48, '9'), rep(47, '9') + "8", 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.a + " vs " + r.b);
        EXPECT_EQ(engine::dec_compare(r.a.c_str(), r.b.c_str(), 32), r.want);
        // The width only widens the field; it never changes the answer.
        EXPECT_EQ(engine::dec_compare(r.a.c_str(), r.b.c_str(), 0), r.want);
    }
}

// ---- Binary conversions ---------------------------------------------------------

TEST(Binary, ValueOfLast32Digits) {
    // Only the last 32 digits count. In "1" followed by 32 zeros, the 1 is bit 32, so the value is
    // 0.
    const struct { std::string text; std::uint32_t want; } rows[] = {
        {"101", 5},
        {rep(32, '1'), 4294967295u},
        {"1" + rep(32, '0'), 0},
        {"", 0},
        {rep(16, '1') + rep(32, '0') , 0},
        {"1" + rep(31, '0'), 2147483648u},
        {"1x1", 5},  // a stray character still holds its place
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        engine::Value v;
        EXPECT_EQ(low32(engine::bin_dec(r.text.c_str(), 32, v)), r.want);
    }
}

// Both routines group binary digits from the right end, 4 per hex digit or 3 per octal digit, and
// write the low n digits. For example, the last 8 bits of "111100001010" are 00001010, which gives
// "0A". In "11211", the group "211" holds a stray '2' and becomes 0, while "11" gives 3, so the
// result is "30".
TEST(Binary, Regrouping) {
    using Fn = char* (*)(const char*, char*, int);
    const struct { Fn fn; std::string src; int n; const char* want; } rows[] = {
        {engine::bin_hex, "1010", 1, "A"},
        {engine::bin_hex, "101", 2, "05"},
        {engine::bin_hex, rep(10, '1'), 3, "3FF"},
        {engine::bin_hex, rep(32, '1'), 8, "FFFFFFFF"},
        {engine::bin_hex, "111100001010", 2, "0A"},
        {engine::bin_hex, "", 8, "00000000"},
        {engine::bin_hex, "1", 1, "1"},
        {engine::bin_hex, "1x111011", 2, "0B"},  // a stray character spoils only its group
        {engine::bin_oct, "101", 1, "5"},
        {engine::bin_oct, "11111111", 3, "377"},
        {engine::bin_oct, rep(32, '1'), 11, "37777777777"},
        {engine::bin_oct, rep(40, '1'), 11, "77777777777"},
        {engine::bin_oct, "00011111", 2, "37"},
        {engine::bin_oct, "111111111", 3, "777"},
        {engine::bin_oct, "11211", 2, "30"},
        // Eight characters are read at a time: a stray one at either end of
        // such a run, or a byte above 0x7F, still spoils only its group.
        {engine::bin_hex, "x1111111", 2, "0F"},
        {engine::bin_hex, "1111111x", 2, "F0"},
        {engine::bin_hex, "1010\xb1" "1110000", 3, "A00"},
        // A field of more than 64 digits is no 64-bit value.
        {engine::bin_hex, rep(64, '1'), 16, "FFFFFFFFFFFFFFFF"},
        {engine::bin_hex, rep(65, '1'), 17, "1FFFFFFFFFFFFFFFF"},
        {engine::bin_oct, "1" + rep(64, '0'), 22, "2000000000000000000000"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.src);
        Out out;
        EXPECT_EQ(r.fn(r.src.c_str(), out.get(), r.n), out.get());
        EXPECT_STREQ(out.get(), r.want);
        EXPECT_TRUE(out.untouched_from(static_cast<std::size_t>(r.n) + 1));
    }
}

// Digits are matched from the right end and leading zeros are ignored, so "0101" equals "101". A
// longer text with a 1 beyond the width still counts as larger: "1" followed by 32 zeros beats "1"
// followed by 31 zeros at width 32.
TEST(Binary, Compare) {
    const struct { std::string a, b; int width, want; } rows[] = {
        {"101", "011", 4, 1},
        {"011", "101", 4, 2},
        {"0101", "101", 4, 0},
        {"1", "1" + rep(31, '0'), 32, 2},
        {"1" + rep(32, '0'), "1" + rep(31, '0'), 32, 1},
        {"01" + rep(31, '0'), "01" + rep(31, '0'), 32, 0},
        {"01" + rep(31, '0'), "1" + rep(31, '0'), 32, 0},
        {"2", "0", 4, 0},  // only a 1 against a 0 is a difference
        {"12", "01", 4, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.a + " vs " + r.b);
        EXPECT_EQ(engine::bin_compare(r.a.c_str(), r.b.c_str(), r.width), r.want);
    }
}

// Keeps the last len digits and pads shorter texts with '0' on the left: "11" at 4 becomes "0011",
// and "" at 3 becomes "000".
TEST(Binary, Extract) {
    const struct { std::string src; int len; std::string want; } rows[] = {
        {"000011111111", 10, "0011111111"},
        {"1" + rep(31, '0'), 32, "1" + rep(31, '0')},
        {"11", 4, "0011"},
        {"", 3, "000"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.src);
        Out out;
        EXPECT_EQ(engine::bin_extract(r.src.c_str(), out.get(), r.len), out.get());
        EXPECT_EQ(std::string(out.get()), r.want);
    }
}

// ---- Complement arithmetic ------------------------------------------------------

TEST(Complement, SignedDecimalToPattern) {
    // Text, then the 1s and 2s forms at lengths 4, 8 and 32 ("" = refused by
    // the Convert command, not asked of ones_comp).
    const struct { const char* text; std::string o4, t4, o8, t8, o32, t32; } rows[] = {
        {"5", "0101", "0101", "00000101", "00000101", rep(29, '0') + "101", rep(29, '0') + "101"},
        {"+5", "0101", "0101", "00000101", "00000101", rep(29, '0') + "101", rep(29, '0') + "101"},
        {"-5", "1010", "1011", "11111010", "11111011", rep(29, '1') + "010", rep(29, '1') + "011"},
        {"-1", "1110", "1111", "11111110", "11111111", rep(31, '1') + "0", rep(32, '1')},
        {"0", "0000", "0000", "00000000", "00000000", rep(32, '0'), rep(32, '0')},
        {"+0", "0000", "0000", "00000000", "00000000", rep(32, '0'), rep(32, '0')},
        {"-0", "1111", "0000", "11111111", "00000000", rep(32, '1'), rep(32, '0')},
        {"7", "0111", "0111", "00000111", "00000111", rep(29, '0') + "111", rep(29, '0') + "111"},
        {"-7", "1000", "1001", "11111000", "11111001", rep(29, '1') + "000", rep(29, '1') + "001"},
        {"-8", "0111", "1000", "11110111", "11111000", rep(28, '1') + "0111", rep(29, '1') + "000"},
        {"127", "1111", "1111", "01111111", "01111111", rep(25, '0') + rep(7, '1'),
         rep(25, '0') + rep(7, '1')},
        {"-127", "0000", "0001", "10000000", "10000001", rep(25, '1') + rep(7, '0'),
         rep(25, '1') + rep(6, '0') + "1"},
        {"-128", "1111", "0000", "01111111", "10000000", rep(24, '1') + "01111111",
         rep(25, '1') + rep(7, '0')},
        {"200", "1000", "1000", "11001000", "11001000", rep(24, '0') + "11001000",
         rep(24, '0') + "11001000"},
        {"2147483647", "1111", "1111", "11111111", "11111111", "0" + rep(31, '1'), "0" + rep(31, '1')},
        {"-2147483648", "", "0000", "", "00000000", "", "1" + rep(31, '0')},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        // Each row is checked at the three lengths; the references bind to the row's strings,
        // which outlive the loop body.
        const struct { int len; const std::string& ones; const std::string& twos; } cols[] = {
            {4, r.o4, r.t4}, {8, r.o8, r.t8}, {32, r.o32, r.t32}};
        for (const auto& c : cols) {
            Out out;
            // An empty ones column marks a value that is not asked of ones_comp, while the twos
            // form is checked for every row.
            if (!c.ones.empty()) {
                EXPECT_EQ(engine::ones_comp(r.text, c.len, out.get(), 32), out.get());
                EXPECT_EQ(std::string(out.get()), c.ones) << "1s at " << c.len;
            }
            EXPECT_EQ(engine::twos_comp(r.text, c.len, out.get(), 32), out.get());
            EXPECT_EQ(std::string(out.get()), c.twos) << "2s at " << c.len;
            EXPECT_TRUE(out.untouched_from(static_cast<std::size_t>(c.len) + 1));
        }
    }
}

TEST(Complement, SignedDecimalEdgeCases) {
    Out out;
    // At length 1 only the lowest bit remains: 5 is 101, which gives "1", and "-0" in ones form
    // keeps its sign as all ones.
    EXPECT_STREQ(engine::ones_comp("-0", 1, out.get(), 32), "1");
    EXPECT_STREQ(engine::ones_comp("5", 1, out.get(), 32), "1");
    EXPECT_STREQ(engine::twos_comp("-1", 1, out.get(), 32), "1");
    EXPECT_STREQ(engine::twos_comp("-0", 1, out.get(), 32), "0");
    // An empty magnitude counts as 0.
    EXPECT_STREQ(engine::ones_comp("-", 6, out.get(), 32), "111111");
    EXPECT_STREQ(engine::twos_comp("-", 6, out.get(), 32), "000000");
    EXPECT_STREQ(engine::ones_comp("", 6, out.get(), 32), "000000");
    EXPECT_STREQ(engine::twos_comp("+", 6, out.get(), 32), "000000");
    // At every length from 1 to 32, negative zero is all ones in the ones form and all zeros in
    // the twos form.
    for (int len = 1; len <= 32; ++len) {
        EXPECT_EQ(std::string(engine::ones_comp("-0", len, out.get(), 32)), rep(len, '1'));
        EXPECT_EQ(std::string(engine::twos_comp("-0", len, out.get(), 32)), rep(len, '0'));
    }
}

// The last len digits are read as a signed pattern. A shorter text's first digit acts as the sign
// and is extended: "101" at 8 reads as 11111101, which is -2 in ones and -3 in twos. An all-ones
// pattern stores 0 in ones form.
TEST(Complement, PatternToValue) {
    const struct { std::string bin; int len; int ones, twos; } rows[] = {
        {"0101", 4, 5, 5},
        {"1010", 4, -5, -6},
        {"0111", 4, 7, 7},
        {"1000", 4, -7, -8},
        {"1111", 4, 0, -1},
        {"1", 4, 0, -1},
        {"101", 8, -2, -3},
        {"01111111", 8, 127, 127},
        {"10000000", 8, -127, -128},
        {"11111111", 8, 0, -1},
        {"0" + rep(31, '1'), 32, 2147483647, 2147483647},
        {"1" + rep(31, '0'), 32, -2147483647, INT_MIN},
        {rep(32, '1'), 32, 0, -1},
        {"1", 1, 0, -1},
        {"0", 1, 0, 0},
        {"1", 32, 0, -1},
        // Longer than the length: the last len digits, sign digit included.
        {"100000001", 8, 1, 1},
        {"011111111", 8, 0, -1},
        {"110000000", 8, -127, -128},
        {rep(16, '0') + "1" + rep(31, '0'), 32, -2147483647, INT_MIN},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.bin + " at " + std::to_string(r.len));
        // 99 is stored first, so a routine that wrote nothing would fail the check.
        engine::Value value = v32(99);
        EXPECT_EQ(engine::ones_comp_dec(r.bin.c_str(), &value, r.len, 32), &value);
        EXPECT_EQ(low32(value), static_cast<std::uint32_t>(r.ones));
        value = v32(99);
        EXPECT_EQ(engine::twos_comp_dec(r.bin.c_str(), &value, r.len, 32), &value);
        EXPECT_EQ(low32(value), static_cast<std::uint32_t>(r.twos));
    }
}

// Without a sign digit of 0 or 1 to read (an empty text, a leading 'x', '-' or '2', or a length of
// 0 or less), the expected result is that neither routine writes the value, though both still
// return its address.
TEST(Complement, PatternToValueStoresNothingWithoutSignDigit) {
    const struct { const char* bin; int len; } rows[] = {
        {"", 8}, {"x01", 8}, {"-1", 8}, {"0101", 0}, {"1", -4}, {"2" "0000000", 8},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.bin);
        engine::Value value = v32(4321);
        EXPECT_EQ(engine::ones_comp_dec(r.bin, &value, r.len, 32), &value);
        EXPECT_EQ(low32(value), 4321u);
        EXPECT_EQ(engine::twos_comp_dec(r.bin, &value, r.len, 32), &value);
        EXPECT_EQ(low32(value), 4321u);
    }
}

// ---- Hexadecimal conversions ---------------------------------------------------

TEST(Hex, ValidatorsAndPrefix) {
    // is_valid_hex accepts hex digits alone, so "0x" fails it. is_C_hex only needs a leading "0x"
    // or "0X". is_valid_C_hex needs that prefix followed by hex digits alone, and "0x" with no
    // digits passes.
    const struct { const char* text; bool valid, prefixed, valid_c; } rows[] = {
        {"1aF", true, false, false},  {"", true, false, false},       {"0x1F", false, true, true},
        {"0X1F", false, true, true},  {"-1", false, false, false},    {"1 F", false, false, false},
        {"x1F", false, false, false}, {"00x1", false, false, false},  {"0", true, false, false},
        {"0x", false, true, true},    {"0xG1", false, true, false},   {"0x1\xc1", false, true, false},
        {"1F", true, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        ExactText t(r.text);
        EXPECT_EQ(engine::is_valid_hex(t.get()), r.valid);
        EXPECT_EQ(engine::is_C_hex(t.get()), r.prefixed);
        EXPECT_EQ(engine::is_valid_C_hex(t.get()), r.valid_c);
    }
}

// Each of the last n hex digits becomes 4 bits, with zeros on the left for missing digits and
// "0000" for a non-digit: "FFFF" at 3 gives 12 ones.
TEST(Hex, ToBinary) {
    const struct { std::string hex; int n; std::string want; } rows[] = {
        {"A5", 3, "000010100101"},
        {"FFFF", 3, rep(12, '1')},
        {"1f", 2, "00011111"},
        {"G", 1, "0000"},
        {"1", 8, rep(31, '0') + "1"},
        {"aBcD", 4, "1010101111001101"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.hex);
        Out out;
        EXPECT_EQ(engine::hex_bin(r.hex.c_str(), out.get(), r.n), out.get());
        EXPECT_EQ(std::string(out.get()), r.want);
        // The written length is 4n, so the terminator is at 4n and bytes from 4n + 1 stay
        // untouched.
        EXPECT_TRUE(out.untouched_from(4 * static_cast<std::size_t>(r.n) + 1));
    }
}

// "1FFFFFFFF" keeps its low 32 bits. In "1g1", the 'g' adds nothing in its place: 0x101 = 257.
TEST(Hex, Value) {
    const struct { const char* hex; std::uint32_t want; } rows[] = {
        {"FFFFFFFF", 4294967295u}, {"1FFFFFFFF", 4294967295u}, {"ff", 255}, {"", 0},
        {"80000000", 2147483648u}, {"1g1", 257},  // a stray character keeps its place
    };
    for (const auto& r : rows) {
        engine::Value v;
        EXPECT_EQ(low32(engine::hex_dec(r.hex, 32, v)), r.want) << r.hex;
    }
}

// Case is ignored, leading zeros are ignored, and the full length counts, so "100000000" is larger
// than "FFFFFFFF".
TEST(Hex, Compare) {
    const struct { std::string a, b; int want; } rows[] = {
        {"FFFFFFFF", "FFFFFFFF", 0},
        {"ffffffff", "FFFFFFFF", 0},
        {"100000000", "FFFFFFFF", 1},
        {"00000000FFFFFFFF", "FFFFFFFF", 0},
        {rep(40, '1'), "FFFFFFFF", 1},
        {"a", "9", 1},
        {"FFFFFFFE", "ffffffff", 2},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(engine::hex_compare(r.a.c_str(), r.b.c_str(), 32), r.want) << r.a << " vs " << r.b;
    }
}

// ---- Octal conversions ------------------------------------------------------------

TEST(Octal, ToBinary) {
    // Writes the low bits of the octal value: "4" is 100, so 2 bits give "00". "8" is not octal,
    // so it gives "000", and missing digits pad with zeros.
    const struct { std::string oct; int bits; std::string want; } rows[] = {
        {"37777777777", 32, rep(32, '1')},
        {"7777", 10, rep(10, '1')},
        {"17", 10, "0000001111"},
        {"5", 1, "1"},
        {"777", 8, rep(8, '1')},
        {"37777777777", 10, rep(10, '1')},
        {"4", 2, "00"},
        {"3", 2, "11"},
        {"7", 3, "111"},
        {"8", 3, "000"},
        {"", 5, "00000"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.oct + " at " + std::to_string(r.bits));
        Out out;
        EXPECT_EQ(engine::oct_bin(r.oct.c_str(), out.get(), r.bits), out.get());
        EXPECT_EQ(std::string(out.get()), r.want);
        EXPECT_TRUE(out.untouched_from(static_cast<std::size_t>(r.bits) + 1));
    }
}

// "40000000000" is 2^32, so its low 32 bits are 0. "77777777777" is 2^33 - 1, so they are all
// ones.
TEST(Octal, ValueAndCompare) {
    const struct { const char* oct; std::uint32_t want; } values[] = {
        {"37777777777", 4294967295u}, {"77777777777", 4294967295u}, {"17", 15}, {"", 0},
        {"40000000000", 0}, {"1" "00000000000", 0},
    };
    for (const auto& r : values) {
        engine::Value v;
        EXPECT_EQ(low32(engine::oct_dec(r.oct, 32, v)), r.want) << r.oct;
    }
    const struct { const char* a; const char* b; int want; } compares[] = {
        {"37777777777", "37777777777", 0},
        {"40000000000", "37777777777", 1},
        {"0037777777777", "37777777777", 0},
        {"7", "10", 2},
    };
    for (const auto& r : compares) {
        EXPECT_EQ(engine::oct_compare(r.a, r.b, 32), r.want) << r.a << " vs " << r.b;
    }
}

// ---- Input refinement filters -------------------------------------------------------

TEST(Refine, KeepsTheDigitsOfTheBase) {
    using Fn = char* (*)(const char*, char*);
    // Each filter copies only the characters of its base. dec_refine_signed keeps one leading sign
    // ("--5" becomes "-5"), and C_hex_refine keeps the "0x" or "0X" prefix and then only hex
    // digits ("0x-1F" becomes "0x1F").
    const struct { Fn fn; const char* src; const char* want; } rows[] = {
        {engine::bin_refine, "1 0 1", "101"},
        {engine::bin_refine, "-101", "101"},
        {engine::bin_refine, "2", ""},
        {engine::dec_refine, "12,345", "12345"},
        {engine::dec_refine, "1.5", "15"},
        {engine::dec_refine_signed, "-12a3", "-123"},
        {engine::dec_refine_signed, "+ 7", "+7"},
        {engine::dec_refine_signed, "-", "-"},
        {engine::dec_refine_signed, "--5", "-5"},
        {engine::oct_refine, "1289", "12"},
        {engine::hex_refine, "aBg", "aB"},
        {engine::hex_refine, "DEAD BEEF", "DEADBEEF"},
        {engine::C_hex_refine, "0x1G2", "0x12"},
        {engine::C_hex_refine, "0X zz", "0X"},
        {engine::C_hex_refine, "0x-1F", "0x1F"},
        {engine::bin_refine, "", ""},
        {engine::dec_refine, "", ""},
        {engine::oct_refine, "", ""},
        {engine::hex_refine, "", ""},
        // Shorter than the kept characters: kept whole, nothing read past the end.
        {engine::dec_refine_signed, "", ""},
        {engine::C_hex_refine, "", ""},
        {engine::C_hex_refine, "0", "0"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.src);
        ExactText src(r.src);
        Out out;
        EXPECT_EQ(r.fn(src.get(), out.get()), out.get());
        EXPECT_STREQ(out.get(), r.want);
        // A filtered copy is never longer than its source, so guard bytes hold from the source
        // length plus one onward.
        EXPECT_TRUE(out.untouched_from(std::strlen(r.src) + 1));
    }
}

// ---- Widths of 0 or less and arbitrary texts ----------------------------------------

TEST(Widths, ZeroOrLessGivesTheEmptyText) {
    // For a width of 0, -1 or INT_MIN, each writing routine is expected to store only a terminator
    // at index 0 and return the buffer.
    for (int width : {0, -1, INT_MIN}) {
        SCOPED_TRACE(width);
        // Checks that the result is the buffer, the text is empty, and no byte after index 0
        // changed.
        const auto check = [](char* result, Out& out) {
            EXPECT_EQ(result, out.get());
            EXPECT_EQ(out.data[0], '\0');
            EXPECT_TRUE(out.untouched_from(1));
        };
        { Out o; check(engine::dec_bin(v32(77), width, o.get(), 32), o); }
        { Out o; check(engine::dec_oct(v32(77), width, o.get(), 32), o); }
        { Out o; check(engine::dec_hex(v32(77), width, o.get(), 32), o); }
        { Out o; check(engine::bin_hex("1011", o.get(), width), o); }
        { Out o; check(engine::bin_oct("1011", o.get(), width), o); }
        { Out o; check(engine::bin_extract("1011", o.get(), width), o); }
        { Out o; check(engine::ones_comp("-5", width, o.get(), 32), o); }
        { Out o; check(engine::twos_comp("-5", width, o.get(), 32), o); }
        { Out o; check(engine::hex_bin("F", o.get(), width), o); }
        { Out o; check(engine::oct_bin("7", o.get(), width), o); }
        // Comparisons do not depend on the width.
        EXPECT_EQ(engine::dec_compare("12", "012", width), 0);
        // bin_compare still sees "10" as the larger at these widths, as at positive ones.
        EXPECT_EQ(engine::bin_compare("10", "01", width), 1);
        EXPECT_EQ(engine::hex_compare("a", "B", width), 2);
        EXPECT_EQ(engine::oct_compare("7", "10", width), 2);
    }
}

// Every routine on long texts of arbitrary bytes (0x80 and above included),
// each in a block of its exact size: the sanitizers report any stray access,
// and every result has exactly its width.
TEST(AnyText, NoRoutineLeavesItsBuffers) {
    // A fixed seed makes every round reproducible, and the SCOPED_TRACE of the round number points
    // to the failing text.
    std::mt19937 rng(20240611u);
    // Bytes start at 1, so no generated text holds an early terminator.
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<int> pick(0, 3);
    // pick draws 0 to 3, so a quarter of the rounds use binary digits, a quarter use hex-like
    // characters with signs and 'x', and half use arbitrary bytes through the two nullptr entries.
    const char* alphabet[] = {"01", "0123456789abcdefABCDEFxX+-", nullptr, nullptr};
    for (int round = 0; round < 300; ++round) {
        // Lengths run through 0 to 100, so the empty text comes up too.
        const std::size_t length = static_cast<std::size_t>(round % 101);
        std::string s;
        const char* letters = alphabet[pick(rng)];
        for (std::size_t i = 0; i < length; ++i) {
            s += letters ? letters[static_cast<std::size_t>(byte(rng)) % std::strlen(letters)]
                         : static_cast<char>(byte(rng));
        }
        SCOPED_TRACE(round);
        // b is the second half of s, so the comparisons meet a text and one of its own suffixes.
        ExactText a(s), b(s.substr(s.size() / 2));
        const char* t = a.get();
        // Widths run through 1 to 33, one past 32 bits.
        const int width = 1 + round % 33;
        const auto w = static_cast<std::size_t>(width);
        // Checks that the result is exactly n characters and that nothing behind its terminator
        // changed.
        const auto exact = [](Out& out, std::size_t n) {
            EXPECT_EQ(std::strlen(out.data), n);
            EXPECT_TRUE(out.untouched_from(n + 1));
        };
        { Out o; engine::bin_hex(t, o.get(), width); exact(o, w); }
        { Out o; engine::bin_oct(t, o.get(), width); exact(o, w); }
        { Out o; engine::bin_extract(t, o.get(), width); exact(o, w); }
        { Out o; engine::ones_comp(t, width, o.get(), 32); exact(o, w); }
        { Out o; engine::twos_comp(t, width, o.get(), 32); exact(o, w); }
        { Out o; engine::oct_bin(t, o.get(), width); exact(o, w); }
        { Out o; engine::hex_bin(t, o.get(), (width + 3) / 4); exact(o, 4 * ((w + 3) / 4)); }
        { Out o; engine::extract_value_of_signed(t, o.get()); exact(o, length == 0 ? 0 : length - 1); }
        Out o;
        for (auto filter : {engine::bin_refine, engine::dec_refine, engine::dec_refine_signed,
                            engine::oct_refine, engine::hex_refine, engine::C_hex_refine}) {
            filter(t, o.get());
            // Each filter reuses o, and its result can never be longer than the source.
            EXPECT_LE(std::strlen(o.data), length);
        }
        // The results below are not checked; these calls only give the sanitizers the chance to
        // catch a stray access.
        engine::Value value;
        engine::ones_comp_dec(t, &value, width, 32);
        engine::twos_comp_dec(t, &value, width, 32);
        engine::bin_dec(t, 32, value);
        engine::hex_dec(t, 32, value);
        engine::oct_dec(t, 32, value);
        engine::str_int(t, 32, value);
        (void)engine::is_valid_dec(t);
        (void)engine::is_valid_bin(t);
        (void)engine::is_valid_oct(t);
        (void)engine::is_valid_hex(t);
        (void)engine::is_valid_C_hex(t);
        (void)engine::is_signed(t);
        const int d = engine::dec_compare(t, b.get(), width);
        // Swapping the arguments swaps answers 1 and 2 (3 - d) and keeps 0.
        EXPECT_EQ(engine::dec_compare(b.get(), t, width), d == 0 ? 0 : 3 - d);
        EXPECT_EQ(engine::hex_compare(t, t, width), 0);
        // oct_compare is expected to agree with dec_compare on the same texts, so both must order
        // arbitrary text alike.
        EXPECT_EQ(engine::oct_compare(t, b.get(), width), d);
        const int bc = engine::bin_compare(t, b.get(), width);
        EXPECT_EQ(engine::bin_compare(b.get(), t, width), bc == 0 ? 0 : 3 - bc);
    }
}

}  // namespace

// ---- C's hexadecimal floats and a float's facts ------------------------------
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "model.h"

namespace {

#ifdef _WIN32
// Used at the skip below, where the long double on Windows cannot model x87's values.
constexpr bool on_windows = true;
#else
constexpr bool on_windows = false;
#endif


using namespace engine;
using model::Big;

// Bit k sits in limb k / 32 at position k % 32: k = 37 is bit 5 of limb 1.
bool bit_at(const Value& v, int k) { return (v.limb[k / 32] >> (k % 32) & 1u) != 0; }

// A seeded pattern: random bits, or a field of 0 or 1, or zero or the least
// value, or the largest, either sign.
Value random_pattern(std::mt19937_64& rng, FloatFormat f) {
    Value v{};
    // at is the lowest exponent bit, above the fraction and x87's explicit one, and n is the
    // format's width; mode picks one of 8 shapes, 4 of which are plain random bits.
    const int at = f.frac_bits + f.explicit_one, n = bits(f), mode = static_cast<int>(rng() % 8);
    for (int k = 0; k < n; ++k) {
        // Mode 1 clears the exponent bits above at, so the field is 0 or 1. Mode 2 clears
        // everything but bit 0 and the top bit, which gives zero or the least value.
        bool b = (rng() & 1u) != 0 && !(mode == 1 && k > at && k < at + f.exp_bits) && !(mode == 2 && k > 0 && k < n - 1);
        // Mode 3 sets every bit below the top except at, so the exponent field is one below all
        // ones with a full fraction; the top bit stays random.
        if (mode == 3 && k < n - 1) b = k != at;
        v.limb[k / 32] |= Limb{b} << (k % 32);
    }
    return v;
}

// A pattern's value from its format's definition; NaN for NaNs and x87's pseudo-infinities.
long double decoded(FloatFormat f, const Value& v) {
    // Reads n bits starting at bit at, most significant first, into an integer.
    const auto field_of = [&](int at, int n, std::uint64_t r = 0) {
        for (int k = n; k-- > 0;) r = r << 1 | bit_at(v, at + k);
        return r;
    };
    // top is the all-ones exponent field, and frac is only the bits below the exponent or x87's
    // explicit one.
    const std::uint64_t frac = field_of(0, f.frac_bits), top = (1u << f.exp_bits) - 1, field = field_of(f.frac_bits + f.explicit_one, f.exp_bits);
    // x87 stores the leading one at bit frac_bits. The other formats imply it, except in a zero
    // field of a format with subnormals.
    const bool one = f.explicit_one ? bit_at(v, f.frac_bits) : field != 0 || !f.subnormals;
    // A zero field in a format with subnormals scales as field 1, so subnormals share the least
    // normal's scale. Subtracting frac_bits turns the integer significand into the value.
    const int e = (field == 0 && f.subnormals ? 1 : static_cast<int>(field)) - bias(f) - f.frac_bits;
    long double x = std::ldexp(static_cast<long double>(frac + (one ? std::uint64_t{1} << f.frac_bits : 0)), e);
    // An IEEE all-ones field is infinity only with a zero fraction and the leading one set, so
    // x87's pseudo-infinities, whose one is clear, decode as NaN.
    if (field == top && f.specials == Specials::ieee) x = frac == 0 && one ? INFINITY : NAN;
    // nan_only formats spend only the all-ones field with an all-ones fraction (frac + 1 ==
    // 2^frac_bits) on NaN; their other top-field patterns stay finite.
    if (field == top && f.specials == Specials::nan_only && frac + 1 == std::uint64_t{1} << f.frac_bits) x = NAN;
    return f.sign && bit_at(v, bits(f) - 1) ? -x : x;
}

// Every finite canonical pattern (all of them up to 16 bits) reads back from
// its %a text exactly; binary64's and binary32's are printf's. Every finite
// pattern's facts: its value, and its neighbours (canonical, with nextUp's
// and nextDown's zeros) and the gaps to them as the C library's nextafter
// has them, or the order of all values.
TEST(HexFloat, PatternsReadBackAndHaveTheirNeighbours) {
    std::mt19937_64 rng(20250611u);
    // Formats of up to 19 bits get a table of every value for the neighbour checks; wider ones
    // fall back to nextafter at their own type.
    for (const FloatFormat f : {binary16, bfloat16, binary32, binary64, binary128, tensorfloat32, x87_extended, e5m2, e4m3, e3m2, e2m3, e2m1, e8m0}) {
        const int n = bits(f);
        std::vector<long double> values;
        // NaNs are left out, and sorting then unique leaves each value once; -0 and +0 compare
        // equal, so only one zero remains.
        for (std::uint32_t i = 0; n <= 19 && i < 1u << n; ++i)
            if (!std::isnan(decoded(f, Value{{i}}))) values.push_back(decoded(f, Value{{i}}));
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        const auto class_of = [&](const Value& p) { return float_class(p, f, nullptr); };  // canonical up to infinity
        // Every pattern is tried up to 16 bits, and 10000 seeded patterns above that.
        for (std::uint32_t i = 0; i < (n <= 16 ? 1u << n : 10000u); ++i) {
            const Value v = n <= 16 ? Value{{i}} : random_pattern(rng, f);
            Value back{};
            char text[hex_float_size];
            float_hex(v, f, text);
            // Only classes below infinity must read back, exactly and bit for bit, over (n + 31) /
            // 32 limbs of 4 bytes: 8 bytes for binary64.
            if (class_of(v) < FloatClass::infinity) {
                ASSERT_EQ(dec_float(text, f, back), FloatRead::exact) << text;
                EXPECT_EQ(std::memcmp(v.limb, back.limb, (n + 31u) / 32 * 4), 0) << text;
            }
            FloatFacts facts{};
            // x87's values need a long double of its 64 bits; Windows runs the
            // x87 unit at 53 bits of precision, so its long double is no model.
            if (f.frac_bits > 64 || (f.explicit_one && (std::numeric_limits<long double>::digits != 64 || on_windows))) continue;
            const long double x = decoded(f, v);
            char libc[64];  // printf's, for binary64 and binary32 (whose subnormals it writes as normal doubles)
            std::snprintf(libc, sizeof libc, "%a", static_cast<double>(x));
            // A NaN's sign is printf's choice (the Windows C library drops it).
            const bool libc_form = !std::isnan(x) && (f.frac_bits == 52 || (f.frac_bits == 23 && std::fpclassify(static_cast<float>(x)) != FP_SUBNORMAL));
            EXPECT_TRUE(!libc_form || std::strcmp(text, libc) == 0) << text << " " << libc;
            // float_facts is expected to succeed exactly when the decoded value is finite.
            ASSERT_EQ(float_facts(v, f, facts), std::isfinite(x)) << text;
            if (!std::isfinite(x)) continue;
            // The significand spans the two low limbs; m * 2^scale must equal |x|.
            const std::uint64_t m = facts.significand.limb[0] | std::uint64_t{facts.significand.limb[1]} << 32;
            EXPECT_EQ(std::ldexp(static_cast<long double>(m), facts.scale), std::fabs(x));
            for (const bool up : {true, false}) {
                const long double toward = up ? INFINITY : -INFINITY;
                // Going up, the neighbour is the first table value above x; going down, it is the
                // value just before the first one not below x.
                const auto at = up ? std::upper_bound(values.begin(), values.end(), x) : std::lower_bound(values.begin(), values.end(), x);
                // An end of the table gives NaN, meaning there is no neighbour. Wider formats use
                // nextafter, whose step from the largest value is infinity.
                long double want = !values.empty() ? (at == (up ? values.end() : values.begin()) ? NAN : at[up ? 0 : -1])
                                 : f.frac_bits == 23 ? std::nextafter(static_cast<float>(x), static_cast<float>(toward))
                                 : f.frac_bits == 52 ? std::nextafter(static_cast<double>(x), static_cast<double>(toward))
                                                     : std::nextafter(x, toward);
                // The table keeps one zero, so a zero neighbour takes -0 going up and +0 going
                // down.
                if (want == 0) want = up ? -0.0L : 0.0L;
                const Value& next = up ? facts.up : facts.down;
                // has_up or has_down must hold exactly when a neighbour exists.
                ASSERT_EQ(up ? facts.has_up : facts.has_down, !std::isnan(want)) << text << up;
                if (std::isnan(want)) continue;
                const long double y = decoded(f, next);
                // The neighbour pattern must be finite or infinity and equal want in value and
                // sign.
                EXPECT_TRUE(class_of(next) <= FloatClass::infinity && y == want && std::signbit(y) == std::signbit(want)) << text << up;
                EXPECT_EQ(up ? facts.gap_up_finite : facts.gap_down_finite, std::isfinite(want)) << text << up;
                // A finite gap is stored as a power of two: 2^gap must equal the distance from x
                // to its neighbour.
                EXPECT_TRUE(!std::isfinite(want) || std::ldexp(1.0L, up ? facts.gap_up : facts.gap_down) == std::fabs(want - x)) << text << up;
            }
        }
    }
}

// Texts of many digits, ties and huge exponents read as strtod and strtof
// read their exact decimal values (glibc 2.36 rounds some hexadecimal
// subnormals wrongly, and raises no inexact for some), exact when that is
// the result; or refused as C refuses them, and without a 'p'.
template <typename T>
void hex_agrees_with_libc(FloatFormat f, T (*strto)(const char*, char**), std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    // Returns n characters drawn from the given alphabet with the test's generator.
    const auto digits = [&](std::size_t n, const char* from) {
        std::string s;
        while (s.size() < n) s += from[rng() % std::strlen(from)];
        return s;
    };
    for (int i = 0; i < 4000; ++i) {
        // Digits that end at a tie or just past it, or any digits; a value
        // from below the least subnormal to above the largest, or a mutation.
        char tie[32];
        // rng() >> (62 - frac_bits) leaves frac_bits + 2 bits, and | 1 makes them odd. Written as
        // hex digits with a dot, that is one bit more than the format's 1 + frac_bits, so with its
        // top bit set it lies halfway between two significands.
        std::snprintf(tie, sizeof tie, "%llx.", static_cast<unsigned long long>(rng() >> (62 - f.frac_bits) | 1u));
        // Three rounds in four use random digits, optionally with a dot; the fourth uses the tie,
        // padded with zeros and sometimes a trailing 1 that lifts it just past.
        const std::string m = i % 4 ? digits(rng() % 30, rng() % 2 ? "0123456789abcdefABCDEF" : "0001") + (rng() % 3 ? "." : "") + digits(rng() % 30, "0123456789abcdef")
                                    : tie + std::string(rng() % 30, '0') + (rng() % 2 ? "1" : "");
        // dot is the index of '.', or the length when there is none. range is the spread of binary
        // exponents drawn around zero.
        const long dot = static_cast<long>(std::min(m.find('.'), m.size())), range = bias(f) + f.frac_bits + 8;
        // Subtracting 4 * dot offsets the hex digits before the dot, keeping the value's scale
        // within range.
        const long e = static_cast<long>(rng() % static_cast<unsigned long>(2 * range)) - range - 4 * dot;
        // Every 50th round gets a huge negative exponent and every 7th a mutated character; the
        // sign is random.
        const bool huge = i % 50 == 0, mutated = i % 7 == 0, negative = rng() % 2;
        std::string body = m + (rng() % 2 ? "p" : "P") + (huge ? "-" + digits(25, "0123456789") : std::to_string(e));
        if (mutated) body[rng() % body.size()] = ".pP+-x g"[rng() % 8];
        const std::string hex = (negative ? "-0x" : "0x") + body;
        char* end;
        strto(hex.c_str(), &end);
        Value read{};
        const FloatRead r = dec_float(hex.c_str(), f, read);
        // A text is valid when the C library consumed all of it and it has a 'p' or 'P', and
        // dec_float must call it invalid exactly otherwise.
        const bool valid = *end == '\0' && body.find_first_of("pP") != std::string::npos;
        EXPECT_EQ(r == FloatRead::invalid, !valid) << body;
        // Mutated texts are checked only for validity, even when they stay valid.
        if (!valid || mutated) continue;
        Big h = 0;
        // h is the integer of all hex digits with the dot ignored.
        for (const char c : m) h = c == '.' ? h : h * 16 + char_num_hex(c);
        // Each digit after the dot divides by 16, so 4 is taken off per digit. For example, "1.8"
        // has one such digit, so e2 = e - 4, and 0x18 * 2^(e - 4) = 1.5 * 2^e.
        const long e2 = e - 4 * static_cast<long>(m.size() - std::min(m.size(), static_cast<std::size_t>(dot) + 1));
        // A negative power becomes decimal as 2^-k = 5^k * 10^-k, so h * 5^k with a decimal
        // exponent of -k is the exact value.
        const Big scaled = e2 >= 0 ? Big(h << static_cast<unsigned>(e2)) : h * boost::multiprecision::pow(Big(5), static_cast<unsigned>(-e2));
        // A huge exponent is reused as a decimal exponent, under which any nonzero h underflows
        // just as it does in binary.
        const std::string decimal = scaled.str() + "e" + (huge ? "-" + body.substr(body.size() - 25) : std::to_string(e2 >= 0 ? 0 : e2));
        // Reading the exact decimal value gives the correctly rounded reference y.
        const T y = strto(((negative ? "-" : "") + decimal).c_str(), nullptr);
        int ey;  // y = my * 2^(ey - 64)
        // frexp puts |y| in [0.5, 1), and ldexp by 64 turns it into a 64-bit integer significand
        // my.
        const Big my(static_cast<std::uint64_t>(std::ldexp(std::frexp(std::fabs(static_cast<long double>(y)), &ey), 64)));
        const long s = ey - 64 - e2;
        // The read is exact when y scaled back to the exponent of h is h itself. A zero or huge
        // case is exact only when h is 0.
        const bool exact = y == 0 || huge ? h == 0 : s >= 0 ? Big(my << static_cast<unsigned>(s)) == h : my == Big(h << static_cast<unsigned>(-s));
        EXPECT_EQ(r, std::isinf(y) ? FloatRead::overflow : exact ? FloatRead::exact : FloatRead::rounded) << body;
        // The first sizeof(T) bytes of the limbs must match y's object bytes, unless y overflowed.
        EXPECT_TRUE(std::isinf(y) || std::memcmp(read.limb, &y, sizeof y) == 0) << body;
    }
}

TEST(HexFloat, AgreesWithTheCLibrary) {
    // Each format uses its own seed, so the two runs draw different texts.
    hex_agrees_with_libc<double>(binary64, std::strtod, 20250612u);
    hex_agrees_with_libc<float>(binary32, std::strtof, 20250613u);
}

}  // namespace
