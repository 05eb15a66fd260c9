// The facts that qns must show for a number, from two sources that do not
// share its code: the controller's conversion value (controller::convert,
// which qns renders), and the integer model of the tests
// (tests/convert_model.h). The differential test (run_cli_tests.py) feeds
// qns the same numbers and compares.
//
// Reads lines "BASE MODE LEN FIX AUTO FLAGS HEXTEXT" (BASE 0..3 dec bin oct
// hex, MODE 0..2 unsigned ones twos, FIX and AUTO 0 or 1, FLAGS 1 digit
// separators + 2 prefixes + 4 bytes swapped + 8 --wrap, HEXTEXT the number's bytes in
// hex, "-" when empty) and writes one line of tab-separated facts for each:
// the controller's (converted, error, length, the four texts by base, the
// corrections, the wider word of 0x03), then the model's (length or
// "refused", the errors shown, the three result boxes, the number box, the
// wider word of 0x03, the base read, the input base's text); after them, an
// expression's facts (at the end, so that the fields above keep their
// places): the model's column of 0x05 and wraps (fields 18 and 19, counting
// from 0), then the controller's (20 and 21). The column is "-" for a line
// that is one number, else the column of 0x05 (0 for any other outcome);
// wraps are "-" for none, else comma-separated OPERATION:EXACT pairs, each
// text's bytes in hex (the controller's: its first max_wraps).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "controller/conversion.h"
#include "convert_model.h"

