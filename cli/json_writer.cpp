// The json format: one object per line per number and mode.
#include <cstring>

#include "cli/json.h"
#include "cli/writers.h"

namespace cli {

namespace {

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

void put_results(Record& o, const controller::Conversion& c) {
    for (const controller::Base b : all_bases) {
        o.put(",\"");
        o.put(controller::name_of(b).option);
        o.put("\":\"");
        o.put(c.text_of(b));
        o.put('"');
    }
}

void put_error(Record& o, const Number& n, int k) {
    char why[controller::summary_size];
    const char* r = reason(n, k, why);
    o.put(",\"error\":\"");
    o.put(controller::error_code(n.error(k)));
    o.put("\",\"message\":");
    put_json(o, r, std::strlen(r));
}

}  // namespace

void JsonWriter::number(Record& o, const Number& n) {
    for (int k = 0; k < n.count; ++k) {
        o.put("{\"input\":");
        const std::size_t full = full_chars(n);
        if (n.length <= full)
            put_json(o, n.text, n.length);
        else
            put_json(o, n.text, cut_chars, "...");  // the start, marked as cut
        o.put(",\"base\":\"");
        o.put(controller::name_of(base_).option);
        o.put("\",\"mode\":\"");
        o.put(controller::name_of(n.modes[k]).option);
        o.put("\",\"length\":");
        o.number(n.bits);
        o.put(",\"converted\":");
        o.put(n.converted(k) ? "true" : "false");
        if (n.converted(k))
            put_results(o, *n.conversions[k]);
        else
            put_error(o, n, k);
        if (n.refusal == Refusal::none) put_corrections(o, *n.conversions[k]);
        o.put("}\n");
    }
}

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

}  // namespace cli
