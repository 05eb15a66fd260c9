// What the writers share: the rows of the valid ranges.
#include "cli/writers.h"

namespace cli {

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

}  // namespace cli
