// The lines on standard error: what --fix corrected, and for each number not
// converted its error, what is wrong and how to put it right, in the terms
// of qns's options.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "cli/writers.h"

namespace cli {

using controller::Error;

namespace {

// The controller names the window's menu items; a terminal user needs the
// options.
const char* hint(Error e) {
    // Returns the general remedy per error. Error::none, and any value outside the cases, returns
    // an empty text.
    switch (e) {
        case Error::empty: return "give a value (after a prefix, too)";
        case Error::invalid: return "remove them, or let --fix refine the input";
        case Error::out_of_range: return "give a smaller number, or another base or mode";
        case Error::sign: return "let --fix remove the sign, or use -m ones or twos for decimal input";
        case Error::expression: return "correct the expression";
        case Error::none: break;
    }
    return "";
}

// "qns: line N: NUMBER (mode)", what a line on standard error is about.
void put_subject(Record& e, const Number& n, int k) {
    // The line number appears only when it is positive. The number is cut at cut_chars, and the
    // mode is named only when several modes share the number.
    e.put("qns: ");
    if (n.line > 0) {
        e.put("line ");
        e.number(n.line);
        e.put(": ");
    }
    put_given(e, n.text, n.length, cut_chars);
    if (n.count > 1) {
        e.put(" (");
        e.put(controller::name_of(n.modes[k]).option);
        e.put(")");
    }
}

// Writes one line per correction of mode k, each with its own subject. A sign error is reported as
// "sign removed", and every other error as "input refined".
void put_corrections(Record& e, const Number& n, int k) {
    const controller::Conversion& c = *n.conversions[k];
    for (int i = 0; i < c.correction_count(); ++i) {
        const controller::Correction f = c.correction(i);
        put_subject(e, n, k);
        e.put(": corrected ");
        put_given(e, f.before, std::strlen(f.before), cut_chars);
        e.put(" to ");
        put_given(e, f.after, std::strlen(f.after), cut_chars);
        e.put(" (error ");
        e.put(controller::error_code(f.error));
        e.put(f.error == Error::sign ? ", sign removed)\n" : ", input refined)\n");
    }
}

}  // namespace

namespace {

// Texts longer than this stay out of a one-line message.
constexpr std::size_t quoted_chars = 40;

// 0x03 of a number that is not one pattern at the length.
bool one_pattern(const controller::Conversion& c) {
    // True only for out_of_range when the conversion recorded a bound text.
    return c.error == Error::out_of_range && c.excess.bound[0] != '\0';
}

// Error 0x03 at the length: the side of the range, and its bound.
const char* excess_reason(const controller::Conversion& c, int bits, char (&buf)[controller::summary_size]) {
    // named is filled only for an expression, which is named by its token and column. Other input
    // is quoted when it has at most 40 characters, and otherwise shown as "the number". The %.40s
    // formats cap every quoted text at 40 characters.
    const controller::Excess& e = c.excess;
    char named[sizeof c.fault.token + 16];
    if (c.expression) std::snprintf(named, sizeof named, "%s (column %d)", c.fault.token, c.fault.column);
    const char* number = c.expression ? named : std::strlen(c.number()) <= quoted_chars ? c.number() : "the number";
    // "255, the largest ...", or only "the largest ..." when 255 is too long to say.
    char bound[quoted_chars + 3] = "";
    // 40 characters plus ", " and the terminator fill the 43-byte buffer exactly. A longer bound
    // leaves it empty, so the sentence reads only "the largest ...".
    if (std::strlen(e.bound) <= quoted_chars) std::snprintf(bound, sizeof bound, "%.40s, ", e.bound);
    // Input in a base other than decimal is a bit pattern, so it can only be above the largest
    // pattern. Decimal input names the side and the mode's title.
    if (c.base() != controller::Base::dec)
        std::snprintf(buf, sizeof buf, "%.40s is above %sthe largest %d-bit pattern", number, bound, bits);
    else
        std::snprintf(buf, sizeof buf, "%.40s is %s %sthe %s %d-bit %s value", number, e.below ? "below" : "above",
                      bound, e.below ? "least" : "largest", bits, controller::name_of(c.mode).title);
    return buf;
}

// Error 0x02 at the length: the character and its column, as typed.
const char* invalid_reason(const Number& n, int k, char (&buf)[controller::summary_size]) {
    const controller::Conversion& c = *n.conversions[k];
    static constexpr const char* digit_names[] = {"a decimal digit", "a binary digit", "an octal digit",
                                                  "a hexadecimal digit"};
    // The column is 1-based. A column of 0 would wrap at to the largest size_t, and the test below
    // then takes the stored character.
    const auto at = static_cast<std::size_t>(c.invalid.column - 1);
    char shown[8];
    // Shows the typed byte when the column lies inside the text, and otherwise the character the
    // conversion stored. display_text escapes it in at most four characters plus the terminator.
    display_text(at < n.length ? n.text + at : &c.invalid.c, 1, shown, sizeof shown);
    std::snprintf(buf, sizeof buf, "\"%s\" (column %d) is not %s", shown, c.invalid.column,
                  digit_names[static_cast<int>(c.base())]);
    return buf;
}

// Error 0x05: where the expression stopped, and why: a sentence a fault,
// its one %s the subject (the token, or what the fault names instead), then
// the column.
const char* fault_reason(const controller::ExpressionError& f, controller::Mode mode, char (&buf)[controller::summary_size]) {
    using controller::Fault;
    // Indexed by the Fault value, so the order here must follow the enum. The static_assert below
    // checks only that the count ends at no_arithmetic.
    static constexpr const char* sentences[] = {
        "%s",                                                        // none
        "expected a number%s",                                       // expected_number: after the token, if any
        "expected an operator or the end at \"%s\"",                 // expected_operator
        "expected \")\" for the \"(\" at column %s",                  // expected_close: the column opened
        "expected \",\" or \")\" in the arguments of %s",              // expected_comma
        "\"%s\" is no operator; shifts are << and >>",                 // lone_angle
        "unknown function \"%s\"",                                    // unknown_function
        "%s",                                                        // argument_count: the whole sentence
        "division by zero at \"%s\"",                                 // division_by_zero
        "a negative count for \"%s\"",                                // negative_count
        "bswap needs a length of whole bytes%s",                     // whole_bytes: nothing
        "\"%s\" takes integers, not a float mode's values",            // float_operator
        "%s works in a float mode only",                             // integer_function
        "more than %s parentheses and calls inside each other",      // too_deep: the most
        "no arithmetic in %s, which has no infinity and NaN for its results",  // no_arithmetic: the format
    };
    static_assert(std::size(sentences) == static_cast<std::size_t>(Fault::no_arithmetic) + 1);
    char subject[sizeof f.token + 48];
    // Writes v into subject and returns subject, so s points into that buffer until the sentence
    // is formatted.
    const auto number_text = [&subject](int v) {
        std::snprintf(subject, sizeof subject, "%d", v);
        return subject;
    };
    const char* s = f.token;
    switch (f.fault) {
        // Fault::none gives an empty text with no column.
        case Fault::none: buf[0] = '\0'; return buf;
        case Fault::expected_number:
            if (s[0] != '\0') std::snprintf(subject, sizeof subject, " after \"%s\"", f.token);
            else subject[0] = '\0';
            s = subject;
            break;
        case Fault::expected_close: s = number_text(f.opened); break;
        case Fault::argument_count:
            std::snprintf(subject, sizeof subject, "%s takes %d argument%s", f.token, f.count, f.count == 1 ? "" : "s");
            s = subject;
            break;
        case Fault::whole_bytes: s = ""; break;
        case Fault::too_deep: s = number_text(controller::max_depth); break;
        // The format is named by the mode's status text.
        case Fault::no_arithmetic: s = controller::name_of(mode).status; break;
        default: break;
    }
    // Each sentence takes exactly one %s, namely s. The column is appended only when the sentence
    // fitted. For example, expected_close with opened 3 and column 9 gives "expected ")" for the
    // "(" at column 3 (column 9)".
    const int n = std::snprintf(buf, sizeof buf, sentences[static_cast<int>(f.fault)], s);
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof buf)
        std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), " (column %d)", f.column);
    return buf;
}

