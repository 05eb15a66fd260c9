// The text format: labelled blocks for a person at a terminal of 80
// columns. With --group, --all-modes and --ranges a value too long for its
// line goes on under its column on the next lines; the modes of --all-modes
// stand side by side while they fit, else one line each under each base. A
// single plain result keeps its one line. A float reading's exact value,
// rounding and NaN follow its results, as notes wrapped at 80 columns.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "cli/writers.h"

namespace cli {

using controller::Base;

namespace {

constexpr std::size_t columns = 80;  // every line keeps to it
constexpr std::size_t label_width = 5;  // "Dec  "
constexpr std::size_t group_digits = 4;
// Binary and hexadecimal values broken over lines hold a multiple of this
// many digits a line, counted from the right: whole 32-bit words in binary.
constexpr std::size_t word_digits = 32;
constexpr std::size_t unlimited = static_cast<std::size_t>(-1);

// "0x", "0b" or "0o" in front of a text of binary, octal or hexadecimal
// digits (decimal text never has one).
std::size_t prefix_of(const char* t) { return t[0] == '0' && t[1] != '\0' && std::strchr("xXbBoO", t[1]) ? 2 : 0; }

// A value as the format shows it.
struct Cell {
    const char* text;
    bool aligned;  // binary or hexadecimal: lines of whole words from the right
    // --group: digits in fours from the right, the separator between
    // groups ('\0' none), a prefix in front of the first.
    char separator = '\0';
    const char* prefix = "";  // --prefix: put before a text that has none

