#!/bin/bash
# Line and branch coverage of engine/ and controller/ under the native unit
# tests (g++ --coverage, in build/coverage; the sanitizers stay in the native
# preset). Branches that only throw (inside the standard library's inline
# code) are left out.
#
# Every line but three is reached, and the branches the tests do not take
# are these; no test can take them, except the four marked "values":
#  - conversion.cpp (classify, run_once, corrected, detected_length),
#    convert.cpp (show, start), names.cpp (error_summary) and
#    float_conversion.cpp (read_pattern, run_float twice): the compiler's
#    default edge of a switch over every value of an enum (ten branches);
#    the line after show()'s switch, which every case leaves by a return,
#    is a line not reached. read_pattern's case Base::dec (a line not
#    reached) too: run_float reads decimal input itself.
#  - conversion.cpp, range_of, and convert.cpp, start (its static
#    Conversion): the guard of a static's one-time construction, whose other
#    edge only a second thread racing the first would take.
#  - conversion.cpp, convert: "out.correctable()" false while 0x04 stands
#    with fix. Only a pattern has 0x04 in a float mode, and it has its
#    correction.
#  - digits.cpp, value_dec: "pos > 0" false. The digits field holds every
#    digit of a max_bits value; the bound only keeps it so.
#  - internal.h, positional_value: "next < n" false inside the loop. The
#    digits read (at most the width's, the top one straddling it) never fill
#    more limbs than the width has.
#  - float.cpp, bounds of fixed stores that never bind, each store being
#    sized for binary128's extremes: set ("a.n < a.cap"), copy, mul_add,
#    multiply (both), mul_decimal, float_exact's digit loop, and
#    float_shortest's digit buffer ("n + 1 < sizeof d").
#  - float.cpp, shift_left: "src - 1 < a.n" false. The loop's bound keeps
#    every source limb within a.
#  - float.cpp, any_below: "i < a.n" false, twice. A bit above all of q's
#    limbs is asked only after the loop has met q's non-zero limb.
#  - float.cpp, compare_sum: "n > c.n". It is asked only when a + b and c
#    agree in their top bits, so neither a nor b is longer than c.
#  - float.cpp, float_shortest's final carry past a digit (the line "++d[i
#    - 1]" not reached): a shorter text would have ended the digits before.
#  - values: float.cpp, subtract: a limb equal to the subtrahend's with a
#    borrow coming in; subtract_multiple: a carry out of the top limb;
#    add_back: a dividend a limb longer than the divisor; divide_digit: an
#    estimate one short (a / b within 2^-31 above a whole number). Each
#    needs limb patterns of the long division that no seeded value has
#    (about one in 2^32 of them).
set -eo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
build=build/coverage
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_CXX_FLAGS="--coverage -O0" -DCMAKE_EXE_LINKER_FLAGS=--coverage >/dev/null
cmake --build "$build" -j 2 >/dev/null
# CMake's compiler check leaves a note file without data; it is not ours.
rm -f "$build"/CMakeFiles/*/CompilerIdCXX/*.gcno
find "$build" -name '*.gcda' -delete
# The figures of a run with failures are still the run's: name them and go on.
ctest --test-dir "$build" >/dev/null || { echo "== tests that failed (the figures below are of this run) =="; \
    sed 's/^[0-9]*://' "$build"/Testing/Temporary/LastTestsFailed.log; }
args=(--root . --object-directory "$build" --filter 'engine/' --filter 'controller/'
      --exclude-throw-branches --exclude-unreachable-branches "$build")
echo "== lines, by file =="
gcovr "${args[@]}"
echo "== branches, by file =="
gcovr "${args[@]}" --branches
echo "== total =="
gcovr "${args[@]}" --print-summary --txt /dev/null
