// The browser edition's door into the controller: plain C functions that the
// page's script calls. The page keeps its settings and its number here, as a
// controller::Settings and a text; every decision about a number (errors,
// results, corrections, lengths, ranges, names, float readings) is the
// controller's.
//
// Texts cross the boundary through one fixed buffer (page -> module) and as
// pointers to NUL-terminated texts that stay valid until the next call
// (module -> page). Both sides use one byte per character.
#include <cstring>

#include "controller/conversion.h"
#include "controller/length_tools.h"
#include "controller/messages.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define QNS_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define QNS_EXPORT extern "C"
#endif

namespace {

using controller::Base;
using controller::Conversion;
using controller::Error;
using controller::Mode;

// What the page hands over: a number (read as the number box reads it at
// the longest length, or in binary128, with room for a separator between
// every two characters), a pattern or a typed length.
constexpr int input_size = 2 * controller::max_box_size;
char input[input_size];

// The buffer as a text: the page writes at most input_size - 1 bytes and a
// NUL, and the last byte is forced to NUL whatever it wrote.
const char* typed() {
    input[input_size - 1] = '\0';
    return input;
}

// The page's own; longest is every length. In a float mode settings.length
// keeps the length the user chose, for when the page leaves that mode.
controller::Settings settings;
char number[input_size] = "0";  // the number a Yes corrects
// Conversions are large (a binary128 exact value each): globals, never on
// the stack.
Conversion last;  // the conversion the result boxes show
bool last_shown = false;  // whether it is on screen (Refresh clears the page of it)
// The modes side by side: the integer modes, then the float modes of the
// length (two at most).
constexpr int side_size = controller::integer_mode_count + 2;
Conversion side[side_size];
int side_count = 0;
char edited[controller::max_box_size];  // Refine input and Remove sign, a pattern's number
char literal[controller::literal_size];
char summary[controller::summary_size];
controller::ValidRanges ranges;
int ranges_at = 0;  // the length ranges was worked out for
controller::FloatRanges float_limits;
int float_limits_of = -1;  // the mode float_limits was worked out for

// The length as it stands: a float mode's format's, else the one chosen.
controller::Length current_length() { return controller::length_of(settings.length, settings.mode); }

// The typed number as the number box at the current length reads it.
const char* read_at_length(char (&out)[controller::max_box_size]) {
    const auto n = static_cast<std::size_t>(controller::box_chars_of(settings));
    std::strncpy(out, typed(), n);
    out[n] = '\0';
    return out;
}

bool corrections_apply() { return controller::corrections_apply(settings); }

bool valid_mode(int m) { return m >= 0 && m < controller::mode_count; }

void clear_results() {
    for (auto& r : last.results) std::strcpy(r, controller::text::no_result);
}

// Numbers as programmers write them, one pattern at the length: always on
// in the page (the window program keeps to its own rules).
void read_as_programmers_write() {
    settings.separators = true;
    settings.prefixes = true;
    settings.at_length = true;
}

// The page opens as the window program starts: 0 in the number box, "--" in
// every result box.
const bool started = (clear_results(), read_as_programmers_write(), true);

int code_of(Error e) { return static_cast<int>(e); }

bool is_error(int e) { return e >= 1 && e <= 4; }

}  // namespace

// ---- Texts in, names out ------------------------------------------------------------

QNS_EXPORT char* qns_input() { return input; }
QNS_EXPORT int qns_input_size() { return input_size; }

// field 0 the address's name ("dec"), 1 the label ("Dec"), 2 the title.
QNS_EXPORT const char* qns_base_name(int base, int field) {
    if (base < 0 || base > 3) return "";
    const controller::BaseName& n = controller::base_names[base];
    return field == 0 ? n.option : field == 1 ? n.label : n.title;
}

QNS_EXPORT int qns_mode_count() { return controller::mode_count; }
QNS_EXPORT int qns_is_float(int mode) { return valid_mode(mode) && controller::is_float(static_cast<Mode>(mode)); }

