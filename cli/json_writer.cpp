// The json format: one object per line per number and mode.
#include <cstring>
#include <span>

#include "cli/json.h"
#include "cli/writers.h"

namespace cli {

namespace {

// Writes no key at all when there are no corrections. Otherwise each correction becomes an object
// with its error code and its before and after texts, escaped by put_json.
void put_corrections(Record& o, const controller::Conversion& c) {
    if (c.correction_count() == 0) return;
    o.put(",\"corrections\":[");
    for (int i = 0; i < c.correction_count(); ++i) {
        const controller::Correction f = c.correction(i);
        if (i > 0) o.put(',');
        o.put("{\"error\":\"");
        o.put(controller::error_code(f.error));
        o.put("\",\"before\":");
        put_json(o, f.before, std::strlen(f.before));
        o.put(",\"after\":");
        put_json(o, f.after, std::strlen(f.after));
        o.put('}');
    }
    o.put(']');
}

// A key and a string value that needs no escaping (digits, letters, signs).
void put_field(Record& o, const char* key, const char* value) {
    // The leading comma assumes an earlier key opened the object. The value is written unescaped,
    // so it must hold no quote or backslash.
    o.put(",\"");
    o.put(key);
    o.put("\":\"");
    o.put(value);
    o.put('"');
}

// Writes one key per base in all_bases order, named by the base's option. Each value is the
// literal text in style l.
void put_results(Record& o, const controller::Conversion& c, Literal l) {
    for (const controller::Base b : all_bases) put_field(o, controller::name_of(b).option, literal_text(c, b, l));
}

// What a float mode read: the exact value, whether decimal input was
// rounded, and the pattern's fields.
void put_reading(Record& o, const controller::FloatReading& r) {
    // An empty exact text leaves the key out.
    if (r.exact[0] != '\0') put_field(o, "exact", r.exact);
    o.put(",\"rounded\":");
    o.put(r.rounded ? "true" : "false");
    // The underflow key appears only when limit is set. Its value is "zero" or "subnormal", taken
    // from the class.
    if (r.limit[0] != '\0') put_field(o, "underflow", r.cls == engine::FloatClass::zero ? "zero" : "subnormal");
    put_field(o, "class", class_name(r.cls));
    o.put(",\"sign\":");
    o.put(r.negative ? '1' : '0');
    // Zero has no exponent: its field is 0 as the format defines it.
    o.put(",\"exponent\":");
    // A json null marks zero, while exponent_field below still gives the stored field.
    if (r.cls == engine::FloatClass::zero)
        o.put("null");
    else
        o.number(r.exponent);
    o.put(",\"exponent_field\":");
    o.number(static_cast<long long>(r.field));
    if (r.integer_bit[0] != '\0') put_field(o, "integer_bit", r.integer_bit);
    put_field(o, "fraction", r.fraction_bits);
    put_field(o, "hex_float", r.hex);
    // Only finite values get significand, scale and neighbours. An empty neighbour text leaves
    // that neighbour out, and its ulp appears only when the gap is finite. The gap buffer can be
    // reused because put_field writes it at once.
    if (r.finite) {
        put_field(o, "significand", r.significand);
        o.put(",\"scale\":");
        o.number(r.scale);
        char gap[16];
        if (r.next_up[0] != '\0') {
            put_field(o, "next_up", r.next_up);
            if (r.gap_up_finite) put_field(o, "ulp_up", power_of_two(r.gap_up, gap));
        }
        if (r.next_down[0] != '\0') {
            put_field(o, "next_down", r.next_down);
            if (r.gap_down_finite) put_field(o, "ulp_down", power_of_two(r.gap_down, gap));
        }
    }
    // The nan and payload keys appear only for a NaN that has a payload text.
    if (r.cls != engine::FloatClass::nan || r.payload[0] == '\0') return;
    put_field(o, "nan", nan_kind(r));
    put_field(o, "payload", r.payload);
}

// Writes the error code and the message from reason. The expression flag and column are read only
// when the mode was not refused, since only then is the conversion consulted. The column is left
// out when it is 0.
void put_error(Record& o, const Number& n, int k) {
    char why[controller::summary_size];
    const char* r = reason(n, k, why);
    o.put(",\"error\":\"");
    o.put(controller::error_code(n.error(k)));
    o.put("\",\"message\":");
    put_json(o, r, std::strlen(r));
    // Under a refusal, conversions[k] is not read at all.
    if (n.refusal[k] == Refusal::none && n.conversions[k]->expression) {
        o.put(",\"expression\":true");
        if (n.conversions[k]->fault.column > 0) {
            o.put(",\"column\":");
            o.number(n.conversions[k]->fault.column);
        }
    }
}

// An expression's mark and the steps that wrapped.
void put_expression(Record& o, const controller::Conversion& c) {
    // Lists at most max_wraps wraps. wrap_count appears only when more steps wrapped than are
    // listed, which tells a reader the list is cut.
    if (!c.expression) return;
    o.put(",\"expression\":true,\"wraps\":[");
    for (int i = 0; i < c.wrap_count && i < controller::max_wraps; ++i) {
        o.put(i > 0 ? ",{\"operation\":\"" : "{\"operation\":\"");
        o.put(c.wraps[i].operation);
        o.put("\",\"exact\":\"");
        o.put(c.wraps[i].exact);
        o.put("\"}");
    }
    o.put(']');
    if (c.wrap_count > controller::max_wraps) {
        o.put(",\"wrap_count\":");
        o.number(c.wrap_count);
    }
    if (!c.is_float()) return;
    // Names every exception flag that is set, in exception_names order. comma starts as a bare
    // quote and becomes ",\"" after the first name, so no comma leads the list.
    o.put(",\"exceptions\":[");
    const char* comma = "\"";
    for (const controller::ExceptionName& e : controller::exception_names) {
        if ((c.exceptions & e.flag) == 0) continue;
        o.put(comma);
        o.put(e.key);
        o.put('"');
        comma = ",\"";
    }
    o.put(']');
    if (c.before_rounding[0] != '\0') put_field(o, "before_rounding", c.before_rounding);
    o.put(",\"rounded_numbers\":");
    o.number(c.rounded_numbers);
}

}  // namespace

// Writes one json line per mode k of the number. Each line holds the input, base, optional byte
// order, mode, length in bits and the converted flag. A converted mode adds its results,
// expression and float reading; one that was not converted adds its error.
void JsonWriter::number(Record& o, const Number& n) {
    for (int k = 0; k < n.count; ++k) {
        o.put("{\"input\":");
        const std::size_t full = full_chars(n);
        // Input longer than full_chars(n) is written as its first cut_chars characters with "..."
        // appended inside the string.
        if (n.length <= full)
            put_json(o, n.text, n.length);
        else
            put_json(o, n.text, cut_chars, "...");  // the start, marked as cut
        o.put(",\"base\":\"");
        o.put(controller::name_of(n.base_of(k)).option);
        if (n.order) {
            o.put("\",\"byte_order\":\"");
            o.put(n.order);
        }
        o.put("\",\"mode\":\"");
        o.put(controller::name_of(n.modes[k]).option);
        o.put("\",\"length\":");
        o.number(n.bits);
        o.put(",\"converted\":");
        o.put(n.converted(k) ? "true" : "false");
        if (n.converted(k)) {
            put_results(o, *n.conversions[k], literal_);
            if (n.conversions[k]->wrapped) o.put(",\"wrapped\":true");
            put_expression(o, *n.conversions[k]);
            if (const controller::FloatReading* f = float_reading(n, k)) put_reading(o, *f);
        } else {
            put_error(o, n, k);
        }
        // Corrections are written for every mode that was not refused, failed or not, because only
        // a refusal leaves no conversion to ask.
        if (n.refusal[k] == Refusal::none) put_corrections(o, *n.conversions[k]);
        o.put("}\n");
    }
}

// Writes one line per row from range_rows. A row with no mode is labelled "all", and the bool
// argument is not used.
void JsonWriter::ranges(Record& o, const controller::ValidRanges& v, bool) {
    RangeRow rows[range_row_count];
    range_rows(v, rows);
    for (const RangeRow& r : rows) {
        o.put("{\"length\":");
        o.put(v.length);
        o.put(",\"base\":\"");
        o.put(controller::name_of(r.base).option);
        o.put("\",\"mode\":\"");
        o.put(r.mode ? r.mode->option : "all");
        o.put("\",\"min\":\"");
        o.put(r.min);
        o.put("\",\"max\":\"");
        o.put(r.max);
        o.put("\"}\n");
    }
}

// One object: each limit's shortest text under its name, its exact text
// under the name and "_exact", then the precision.
void JsonWriter::float_ranges(Record& o, controller::Mode m, const controller::FloatRanges& r, bool) {
    FloatRangeRow rows[float_range_row_count];
    // Only the first count rows are filled, and the span limits the loop to them.
    const int count = float_range_rows(r, rows);
    o.put("{\"mode\":\"");
    o.put(controller::name_of(m).option);
    o.put("\",\"length\":");
    // With length 0, length_of gives the float mode's own format length.
    o.number(controller::length_of(0, m).len);
    for (const FloatRangeRow& row : std::span(rows, static_cast<std::size_t>(count))) {
        put_field(o, row.name, row.shortest);
        o.put(",\"");
        o.put(row.name);
        o.put("_exact\":\"");
        o.put(row.exact);
        o.put('"');
    }
    o.put(",\"precision_bits\":");
    o.number(r.precision_bits);
    o.put(",\"digits_min\":");
    o.number(r.digits_min);
    o.put(",\"digits_max\":");
    o.number(r.digits_max);
    o.put("}\n");
}

}  // namespace cli
