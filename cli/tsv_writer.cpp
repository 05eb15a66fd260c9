// The tsv format: one line per number and mode, plain digits however long.
#include <initializer_list>
#include <span>

#include "cli/writers.h"

namespace cli {

// Writes one line per reading k. A line for a reading that converted has the value in every base,
// in the order of all_bases, and a float reading adds its exact value, "rounded" or "exact", and
// its %a text. A line for a reading that failed has "error" and the error code instead, so lines
// of one number can differ in their count of fields.
void TsvWriter::number(Record& o, const Number& n) {
    for (int k = 0; k < n.count; ++k) {
        // The byte-order field comes first and appears only when the number was read with an
        // order, so every line of that number gains one leading column.
        if (n.order) {
            o.put(n.order);
            o.put('\t');
        }
        put_given(o, n.text, n.length, full_chars(n));
        // The mode's option name is a field only when several readings share the number. A
        // single-mode line goes straight from the given text to the values.
        if (n.count > 1) {
            o.put('\t');
            o.put(controller::name_of(n.modes[k]).option);
        }
        if (n.converted(k)) {
            const controller::Conversion& c = *n.conversions[k];
            const controller::FloatReading* f = float_reading(n, k);
            for (const controller::Base b : all_bases) {
                o.put('\t');
                o.put(literal_text(c, b, literal_));
            }
            if (f) {
                o.put('\t');
                o.put(f->exact);
                o.put(f->rounded ? "\trounded" : "\texact");
                o.put('\t');
                o.put(f->hex);
            }
        } else {
            // A failed reading puts "error" where the first base's value would stand, then the
            // code, and no base fields.
            o.put("\terror\t");
            o.put(controller::error_code(n.error(k)));
        }
        o.put('\n');
    }
}

// The unnamed flag is ignored: tsv separates nothing between blocks. Each of the six rows gives
// the base option, the mode option or "all" for a row that covers every mode, then the minimum and
// the maximum.
void TsvWriter::ranges(Record& o, const controller::ValidRanges& v, bool) {
    RangeRow rows[range_row_count];
    range_rows(v, rows);
    for (const RangeRow& r : rows) {
        o.put(controller::name_of(r.base).option);
        o.put('\t');
        o.put(r.mode ? r.mode->option : "all");
        o.put('\t');
        o.put(r.min);
        o.put('\t');
        o.put(r.max);
        o.put('\n');
    }
}

// A row per limit, "MODE NAME SHORTEST EXACT", then "MODE precision BITS
// DIGITS_MIN DIGITS_MAX".
void TsvWriter::float_ranges(Record& o, controller::Mode m, const controller::FloatRanges& r, bool) {
    const char* mode = controller::name_of(m).option;
    FloatRangeRow rows[float_range_row_count];
    const int count = float_range_rows(r, rows);
    for (const FloatRangeRow& row : std::span(rows, static_cast<std::size_t>(count))) {
        // Each of the first three fields is followed by a tab and the exact text comes last, so an
        // empty exact text still leaves a row of four fields.
        for (const char* field : {mode, row.name, row.shortest}) {
            o.put(field);
            o.put('\t');
        }
        o.put(row.exact);
        o.put('\n');
    }
    o.put(mode);
    o.put("\tprecision\t");
    o.number(r.precision_bits);
    o.put('\t');
    o.number(r.digits_min);
    o.put('\t');
    o.number(r.digits_max);
    o.put('\n');
}

}  // namespace cli
