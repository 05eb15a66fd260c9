#!/bin/sh
# A prefix that an interrupted run left half-made (a folder holding only an
# empty system.reg) is made whole by wine-prefix.sh: marked whole, and a
# program runs in it.
#
#   prefix_repair_test.sh WINE_PREFIX_SCRIPT PREFIX
set -u
script=$1
prefix=$2
rm -rf "$prefix" "$prefix.part"
mkdir -p "$prefix"
: >"$prefix/system.reg"
export WINEPREFIX="$prefix" WINEDEBUG="-all,err+virtual,err+module" WINEDLLOVERRIDES="mscoree,mshtml="
status=0
sh "$script" || { echo "FAIL wine-prefix.sh did not make the prefix"; status=1; }
[ -f "$prefix/.qns-prefix-whole" ] || { echo "FAIL the prefix is not marked whole"; status=1; }
out=$("$(dirname "$script")/wine.sh" cmd /c echo whole 2>&1 | tr -d '\r')
case "$out" in
    *whole*) ;;
    *) echo "FAIL a program does not run in the prefix: $out"; status=1 ;;
esac
# This prefix's session only: the programs this test started.
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
rm -rf "$prefix"
[ "$status" -eq 0 ] && echo "a half-made prefix was made whole"
exit "$status"
