// The output formats of qns, one writer each (text_writer.cpp,
// tsv_writer.cpp, json_writer.cpp), and the lines on standard error
// (messages.cpp). A writer renders what the session hands it: a Number with
// its conversions, or the valid ranges at a length.
#pragma once

#include <cstddef>

#include "cli/display.h"
#include "cli/number.h"
#include "cli/record.h"
#include "controller/length_tools.h"

namespace cli {

// The bases in the order every format lists them.
constexpr controller::Base all_bases[] = {controller::Base::dec, controller::Base::bin, controller::Base::oct,
                                          controller::Base::hex};

// The bytes of a number that the results show in full (put_given): what the
// number box reads, and never fewer than cut_chars.
inline std::size_t full_chars(const Number& n) {
    return n.box_chars > static_cast<int>(cut_chars) ? static_cast<std::size_t>(n.box_chars) : cut_chars;
}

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

class Writer {
public:
    virtual ~Writer() = default;
    virtual void number(Record& o, const Number& n) = 0;
    // more: numbers follow the ranges.
    virtual void ranges(Record& o, const controller::ValidRanges& v, bool more) = 0;
};

// A labelled block per converted number, lines of at most 80 columns; a
// blank line between blocks.
class TextWriter final : public Writer {
public:
    TextWriter(bool group, bool show_length) : group_(group), show_length_(show_length) {}
    void number(Record& o, const Number& n) override;
    void ranges(Record& o, const controller::ValidRanges& v, bool more) override;

private:
    void one_mode(Record& o, const Number& n) const;
    void side_by_side(Record& o, const Number& n, const std::size_t (&width)[3]) const;
    void stacked(Record& o, const Number& n) const;
    bool group_;
    bool show_length_;  // --auto-length: the length found heads the block
    long blocks_ = 0;
};

// One line per number and mode: the number, its four texts or the error.
class TsvWriter final : public Writer {
public:
    void number(Record& o, const Number& n) override;
    void ranges(Record& o, const controller::ValidRanges& v, bool more) override;
};

// One object per line per number and mode.
class JsonWriter final : public Writer {
public:
    explicit JsonWriter(controller::Base base) : base_(base) {}
    void number(Record& o, const Number& n) override;
    void ranges(Record& o, const controller::ValidRanges& v, bool more) override;

private:
    controller::Base base_;
};

// What is wrong with reading k of a number that was not converted, in one
// short line (json's "message" too), and how to put it right.
const char* reason(const Number& n, int k, char (&buf)[controller::summary_size]);
const char* remedy(const Number& n, int k, char (&buf)[controller::summary_size]);

// Standard error: the corrections made and the errors left, one line each;
// has_messages tells whether there are any.
bool has_messages(const Number& n);
void write_messages(Record& e, const Number& n);

}  // namespace cli
