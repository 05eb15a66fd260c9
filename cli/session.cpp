// One number through the controller: the length check, auto-length, the
// conversion under each mode shown; the writers render the outcome.
#include "cli/session.h"

#include <cstring>

namespace cli {

using controller::Mode;

namespace {

// The bytes the controller sees: the number box cannot hold a NUL, so a NUL
// byte becomes DEL, which no base accepts and every refinement drops.
constexpr char nul_stand_in = '\x7f';

Writer* writer_of(Format f, TextWriter& text, TsvWriter& tsv, JsonWriter& json) {
    switch (f) {
        case Format::tsv: return &tsv;
        case Format::json: return &json;
        case Format::text: break;
    }
    return &text;
}

}  // namespace

Session::Session(const Options& options, Sink& out, Sink& err, bool flush_each)
    : options_(options),
      out_(out),
      err_(err),
      flush_each_(flush_each),
      text_(options.group, options.auto_length),
      json_(options.settings.base),
      writer_(writer_of(options.format, text_, tsv_, json_)) {}

// The number as the number box reads it into box_, and the length to read it
// at; false when it is refused before any conversion.
bool Session::read(Number& n) {
    n.bits = options_.settings.length;
    // Auto-length reads the number as wide as the longest length allows.
    n.box_chars = options_.auto_length ? controller::max_int_box_chars : controller::length_of(n.bits).box_chars;
    if (n.length > static_cast<std::size_t>(n.box_chars)) {
        // The number box would drop the rest without a word; we refuse.
        n.refusal = Refusal::too_long;
        return false;
    }
    for (std::size_t i = 0; i < n.length; ++i) box_[i] = n.text[i] == '\0' ? nul_stand_in : n.text[i];
    box_[n.length] = '\0';
    if (options_.auto_length) {
        const int bits = controller::detected_length(options_.settings.base, box_, controller::max_length);
        if (bits > controller::max_length) {
            n.refusal = Refusal::too_wide;
            n.counted_bits = bits;
            return false;
        }
        n.bits = bits < 1 ? 1 : bits;
    }
    return true;
}

void Session::convert(Number& n) {
    n.count = options_.all_modes ? 3 : 1;
    for (int k = 0; k < n.count; ++k) n.modes[k] = options_.all_modes ? static_cast<Mode>(k) : options_.settings.mode;
    if (!read(n)) return;
    controller::Settings s = options_.settings;
    s.length = n.bits;
    for (int k = 0; k < n.count; ++k) {
        s.mode = n.modes[k];
        controller::convert(s, box_, options_.fix, conversions_[k]);
        n.conversions[k] = &conversions_[k];
    }
}

void Session::number(const char* text, std::size_t length, long line) {
    Number n;
    n.text = text;
    n.length = length;
    n.line = line;
    convert(n);
    for (int k = 0; k < n.count && status_ == 0; ++k)
        if (!n.converted(k)) status_ = static_cast<int>(n.error(k));
    // Corrections and errors on standard error, before the results; what
    // came before stays before, when both go to one place.
    if (has_messages(n)) {
        out_.flush();
        Record e(err_);
        write_messages(e, n);
    }
    Record o(out_);
    writer_->number(o, n);
    o.done();
    if (flush_each_) out_.flush();
}

void Session::ranges() {
    controller::ValidRanges v;
    controller::valid_ranges(options_.settings.length, &v);
    Record o(out_);
    writer_->ranges(o, v, options_.number_count > 0);
    o.done();
    if (flush_each_) out_.flush();
}

}  // namespace cli
