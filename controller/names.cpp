// The names of bases, modes and errors.
#include "controller/names.h"

#include <charconv>
#include <cstring>

namespace controller {

// Indexed by Base's value, so the rows must keep enum Base's order: dec, bin, oct, hex.
const BaseName base_names[4] = {
    {"dec", "Dec", "Decimal"},
    {"bin", "Bin", "Binary"},
    {"oct", "Oct", "Octal"},
    {"hex", "Hex", "Hexadecimal"},
};

// Rows follow enum Mode's order: the first integer_mode_count rows are the integer modes, and the
// rest are the float formats that is_float picks out.
const ModeName mode_names[mode_count] = {
    {"unsigned", "unsigned", "unsigned"},
    {"ones", "1s comp", "1s complement"},
    {"twos", "2s comp", "2s complement"},
    {"f16", "binary16", "IEEE 754 binary16"},
    {"bf16", "bfloat16", "bfloat16"},
    {"f32", "binary32", "IEEE 754 binary32"},
    {"f64", "binary64", "IEEE 754 binary64"},
    {"f128", "binary128", "IEEE 754 binary128"},
    {"tf32", "TensorFloat-32", "TensorFloat-32"},
    {"f80", "x87 extended", "x87 80-bit extended"},
    {"e5m2", "E5M2", "FP8 E5M2"},
    {"e4m3", "E4M3", "FP8 E4M3"},
    {"e3m2", "E3M2", "FP6 E3M2"},
    {"e2m3", "E2M3", "FP6 E2M3"},
    {"e2m1", "E2M1", "FP4 E2M1"},
    {"e8m0", "E8M0", "E8M0 scale"},
};

const char* error_code(Error e) {
    // Indexed by Error's underlying value, 0 to 5; none maps to the empty string.
    static const char* const codes[] = {"", "0x01", "0x02", "0x03", "0x04", "0x05"};
    return codes[static_cast<int>(e)];
}

// Returns either a fixed literal or buf; only out_of_range writes into buf.
const char* error_summary(Error e, int word, char (&buf)[summary_size]) {
    switch (e) {
        case Error::empty: return "the number is empty";
        case Error::invalid: return "the number contains characters that are not digits of the input base";
        case Error::out_of_range: {
            // Written without printf, which would bring its floating-point
            // formatter into the page's module.
            static constexpr char head[] = "the number is too big for ";
            static constexpr char tail[] = " bits in this base and mode";
            std::memcpy(buf, head, sizeof head - 1);
            // The end bound leaves room for tail and its NUL after the number. For example, word
            // 64 gives "the number is too big for 64 bits in this base and mode".
            char* end = std::to_chars(buf + sizeof head - 1, buf + summary_size - sizeof tail, word).ptr;
            // sizeof tail counts the terminator, so this copy also ends the string.
            std::memcpy(end, tail, sizeof tail);
            return buf;
        }
        case Error::sign: return "the number is signed, and only decimal input in 1s or 2s complement takes a sign";
        case Error::expression: return "the expression cannot be evaluated";
        // none has no summary and falls through to the empty string.
        case Error::none: break;
    }
    return "";
}

}  // namespace controller
