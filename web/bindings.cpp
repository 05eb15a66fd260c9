// The browser edition's door into the controller: plain C functions that the
// page's script calls. The page keeps its settings and its number here, as a
// controller::Settings and a text; every decision about a number (errors,
// results, corrections, lengths, ranges, names, float readings) is the
// controller's.
//
// Texts cross the boundary through one fixed buffer (page -> module) and as
// pointers to NUL-terminated texts that stay valid until the next call
// (module -> page). Both sides use one byte per character.
#include <cstddef>
#include <cstring>

#include "controller/bytes.h"
#include "controller/conversion.h"
#include "controller/length_tools.h"
#include "controller/messages.h"
#include "web/fields.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define QNS_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define QNS_EXPORT extern "C"
#endif

// The lists of web/fields.h expanded: their values in order, their names
// as an enumeration.
#define QNS_VALUE(name, value) value,
#define QNS_NAME(name, value) name,

namespace {

// Field `field` of a list's values, or `none` past its ends.
template <typename T, std::size_t N>
T pick(const T (&fields)[N], int field, T none) {
    return field >= 0 && field < static_cast<int>(N) ? fields[field] : none;
}

// A code's place in its list; 0 for a value the list leaves out.
template <typename T, std::size_t N>
constexpr int place(const T (&list)[N], T value) {
    for (std::size_t i = 0; i < N; ++i)
        if (list[i] == value) return static_cast<int>(i);
    return 0;
}
// The lists whose codes the page reads as numbers straight from the module:
// each value's number its place.
template <typename T, std::size_t N>
constexpr bool numbered_in_order(const T (&list)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<int>(list[i]) != static_cast<int>(i)) return false;
    return true;
}
constexpr engine::FloatClass classes[] = {QNS_CLASS(QNS_VALUE)};
constexpr engine::Specials specials[] = {QNS_SPECIALS(QNS_VALUE)};
constexpr controller::Hint hints[] = {QNS_HINT(QNS_VALUE)};
constexpr controller::BytesFault bytes_faults[] = {QNS_BYTES_FAULT(QNS_VALUE)};
constexpr engine::FloatRead refusals[] = {QNS_REFUSAL(QNS_VALUE)};
static_assert(numbered_in_order(classes) && numbered_in_order(specials) && numbered_in_order(hints) &&
              numbered_in_order(bytes_faults));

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
// length; or the modes that read the bytes last read.
constexpr int side_size = controller::integer_mode_count + controller::max_float_modes_at;
static_assert(controller::max_bytes_modes <= side_size);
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

// Why decimal input in a float mode has no pattern (error 0x03), as its
// place in QNS_REFUSAL; 0 for any other conversion.
int refusal_of(const Conversion& c) {
    const bool refused = c.error == Error::out_of_range && c.is_float() && c.base() == Base::dec && !c.expression;
    return refused ? place(refusals, c.reading.refusal) : 0;
}

const char* one_char(char c) {
    static char one[2];
    one[0] = c;
    return one;
}

}  // namespace

// ---- Texts in, names out ------------------------------------------------------------

QNS_EXPORT char* qns_input() { return input; }
QNS_EXPORT int qns_input_size() { return input_size; }

// The names of a base (BASE_NAME) and a mode (MODE_NAME).
QNS_EXPORT const char* qns_base_name(int base, int field) {
    if (base < 0 || base > 3) return "";
    const controller::BaseName& n = controller::base_names[base];
    const char* fields[] = {QNS_BASE_NAME(QNS_VALUE)};
    return pick(fields, field, "");
}

QNS_EXPORT int qns_mode_count() { return controller::mode_count; }
QNS_EXPORT int qns_is_float(int mode) { return valid_mode(mode) && controller::is_float(static_cast<Mode>(mode)); }

QNS_EXPORT const char* qns_mode_name(int mode, int field) {
    if (!valid_mode(mode)) return "";
    const controller::ModeName& n = controller::mode_names[mode];
    const char* fields[] = {QNS_MODE_NAME(QNS_VALUE)};
    return pick(fields, field, "");
}

