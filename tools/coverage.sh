#!/bin/bash
# Line and branch coverage of engine/ and controller/ under the native unit
# tests (g++ --coverage, in build/coverage; the sanitizers stay in the native
# preset). Branches that only throw (inside the standard library's inline
# code) are left out.
#
# Every line but one is reached, and the branches the tests do not take are
# these; no test can take them:
#  - conversion.cpp (classify, run_once, corrected, detected_length),
#    convert.cpp (show, start) and names.cpp (error_summary): the compiler's
#    default edge of a switch over every value of an enum (seven branches);
#    the line after show()'s switch, which every case leaves by a return, is
#    the line not reached.
#  - conversion.cpp, range_of: the guard of the ranges table's one-time
#    construction, whose other edge only a second thread racing the first
#    would take.
#  - digits.cpp, value_dec: "pos > 0" false. The digits field holds every
#    digit of a max_bits value; the bound only keeps it so.
#  - internal.h, positional_value: "next < n" false inside the loop. The
#    digits read (at most the width's, the top one straddling it) never fill
#    more limbs than the width has.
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
ctest --test-dir "$build" --output-on-failure >/dev/null
args=(--root . --object-directory "$build" --filter 'engine/' --filter 'controller/'
      --exclude-throw-branches --exclude-unreachable-branches "$build")
echo "== lines, by file =="
gcovr "${args[@]}"
echo "== branches, by file =="
gcovr "${args[@]}" --branches
echo "== total =="
gcovr "${args[@]}" --print-summary --txt /dev/null
