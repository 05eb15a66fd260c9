// One number as qns read it and what the controller made of it under each
// mode shown: what the session hands the writers, which render it and
// convert nothing themselves.
#pragma once

#include <cstddef>

#include "controller/conversion.h"

namespace cli {

// Why a number was not handed to the controller at all; either way it
// counts as error 0x03.
enum class Refusal {
    none,
    too_long,  // longer than the number box reads at the length
    too_wide,  // --auto-length counts more bits than the longest length
};

struct Number {
    const char* text = "";   // as given: any bytes, NUL too, not terminated
    std::size_t length = 0;  // its full length in bytes (text may hold fewer)
    long line = 0;           // its line in the input; 0 for a NUMBER argument
    int bits = 0;            // the length read at (with --auto-length, the one found)
    int box_chars = 0;       // the characters the number box reads there
    Refusal refusal = Refusal::none;
    int counted_bits = 0;    // too_wide: the bits --auto-length counted
    // One reading per mode shown: one, or three with --all-modes (null
    // conversions when refused).
    int count = 0;
    controller::Mode modes[3] = {};
    const controller::Conversion* conversions[3] = {};

    bool converted(int k) const { return refusal == Refusal::none && conversions[k]->converted(); }
    controller::Error error(int k) const {
        return refusal != Refusal::none ? controller::Error::out_of_range : conversions[k]->error;
    }
    bool any_converted() const {
        for (int k = 0; k < count; ++k)
            if (converted(k)) return true;
        return false;
    }
};

}  // namespace cli
