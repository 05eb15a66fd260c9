// The tsv format: one line per number and mode, plain digits however long.
#include "cli/writers.h"

namespace cli {

void TsvWriter::number(Record& o, const Number& n) {
    for (int k = 0; k < n.count; ++k) {
        put_given(o, n.text, n.length, full_chars(n));
        if (n.count > 1) {
            o.put('\t');
            o.put(controller::name_of(n.modes[k]).option);
        }
        if (n.converted(k)) {
            for (const controller::Base b : all_bases) {
                o.put('\t');
                o.put(n.conversions[k]->text_of(b));
            }
        } else {
            o.put("\terror\t");
            o.put(controller::error_code(n.error(k)));
        }
        o.put('\n');
    }
}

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

}  // namespace cli
