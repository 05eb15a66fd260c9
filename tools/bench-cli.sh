#!/bin/bash
# Benchmark of qns, not a test: converts N seeded random values from standard
# input (decimal, 2s complement, tsv) at lengths 32, 64 and 128, and WIDE_N at
# 4096, and prints the time and peak memory of each program beside the floor:
# a plain C loop (tools/bench-floor.c) that writes the same bytes from one
# unsigned __int128 with shifts and masks and checks nothing (up to 128 bits).
# Beside them the same job in a short Python 3 script with int() and
# format(). qns, the floor and Python must write the same bytes. Goals: qns within 3 times the floor at 32,
# 64 and 128 bits, at least as fast as Python at 4096, under 4 MB.
# Then the float job: FLOAT_N seeded binary64 and binary32 patterns of every
# class in hexadecimal to tsv without the exact column (qns -m f64 -b hex
# --no-exact), beside a C++ floor that writes the same bytes with
# std::to_chars and shifts (tools/bench-float-floor.cpp); both write to a
# file, the fastest of RUNS runs each counts (taken in turns, BEFORE's
# too), and the files' hashes must agree. Goal: qns within 1.5 times the
# floor. Then the full binary64 job, the exact column too (qns -m f64 -b
# hex; BEFORE beside it), and the same job in Python with struct, repr,
# decimal.Decimal and float.hex (tools/bench_float.py) once; these outputs
# (hundreds of MB) are hashed as they are written, and the hashes must agree.
#
#   tools/bench-cli.sh     N=1000000, WIDE_N=100000, SEED=20261207,
#                          RUNS=3 (the fastest run of each program counts),
#                          BUILD=build/native-release (where qns is built),
#                          BEFORE=path/to/another/qns (measured beside it at 32 and 64,
#                          and in the full float job),
#                          FLOAT_N=1000000, ONLY=int or float (one of the two jobs)
set -eo pipefail
cd "$(dirname "$0")/.."
N=${N:-1000000}
WIDE_N=${WIDE_N:-100000}
SEED=${SEED:-20261207}
RUNS=${RUNS:-3}
BUILD=${BUILD:-build/native-release}
FLOAT_N=${FLOAT_N:-1000000}
ONLY=${ONLY:-}

need=""
pkgs="time python3"
[ "$ONLY" = int ] || pkgs="$pkgs g++"
[ "$ONLY" = float ] || pkgs="$pkgs gcc"
for pkg in $pkgs; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" || need="$need $pkg"
done
if [ -n "$need" ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $need >/dev/null
fi

# An optimised build without sanitizers (the native preset has them).
cmake --preset native-release -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j2 --target qns >/dev/null
qns=$BUILD/cli/qns

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ "$ONLY" = float ] || cc -O2 -o "$work/floor" tools/bench-floor.c

# values BITS [COUNT]: COUNT (N) seeded values of the 2s complement range at BITS.
values() {
    python3 - "${2:-$N}" "$SEED" "$1" <<'PY'
import random, sys
n, seed, bits = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
r = random.Random(seed)
lo, hi = -2**(bits - 1), 2**(bits - 1) - 1
sys.stdout.write("".join("%d\n" % r.randint(lo, hi) for _ in range(n)))
PY
}