// field 0 the address's name ("twos", "f32"), 1 the status line's
// ("binary32"), 2 the title ("IEEE 754 binary32").
QNS_EXPORT const char* qns_mode_name(int mode, int field) {
    if (!valid_mode(mode)) return "";
    const controller::ModeName& n = controller::mode_names[mode];
    return field == 0 ? n.option : field == 1 ? n.status : n.title;
}

// The base that box 0..3 shows under the current input base.
QNS_EXPORT int qns_box_base(int box) {
    return box >= 0 && box <= 3 ? static_cast<int>(controller::box_base(settings.base, box)) : 0;
}

QNS_EXPORT const char* qns_error_code(int e) { return controller::error_code(static_cast<Error>(e)); }

// What is wrong, in one line, under the current settings (0x03 names the
// word of the current length, or a float format's largest value). The
// page's list of errors; a conversion's own error is qns_summary.
QNS_EXPORT const char* qns_error_summary(int e) {
    if (!is_error(e)) return "";
    return controller::error_summary(static_cast<Error>(e), settings, summary);
}

// ---- Settings ----------------------------------------------------------------------

// 0 base, 1 mode, 2 length, 3 "0x" prefix, 4 small letters, 5 bytes
// swapped, 6 wrap to the length.
QNS_EXPORT int qns_setting(int which) {
    switch (which) {
        case 0: return static_cast<int>(settings.base);
        case 1: return static_cast<int>(settings.mode);
        case 2: return settings.length;
        case 3: return settings.prefix_0x;
        case 4: return settings.lower;
        case 5: return settings.swap_bytes;
        case 6: return settings.wrap;
        default: return 0;
    }
}

// Sets one setting (numbered as above); returns 0 when the value is refused
// and the setting left as it was.
QNS_EXPORT int qns_set(int which, int value) {
    const bool flag = value == 0 || value == 1;
    switch (which) {
        case 0: if (value < 0 || value > 3) return 0; settings.base = static_cast<Base>(value); return 1;
        case 1: if (!valid_mode(value)) return 0; settings.mode = static_cast<Mode>(value); return 1;
        case 2: if (value < 1 || value > controller::max_length) return 0; settings.length = value; return 1;
        case 3: if (!flag) return 0; settings.prefix_0x = value == 1; return 1;
        case 4: if (!flag) return 0; settings.lower = value == 1; return 1;
        case 5: if (!flag) return 0; settings.swap_bytes = value == 1; return 1;
        case 6: if (!flag) return 0; settings.wrap = value == 1; return 1;
        default: return 0;
    }
}

// Whether swapped bytes apply at the current length (a float mode's
// format's): a whole number of bytes.
QNS_EXPORT int qns_swappable() { return controller::byte_swappable(settings); }

QNS_EXPORT int qns_max_length() { return controller::max_length; }

// The current length's rule (a float mode's format's): 0 bits, 1 word, 2
// octal digits, 3 hexadecimal digits, 4 characters the number box reads.
QNS_EXPORT int qns_length(int which) {
    const controller::Length l = current_length();
    const int fields[] = {l.len, l.word, l.l_oct, l.l_hex, controller::box_chars_of(settings)};
    return which >= 0 && which <= 4 ? fields[which] : 0;
}

// Define length on the typed text: the length set, or 0 when refused.
QNS_EXPORT int qns_define_length() {
    const int n = controller::accepted_length(typed(), controller::max_length);
    if (n != 0) settings.length = n;
    return n;
}

// Auto-detect on the typed number, for the page to confirm: the length
// proposed (at least 1), 0 in decimal, -1 when more bits than any length.
QNS_EXPORT int qns_propose_length() {
    if (settings.base == Base::dec) return 0;
    const int bits = controller::detected_length(settings.base, typed(), controller::max_length, settings.prefixes);
    if (bits > controller::max_length) return -1;
    return bits < 1 ? 1 : bits;
}

// Base, mode, length and byte order back to their start; the hexadecimal
// options stay.
QNS_EXPORT void qns_reload_defaults() {
    const controller::Settings keep = settings;
    settings = controller::Settings{};
    settings.prefix_0x = keep.prefix_0x;
    settings.lower = keep.lower;
    read_as_programmers_write();
}

