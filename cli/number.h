// One number as qns read it and what the controller made of it under each
// mode shown: what the session hands the writers, which render it and
// convert nothing themselves.
#pragma once

#include <cstddef>
#include <type_traits>

#include "controller/conversion.h"

namespace cli {

// Why a reading of a number was not handed to the controller at all; either
// way it counts as error 0x03.
enum class Refusal {
    none,
    too_long,  // longer than the number box of the mode reads at the length
    too_wide,  // --auto-length counts more bits than the longest length
};

// The most readings of one number: the integer modes, and the float modes
// of a length beside them (two at 16 bits).
constexpr int max_readings =
    controller::integer_mode_count + static_cast<int>(std::extent_v<decltype(controller::FloatModes::modes)>);

struct Number {
    const char* text = "";   // as given: any bytes, NUL too, not terminated
    std::size_t length = 0;  // its full length in bytes (text may hold fewer)
    long line = 0;           // its line in the input; 0 for a NUMBER argument
    const char* order = nullptr;  // --bytes: "little" or "big", the byte order read
    controller::Base base = controller::Base::dec;  // the base read: -b's, or the prefix's
    bool prefix_unread = false;  // -b was given, and a prefix names another base
    int bits = 0;            // the length read at (with --auto-length, the one found; a float mode's own)
    int counted_bits = 0;    // too_wide: the bits --auto-length counted
    // One reading per mode shown: one, or with --all-modes the integer modes
    // and the float modes of the length. A float mode's number box reads
    // more than an integer mode's, so each reading has its own box and may
    // be refused alone (a null conversion then).
    int count = 0;
    controller::Mode modes[max_readings] = {};
    int box_chars[max_readings] = {};  // the characters its number box reads
    Refusal refusal[max_readings] = {};
    const controller::Conversion* conversions[max_readings] = {};

    bool converted(int k) const { return refusal[k] == Refusal::none && conversions[k]->converted(); }
    // The base reading k read the number in: --fix may bare a prefix.
    controller::Base base_of(int k) const { return refusal[k] == Refusal::none ? conversions[k]->base() : base; }
    controller::Error error(int k) const {
        return refusal[k] != Refusal::none ? controller::Error::out_of_range : conversions[k]->error;
    }
    bool any_converted() const {
        for (int k = 0; k < count; ++k)
            if (converted(k)) return true;
        return false;
    }
    // Whether reading k's error is the number's: with several readings
    // (--all-modes) only when none converted; else the reading that cannot
    // hold the number says why beside the others.
    bool fails(int k) const { return !converted(k) && (count == 1 || !any_converted()); }
    // The most characters that any reading's number box reads.
    int widest_box() const {
        int w = 0;
        for (int k = 0; k < count; ++k)
            if (box_chars[k] > w) w = box_chars[k];
        return w;
    }
};

}  // namespace cli
