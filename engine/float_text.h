// The engine's float text readers, for dec_float to call.
#pragma once

#include "engine/engine.h"

namespace engine {

// C's hexadecimal float after its sign and "0x": hex digits with at most one
// point (a digit on either side), then 'p' or 'P', an optional sign and
// decimal digits, nothing after. Read exactly and rounded once to f; the
// answers are dec_float's.
FloatRead read_hex_float(bool negative, const char* text, FloatFormat f, Value& pattern);

}  // namespace engine