# What a user would write in Python: the same tsv columns as qns.
cat >"$work/convert.py" <<'PY'
import sys
bits = int(sys.argv[1])
mask, b, o, h = (1 << bits) - 1, "0%db" % bits, "0%do" % ((bits + 2) // 3), "0%dX" % (bits // 4)
sys.set_int_max_str_digits(0) if hasattr(sys, "set_int_max_str_digits") else None
out = sys.stdout.write
for line in sys.stdin:
    t = line.strip()
    u = int(t) & mask
    out("%s\t%s\t%s\t%s\t%s\n" % (t, t, format(u, b), format(u, o), format(u, h)))
PY

# measure NAME LINES INPUT COMMAND...: time and peak memory of the fastest of
# RUNS runs, the time for N lines also as a multiple of the floor's (the floor
# is measured first).
measure() {
    local name=$1 lines=$2 input=$3 run w u s k
    shift 3
    wall=""
    for ((run = 0; run < RUNS; run++)); do
        /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" <"$input" >"$work/$name.out" 2>/dev/null || true
        read -r w u s k <"$work/time"
        if [ -z "$wall" ] || awk -v a="$w" -v b="$wall" 'BEGIN { exit !(a < b) }'; then
            wall=$w user=$u sys=$s kb=$k
        fi
    done
    [ "$name" = "$floor_name" ] && floor_wall=$wall
    awk -v n="$name" -v l="$lines" -v N="${count:-$N}" -v w="$wall" -v u="$user" -v s="$sys" -v kb="$kb" -v f="$floor_wall" 'BEGIN {
        if (w <= 0) w = 0.01
        if (f <= 0) f = 0.01
        t = w * N / l
        printf "%-8s %8d lines  %6.2f s wall  %6.2f s CPU  %6.1f MB peak  %7.2f s for %d lines  %6.1f x floor\n",
               n, l, w, u + s, kb / 1024, t, N, t / f
    }'
}

# agree NAME...: each program's output is the floor's.
agree() {
    local name
    for name in "$@"; do
        if ! cmp -s "$work/floor.out" "$work/$name.out"; then
            echo "$name and the floor DIFFER:"
            diff "$work/floor.out" "$work/$name.out" | head -5
            exit 1
        fi
    done
    echo "floor, $* write the same $N lines"
}

# timed NAME INPUT OUT COMMAND...: one run of COMMAND, its output to the
# file OUT or, for OUT "hash", hashed through a pipe to $work/NAME.sum; the
# fastest wall time of NAME's runs so far, and that run's CPU time, kept.
declare -A best_wall best_cpu
timed() {
    local name=$1 input=$2 out=$3 w u s k
    shift 3
    if [ "$out" = hash ]; then
        /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" <"$input" | sha256sum >"$work/$name.sum"
    else
        /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" <"$input" >"$out"
    fi
    read -r w u s k <"$work/time"
    if [ -z "${best_wall[$name]}" ] || awk -v a="$w" -v b="${best_wall[$name]}" 'BEGIN { exit !(a < b) }'; then
        best_wall[$name]=$w
        best_cpu[$name]=$(awk -v u="$u" -v s="$s" 'BEGIN { printf "%.2f", u + s }')
    fi
}

# report NAME [FLOOR]: NAME's fastest time, and as a multiple of FLOOR's.
report() {
    awk -v n="$1" -v w="${best_wall[$1]}" -v c="${best_cpu[$1]}" -v fw="${best_wall[${2:-$1}]}" -v fc="${best_cpu[${2:-$1}]}" \
        -v floor="${2:-}" -v l="$FLOAT_N" 'BEGIN {
        printf "%-14s %8d lines  %6.2f s wall  %6.2f s CPU", n, l, w, c
        if (floor != "") printf "  %5.2f x floor wall  %5.2f x floor CPU", w / (fw > 0 ? fw : 0.01), c / (fc > 0 ? fc : 0.01)
        printf "\n"
    }'
}

