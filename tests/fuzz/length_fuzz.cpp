// The length dialogs' computations on anything a user can type or a caller
// can pass: the Define length text against the model's reading of it
// (convert_model.h), and the valid ranges at any length, digit counts
// included, within their fixed fields.
//
// Input: the typed text up to a NUL, then three 32-bit integers (length,
// octal and hexadecimal digit counts; little-endian).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "controller/controller.h"
#include "controller/length_tools.h"
#include "convert_model.h"
#include "fuzz_check.h"
#include "model.h"

namespace {

template <std::size_t N>
bool terminated(const char (&field)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (field[i] == '\0') return true;
    return false;
}

void typed_length(const std::string& typed) {
    const fuzz::Text t(typed);
    const int got = controller::accepted_length(t.get());
    const int want = expect::accepted_length(typed);
    FUZZ_CHECK(got == want, "accepted_length(%s) gave %d, not %d", fuzz::show(typed).c_str(), got, want);
    for (const int longest : {64, controller::max_length}) {
        const int got_longer = controller::accepted_length(t.get(), longest);
        FUZZ_CHECK(got_longer == expect::accepted_length(typed, longest), "accepted_length(%s, %d) gave %d",
                   fuzz::show(typed).c_str(), longest, got_longer);
    }
    if (got != 0) {
        const controller::Length l = controller::length_of(got);
        FUZZ_CHECK(l.len == got && l.l_oct == model::l_oct(got) && l.l_hex == model::l_hex(got), "length_of(%d)", got);
    }
}

void ranges(int len) {
    // A block of exactly the structure's size: a field overrun would be seen.
    auto r = std::make_unique<controller::ValidRanges>();
    std::memset(r.get(), '#', sizeof *r);
    controller::valid_ranges(len, r.get());
    FUZZ_CHECK(terminated(r->length) && terminated(r->dec_max) && terminated(r->ones_min) &&
                   terminated(r->ones_max) && terminated(r->twos_min) && terminated(r->twos_max) &&
                   terminated(r->bin_max) && terminated(r->oct_max) && terminated(r->hex_max),
               "valid_ranges(%d) left a field unterminated", len);
    // A length outside 1 to 4096 shows the ranges of the nearest length there is.
    const int shown = len < 1 ? 1 : len > controller::max_length ? controller::max_length : len;
    const auto want = expect::valid_ranges(shown);
    const char* got[8] = {r->dec_max, r->ones_min, r->ones_max, r->twos_min,
                          r->twos_max, r->bin_max, r->oct_max, r->hex_max};
    FUZZ_CHECK(std::string(r->length) == std::to_string(shown), "valid_ranges(%d) length %s", len, r->length);
    for (std::size_t i = 0; i < 8; ++i)
        FUZZ_CHECK(want[i] == got[i], "valid_ranges(%d) field %zu: %s, not %s", len, i, got[i], want[i].c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Reader in(data, size);
    const std::string typed = in.text();
    const int len = static_cast<int>(in.u32());
    controller::reset_process_state();
    typed_length(typed);
    // Mostly lengths there are, the rest anything.
    ranges(len >= 0 ? len % (controller::max_length + 8) : len);
    return 0;
}