namespace {

std::string hex_of(const std::string& s) {
    static const char digits[] = "0123456789abcdef";
    if (s.empty()) return "-";
    std::string h;
    for (unsigned char c : s) h += digits[c >> 4], h += digits[c & 15];
    return h;
}

std::string bytes_of(const char* hex) {
    std::string s;
    if (std::strcmp(hex, "-") == 0) return s;
    for (std::size_t i = 0; hex[i] && hex[i + 1]; i += 2) {
        unsigned v = 0;
        std::sscanf(hex + i, "%2x", &v);
        s += static_cast<char>(v);
    }
    return s;
}

enum Flags { separators = 1, prefixes = 2, swap = 4, wrap = 8 };

// An expression's facts: the column of 0x05 and the wraps.
std::string expression_facts(bool expression, int column, const expect::Wraps& wraps) {
    std::string out;
    for (const auto& [operation, exact] : wraps) out += (out.empty() ? "" : ",") + hex_of(operation) + ":" + hex_of(exact);
    return (expression ? std::to_string(column) : "-") + "\t" + (out.empty() ? std::string("-") : out);
}

// The controller's facts, as qns reads the number: refused when longer than
// the number box reads (the longest length's with auto-length), then
// auto-length.
std::string controller_facts(int base, int mode, int len, bool fix, bool automatic, int flags, const std::string& text,
                             std::string& expression) {
    expression = expression_facts(false, 0, {});
    controller::Settings s;
    s.base = static_cast<controller::Base>(base);
    s.mode = static_cast<controller::Mode>(mode);
    s.length = len;
    s.separators = (flags & separators) != 0;
    s.prefixes = (flags & prefixes) != 0;
    s.swap_bytes = (flags & swap) != 0;
    s.at_length = true;  // qns's rule
    s.wrap = (flags & wrap) != 0;
    const std::string refused = "0\t3\t" + std::to_string(len) + "\t-\t-\t-\t-\t-\t0";
    if (automatic) {
        controller::Settings at = s;
        at.base = controller::base_read(s, text.c_str());
        static char digits[controller::max_box_size];
        const std::size_t first = std::min(text.find_first_not_of(" \t"), text.size());
        if (!controller::box_text(at, text.c_str() + first, controller::max_int_box_chars, digits)) return refused;
        for (std::size_t end = std::strlen(digits); end > 0 && (digits[end - 1] == ' ' || digits[end - 1] == '\t');)
            digits[--end] = '\0';
        const int d = controller::detected_length(at.base, digits, controller::max_length, s.prefixes);
        if (d > controller::max_length) return refused;
        s.length = std::max(d, 1);
    }
    static controller::Conversion c;  // large: three results of up to 4096 digits
    controller::convert(s, text.c_str(), fix, c);
    if (c.cut()) return refused;
    expect::Wraps wraps;
    for (int i = 0; i < std::min(c.wrap_count, controller::max_wraps); ++i) wraps.emplace_back(c.wraps[i].operation, c.wraps[i].exact);
    expression = expression_facts(c.expression, c.error == controller::Error::expression ? c.fault.column : 0, wraps);
    std::string out = std::string(c.converted() ? "1" : "0") + "\t" + std::to_string(static_cast<int>(c.error)) +
                      "\t" + std::to_string(s.length);
    for (int b = 0; b < 4; ++b)
        out += "\t" + (c.converted() ? std::string(c.text_of(static_cast<controller::Base>(b))) : "-");
    std::string fixes;
    for (int i = 0; i < c.correction_count(); ++i) {
        const controller::Correction f = c.correction(i);
        if (!fixes.empty()) fixes += ",";
        fixes += std::to_string(static_cast<int>(f.error)) + ":" + hex_of(f.before) + ":" + hex_of(f.after);
    }
    return out + "\t" + (fixes.empty() ? std::string("-") : fixes) + "\t" + std::to_string(c.wider_word);
}

// The integer model: the length auto-detect would find, then Convert with
// Yes (--fix) or No to every question.
std::string model_facts(int base, int mode, int len, bool fix, bool automatic, int flags, const std::string& text) {
    constexpr int longest = 4096;
    expect::Settings m;
    m.base = static_cast<expect::Base>(base);
    m.mode = static_cast<expect::Mode>(mode);
    m.len = len;
    m.separators = (flags & separators) != 0;
    m.prefixes = (flags & prefixes) != 0;
    m.swap = (flags & swap) != 0;
    m.at_length = true;
    m.wrap = (flags & wrap) != 0;
    const std::string refused = "refused\t-\t--\t--\t--\t-\t0\t-\t-\t" + expression_facts(false, 0, {});
    // Blanks around a number are no part of it.
    const std::size_t first = text.find_first_not_of(" \t");
    const std::string number =
        first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    const expect::Literal lit = expect::read_literal(m, number);
    // qns reads max_box_chars characters of a number; with -a the longest
    // length's word's bits and 16 more.
    if (lit.text.size() > (automatic ? static_cast<std::size_t>(expect::word_of(longest) + 16) : static_cast<std::size_t>(controller::max_box_chars))) return refused;
    if (automatic) {
        const int d = expect::detected_length(lit.base, lit.text, longest, m.prefixes);
        if (d > longest) return refused;
        m.len = std::max(d, 1);
    }
    // Every sign removed is a question; one more for the refinement.
    const expect::Outcome mo = expect::convert(m, text, fix ? std::string(text.size() + 2, 'Y') : std::string());
    std::string out = std::to_string(m.len), errors;
    for (int e : mo.errors) errors += (errors.empty() ? "" : ",") + std::to_string(e);
    out += "\t" + (errors.empty() ? std::string("-") : errors);
    for (const std::string& b : mo.boxes) out += "\t" + b;
    // At the length no wider word is offered: 0 stands where it was.
    return out + "\t" + hex_of(mo.number_box) + "\t0\t" +
           std::to_string(static_cast<int>(mo.base)) + "\t" + hex_of(mo.own) + "\t" + expression_facts(mo.expression, mo.column, mo.wraps);
}

}  // namespace

int main() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        int base = 0, mode = 0, len = 0, fix = 0, automatic = 0, flags = 0;
        std::string hex;
        if (!(in >> base >> mode >> len >> fix >> automatic >> flags >> hex)) {
            std::fprintf(stderr, "cli_reference: bad line: %s\n", line.c_str());
            return 2;
        }
        const std::string text = bytes_of(hex.c_str());
        std::string expression;
        const std::string facts = controller_facts(base, mode, len, fix != 0, automatic != 0, flags, text, expression) +
                                  "\t" + model_facts(base, mode, len, fix != 0, automatic != 0, flags, text) + "\t" + expression;
        std::printf("%s\n", facts.c_str());
    }
    return 0;
}
