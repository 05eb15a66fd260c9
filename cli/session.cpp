// One number through the controller: the length check, auto-length, the
// conversion under each mode shown; the writers render the outcome.
#include "cli/session.h"

#include <cstring>
#include <initializer_list>

namespace cli {

using controller::Mode;

namespace {

// The bytes the controller sees: the number box cannot hold a NUL, so a NUL
// byte becomes DEL, which no base accepts and every refinement drops.
constexpr char nul_stand_in = '\x7f';

// tsv and json stay plain digits unless asked: --prefix, or --group with
// its separator named.
Literal data_literal(const Options& o) { return {o.prefix, o.group_given_separator ? o.group : '\0'}; }

Writer* writer_of(Format f, TextWriter& text, TsvWriter& tsv, JsonWriter& json, CWriter& c) {
    switch (f) {
        case Format::tsv: return &tsv;
        case Format::json: return &json;
        case Format::c: return &c;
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
      text_({options.prefix, options.group}, options.auto_length),
      tsv_(data_literal(options)),
      json_(data_literal(options)),
      writer_(writer_of(options.format, text_, tsv_, json_, c_)) {}

// The modes shown at the length n.bits (the float modes of the length with
// --all-modes, when with_floats), and the characters each one's number box
// reads: with --auto-length an integer mode's reads as much as the longest
// length's.
void Session::choose_modes(Number& n, bool with_floats) const {
    n.count = 0;
    if (!options_.all_modes) {
        n.modes[n.count++] = options_.settings.mode;
    } else {
        for (int m = 0; m < controller::integer_mode_count; ++m) n.modes[n.count++] = static_cast<Mode>(m);
        const controller::FloatModes floats = controller::float_modes_at(with_floats ? n.bits : 0);
        for (int i = 0; i < floats.count; ++i) n.modes[n.count++] = floats.modes[i];
    }
    controller::Settings s = options_.settings;
    s.length = n.bits;
    for (int k = 0; k < n.count; ++k) {
        s.mode = n.modes[k];
        n.box_chars[k] = options_.auto_length && !controller::is_float(n.modes[k]) ? controller::max_int_box_chars
                                                                                  : controller::box_chars_of(s);
    }
}

// The first n bytes of the number into box_ as the controller reads them.
void Session::fill_box(const Number& n, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) box_[i] = n.text[i] == '\0' ? nul_stand_in : n.text[i];
    box_[bytes] = '\0';
}

// --auto-length: the number read as wide as the longest length allows, and
// its length found from its digits into n.bits; else why it is refused.
Refusal Session::find_length(Number& n) {
    controller::Settings s = options_.settings;
    s.base = n.base;
    static char digits[controller::max_box_size];  // without separators
    // Blanks around the number count no bits.
    const char* number = box_;
    while (controller::is_blank(*number)) ++number;
    if (!controller::box_text(s, number, controller::max_int_box_chars, digits)) return Refusal::too_long;
    for (std::size_t end = std::strlen(digits); end > 0 && controller::is_blank(digits[end - 1]);)
        digits[--end] = '\0';
    const int bits = controller::detected_length(n.base, digits, controller::max_length, s.prefixes);
    if (bits > controller::max_length) {
        n.counted_bits = bits;
        return Refusal::too_wide;
    }
    n.bits = bits < 1 ? 1 : bits;
    return Refusal::none;
}

void Session::convert(Number& n) {
    n.bits = controller::length_of(options_.settings.length, options_.settings.mode).len;
    // The whole number as far as it was kept: separators do not count
    // toward what a number box reads, so the box may read past its width.
    const bool kept_whole = n.length <= kept_bytes;
    fill_box(n, kept_whole ? n.length : kept_bytes);
    n.base = controller::base_read(options_.settings, box_);
    if (options_.base_given) {
        // The base a prefix would name without -b (any prefix, read from decimal).
        controller::Settings any = options_.settings;
        any.base = controller::Base::dec;
        any.prefixes = true;
        const controller::Base named = controller::base_read(any, box_);
        n.prefix_unread = named != controller::Base::dec && !(named == n.base && named == controller::Base::hex);
    }
    if (options_.auto_length) {
        const Refusal r = kept_whole ? find_length(n) : Refusal::too_long;
        if (r != Refusal::none) {
            // No length was found, so no float mode has one: the integer readings, refused.
            choose_modes(n, false);
            for (int k = 0; k < n.count; ++k) n.refusal[k] = r;
            return;
        }
    }
    choose_modes(n, true);
    controller::Settings s = options_.settings;
    s.length = n.bits;
    for (int k = 0; k < n.count; ++k) {
        s.mode = n.modes[k];
        controller::Conversion& c = conversions_[k];
        // The number box would drop the rest without a word; we refuse.
        if (!kept_whole) {
            n.refusal[k] = Refusal::too_long;
            continue;
        }
        controller::convert(s, box_, options_.fix, c);
        if (c.cut()) {
            n.refusal[k] = Refusal::too_long;
            continue;
        }
        n.conversions[k] = &c;
    }
}

void Session::number(const char* text, std::size_t length, long line) {
    if (options_.bytes) return bytes(text, length, line);
    read(text, length, line, nullptr);
}

void Session::read(const char* text, std::size_t length, long line, const char* order) {
    Number n;
    n.text = text;
    n.length = length;
    n.line = line;
    n.order = order;
    convert(n);
    for (int k = 0; k < n.count && status_ == 0; ++k)
        if (n.fails(k)) status_ = static_cast<int>(n.error(k));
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

void Session::bytes(const char* text, std::size_t length, long line) {
    const std::size_t kept = length < kept_bytes ? length : kept_bytes;
    fill_box(Number{text, kept}, kept);
    const controller::Bytes b = controller::read_bytes(box_);
    if (b.fault != controller::BytesFault::none) {
        const controller::Error e = bytes_error(b.fault);
        if (status_ == 0) status_ = static_cast<int>(e);
        out_.flush();
        Record e_out(err_);
        write_bytes_error(e_out, text, kept, b);
        e_out.done();
        return;
    }
    {
        Record o(out_);
        writer_->bytes(o, b);
        o.done();
    }
    // Each order's pattern as binary input, every mode at its length.
    const Options saved = options_;
    options_.all_modes = true;
    options_.settings.length = 8 * b.count;
    options_.settings.base = controller::Base::bin;
    options_.settings.prefixes = false;
    static char bits[controller::bytes_bits_size];
    for (const bool little : {true, false}) {
        controller::bytes_bits(b, little, bits);
        read(bits, std::strlen(bits), line, little ? "little" : "big");
    }
    options_ = saved;
}

void Session::ranges() {
    Record o(out_);
    const Mode mode = options_.settings.mode;
    if (controller::is_float(mode)) {
        static controller::FloatRanges f;  // three exact values of up to 16497 digits
        controller::float_ranges(mode, f);
        if (!options_.settings.exact)
            f.max_exact[0] = f.min_normal_exact[0] = f.min_subnormal_exact[0] = f.epsilon_exact[0] = '\0';
        writer_->float_ranges(o, mode, f, options_.number_count > 0);
    } else {
        static controller::ValidRanges v;
        controller::valid_ranges(options_.settings.length, &v);
        writer_->ranges(o, v, options_.number_count > 0);
    }
    o.done();
    if (flush_each_) out_.flush();
}

}  // namespace cli
