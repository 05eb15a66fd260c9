// Bytes pasted in the forms people copy them, and bytes shown as text. The
// expected bytes and texts are written by hand from the forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/bytes.h"

namespace {

using controller::BytesFault;

// Builds n copies of s, or an empty string when n is zero or less; the cases use it to reach the
// 512-byte limit of read_bytes and to go just past it.
std::string repeat(const std::string& s, int n) {
    std::string r;
    while (n-- > 0) r += s;
    return r;
}

// One pasted text and what read_bytes must give for it: the bytes when fault is none, or else the
// fault with its column and offending token.
struct ReadCase {
    std::string text;
    std::vector<int> bytes{};  // when accepted
    BytesFault fault = BytesFault::none;
    // The column is counted from 1. For example, in "00 abc" the token "abc" starts at the fourth
    // character, so its column is 4.
    int column = 0;
    std::string token{};
};

// Past the limit, the column points at the first byte too many. repeat("00 ", 512) spans 1536
// characters, so "ff" is at 1537. Two blanks plus 512 "00" pairs put the 513th pair at 1027. 512
// copies of "0x00," put "0x01" at 2561.
TEST(Bytes, ReadsThePastedFormsAndRefusesTheRest) {
    const std::vector<int> f1 = {0x00, 0x00, 0x80, 0x3f}, hi = {0x48, 0x69}, five = {0, 0, 0, 0, 0};
    const auto none = BytesFault::none, empty = BytesFault::empty, bad = BytesFault::not_a_byte;
    const ReadCase cases[] = {
        {"00 00 80 3f", f1}, {"\t00:00:80:3F  ", f1}, {"00-00-80-3f", f1}, {"0000803f", f1},
        {"0x00, 0x00, 0x80, 0x3f", f1}, {"0X00,0x00,0X80,0x3F", f1}, {"{0x00,0x00,0x80,0x3f,};", f1},
        {"{ 0x48, 0x69 }", hi}, {R"(\x00\x00\x80\x3f)", f1}, {R"("\x48\x69")", hi}, {"aBcD", {0xab, 0xcd}},
        // xxd: groups of two bytes, a short last group, a text column that starts with blanks
        {"00000000: 4869 0a00 4142  Hi..AB", {0x48, 0x69, 0x0a, 0x00, 0x41, 0x42}},
        {"00000010: 2020 41" + std::string(34, ' ') + "  A", {0x20, 0x20, 0x41}},
        // hexdump -C, with a '|' among its text
        {"00000000  48 69 0a 00 41 42 43 44  45 46 47 48 49 4a 4b 7c  |Hi..ABCDEFGHIJK||",
         {0x48, 0x69, 0x0a, 0x00, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x4b, 0x7c}},
        // plain lines that only look like dumps
        {"00000000 00", five}, {"00000000  00", five}, {"00000000:11", {0, 0, 0, 0, 0x11}},
        {"00000000  48 69", {0, 0, 0, 0, 0x48, 0x69}}, {repeat("ff", 512), std::vector<int>(512, 0xff)},

        {"", {}, empty}, {" \t ", {}, empty}, {"{}", {}, empty}, {"\"\"", {}, empty},
        {"0x1", {}, bad, 1, "0x1"}, {"00 abc", {}, bad, 4, "abc"}, {"0xZZ", {}, bad, 1, "0xZZ"},
        {"00 g1", {}, bad, 4, "g1"}, {"0x00, 0x100", {}, bad, 7, "0x100"}, {"0x", {}, bad, 1, "0x"},
        {R"(\x48\x6)", {}, bad, 5, R"(\x6)"}, {"{0x00, 0x01", {}, bad, 1, "{0x00"},
        {R"("\x48 \x69")", {}, bad, 2, R"(\x48 )"}, {std::string(30, 'z'), {}, bad, 1, std::string(23, 'z')},
        {"00000000: 4869 0a0  Hi.", {}, bad, 16, "0a0"}, {"00000000  48 6g  |H.|", {}, bad, 14, "6g"},
        {repeat("00 ", 512) + "ff", {}, BytesFault::too_many, 1537, "ff"},
        {"  " + repeat("00", 513), {}, BytesFault::too_many, 1027, "00"},
        {repeat("0x00,", 512) + "0x01", {}, BytesFault::too_many, 2561, "0x01"},
    };
    // Each case checks the fault first, then only the part that applies: the bytes on success, the
    // column and token on a fault.
    for (const ReadCase& c : cases) {
        const controller::Bytes r = controller::read_bytes(c.text.c_str());
        // Failures are labelled with at most the first 60 characters, so the 1024-character inputs
        // do not flood the output.
        const std::string at = c.text.substr(0, 60);
        // The enum values are cast to int so gtest can print them when they differ.
        EXPECT_EQ(static_cast<int>(r.fault), static_cast<int>(c.fault)) << at;
        if (c.fault == none) {
            EXPECT_EQ(std::vector<int>(r.byte, r.byte + r.count), c.bytes) << at;
        } else {
            EXPECT_EQ(r.column, c.column) << at;
            EXPECT_EQ(std::string(r.token), c.token) << at;
        }
    }
}

// Each decoder turns bytes into display text and escapes what it cannot show. It returns the full
// text length and reports how many sequences were invalid.
TEST(Bytes, TextsMarkEscapesAndInvalidSequences) {
    using Decode = int (*)(const unsigned char*, int, char*, int, int*);
    // bytes_ascii has no invalid count, so this captureless lambda reports 0 and fits the common
    // Decode pointer type.
    const Decode ascii = [](const unsigned char* b, int n, char* out, int size, int* invalid) {
        *invalid = 0;
        return controller::bytes_ascii(b, n, out, size);
    };
    const struct {
        Decode decode;
        std::vector<unsigned char> bytes;
        std::string text;
        int invalid;
    } cases[] = {
        {ascii, {0x48, 0x69, 0, 7, 8, 9, 10, 11, 12, 13, 0x5c, 0x22, 0x1b, 0x7f, 0x80, 0xff},
         R"(Hi\0\a\b\t\n\v\f\r\\\"\x1B\x7F\x80\xFF)", 0},
        {controller::bytes_utf8, {0xc3, 0xa9, 0xe2, 0x82, 0xac, 0xf0, 0x9f, 0x98, 0x80, 0xc2, 0x85, 0x0a},
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" R"(\u0085\n)", 0},
        // overlong (3 lengths), surrogate, above U+10FFFF, stray, cut short, F8..FF, cut by the end
        {controller::bytes_utf8, {0xc0, 0x80, 0xe0, 0x9f, 0xbf, 0xf0, 0x8f, 0xbf, 0xbf, 0xed, 0xa0, 0x80, 0xf4,
                                  0x90, 0x80, 0x80, 0x80, 0xe2, 0x82, 0x41, 0xff, 0xe2},
         R"(\xC0\x80\xE0\x9F\xBF\xF0\x8F\xBF\xBF\xED\xA0\x80\xF4\x90\x80\x80\x80\xE2\x82A\xFF\xE2)", 9},
        {controller::bytes_utf16le, {0x48, 0, 0x69, 0, 0x3d, 0xd8, 0x00, 0xde, 0x00, 0xd8, 0x41, 0, 0x00, 0xdc,
                                     0x85, 0, 0x7f},
         "Hi\xF0\x9F\x98\x80" R"(\uD800A\uDC00\u0085\x7F)", 3},
        {controller::bytes_utf16be, {0, 0x48, 0xd8, 0x3d, 0xde, 0x00, 0, 0x0a, 0, 0x5c, 0x20, 0xac, 0xd8, 0x00},
         "H\xF0\x9F\x98\x80" R"(\n\\)" "\xE2\x82\xAC" R"(\uD800)", 1},
    };
    for (const auto& c : cases) {
        char out[controller::bytes_text_size];
        // Starting at -1 makes a decoder that never writes the count fail the check.
        int invalid = -1;
        const int n = c.decode(c.bytes.data(), static_cast<int>(c.bytes.size()), out, sizeof out, &invalid);
        EXPECT_EQ(std::string(out), c.text);
        EXPECT_EQ(n, static_cast<int>(c.text.size()));
        EXPECT_EQ(invalid, c.invalid) << c.text;
    }
    // A short buffer is cut between whole escapes and characters.
    const unsigned char a[] = {0x41, 0x0a, 0x42}, e[] = {0xc3, 0xa9};
    // The buffer has room for two characters and the terminator.
    char out[3];
    // The result is the full length 4 ("A", the two-character escape for the newline, then "B").
    // Only "A" is written, because the escape would not fit whole.
    EXPECT_EQ(controller::bytes_ascii(a, 3, out, 3), 4);
    EXPECT_STREQ(out, "A");
    // "é" needs two bytes plus the terminator, so a 2-byte buffer holds an empty string. The
    // length 2 is still returned, and a null invalid pointer is accepted.
    EXPECT_EQ(controller::bytes_utf8(e, 2, out, 2, nullptr), 2);
    EXPECT_STREQ(out, "");
}

}  // namespace