// The number box back to 0, the results to "--".
QNS_EXPORT void qns_refresh() {
    std::strcpy(number, "0");
    clear_results();
    last_shown = false;
}

// ---- Convert -------------------------------------------------------------------------

// Converts the typed number. Returns the error (0 converted). For 2 and 4,
// when qns_correctable says so, the page asks its question and calls
// qns_answer_yes on Yes. The number may have been read in another base
// than the one chosen (its prefix's): qns_read_base says which.
QNS_EXPORT int qns_convert() {
    std::strcpy(number, typed());  // both hold input_size bytes
    controller::convert(settings, number, false, last);
    last_shown = true;
    return code_of(last.error);
}

// The base the last Convert read the number in, and whether the number box
// held more characters (separators aside) than it reads.
QNS_EXPORT int qns_read_base() { return static_cast<int>(last.base()); }
QNS_EXPORT int qns_cut() { return last_shown && last.cut(); }

// With its bytes swapped, the number's own reading in the input base (the
// results show the other bases); "" otherwise.
QNS_EXPORT const char* qns_swapped() {
    const bool swapped = last_shown && last.converted() && settings.swap_bytes && controller::byte_swappable(settings);
    return swapped ? last.text_of(last.base()) : "";
}

// Whether the error standing has a correction to offer (never for decimal
// input in a float mode).
QNS_EXPORT int qns_correctable() { return last.correctable(); }


// Applies the correction of the error standing (Remove sign, Refine input)
// to the number and converts it again.
QNS_EXPORT int qns_answer_yes() {
    if (!last.correctable()) return code_of(last.error);
    controller::corrected(last.base(), last.error, last.number(), number, settings.prefixes);
    controller::convert(settings, number, false, last);
    return code_of(last.error);
}

// The number (as corrected by a Yes) and the results in box order (1..3).
QNS_EXPORT const char* qns_number() { return number; }
QNS_EXPORT const char* qns_result(int box) { return box >= 1 && box <= 3 ? last.results[box - 1] : ""; }

// Result box 1..3 as a literal of its base (0b, 0o, 0x in front; decimal as
// it is), its binary and hexadecimal digits in groups of four joined by
// separator (0 none).
QNS_EXPORT const char* qns_literal(int box, int separator) {
    if (box < 1 || box > 3 || separator < 0 || separator > 127) return "";
    return controller::literal_text(controller::box_base(last.base(), box), last.results[box - 1], true,
                                    static_cast<char>(separator), literal);
}

// The pattern the results read (len binary digits, bytes swapped with the
// setting), once converted; "" else.
QNS_EXPORT const char* qns_pattern() { return last_shown && last.converted() ? last.pattern() : ""; }

// The number, in the base and mode chosen, whose pattern is the typed one
// (binary digits at the current length): what the number box takes when a
// bit is flipped. "" when the typed text is no pattern of the length.
QNS_EXPORT const char* qns_number_of_pattern() { return controller::number_of_pattern(settings, typed(), edited); }

// Whether the commands below apply at the current base and mode.
QNS_EXPORT int qns_corrections_apply() { return corrections_apply(); }

// The commands Refine input (2) and Remove sign (4) on the typed number:
// the number box's new text ("" when they do not apply). Nothing is
// converted.
QNS_EXPORT const char* qns_corrected(int e) {
    if (e != code_of(Error::sign) && e != code_of(Error::invalid)) return "";
    if (!corrections_apply()) return "";
    char read[controller::max_box_size];
    controller::corrected(settings.base, static_cast<Error>(e), read_at_length(read), edited, settings.prefixes);
    // No sign to remove: the number box keeps all it holds, past what it reads too.
    return e == code_of(Error::sign) && std::strcmp(edited, read) == 0 ? typed() : edited;
}

// ---- The modes side by side ----------------------------------------------------------

