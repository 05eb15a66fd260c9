// Floating-point readings of a pattern (work in progress).
#include <cstring>

#include "engine/engine.h"

namespace engine {

FloatRead dec_float(const char* text, FloatFormat, Value&) { return text[0] == '\0' ? FloatRead::empty : FloatRead::invalid; }
FloatClass float_class(const Value&, FloatFormat f, int* exponent) {
    if (exponent) *exponent = 1 - bias(f);
    return FloatClass::zero;
}
char* float_exact(const Value&, FloatFormat, char* out) { std::memcpy(out, "0", 2); return out; }
char* float_shortest(const Value&, FloatFormat, char* out) { std::memcpy(out, "0", 2); return out; }

}  // namespace engine