// What the text suggests instead of the base or mode given.
const char* hint_text(controller::Hint h) {
    switch (h) {
        case controller::Hint::float_mode: return "for a point or an exponent use a float mode (-m f32, f64 ...)";
        case controller::Hint::hexadecimal: return "for a hexadecimal number use -b hex or 0x";
        case controller::Hint::hex_float: return "a hexadecimal float needs its binary exponent (0x1.8p3), and no -b";
        case controller::Hint::none: break;
    }
    return "";
}

const char* excess_remedy(const controller::Conversion& c, char (&buf)[controller::summary_size]) {
    // A needed count below 1 or above max_length is reported as "more than max_length bits". For
    // example, needed 12 gives "it needs 12 bits (-l 12)".
    const int needed = c.excess.needed;
    if (needed < 1 || needed > controller::max_length)
        std::snprintf(buf, sizeof buf, "it needs more than %d bits", controller::max_length);
    else
        std::snprintf(buf, sizeof buf, "it needs %d bits (-l %d)", needed, needed);
    return buf;
}

}  // namespace

// Refusals are answered first, without touching the conversion. After them come an expression
// fault, a one-pattern excess of an integer mode and an invalid character with a column. Every
// other case falls to controller::error_summary.
const char* reason(const Number& n, int k, char (&buf)[controller::summary_size]) {
    switch (n.refusal[k]) {
        case Refusal::too_long:
            std::snprintf(buf, sizeof buf, "the number has %zu characters, more than the %d that qns reads", n.length,
                          n.box_chars[k]);
            return buf;
        case Refusal::too_wide:
            std::snprintf(buf, sizeof buf, "--auto-length counts %d bits, more than %d (every character counts)",
                          n.counted_bits, controller::max_length);
            return buf;
        case Refusal::none: break;
    }
    const controller::Conversion& c = *n.conversions[k];
    if (c.error == Error::expression) return fault_reason(c.fault, c.mode, buf);
    if (!c.is_float() && one_pattern(c)) return excess_reason(c, n.bits, buf);
    if (c.error == Error::invalid && c.invalid.column > 0) return invalid_reason(n, k, buf);
    return controller::error_summary(c, buf);
}