// Converts the typed number in each integer mode at the current base, length
// (a float mode's format's) and options, and in the float modes of that
// length, without questions. Returns how many conversions there are; the
// i-th is in the mode qns_side_mode(i).
QNS_EXPORT int qns_convert_all_modes() {
    const int len = current_length().len;
    const controller::FloatModes floats = controller::float_modes_at(len);
    side_count = 0;
    for (int i = 0; i < controller::integer_mode_count + floats.count; ++i) {
        controller::Settings s = settings;
        s.length = len;
        s.mode = i < controller::integer_mode_count ? static_cast<Mode>(i)
                                                    : floats.modes[i - controller::integer_mode_count];
        controller::convert(s, typed(), false, side[side_count++]);
    }
    return side_count;
}

namespace {
const Conversion* side_at(int i) { return i >= 0 && i < side_count ? &side[i] : nullptr; }
}  // namespace

namespace {
const Conversion* conversion_at(int i) { return i == -1 ? (last_shown ? &last : nullptr) : side_at(i); }
}  // namespace

// What the controller found of conversion i (-1 the last, else side one i),
// for the page to word: 0 the error, 1 whether 0x03's number lies below the
// range, 2 the bits it needs (0 more than any length), 3 the column of 0x02's
// first character that is no digit (0 none), 4 the hint (controller::Hint),
// 5 whether it was wrapped to the length, 6 the base read, 7 the float
// format that holds more (the mode itself when none); an expression's: 8
// whether it is one, 9 the column where it stopped (or of its number in
// error), 10 the column of an unclosed "(", 11 the arguments a function
// takes, 12 the steps that wrapped; a float expression's: 13 how many
// numbers were rounded as read. 0 when there is none.
QNS_EXPORT int qns_fact(int i, int field) {
    const Conversion* c = conversion_at(i);
    if (!c) return 0;
    const int fields[] = {code_of(c->error), c->excess.below, c->excess.needed, c->invalid.column,
                          static_cast<int>(c->invalid.hint), c->wrapped, static_cast<int>(c->base()),
                          static_cast<int>(controller::wider_format(c->mode)), c->expression, c->fault.column,
                          c->fault.opened, c->fault.count, c->wrap_count, c->rounded_numbers};
    return field >= 0 && field <= 13 ? fields[field] : 0;
}

// The k-th IEEE 754 exception that a float expression of conversion i
// raised, by name ("inexact", "underflow", "overflow", "divide_by_zero",
// "invalid"); "" past the last.
QNS_EXPORT const char* qns_exception(int i, int k) {
    const Conversion* c = conversion_at(i);
    if (!c || !c->converted()) return "";
    for (const controller::ExceptionName& n : controller::exception_names)
        if ((c->exceptions & n.flag) != 0 && k-- == 0) return n.key;
    return "";
}

// A wrapped step k of conversion i: 0 its operation, 1 its exact result.
QNS_EXPORT const char* qns_wrap_text(int i, int k, int field) {
    const Conversion* c = conversion_at(i);
    if (!c || !c->converted() || k < 0 || k >= c->wrap_count || k >= controller::max_wraps) return "";
    return field == 0 ? c->wraps[k].operation : field == 1 ? c->wraps[k].exact : "";
}

// ... and its texts: 0 the bound of the range that 0x03's number passes ("" when
// none), 1 0x02's character, 2 the error in one line as the controller
// says it in general (the float modes' own included), 3 the number as
// converted (after the corrections), 4 an expression's fault by name
// ("expected_number"; controller::fault_key), 5 the operator, name or number
// concerned.
QNS_EXPORT const char* qns_fact_text(int i, int field) {
    const Conversion* c = conversion_at(i);
    if (!c || c->converted()) return "";
    static char one[2];
    switch (field) {
        case 0: return c->excess.bound;
        case 1: one[0] = c->invalid.c; return one;
        case 2: return controller::error_summary(*c, summary);
        case 3: return c->number();
        case 4: return controller::fault_key(c->fault.fault);
        case 5: return c->fault.token;
        default: return "";
    }
}

// A converted float expression's last step's exact result before rounding
// ("" when that step was exact, or its result not finite in decimal).
QNS_EXPORT const char* qns_before_rounding(int i) {
    const Conversion* c = conversion_at(i);
    return c && c->converted() ? c->before_rounding : "";
}