float_job() {
    local bits run name program
    echo "qns float benchmark: $FLOAT_N patterns of every class, hexadecimal to tsv (seed $SEED), fastest of $RUNS runs;" \
         "$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
    g++ -std=c++20 -O2 -o "$work/float-floor" tools/bench-float-floor.cpp
    for bits in 64 32; do
        echo "-- binary$bits, --no-exact (load average $(cut -d' ' -f1-3 /proc/loadavg))"
        python3 tools/bench_float.py patterns "$FLOAT_N" "$SEED" "$bits" >"$work/f$bits.txt"
        for ((run = 0; run < RUNS; run++)); do
            timed "floor f$bits" "$work/f$bits.txt" "$work/floor.out" "$work/float-floor" "$bits"
            timed "qns f$bits" "$work/f$bits.txt" "$work/qns.out" "$qns" -m "f$bits" -b hex --no-exact --format=tsv
            [ -z "$BEFORE" ] || timed "before f$bits" "$work/f$bits.txt" "$work/before.out" "$BEFORE" -m "f$bits" -b hex --no-exact --format=tsv
        done
        report "floor f$bits"
        report "qns f$bits" "floor f$bits"
        [ -z "$BEFORE" ] || report "before f$bits" "floor f$bits"
        if [ "$(sha256sum <"$work/floor.out")" != "$(sha256sum <"$work/qns.out")" ]; then
            echo "qns and the floor DIFFER on the binary$bits patterns:"
            diff "$work/floor.out" "$work/qns.out" | head -5 | cut -c1-300
            exit 1
        fi
        echo "qns and the floor write the same $FLOAT_N lines (sha256 $(sha256sum <"$work/qns.out" | cut -c1-16))"
        rm -f "$work/floor.out" "$work/qns.out" "$work/before.out"
    done
    # The full job, every column: qns (and BEFORE) in turns, Python once.
    echo "-- binary64, every column, the exact value too (load average $(cut -d' ' -f1-3 /proc/loadavg))"
    local others=(qns)
    [ -n "$BEFORE" ] && others+=(before)
    for ((run = 0; run < RUNS; run++)); do
        timed qns "$work/f64.txt" hash "$qns" -m f64 -b hex --format=tsv
        [ -n "$BEFORE" ] && timed before "$work/f64.txt" hash "$BEFORE" -m f64 -b hex --format=tsv
    done
    timed python "$work/f64.txt" hash python3 tools/bench_float.py convert
    for name in "${others[@]}" python; do report "$name"; done
    for name in "${others[@]}"; do
        cmp -s "$work/$name.sum" "$work/python.sum" && continue
        echo "$name and Python DIFFER on the binary64 patterns:"
        # The first lines that differ, from a slice.
        head -n 100000 "$work/f64.txt" >"$work/f64-slice.txt"
        program=$qns
        [ "$name" = before ] && program=$BEFORE
        "$program" -m f64 -b hex --format=tsv <"$work/f64-slice.txt" >"$work/qns-f64.out" || true
        python3 tools/bench_float.py convert <"$work/f64-slice.txt" >"$work/python-f64.out"
        diff "$work/qns-f64.out" "$work/python-f64.out" | head -5 | cut -c1-300
        exit 1
    done
    echo "${others[*]} and Python write the same $FLOAT_N lines (sha256 $(cut -c1-16 "$work/qns.sum"))"
    echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
}

if [ "$ONLY" = float ]; then
    float_job
    exit 0
fi

echo "qns benchmark: $N values, decimal, 2s complement, tsv (seed $SEED), fastest of $RUNS runs;" \
     "$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for bits in 32 64 128 4096; do
    count=$N
    [ "$bits" -gt 128 ] && count=$WIDE_N
    values "$bits" "$count" >"$work/in.txt"
    if [ "$bits" -le 128 ]; then
        echo "-- length $bits"
        floor_name=floor
        measure floor "$count" "$work/in.txt" "$work/floor" "$bits"
    else
        # No floor in a machine integer: Python's int() and format() stand in for it.
        echo "-- length $bits (Python is the floor)"
        floor_name=python
        measure python "$count" "$work/in.txt" python3 "$work/convert.py" "$bits"
        cp "$work/python.out" "$work/floor.out"
    fi
    measure qns "$count" "$work/in.txt" "$qns" -m twos -l "$bits" --format=tsv
    others=(qns)
    if [ -n "$BEFORE" ] && [ "$bits" -le 64 ]; then
        measure before "$count" "$work/in.txt" "$BEFORE" -m twos -l "$bits" --format=tsv
        others+=(before)
    fi
    if [ "$bits" -le 128 ]; then
        measure python "$count" "$work/in.txt" python3 "$work/convert.py" "$bits"
        others+=(python)
    fi
    N=$count agree "${others[@]}"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
[ "$ONLY" = int ] || float_job