    bool grouped() const { return separator != '\0'; }
    std::size_t width() const {
        const std::size_t n = std::strlen(text);
        const std::size_t digits = n - prefix_of(text);
        return std::strlen(prefix) + (grouped() && digits > 0 ? n + (digits - 1) / group_digits : n);
    }
};

void new_line(Record& o, std::size_t column) {
    o.put('\n');
    o.pad(0, column);
}

// Decimal and octal: as many digits a line as there is room for.
void put_plain(Record& o, const char* t, std::size_t column, std::size_t room) {
    const std::size_t n = std::strlen(t);
    for (std::size_t i = 0; i < n; i += room) {
        if (i > 0) new_line(o, column);
        o.put(t + i, n - i < room ? n - i : room);
    }
}

// Writes t in units of `unit` digits counted from the right (the first one
// short when the digits do not fill it, any prefix in front of it), `gap`
// between units ('\0' none), `per_line` units a line, the first line holding
// what is left over.
void put_units(Record& o, const char* t, std::size_t column, std::size_t unit, char gap, std::size_t per_line) {
    const std::size_t n = std::strlen(t);
    const std::size_t digits = n - prefix_of(t);
    if (digits == 0) return o.put(t, n);
    const std::size_t units = (digits + unit - 1) / unit;
    std::size_t size = n - (units - 1) * unit;
    std::size_t left_on_line = units % per_line == 0 ? per_line : units % per_line;
    for (std::size_t at = 0; at < n; at += size, size = unit) {
        if (at > 0 && left_on_line == 0) {
            new_line(o, column);
            left_on_line = per_line;
        } else if (at > 0 && gap != '\0') {
            o.put(gap);
        }
        o.put(t + at, size);
        --left_on_line;
    }
}

// Words from `column`, broken at spaces to keep to the line's columns.
void put_words(Record& o, const char* t, std::size_t column) {
    std::size_t at = column;
    while (*t != '\0') {
        const char* end = std::strchr(t, ' ');
        const std::size_t w = end ? static_cast<std::size_t>(end - t) : std::strlen(t);
        if (at > column && at + 1 + w > columns) {
            new_line(o, column);
            at = column;
        } else if (at > column) {
            o.put(' ');
            ++at;
        }
        o.put(t, w);
        at += w;
        t += end ? w + 1 : w;
    }
}

// Writes a cell that starts at `column`, at most `room` columns a line.
void put_cell(Record& o, const Cell& c, std::size_t column, std::size_t room) {
    if (*c.prefix != '\0') {
        // Lines after the first go on under the digits.
        const std::size_t p = std::strlen(c.prefix);
        o.put(c.prefix, p);
        column += p;
        room = room > p ? room - p : 1;
    }
    const std::size_t n = std::strlen(c.text);
    if (!c.grouped() && n <= room) return o.put(c.text, n);  // nearly always
    if (c.width() - std::strlen(c.prefix) <= room || !c.aligned) {
        if (c.grouped()) return put_units(o, c.text, column, group_digits, c.separator, unlimited);
        return put_plain(o, c.text, column, room);
    }
    const std::size_t r = room - prefix_of(c.text);  // the first line holds the prefix too
    if (!c.grouped()) {
        const std::size_t words = r / word_digits;
        if (words == 0) return put_plain(o, c.text, column, room);
        return put_units(o, c.text, column, word_digits, '\0', words);
    }
    const std::size_t fit = (r + 1) / (group_digits + 1);
    const std::size_t word_groups = word_digits / group_digits;
    const std::size_t per_line = fit >= word_groups ? fit - fit % word_groups : fit > 0 ? fit : 1;
    put_units(o, c.text, column, group_digits, c.separator, per_line);
}

// What reading k shows under base b.
Cell cell(const Number& n, int k, Base b, Literal literal) {
    if (!n.converted(k)) return {"--", false};
    static constexpr const char* prefixes[] = {"", "0b", "0o", "0x"};
    const bool aligned = b == Base::bin || b == Base::hex;
    const char* t = shown_text(*n.conversions[k], b);
    const char* prefix = literal.prefix && prefix_of(t) == 0 ? prefixes[static_cast<int>(b)] : "";
    return {t, aligned, aligned ? literal.separator : '\0', prefix};
}

// "Decimal (1s comp)", "Binary (all)": its width.
std::size_t put_title(Record& o, const RangeRow& r) {
    const char* base = controller::name_of(r.base).title;
    const char* mode = r.mode ? r.mode->status : "all";
    o.put(base);
    o.put(" (");
    o.put(mode);
    o.put(')');
    return std::strlen(base) + std::strlen(mode) + 3;
}

// The widest name of the modes of a number, as the stacked lines name them.
std::size_t status_width(const Number& n) {
    std::size_t w = 0;
    for (int k = 0; k < n.count; ++k) {
        const std::size_t name = std::strlen(controller::name_of(n.modes[k]).status);
        if (name > w) w = name;
    }
    return w;
}

// An expression's steps that wrapped, a line each: "200 + 100 wrapped at 8
// bits, unsigned: exactly 300", broken under its column when too long.
template <typename Start>
void put_wraps(Record& o, const Number& n, int k, Start start, std::size_t column) {
    const controller::Conversion& c = *n.conversions[k];
    static char line[sizeof(controller::Wrap) + 64];
    for (int i = 0; i < c.wrap_count && i < controller::max_wraps; ++i) {
        std::snprintf(line, sizeof line, "%s wrapped at %d bits, %s: exactly %s", c.wraps[i].operation, n.bits,
                      controller::name_of(c.mode).title, c.wraps[i].exact);
        start();
        put_plain(o, line, column, columns - column);
        o.put('\n');
    }
    if (c.wrap_count > controller::max_wraps) {
        start();
        o.put("and ");
        o.number(c.wrap_count - controller::max_wraps);
        o.put(" more steps wrapped\n");
    }
}

// A float expression's exceptions, its numbers rounded as read, and its
// last step's exact result when that step rounded.
template <typename Start>
void put_exceptions(Record& o, const Number& n, int k, Start start, std::size_t column) {
    const controller::Conversion& c = *n.conversions[k];
    if (c.exceptions != 0) {
        start();
        o.put("raised:");
        const char* comma = " ";
        for (const controller::ExceptionName& e : controller::exception_names) {
            if ((c.exceptions & e.flag) == 0) continue;
            o.put(comma);
            for (const char* k = e.key; *k != '\0'; ++k) o.put(*k == '_' ? ' ' : *k);  // "divide by zero"
            comma = ", ";
        }
        o.put('\n');
    }
    if (c.before_rounding[0] != '\0') {
        static constexpr char before[] = "before rounding ";
        start();
        o.put(before);
        const std::size_t at = column + sizeof before - 1;
        put_plain(o, c.before_rounding, at, columns - at);
        o.put('\n');
    }
    if (c.rounded_numbers > 0) {
        start();
        o.number(c.rounded_numbers);
        o.put(c.rounded_numbers == 1 ? " number rounded to the nearest " : " numbers rounded to the nearest ");
        o.put(controller::name_of(c.mode).status);
        o.put(" value as read\n");
    }
}

// A float value's make-up and neighbours: its %a text, the significand
// times a power of two and the exponent field, the next values up and down
// and how far they are. x87's refused encodings are named.
template <typename Start>
void put_facts(Record& o, const controller::FloatReading& r, Start start) {
    char line[2 * engine::shortest_size + 96];
    start();
    o.put("%a ");
    o.put(r.hex);
    o.put('\n');
    if (is_pseudo(r.cls)) {
        start();
        o.put(class_name(r.cls));
        o.put(": refused by the 80387 and later\n");
    }
    if (!r.finite) return;
    // Each line within 80 columns under the widest head: binary128's
    // longest texts and exponents.
    start();
    if (r.cls == engine::FloatClass::zero) {
        std::snprintf(line, sizeof line, "zero: exponent field %u\n", r.field);
        o.put(line);
    } else {
        std::snprintf(line, sizeof line, "%s * 2^%d\n", r.significand, r.scale);
        o.put(line);
        start();
        std::snprintf(line, sizeof line, "exponent %d (field %u)\n", r.exponent, r.field);
        o.put(line);
    }
    // The distance in parentheses: binary128's longest neighbour still fits.
    const auto neighbour = [&](const char* name, const char* value, bool finite, int gap) {
        start();
        if (value[0] == '\0')
            std::snprintf(line, sizeof line, "%s none\n", name);
        else if (finite)
            std::snprintf(line, sizeof line, "%s %s (2^%d)\n", name, value, gap);
        else
            std::snprintf(line, sizeof line, "%s %s\n", name, value);
        o.put(line);
    };
    neighbour("next up", r.next_up, r.gap_up_finite, r.gap_up);
    neighbour("next down", r.next_down, r.gap_down_finite, r.gap_down);
}

// What a float reading says beyond its four texts, a line each, the text
// starting at `column` (head in front of the first line): the exact value
// when the shortest text is not all of it (wrapped under its column),
// whether decimal input was rounded, a NaN's kind and payload.
void put_notes(Record& o, const Number& n, int k, const char* head, std::size_t column) {
    const auto start = [&o, &head, column] {
        o.put(head);
        o.pad(std::strlen(head), column);
        head = "";
    };
    if (!n.converted(k) && !n.fails(k)) {
        // A reading beside others that converted: why it shows "--".
        char why[controller::summary_size];
        char line[controller::summary_size + 32];
        std::snprintf(line, sizeof line, "not converted: error %s, %s", controller::error_code(n.error(k)),
                      reason(n, k, why));
        start();
        put_words(o, line, column);
        o.put('\n');
        return;
    }
    if (n.converted(k) && n.conversions[k]->wrapped) {
        start();
        o.put("wrapped: the number's low ");
        o.number(n.bits);
        o.put(" bits\n");
    }
    if (n.converted(k)) put_wraps(o, n, k, start, column);
    const controller::FloatReading* r = float_reading(n, k);
    if (!r) return;
    if (exact_differs(*r)) {
        static constexpr char exactly[] = "exactly ";
        start();
        o.put(exactly);
        const std::size_t at = column + sizeof exactly - 1;
        put_plain(o, r->exact, at, columns - at);
        o.put('\n');
    }
    if (n.conversions[k]->expression) put_exceptions(o, n, k, start, column);
    if (r->limit[0] != '\0') {
        start();
        o.put(r->cls == engine::FloatClass::zero ? "below the least subnormal, " : "below the least normal value, ");
        o.put(r->limit);
        o.put(r->cls == engine::FloatClass::zero ? ": rounded to 0\n" : ": rounded to a subnormal value\n");
    } else if (r->rounded) {
        start();
        o.put("rounded to the nearest ");
        o.put(controller::name_of(n.modes[k]).status);
        o.put(" value\n");
    }
    if (r->cls == engine::FloatClass::nan && r->payload[0] != '\0') {
        start();
        o.put(nan_kind(*r));
        o.put(" NaN, payload ");
        o.put(r->payload);
        o.put('\n');
    }
    put_facts(o, *r, start);
}

// The number as given, on a line of its own above the readings, when it is
// not what its base's line shows (a prefix, separators, leading zeros).
void put_given_line(Record& o, const Number& n) {
    for (int k = 0; k < n.count; ++k) {
        if (!n.converted(k)) continue;
        // Blanks around it are no part of the number.
        std::size_t from = 0, to = n.length;
        while (from < to && controller::is_blank(n.text[from])) ++from;
        while (to > from && controller::is_blank(n.text[to - 1])) --to;
        const char* own = shown_text(*n.conversions[k], n.base_of(k));
        if (std::strlen(own) == to - from && std::memcmp(own, n.text + from, to - from) == 0) return;
        // Within the line's columns, escapes and all: a longer text is cut
        // where "..." still fits.
        char line[columns + 1];
        std::size_t used = 0, fits = 0, i = 0;
        for (; i < n.length && used <= columns; ++i) {
            char shown[8];
            const std::size_t w = display_text(n.text + i, 1, shown, sizeof shown);
            if (used + w <= columns) std::memcpy(line + used, shown, w);
            used += w;
            if (used <= columns - 3) fits = used;
        }
        if (i == n.length && used <= columns) {
            o.put(line, used);
        } else {
            o.put(line, fits);
            o.put("...");
        }
        o.put('\n');
        return;
    }
}

}  // namespace

void TextWriter::number(Record& o, const Number& n) {
    if (!n.any_converted()) return;  // the reason is on standard error
    if (blocks_++ > 0) o.put('\n');
    if (n.order) {
        o.put(n.order);
        o.put("-endian\n");
    } else {
        put_given_line(o, n);
    }
    if (n.count == 1) return one_mode(o, n);
    // Side by side: a column per mode, as wide as its widest text.
    std::size_t width[max_readings];
    std::size_t line = label_width;
    for (int k = 0; k < n.count; ++k) {
        width[k] = std::strlen(controller::name_of(n.modes[k]).title);
        for (const Base b : all_bases)
            if (cell(n, k, b, literal_).width() > width[k]) width[k] = cell(n, k, b, literal_).width();
        line += width[k] + (k + 1 < n.count ? 2 : 0);
    }
    if (line <= columns)
        side_by_side(o, n, width);
    else
        stacked(o, n);
    // The float readings' notes under the table, each headed by its mode,
    // in the stacked lines' value column.
    const std::size_t column = label_width + status_width(n) + 2;
    char head[32];  // the label's room and a mode's status name
    for (int k = 0; k < n.count; ++k) {
        std::snprintf(head, sizeof head, "%*s%s", static_cast<int>(label_width), "",
                      controller::name_of(n.modes[k]).status);
        put_notes(o, n, k, head, column);
    }
}

void TextWriter::one_mode(Record& o, const Number& n) const {
    if (show_length_) {
        o.put("Len  ");
        o.number(n.bits);
        o.put('\n');
    }
    // A plain value stays on one line, whatever its length, for scripts that
    // read it and for the terminal to fold; --group lays it out in lines.
    const std::size_t room = literal_.separator != '\0' ? columns - label_width : unlimited;
    for (const Base b : all_bases) {
        o.put(controller::name_of(b).label);
        o.pad(std::strlen(controller::name_of(b).label), label_width);
        put_cell(o, cell(n, 0, b, literal_), label_width, room);
        o.put('\n');
    }
    put_notes(o, n, 0, "", label_width);
}

void TextWriter::side_by_side(Record& o, const Number& n, const std::size_t (&width)[max_readings]) const {
    o.pad(0, label_width);
    for (int k = 0; k < n.count; ++k) {
        const char* t = controller::name_of(n.modes[k]).title;
        o.put(t);
        if (k + 1 < n.count) o.pad(std::strlen(t), width[k] + 2);
    }
    o.put('\n');
    for (const Base b : all_bases) {
        o.put(controller::name_of(b).label);
        o.pad(std::strlen(controller::name_of(b).label), label_width);
        for (int k = 0; k < n.count; ++k) {
            const Cell c = cell(n, k, b, literal_);
            put_cell(o, c, 0, columns);  // it fits: no line is broken
            if (k + 1 < n.count) o.pad(c.width(), width[k] + 2);
        }
        o.put('\n');
    }
}

// Under each base a line per mode, named as the window's status line names it.
void TextWriter::stacked(Record& o, const Number& n) const {
    const std::size_t name_width = status_width(n);
    const std::size_t column = label_width + name_width + 2;
    for (const Base b : all_bases) {
        for (int k = 0; k < n.count; ++k) {
            const char* label = k == 0 ? controller::name_of(b).label : "";
            const char* mode = controller::name_of(n.modes[k]).status;
            o.put(label);
            o.pad(std::strlen(label), label_width);
            o.put(mode);
            o.pad(std::strlen(mode), name_width + 2);
            put_cell(o, cell(n, k, b, literal_), column, columns - column);
            o.put('\n');
        }
    }
}

// A row a base and mode: the title, then "min to max" in columns while the
// decimal rows fit a line (a long maximum going on under its column), else
// the minimum and "to" maximum on lines of their own.
void TextWriter::ranges(Record& o, const controller::ValidRanges& v, bool more) {
    constexpr std::size_t title_width = 21;
    RangeRow rows[range_row_count];
    range_rows(v, rows);
    // The minima right-aligned as the window's range window has them up to
    // 64 bits: in 11 columns up to 32, in 20 above.
    std::size_t min_width = std::atoi(v.length) > 32 ? 20 : 11;
    std::size_t dec_max = 0;
    for (const RangeRow& r : rows) {
        if (std::strlen(r.min) > min_width) min_width = std::strlen(r.min);
        if (r.base == Base::dec && std::strlen(r.max) > dec_max) dec_max = std::strlen(r.max);
    }
    const bool in_columns = title_width + min_width + 4 + dec_max <= columns;
    o.put("Valid ranges at ");
    o.put(v.length);
    o.put(" bits\n");
    for (const RangeRow& r : rows) {
        const bool aligned = r.base == Base::bin || r.base == Base::hex;
        o.pad(put_title(o, r), title_width);
        if (in_columns) {
            o.pad(std::strlen(r.min), min_width);
            o.put(r.min);
            o.put(" to ");
            const std::size_t column = title_width + min_width + 4;
            put_cell(o, {r.max, aligned, false}, column, columns - column);
        } else {
            put_plain(o, r.min, title_width, columns - title_width);
            new_line(o, title_width - 3);
            o.put("to ");
            put_cell(o, {r.max, aligned, false}, title_width, columns - title_width);
        }
        o.put('\n');
    }
    if (more) o.put('\n');
}

// A row a limit: its title, its shortest text, and under it "exactly" and
// every digit, wrapped under its column; then the precision.
void TextWriter::float_ranges(Record& o, controller::Mode m, const controller::FloatRanges& r, bool more) {
    constexpr std::size_t title_width = 20;  // "Smallest subnormal  "
    FloatRangeRow rows[float_range_row_count];
    const int count = float_range_rows(r, rows);
    o.put("Ranges of ");
    o.put(controller::name_of(m).title);
    o.put(" (");
    o.number(controller::length_of(0, m).len);
    o.put(" bits)\n");
    // A limit is named by its exact value while that is short, the shortest
    // text that reads back beside it; a long one by the shortest text, every
    // digit under it (none with --no-exact).
    constexpr std::size_t short_exact = 40;
    for (const FloatRangeRow& row : std::span(rows, static_cast<std::size_t>(count))) {
        o.put(row.title);
        o.pad(std::strlen(row.title), title_width);
        const std::size_t exact = std::strlen(row.exact);
        if (exact > 0 && exact <= short_exact) {
            o.put(row.exact);
            if (std::strcmp(row.exact, row.shortest) != 0) {
                static constexpr char beside[] = ", shortest ";
                if (title_width + exact + sizeof beside - 1 + std::strlen(row.shortest) <= columns) {
                    o.put(beside);
                } else {  // on a line of its own
                    o.put("\n  shortest");
                    o.pad(10, title_width);
                }
                o.put(row.shortest);
            }
            o.put('\n');
            continue;
        }
        o.put(row.shortest);
        o.put('\n');
        if (exact == 0) continue;
        o.put("  exactly");
        o.pad(9, title_width);
        put_plain(o, row.exact, title_width, columns - title_width);
        o.put('\n');
    }
    o.put("Precision");
    o.pad(9, title_width);
    o.number(r.precision_bits);
    o.put(r.precision_bits == 1 ? " bit, " : " bits, ");
    o.number(r.digits_min);
    o.put(" to ");
    o.number(r.digits_max);
    o.put(" decimal digits\n");
    if (more) o.put('\n');
}

}  // namespace cli
