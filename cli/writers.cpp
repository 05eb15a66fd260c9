// What the writers share: the rows of the valid ranges, the names of float
// classes.
#include "cli/writers.h"

namespace cli {

// Fills the rows in a fixed order: decimal for unsigned with "0" as its minimum, then ones' and
// twos' complement, then binary, octal and hexadecimal with a null mode, which the writers show as
// "all", and "0" as the minimum. The min and max pointers point into v, so the rows are good only
// while v lives.
void range_rows(const controller::ValidRanges& v, RangeRow (&rows)[range_row_count]) {
    using controller::Base;
    using controller::Mode;
    const controller::ModeName* const all = nullptr;
    rows[0] = {Base::dec, &controller::name_of(Mode::us), "0", v.dec_max};
    rows[1] = {Base::dec, &controller::name_of(Mode::ones), v.ones_min, v.ones_max};
    rows[2] = {Base::dec, &controller::name_of(Mode::twos), v.twos_min, v.twos_max};
    rows[3] = {Base::bin, all, "0", v.bin_max};
    rows[4] = {Base::oct, all, "0", v.oct_max};
    rows[5] = {Base::hex, all, "0", v.hex_max};
}

// Returns 3 or 4. The subnormal row is added only when the format has subnormals, and only then is
// the normal limit titled "Smallest normal" rather than "Smallest". With subnormals the order is
// max, min_normal, min_subnormal, epsilon, which gives 4.
int float_range_rows(const controller::FloatRanges& r, FloatRangeRow (&rows)[float_range_row_count]) {
    int n = 0;
    rows[n++] = {"max", "Largest finite", r.max_shortest, r.max_exact};
    rows[n++] = {"min_normal", r.subnormals ? "Smallest normal" : "Smallest", r.min_normal_shortest, r.min_normal_exact};
    if (r.subnormals) rows[n++] = {"min_subnormal", "Smallest subnormal", r.min_subnormal_shortest, r.min_subnormal_exact};
    rows[n++] = {"epsilon", "Machine epsilon", r.epsilon_shortest, r.epsilon_exact};
    return n;
}

const char* as_literal(const char* shown, controller::Base b, Literal l) {
    // Every call writes into this one static buffer, so a result must be put out before the next
    // call replaces it.
    static char buf[controller::literal_size];  // the writers put it out at once
    return controller::literal_text(b, shown, l.prefix, l.separator, buf);
}

const char* class_name(engine::FloatClass c) {
    switch (c) {
        case engine::FloatClass::zero: return "zero";
        case engine::FloatClass::subnormal: return "subnormal";
        case engine::FloatClass::normal: return "normal";
        case engine::FloatClass::infinity: return "infinity";
        case engine::FloatClass::nan: return "nan";
        case engine::FloatClass::pseudo_denormal: return "pseudo-denormal";
        case engine::FloatClass::unnormal: return "unnormal";
        case engine::FloatClass::pseudo_infinity: return "pseudo-infinity";
        case engine::FloatClass::pseudo_nan: return "pseudo-nan";
    }
    // A value outside the listed classes gets an empty name.
    return "";
}

}  // namespace cli
