// What qns does with one number: a Session reads each NUMBER or input line
// as the number box at the length reads it, converts it through the
// controller (under each mode with --all-modes), and hands what came of it to
// the writer of the format and to the messages on standard error.
#pragma once

#include <cstddef>

#include "cli/options.h"
#include "cli/sink.h"
#include "cli/writers.h"
#include "controller/conversion.h"

namespace cli {

// The bytes of a line that are kept: one more than the widest number box
// reads, so that a line one character too long is still recognised as too
// long.
constexpr std::size_t kept_bytes = controller::max_box_chars + 1;

class Session {
public:
    // out and err outlive the session. flush_each: flush out after every
    // number (standard output is a terminal).
    Session(const Options& options, Sink& out, Sink& err, bool flush_each);
    Session(const Session&) = delete;  // writer_ points into it
    Session& operator=(const Session&) = delete;

    // Entry point of a number: converts one NUMBER or input line and writes
    // what it shows. text holds the first min(length, kept_bytes) bytes of it
    // (any bytes, NUL included, no terminator needed); length is its full
    // length in bytes; line is its line number in the input, 0 for a NUMBER
    // of the command line.
    void number(const char* text, std::size_t length, long line);

    // Writes the valid ranges at the length of the options, or in a float
    // mode the limits of its format.
    void ranges();

    // 0 while every number was converted, else the error number (1..4) of
    // the first one that was not.
    int status() const { return status_; }

private:
    void read(const char* text, std::size_t length, long line, const char* order);
    void bytes(const char* text, std::size_t length, long line);
    void choose_modes(Number& n, bool with_floats) const;
    void fill_box(const Number& n, std::size_t bytes);
    Refusal find_length(Number& n);
    void convert(Number& n);

    Options options_;
    Sink& out_;
    Sink& err_;
    bool flush_each_;
    int status_ = 0;
    TextWriter text_;
    TsvWriter tsv_;
    JsonWriter json_;
    CWriter c_;
    Writer* writer_;
    // The number as the controller gets it, and one conversion per mode
    // (some 60 KB each: a Session belongs in static storage, not on a
    // small stack).
    char box_[kept_bytes + 1];
    controller::Conversion conversions_[max_readings];
};

}  // namespace cli