namespace {

// How to put right an error of a float mode, which has its format's length.
const char* float_remedy(const controller::Conversion& c, char (&buf)[controller::summary_size]) {
    using controller::Mode;
    // Only decimal input gets the decimal branches. Other bases give a pattern of the format's
    // length.
    const bool decimal = c.base() == controller::Base::dec;
    switch (c.error) {
        case Error::invalid:
            if (decimal) return "write it so (--fix corrects no decimal input in a float mode)";
            break;
        case Error::out_of_range: {
            if (!decimal) {
                // Input that is not decimal is read as the format's bit pattern, so its limit is
                // the format length. For example, a 32-bit format gives "give at most 32
                // significant bits".
                const int bits = controller::length_of(0, c.mode).len;
                std::snprintf(buf, sizeof buf, "give at most %d significant bits, the top one the sign", bits);
                return buf;
            }
            if (c.reading.refusal == engine::FloatRead::no_nan) return "give a number";
            if (c.reading.refusal == engine::FloatRead::not_positive) return "give a positive number";
            // wider_format returns the same mode when there is none wider, and then only a smaller
            // number is suggested. "inf" is offered only for a format with IEEE specials.
            const Mode wider = controller::wider_format(c.mode);
            const bool infinity = controller::format_of(c.mode).specials == engine::Specials::ieee;
            const char* inf = infinity ? ", inf for infinity" : "";
            if (wider == c.mode)
                std::snprintf(buf, sizeof buf, "give a smaller number%s", inf);
            else
                std::snprintf(buf, sizeof buf, "give a smaller number%s, or a wider format such as -m %s", inf,
                              controller::name_of(wider).option);
            return buf;
        }
        case Error::sign: return "let --fix remove the sign; a pattern's sign is its top bit";
        default: break;
    }
    return hint(c.error);
}

}  // namespace

