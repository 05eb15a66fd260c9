#!/bin/sh
# Starts qns.exe under Wine COUNT times in a row, one number each, and fails
# on any start that does not convert it and exit 0, showing what that start
# wrote on standard error (where Wine says why a start failed).
#
#   wine_starts_test.sh WINE QNS.EXE COUNT
set -u
wine=$1
qns=$2
count=$3
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
i=0
failed=0
while [ "$i" -lt "$count" ]; do
    i=$((i + 1))
    echo "$i" | "$wine" "$qns" --format=tsv >"$out" 2>"$err"
    rc=$?
    if [ "$rc" -ne 0 ] || [ "$(cut -f2 "$out")" != "$i" ]; then
        failed=$((failed + 1))
        echo "FAIL start $i: exit status $rc, standard output '$(head -c 200 "$out")', standard error:"
        sed 's/^/    /' "$err"
    fi
done
echo "$count starts of qns.exe, $failed failed"
[ "$failed" -eq 0 ]