// What a float mode's format holds (FORMAT); 0 for any other mode.
QNS_EXPORT int qns_format(int mode, int field) {
    if (!valid_mode(mode) || !controller::is_float(static_cast<Mode>(mode))) return 0;
    const engine::FloatFormat f = controller::format_of(static_cast<Mode>(mode));
    const int fields[] = {QNS_FORMAT(QNS_VALUE)};
    return pick(fields, field, 0);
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

// The settings (SETTING).
QNS_EXPORT int qns_setting(int which) {
    const int fields[] = {QNS_SETTING(QNS_VALUE)};
    return pick(fields, which, 0);
}

// Sets one setting; returns 0 when the value is refused and the setting
// left as it was.
QNS_EXPORT int qns_set(int which, int value) {
    enum class Setting { QNS_SETTING(QNS_NAME) };
    const bool flag = value == 0 || value == 1;
    switch (static_cast<Setting>(which)) {
        case Setting::BASE: if (value < 0 || value > 3) return 0; settings.base = static_cast<Base>(value); return 1;
        case Setting::MODE: if (!valid_mode(value)) return 0; settings.mode = static_cast<Mode>(value); return 1;
        case Setting::LEN:
            if (value < 1 || value > controller::max_length) return 0;
            settings.length = value;
            return 1;
        case Setting::PREFIX: if (!flag) return 0; settings.prefix_0x = value == 1; return 1;
        case Setting::LOWER: if (!flag) return 0; settings.lower = value == 1; return 1;
        case Setting::SWAP: if (!flag) return 0; settings.swap_bytes = value == 1; return 1;
        case Setting::WRAP: if (!flag) return 0; settings.wrap = value == 1; return 1;
    }
    return 0;
}

// Whether swapped bytes apply at the current length (a float mode's
// format's): a whole number of bytes.
QNS_EXPORT int qns_swappable() { return controller::byte_swappable(settings); }

QNS_EXPORT int qns_max_length() { return controller::max_length; }

// The current length's rule (LENGTH), a float mode's format's.
QNS_EXPORT int qns_length(int which) {
    const controller::Length l = current_length();
    const int fields[] = {QNS_LENGTH(QNS_VALUE)};
    return pick(fields, which, 0);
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
        s.facts = false;  // the cards show the value, shortest and exact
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
// for the page to word (FACT); 0 when there is none.
QNS_EXPORT int qns_fact(int i, int field) {
    const Conversion* c = conversion_at(i);
    if (!c) return 0;
    const int fields[] = {QNS_FACT(QNS_VALUE)};
    return pick(fields, field, 0);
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

// A wrapped step k of conversion i (WRAP_TEXT).
QNS_EXPORT const char* qns_wrap_text(int i, int k, int field) {
    const Conversion* c = conversion_at(i);
    if (!c || !c->converted() || k < 0 || k >= c->wrap_count || k >= controller::max_wraps) return "";
    const controller::Wrap& w = c->wraps[k];
    const char* fields[] = {QNS_WRAP_TEXT(QNS_VALUE)};
    return pick(fields, field, "");
}

// ... and the texts of its error (FACT_TEXT); the summary is the error in
// one line as the controller says it in general, the float modes' own
// included.
QNS_EXPORT const char* qns_fact_text(int i, int field) {
    const Conversion* c = conversion_at(i);
    if (!c || c->converted()) return "";
    const char* fields[] = {QNS_FACT_TEXT(QNS_VALUE)};
    return pick(fields, field, "");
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

// The valid ranges at the current length (RANGE). Worked out once per
// length: at 4096 bits the decimal texts take a while.
QNS_EXPORT const char* qns_range(int field) {
    if (ranges_at != settings.length) {
        controller::valid_ranges(settings.length, &ranges);
        ranges_at = settings.length;
    }
    const char* fields[] = {QNS_RANGE(QNS_VALUE)};
    return pick(fields, field, "");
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

// A float reading's texts (FLOAT_TEXT); "" when the conversion has no reading.
QNS_EXPORT const char* qns_float_text(int i, int field) {
    const controller::FloatReading* r = reading_of(i);
    if (!r) return "";
    const char* fields[] = {QNS_FLOAT_TEXT(QNS_VALUE)};
    return pick(fields, field, "");
}

// A float reading's facts (FLOAT_FACT); -1 when the conversion has no reading.
QNS_EXPORT int qns_float_fact(int i, int field) {
    const controller::FloatReading* r = reading_of(i);
    if (!r) return -1;
    const int fields[] = {QNS_FLOAT_FACT(QNS_VALUE)};
    return pick(fields, field, -1);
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

// The limits of the current float mode's format, any other mode's
// binary32's (FLOAT_RANGE, FLOAT_PRECISION).
QNS_EXPORT const char* qns_float_range(int field) {
    const controller::FloatRanges& r = limits();
    const char* fields[] = {QNS_FLOAT_RANGE(QNS_VALUE)};
    return pick(fields, field, "");
}

QNS_EXPORT int qns_float_precision(int field) {
    const controller::FloatRanges& r = limits();
    const int fields[] = {QNS_FLOAT_PRECISION(QNS_VALUE)};
    return pick(fields, field, 0);
}

// ---- Bytes ------------------------------------------------------------------------------

namespace {
controller::Bytes bytes;  // the bytes last read
int invalid = 0;          // the invalid sequences of the text last written
char bytes_text[controller::bytes_text_size];
char bytes_pattern[controller::bytes_bits_size];
}  // namespace

// Reads the typed line as bytes; returns the fault (BYTES_FAULT, 0 none).
QNS_EXPORT int qns_read_bytes() {
    bytes = controller::read_bytes(typed());
    invalid = 0;
    return place(bytes_faults, bytes.fault);
}

// The bytes last read (BYTES_FACT), and the token in fault as typed.
QNS_EXPORT int qns_bytes_fact(int field) {
    const int fields[] = {QNS_BYTES_FACT(QNS_VALUE)};
    return pick(fields, field, 0);
}
QNS_EXPORT const char* qns_bytes_token() { return bytes.token; }

// The bytes as text (BYTES_TEXT), in UTF-8; the invalid sequences it marked
// are then the fact INVALID.
QNS_EXPORT const char* qns_bytes_text(int field) {
    enum class BytesText { QNS_BYTES_TEXT(QNS_NAME) };
    const unsigned char* b = bytes.byte;
    const int n = bytes.fault == controller::BytesFault::none ? bytes.count : 0;
    char* out = bytes_text;
    const int size = controller::bytes_text_size;
    invalid = 0;
    out[0] = '\0';
#define QNS_WRITE(name, value) \
    case BytesText::name: value; break;
    switch (static_cast<BytesText>(field)) { QNS_BYTES_TEXT(QNS_WRITE) }
#undef QNS_WRITE
    return out;
}

// The pattern of the bytes last read in one byte order, the first byte
// least significant (little_endian) or most: 8 binary digits a byte, "" when
// they were refused.
QNS_EXPORT const char* qns_bytes_bits(int little_endian) {
    bytes_pattern[0] = '\0';
    if (bytes.fault == controller::BytesFault::none) controller::bytes_bits(bytes, little_endian == 1, bytes_pattern);
    return bytes_pattern;
}

// Converts the bytes last read in each mode that reads that many bytes
// (controller::bytes_modes), as the binary pattern they make in one byte
// order, first byte least significant (little_endian) or most, at 8 bits a
// byte. The i-th is side conversion i, as after qns_convert_all_modes;
// returns how many there are (0 when the bytes were refused).
QNS_EXPORT int qns_convert_bytes(int little_endian) {
    side_count = 0;
    if (bytes.fault != controller::BytesFault::none || bytes.count < 1) return 0;
    qns_bytes_bits(little_endian);
    const controller::BytesModes modes = controller::bytes_modes(bytes.count);
    for (int i = 0; i < modes.count; ++i) {
        controller::Settings s;
        s.base = Base::bin;
        s.mode = modes.modes[i];
        s.length = 8 * bytes.count;
        s.at_length = true;
        s.prefix_0x = settings.prefix_0x;
        s.lower = settings.lower;
        s.exact = s.facts = false;  // the page shows a float's shortest text only
        controller::convert(s, bytes_pattern, false, side[side_count++]);
    }
    return side_count;
}
