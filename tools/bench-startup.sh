#!/bin/sh
# Start-up benchmark of the window program: the time from process start to a
# window that answers, beside a bare dialog with the same template font, in
# interleaved rounds (each round starts the bare dialog, then each program:
# the bare dialog with the program's manifest first, then the program),
# under Wine in a virtual desktop on Xvfb. Prints figures; asserts nothing.
#
#   tools/bench-startup.sh [ROUNDS] [OTHER_PROGRAM.exe...]
#
# Other builds of the program given after ROUNDS (9 by default) run in the
# same rounds, for a side-by-side comparison. Run it on a quiet machine.
set -e
cd "$(dirname "$0")/.."
rounds=${1:-9}
[ "$#" -gt 0 ] && shift
cmake --preset windows >/dev/null
cmake --build --preset windows --target QuorvelNumeralStudio smoke bare_dialog bare_dialog_themed >/dev/null
export WINEPREFIX="$PWD/build/windows/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
./tools/wine-prefix.sh
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
e2e=build/windows/tests/e2e
# run_e2e.sh gives the prefix its fonts and virtual desktop, and Xvfb.
sh tests/e2e/run_e2e.sh tools/wine.sh "$e2e/smoke.exe" --bench "$rounds" "$e2e/bare_dialog.exe" \
    "$e2e/bare_dialog_themed.exe" build/windows/ui/QuorvelNumeralStudio.exe "$@"
