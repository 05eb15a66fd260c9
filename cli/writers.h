// The output formats of qns, one writer each (text_writer.cpp,
// tsv_writer.cpp, json_writer.cpp), and the lines on standard error
// (messages.cpp). A writer renders what the session hands it: a Number with
// its conversions, or the valid ranges at a length.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "cli/display.h"
#include "cli/number.h"
#include "cli/record.h"
#include "controller/bytes.h"
#include "controller/length_tools.h"

namespace cli {

// The bases in the order every format lists them.
constexpr controller::Base all_bases[] = {controller::Base::dec, controller::Base::bin, controller::Base::oct,
                                          controller::Base::hex};

// The bytes of a number that the results show in full (put_given): what the
// widest number box of its readings reads, and never fewer than cut_chars.
inline std::size_t full_chars(const Number& n) {
    const int box = n.widest_box();
    return box > static_cast<int>(cut_chars) ? static_cast<std::size_t>(box) : cut_chars;
}

// What a converted reading shows under a base: the number as given (as
// corrected) under the input base, the result under the others; but a float
// mode's decimal text is always its value, the shortest that reads back,
// whatever was typed.
inline const char* shown_text(const controller::Conversion& c, controller::Base b) {
    return c.is_float() && b == controller::Base::dec ? c.reading.shortest : c.text_of(b);
}

// How results are written: with --prefix a prefix before binary, octal and
// hexadecimal texts, with a separator their digits grouped (see
// controller::literal_text).
struct Literal {
    bool prefix = false;
    char separator = '\0';
};

// shown_text written as a literal; the text itself when nothing is asked.
// Valid until the next call.
const char* as_literal(const char* shown, controller::Base b, Literal l);
inline const char* literal_text(const controller::Conversion& c, controller::Base b, Literal l) {
    const char* t = shown_text(c, b);
    return l.prefix || l.separator != '\0' ? as_literal(t, b, l) : t;
}

// The float reading k of a number, when it was converted in a float mode.
inline const controller::FloatReading* float_reading(const Number& n, int k) {
    return n.converted(k) && n.conversions[k]->is_float() ? &n.conversions[k]->reading : nullptr;
}

// Whether a float reading's exact text says more than its shortest.
// (Left out with --no-exact: nothing to say.)
inline bool exact_differs(const controller::FloatReading& r) {
    return r.exact[0] != '\0' && std::strcmp(r.shortest, r.exact) != 0;
}

// The names of a float class, and of a NaN's kind, as tsv and json write them.
const char* class_name(engine::FloatClass c);
// A NaN of a format without quiet and signalling ones (E4M3, E8M0) has no kind: "".
inline const char* nan_kind(const controller::FloatReading& r) {
    return r.payload[0] == '\0' ? "" : r.quiet ? "quiet" : "signalling";
}
// "2^-52".
inline const char* power_of_two(int k, char (&out)[16]) {
    std::snprintf(out, sizeof out, "2^%d", k);
    return out;
}
// x87's encodings that the 80387 and later refuse.
inline bool is_pseudo(engine::FloatClass c) { return c > engine::FloatClass::nan; }

// The rows of the valid ranges, in order: the three decimal modes, then
// binary, octal and hexadecimal for all modes.
struct RangeRow {
    controller::Base base;
    const controller::ModeName* mode;  // null: all modes
    const char* min;
    const char* max;
};
constexpr int range_row_count = 6;
void range_rows(const controller::ValidRanges& v, RangeRow (&rows)[range_row_count]);

// The limits of a float format in the order every format lists them.
struct FloatRangeRow {
    const char* name;   // "max": tsv's row, json's key
    const char* title;  // "Largest finite": the text's label
    const char* shortest;
    const char* exact;
};
// Machine epsilon last; a format without subnormals has no such row: the
// count of rows filled.
constexpr int float_range_row_count = 4;
int float_range_rows(const controller::FloatRanges& r, FloatRangeRow (&rows)[float_range_row_count]);

class Writer {
public:
    virtual ~Writer() = default;
    virtual void number(Record& o, const Number& n) = 0;
    // more: numbers follow the ranges.
    virtual void ranges(Record& o, const controller::ValidRanges& v, bool more) = 0;
    // The limits of the float mode m's format.
    virtual void float_ranges(Record& o, controller::Mode m, const controller::FloatRanges& r, bool more) = 0;
    // --bytes: the bytes as text, before their readings in each byte order.
    virtual void bytes(Record& o, const controller::Bytes& b) = 0;
};

// A labelled block per converted number, lines of at most 80 columns; a
// blank line between blocks.
class TextWriter final : public Writer {
public:
    TextWriter(Literal literal, bool show_length) : literal_(literal), show_length_(show_length) {}
    void number(Record& o, const Number& n) override;
    void ranges(Record& o, const controller::ValidRanges& v, bool more) override;
    void float_ranges(Record& o, controller::Mode m, const controller::FloatRanges& r, bool more) override;
    void bytes(Record& o, const controller::Bytes& b) override;

private:
    void one_mode(Record& o, const Number& n) const;
    void side_by_side(Record& o, const Number& n, const std::size_t (&width)[max_readings]) const;
    void stacked(Record& o, const Number& n) const;
    Literal literal_;  // the separator is --group's, a space by default
    bool show_length_;  // --auto-length: the length found heads the block
    long blocks_ = 0;
};

// One line per number and mode: the number, its four texts or the error;
// in a float mode then the exact value and whether it was rounded.
class TsvWriter final : public Writer {
public:
    explicit TsvWriter(Literal literal) : literal_(literal) {}
    void number(Record& o, const Number& n) override;
    void ranges(Record& o, const controller::ValidRanges& v, bool more) override;
    void float_ranges(Record& o, controller::Mode m, const controller::FloatRanges& r, bool more) override;
    void bytes(Record& o, const controller::Bytes& b) override;

private:
    Literal literal_;
};

// --format=c: each reading's pattern as a C initialiser of its bytes, most
// significant first (--swap-bytes: least), a line per reading.
class CWriter final : public Writer {
public:
    void number(Record& o, const Number& n) override;
    void ranges(Record&, const controller::ValidRanges&, bool) override {}
    void float_ranges(Record&, controller::Mode, const controller::FloatRanges&, bool) override {}
    void bytes(Record&, const controller::Bytes&) override {}
};

// One object per line per number and mode.
class JsonWriter final : public Writer {
public:
    explicit JsonWriter(Literal literal) : literal_(literal) {}
    void number(Record& o, const Number& n) override;
    void ranges(Record& o, const controller::ValidRanges& v, bool more) override;
    void float_ranges(Record& o, controller::Mode m, const controller::FloatRanges& r, bool more) override;
    void bytes(Record& o, const controller::Bytes& b) override;

private:
    Literal literal_;
};

// What is wrong with reading k of a number that was not converted, in one
// short line (json's "message" too), and how to put it right.
const char* reason(const Number& n, int k, char (&buf)[controller::summary_size]);
const char* remedy(const Number& n, int k, char (&buf)[controller::summary_size]);

// Standard error: the corrections made and the errors left, one line each;
// has_messages tells whether there are any.
bool has_messages(const Number& n);
void write_messages(Record& e, const Number& n);

// --bytes: the error of a byte sequence that cannot be read, and its line
// on standard error.
controller::Error bytes_error(controller::BytesFault f);
void write_bytes_error(Record& e, const char* text, std::size_t length, const controller::Bytes& b);

}  // namespace cli