QNS_EXPORT int qns_side_mode(int i) { return side_at(i) ? static_cast<int>(side_at(i)->mode) : -1; }
QNS_EXPORT int qns_side_error(int i) { return side_at(i) ? code_of(side_at(i)->error) : 0; }

QNS_EXPORT const char* qns_side_result(int i, int box) {
    return side_at(i) && box >= 1 && box <= 3 ? side_at(i)->results[box - 1] : "";
}


// ---- The valid ranges ----------------------------------------------------------------

// Field 0 length, 1 unsigned maximum, 2 and 3 1s complement, 4 and 5 2s
// complement, 6 binary, 7 octal and 8 hexadecimal maximum, at the current
// length. Worked out once per length: at 4096 bits the decimal texts take a
// while.
QNS_EXPORT const char* qns_range(int field) {
    if (ranges_at != settings.length) {
        controller::valid_ranges(settings.length, &ranges);
        ranges_at = settings.length;
    }
    const char* fields[] = {ranges.length, ranges.dec_max, ranges.ones_min, ranges.ones_max, ranges.twos_min,
                            ranges.twos_max, ranges.bin_max, ranges.oct_max, ranges.hex_max};
    return field >= 0 && field <= 8 ? fields[field] : "";
}

// ---- Float modes ----------------------------------------------------------------------

namespace {
// The reading of the last conversion, or of side conversion i (-1 the last),
// when it converted in a float mode.
const controller::FloatReading* reading_of(int i) {
    const Conversion* c = conversion_at(i);
    return c && c->converted() && c->is_float() ? &c->reading : nullptr;
}
}  // namespace

// A float reading's texts: 0 the shortest decimal, 1 the exact value, 2 the
// exponent field's bits, 3 the fraction field's, 4 a NaN's payload ("" for
// any other class). "" when the conversion has no reading.
QNS_EXPORT const char* qns_float_text(int i, int field) {
    const controller::FloatReading* r = reading_of(i);
    if (!r) return "";
    const char* fields[] = {r->shortest, r->exact, r->exponent_bits, r->fraction_bits, r->payload};
    return field >= 0 && field <= 4 ? fields[field] : "";
}

// A float reading's facts: 0 the class (engine::FloatClass: 0 zero, 1
// subnormal, 2 normal, 3 infinity, 4 NaN), 1 the sign bit, 2 the unbiased
// exponent, 3 whether decimal input was rounded, 4 whether a NaN is quiet.
// -1 when the conversion has no reading.
QNS_EXPORT int qns_float_fact(int i, int field) {
    const controller::FloatReading* r = reading_of(i);
    if (!r) return -1;
    const int fields[] = {static_cast<int>(r->cls), r->negative, r->exponent, r->rounded, r->quiet};
    return field >= 0 && field <= 4 ? fields[field] : -1;
}

namespace {
// Worked out once per mode: binary128's exact values are long.
const controller::FloatRanges& limits() {
    if (float_limits_of != static_cast<int>(settings.mode)) {
        controller::float_ranges(settings.mode, float_limits);
        float_limits_of = static_cast<int>(settings.mode);
    }
    return float_limits;
}
}  // namespace

// The limits of the current float mode's format (any other mode: binary32's):
// texts 0 and 1 the largest finite value shortest and exact, 2 and 3 the
// least normal, 4 and 5 the least subnormal; numbers 0 the precision in bits,
// 1 and 2 the decimal digits that always survive either way.
QNS_EXPORT const char* qns_float_range(int field) {
    const controller::FloatRanges& r = limits();
    const char* fields[] = {r.max_shortest, r.max_exact, r.min_normal_shortest,
                            r.min_normal_exact, r.min_subnormal_shortest, r.min_subnormal_exact};
    return field >= 0 && field <= 5 ? fields[field] : "";
}

QNS_EXPORT int qns_float_precision(int field) {
    const controller::FloatRanges& r = limits();
    const int fields[] = {r.precision_bits, r.digits_min, r.digits_max};
    return field >= 0 && field <= 2 ? fields[field] : 0;
}
