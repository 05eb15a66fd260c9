// The browser edition's door into the controller: plain C functions that the
// page's script calls. The page keeps its settings and its number here, as a
// controller::Settings and a text; every decision about a number (errors,
// results, corrections, lengths, ranges, names) is the controller's.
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
// the longest length) or a typed length.
constexpr int input_size = controller::max_box_size;
char input[input_size];

// The buffer as a text: the page writes at most input_size - 1 bytes and a
// NUL, and the last byte is forced to NUL whatever it wrote.
const char* typed() {
    input[input_size - 1] = '\0';
    return input;
}

controller::Settings settings;  // the page's own; longest is every length
char number[controller::max_box_size] = "0";  // the number a Yes corrects
Conversion last;     // the conversion the result boxes show
Conversion side[3];  // the three modes side by side
char edited[controller::max_box_size];  // Refine input and Remove sign
char summary[controller::summary_size];
controller::ValidRanges ranges;
int ranges_at = 0;  // the length ranges was worked out for

// The typed number as the number box at the current length reads it.
const char* read_at_length(char (&out)[controller::max_box_size]) {
    const auto n = static_cast<std::size_t>(controller::length_of(settings.length).box_chars);
    std::strncpy(out, typed(), n);
    out[n] = '\0';
    return out;
}

void clear_results() {
    for (auto& r : last.results) std::strcpy(r, controller::text::no_result);
}

// The page opens as the window program starts: 0 in the number box, "--" in
// every result box.
const bool started = (clear_results(), true);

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

// field 0 the address's name ("twos"), 1 the status line's, 2 the title.
QNS_EXPORT const char* qns_mode_name(int mode, int field) {
    if (mode < 0 || mode > 2) return "";
    const controller::ModeName& n = controller::mode_names[mode];
    return field == 0 ? n.option : field == 1 ? n.status : n.title;
}

// The base that box 0..3 shows under the current input base.
QNS_EXPORT int qns_box_base(int box) {
    return box >= 0 && box <= 3 ? static_cast<int>(controller::box_base(settings.base, box)) : 0;
}

QNS_EXPORT const char* qns_error_code(int e) { return controller::error_code(static_cast<Error>(e)); }

// What is wrong, in one line; 0x03 names the word of the current length.
QNS_EXPORT const char* qns_error_summary(int e) {
    if (!is_error(e)) return "";
    return controller::error_summary(static_cast<Error>(e), controller::length_of(settings.length).word, summary);
}

// ---- Settings ----------------------------------------------------------------------

// 0 base, 1 mode, 2 length, 3 "0x" prefix, 4 small letters.
QNS_EXPORT int qns_setting(int which) {
    switch (which) {
        case 0: return static_cast<int>(settings.base);
        case 1: return static_cast<int>(settings.mode);
        case 2: return settings.length;
        case 3: return settings.prefix_0x;
        case 4: return settings.lower;
        default: return 0;
    }
}

// Sets one setting (numbered as above); returns 0 when the value is refused
// and the setting left as it was.
QNS_EXPORT int qns_set(int which, int value) {
    const bool flag = value == 0 || value == 1;
    switch (which) {
        case 0: if (value < 0 || value > 3) return 0; settings.base = static_cast<Base>(value); return 1;
        case 1: if (value < 0 || value > 2) return 0; settings.mode = static_cast<Mode>(value); return 1;
        case 2: if (value < 1 || value > controller::max_length) return 0; settings.length = value; return 1;
        case 3: if (!flag) return 0; settings.prefix_0x = value == 1; return 1;
        case 4: if (!flag) return 0; settings.lower = value == 1; return 1;
        default: return 0;
    }
}

QNS_EXPORT int qns_max_length() { return controller::max_length; }

// The current length's rule: 0 bits, 1 word, 2 octal digits, 3 hexadecimal
// digits, 4 characters the number box reads.
QNS_EXPORT int qns_length(int which) {
    const controller::Length l = controller::length_of(settings.length);
    const int fields[] = {l.len, l.word, l.l_oct, l.l_hex, l.box_chars};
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
    const int bits = controller::detected_length(settings.base, typed(), controller::max_length);
    if (bits > controller::max_length) return -1;
    return bits < 1 ? 1 : bits;
}

// Base, mode and length back to their start; the hexadecimal options stay.
QNS_EXPORT void qns_reload_defaults() {
    const controller::Settings keep = settings;
    settings = controller::Settings{};
    settings.prefix_0x = keep.prefix_0x;
    settings.lower = keep.lower;
}

// The number box back to 0, the results to "--".
QNS_EXPORT void qns_refresh() {
    std::strcpy(number, "0");
    clear_results();
}

// ---- Convert -------------------------------------------------------------------------

// Converts the typed number. Returns the error (0 converted). For 2 and 4 the
// page asks its question and calls qns_answer_yes on Yes.
QNS_EXPORT int qns_convert() {
    std::strcpy(number, typed());  // both hold max_box_size bytes
    controller::convert(settings, number, false, last);
    return code_of(last.error);
}

// Applies the correction of the error standing (Remove sign, Refine input)
// to the number and converts it again.
QNS_EXPORT int qns_answer_yes() {
    if (last.error != Error::sign && last.error != Error::invalid) return code_of(last.error);
    controller::corrected(settings.base, last.error, last.number(), number);
    controller::convert(settings, number, false, last);
    return code_of(last.error);
}

// The number (as corrected by a Yes), the results in box order
// (1..3), and the word that takes a number too big for the length's (0 none).
QNS_EXPORT const char* qns_number() { return number; }
QNS_EXPORT const char* qns_result(int box) { return box >= 1 && box <= 3 ? last.results[box - 1] : ""; }
QNS_EXPORT int qns_wider_word() { return last.wider_word; }

// The commands Refine input (2) and Remove sign (4) on the typed number:
// the number box's new text. Nothing is converted.
QNS_EXPORT const char* qns_corrected(int e) {
    if (e != code_of(Error::sign) && e != code_of(Error::invalid)) return "";
    char read[controller::max_box_size];
    controller::corrected(settings.base, static_cast<Error>(e), read_at_length(read), edited);
    // No sign to remove: the number box keeps all it holds, past what it reads too.
    return e == code_of(Error::sign) && std::strcmp(edited, read) == 0 ? typed() : edited;
}

// ---- The three modes side by side -------------------------------------------------

// Converts the typed number in each mode at the current base, length and
// options, without questions.
QNS_EXPORT void qns_convert_all_modes() {
    for (int m = 0; m < 3; ++m) {
        controller::Settings s = settings;
        s.mode = static_cast<Mode>(m);
        controller::convert(s, typed(), false, side[m]);
    }
}

QNS_EXPORT int qns_side_error(int mode) { return mode >= 0 && mode <= 2 ? code_of(side[mode].error) : 0; }

QNS_EXPORT const char* qns_side_result(int mode, int box) {
    return mode >= 0 && mode <= 2 && box >= 1 && box <= 3 ? side[mode].results[box - 1] : "";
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