// Gives the remedy matching reason for mode k: refusals first, then from the most specific
// conversion case to the general hint.
const char* remedy(const Number& n, int k, char (&buf)[controller::summary_size]) {
    switch (n.refusal[k]) {
        case Refusal::too_long: {
            const int box = n.box_chars[k];
            // A float mode, or a box already at the largest integer box, can only be given fewer
            // characters.
            if (controller::is_float(n.modes[k]) || box >= controller::max_int_box_chars) {
                std::snprintf(buf, sizeof buf, "give at most %d characters", box);
                return buf;
            }
            // The next word's box reads more.
            const int word = controller::length_of(n.bits).word;
            std::snprintf(buf, sizeof buf, "give at most %d characters, or %d with a length above %d", box,
                          controller::box_chars_of_word(2 * word), word);
            return buf;
        }
        case Refusal::too_wide: return "give fewer digits, or a length with -l instead";
        case Refusal::none: break;
    }
    const controller::Conversion& c = *n.conversions[k];
    // --fix corrects only a line that is one number.
    if (c.expression && (c.error == Error::invalid || c.error == Error::sign)) return "correct that number by hand";
    // A prefix that was not read gets its own advice before the generic one for invalid
    // characters.
    if (c.error == Error::invalid && n.prefix_unread)
        return "without -b its prefix names its base; else remove them, or let --fix refine the input";
    if (c.error == Error::invalid && c.invalid.hint != controller::Hint::none) return hint_text(c.invalid.hint);
    if (c.error == Error::invalid && c.invalid.column > 0) return "remove such characters, or let --fix refine the input";
    // Float modes take their own remedies before the integer checks for one_pattern and
    // wider_word.
    if (c.is_float()) return float_remedy(c, buf);
    if (one_pattern(c)) return excess_remedy(c, buf);
    if (c.error == Error::out_of_range && c.wider_word > 0) {
        // Every length above half that word reads the number at that word.
        std::snprintf(buf, sizeof buf, "use a length above %d for %d-bit numbers, e.g. -l %d", c.wider_word / 2,
                      c.wider_word, c.wider_word);
        return buf;
    }
    return hint(c.error);
}

// True exactly when write_messages would write a line: a failing mode, or a mode that was not
// refused and has corrections.
bool has_messages(const Number& n) {
    for (int k = 0; k < n.count; ++k)
        if (n.fails(k) || (n.refusal[k] == Refusal::none && n.conversions[k]->correction_count() > 0)) return true;
    return false;
}

// For each mode, its corrections come first, then one error line if it failed, of the form "qns:
// SUBJECT: error CODE: reason; remedy".
void write_messages(Record& e, const Number& n) {
    for (int k = 0; k < n.count; ++k) {
        if (n.refusal[k] == Refusal::none) put_corrections(e, n, k);
        if (!n.fails(k)) continue;
        // reason and remedy may each return their own buffer or a constant, so each gets its own
        // buffer.
        char why[controller::summary_size], how[controller::summary_size];
        put_subject(e, n, k);
        e.put(": error ");
        e.put(controller::error_code(n.error(k)));
        e.put(": ");
        e.put(reason(n, k, why));
        e.put("; ");
        e.put(remedy(n, k, how));
        e.put('\n');
    }
}

}  // namespace cli
